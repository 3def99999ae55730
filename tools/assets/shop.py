#!/usr/bin/env python3
"""Draws the shop's pictures into assets/art/shop: the package tiers, the piggy bank and their ornaments."""

import math
import random
import re
from pathlib import Path

OUT = Path(__file__).resolve().parents[2] / "assets" / "art" / "shop"

# Light and dark ends of each gradient.
INKS = {
    "gold": ("#FFE9A6", "#E8961C"), "red": ("#F4605C", "#B81F2B"), "teal": ("#45D0C6", "#12707C"),
    "plum": ("#A57BEE", "#54339B"), "blue": ("#55A8F5", "#1B58B0"), "green": ("#63D672", "#1F8A44"),
    "wood": ("#C88A4C", "#6E3F1B"), "steel": ("#9FB6C9", "#425A70"), "night": ("#2B4258", "#0D1B2A"),
    "ivory": ("#FFFDF5", "#E6D7B4"), "copper": ("#F7B27A", "#A44E1E"), "pink": ("#FFC4D8", "#EE6F9F"),
    "rose": ("#FF9DBF", "#D9508A"), "sack": ("#E6C48C", "#A5763A"),
}
CHIP_INKS = ["red", "blue", "red", "green", "plum", "red", "teal"]
GEM_FACETS = [("#C4F4FF", "#63D6FB", "#1F8FD4"), ("#DDEBFF", "#7DB4FF", "#3566D6"), ("#D2FFFA", "#5BE6DD", "#169CA8")]


def write(name, width, height, body):
    gradients = "".join(
        f'<linearGradient id="{ink}" x2=".25" y2="1"><stop stop-color="{a}"/><stop offset="1" stop-color="{b}"/></linearGradient>'
        for ink, (a, b) in INKS.items() if f"url(#{ink})" in body)
    body = re.sub(r"(\d\.\d\d)\d+", r"\1", body)
    (OUT / f"{name}.svg").write_text(
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" stroke-linejoin="round" '
        f'stroke-linecap="round">\n{gradients}\n{body}\n</svg>\n')


def placed(body, x, y, scale=1, turn=0):
    return f'<g transform="translate({x} {y}) rotate({turn}) scale({scale})">{body}</g>'


def solid(path, ink, edge=3):
    return f'<path d="{path}" fill="url(#{ink})" stroke="{INKS[ink][1]}" stroke-width="{edge}"/>'


def block(x, y, width, height, radius, ink):
    return (f'<rect x="{x}" y="{y}" width="{width}" height="{height}" rx="{radius}" fill="url(#{ink})" '
            f'stroke="{INKS[ink][1]}" stroke-width="2"/>')


def oval(x, y, rx, ry, fill, more=""):
    return f'<ellipse cx="{x}" cy="{y}" rx="{rx}" ry="{ry}" fill="{fill}" {more}/>'


def line(path, color, width, opacity=1):
    return f'<path d="{path}" fill="none" stroke="{color}" stroke-width="{width}" opacity="{opacity}"/>'


def shadow(x, y, rx):
    return oval(x, y, rx, rx * 0.13, "#000", 'opacity=".28"')


def sparkle(x, y, size):
    return placed('<path d="M0-10Q1-1 10 0Q1 1 0 10Q-1 1-10 0Q-1-1 0-10" fill="#FFFBE0"/>', x, y, size / 10)


def chip_face(ink):
    return (oval(0, 0, 30, 30, f"url(#{ink})")
            + '<circle r="25" fill="none" stroke="#FFFDF5" stroke-width="8" stroke-linecap="butt" stroke-dasharray="9 10.6"/>'
            + oval(0, 0, 18, 18, "url(#gold)", f'stroke="{INKS[ink][1]}" stroke-width="2"')
            + '<path d="M0-10l3 7 7 3-7 3-3 7-3-7-7-3 7-3z" fill="#C47C12"/>')


def chip(dice):
    ink = dice.choice(CHIP_INKS)
    edge = oval(0, 6, 30, 30, INKS[ink][1], 'stroke="#0005"')
    return f'<g transform="scale(1 .82)">{edge}{chip_face(ink)}</g>'


