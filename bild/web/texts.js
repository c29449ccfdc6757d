// The page's texts: the table of bild/texts.def, which the page carries as
// JSON. Every sentence the script shows is asked for here by its name, so
// that the words live in one place and the tests can read them there.

/** @type {Record<string, string>} */
let table = {};

/** @param {Record<string, string>} texts */
export function setTexts(texts) {
  table = texts;
}

/**
 * Reads the table from the page's `script#texte` element.
 * @param {Document} doc
 */
export function loadTexts(doc) {
  const element = doc.getElementById("texte");
  setTexts(element ? JSON.parse(element.textContent || "{}") : {});
}

/**
 * `form` with each {} replaced by the next value; a {} without a value
 * stays, as the C++ fill() does.
 * @param {string} form
 * @param {Array<string | number>} values
 */
export function fill(form, values) {
  let k = 0;
  return form.replace(/\{\}/g, (hole) => (k < values.length ? String(values[k++]) : hole));
}

/**
 * The text `name` with its values filled in.
 * @param {string} name
 * @param {...(string | number)} values
 */
export function text(name, ...values) {
  const form = table[name];
  if (form === undefined) throw new Error("missing: " + name);
  return fill(form, values);
}

/**
 * The pieces of text `name` around its {}, for a sentence whose values
 * are elements of their own.
 * @param {string} name
 */
export function pieces(name) {
  return text(name).split("{}");
}

/**
 * "0", "0 und 2", "0, 2 und 3".
 * @param {Array<string | number>} items
 */
export function listed(items) {
  if (items.length < 2) return items.join("");
  return items.slice(0, -1).join(text("ListComma")) + text("ListAnd") + items[items.length - 1];
}

/**
 * "0 - 1".
 * @param {number} u
 * @param {number} v
 */
export function edgeName(u, v) {
  return text("EdgeName", u, v);
}

/**
 * "Knoten 0, 2 und 3": the one way a part's vertices are named.
 * @param {number[]} list
 */
export function vertexList(list) {
  return text("Vertices", listed(list));
}
