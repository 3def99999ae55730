#!/usr/bin/env python3
"""Moves the opacity of a lone shape onto its paint, in every picture given (or all of assets/art).

A shape with `opacity` is drawn into a layer the size of the whole picture and then blended, which made the larger
pictures take hundreds of milliseconds to rasterise. For a shape that only fills, or only strokes, `fill-opacity` or
`stroke-opacity` looks the same. Groups, and shapes that both fill and stroke, keep their layer: their parts overlap.
Run it after any of the other scripts here has drawn pictures again.
"""
import re
import sys
from pathlib import Path

SHAPE = re.compile(r'<(path|ellipse|circle|rect|polygon|polyline|line)\b[^<>]*/>')


def attribute(element, name):
    found = re.search(rf'\s{name}="([^"]*)"', element)
    return found.group(1) if found else None


def flatten(element):
    opacity = attribute(element, "opacity")
    if opacity is None:
        return element
    fill, stroke = attribute(element, "fill"), attribute(element, "stroke")
    strokes = stroke not in (None, "none")
    if strokes and fill != "none":
        return element
    paint = "stroke-opacity" if strokes else "fill-opacity"
    element = re.sub(r'\sopacity="[^"]*"', "", element)
    before = attribute(element, paint)
    value = float(opacity) * (float(before) if before is not None else 1)
    element = re.sub(rf'\s{paint}="[^"]*"', "", element)
    return re.sub(r'\s*/>$', f' {paint}="{value:.3g}"/>', element)


def main(files):
    changed = 0
    for file in files:
        text = file.read_text()
        # A group that strokes passes the stroke to shapes that do not say so themselves.
        if re.search(r'<g\b[^>]*\sstroke="(?!none)', text):
            continue
        flat = SHAPE.sub(lambda match: flatten(match.group(0)), text)
        if flat != text:
            file.write_text(flat)
            changed += 1
    print(f"{changed} pictures changed")


if __name__ == "__main__":
    art = Path(__file__).resolve().parents[2] / "assets" / "art"
    main([Path(name) for name in sys.argv[1:]] or sorted(art.rglob("*.svg")))