def gem(dice):
    light, middle, dark = dice.choice(GEM_FACETS)
    return (f'<path d="M-16-22h32l15 18L0 30l-31-34z" fill="{middle}" stroke="#0D4A80" stroke-width="2.5"/>'
            f'<path d="M-16-22H0L-11-4h-20zM0-22L11-4h-22z" fill="{light}"/><path d="M11-4h20L0 30zM16-22l15 18H11z" fill="{dark}"/>'
            '<path d="M-31-4h20L0 30z" fill="#0D4A80" opacity=".2"/><path d="M0-22L11-4h-22z" fill="#fff" opacity=".5"/>')


def stack(x, y, count, ink, scale=1):
    body = ""
    for i in range(count):
        edge = (f'<path d="M-30-9v9a30 12 0 0 0 60 0v-9z" fill="{INKS[ink][1]}" stroke="#0006" stroke-width="1"/>'
                f'<path d="M-29 -1a30 12 0 0 0 58 0" fill="none" stroke="#FFFDF5" stroke-width="7" stroke-linecap="butt" '
                f'stroke-dasharray="8 11" stroke-dashoffset="{i * 7}"/>')
        body += placed(edge + oval(0, -9, 30, 12, INKS[ink][0]), (i * 5 % 3) - 1, -i * 9.5)
    top = f'<g transform="translate(0 {-count * 9.5}) scale(1 .4)">{chip_face(ink)}</g>'
    return placed(body + top, x, y, scale)


class Loot:
    """Chips or gems, in the shapes that the packages need."""

    def __init__(self, is_gems, seed):
        self.is_gems = is_gems
        self.dice = random.Random(seed)

    def one(self, x, y, scale=1):
        return placed((gem if self.is_gems else chip)(self.dice), x, y, scale, self.dice.randint(-24, 24))

    def heap(self, x, y, base, rows, scale=0.75):
        """`base` pieces wide at y, narrowing upward."""
        body = ""
        for row in reversed(range(rows)):
            count = base - row
            for i in range(count):
                body += self.one(x + (i - (count - 1) / 2) * 46 * scale + self.dice.randint(-3, 3),
                                 y - row * 27 * scale + self.dice.randint(-3, 3), scale)
        return body

    def pile(self, x, y, count, ink, scale=1):
        if self.is_gems:
            return self.one(x, y - 16 * scale - count, scale * (0.7 + count * 0.07))
        return stack(x, y, count, ink, scale)


def sack(loot, ink, scale):
    body = (solid("M-46-112C-100-60-104 0-50 4H50C104 0 100-60 46-112z", ink)
            + oval(0, -128, 60, 17, INKS[ink][1]) + loot.heap(0, -128, 3, 2)
            + solid("M-62-128Q0-104 62-128L44-100Q0-90-44-100z", ink)
            + line("M-45-101Q0-88 45-101M26-96q16 14 10 36M26-96q26 6 30 26", "#FFD66E", 7)
            + line("M-52-78Q-76-48-68-22", "#fff", 8, 0.3) + loot.one(-4, -42, 0.95))
    return placed(body, 150, 228, scale)


def bowl(loot):
    return (oval(150, 140, 112, 22, "#7A3812") + loot.heap(150, 132, 6, 4)
            + solid("M112 208h76l16 24H96z", "copper") + solid("M38 140Q150 172 262 140Q252 214 150 216Q48 214 38 140z", "copper")
            + line("M38 140Q150 172 262 140", "#FFE08A", 9)
            + "".join(placed('<path d="M0-11l9 11-9 11-9-11z" fill="url(#teal)" stroke="#FFE08A" stroke-width="2"/>', 150 + i * 34,
                             186 - i * i * 2.6) for i in range(-2, 3)))


