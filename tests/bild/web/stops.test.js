import { test } from "node:test";
import assert from "node:assert/strict";
import { words } from "./table.js";
import { currentVertex, explanation, showFor, standLine, stopsOf } from "../../../bild/web/stops.js";
import { edgeName, vertexList } from "../../../bild/web/texts.js";

/** @param {number} u @param {number} v @param {boolean} [only] */
const step = (u, v, only = false) => ({ u, v, only, line: `${u} -> ${v}` });
/** @param {number} after @param {number} u @param {number} v @param {number} [times] */
const refusal = (after, u, v, times = 1) => ({ after, u, v, times, a: [u], b: [v] });

test("refusals stand between the steps they come after, in order", () => {
  const steps = [step(0, 1), step(1, 2)];
  const stops = stopsOf(steps, [refusal(0, 0, 3), refusal(0, 0, 4), refusal(2, 2, 5)]);
  assert.deepEqual(stops.map((s) => [s.walked, s.step && s.step.v, s.refusal && s.refusal.v]),
    [[0, null, null], [0, null, 3], [0, null, 4], [1, 1, null], [2, 2, null], [2, 2, 5]]);
  assert.deepEqual(stops.map((s) => currentVertex(s, 0)), [0, 0, 0, 1, 2, 2]);
});

test("a walk without edges has its start as its only stop", () => {
  const stops = stopsOf([], []);
  assert.equal(stops.length, 1);
  assert.equal(currentVertex(stops[0], 4), 4);
  assert.deepEqual(explanation(stops, 0, { start: 4, walks: true }).map((p) => p.content.join("")),
    [words("StopTrailEnds", 4)]);
  assert.deepEqual(explanation(stops, 0, { start: 4, walks: false }), []);
});

test("the line above says how far the walk is, refusals before or after a step", () => {
  const stops = stopsOf([step(3, 1), step(1, 0)], [refusal(1, 1, 2), refusal(2, 0, 4)]);
  const lines = stops.map((s) => standLine(s, 2, 3));
  assert.deepEqual(lines, [
    words("StandAtStep", 0, 2, words("StandWalked", 0, 3)),
    words("StandAtStep", 1, 2, words("StandOneWalked", 1)),
    words("StandBeforeStep", 2, 2, words("StandOneWalked", 1), edgeName(1, 2)),
    words("StandAtStep", 2, 2, words("StandWalked", 2, 0)),
    words("StandAfterLast", 2, 2, words("StandWalked", 2, 0), edgeName(0, 4)),
  ]);
});

test("after a refusal: the search goes on, another edge is taken, or it ends", () => {
  const cases = [
    { name: "the next edge at the same vertex is refused too",
      steps: [step(0, 2)], refusals: [refusal(0, 0, 1), refusal(0, 0, 3)],
      want: words("RefusalSearchOn", 0, edgeName(0, 3)) },
    { name: "the rule takes the next edge, no bridge",
      steps: [step(0, 2)], refusals: [refusal(0, 0, 1)],
      want: words("RefusalInstead", edgeName(0, 2), words("InsteadNextEdge", 0)) },
    { name: "the rule takes the only edge left",
      steps: [step(0, 2, true)], refusals: [refusal(0, 0, 1)],
      want: words("RefusalInstead", edgeName(0, 2), words("InsteadOnlyEdge", 0)) },
    { name: "the search ends here and goes on at an earlier vertex",
      steps: [step(0, 1), step(5, 6)], refusals: [refusal(1, 1, 4)],
      want: words("RefusalStuck", 1, 5) },
    { name: "the search ends here and at an earlier refusal",
      steps: [step(0, 1)], refusals: [refusal(1, 1, 4), refusal(1, 0, 7)],
      want: words("RefusalStuck", 1, 0) },
    { name: "stuck twice: the search goes on further back than the last step's start",
      steps: [step(2, 0), step(0, 1)], refusals: [refusal(2, 1, 5), refusal(2, 0, 6), refusal(2, 2, 7)], nth: 1,
      want: words("RefusalStuck", 0, 2) },
    { name: "nothing is left open: the walk ends with edges left",
      steps: [step(0, 1)], refusals: [refusal(1, 1, 4)],
      want: words("RefusalStuckEnd", 1) },
  ];
  for (const c of cases) {
    const stops = stopsOf(c.steps, c.refusals);
    const i = stops.findIndex((s) => s.refusal !== null) + (c.nth ?? 0);
    const paragraphs = explanation(stops, i, { start: 0, walks: true });
    const statt = paragraphs.find((p) => p.cls === "statt");
    assert.ok(statt, c.name);
    assert.equal(statt.content.join(""), c.want, c.name);
  }
});

test("a refusal names the bridge, its two parts in their colours, and why", () => {
  const r = { after: 0, u: 2, v: 5, times: 3, a: [0, 1, 2], b: [5, 6] };
  const stops = stopsOf([step(2, 1)], [r]);
  const [bridge, parts, why] = explanation(stops, 1, { start: 2, walks: true });
  assert.deepEqual(explanation(stops, 1, { start: 2, walks: true }).map((p) => p.cls), ["bruecke", "teile", "", "statt"]);
  assert.equal(bridge.cls, "bruecke");
  assert.equal(bridge.content.join(""),
    words("RefusalBridge", 2, edgeName(2, 5)) + words("RefusalTimes", 3));
  assert.deepEqual(parts.content.filter((p) => typeof p !== "string"), [
    { text: words("PartA", vertexList([0, 1, 2])), cls: "teil-a" },
    { text: words("PartB", vertexList([5, 6])), cls: "teil-b" },
  ]);
  const whole = parts.content.map((p) => (typeof p === "string" ? p : p.text)).join("");
  assert.equal(whole, words("RefusalParts", words("PartA", vertexList([0, 1, 2])), words("PartB", vertexList([5, 6]))));
  assert.equal(why.content.join(""), words("RefusalWhy", 5, 2, 2));
  const once = explanation(stopsOf([step(2, 1)], [{ ...r, times: 1 }]), 1, { start: 2, walks: true });
  assert.equal(once[0].content.join(""), words("RefusalBridge", 2, edgeName(2, 5)));
});

test("the first stop says nothing is walked yet, a step names its line, the last where it ends", () => {
  const stops = stopsOf([step(0, 1), step(1, 0)], []);
  /* Plain paragraphs, without a class of their own. */
  const say = (/** @type {number} */ i) =>
    explanation(stops, i, { start: 0, walks: true }).map((p) => p.cls + p.content.join(""));
  assert.deepEqual(say(0), [words("StopNoneYet")]);
  assert.deepEqual(say(1), [words("StopWalked", "0 -> 1")]);
  assert.deepEqual(say(2), [words("StopWalked", "1 -> 0"), words("StopTrailEnds", 0)]);
});

test("autoplay gives a refusal more time than a step", () => {
  const stops = stopsOf([step(0, 1)], [refusal(0, 0, 2)]);
  assert.equal(showFor(stops[0], 700), 700);
  assert.ok(showFor(stops[1], 700) >= 2 * 700);
  assert.equal(showFor(stops[2], 1500), 1500);
});
