"""Draws the gifts, and the box that a gift comes in, into assets/art/gifts."""

import math

from svg_parts import circle, ellipse, group, heart, line, path, rect, save, shine, sparkle


def saucer(fill="china", width=52, y=106):
    return (ellipse(64, y + 5, width - 2, 13, "#000", 0.25) + ellipse(64, y, width, 14, fill)
            + ellipse(64, y - 1, width * 0.66, 8, "#000", 0.1))


def around(count, x, y, rx, ry):
    return [(x + rx * math.sin(math.tau * i / count), y - ry * math.cos(math.tau * i / count)) for i in range(count)]


def steam(y):
    return line(f"M54 {y}q-7-6 0-11t0-10M72 {y}q-7-6 0-11t0-10", "#fff", 3.5, 0.55)


def cube(x, y, fill, top):
    return group(path("M-21-10L0 0l21-10v24L0 25l-21-11Z", fill) + path("M0 0l21-10v24L0 25Z", "#000", 0.14)
                 + path("M0-20l21 10L0 0l-21-10Z", top) + circle(-10, 8, 2.6, "#6BA83A") + circle(10, 10, 2.2, "#6BA83A")
                 + ellipse(0, -10, 11, 5, "#fff", 0.8), f"translate({x} {y})")


def pastry(x, y):
    return group(path("M-32-4L0 10L32-4v20L0 31l-32-15Z", "wood") + line("M-31 7L0 21L31 7", "#6BA83A", 5)
                 + line("M-31 1L0 15L31 1M-31 13L0 27L31 13", "#FFE0A0", 1.5) + path("M0-20L32-4L0 11L-32-4Z", "gold")
                 + "".join(circle(px, py, 2.6, "green") for px, py in around(7, 0, -5, 7, 3) + [(0, -5)]),
                 f"translate({x} {y})")


def candle(x, y):
    return rect(x - 3, y, 6, 22, 2, "teal") + path(f"M{x} {y - 17}q10 14 0 16q-10-2 0-16Z", "flame")


def scoop(x, y, fill):
    return circle(x, y, 21, fill) + "".join(circle(x + dx, y + 15, 7, fill) for dx in (-14, 0, 14))