def chest(loot):
    return (solid("M62 132L50 56Q150 14 250 56L238 132z", "wood") + '<path d="M74 130l-8-64Q150 34 234 66l-8 64z" fill="#6B1620"/>'
            + line("M62 132L50 56Q150 14 250 56L238 132", "#F5BE4A", 8) + loot.heap(150, 134, 5, 3)
            + block(54, 140, 192, 90, 10, "wood") + line("M58 174H242M58 202H242", "#5A3213", 2, 0.6)
            + block(48, 136, 204, 18, 7, "gold") + block(72, 140, 20, 92, 4, "gold") + block(208, 140, 20, 92, 4, "gold")
            + block(130, 146, 40, 46, 10, "gold") + oval(150, 164, 6, 6, "#4A2A05") + line("M150 166v14", "#4A2A05", 5))


def safe(loot):
    spokes = "".join(placed(line("M0-30V30", "#FFD66E", 6), 0, 0, 1, turn) for turn in (0, 60, 120))
    wheel = oval(0, 0, 21, 21, "none", 'stroke="#F0A92B" stroke-width="6"') + spokes + oval(0, 0, 9, 9, "url(#gold)")
    return (block(92, 214, 30, 18, 4, "night") + block(212, 214, 30, 18, 4, "night") + block(78, 34, 180, 186, 20, "steel")
            + line("M98 43H238", "#fff", 4, 0.5) + block(96, 54, 144, 148, 10, "night") + block(98, 112, 140, 8, 3, "steel")
            + "".join(loot.pile(124 + i * 44, 103, 3 + i % 2, ink, 0.68) for i, ink in enumerate(("blue", "red", "green")))
            + loot.heap(168, 190, 4, 3, 0.74)
            + solid("M96 52L22 30V226L96 204z", "steel") + line("M86 66L34 50V206L86 190z", "#FFD66E", 3)
            + f'<g transform="translate(58 128) scale(.68 1)">{wheel}</g>')


def crown():
    tips = "".join(oval(x, y, 7, 7, "url(#gold)", 'stroke="#B9740F" stroke-width="2"') for x, y in ((-50, -24), (0, -38), (50, -24)))
    return (solid("M-50-24L-24-4 0-38 24-4 50-24 40 32H-40z", "gold") + tips + block(-43, 30, 86, 13, 6, "gold")
            + line("M-39-8l5 30", "#fff", 4, 0.55))


