#!/usr/bin/env python3
"""Draws the league badges and cups, the VIP badges, and the pictures of levels and challenges into assets/art."""
import math
from pathlib import Path

ART = Path(__file__).resolve().parents[2] / "assets/art"

# Highlight, body and shade.
BRONZE = ("#FFD2A1", "#CD7F3C", "#6E3713")
SILVER = ("#FFFFFF", "#B9C6D4", "#56667A")
GOLD = ("#FFF4B8", "#F5B931", "#9A5B08")
SAPPHIRE = ("#A8D8FF", "#2F7FE8", "#12307E")
EMERALD = ("#B4FFD2", "#22B866", "#085232")
RUBY = ("#FFB3B8", "#E22D48", "#6E0A22")
DIAMOND = ("#FFFFFF", "#8FE8FA", "#2F7FB8")
PLUM = ("#C9A8FF", "#7B4FCF", "#2F1A66")
SLATE = ("#B5C9DA", "#5B7890", "#22364A")
TEAL = ("#6FF0E4", "#1FA6A8", "#0B4452")
# The rim and the field of each tier.
TIERS = [(SLATE, TEAL), (BRONZE, BRONZE), (SILVER, SILVER), (GOLD, GOLD), (SILVER, SAPPHIRE), (GOLD, EMERALD),
         (GOLD, RUBY), (DIAMOND, PLUM)]
INK = "#0A1522"


def save(name, body, size=(200, 200), **colours):
    gradients = "".join(
        f'<linearGradient id="{key}" x1=".2" y1="0" x2=".8" y2="1"><stop stop-color="{light}"/>'
        f'<stop offset=".45" stop-color="{mid}"/><stop offset="1" stop-color="{dark}"/></linearGradient>\n'
        for key, (light, mid, dark) in {"gold": GOLD, "ivory": ("#FFFFFF", "#FFFAEA", "#E3D2A6"), **colours}.items())
    path = ART / f"{name}.svg"
    path.parent.mkdir(exist_ok=True)
    path.write_text(f'<svg xmlns="http://www.w3.org/2000/svg" width="{size[0]}" height="{size[1]}" '
                    f'viewBox="0 0 {size[0]} {size[1]}" stroke-linejoin="round" stroke-linecap="round">\n'
                    f"<defs>{gradients}</defs>\n{body}\n</svg>\n")


def shape(path, fill, edge, width=2.5):
    return f'<path d="{path}" fill="{fill}" stroke="{edge}" stroke-width="{width}"/>\n'


def shade(path, colour, opacity):
    return f'<path d="{path}" fill="{colour}" opacity="{opacity}"/>\n'


def moved(body, x, y, scale=1, turn=0):
    return f'<g transform="translate({x:.4g} {y:.4g}) rotate({turn:.4g}) scale({scale})">{body}</g>\n'


def mirrored(body):
    return body + f'<g transform="matrix(-1 0 0 1 200 0)">{body}</g>\n'


def star_path(x, y, outer, inner, points=5):
    corners = [(inner if i % 2 else outer, math.pi * i / points) for i in range(points * 2)]
    return "M" + "L".join(f"{x + r * math.sin(a):.1f} {y - r * math.cos(a):.1f}" for r, a in corners) + "Z"


def star(x, y, radius, fill="url(#ivory)", edge=INK):
    facets = "".join(moved(shade(f"M0 0V{-radius}L{radius * .27:.1f} {-radius * .37:.1f}Z", edge, .2), x, y, 1, 72 * i)
                     for i in range(5))
    return shape(star_path(x, y, radius, radius * .46), fill, edge, 2) + facets


def sparkle(x, y, radius):
    return shade(star_path(x, y, radius, radius * .22, 4), "#FFF", .95)


def gem(x, y, scale, colours):
    light, mid, dark = colours
    return moved(shape("M-17-20H17L30-5 0 28-30-5Z", mid, INK) + shade("M-17-20H17L11-5H-11Z", light, 1) +
                 shade("M-17-20-11-5H-30ZM-11-5H11L0 28Z", light, .55) + shade("M11-5H30L0 28Z", dark, .6), x, y, scale)


