#!/usr/bin/env python3
"""Draws the tiles, racks and felt into assets/art/tiles and assets/art/rack. One SVG unit is 1/100 of a world unit."""

import math
import random
from pathlib import Path

ART = Path(__file__).resolve().parents[2] / "assets" / "art"

# These sizes mirror src/screens/rack/TableGeometry.h.
TILE_W, TILE_H = 142, 202
SLOT_W, SLOT_H = 148, 244
RACK_MARGIN, RACK_H = 110, 540
RACK_COLUMNS = range(13, 17)
PREVIEW_COLUMNS = 10

RADIUS = 17
FACE_H = 189  # the rest of the tile's height is its lower side

# Each ink is a highlight, a body and a shade, in the order of the suits.
INKS = [
    ("#EE5A55", "#D12F35", "#9C1A22"),
    ("#4293EE", "#1C6BC9", "#114A94"),
    ("#4B5261", "#22262E", "#0C0E12"),
    ("#F5AE22", "#DB8E00", "#A86400"),
]
JOKER_INK = ("#39B98F", "#16866A", "#0B5546")


def write(name, width, height, defs, body):
    path = ART / f"{name}.svg"
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" viewBox="0 0 {width} {height}">\n'
        f"<defs>{defs}</defs>\n{body}\n</svg>\n"
    )


def stops(colours):
    """Each entry is (offset, colour) or (offset, colour, opacity)."""
    return "".join(
        f'<stop offset="{c[0]}" stop-color="{c[1]}"' + (f' stop-opacity="{c[2]}"/>' if len(c) > 2 else "/>")
        for c in colours
    )


def linear(name, *colours, across=False):
    end = 'x2="1" y2="0"' if across else 'x2="0" y2="1"'
    return f'<linearGradient id="{name}" x1="0" y1="0" {end}>{stops(colours)}</linearGradient>'


def radial(name, *colours, cx=0.5, cy=0.5, r=0.5):
    return f'<radialGradient id="{name}" cx="{cx}" cy="{cy}" r="{r}">{stops(colours)}</radialGradient>'


def blur(name, amount):
    return (f'<filter id="{name}" x="-40%" y="-40%" width="180%" height="180%">'
            f'<feGaussianBlur stdDeviation="{amount}"/></filter>')


def rect(x, y, width, height, radius, style):
    return f'<rect x="{x:g}" y="{y:g}" width="{width:g}" height="{height:g}" rx="{radius:g}" {style}/>\n'


def star(cx, cy, outer, inner, points):
    corners = []
    for i in range(points * 2):
        reach, angle = (inner if i % 2 else outer), math.pi * i / points
        corners.append(f"{cx + reach * math.sin(angle):.1f},{cy - reach * math.cos(angle):.1f}")
    return "M" + " ".join(corners) + "Z"


def eight_point_star(cx, cy, size):
    return star(cx, cy, size, size * 0.765, 8)


# ---- Tiles

BLANK_DEFS = (
    linear("side", (0.85, "#D9C79C"), (1, "#A68F5E"))
    + linear("ivory", (0, "#FFFFFB"), (0.45, "#FFFBEE"), (1, "#F0E3C3"))
    + linear("bevel", (0, "#FFFFFF"), (0.8, "#FFFFFF", 0.25), (1, "#FFFDF2", 0.9))
    + linear("round", (0, "#B59B62", 0.2), (0.09, "#B59B62", 0), (0.9, "#B59B62", 0), (1, "#B59B62", 0.28), across=True)
    + linear("dimple", (0, "#CDBB8E"), (0.55, "#EDE1C1"), (1, "#FFFFFF"))
)
BLANK = (
    rect(0, 0, TILE_W, TILE_H, RADIUS, 'fill="url(#side)"')
    + rect(0, 0, TILE_W, FACE_H, RADIUS, 'fill="url(#ivory)"')
    + rect(0, 0, TILE_W, FACE_H, RADIUS, 'fill="url(#round)"')
    + rect(3, 2.5, TILE_W - 6, FACE_H - 4.5, RADIUS - 3, 'fill="none" stroke="url(#bevel)" stroke-width="2.5"')
    + rect(0.5, 0.5, TILE_W - 1, TILE_H - 1, RADIUS, 'fill="none" stroke="#6B5528" stroke-opacity=".35"')
)