def package(tier, is_gems):
    loot = Loot(is_gems, tier)
    pile = loot.pile
    if tier == 1:
        body = pile(128, 204, 6, "red", 1.45) + loot.one(194, 198, 1.2)
    elif tier == 2:
        body = pile(150, 186, 10, "red", 1.3) + pile(88, 212, 6, "blue", 1.3) + pile(212, 214, 4, "green", 1.3) + loot.one(150, 210)
    elif tier == 3:
        body = sack(loot, "teal", 0.95) + loot.one(228, 216, 0.8)
    elif tier == 4:
        body = sack(loot, "sack", 1.15) + pile(52, 226, 6, "blue") + pile(250, 226, 8, "red") + loot.one(206, 226, 0.75)
    elif tier == 5:
        body = bowl(loot) + pile(52, 230, 3, "plum") + pile(250, 230, 4, "red")
    elif tier == 6:
        body = chest(loot) + pile(38, 232, 5, "blue") + pile(262, 232, 7, "red")
    elif tier == 7:
        body = safe(loot) + loot.heap(160, 226, 4, 2, 0.7) + pile(262, 232, 8, "red")
    else:
        body = (pile(48, 196, 10, "blue") + pile(252, 196, 11, "plum") + loot.heap(150, 222, 7, 7, 0.82)
                + placed(crown(), 150, 54, 0.95, -8))
    glints = [(62, 92, 12), (246, 70, 15), (272, 126, 8), (30, 40, 9), (222, 24, 9)]
    return shadow(150, 234, 84 + tier * 8) + body + "".join(sparkle(*glint) for glint in glints[:1 + tier // 2])


PIG_BODY = "M330 52C500 52 618 160 618 300C618 440 500 536 330 536C160 536 52 440 52 300C52 160 160 52 330 52z"


def piggy(inside=""):
    """Facing right. `inside` shows through a window in its side."""
    leg = lambda x, y, ink: block(x, y, 92, 126, 34, ink) + line(f"M{x + 46} {y + 100}v22", "#B83A72", 6)
    return (leg(226, 452, "rose") + leg(440, 446, "rose")
            + line("M60 270C6 280 0 214 36 214C66 216 44 268 12 240", "#EE6F9F", 15)
            + solid("M500 110Q520 30 586 22Q606 96 570 170z", "rose", 5)
            + leg(132, 468, "pink") + leg(366, 470, "pink") + solid(PIG_BODY, "pink", 6)
            + '<path d="M70 380Q330 600 600 380C560 476 460 536 330 536C200 536 104 476 70 380z" fill="#D9508A" opacity=".3"/>'
            + inside + line("M104 232Q134 136 226 104", "#fff", 20, 0.55)
            + line("M252 88Q304 74 360 82", "#8E2455", 17)
            + solid("M392 132Q392 36 456 8Q508 70 484 150z", "pink", 5) + '<path d="M418 120Q420 62 452 42Q478 80 466 130z" fill="#E75F96"/>'
            + oval(618, 312, 72, 82, "url(#rose)", 'stroke="#D9508A" stroke-width="6"')
            + oval(606, 312, 11, 22, "#8E2455") + oval(650, 310, 10, 21, "#8E2455") + line("M584 268q20-22 46-18", "#fff", 8, 0.5)
            + oval(470, 326, 38, 26, "#FF6F9E", 'opacity=".55"')
            + oval(500, 232, 33, 40, "#fff") + oval(508, 236, 22, 28, "#2B1730") + oval(515, 224, 8, 9, "#fff")
            + line("M468 176q28-20 58-4", "#B83A72", 8) + line("M484 392q32 36 76 20", "#8E2455", 9))


WINDOW = (256, 320, 170, 178)


def window(content):
    x, y, rx, ry = WINDOW
    frame = oval(x, y, rx, ry, "none", 'stroke="#FFD66E" stroke-width="12"')
    return (f'<clipPath id="w">{oval(x, y, rx, ry, "#000")}</clipPath>'
            f'<g clip-path="url(#w)">{oval(x, y, rx, ry, "#6B1F48")}{content}</g>{frame}')


def glass_inside():
    """The empty window: pale glass with the pig's pink behind it, deeper at the bottom where the chips will lie."""
    x, y, rx, ry = WINDOW
    return ('<radialGradient id="glass" cx=".42" cy=".3" r=".8"><stop stop-color="#FFF4F8"/><stop offset=".6" '
            'stop-color="#FBCFE0"/><stop offset="1" stop-color="#E98BB2"/></radialGradient>'
            + oval(x, y, rx, ry, "url(#glass)") + oval(x, y + ry * 0.72, rx * 0.62, ry * 0.16, "#D9508A", 'opacity=".25"'))


def glass_over():
    """What lies over the chips: the gold frame and the shine of the glass."""
    x, y, rx, ry = WINDOW
    shade = ('<radialGradient id="rim" cx=".5" cy=".5" r=".5"><stop offset=".78" stop-color="#3A0E26" stop-opacity="0"/>'
             '<stop offset="1" stop-color="#3A0E26" stop-opacity=".35"/></radialGradient>')
    return (shade + oval(x, y, rx, ry, "url(#rim)")
            + line(f"M{x - rx + 36} {y - 40}Q{x - rx + 50} {y - ry + 40} {x - 40} {y - ry + 22}", "#fff", 20, 0.5)
            + line(f"M{x + rx - 46} {y + 60}Q{x + rx - 40} {y + 110} {x + rx - 74} {y + 136}", "#fff", 9, 0.35)
            + sparkle(x - rx + 66, y - ry + 74, 14)
            + oval(x, y, rx, ry, "none", 'stroke="#B9740F" stroke-width="16"')
            + oval(x, y, rx, ry, "none", 'stroke="#FFD66E" stroke-width="10"')
            + oval(x, y, rx - 4, ry - 4, "none", 'stroke="#FFF3C4" stroke-width="2.5" opacity=".8"'))


def chips_inside():
    """The window's bounds packed with columns of chips, so that however far the bank is filled, chips show to there."""
    x, y, rx, ry = WINDOW
    dice = random.Random(7)
    body = f'<clipPath id="w">{oval(rx, ry, rx, ry, "#000")}</clipPath><g clip-path="url(#w)">{block(0, 0, 2 * rx, 2 * ry, 0, "night")}'
    for column in range(7):
        cx = 10 + column * 54 + dice.randint(-4, 4)
        level, ink, run = 2 * ry + 14 + (column % 2) * 5, dice.choice(CHIP_INKS), 0
        while level > -10:
            if run <= 0:
                ink, run = dice.choice([i for i in CHIP_INKS if i != ink] or CHIP_INKS), dice.randint(4, 9)
            edge = (f'<path d="M-30-9v9a30 12 0 0 0 60 0v-9z" fill="{INKS[ink][1]}" stroke="#0006" stroke-width="1"/>'
                    f'<path d="M-29 -1a30 12 0 0 0 58 0" fill="none" stroke="#FFFDF5" stroke-width="7" stroke-linecap="butt" '
                    f'stroke-dasharray="8 11" stroke-dashoffset="{dice.randint(0, 18)}"/>')
            body += placed(edge + oval(0, -9, 30, 12, INKS[ink][0]), cx + dice.randint(-2, 2), level)
            level, run = level - 9.5, run - 1
    return body + "</g>"


def empty_piggy():
    return piggy(glass_inside())


def cracks():
    path = ("M58 300l62-26 34 44 58-62 44 50 52-70 44 58 50-30 26 84 48 26 30 58M154 318l-14 70 44 38-10 56M212 256l-22-64 34-46-8-62"
            "M256 306l18 76-34 46 30 56-8 44M308 236l8-62-26-40 22-46M352 294l-8 72 44 48-14 60 26 46M402 264l22-60-22-46M274 382l70-16")
    return placed(line(path, "#FFE9F1", 9), 3, 5) + line(path, "#6B1440", 12) + line(path, "#FFD66E", 3.5)


def hammer():
    body = (block(-13, -40, 26, 176, 12, "wood") + block(-16, 76, 32, 62, 12, "red") + block(-62, -82, 124, 66, 12, "steel")
            + block(-76, -90, 30, 82, 10, "gold") + block(46, -90, 30, 82, 10, "gold") + line("M-36-70H36", "#fff", 6, 0.55))
    return placed(body, 114, 118, 0.95, -42)


def stall():
    stripes = "".join(
        solid(f"M{38 + i * 32.8} 22h32.8L{12 + (i + 1) * 43.2} 76a21.6 19 0 0 1-43.2 0z", "ivory" if i % 2 else "red", 1.5) for i in range(5))
    return (shadow(120, 190, 104) + block(32, 66, 176, 84, 4, "night") + block(26, 66, 14, 84, 4, "wood") + block(200, 66, 14, 84, 4, "wood")
            + stack(78, 132, 3, "red", 0.9) + placed(gem(random.Random(1)), 160, 118, 0.9) + stack(118, 134, 2, "blue", 0.7)
            + block(24, 146, 192, 42, 6, "teal") + block(14, 136, 212, 16, 7, "gold") + line("M72 160v20M120 160v20M168 160v20", "#0B4A52", 3, 0.6)
            + stripes + block(32, 10, 176, 16, 8, "gold"))


def television():
    return (shadow(116, 192, 92) + line("M84 10l28 34 34-36", "#C9D8E4", 5) + oval(84, 10, 7, 7, "url(#gold)") + oval(146, 8, 7, 7, "url(#gold)")
            + line("M54 170l-10 18M178 170l10 18", "#7C4A22", 10) + block(16, 42, 200, 134, 26, "red") + line("M44 50H186", "#fff", 4, 0.4)
            + block(30, 58, 138, 102, 20, "teal") + '<path d="M38 120V80q0-14 14-14h76z" fill="#fff" opacity=".2"/>'
            + solid("M84 84l44 25-44 25z", "ivory", 6) + oval(192, 80, 11, 11, "url(#gold)") + oval(192, 110, 11, 11, "url(#gold)")
            + line("M182 136h20M182 146h20", "#7D1820", 4) + placed(chip_face("red"), 206, 166, 0.95, 12))


def present(step):
    ink = ["green", "blue", "plum", "red"][step - 1]
    body = (block(-62, -92, 124, 92, 8, ink) + '<path d="M-62-86H62v16H-62z" opacity=".22"/>' + block(-13, -92, 26, 92, 2, "gold")
            + solid("M0-112C-20-164-76-150-52-118zM0-112C20-164 76-150 52-118z", "gold") + line("M-12-118q-16-20-30-14M12-118q16-20 30-14", "#B9740F", 4)
            + block(-72, -116, 144, 34, 8, ink) + block(-15, -116, 30, 34, 2, "gold") + oval(0, -118, 14, 12, "url(#gold)", 'stroke="#C47C12" stroke-width="2"')
            + line("M-60-108h34", "#fff", 4, 0.5))
    glints = [(32, 62, 11), (204, 44, 13), (214, 120, 8), (18, 128, 8)]
    return shadow(115, 196, 52 + step * 10) + placed(body, 115, 194, 0.72 + step * 0.125) + "".join(sparkle(*g) for g in glints[:step])


def coupon():
    outline = "M-100-56H100V-16a16 16 0 0 0 0 32V56H-100V16a16 16 0 0 0 0-32z"
    front = (solid(outline, "gold", 6) + '<path d="M44-48V48" stroke="#A86A10" stroke-width="4" stroke-dasharray="4 10"/>'
             + placed(chip_face("red"), -24, 0, 1.35) + sparkle(68, -26, 11) + sparkle(68, 28, 11) + line("M-88-45H30", "#fff", 4, 0.6))
    return placed(solid(outline, "teal", 6), 124, 86, 1, 7) + placed(front, 118, 82, 1, -9)


def sticker():
    points = " ".join(f"{100 + (96 if i % 2 else 83) * math.cos(i * math.pi / 16)},{100 + (96 if i % 2 else 83) * math.sin(i * math.pi / 16)}"
                      for i in range(32))
    return (f'<polygon points="{points}" fill="url(#red)" stroke="#FFD66E" stroke-width="5"/>'
            + oval(100, 100, 73, 73, "none", 'stroke="#fff" stroke-width="2" opacity=".4"'))


def awning():
    scallop = lambda x, y: f"M{x} 0h120v{42 + y}a60 32 0 0 1-120 0z"
    return "".join(f'<path d="{scallop(x, 9)}" opacity=".3"/><path d="{scallop(x, 0)}" fill="url(#{ink})"/>'
                   for x, ink in ((0, "red"), (120, "ivory"))) + '<path d="M0 0h240v16H0z" opacity=".22"/><path d="M0 0h240v6H0z" fill="#F0B94B"/>'


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for tier in range(1, 9):
        write(f"chips_{tier}", 300, 256, package(tier, False))
        write(f"gems_{tier}", 300, 256, package(tier, True))
    for step in range(1, 5):
        write(f"present_{step}", 230, 210, present(step))
    write("piggy", 700, 600, piggy(placed(chip_face("red"), 250, 320, 2.6, -12)))
    write("piggy_empty", 700, 600, empty_piggy())
    write("piggy_full", 2 * WINDOW[2], 2 * WINDOW[3], chips_inside())
    write("piggy_glass", 700, 600, glass_over())
    write("piggy_crack", 520, 600, cracks())
    write("shard", 40, 40, solid("M4 8L34 3 26 20 36 34 10 30z", "pink", 2))
    write("hammer", 230, 230, hammer())
    write("stall", 240, 204, stall())
    write("television", 240, 204, television())
    write("coupon", 240, 166, coupon())
    write("crown", 120, 96, placed(crown(), 60, 49))
    write("sticker", 200, 200, sticker())
    write("awning", 240, 84, awning())
    write("arrow", 40, 44, solid("M13 3h14v18h10L20 41 3 21h10z", "gold"))


if __name__ == "__main__":
    main()
