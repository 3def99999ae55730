#!/usr/bin/env python3
"""Draws the players' portraits into assets/art/avatars."""
from pathlib import Path

OUT = Path(__file__).resolve().parents[2] / "assets/art/avatars"
GOLD = "#F5C04A"
INK = "#2A1A18"


def mix(colour, other, amount):
    channels = [(int(colour[i:i + 2], 16), int(other[i:i + 2], 16)) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(a + (b - a) * amount):02X}" for a, b in channels)


def light(colour, amount=0.25):
    return mix(colour, "#FFFFFF", amount)


def dark(colour, amount=0.25):
    return mix(colour, "#1A0A14", amount)


def fill(d, paint, opacity=1):
    return f'<path d="{d}" fill="{paint}"' + (f' opacity="{opacity}"/>' if opacity < 1 else "/>")


def line(d, colour, width, opacity=1):
    return (f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{width}" stroke-linecap="round" '
            f'stroke-linejoin="round" opacity="{opacity}"/>')


def oval(x, y, rx, ry, paint, opacity=1):
    return f'<ellipse cx="{x}" cy="{y}" rx="{rx}" ry="{ry}" fill="{paint}" opacity="{opacity}"/>'


def both(shape):
    """A shape on the left of the face, and its mirror image."""
    return f'{shape}<g transform="matrix(-1 0 0 1 200 0)">{shape}</g>'


def gradient(name, colour, top=0.18, bottom=0.28):
    return (f'<linearGradient id="{name}" x1="0.2" y1="0" x2="0.7" y2="1"><stop stop-color="{light(colour, top)}"/>'
            f'<stop offset="0.5" stop-color="{colour}"/><stop offset="1" stop-color="{dark(colour, bottom)}"/>'
            "</linearGradient>")


HAIR = "url(#hair)"
HAT = "url(#hat)"
SKIN = "url(#skin)"


def curls(spots):
    return "".join(oval(x, y, r, r, HAIR) + line(f"M{x - r / 2} {y - 1}q2 -{r / 2} {r * 0.7:.1f} -{r / 2}", "#FFF", 1.5, 0.16)
                   for x, y, r in spots)


def shine(d):
    return line(d, "#FFF", 3, 0.2)


SIDEBURNS = both(fill("M61 66Q56 84 62 100L67 98Q66 82 72 66Z", HAIR))
PARTED = (fill("M100 36C68 34 52 60 59 102C64 88 70 78 78 72C92 70 106 63 114 54C120 70 134 78 141 102C150 60 132 36 100 36Z", HAIR)
          + shine("M72 58Q84 44 104 44"))
CENTRE = (fill("M100 37C68 36 54 62 60 100C68 80 90 72 100 55C110 72 132 80 140 100C146 62 132 36 100 37Z", HAIR)
          + shine("M70 62Q76 48 90 45"))

