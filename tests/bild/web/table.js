// The page's texts for the unit tests, as the page gets them: printed by
// the page_texts tool (EULERKREIS_PAGE_TEXTS), so that no test keeps a copy
// of a sentence.
import { execFileSync } from "node:child_process";
import { setTexts, fill } from "../../../bild/web/texts.js";

const tool = process.env.EULERKREIS_PAGE_TEXTS;
if (!tool) throw new Error("EULERKREIS_PAGE_TEXTS names the page_texts tool");

/** @type {Record<string, string>} */
export const table = JSON.parse(execFileSync(tool, { encoding: "utf8" })).texts;
setTexts(table);

/**
 * A text of the table with its values, for the expected side of a test.
 * @param {string} name
 * @param {...(string | number)} values
 */
export function words(name, ...values) {
  const form = table[name];
  if (form === undefined) throw new Error("no text " + name);
  return fill(form, values);
}
