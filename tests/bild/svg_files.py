#!/usr/bin/env python3
"""The SVG file of eulerkreis-bild (--svg), which is all a slide or a print
gets: nothing moves its labels afterwards.

For every graph of every end-to-end case the file is compared byte for byte
with its golden file in GOLDEN_DIR (<case>.svg, or <case>.<k>.svg for graph
k of several), which `make update-expected` writes anew. Every file made,
and those of random graphs, must also hold on its own:
  - no label (degree, start and end, walk number, entry value) covers a
    vertex's circle, and each vertex's number stays inside its own;
  - every label lies whole inside the drawing's viewBox, the background
    covers it, and the file's size is the viewBox's;
  - the walked edges are numbered 1 to their count, and their colours run
    from blue at the first edge to red at the last, step by step in the
    walk's order, with each number in its edge's colour.

Usage: svg_files.py BILD CASES_DIR GOLDEN_DIR check|update [--random N]
"""
import math
import pathlib
import random
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

SVG = "{http://www.w3.org/2000/svg}"
# Advance widths in ems of the characters the labels use, from DejaVu Sans
# Bold (sans-serif on Debian), wider than its regular face: a box estimated
# with them is not smaller than the text drawn. Anything else counts 1 em.
CHAR_WIDTHS = {**dict.fromkeys("0123456789", 0.696), " ": 0.348, "-": 0.415,
               ",": 0.38, "G": 0.821, "r": 0.493, "a": 0.675, "d": 0.716,
               "S": 0.72, "t": 0.478, "E": 0.683, "n": 0.712, "e": 0.678}


def classes(element):
    return element.get("class", "").split()


def font_sizes(root):
    """The font size of each kind of label, from the file's own style."""
    style = "".join(s.text or "" for s in root.iter(SVG + "style"))
    sizes = {}
    for kind, selector in [("name", r"text\.name"), ("grad", r"text\.grad"),
                           ("marke", r"text\.marke"), ("wert", r"\.eintrag text"),
                           ("zahl", r"\.nr text")]:
        m = re.search(selector + r"\s*\{[^}]*font-size:\s*([0-9.]+)px", style)
        if m:
            sizes[kind] = float(m.group(1))
    return sizes


def text_box(element, size):
    """The box (left, top, right, bottom) the letters of a centred text
    cover: as wide as the bold face draws them, as high as a capital."""
    x, y = float(element.get("x")), float(element.get("y"))
    half_w = sum(CHAR_WIDTHS.get(c, 1.0) for c in element.text or "") * size / 2
    half_h = 0.73 * size / 2
    return (x - half_w, y - half_h, x + half_w, y + half_h)


def box_meets_circle(box, cx, cy, r):
    nx = min(max(cx, box[0]), box[2])
    ny = min(max(cy, box[1]), box[3])
    return math.hypot(nx - cx, ny - cy) < r


def hue(colour):
    m = re.fullmatch(r"hsl\(\s*(-?[0-9.]+)\s*,.*\)", colour or "")
    return float(m.group(1)) if m else None


