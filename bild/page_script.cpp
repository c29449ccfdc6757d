//===- page_script.cpp - Stepping through a walk on the page -------------===//
#include "bild/page_parts.h"

namespace eulerkreis::bild {

// Steps through each graph's walk. Text is set with textContent only.
const char *const kStepScript = R"js(
"use strict";
(function () {
  var sections = Array.prototype.slice.call(document.querySelectorAll("section.graph"));
  /* Keys act on the graph last clicked; at first on the first that walks. */
  var active = sections.find(function (s) { return s.dataset.laeuft === "1"; }) ||
    (sections.length > 0 ? sections[0] : null);

  function pairs(text) {
    if (!text) return [];
    return text.split(" ").map(function (p) {
      var uv = p.split("-");
      return [Number(uv[0]), Number(uv[1])];
    });
  }
  function key(p) { return Math.min(p[0], p[1]) + "-" + Math.max(p[0], p[1]); }
  function bridge(p) {
    return "Kante " + p[0] + " - " + p[1] +
      " ist eine Brücke des restlichen Graphen; sie wird zurückgestellt." +
      (p.times > 1 ? " (" + p.times + "-mal geprüft)" : "");
  }
  /* The same refusal again in a row (the scan meets the edge a second time)
     is told once, with its count. */
  function grouped(list) {
    var out = [];
    list.forEach(function (p) {
      var last = out[out.length - 1];
      if (last && last[0] === p[0] && last[1] === p[1]) last.times += 1;
      else { var q = [p[0], p[1]]; q.times = 1; out.push(q); }
    });
    return out;
  }
  function para(box, text, cls) {
    var p = document.createElement("p");
    if (cls) p.className = cls;
    p.textContent = text;
    box.appendChild(p);
  }

  function show(sec, k) {
    var total = Number(sec.dataset.schritte);
    var walks = sec.dataset.laeuft === "1";
    k = Math.max(0, Math.min(total, k));
    sec.dataset.schritt = String(k);
    var current = Number(sec.dataset.start);
    var refused = [];
    var taken = "";
    sec.querySelectorAll("li.zeile").forEach(function (li, i) {
      var now = i + 1 === k;
      li.classList.toggle("aktuell", now);
      li.classList.toggle("gegangen", i < k);
      if (now) {
        current = Number(li.dataset.bis);
        refused = pairs(li.dataset.abgelehnt);
        taken = li.textContent;
      }
    });
    var after = k === total ? pairs(sec.dataset.danach) : [];
    var marked = {};
    refused.concat(after).forEach(function (p) { marked[key(p)] = true; });
    sec.querySelectorAll("g.kante").forEach(function (e) {
      if (!walks) return;
      var nr = Number(e.dataset.nr);
      e.classList.toggle("gegangen", nr > 0 && nr <= k);
      e.classList.toggle("offen", nr > k);
      e.classList.toggle("abgelehnt", marked[e.dataset.u + "-" + e.dataset.v] === true);
    });
    sec.querySelectorAll("g.knoten").forEach(function (v) {
      v.classList.toggle("aktuell", walks && Number(v.dataset.knoten) === current);
    });
    var stand = sec.querySelector("p.stand");
    if (stand) {
      stand.textContent = "Schritt " + k + " von " + total + ": " + k +
        (k === 1 ? " Kante" : " Kanten") + " gegangen, aktueller Knoten " + current + ".";
    }
    var box = sec.querySelector(".erklaerung");
    if (box) {
      box.textContent = "";
      if (k === 0 && total > 0) para(box, "Noch keine Kante gegangen.");
      grouped(refused).forEach(function (p) { para(box, bridge(p), "bruecke"); });
      if (k > 0) para(box, "Gegangen: " + taken + ".");
      if (after.length > 0) {
        para(box, "Danach prüft die Regel noch:");
        grouped(after).forEach(function (p) { para(box, bridge(p), "bruecke"); });
      }
      if (k === total && walks) para(box, "Der Kantenzug endet am Knoten " + current + ".");
    }
    sec.querySelectorAll("button[data-gehe]").forEach(function (b) {
      var back = b.dataset.gehe === "anfang" || b.dataset.gehe === "zurueck";
      b.disabled = back ? k === 0 : k === total;
    });
    /* The other parts of the script follow the steps through this event. */
    sec.dispatchEvent(new CustomEvent("schritt", { detail: { schritt: k, knoten: current } }));
  }

  function go(sec, where) {
    var k = Number(sec.dataset.schritt);
    var total = Number(sec.dataset.schritte);
    if (where === "anfang") k = 0;
    else if (where === "zurueck") k -= 1;
    else if (where === "weiter") k += 1;
    else if (where === "ende") k = total;
    show(sec, k);
  }

  function activate(sec) {
    if (active) active.classList.remove("aktiv");
    active = sec;
    active.classList.add("aktiv");
  }

  sections.forEach(function (sec) {
    sec.addEventListener("focusin", function () { activate(sec); });
    sec.addEventListener("click", function () { activate(sec); });
    sec.querySelectorAll("button[data-gehe]").forEach(function (b) {
      b.addEventListener("click", function () { go(sec, b.dataset.gehe); });
    });
    show(sec, 0);
  });
  if (active) activate(active);

  document.addEventListener("keydown", function (ev) {
    if (!active || ev.altKey || ev.ctrlKey || ev.metaKey) return;
    var where = { ArrowLeft: "zurueck", ArrowRight: "weiter", Home: "anfang", End: "ende" }[ev.key];
    if (!where) return;
    ev.preventDefault();
    go(active, where);
  });
})();
)js";

} // namespace eulerkreis::bild
