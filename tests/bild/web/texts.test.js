import { test } from "node:test";
import assert from "node:assert/strict";
import { table, words } from "./table.js";
import { JSDOM } from "jsdom";
import { edgeName, fill, listed, loadTexts, pieces, setTexts, text, vertexList } from "../../../bild/web/texts.js";

test("fill puts the values in order and leaves a {} without one", () => {
  const cases = [
    ["{} - {}", [0, 1], "0 - 1"],
    ["a{}b{}c", ["x"], "axb{}c"],
    ["{}", [], "{}"],
    ["ohne", [5], "ohne"],
    ["{}{}", ["$&", "$1"], "$&$1"],
  ];
  for (const [form, values, want] of cases)
    assert.equal(fill(/** @type {string} */ (form), /** @type {Array<string|number>} */ (values)), want, String(form));
});

test("lists join as the C++ notes do", () => {
  const comma = table.ListComma;
  const and = table.ListAnd;
  assert.equal(listed([]), "");
  assert.equal(listed([7]), "7");
  assert.equal(listed([0, 2]), "0" + and + "2");
  assert.equal(listed([0, 2, 3]), "0" + comma + "2" + and + "3");
  assert.equal(vertexList([0, 2, 3]), words("Vertices", "0" + comma + "2" + and + "3"));
  assert.equal(edgeName(4, 1), words("EdgeName", 4, 1));
});

test("a text with a hole for each element splits around the holes", () => {
  const form = table.RefusalParts;
  const parts = pieces("RefusalParts");
  assert.equal(parts.length, form.split("{}").length);
  assert.equal(parts.join("{}"), form);
});

test("an unknown name is an error, not an empty sentence", () => {
  assert.throws(() => text("GibtEsNicht"), /GibtEsNicht/);
});

test("the page's table is read from its script#texte, an empty one when it has none", () => {
  const cases = [
    { body: '<script type="application/json" id="texte">{"Probe": "a {} b"}</script>', probe: "a 1 b" },
    { body: '<script type="application/json" id="texte"></script>', probe: null },
    { body: "<p></p>", probe: null },
  ];
  try {
    for (const c of cases) {
      loadTexts(new JSDOM(c.body).window.document);
      if (c.probe === null) assert.throws(() => text("Probe"), c.body);
      else assert.equal(text("Probe", 1), c.probe);
    }
  } finally {
    setTexts(table);
  }
});

// Under make mutate the sources are rewritten around every literal, so their
// text is no longer the script's; this check reads text alone and has no
// planted fault to catch there.
const mutating = process.env.STRYKER_NAMESPACE !== undefined;

test("every text the script asks for is in the table", { skip: mutating }, async () => {
  const { readFile, readdir } = await import("node:fs/promises");
  const dir = new URL("../../../bild/web/", import.meta.url);
  const asked = new Set();
  for (const name of await readdir(dir)) {
    if (!name.endsWith(".js")) continue;
    const code = await readFile(new URL(name, dir), "utf8");
    for (const m of code.matchAll(/\b(?:text|pieces)\("([A-Za-z]+)"/g)) asked.add(m[1]);
  }
  assert.ok(asked.size > 10);
  for (const name of asked) assert.ok(name in table, name);
});