# What lies behind the head, and what lies over it.
STYLES = {
    "short": ("", fill("M61 96C50 62 64 36 96 35C128 28 152 56 139 96L134 94C135 82 132 72 126 64C108 72 88 70 75 63"
                       "C68 72 66 84 66 94Z", HAIR) + shine("M76 50Q96 39 118 46")),
    "quiff": ("", fill("M61 96C54 74 56 58 66 50C66 30 92 20 116 27C124 29 132 28 137 24C139 33 137 40 134 45C146 56 145 76 "
                       "139 96L134 94C135 80 132 70 126 62C110 58 92 68 76 63C68 72 66 84 66 94Z", HAIR)
              + shine("M76 48Q88 32 112 35") + shine("M90 53Q104 42 124 43")),
    "curly": ("", SIDEBURNS + curls([(64, 70, 10), (136, 70, 10), (68, 54, 12), (132, 54, 12), (82, 42, 13), (118, 42, 13),
                                     (100, 38, 13), (83, 57, 10), (117, 57, 10), (100, 55, 11)])),
    "bald": ("", both(fill("M66 64Q53 76 60 98L66 96Q65 80 71 66Z", HAIR)) + shine("M82 55Q94 48 108 51")),
    "long": (fill("M100 32C60 32 48 64 48 104C48 130 38 146 44 170H156C162 146 152 130 152 104C152 64 140 32 100 32Z", HAIR),
             PARTED + both(fill("M60 90C56 116 70 134 66 152C64 166 56 174 50 180C38 160 50 130 50 100Z", HAIR))),
    "bob": (fill("M100 32C58 32 46 66 47 108C47 132 54 146 76 146H124C146 146 153 132 153 108C154 66 142 32 100 32Z", HAIR),
            fill("M100 36C64 36 52 64 58 112C63 100 65 86 68 73Q100 66 132 73C135 86 137 100 142 112C148 64 136 36 100 36Z", HAIR)
            + shine("M72 54Q96 40 124 52")),
    "bun": (oval(100, 30, 21, 18, HAIR) + shine("M88 24Q96 17 108 20"), CENTRE),
    "ponytail": (fill("M122 44C156 28 170 66 162 100C158 120 166 134 160 152C138 140 136 110 136 80Z", HAIR)
                 + oval(134, 48, 8, 8, HAT), PARTED),
    "ringlets": (curls([(100, 42, 20), (74, 46, 19), (126, 46, 19), (56, 66, 18), (144, 66, 18), (49, 92, 17), (151, 92, 17),
                        (52, 118, 17), (148, 118, 17), (66, 136, 16), (134, 136, 16)]),
                 curls([(66, 72, 9), (134, 72, 9), (75, 58, 12), (125, 58, 12), (91, 51, 12), (109, 51, 12)])),
    "scarf": (fill("M100 30C60 30 48 64 49 102C50 130 58 146 66 156H134C142 146 150 130 151 102C152 64 140 30 100 30Z", HAT),
              '<path fill-rule="evenodd" fill="url(#hat)" d="M100 32C60 32 50 64 52 102C53 126 60 142 56 160Q100 196 144 160'
              'C140 142 147 126 148 102C150 64 140 32 100 32ZM100 56C82 60 66 76 66 98C66 122 82 141 100 141S134 122 134 98'
              'C134 76 118 60 100 56Z"/>' + line("M64 150Q98 172 136 136M70 164Q106 180 140 150", "#000", 2, 0.16)
              + line("M60 92C62 68 80 54 100 49C120 54 138 68 140 92", GOLD, 2.5, 0.9) + shine("M66 56Q76 42 92 39")),
    "cap": ("", SIDEBURNS + fill("M57 72C44 44 76 28 104 29C138 30 158 48 143 72Z", HAT)
            + fill("M57 68Q100 50 143 68Q146 78 136 77Q100 64 64 77Q54 78 57 68Z", HAT)
            + line("M58 68Q100 50 142 68M102 31Q84 40 78 59M102 31Q120 40 122 59", "#000", 1.6, 0.28) + oval(102, 29, 5, 3, HAT)),
    "fez": ("", SIDEBURNS + fill("M65 66L75 20Q100 11 125 20L135 66Q100 55 65 66Z", HAT) + shine("M82 26L76 54")
            + line("M100 16Q130 14 135 40", INK, 2.2) + fill("M132 38H138L143 62H131Z", INK) + oval(135, 39, 4, 3, GOLD)),
    "captain": ("", SIDEBURNS + fill("M62 60C34 40 70 22 100 21C130 22 166 40 138 60Z", "#F6F4EE")
                + fill("M61 53Q100 42 139 53V67H61Z", HAT) + fill("M58 68Q100 52 142 68Q132 78 100 73Q68 78 58 68Z", "#151A26")
                + line("M64 62Q100 51 136 62", GOLD, 2.5) + oval(100, 38, 9, 9, GOLD)
                + line("M100 33V43M95 40Q100 46 105 40M97 35H103", "#6B4410", 1.6)),
    "sunhat": (oval(100, 62, 72, 24, HAT) + fill("M56 70C48 100 46 130 52 156H148C154 130 152 100 144 70Z", HAIR),
               PARTED + fill("M64 56C62 12 138 12 136 56Z", HAT) + fill("M30 62Q100 28 170 62Q100 54 30 62Z", HAT)
               + fill("M64 46Q100 34 136 46V54Q100 43 64 54Z", "#C9384B")
               + "".join(oval(128 + x, 46 + y, 5, 5, "#FFF") for x, y in ((0, -6), (6, -2), (4, 5), (-4, 5), (-6, -2)))
               + oval(128, 46, 3.6, 3.6, GOLD)),
}