GIFTS = {
    "tea": saucer(width=46) + "".join(ellipse(x, y, 5, 2.4, "#D12F35") for x, y in around(10, 64, 106, 38, 10))
           + path("M39 30h50c0 22-10 26-9 38s16 34-4 39H52c-20-5-5-27-4-39s-9-16-9-38Z", "#D6ECF5", 0.75)
           + path("M43 42h42c-2 12-9 16-8 27s14 30-3 34H54c-17-4-4-23-3-34s-6-15-8-27Z", "tea")
           + ellipse(64, 42, 21, 4, "#F59A45") + line("M39 30a25 4 0 1 0 50 0a25 4 0 1 0-50 0", "#FFD66E", 2.5)
           + shine("M50 50q7 12 5 22t-4 20") + steam(24) + rect(92, 94, 13, 11, 2, "#fff"),
    "coffee": saucer("copper") + line("M92 60c28-6 24 30-6 30", "#DB7F45", 7)
              + path("M28 48h68q2 52-24 58H52Q26 100 28 48Z", "china") + path("M29 64q33 12 66 0l-4 18q-29 12-58 0Z", "navy")
              + "".join(sparkle(x, y, 6) for x, y in [(43, 77), (62, 80), (81, 77)]) + ellipse(62, 48, 34, 10, "gold")
              + ellipse(62, 48, 30, 7.5, "#5B2E12") + ellipse(58, 48, 18, 4, "#B98048") + steam(32),
    "ayran": line("M90 54c32-4 30 44-2 44", "#B96232", 9) + path("M26 40h68q8 44-4 72q-30 12-60 0q-12-28-4-72Z", "copper")
             + "".join(circle(x, y, 4, "#E9A068") for x in (42, 55, 68, 81) for y in (74, 88))
             + line("M28 102q32 12 64 0", "#94461E", 3) + shine("M32 62q-1 16 2 30")
             + "".join(circle(x, y, r, "china") for x, y, r in
                       [(52, 24, 15), (72, 26, 14), (32, 38, 12), (88, 38, 12), (48, 40, 13), (70, 42, 14), (46, 56, 6)]),
    "lemonade": line("M62 90L50 14L32 8", "#F2645F", 6) + circle(94, 32, 20, "sun") + circle(94, 32, 15, "#FFF7C2")
                + line("M94 18v28M80 32h28M84 22l20 20M104 22L84 42", "#FFCE33", 2)
                + path("M32 30h64l-8 84q-24 10-48 0Z", "#D6ECF5", 0.7) + path("M37 46h54l-7 64q-20 8-40 0Z", "sun")
                + path("M46 54l16-4l4 16l-16 4ZM66 72l15 4l-4 15l-15-4Z", "#fff", 0.65) + shine("M43 76l4 28")
                + path("M66 48q0-22 18-20q0 18-18 20Z", "green"),
    "simit": line("M22 72a42 34 0 1 0 84 0a42 34 0 1 0-84 0", "#6E3812", 27)
             + line("M22 66a42 34 0 1 0 84 0a42 34 0 1 0-84 0", "#C47A2C", 26)
             + "".join(line(f"M{a:.0f} {b:.0f}L{c:.0f} {d:.0f}", "#8A4A18", 2.5) for (a, b), (c, d) in
                       zip(around(11, 64, 66, 31, 23), around(22, 64, 66, 53, 45)[1::2]))
             + "".join(ellipse(x, y, 2.6, 1.3, "#FFF0C8", turn=i * 67) for i, (x, y) in
                       enumerate(around(17, 64, 65, 35, 27) + around(23, 64, 64, 43, 35) + around(19, 64, 65, 50, 42))),
    "watermelon": group(path("M4 42a60 60 0 0 0 120 0Z", "green") + path("M12 42a52 52 0 0 0 104 0Z", "#EFFBD8")
                        + path("M17 42a47 47 0 0 0 94 0Z", "red") + shine("M26 48h30")
                        + "".join(ellipse(x, y, 2.6, 4.6, "#33140E", turn=64 - x) for x, y in
                                  [(36, 59), (48, 71), (64, 76), (80, 71), (92, 59), (56, 58), (73, 58)]),
                        "rotate(-18 64 64)"),
    "ice_cream": path("M38 68h52l-26 56Z", "wood") + line("M46 82l26 22M60 76l18 14M82 82l-26 22M68 76L50 90", "#7C4318", 2)
                 + scoop(48, 54, "green") + scoop(80, 54, "pink") + scoop(64, 33, "cream") + circle(66, 11, 7, "red"),
    "delight": saucer("gold", 58, 100) + cube(41, 78, "pink", "#FFEAF1") + cube(87, 78, "sun", "#FFF8D6")
               + cube(64, 44, "red", "#FFDCD8") + sparkle(104, 36, 10),
    "baklava": saucer("china", 60, 98) + pastry(82, 54) + pastry(52, 74) + sparkle(26, 38, 10),
    "rose": line("M64 62q6 30-6 60", "#259A4A", 6) + path("M65 96q10-28 40-22q-8 28-40 22ZM63 106Q36 108 26 82q30-2 37 24Z", "green")
            + ellipse(64, 26, 24, 17, "#9E1526") + line("M54 24q10-12 22-2q-4 10-14 5", "#F2645F", 3.5)
            + path("M96 22Q102 70 64 72Q40 64 52 44q20-4 44-22Z", "red") + path("M32 22q26 10 48 42Q26 88 32 22Z", "red")
            + shine("M39 36q0 14 6 22"),
    "evil_eye": line("M64 30C40 0 88 0 64 30", "#FFD66E", 4) + circle(64, 74, 48, "navy") + circle(64, 76, 31, "china")
                + circle(64, 76, 21, "water") + circle(64, 76, 11, "iron") + circle(64, 28, 7, "gold")
                + circle(60, 72, 3, "#fff") + shine("M26 64q5-18 22-26"),
    "beads": "".join(circle(x, y, 8, "flame") + circle(x - 2.5, y - 3, 2.2, "#FFF3B8") for x, y in around(15, 64, 46, 42, 34))
             + rect(58, 82, 12, 20, 6, "gold") + path("M60 101h8l11 23H49Z", "red")
             + line("M62 106l-5 17M66 106l5 17", "#8E1420", 1.5),
    "teddy": "".join(circle(x, 20, 13, "wood") + circle(x, 20, 6.5, "pink") + ellipse(x + side * 5, 82, 10, 17, "wood", turn=side * -35)
                     for x, side in [(38, -1), (90, 1)])
             + ellipse(64, 92, 29, 29, "wood") + circle(64, 42, 30, "wood") + ellipse(64, 52, 13, 10, "cream")
             + "".join(circle(x, 110, 14, "wood") + circle(x, 111, 7.5, "cream") for x in (36, 92))
             + circle(52, 38, 3.6, "#33140E") + circle(76, 38, 3.6, "#33140E") + ellipse(64, 48, 5, 3.6, "#33140E")
             + line("M58 55q6 5 12 0", "#33140E", 2) + heart(64, 88, 0.38),
    "cake": saucer("china", 58, 108) + path("M20 58h88v42a44 13 0 0 1-88 0Z", "wood")
            + line("M22 88q42 20 84 0", "#FFF4DF", 5)
            + path("M20 58a44 15 0 0 1 88 0v14q-6 12-12 2q-8 18-18 5q-12 16-22 1q-12 12-20-4q-10 10-16-4Z", "pink")
            + candle(48, 34) + candle(64, 28) + candle(80, 34)
            + "".join(circle(x, y, 5.5, "red") for x, y in [(31, 58), (52, 65), (76, 65), (97, 58)]),
    "crown": path("M30 80q0-40 34-40t34 40Z", "red") + path("M20 98L10 40l30 28l24-44l24 44l30-28l-10 58Z", "gold", stroke="#A86A10")
             + "".join(circle(x, y, 8, "china") for x, y in [(11, 38), (64, 21), (117, 38)]) + rect(17, 92, 94, 20, 8, "gold")
             + path("M64 56l11 15l-11 15l-11-15Z", "red") + circle(36, 102, 5.5, "teal") + circle(64, 102, 6, "plum")
             + circle(92, 102, 5.5, "teal") + sparkle(94, 20, 11),
    "ring": line("M32 86a32 32 0 1 0 64 0a32 32 0 1 0-64 0", "#D98A14", 12) + line("M32 84a32 32 0 1 0 64 0a32 32 0 1 0-64 0", "#FFD966", 8)
            + shine("M33 80q3-14 14-21") + rect(52, 44, 24, 13, 4, "gold") + path("M46 8h36l14 17l-32 30l-32-30Z", "water")
            + path("M64 8l13 17l-13 30l-13-30Z", "#fff", 0.55) + line("M33 25h62M46 8l5 17M82 8l-5 17", "#fff", 1.5)
            + sparkle(102, 14, 12) + sparkle(22, 42, 8),
}

BOX = (ellipse(64, 118, 48, 6, "#000", 0.3) + rect(20, 58, 88, 60, 6, "plum") + path("M20 62h88v9H20Z", "#000", 0.22)
       + "".join(sparkle(x, y, 4) for x, y in [(32, 82), (44, 104), (84, 84), (97, 106)]) + rect(55, 60, 18, 58, 1, "gold")
       + path("M64 42C40 0 10 22 30 38q14 6 34 4C88 0 118 22 98 38q-14 6-34 4Z", "gold", stroke="#C77A12")
       + path("M58 39Q40 18 34 28q2 9 24 11ZM70 39q18-21 24-11q-2 9-24 11Z", "#A86A10") + rect(13, 41, 102, 23, 6, "plum")
       + rect(53, 41, 22, 23, 1, "gold") + ellipse(64, 38, 9, 7.5, "gold") + shine("M20 47h24"))

if __name__ == "__main__":
    for name, picture in GIFTS.items():
        save(f"gifts/items/{name}", picture)
    save("gifts/box", BOX)
