// Mutation testing of the page's script (make mutate): StrykerJS plants
// small faults in bild/web/*.js one at a time and runs the unit tests of
// tests/bild/web/ against each, file by file in Node's test runner (the
// tap runner); a fault no test fails on survives.
/** @type {import("@stryker-mutator/api/core").PartialStrykerOptions} */
export default {
  testRunner: "tap",
  plugins: ["@stryker-mutator/tap-runner"],
  tap: { testFiles: ["tests/bild/web/*.test.js"] },
  mutate: ["bild/web/*.js"],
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
