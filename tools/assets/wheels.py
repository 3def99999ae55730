#!/usr/bin/env python3
"""Draws the prize wheels, the daily calendar and the play reward's hourglass."""

import math

from svg_parts import ART, circle, ellipse, group, line, path, rect, save, shine, sparkle

FREE_INKS = [("#FF8A70", "#C4202E"), ("#7FD0FF", "#1A5DC0"), ("#FFD45E", "#E27A0C"), ("#8DEB86", "#1A8442")] * 2
MEGA_INKS = [("#C79CFF", "#5526A8"), ("#4A3A86", "#170E3C"), ("#FF8FC4", "#B01A6B"), ("#4A3A86", "#170E3C")] * 2


def at(degrees, radius):
    """Anticlockwise from the top."""
    turn = math.radians(degrees)
    return round(64 - radius * math.sin(turn), 2), round(64 - radius * math.cos(turn), 2)


def ring(radius, colour, width, opacity=1):
    return f'<circle cx="64" cy="64" r="{radius}" fill="none" stroke="{colour}" stroke-width="{width}" opacity="{opacity}"/>'


def wedge(first, last):
    (x0, y0), (x1, y1) = at(first, 64), at(last, 64)
    return f"M64 64L{x0} {y0}A64 64 0 {int(last - first > 180)} 0 {x1} {y1}Z"


# The lit top, the shaded side and the stripes of a chip seen from the side.
CHIP_INKS = {"red": ("#FF6A5E", "#A3161F"), "blue": ("#5AAEFF", "#16489E"), "green": ("#6EE07A", "#146B34"),
             "gold": ("#FFE27A", "#B8700C"), "plum": ("#B88CFF", "#44228A")}


def stack(x, y, count, ink):
    """Chips piled upwards from (x, y), few and large, so that they stay clear on a small wheel."""
    lit, shaded = CHIP_INKS[ink]
    body = ellipse(x, y + 1.9, 6.4, 2.6, "#00000055")
    for n in range(count):
        level = y - 2.7 * n
        # A dark contour keeps a chip apart from a slice of its own colour.
        body += (ellipse(x, level + 0.65, 6.6, 3.6, "#1A1030", 0.55)
                 + ellipse(x, level + 1.3, 6, 2.4, shaded) + rect(x - 6, level, 12, 1.3, 0, shaded)
                 + rect(x - 3.6, level + 0.4, 1.5, 1.9, 0.3, "#FFFDF5") + rect(x + 2.1, level + 0.4, 1.5, 1.9, 0.3, "#FFFDF5")
                 + ellipse(x, level, 6, 2.4, lit))
    top = y - 2.7 * (count - 1)
    ring = (f'<ellipse cx="{x:.4g}" cy="{top:.4g}" rx="3.7" ry="1.45" fill="none" stroke="#FFFDF5" stroke-width="1.1" '
            'stroke-dasharray="1.6 1.3"/>')
    return body + ring + ellipse(x, top, 2.2, 0.9, "gold")


def prize(is_mega):
    """What lies in every slice: chips, and on the mega wheel gold ones piled higher."""
    if is_mega:
        return (stack(-6.5, 5, 3, "plum") + stack(6.5, 5, 4, "gold") + stack(0, 8.5, 2, "gold")
                + sparkle(-9, -6, 2.6) + sparkle(10, -8.5, 1.8))
    return stack(-5.2, 4.5, 3, "red") + stack(5.2, 4.5, 2, "blue") + stack(0, 7.5, 1, "green") + sparkle(8.5, -4, 2)


def disc(inks, is_mega=None):
    """With `is_mega` None, as on the small icons, the slices stay bare."""
    slices = borders = prizes = ""
    for slot, (lit, shaded) in enumerate(inks):
        slices += (f'<radialGradient id="s{slot}" gradientUnits="userSpaceOnUse" cx="64" cy="64" r="64">'
                   f'<stop offset=".15" stop-color="{lit}"/><stop offset="1" stop-color="{shaded}"/></radialGradient>'
                   + path(wedge(45 * slot - 22.5, 45 * slot + 22.5), f"s{slot}"))
        x, y = at(45 * slot + 22.5, 63)
        borders += line(f"M64 64L{x} {y}", "#FFE9A6", 0.8) + circle(*at(45 * slot + 22.5, 59), 1.7, "gold")
        # Drawn into the disc, the prizes are rasterised with it at the size shown, and turn with it.
        if is_mega is not None:
            prizes += group(prize(is_mega), f"rotate({-45 * slot} 64 64) translate(64 32.5) scale(.74)")
    return (slices + borders + prizes + circle(64, 64, 19, "#00000044") + circle(64, 64, 15, "gold")
            + sparkle(64, 64, 11))