SHOULDERS = "M22 204C24 172 44 160 80 152H120C156 160 176 172 178 204Z"


def body(outfit, cloth, skin):
    neck = fill("M84 122H116V152L100 178L84 152Z", dark(skin, 0.1))
    shade = fill("M84 128H116V140Q100 154 84 142Z", dark(skin, 0.28), 0.7)
    coat = fill(SHOULDERS, "url(#cloth)") + both(line("M52 186Q55 194 54 202", "#000", 2, 0.15))
    if outfit == "suit":
        return (coat + fill("M80 150H120L100 204Z", "#FBF8F0") + fill("M85 122H115V150L100 164L85 150Z", dark(skin, 0.1)) + shade
                + fill("M95 163H105L104 171L109 204H91L96 171Z", HAT) + both(fill("M84 145L100 163L89 172L78 153Z", "#FFF"))
                + both(fill("M79 151L98 204H86L66 178L73 173L64 166Z", dark(cloth, 0.3))))
    if outfit == "shirt":
        return (coat + neck + shade + both(fill("M83 144L100 176L84 180L72 155Z", light(cloth, 0.35)))
                + oval(100, 185, 2, 2, "#FFF", 0.8) + oval(100, 196, 2, 2, "#FFF", 0.8))
    if outfit == "jumper":
        return neck + coat + shade + fill("M80 144Q100 156 120 144L123 162Q100 178 77 162Z", light(cloth, 0.16)) + line(
            "M78 163Q100 178 122 163", "#000", 2, 0.18)
    neckline = fill("M86 122H114V146Q116 152 126 154Q120 182 100 182Q80 182 74 154Q84 152 86 146Z", dark(skin, 0.06))
    beads = "".join(oval(100 + x, round(170 - x * x / 17, 1), 2.7, 2.7, "#FFF6E4") for x in range(-15, 16, 5))
    return coat + neckline + shade + beads + line("M74 154Q80 182 100 182Q120 182 126 154", light(cloth, 0.4), 2.5)


def ears(skin):
    return both(oval(61, 99, 7, 10, dark(skin, 0.08)) + line("M60 95Q57 99 61 104", dark(skin, 0.3), 1.6, 0.7))


def face(skin, hair, eyes, is_woman, extras):
    jaw = "C138 120 118 141 100 141C82 141 62 120 62 94" if is_woman else "C138 124 124 142 100 142C76 142 62 124 62 94"
    parts = [fill(f"M62 94C60 60 76 44 100 44C124 44 140 60 138 94{jaw}Z", SKIN), both(oval(76, 111, 11, 8, "url(#blush)"))]
    if "beard" in extras:
        parts.append(fill("M62 96C60 132 78 153 100 153S140 132 138 96L134 96C132 110 124 116 116 114Q100 108 84 114"
                          "C76 116 68 110 66 96Z", HAIR) + oval(100, 124, 14, 8, dark(skin, 0.06)))
    if "stubble" in extras:
        parts.append(fill("M63 104C66 128 80 142 100 142S134 128 137 104Q128 120 114 114Q100 110 86 114Q72 120 63 104Z", hair, 0.24))
    eye = fill("M75 95Q83 85 92 95Q84 102 75 95Z", "#FFF") + oval(84, 94.2, 4.5, 4.5, eyes) + oval(84, 94.2, 2.4, 2.4, "#140C0C")
    eye += line("M72.5 92L75 94.5Q83 85 92 94.5" if is_woman else "M75 94.5Q83 85.5 92 94.5", INK, 2.3 if is_woman else 1.7)
    eye += line("M74 83Q82 77 92 82", dark(hair, 0.25), 2.3 if is_woman else 4.2)
    parts += [both(eye), oval(85.6, 92.4, 1.4, 1.4, "#FFF"), oval(117.6, 92.4, 1.4, 1.4, "#FFF"),
              line("M95 109Q100 114 105 109", dark(skin, 0.32), 2), oval(99, 105, 2.4, 3.4, "#FFF", 0.22)]
    if is_woman:
        parts.append(fill("M87 120Q95 117 100 119Q105 117 113 120Q109 131 100 131Q91 131 87 120Z", "#C93F52"))
        parts.append(fill("M90 121Q100 122.5 110 121Q106 126 100 126Q94 126 90 121Z", "#FFF"))
    else:
        parts.append(fill("M87 120Q100 123 113 120Q109 131 100 131Q91 131 87 120Z", "#7A2A2C"))
        parts.append(fill("M88.5 121Q100 123.5 111.5 121L109 125.5Q100 128 91 125.5Z", "#FFF"))
    if "moustache" in extras:
        parts.append(both(fill("M101 114C92 109 86 119 76 116C78 126 94 125 101 119Z", HAIR)))
    if "lines" in extras:
        parts.append(both(line("M71 97L68 99M78 103Q83 105 88 103", dark(skin, 0.3), 1.1, 0.6)))
    if "freckles" in extras:
        parts.append(both("".join(oval(x, y, 1, 1, dark(skin, 0.4), 0.7) for x, y in ((78, 107), (83, 110), (87, 106), (74, 110)))))
    return "".join(parts)


