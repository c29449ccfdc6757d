//===- page_practice.cpp - Practice mode: the student walks -------------===//
//
// "Selbst gehen": the student picks each next edge; the answers come from
// graph/ compiled to WebAssembly (practice_module.cpp, embedded as the
// script part kPracticeModule), never from a second implementation here.
// The module holds one walk at a time: the graph built from the drawing's
// edges and the steps taken. When another graph is practised, it is built
// again and the steps replayed, which is also how a step back works.
//
//===----------------------------------------------------------------------===//
#include "bild/page_parts.h"
#include "bild/texts.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace eulerkreis::bild {
namespace {

// Texts go into a script string: none may end it or escape from it.
constexpr bool plain(std::string_view text) {
  // Rejects the four characters that change how a browser reads a text between double quotes in an
  // inline script: a quote ends the string, a backslash starts an escape, a line break is a syntax
  // error there, and a less-than sign could begin a closing script tag, which HTML honours even
  // inside a string. Umlauts pass, because all bytes of a multi-byte UTF-8 character are 0x80 or
  // above and match none of the four.
  for (char c : text) {
    if (c == '"' || c == '\\' || c == '<' || c == '\n')
      return false;
  }
  // An empty text gets here without a single comparison and counts as plain; it would give an
  // empty string in the script.
  return true;
}

// Script and texts alternate: a script piece ends with an opening quote, the text follows, and the
// next piece starts with the closing quote, so the order must match the keys of T. Each literal is
// wrapped in string_view because the array's type is deduced from elements of one type. In the
// script, hold fills one byte per vertex pair, row by row: for n = 4 the rows start at 0, 3, 5 and
// 6, so edge 1-3 sets byte 3 + 3 - 1 - 1 = 4. This needs data-u smaller than data-v, as do the
// keys of byKey, which mark looks up.
constexpr std::array kScriptPieces{std::string_view(R"js(
(function () {
  var T = {
    selbst: ")js"),
                                   text::kButtonPractice,
                                   std::string_view(R"js(",
    zurueck: ")js"),
                                   text::kButtonPracticeBack,
                                   std::string_view(R"js(",
    beenden: ")js"),
                                   text::kButtonPracticeEnd,
                                   std::string_view(R"js(",
    hilfe: ")js"),
                                   text::kPracticeHelp,
                                   std::string_view(R"js(",
    fehlt: ")js"),
                                   text::kPracticeMissing,
                                   std::string_view(R"js("
  };
  var sections = Array.prototype.slice.call(
    document.querySelectorAll('section.graph[data-laeuft="1"]'));
  if (sections.length === 0) return;
  var moduleText = typeof eulerkreisUebungsmodul === "string" ? eulerkreisUebungsmodul : "";

  function el(tag, cls, text) {
    var e = document.createElement(tag);
    if (cls) e.className = cls;
    if (text !== undefined) e.textContent = text;
    return e;
  }

  if (moduleText === "") {
    sections.forEach(function (sec) {
      var box = sec.querySelector(".steuerung");
      if (box) box.parentNode.insertBefore(el("p", "uebung-fehlt", T.fehlt), box.nextSibling);
    });
    return;
  }

  /* The module: compiled from its bytes once. It asks for no outside
     function that a walk reaches; any it names traps when called. */
  var api = null;
  var loading = null;
  function load() {
    if (loading) return loading;
    var raw = atob(moduleText.replace(/-/g, "+").replace(/_/g, "/"));
    var bytes = new Uint8Array(raw.length);
    for (var i = 0; i < raw.length; i += 1) bytes[i] = raw.charCodeAt(i);
    loading = WebAssembly.compile(bytes).then(function (mod) {
      var imports = {};
      WebAssembly.Module.imports(mod).forEach(function (im) {
        imports[im.module] = imports[im.module] || {};
        imports[im.module][im.name] = function () {
          throw new Error("Übungsmodul: " + im.module + "." + im.name + " ist nicht vorhanden");
        };
      });
      return WebAssembly.instantiate(mod, imports);
    }).then(function (instance) { api = instance.exports; });
    return loading;
  }

  var owner = null; /* the walk whose graph the module holds */

  function vertexCount(sec) { return sec.querySelectorAll("g.knoten").length; }
  function edgesOf(sec) {
    return Array.prototype.slice.call(sec.querySelectorAll("g.kante"));
  }
  function edgeKey(u, v) { return Math.min(u, v) + "-" + Math.max(u, v); }

  /* The module's graph for this walk: built from the drawing's edges in the
     dialogue's order (row by row), then the steps taken replayed. */
  function hold(st) {
    if (owner === st) return;
    var n = st.n;
    var bits = n > 1 ? n * (n - 1) / 2 : 0;
    var at = api.practice_buffer(bits);
    var mem = new Uint8Array(api.memory.buffer, at, bits);
    mem.fill(0);
    var row = 0;
    var rowStart = [];
    for (var i = 0; i < n; i += 1) { rowStart.push(row); row += n - i - 1; }
    st.edges.forEach(function (e) {
      var u = Number(e.dataset.u), v = Number(e.dataset.v);
      new Uint8Array(api.memory.buffer, at, bits)[rowStart[u] + v - u - 1] = 1;
    });
    st.start = api.practice_begin(n);
    st.steps.forEach(function (s) { api.practice_step(s[0], s[1]); });
    owner = st;
  }
  function listAt(st, x) {
    hold(st);
    var count = api.practice_list(x);
    var at = api.practice_buffer(count * 4);
    return Array.prototype.slice.call(new Int32Array(api.memory.buffer, at, count));
  }
  function partsOf(st, u, v) {
    hold(st);
    var at = api.practice_parts(u, v);
    var side = new Uint8Array(api.memory.buffer, at, st.n);
    var a = [], b = [];
    for (var x = 0; x < st.n; x += 1) {
      if (side[x] === 1) a.push(x);
      else if (side[x] === 2) b.push(x);
    }
    return [a, b];
  }

  function current(st) {
    return st.steps.length === 0 ? st.start : st.steps[st.steps.length - 1][1];
  }

  /* Sets a class on exactly the elements of `keys`, touching only those
     that change: a dense graph has hundreds of edges, a step changes few. */
  function mark(st, cls, keys) {
    var was = st.shown[cls] || new Set();
    was.forEach(function (k) { if (!keys.has(k)) st.byKey.get(k).classList.remove(cls); });
    keys.forEach(function (k) { if (!was.has(k)) st.byKey.get(k).classList.add(cls); });
    st.shown[cls] = keys;
  }

  function draw(st) {
    var x = current(st);
    var free = listAt(st, x);
    st.free = free.slice().sort(function (a, b) { return a - b; });
    if (st.mark >= st.free.length) st.mark = -1;
    mark(st, "ue-gegangen", new Set(st.steps.map(function (s) { return "e" + edgeKey(s[0], s[1]); })));
    mark(st, "ue-frei", new Set(free.map(function (w) { return "e" + edgeKey(x, w); })));
    mark(st, "ue-markiert", new Set(st.mark >= 0 ? ["e" + edgeKey(x, st.free[st.mark])] : []));
    mark(st, "ue-abgelehnt", new Set(st.refused !== null ? ["e" + st.refused] : []));
    mark(st, "ue-aktuell", new Set(["v" + x]));
    var parts = st.parts || [[], []];
    mark(st, "ue-teil1", new Set(parts[0].map(function (v) { return "v" + v; })));
    mark(st, "ue-teil2", new Set(parts[1].map(function (v) { return "v" + v; })));
    st.stand.textContent = "Selbst gehen: " + st.steps.length + " von " + st.edges.length +
      (st.edges.length === 1 ? " Kante" : " Kanten") + " gegangen, aktueller Knoten " + x + ".";
    st.back.disabled = st.steps.length === 0;
    /* A button that becomes disabled drops the focus; keep it in the graph. */
    if (st.back.disabled && document.activeElement === st.back) st.sec.focus();
    if (free.length === 0) {
      var left = st.edges.length - st.steps.length;
      var end = left === 0
        ? "Geschafft: alle " + st.edges.length + " Kanten gegangen, jede genau einmal. Der Weg endet am Knoten " + x + "."
        : "Am Knoten " + x + " geht keine Kante mehr weiter, aber " + left +
          (left === 1 ? " Kante ist" : " Kanten sind") + " noch nicht gegangen.";
      st.ende.textContent = end;
      st.ende.dataset.alle = left === 0 ? "1" : "0";
      st.ende.hidden = false;
    } else {
      st.ende.hidden = true;
      st.ende.textContent = "";
    }
  }

  function say(st, text, data) {
    st.antwort.textContent = text;
    Object.keys(st.antwort.dataset).forEach(function (k) { delete st.antwort.dataset[k]; });
    Object.keys(data).forEach(function (k) { st.antwort.dataset[k] = data[k]; });
  }

  /* The student picks the edge x - w at the current vertex x. */
  function choose(st, w) {
    var x = current(st);
    hold(st);
    var free = listAt(st, x);
    if (free.indexOf(w) < 0) {
      say(st, "Die Kante " + x + " - " + w + " ist am Knoten " + x + " nicht mehr frei.", { kante: x + "-" + w, erlaubt: "-1" });
      return;
    }
    var answer = api.practice_may(x, w);
    var mine = api.practice_choice(x);
    var own = mine === w;
    var program = mine < 0 ? " Das Programm fände hier keine Kante."
      : own ? " Das ist auch die Wahl des Programms."
      : " Das Programm ginge hier " + x + " - " + mine + ".";
    var data = { kante: x + "-" + w, erlaubt: String(answer), programm: String(mine) };
    if (answer === 1) {
      var why = free.length === 1
        ? "sie ist die einzige Kante am Knoten " + x + "."
        : "sie ist keine Brücke des restlichen Graphen.";
      api.practice_step(x, w);
      st.steps.push([x, w]);
      st.refused = null;
      st.parts = null;
      st.mark = -1;
      say(st, "Erlaubt: " + x + " - " + w + ", denn " + why + program + " Weiter am Knoten " + w + ".", data);
    } else {
      var parts = partsOf(st, x, w);
      st.refused = edgeKey(x, w);
      st.parts = parts;
      data.teil1 = parts[0].join(" ");
      data.teil2 = parts[1].join(" ");
      say(st, "Abgelehnt: " + x + " - " + w + " ist eine Brücke, und am Knoten " + x +
        " ist noch eine andere Kante frei. Ohne sie zerfiele der Rest in zwei Teile: " +
        "{" + parts[0].join(", ") + "} (blau) und {" + parts[1].join(", ") + "} (orange); " +
        "von dort käme der Weg nicht mehr zurück." + program, data);
    }
    draw(st);
  }

  function stepBack(st) {
    if (st.steps.length === 0) return;
    hold(st);
    api.practice_back();
    var s = st.steps.pop();
    st.refused = null;
    st.parts = null;
    st.mark = -1;
    say(st, "Schritt " + s[0] + " -> " + s[1] + " zurückgenommen; wieder am Knoten " + s[0] + ".", { zurueck: s[0] + "-" + s[1] });
    draw(st);
  }

  var states = new Map();
  var practising = null;

  function buttonsOf(sec) {
    return Array.prototype.slice.call(sec.querySelectorAll("button[data-gehe]"));
  }
  function click(sec, where) {
    var b = sec.querySelector('button[data-gehe="' + where + '"]');
    if (b && !b.disabled) b.click();
  }

  function enter(sec) {
    if (practising) leave(practising);
    return load().then(function () {
      var st = states.get(sec);
      /* The stop to come back to; autoplay would step on underneath. */
      st.returnTo = Number(sec.dataset.halt || 0);
      var playing = sec.querySelector('button.spielen[aria-pressed="true"]');
      if (playing) playing.click();
      click(sec, "anfang");
      sec.classList.add("uebt");
      st.steps = [];
      st.refused = null;
      st.parts = null;
      st.mark = -1;
      owner = null;
      st.edges.forEach(function (e) {
        var line = e.querySelector("line, path, polyline");
        if (!line) return;
        var hit = line.cloneNode(false);
        hit.setAttribute("class", "treffer");
        hit.removeAttribute("stroke");
        e.appendChild(hit);
      });
      st.panel.hidden = false;
      st.enter.hidden = true;
      practising = sec;
      say(st, "Start am Knoten " + (hold(st), st.start) + ". Welche Kante gehst du zuerst?", {});
      draw(st);
      sec.focus();
    });
  }

  function leave(sec) {
    var st = states.get(sec);
    sec.classList.remove("uebt");
    sec.querySelectorAll(".treffer").forEach(function (h) { h.remove(); });
    Object.keys(st.shown).forEach(function (c) { mark(st, c, new Set()); });
    st.panel.hidden = true;
    st.enter.hidden = false;
    practising = null;
    /* Back to the step where practice began. */
    click(sec, "anfang");
    for (var k = 0; k < st.returnTo; k += 1) click(sec, "weiter");
    st.enter.focus();
  }

  sections.forEach(function (sec) {
    var box = sec.querySelector(".steuerung");
    if (!box) return;
    var start = el("button", "uebung-start", T.selbst);
    start.type = "button";
    var panel = el("div", "uebung");
    panel.hidden = true;
    var back = el("button", "uebung-zurueck", T.zurueck);
    back.type = "button";
    var stop = el("button", "uebung-ende", T.beenden);
    stop.type = "button";
    var controls = el("div", "uebung-knoepfe");
    controls.appendChild(back);
    controls.appendChild(stop);
    panel.appendChild(controls);
    panel.appendChild(el("p", "uebung-hilfe", T.hilfe));
    var stand = el("p", "uebung-stand");
    stand.setAttribute("aria-live", "polite");
    panel.appendChild(stand);
    var antwort = el("p", "uebung-antwort");
    antwort.setAttribute("aria-live", "polite");
    panel.appendChild(antwort);
    var ende = el("p", "uebung-schluss");
    ende.hidden = true;
    panel.appendChild(ende);
    box.appendChild(start);
    box.parentNode.insertBefore(panel, box.nextSibling);
    var st = {
      sec: sec, n: vertexCount(sec), edges: edgesOf(sec), start: Number(sec.dataset.start),
      steps: [], refused: null, parts: null, mark: -1, free: [], returnTo: 0,
      panel: panel, enter: start, back: back, stand: stand, antwort: antwort, ende: ende
    };
    st.shown = {};
    st.byKey = new Map();
    st.edges.forEach(function (e) { st.byKey.set("e" + e.dataset.u + "-" + e.dataset.v, e); });
    sec.querySelectorAll("g.knoten").forEach(function (v) { st.byKey.set("v" + v.dataset.knoten, v); });
    states.set(sec, st);
    start.addEventListener("click", function () { enter(sec); });
    stop.addEventListener("click", function () { leave(sec); });
    back.addEventListener("click", function () { stepBack(st); });
    st.edges.forEach(function (e) {
      e.addEventListener("click", function () {
        if (practising !== sec) return;
        var u = Number(e.dataset.u), v = Number(e.dataset.v);
        var x = current(st);
        if (u === x) choose(st, v);
        else if (v === x) choose(st, u);
        else say(st, "Die Kante " + u + " - " + v + " beginnt nicht am aktuellen Knoten " + x + ".", { kante: u + "-" + v, erlaubt: "-1" });
      });
    });
  });

  /* Keys of the section being practised; they go before the stepping keys. */
  window.addEventListener("keydown", function (ev) {
    if (!practising || ev.altKey || ev.ctrlKey || ev.metaKey) return;
    if (!practising.contains(document.activeElement) && document.activeElement !== document.body) return;
    var st = states.get(practising);
    var handled = true;
    if (ev.key === "ArrowRight" || ev.key === "ArrowDown") {
      if (st.free.length > 0) st.mark = (st.mark + 1) % st.free.length;
      draw(st);
    } else if (ev.key === "ArrowLeft" || ev.key === "ArrowUp") {
      if (st.free.length > 0) st.mark = st.mark <= 0 ? st.free.length - 1 : st.mark - 1;
      draw(st);
    } else if (ev.key === "Enter" && st.mark >= 0 && document.activeElement.tagName !== "BUTTON") {
      choose(st, st.free[st.mark]);
    } else if (ev.key === "Backspace") {
      stepBack(st);
    } else if (ev.key === "Escape") {
      leave(practising);
    } else if (ev.key === "Home" || ev.key === "End") {
      /* No jumps while practising. */
    } else {
      handled = false;
    }
    if (handled) {
      ev.preventDefault();
      ev.stopImmediatePropagation();
    }
  }, true);
})();
)js")};

// Stops the build if one of the five inserted texts would break its string. The texts are named
// one by one, so a further text put into kScriptPieces needs its own test here. The sentences
// written directly in the script are not covered; they follow the rules of JavaScript as they
// stand. kPracticeMissing is the text put below the controls when the module's global is undefined
// or empty; the script then returns before it creates any practice button, so the other four texts
// do not appear.
static_assert(plain(text::kButtonPractice) &&
              plain(text::kButtonPracticeBack) &&
              plain(text::kButtonPracticeEnd) && plain(text::kPracticeHelp) &&
              plain(text::kPracticeMissing));

// The length of a std::array is part of its type, so it must be known before the text can be
// joined; hence a first pass that only adds up sizes. It counts bytes, not characters: an ü in a
// UTF-8 text adds two. A changed text or script piece changes the length by itself, with no number
// to keep in step by hand.
constexpr std::size_t kScriptLength = [] {
  std::size_t n = 0;
  // The size of a string_view made from a literal leaves out the literal's terminating zero. The
  // pieces therefore join without a gap; a zero between them would end the script early for
  // whoever reads it as a C string.
  for (std::string_view piece : kScriptPieces)
    n += piece.size();
  return n;
}();

// Joins the pieces while compiling. The result is an array with static lifetime, so the pointer
// taken from it below stays valid for the whole run, needs no allocation and does not depend on
// the order in which other files set up their globals. A string_view alone would not do for the
// pieces: they are separate arrays, and the script is handed on as one zero-terminated text.
constexpr auto kScriptText = [] {
  // The braces set every byte to zero and the loops write the first kScriptLength of them, so the
  // extra last byte stays zero and ends the text. With the pieces ab and c the length is 3, the
  // array has 4 bytes, indices 0 to 2 are written and index 3 remains the terminator.
  std::array<char, kScriptLength + 1> out{};
  std::size_t i = 0;
  // Goes over the same array as the length count, and the index runs on from piece to piece, so it
  // ends exactly at kScriptLength. If the two passes ever disagreed and wrote past the array,
  // constant evaluation would fail and the build with it.
  for (std::string_view piece : kScriptPieces) {
    for (char c : piece)
      out[i++] = c;
  }
  return out;
}();

} // namespace

const char *const kPracticeScript = kScriptText.data();

// Every drawing rule hangs on the class uebt, which enter sets and leave removes. Order matters
// where specificity is equal: a refused edge is still free and may still be marked, so the refused
// rule comes after both and makes it red and dashed. The ring of the practised vertex likewise
// comes after the rule that hides the stepping ring. The treffer copies are 18 wide to be easy to
// hit; their stroke is transparent rather than none, because a stroke of none takes no clicks. An
// answer with erlaubt -1 matches neither colour rule and keeps the inherited colour.
const char *const kPracticeStyle = R"css(
.steuerung button.uebung-start { margin-left: .8em; }
div.uebung { border-left: 4px solid #0b57d0; padding: .2em 0 .2em .7em; margin: .2em 0 .6em; }
div.uebung p { margin: .3em 0; }
p.uebung-hilfe { font-size: .9em; color: #444; }
p.uebung-stand { font-weight: bold; }
p.uebung-antwort[data-erlaubt="1"] { color: #1e6b30; }
p.uebung-antwort[data-erlaubt="0"] { color: #b00018; }
p.uebung-schluss { font-weight: bold; background: #eef5ff; padding: .3em; }
p.uebung-fehlt { font-size: .9em; color: #666; }
section.graph.uebt .steuerung button[data-gehe], section.graph.uebt p.stand,
section.graph.uebt .erklaerung, section.graph.uebt ol.zeilen { display: none; }
section.graph.uebt svg.zeichnung .kante .nr { display: none; }
section.graph.uebt svg.zeichnung .kante .strich { stroke: #c4c4c4; stroke-width: 3; stroke-dasharray: none; }
section.graph.uebt svg.zeichnung .kante.ue-gegangen .strich { stroke: #0b57d0; stroke-width: 4; }
section.graph.uebt svg.zeichnung .kante.ue-frei .strich { stroke: #333; stroke-width: 4; }
section.graph.uebt svg.zeichnung .kante.ue-frei:hover .strich { stroke: #e37400; stroke-width: 7; }
section.graph.uebt svg.zeichnung .kante.ue-markiert .strich { stroke: #e37400; stroke-width: 7; }
section.graph.uebt svg.zeichnung .kante.ue-abgelehnt .strich { stroke: #d4001a; stroke-width: 6; stroke-dasharray: 10 5; }
section.graph.uebt svg.zeichnung .kante .treffer { fill: none; stroke: transparent; stroke-width: 18; stroke-dasharray: none; cursor: pointer; }
section.graph.uebt svg.zeichnung .knoten.aktuell circle.ring { stroke: none; }
section.graph.uebt svg.zeichnung .knoten.ue-aktuell circle.ring { stroke: #0b57d0; stroke-width: 4; }
section.graph.uebt svg.zeichnung .knoten.ue-teil1 circle.rand { fill: #9ccbf2; }
section.graph.uebt svg.zeichnung .knoten.ue-teil2 circle.rand { fill: #f7b27a; }
)css";

} // namespace eulerkreis::bild
