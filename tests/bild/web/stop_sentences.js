// The page's sentences at every stop of the end-to-end cases, as golden
// files (tests/bild/stops/<case>.txt): written by make update-expected,
// compared by make check (bild.stop_sentences). They come from the page the
// program writes: its table of texts and each section's facts, stepped
// through by the page's own stops.js.
//
//   node stop_sentences.js BILD CASES_DIR GOLDEN_DIR check|update

import { execFileSync } from "node:child_process";
import { existsSync, mkdirSync, readFileSync, readdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { explanation, standLine, stopsOf } from "../../../bild/web/stops.js";
import { setTexts } from "../../../bild/web/texts.js";

/**
 * The page's data blocks of one kind, parsed.
 * @param {string} page
 * @param {string} attribute
 */
function dataBlocks(page, attribute) {
  const opening = `<script type="application/json" ${attribute}>`;
  const blocks = [];
  for (let at = page.indexOf(opening); at >= 0; at = page.indexOf(opening, at + 1)) {
    const from = at + opening.length;
    blocks.push(JSON.parse(page.slice(from, page.indexOf("</script>", from))));
  }
  return blocks;
}

/**
 * Every stop's line and explanation of every graph of the page.
 * @param {string} page
 */
export function sentences(page) {
  setTexts(dataBlocks(page, 'id="texte"')[0]);
  let out = "";
  dataBlocks(page, 'class="fakten"').forEach((facts, g) => {
    if (!facts.walks) return;
    const stops = stopsOf(facts.steps, facts.refusals);
    stops.forEach((stop, i) => {
      out += `Graph ${g + 1}, ${i}\n${standLine(stop, facts.total, facts.start)}\n`;
      for (const p of explanation(stops, i, facts))
        out += p.content.map((c) => (typeof c === "string" ? c : c.text)).join("") + "\n";
      out += "\n";
    });
  });
  return out;
}

/**
 * The program's page for an input, or null where it refuses the input.
 * @param {string} bild
 * @param {string} input
 */
function pageOf(bild, input) {
  try {
    return execFileSync(bild, [input], { encoding: "utf8", stdio: ["ignore", "pipe", "ignore"] });
  } catch {
    return null;
  }
}

/**
 * Writes or compares the golden file of each case; the files that differ.
 * @param {string} bild
 * @param {string} cases
 * @param {string} golden
 * @param {boolean} update
 */
function goldenFiles(bild, cases, golden, update) {
  const stale = [];
  let compared = 0;
  for (const name of readdirSync(cases).filter((f) => f.endsWith(".in")).sort()) {
    const page = pageOf(bild, join(cases, name));
    const text = page === null ? "" : sentences(page);
    if (text === "") continue;
    const file = join(golden, name.replace(/\.in$/, ".txt"));
    compared += 1;
    if (update) writeFileSync(file, text);
    else if (!existsSync(file) || readFileSync(file, "utf8") !== text) stale.push(file);
  }
  return { stale, compared };
}

function main() {
  const [bild, cases, golden, mode] = process.argv.slice(2);
  if (!["check", "update"].includes(mode)) throw new Error("usage: stop_sentences.js BILD CASES GOLDEN check|update");
  mkdirSync(golden, { recursive: true });
  const { stale, compared } = goldenFiles(bild, cases, golden, mode === "update");
  for (const file of stale) console.log(`differs from the page: ${file} (make update-expected)`);
  console.log(`${compared} cases, ${stale.length} differ`);
  process.exitCode = stale.length > 0 || compared < 20 ? 1 : 0;
}

main();