def crown(x, y, scale):
    tips = "".join(f'<circle cx="{a}" cy="{b}" r="4.5" fill="{GOLD[0]}" stroke="{GOLD[2]}" stroke-width="1.5"/>'
                   for a, b in ((-30, -14), (0, -24), (30, -14)))
    return moved(shape("M-24 12-30-14-14-2 0-24 14-2 30-14 24 12Z", "url(#gold)", GOLD[2], 2) + tips +
                 f'<circle cy="2" r="4.5" fill="{RUBY[1]}"/>', x, y, scale)


def tile(x, y, scale, turn, ink):
    return moved('<rect x="-24" y="-30" width="48" height="68" rx="8" fill="#B9A271"/>'
                 '<rect x="-24" y="-34" width="48" height="66" rx="8" fill="url(#ivory)" stroke="#8A7648"/>'
                 # Square corners and a long stem, its foot left of the dot: a round short seven reads as a "?".
                 f'<path d="M-12-25H11L-6 12" fill="none" stroke="{ink}" stroke-width="7" stroke-linejoin="miter" '
                 f'stroke-linecap="butt"/><circle cy="23" r="4" fill="{ink}"/>', x, y, scale, turn)


def wings(feathers, edge):
    feather = shape("M0 0C-14 4-42 0-54-14-36-22-10-16 0 0Z", "url(#rim)", edge, 2)
    return mirrored("".join(moved(feather, 62 - i, 132 - i * 13, .72 + i * .09, -28 + i * 17) for i in range(feathers)))


def league_badge(tier):
    rim, field = TIERS[tier] if tier else (GOLD, TEAL)
    shield = "M100 34C116 44 136 48 152 47V106C152 144 128 170 100 186 72 170 48 144 48 106V47C64 48 84 44 100 34Z"
    inner = "M100 47C113 54 127 58 141 58V106C141 138 122 159 100 173 78 159 59 138 59 106V58C73 58 87 54 100 47Z"
    body = wings([0, 0, 2, 3, 4, 4, 5, 5][tier], rim[2]) + moved(shade(shield, "#000", .35), 0, 6)
    body += shape(shield, "url(#rim)", rim[2], 3) + shape(inner, "url(#field)", rim[2]) + shade(inner, INK, .28)
    body += shade("M100 47C113 54 127 58 141 58V84C112 88 80 100 60 120L59 58C73 58 87 54 100 47Z", "#FFF", .2)
    if tier == 0:
        body += ('<path d="M82 90C82 68 119 68 119 90 119 104 100 104 100 120" fill="none" stroke="url(#ivory)" '
                 'stroke-width="11"/><circle cx="100" cy="140" r="7" fill="url(#ivory)"/>')
    elif tier <= 3:
        body += star(100, 100, 32, edge=rim[2])
        body += "".join(star(100 + (i - (tier - 1) / 2) * 19, 143, 9, edge=rim[2]) for i in range(tier))
    else:
        body += gem(100, 104, 1.15, DIAMOND if tier == 7 else field) + sparkle(122, 82, 13)
    if tier >= 5:
        body += crown(100, 30, .6 + (tier - 5) * .2)
    # The low tiers have small wings or none, and would look lost in the square.
    zoom = 1.16 if tier <= 2 else 1
    save(f"leagues/league_badge_{tier or 'unknown'}", moved(body, 100 - 100 * zoom, (1 - zoom) * 120, zoom), rim=rim,
         field=field)


def cup_body(rim, emblem):
    handle = f'<path d="M56 44H26C24 84 44 100 68 104" fill="none" stroke="%s" stroke-width="%d"/>'
    return (mirrored(handle % (rim[2], 14) + handle % (rim[1], 9)) +
            shape("M90 116H110V140C112 150 122 152 128 158H72C78 152 88 150 90 140Z", "url(#rim)", rim[2]) +
            shape("M52 26H148C150 86 134 124 100 126 66 124 50 86 52 26Z", "url(#rim)", rim[2]) +
            shade("M62 34H74C73 70 77 96 88 116 68 104 61 72 62 34Z", "#FFF", .5) +
            shape("M48 18H152Q157 25 152 32H48Q43 25 48 18Z", "url(#rim)", rim[2]) +
            shape("M62 156H138L144 188H56Z", "#5A3319", "#2B1608") + shape("M78 165H122V179H78Z", "url(#gold)", GOLD[2], 1) +
            emblem + sparkle(144, 30, 15))


def league_cup(tier):
    rim, field = TIERS[tier]
    emblem = star(100, 72, 25, edge=rim[2]) if tier <= 3 else gem(100, 70, .9, field)
    save(f"leagues/cup_{tier}", cup_body(rim, emblem), rim=rim)