def check_labels(root, name):
    """Returns the faults of the labels' places."""
    faults = []
    sizes = font_sizes(root)
    missing = {"name", "grad", "marke", "wert", "zahl"} - sizes.keys()
    if missing:
        return [f"{name}: no font size in the style for {sorted(missing)}"]
    vertices = []  # (number, cx, cy, r of the visible circle)
    labels = []    # (what, box or circle)
    for g in root.iter(SVG + "g"):
        cls = classes(g)
        if "knoten" in cls:
            rand = next(c for c in g.iter(SVG + "circle") if "rand" in classes(c))
            # Inside the circle's line, which is at least 2 wide: a label
            # may touch the line, not reach past it.
            vertices.append((g.get("data-knoten"), float(rand.get("cx")),
                             float(rand.get("cy")), float(rand.get("r")) - 2))
            for t in g.iter(SVG + "text"):
                kind = classes(t)[0]
                if kind == "name":
                    cx, cy, r = vertices[-1][1:]
                    box = text_box(t, sizes["name"])
                    corners = [(box[i], box[j]) for i in (0, 2) for j in (1, 3)]
                    if any(math.hypot(px - cx, py - cy) > r for px, py in corners):
                        faults.append(f"{name}: the number of vertex "
                                      f"{g.get('data-knoten')} outside its circle")
                else:
                    labels.append((f"{kind} {t.text!r} of vertex {g.get('data-knoten')}",
                                   ("box", text_box(t, sizes[kind]))))
        elif "eintrag" in cls:
            for t in g.iter(SVG + "text"):
                labels.append((f"value {t.text!r} of {g.get('data-u')}-{g.get('data-v')}",
                               ("box", text_box(t, sizes["wert"]))))
        elif "nr" in cls:
            c = next(g.iter(SVG + "circle"))
            t = next(g.iter(SVG + "text"))
            labels.append((f"walk number {t.text}",
                           ("circle", (float(c.get("cx")), float(c.get("cy")),
                                       float(c.get("r"))))))
            box = text_box(t, sizes["zahl"])
            labels.append((f"walk number {t.text}", ("box", box)))
    for what, (form, shape) in labels:
        for number, cx, cy, r in vertices:
            if form == "box":
                hit = box_meets_circle(shape, cx, cy, r)
            else:
                hit = math.hypot(shape[0] - cx, shape[1] - cy) < shape[2] + r
            if hit:
                faults.append(f"{name}: {what} drawn on vertex {number}")
    return faults


def check_colours(root, name):
    """Returns the faults of the walked edges' numbers and colours."""
    faults = []
    walked = {}
    for g in root.iter(SVG + "g"):
        cls = classes(g)
        if "kante" not in cls:
            continue
        line = next(e for e in g if "strich" in classes(e))
        edge = f"{g.get('data-u')}-{g.get('data-v')}"
        if "gegangen" not in cls:
            if line.get("stroke") is not None or g.find(f".//{SVG}g") is not None:
                faults.append(f"{name}: edge {edge}, not walked, coloured or numbered")
            continue
        nr = int(g.get("data-nr"))
        if nr in walked:
            faults.append(f"{name}: walk number {nr} twice")
        number = next((e for e in g.iter(SVG + "g") if "nr" in classes(e)), None)
        shown = next(number.iter(SVG + "text")).text if number is not None else None
        if shown != str(nr):
            faults.append(f"{name}: edge {edge}, walked {nr}th, shows {shown!r}")
        if number is None or number.get("color") != line.get("stroke"):
            faults.append(f"{name}: edge {edge}: number not in its edge's colour")
        walked[nr] = hue(line.get("stroke"))
        if walked[nr] is None:
            faults.append(f"{name}: edge {edge}: stroke {line.get('stroke')!r}")
    if not walked or faults:
        return faults
    count = len(walked)
    if sorted(walked) != list(range(1, count + 1)):
        return faults + [f"{name}: walk numbers {sorted(walked)}"]
    hues = [walked[k] for k in range(1, count + 1)]
    blue = 190 <= hues[0] <= 250
    if not blue:
        faults.append(f"{name}: the first edge has hue {hues[0]}, not blue")
    if count > 1:
        if hues[-1] > 20:
            faults.append(f"{name}: the last edge has hue {hues[-1]}, not red")
        # Evenly, so no two steps apart look alike: each step at most one
        # share of the way and a rounding.
        step = (hues[0] - hues[-1]) / (count - 1) + 1
        for k in range(1, count):
            if not 0 <= hues[k - 1] - hues[k] <= step:
                faults.append(f"{name}: hue {hues[k - 1]} at edge {k}, "
                              f"{hues[k]} at edge {k + 1}")
                break
    return faults


def check_file(data, name):
    try:
        root = ET.fromstring(data)
    except ET.ParseError as e:
        return [f"{name}: not XML: {e}"]
    return check_labels(root, name) + check_frame(root, name) + check_colours(root, name)


