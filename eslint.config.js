// The page's script (bild/web/) and its unit tests (tests/bild/web/):
// every finding is an error in make lint.
import js from "@eslint/js";
import globals from "globals";

// German words belong in the page's table of texts (bild/texts.def), not in
// code: a string with an umlaut or three words in a row is taken for one.
const noSentences = {
  selector: "Literal[value=/[äöüÄÖÜß]|[A-Za-z]+ [a-z]+ [a-z]+/], TemplateElement[value.raw=/[äöüÄÖÜß]|[A-Za-z]+ [a-z]+ [a-z]+/]",
  message: "Texte gehören in bild/texts.def, nicht in den Code.",
};

export default [
  { ignores: ["build/**", "node_modules/**"] },
  js.configs.recommended,
  {
    files: ["bild/web/**/*.js", "tests/bild/web/**/*.js"],
    languageOptions: {
      ecmaVersion: 2022,
      sourceType: "module",
      globals: { ...globals.browser },
    },
    rules: {
      complexity: ["error", 10],
      "max-depth": ["error", 3],
      "max-lines-per-function": ["error", { max: 40, skipBlankLines: true, skipComments: true }],
      "max-params": ["error", 5],
      eqeqeq: "error",
      "no-var": "error",
      "prefer-const": "error",
      "no-shadow": "error",
      "no-param-reassign": "error",
      "no-implicit-coercion": "error",
      "no-unused-vars": ["error", { args: "all", argsIgnorePattern: "^_" }],
      "no-unneeded-ternary": "error",
      "no-duplicate-imports": "error",
      "prefer-arrow-callback": "error",
      "no-restricted-syntax": ["error", noSentences],
      // The page may hold no "//": line comments stand alone and are
      // dropped when the script is embedded.
      "line-comment-position": ["error", { position: "above" }],
    },
  },
  {
    files: ["tests/bild/web/**/*.js"],
    languageOptions: { globals: { ...globals.node } },
    rules: { "no-restricted-syntax": "off", "max-lines-per-function": "off" },
  },
];
