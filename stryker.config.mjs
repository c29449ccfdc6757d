// Mutation testing of the page's script (make mutate): StrykerJS plants
// small faults in bild/web/*.js one at a time and runs the unit tests of
// tests/bild/web/ against each, file by file in Node's test runner (the
// tap runner); a fault no test fails on survives.
/** @type {import("@stryker-mutator/api/core").PartialStrykerOptions} */
export default {
  testRunner: "tap",
  plugins: ["@stryker-mutator/tap-runner"],
  tap: { testFiles: ["tests/bild/web/*.test.js"] },
  // Every part but four that need a browser's layout, which jsdom does not
  // have: view.js measures and moves the drawing's texts (getBBox, the
  // text's length, the drawing's size on screen), practice.js finds the
  // edge under a pointer along the drawn lines (getTotalLength,
  // getScreenCTM), editor.js turns pointers into the drawing's points
  // (getScreenCTM) and saves through the browser (editor_test.py holds it;
  // the graph it edits is editor_state.js, mutated here); main.js only
  // starts the parts. Their arithmetic is in
  // place.js, nearest.js and practice_state.js, mutated here; the browser
  // tests hold the rest (view_test.py, practice_test.py, handed_test.py).
  mutate: ["bild/web/*.js", "!bild/web/view.js", "!bild/web/practice.js", "!bild/web/editor.js", "!bild/web/main.js"],
  coverageAnalysis: "perTest",
  // A fault that makes a loop endless is caught by the time it takes; the
  // machine may be busy, so that time is generous lest a slow run be
  // counted as caught.
  timeoutMS: 15000,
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

// The faults that survive (make mutate lists them), and why no user meets
// them; app.js's last are held elsewhere:
// - texts.js: listed() joining fewer than two items with another word (there
//   is nothing to join); the wording of the error for a text missing from
//   the table (a developer's message; the test checks that it names the text).
// - stops.js: where the walk stands at a refusal, taken from the last step
//   instead: the refused edge starts where the last step ended, on every walk.
// - place.js: the grid's cell keys made otherwise, or one cell more (only
//   more boxes are compared, never fewer: slower, same places); "" for the
//   letters of a path (the program writes a space before Q); rings round a
//   point up to 400 instead of below (no ring falls on 400).
// - practice_state.js: a new walk's free edges, mark, flag and answer before
//   it arrives at its start (overwritten before they are read); the engine's
//   list sorted in place (every engine hands out a fresh array); a mark moved
//   by 0 (the keys move it by one); odd vertices counted one past the last
//   (there is no degree there).
// - engine.js: the guard for fewer than two vertices (the triangle has no
//   entries then anyway); a side read one past the last vertex (outside the
//   view: neither side).
// - step.js: an empty class set on a plain paragraph; the edges of a graph
//   without a walk (all numbered 0, so no class changes); the parts' sets
//   when nothing is refused (they hold no vertex); the play button off for
//   fewer than two stops and the current trail line at a stop without a step
//   (a section with controls has a step; no step means no line); copies of
//   the parts in the event (no listener changes them); "ende" counted past
//   the end (show() keeps every stop in range); a step to no known place,
//   pause when paused and play when playing (no caller does either); an edge
//   without a stroke (setProperty with null clears the property); a section
//   without facts or a play button without its labels (the program always
//   writes them).
// - app.js (no test reaches them): showGraph with the module there, which
//   compiles it and puts the engine's section on the page for view.js, and
//   startApp. They need the real module and a browser's layout: a user
//   would see these faults, and handed_test.py holds them.