def accessories(extras):
    parts = []
    if "earrings" in extras:
        parts.append(both(f'<circle cx="61" cy="116" r="6" fill="none" stroke="{GOLD}" stroke-width="2.6"/>'))
    for name, lens, frame in (("glasses", 'fill="#FFF" fill-opacity="0.16"', "#4A2E22"), ("shades", 'fill="#1B2233"', GOLD)):
        if name in extras:
            parts.append(both(f'<rect x="70" y="85" width="26" height="20" rx="9" {lens} stroke="{frame}" stroke-width="2.3"/>'
                              + line("M62 90L70 92M96 92Q98 90 100 90", frame, 2.3)))
            parts.append(line("M75 96L81 89M109 96L115 89", "#FFF", 2, 0.35))
    return "".join(parts)


def picture(background, definitions, figure):
    rays = "".join(f'<path d="M100 100L88 -10H112Z" transform="rotate({a} 100 100)"/>' for a in range(0, 360, 30))
    return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 200" width="200" height="200">\n<defs>'
            '<clipPath id="round"><circle cx="100" cy="100" r="100"/></clipPath>'
            f'<radialGradient id="sky" cy="0.4" r="0.7"><stop stop-color="{light(background, 0.45)}"/>'
            f'<stop offset="1" stop-color="{dark(background, 0.18)}"/></radialGradient>{definitions}</defs>\n'
            f'<g clip-path="url(#round)"><rect width="200" height="200" fill="url(#sky)"/>'
            f'<g fill="#FFF" opacity="0.07">{rays}</g>\n{figure}</g>\n</svg>\n')


def portrait(sex, style, skin, hair, eyes, outfit, cloth, accent, background, extras=""):
    behind, over = STYLES[style]
    definitions = (gradient("skin", skin, 0.16, 0.1) + gradient("hair", hair, 0.14, 0.25) + gradient("cloth", cloth)
                   + gradient("hat", accent) + '<radialGradient id="blush"><stop stop-color="#F0605A" stop-opacity="0.42"/>'
                   '<stop offset="1" stop-color="#F0605A" stop-opacity="0"/></radialGradient>')
    figure = "\n".join([behind, body(outfit, cloth, skin), "" if style in ("long", "bob", "sunhat") else ears(skin),
                        face(skin, hair, eyes, sex == "f", extras), over, accessories(extras)])
    return picture(background, definitions, f'<g transform="translate(-5 -2) scale(1.05)">{figure}</g>')


def silhouette(background, badge=""):
    figure = (fill("M30 204C32 166 56 152 84 146V128H116V146C144 152 168 166 170 204Z", "url(#figure)")
              + fill("M84 128H116V142Q100 154 84 142Z", "#000", 0.14) + oval(100, 88, 39, 46, "url(#figure)"))
    return picture(background, gradient("figure", light(background, 0.7), 0.5, 0.1), f'<g opacity="0.35">{figure}</g>{badge}' if badge else figure)


