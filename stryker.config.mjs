// Mutation testing of the page's script (make mutate): StrykerJS plants
// small faults in bild/web/*.js one at a time and runs the unit tests of
// tests/bild/web/ against each, file by file in Node's test runner (the
// tap runner); a fault no test fails on survives.
/** @type {import("@stryker-mutator/api/core").PartialStrykerOptions} */
export default {
  testRunner: "tap",
  plugins: ["@stryker-mutator/tap-runner"],
  tap: { testFiles: ["tests/bild/web/*.test.js"] },
  // Every part but three that need a browser's layout, which jsdom does not
  // have: view.js measures and moves the drawing's texts (getBBox, the
  // text's length, the drawing's size on screen), practice.js finds the
  // edge under a pointer along the drawn lines (getTotalLength,
  // getScreenCTM); main.js only starts the parts. Their arithmetic is in
  // place.js, nearest.js and practice_state.js, mutated here; the browser
  // tests hold the rest (view_test.py, practice_test.py, handed_test.py).
  mutate: ["bild/web/*.js", "!bild/web/view.js", "!bild/web/practice.js", "!bild/web/main.js"],
  coverageAnalysis: "perTest",
  concurrency: 2,
  reporters: ["clear-text", "progress", "html"],
  htmlReporter: { fileName: "build/mutation/index.html" },
  tempDirName: "build/stryker-tmp",
  cleanTempDir: "always",
  // The sandbox holds the script, its tests and the packages alone.
  ignorePatterns: ["/*", "!/bild", "/bild/*", "!/bild/web", "!/tests", "/tests/*", "!/tests/bild",
    "/tests/bild/*", "!/tests/bild/web", "!/package.json"],
  thresholds: { high: 90, low: 80, break: 80 },
};