def rim(band):
    sockets = "".join(circle(*at(15 * n, 59.2), 1.9, "#2A1606") + circle(*at(15 * n, 59.2), 1.4, "#B98A3C") for n in range(24))
    return (ring(54.2, "#000", 2.6, 0.25) + ring(59.3, "url(#gold)", 8.6) + ring(59.3, band, 5.8)
            + ring(61.4, "#fff", 0.7, 0.18) + ring(63.4, "#8A5410", 0.4) + sockets)


def lights():
    halo = ('<radialGradient id="halo"><stop stop-color="#fff"/><stop offset=".3" stop-color="#FFF6C4"/>'
            '<stop offset=".42" stop-color="#FFD84D" stop-opacity=".65"/>'
            '<stop offset="1" stop-color="#FFD84D" stop-opacity="0"/></radialGradient>')
    return halo + "".join(circle(*at(30 * n, 59.2), 4.6, "halo") for n in range(12))


def pointer():
    drop = "M64 122C52 96 30 66 30 40A34 34 0 0 1 98 40C98 66 76 96 64 122Z"
    return (group(path(drop, "#000", 0.3), "translate(2 4)") + path(drop, "gold", stroke="#8A5410")
            + circle(64, 39, 20, "#8A5410") + circle(64, 39, 18, "red") + ellipse(57, 31, 7, 4, "#fff", 0.7, -35))


def icon(inks, band):
    return (group(disc(inks), "translate(8 8) scale(.875)") + rim(band) + lights()
            + group(pointer(), "translate(46 -1) scale(.28)"))


def binding(xs, top, height):
    return "".join(circle(x, top + height - 4, height / 4.5, "#5A1018") + rect(x - height / 8, top, height / 4, height - 2, 5, "gold")
                   for x in xs)


def calendar():
    days = "".join(rect(26 + 20 * (n % 4), 56 + 19 * (n // 4), 15, 14, 3, "green" if n < 5 else "#DCCBA6") for n in range(11))
    return (rect(14, 22, 100, 100, 12, "#B59A68") + rect(14, 18, 100, 99, 12, "cream")
            + path("M14 48V30Q14 18 26 18H102Q114 18 114 30V48Z", "red") + binding((38, 90), 6, 28) + days
            + circle(97, 102, 16, "gold") + sparkle(97, 102, 12))


def hourglass():
    return (path("M34 18H94C94 46 72 54 70 64C72 74 94 82 94 110H34C34 82 56 74 58 64C56 54 34 46 34 18Z", "water", 0.85, "#DFF5FF")
            + path("M43 36H85C80 50 67 54 64 64C61 54 48 50 43 36Z", "gold") + line("M64 64V96", "#FFCF4D", 2.5)
            + path("M38 110C42 98 54 94 64 88C74 94 86 98 90 110Z", "gold") + shine("M41 24Q42 36 49 44")
            + rect(24, 14, 6, 100, 3, "gold") + rect(98, 14, 6, 100, 3, "gold")
            + rect(18, 6, 92, 14, 7, "wood") + rect(18, 108, 92, 14, 7, "wood") + sparkle(112, 40, 11))


def save_leaf():
    """A page of the calendar, which is taller than the usual square."""
    save("daily_bonus/leaf", rect(0, 28, 228, 372, 24, "#B59A68") + rect(0, 20, 228, 370, 24, "cream")
         + circle(114, 210, 92, "#FFD66E44") + rect(0, 104, 228, 9, 0, "#00000022")
         + path("M0 106V44Q0 20 24 20H204Q228 20 228 44V106Z", "red") + binding((44, 184), 0, 44))
    file = ART / "daily_bonus" / "leaf.svg"
    file.write_text(file.read_text().replace('width="128" height="128" viewBox="0 0 128 128"', 'width="228" height="400"'))


def main():
    for kind, inks, band in (("free", FREE_INKS, "#8E1420"), ("mega", MEGA_INKS, "#35177A")):
        save(f"wheel/disc_{kind}", disc(inks, kind == "mega"))
        save(f"wheel/rim_{kind}", rim(band))
        save(f"wheel/icon_{kind}", icon(inks, band))
    save("wheel/lights", lights())
    save("wheel/pointer", pointer())
    save("wheel/shade", path(wedge(22.5, 337.5), "#05030F", 0.7) + path(wedge(-22.5, 22.5), "#fff", 0.2))
    save("daily_bonus/calendar", calendar())
    save("daily_bonus/check", circle(64, 67, 58, "#00000055") + circle(64, 63, 58, "cream") + circle(64, 63, 51, "green")
         + line("M38 65L56 83L91 44", "#fff", 13))
    save_leaf()
    save("play_reward/hourglass", hourglass())


if __name__ == "__main__":
    main()