FAIR, WARM, OLIVE, TAN, DEEP = "#FAD6BC", "#F2C29E", "#E2AC80", "#C98D62", "#96603F"
BLACK, BROWN, AUBURN, BLOND, GREY, WHITE = "#2B2430", "#5A3826", "#A8482A", "#E0B05A", "#9A9AA4", "#E4E2E4"
HAZEL, BLUE, GREEN = "#6B4222", "#3A7FC0", "#47874E"
SKY, ROSE, MINT, PLUM, SUN, CORAL, TEAL = "#4FA3E0", "#EC7FA0", "#52BE8C", "#9370DB", "#F2B441", "#EE7B5C", "#2FB5B0"

CAST = [
    ("m", "short", WARM, BLACK, HAZEL, "shirt", "#24507E", "#D12F35", SKY),
    ("f", "long", FAIR, BROWN, GREEN, "dress", "#C2334D", GOLD, SUN),
    ("m", "cap", OLIVE, GREY, HAZEL, "suit", "#6B5340", "#59636E", MINT, "moustache lines"),
    ("f", "scarf", WARM, BROWN, HAZEL, "jumper", "#1E5F6B", "#2AA5A0", ROSE),
    ("m", "quiff", OLIVE, BROWN, HAZEL, "jumper", "#B8402F", GOLD, TEAL, "beard"),
    ("f", "bob", FAIR, BLACK, BLUE, "shirt", "#E9B23C", GOLD, PLUM),
    ("m", "fez", WARM, BLACK, HAZEL, "suit", "#27304A", "#C42B33", SUN, "moustache"),
    ("f", "ringlets", TAN, BLACK, HAZEL, "dress", "#F08A2B", GOLD, TEAL, "earrings"),
    ("m", "captain", OLIVE, WHITE, BLUE, "jumper", "#1F3A66", "#1F3A66", SKY, "beard moustache lines"),
    ("f", "bun", FAIR, WHITE, BLUE, "dress", "#7A4FB0", GOLD, MINT, "glasses lines"),
    ("m", "curly", DEEP, BLACK, HAZEL, "shirt", "#F2F0E8", GOLD, CORAL),
    ("f", "ponytail", FAIR, AUBURN, GREEN, "jumper", "#2E8B62", GOLD, SKY, "freckles"),
    ("m", "bald", WARM, GREY, HAZEL, "shirt", "#3E7D5A", GOLD, PLUM, "moustache glasses lines"),
    ("f", "sunhat", WARM, BROWN, HAZEL, "dress", "#F6F1E4", "#EBCB86", TEAL),
    ("m", "quiff", TAN, BLACK, HAZEL, "suit", "#22262E", "#8C62D6", CORAL, "shades stubble"),
    ("f", "long", FAIR, BLOND, BLUE, "dress", "#2461B5", GOLD, ROSE),
    ("m", "short", FAIR, BLOND, BLUE, "jumper", "#54339B", GOLD, MINT, "glasses"),
    ("f", "scarf", OLIVE, BLACK, GREEN, "jumper", "#5A2340", "#B93A5B", SUN),
    ("m", "curly", FAIR, AUBURN, GREEN, "shirt", "#2C7A9C", GOLD, SUN, "freckles"),
    ("f", "bun", DEEP, BLACK, HAZEL, "dress", "#F2C230", GOLD, PLUM, "earrings"),
    ("m", "short", OLIVE, GREY, HAZEL, "suit", "#2B4668", "#D9A02B", ROSE, "stubble lines"),
    ("f", "bob", WARM, AUBURN, HAZEL, "jumper", "#22262E", GOLD, MINT, "shades"),
    ("m", "cap", TAN, BLACK, HAZEL, "jumper", "#D9962B", "#2E6B4F", SKY, "beard"),
    ("f", "ponytail", OLIVE, BLACK, HAZEL, "shirt", "#F4F1EA", "#D12F35", CORAL, "glasses earrings"),
]

if __name__ == "__main__":
    OUT.mkdir(parents=True, exist_ok=True)
    for number, person in enumerate(CAST, 1):
        (OUT / f"Avatar-{number}-200.svg").write_text(portrait(*person))
    (OUT / "Avatar-Default-200.svg").write_text(silhouette("#3C7FA6"))
    plus = oval(100, 104, 42, 42, "#000", 0.25) + oval(100, 100, 42, 42, GOLD) + line("M100 79V121M79 100H121", "#5A3408", 12)
    (OUT / "Avatar-Invite-200.svg").write_text(silhouette("#1D4A5E", plus))