def ink_defs(ink):
    light, body, dark = ink
    return (BLANK_DEFS + linear("ink", (0, dark), (0.3, body), (0.75, body), (1, light))
            + radial("bead", (0, light), (0.55, body), (1, dark), cx=0.4, cy=0.35, r=0.7))


def pip():
    return ('<circle cx="71" cy="150" r="22" fill="url(#dimple)"/><circle cx="71" cy="150" r="14" fill="url(#bead)"/>'
            '<ellipse cx="66.5" cy="144" rx="4.6" ry="3" fill="#FFF" opacity=".6" transform="rotate(-30 66.5 144)"/>')


def draw_face(index):
    ink, number = INKS[index // 13], index % 13 + 1
    size, spacing, x = (112, 0, 71) if number < 10 else (102, -4, 69.5)
    font = f'font-family="Lato" font-weight="900" font-size="{size}" letter-spacing="{spacing}" text-anchor="middle"'
    baseline = 68 + size * 0.36
    # The pale copy below the figure is the lit lower edge of the engraving.
    figure = (f'<text x="{x}" y="{baseline + 2.5:.1f}" {font} fill="#FFF">{number}</text>\n'
              f'<text x="{x}" y="{baseline:.1f}" {font} fill="url(#ink)">{number}</text>\n')
    write(f"tiles/tas_bg00{index + 1:02}", TILE_W, TILE_H, ink_defs(ink), BLANK + figure + pip())


def draw_false_joker():
    leaf = "M0 -2C-8 -10 -19 -17 -17 -27C-15 -36 -4 -36 0 -28C4 -36 15 -36 17 -27C19 -17 8 -10 0 -2Z"
    clover = "".join(f'<path d="{leaf}" transform="rotate({45 + 90 * i})"/>' for i in range(4))
    emblem = ('<circle cx="71" cy="71.5" r="48" fill="none" stroke="#FFF" stroke-width="7"/>'
              '<circle cx="71" cy="69" r="48" fill="none" stroke="url(#ink)" stroke-width="7"/>'
              f'<g transform="translate(71 69)" fill="url(#bead)">{clover}</g>')
    write("tiles/false_joker", TILE_W, TILE_H, ink_defs(JOKER_INK), BLANK + emblem + pip())


def draw_back():
    def engraving(colour, drop):
        corners = "".join(f'<path d="{star(71, y, 9, 4, 4)}" fill="{colour}" stroke="none"/>' for y in (38, 151))
        return (f'<g transform="translate(0 {drop})" fill="none" stroke="{colour}" stroke-linejoin="round">'
                + rect(16, 16, TILE_W - 32, FACE_H - 32, 9, 'stroke-width="3"')
                + f'<path d="{eight_point_star(71, 94.5, 39)}" stroke-width="3.5"/>{corners}</g>\n')

    heart = (f'<path d="{eight_point_star(71, 94.5, 25)}" fill="url(#brass)"/>'
             '<circle cx="71" cy="94.5" r="9" fill="url(#dimple)"/>')
    write("tiles/back", TILE_W, TILE_H, BLANK_DEFS + linear("brass", (0, "#C2A25A"), (1, "#E9D49B")),
          BLANK + engraving("#FFF", 2) + engraving("#CDB67C", 0) + heart)


def draw_tile_effects():
    """White shapes that the game tints, and the shadow."""
    margin = 50
    width, height = TILE_W + 2 * margin, TILE_H + 2 * margin
    write("tiles/veil", TILE_W, TILE_H, "", rect(0, 0, TILE_W, TILE_H, RADIUS, 'fill="#FFF"'))
    write("tiles/rim", TILE_W, TILE_H, "",
          rect(4, 4, TILE_W - 8, FACE_H - 8, RADIUS - 3, 'fill="#FFF" fill-opacity=".05" stroke="#FFF" stroke-width="7"'))
    write("tiles/shadow", width, height, blur("soft", 7),
          rect(margin, margin, TILE_W, TILE_H, RADIUS, 'fill="#000" filter="url(#soft)"'))
    write("tiles/glow", width, height, blur("soft", 12),
          rect(margin - 14, margin - 14, TILE_W + 28, TILE_H + 28, RADIUS + 12, 'fill="#FFF" filter="url(#soft)"'))


# ---- Racks

WOOD_DEFS = (
    linear("frame", (0, "#D49A5C"), (0.05, "#B97C43"), (1, "#7C4A22"))
    + linear("board", (0, "#4E2B11"), (0.1, "#7A4821"), (0.55, "#8E5A2C"), (1, "#74431E"))
    + linear("ledge", (0, "#F0C088"), (0.22, "#D39A5B"), (0.6, "#AE7138"), (1, "#6A3C18"))
    + linear("under", (0, "#1E0E03", 0.5), (1, "#1E0E03", 0))
    + linear("light", (0, "#1E0E03", 0.26), (0.2, "#1E0E03", 0), (0.5, "#FFE2B0", 0.08), (0.8, "#1E0E03", 0),
             (1, "#1E0E03", 0.26), across=True)
    + radial("stud", (0, "#FFF3C4"), (0.5, "#E2AE45"), (1, "#7D5313"), cx=0.38, cy=0.32, r=0.75)
)


def grain(rng, width, top, height, lines):
    paths = []
    for _ in range(lines):
        y, phase = top + rng.uniform(0, height), rng.uniform(0, math.tau)
        start = rng.uniform(-0.4, 0.7) * width
        sway, step = rng.uniform(1, 2 + height / 40), rng.uniform(130, 240)
        points = [(start + i * step, y + sway * math.sin(phase + i * 0.9)) for i in range(rng.randint(5, 11))]
        curve = "".join(f"Q{a[0]:.0f} {a[1]:.1f} {(a[0] + b[0]) / 2:.0f} {(a[1] + b[1]) / 2:.1f}"
                        for a, b in zip(points[1:], points[2:]))
        colour, opacity = rng.choice([("#3A1C06", 0.16), ("#3A1C06", 0.09), ("#FFD9A0", 0.08)])
        paths.append(f'<path d="M{points[0][0]:.0f} {points[0][1]:.1f}{curve}" stroke="{colour}" '
                     f'stroke-opacity="{opacity}" stroke-width="{rng.uniform(1, 3.6):.1f}"/>')
    return '<g fill="none" stroke-linecap="round">' + "\n".join(paths) + "</g>\n"


def draw_rack(name, width, height, top, row_height, overhang):
    """Two boards, each with the ledge that its tiles stand on. `overhang` lets the frame run off the screen."""
    rng = random.Random(7)
    outline = (0, 0, width, height + overhang, 34)
    ledge = row_height - TILE_H - 8
    body = rect(*outline, 'fill="url(#frame)"')
    for row in range(2):
        body += rect(40, top + row * row_height, width - 80, row_height, 14, 'fill="url(#board)"')
    body += grain(rng, width, 0, height, 110)
    for row in range(2):
        y = top + (row + 1) * row_height - ledge
        body += rect(0, y + ledge - 2, width, 22, 0, 'fill="url(#under)"')
        body += rect(0, y, width, ledge, 8, 'fill="url(#ledge)"') + grain(rng, width, y + 6, ledge - 10, 9)
        body += rect(8, y + 1, width - 16, 2.5, 1, 'fill="#FFE9C4" opacity=".55"')
        body += "".join(f'<circle cx="{x}" cy="{y - TILE_H / 2}" r="8" fill="url(#stud)" stroke="#4A2A0C" '
                        'stroke-opacity=".6" stroke-width="2"/>' for x in (20, width - 20))
    body += rect(*outline, 'fill="url(#light)"')
    body += rect(*outline, 'fill="none" stroke="#3A1C06" stroke-opacity=".55" stroke-width="5"')
    body += rect(30, 4, width - 60, 3, 1.5, 'fill="#FFE9C4" opacity=".5"')
    clip = f'<clipPath id="outline">{rect(*outline, "")}</clipPath>'
    write(name, width, height, WOOD_DEFS + clip, f'<g clip-path="url(#outline)">\n{body}</g>')


# ---- The table


def draw_felt():
    cell = 180
    lattice = (f'<path d="{eight_point_star(cell / 2, cell / 2, 72)}"/><circle cx="{cell / 2}" cy="{cell / 2}" r="22"/>'
               + "".join(f'<path d="{star(x, y, 26, 11, 4)}"/>' for x in (0, cell) for y in (0, cell)))
    light = radial("felt", (0, "#23977A"), (0.35, "#1B7F67"), (0.7, "#11594E"), (1, "#093B38"), cy=0.42, r=0.66)
    write("rack/felt", 3200, 1800, light, rect(0, 0, 3200, 1800, 0, 'fill="url(#felt)"'))
    write("rack/weave", cell, cell, "",
          f'<g fill="none" stroke="#CFFFEF" stroke-opacity=".05" stroke-width="3">{lattice}</g>')


def draw_furniture():
    write("rack/well", 184, 244,
          linear("hollow", (0, "#021C1A", 0.5), (0.14, "#021C1A", 0.3), (1, "#021C1A", 0.2))
          + linear("lip", (0, "#9FE8D2", 0.1), (1, "#9FE8D2", 0.34)),
          rect(2, 2, 180, 240, 28, 'fill="url(#hollow)" stroke="url(#lip)" stroke-width="3"')
          + f'<path d="{eight_point_star(92, 122, 36)}" fill="none" stroke="#9FE8D2" stroke-opacity=".14" '
          'stroke-width="4" stroke-linejoin="round"/>')
    write("rack/target", 224, 284, blur("soft", 7),
          rect(22, 22, 180, 240, 28, 'fill="none" stroke="#FFD466" stroke-width="12" filter="url(#soft)"')
          + rect(22, 22, 180, 240, 28, 'fill="#FFE08A" fill-opacity=".1" stroke="#FFE08A" stroke-width="5"'))
    gold = linear("gold", (0, "#FFE08A"), (1, "#F0A92B"))
    night = linear("night", (0, "#27496A"), (1, "#102437"))
    write("rack/counter", 100, 100, gold + night,
          '<circle cx="50" cy="53" r="47" fill="#000" opacity=".3"/>'
          '<circle cx="50" cy="49" r="44" fill="url(#night)" stroke="url(#gold)" stroke-width="4"/>')
    tails = "".join(f'<path d="M{x} 30h{d * 90}v70h{-d * 90}l{d * 28} -35z" fill="#B87416"/>' for x, d in ((0, 1), (640, -1)))
    write("rack/ribbon", 640, 104, gold,
          tails + rect(56, 4, 528, 82, 14, 'fill="url(#gold)" stroke="#9A5E0E" stroke-width="3"')
          + rect(66, 11, 508, 28, 10, 'fill="#FFF" opacity=".28"'))


def main():
    for index in range(52):
        draw_face(index)
    draw_false_joker()
    draw_back()
    draw_tile_effects()
    for columns in RACK_COLUMNS:
        draw_rack(f"rack/rack{columns}", columns * SLOT_W + RACK_MARGIN, RACK_H, 28, SLOT_H, 40)
    draw_rack("rack/preview", PREVIEW_COLUMNS * SLOT_W + RACK_MARGIN, RACK_H, 28, SLOT_H, 0)
    draw_felt()
    draw_furniture()


if __name__ == "__main__":
    main()