def check_frame(root, name):
    """Returns the labels cut by the drawing's edge, and a background or
    size that differs from the viewBox."""
    x, y, w, h = (float(v) for v in root.get("viewBox").split())
    faults = []
    if (float(root.get("width")), float(root.get("height"))) != (w, h):
        faults.append(f"{name}: size {root.get('width')}x{root.get('height')} "
                      f"is not the viewBox's {w}x{h}")
    rect = root.find(SVG + "rect")
    if rect is None or (float(rect.get("x", 0)), float(rect.get("y", 0))) != (x, y):
        faults.append(f"{name}: the background does not start at the viewBox's corner")
    sizes = font_sizes(root)
    for t in root.iter(SVG + "text"):
        kind = classes(t)[0] if classes(t) else ""
        if kind not in sizes:
            continue
        left, top, right, bottom = text_box(t, sizes[kind])
        if left < x or top < y or right > x + w or bottom > y + h:
            faults.append(f"{name}: {kind} {t.text!r} cut by the drawing's edge")
    return faults


def svg_of(bild, args, stdin=None):
    r = subprocess.run([bild, "--svg", *args], input=stdin, capture_output=True,
                       timeout=120)
    return r.stdout if r.returncode == 0 else None


def case_files(bild, case):
    """The SVG files of a case's graphs by their golden names."""
    drawings = []
    while True:
        data = svg_of(bild, ["--graph", str(len(drawings) + 1), str(case)])
        if data is None:
            break
        drawings.append(data)
    stem = case.name[:-len(".in")]
    if len(drawings) == 1:
        return {f"{stem}.svg": drawings[0]}
    return {f"{stem}.{k}.svg": d for k, d in enumerate(drawings, 1)}


def random_input(rng):
    n = rng.randint(1, 60)
    p = rng.choice([0.05, 0.1, 0.3, 0.6, 0.95])
    entries = [rng.choice([0, 2, 7]) if rng.random() < 0.05 else
               int(rng.random() < p) for _ in range(n * (n - 1) // 2)]
    return "".join(f"{x}\n" for x in [n, *entries]) + "n\n"


def main():
    if len(sys.argv) < 5 or sys.argv[4] not in ("check", "update"):
        sys.exit(__doc__.rsplit("Usage: ", 1)[1])
    bild, cases, golden, mode = sys.argv[1], pathlib.Path(sys.argv[2]), \
        pathlib.Path(sys.argv[3]), sys.argv[4]
    count = int(sys.argv[sys.argv.index("--random") + 1]) if "--random" in sys.argv else 0
    golden.mkdir(parents=True, exist_ok=True)
    faults = []
    made = {}
    for case in sorted(cases.glob("*.in")):
        files = case_files(bild, case)
        if len(files) == 1:
            name, data = next(iter(files.items()))
            if svg_of(bild, [str(case)]) != data:
                faults.append(f"{case.name}: --svg alone differs from --graph 1")
        made.update(files)
    stale = []
    for name, data in sorted(made.items()):
        faults += check_file(data, name)
        file = golden / name
        if mode == "update":
            if not file.exists() or file.read_bytes() != data:
                file.write_bytes(data)
        elif not file.exists() or file.read_bytes() != data:
            stale.append(f"differs from the program's: {file} (make update-expected)")
    for file in sorted(golden.glob("*.svg")):
        if file.name not in made:
            if mode == "update":
                file.unlink()
            else:
                stale.append(f"no case draws it any more: {file} (make update-expected)")
    rng = random.Random(25)
    for k in range(count):
        text = random_input(rng)
        data = svg_of(bild, [], text.encode())
        if data is None:
            faults.append(f"random graph {k}: refused")
            continue
        faults += check_file(data, f"random graph {k} ({text.split()[0]} vertices)")
    for line in stale + faults:
        print(line)
    print(f"{len(made)} files of the cases, {len(stale)} differ; "
          f"{count} random graphs; {len(faults)} faults")
    if len(made) < 20 or (mode == "check" and stale) or faults:
        sys.exit(1)


if __name__ == "__main__":
    main()