def vip_badge(tier):
    """The middle is left clear for the tier's numeral."""
    rim, field = TIERS[tier]
    ribbon = mirrored(shape("M72 140 46 184 66 181 76 197 99 152Z", "url(#field)", field[2]))
    rosette = star_path(100, 110, 70, 60, 8 + 2 * tier)
    body = ribbon + moved(shade(rosette, "#000", .35), 0, 5) + shape(rosette, "url(#rim)", rim[2])
    body += (f'<circle cx="100" cy="110" r="50" fill="url(#field)" stroke="{rim[2]}" stroke-width="3"/>'
             f'<circle cx="100" cy="110" r="49" fill="{INK}" opacity=".35"/>'
             f'<circle cx="100" cy="110" r="54" fill="none" stroke="{rim[0]}" stroke-width="2" opacity=".8"/>')
    body += shade("M52 104A48 48 0 0 1 146 96C116 88 80 92 52 104Z", "#FFF", .2)
    body += crown(100, 36, .75 + tier * .06) + (sparkle(152, 70, 14) if tier >= 3 else "")
    save(f"vip/badge_{tier}", body, rim=rim, field=field)


def pictures():
    burst = star_path(100, 100, 94, 74, 12)
    save("levels/medal", moved(shade(burst, "#000", .3), 0, 5) + shape(burst, "url(#gold)", GOLD[2], 3) +
         f'<circle cx="100" cy="100" r="62" fill="url(#field)" stroke="{GOLD[2]}" stroke-width="4"/>' +
         shade("M42 94A58 58 0 0 1 156 84C120 74 76 78 42 94Z", "#FFF", .22), field=TEAL)

    save("leagues/step_play", tile(52, 108, 1.35, -16, "#D12F35") + tile(100, 96, 1.35, 0, "#1C6BC9") +
         tile(148, 108, 1.35, 16, "#DB8E00") + sparkle(172, 40, 16) + sparkle(34, 36, 10))
    steps = "".join(shape(f"M{x} {y}h54V184h-54Z", f"url(#{fill})", INK, 2) + shade(f"M{x} {y}h54v9h-54Z", "#FFF", .4)
                    for x, y, fill in ((16, 146, "low"), (73, 116, "gold"), (130, 82, "high")))
    save("leagues/step_climb", steps + star(157, 46, 30, "url(#gold)", GOLD[2]) +
         shape("M22 122Q62 104 84 66L70 58 112 36 116 84 102 76Q76 116 22 122Z", "url(#high)", EMERALD[2]),
         low=RUBY, high=EMERALD)
    arrow = "M40 6 74 44H54V74H26V44H6Z"
    save("leagues/arrow_up", shape(arrow, "url(#ink)", "#FFF", 4), (80, 80), ink=EMERALD)
    save("leagues/arrow_down", moved(shape(arrow, "url(#ink)", "#FFF", 4), 80, 80, 1, 180), (80, 80), ink=RUBY)

    lines = ""
    for row, y in enumerate((66, 104, 142)):
        lines += (f'<rect x="52" y="{y - 11}" width="22" height="22" rx="6" fill="#EADDB8" stroke="#A58E57" '
                  f'stroke-width="2"/><path d="M88 {y}H{(144, 132, 120)[row]}" stroke="#A58E57" stroke-width="8"/>')
        if row < 2:
            lines += f'<path d="M53 {y - 2}l9 9 17-21" fill="none" stroke="#1F9D4A" stroke-width="8"/>'
    save("challenges/board",
         '<rect x="26" y="24" width="148" height="172" rx="18" fill="#000" opacity=".3"/>'
         f'<rect x="26" y="18" width="148" height="172" rx="18" fill="url(#wood)" stroke="{BRONZE[2]}" stroke-width="3"/>'
         '<rect x="40" y="34" width="120" height="142" rx="8" fill="url(#ivory)"/>' + lines +
         shape("M68 40V24Q68 16 82 16C84 0 116 0 118 16Q132 16 132 24V40Z", "url(#gold)", GOLD[2]) +
         star(160, 158, 37, "url(#gold)", GOLD[2]), wood=("#D9A066", "#B0713A", "#7C4A22"))


if __name__ == "__main__":
    for number in range(len(TIERS)):
        league_badge(number)
        vip_badge(number)
        if number:
            league_cup(number)
    pictures()
