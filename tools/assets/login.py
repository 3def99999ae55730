#!/usr/bin/env python3
"""Draws the login page into assets/art/login: an evening on the Bosphorus, the logo and the things on the table."""
import math
import random
from pathlib import Path

OUT = Path(__file__).resolve().parents[2] / "assets/art/login"
RED, BLUE, BLACK, YELLOW = "#D12F35", "#1C6BC9", "#22262E", "#DB8E00"
FONT = 'font-family="Lato" font-weight="900" text-anchor="middle"'


def stops(*colours):
    """Evenly spread; a colour is "#RRGGBB" or ("#RRGGBB", opacity)."""
    pairs = [c if isinstance(c, tuple) else (c, 1) for c in colours]
    return "".join(f'<stop offset="{i / (len(pairs) - 1):.2f}" stop-color="{c}" stop-opacity="{o}"/>' for i, (c, o) in enumerate(pairs))


def down(name, *colours):
    return f'<linearGradient id="{name}" x2="0" y2="1">{stops(*colours)}</linearGradient>'


def across(name, *colours):
    return f'<linearGradient id="{name}">{stops(*colours)}</linearGradient>'


def glow(name, colour, opacity):
    return f'<radialGradient id="{name}">{stops((colour, opacity), (colour, opacity * 0.3), (colour, 0))}</radialGradient>'


def save(name, width, height, definitions, shapes):
    (OUT / f"{name}.svg").write_text(
        f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {width} {height}" width="{width}" height="{height}">\n'
        f"<defs>{definitions}</defs>\n" + "\n".join(shapes) + "\n</svg>\n")


TILE_PAINT = down("ivory", "#FFFFFB", "#FFF9E8", "#EFE1C2") + down("edge", "#D9C59A", "#A98F5E")
SHADOW = glow("shadow", "#000", 0.9)


def tile(x, y, angle, scale, mark, ink):
    return (f'<g transform="translate({x} {y}) rotate({angle}) scale({scale})">'
            '<rect x="-53" y="-64" width="110" height="152" rx="18" fill="#000" opacity="0.28"/>'
            '<rect x="-52" y="-66" width="104" height="146" rx="15" fill="url(#edge)"/>'
            '<rect x="-52" y="-72" width="104" height="140" rx="15" fill="url(#ivory)" stroke="#D8C8A2" stroke-width="1.5"/>'
            f'<text y="13" font-size="{78 if len(mark) == 1 else 68}" {FONT} fill="{ink}">{mark}</text>'
            f'<circle cy="41" r="14" fill="#DDCDA8"/><circle cy="42" r="8" fill="{ink}"/></g>')


def sparkle(x, y, r, colour="#FFF6D0"):
    return f'<path d="M{x} {y - r}Q{x} {y} {x + r} {y}Q{x} {y} {x} {y + r}Q{x} {y} {x - r} {y}Q{x} {y} {x} {y - r}Z" fill="{colour}"/>'


def chips(x, y, count, colour, side):
    shapes = [f'<ellipse cx="{x}" cy="{y + 20}" rx="92" ry="34" fill="url(#shadow)"/>']
    for i in range(count):
        top, left = y - i * 15, x + (i * 5 % 7) - 3
        shapes.append(f'<path d="M{left - 60} {top}v14a60 22 0 0 0 120 0v-14Z" fill="{side}"/>'
                      f'<path d="M{left - 60} {top + 7}a60 22 0 0 0 120 0" fill="none" stroke="#F4ECDC" stroke-width="11" '
                      f'stroke-dasharray="13 21" stroke-dashoffset="{-6 - i * 9 % 14}"/>'
                      f'<ellipse cx="{left}" cy="{top}" rx="60" ry="22" fill="{colour}"/>')
    shapes.append(f'<g transform="translate({left} {top}) scale(1 0.367)"><circle r="51" fill="none" stroke="#FFF8EA" stroke-width="15" '
                  'stroke-dasharray="18 22"/><circle r="33" fill="url(#gold)" stroke="#FFF8EA" stroke-width="3"/></g>')
    return "".join(shapes)


GOLD = down("gold", "#FFF3C0", "#FFD766", "#E8971C")


def logo():
    word = f'x="500" y="372" font-size="178" letter-spacing="4" {FONT} stroke-linejoin="round"'
    fan = [(-2, "O", RED), (2, "Y", YELLOW), (-1, "K", BLUE), (1, "E", BLACK)]
    shapes = ['<ellipse cx="500" cy="240" rx="490" ry="235" fill="url(#halo)"/>']
    for place, mark, ink in fan:
        step = place - math.copysign(0.5, place)
        shapes.append(tile(500 + step * 140, 128 + abs(step) * 30 - 15, step * 12, 1.32, mark, ink))
    shapes += [f'<text {word} dy="16" fill="#071521" stroke="#071521" stroke-width="34" opacity="0.55">VELMORA</text>',
               f'<text {word} dy="9" fill="#4A2408" stroke="#4A2408" stroke-width="26">VELMORA</text>',
               f'<text {word} fill="#8A4A10" stroke="#8A4A10" stroke-width="17">VELMORA</text>',
               f'<text {word} fill="url(#letters)" stroke="#FFF1B8" stroke-width="3">VELMORA</text>']
    flourish = ('<path d="M470 432H190Q330 422 470 424Z" fill="url(#gold)"/><circle cx="456" cy="428" r="7" fill="url(#gold)"/>')
    shapes += [flourish, f'<g transform="matrix(-1 0 0 1 1000 0)">{flourish}</g>']
    shapes += [f'<rect x="-15" y="-15" width="30" height="30" transform="translate(500 428) rotate({a})" fill="url(#gold)"/>' for a in (0, 45)]
    shapes += ['<circle cx="500" cy="428" r="8" fill="#14737C"/>', sparkle(92, 246, 30), sparkle(868, 250, 22), sparkle(806, 74, 18), sparkle(186, 96, 13)]
    letters = ('<linearGradient id="letters" gradientUnits="userSpaceOnUse" x1="0" x2="0" y1="240" y2="375">'
               f'{stops("#FFF9DC", "#FFE08A", "#F7BB3E", "#E58E17")}</linearGradient>')
    save("logo", 1000, 470, TILE_PAINT + GOLD + letters + glow("halo", "#FFE6A0", 0.3), shapes)


def rack():
    shapes = ['<ellipse cx="310" cy="388" rx="290" ry="44" transform="rotate(-5 300 388)" fill="url(#shadow)"/>', '<g transform="rotate(-5 300 300)">',
              '<path d="M62 150H538Q552 150 554 166L572 350H28L46 166Q48 150 62 150Z" fill="url(#wood)"/>',
              '<path d="M62 157H538M44 236Q200 226 330 238T558 232" fill="none" stroke="#E2AC70" stroke-width="3" opacity="0.5"/>']
    shapes += [tile(126 + i * 116, 252, 0, 1.06, str(10 + i), RED) for i in range(4)]
    shapes += ['<rect x="16" y="326" width="568" height="62" rx="14" fill="url(#wood)"/>',
               '<rect x="24" y="329" width="552" height="7" rx="3" fill="#F0C48C" opacity="0.7"/>',
               '<path d="M40 356Q170 346 300 358T560 354M70 372Q240 366 420 374" fill="none" stroke="#5E3414" stroke-width="2" opacity="0.4"/>',
               "</g>", chips(360, 444, 3, "#2C7FDB", "#17509A"), sparkle(520, 120, 20), sparkle(74, 140, 12)]
    save("rack", 600, 500, TILE_PAINT + SHADOW + GOLD + down("wood", "#CF9154", "#B97C43", "#7C4A22"), shapes)


def tea():
    glass = "M318 130C320 190 346 214 344 256C342 292 312 312 318 356Q324 392 390 392T462 356C468 312 438 292 436 256C434 214 460 190 462 130"
    brew = "M328 168C336 204 352 220 350 256C348 294 319 314 325 354Q331 380 390 380T455 354C461 314 432 294 430 256C428 220 444 204 452 168Z"
    shapes = ['<ellipse cx="390" cy="420" rx="200" ry="56" fill="url(#shadow)"/>',
              '<ellipse cx="390" cy="400" rx="150" ry="44" fill="#B9B2A8"/><ellipse cx="390" cy="390" rx="156" ry="44" fill="#FFFDF5"/>',
              f'<ellipse cx="390" cy="390" rx="134" ry="35" fill="none" stroke="{RED}" stroke-width="15" stroke-dasharray="40 32"/>',
              '<ellipse cx="390" cy="390" rx="154" ry="43" fill="none" stroke="#E8B040" stroke-width="3"/>',
              '<ellipse cx="390" cy="391" rx="88" ry="21" fill="#D9C3A8"/>',
              f'<path d="{glass}" fill="#DDF4FF" fill-opacity="0.2" stroke="#EAF8FF" stroke-opacity="0.7" stroke-width="3"/>',
              f'<path d="{brew}" fill="url(#brew)"/><ellipse cx="390" cy="168" rx="62" ry="13" fill="#E9762B"/>',
              '<path d="M412 170L452 84" stroke="#DDE3EA" stroke-width="7" stroke-linecap="round"/><ellipse cx="455" cy="78" rx="8" ry="15" transform="rotate(25 455 78)" fill="#F2F5F8"/>',
              '<ellipse cx="390" cy="130" rx="72" ry="15" fill="none" stroke="#F7CD62" stroke-width="5"/>',
              '<path d="M340 186C348 212 363 230 361 260C359 296 336 318 339 348" fill="none" stroke="#FFF" stroke-width="8" stroke-linecap="round" opacity="0.45"/>',
              '<path d="M366 112C340 80 392 62 368 20M402 108C384 82 424 66 406 34" fill="none" stroke="url(#steam)" stroke-width="11" stroke-linecap="round"/>',
              '<path d="M468 384l24-9 22 9v22l-23 10-23-10Z" fill="#E4DED2"/><path d="M468 384l24-9 22 9-23 10Z" fill="#FFF"/>',
              chips(160, 372, 8, "#E2434A", "#A3222A"), chips(86, 424, 4, "#2FB5B0", "#14737C"), chips(214, 440, 2, "#8C62D6", "#54339B"), sparkle(110, 220, 16)]
    save("tea", 600, 500, SHADOW + GOLD + across("brew", "#8E1A0C", "#E2571B", "#C23410", "#6E1208") + down("steam", ("#FFF", 0), ("#FFF", 0.45)), shapes)


def mosque(x, y, scale):
    minarets = "".join(f'<path d="M{m - 5} 0V-{h * 0.6:.0f}h-4v-6h5V-{h * 0.8:.0f}h-3v-5h3L{m} -{h + 34}l4 {h * 0.2 + 29:.0f}h3v5h-3V-{h * 0.6 + 6:.0f}h5v6h-4V0Z"/>'
                       for m, h in ((-150, 170), (-108, 210), (108, 210), (150, 170)))
    return (f'<g transform="translate({x} {y}) scale({scale})">{minarets}<path d="M-156 70V0H-135V-44H135V0H156V70ZM-62 -40V-96a62 56 0 0 1 124 0V-40Z'
            'M-104 -40V-58a36 32 0 0 1 72 0V-40ZM32 -40V-58a36 32 0 0 1 72 0V-40ZM-2 -150l2 -30 2 30Z"/></g>')


def background():
    width, height, shore, table = 2400, 1440, 830, 985
    chance = random.Random(7)
    shapes = [f'<rect width="{width}" height="{shore}" fill="url(#sky)"/>', f'<ellipse cx="1200" cy="{shore}" rx="1500" ry="330" fill="url(#dusk)"/>']
    shapes += [f'<circle cx="{chance.randrange(width)}" cy="{chance.randrange(600)}" r="{chance.uniform(1, 2.6):.1f}" fill="#FFF" '
               f'opacity="{chance.uniform(0.2, 0.8):.2f}"/>' for _ in range(170)]
    shapes += ['<circle cx="1880" cy="390" r="170" fill="url(#lamp)" opacity="0.5"/><path d="M1892 330a62 62 0 1 0 46 92a52 52 0 0 1 -46 -92Z" fill="#FFF1C4"/>',
               f'<path d="M0 {shore}V720Q260 660 520 730T1060 800H1400Q1800 790 2000 740T2400 700V{shore}Z" fill="#1A5568" opacity="0.8"/>',
               '<g fill="#0E3348">', mosque(520, 770, 1.05), mosque(120, 760, 0.7),
               '<path d="M818 830V672h-6v-12h8v-22h-4l32 -62 32 62h-4v22h8v12h-6V830Z"/>']
    windows = []
    for start, end in ((0, 960), (1290, 1470), (2140, width)):
        x = start
        while x < end:
            w, h = chance.randrange(30, 62), chance.randrange(34, 78)
            shapes.append(f'<path d="M{x} {shore}v-{h}l{w / 2} -12 {w / 2} 12v{h}Z"/>')
            windows += [(x + chance.randrange(5, w - 9), shore - chance.randrange(12, h)) for _ in range(2)]
            x += w - 2
    shapes.append('<path d="M1380 776H2200v10H1380ZM1572 830V610h14V830ZM2012 830V610h14V830Z"/></g>')
    shapes.append('<path d="M1400 776Q1520 730 1579 614Q1800 900 2019 614Q2080 730 2200 776" fill="none" stroke="#0E3348" stroke-width="4"/>')
    for i in range(1, 22):
        t = i / 22
        x, y = 1579 + 440 * t, 614 + 572 * t * (1 - t)
        shapes.append(f'<path d="M{x:.0f} {y:.0f}V776" stroke="#0E3348" stroke-width="2"/><circle cx="{x:.0f}" cy="{y:.0f}" r="3" fill="#FFD9A0"/>')
    shapes += [f'<rect x="{x}" y="{y}" width="5" height="7" fill="#FFD27A" opacity="0.85"/>' for x, y in windows]
    shapes.append(f'<rect y="{shore}" width="{width}" height="{height - shore}" fill="url(#sea)"/>')
    shapes += [f'<rect x="{chance.randrange(width)}" y="{shore + chance.randrange(4, 190)}" width="{chance.randrange(20, 110)}" height="3" rx="1.5" '
               f'fill="{chance.choice(("#FFD27A", "#7FD6D0"))}" opacity="{chance.uniform(0.08, 0.35):.2f}"/>' for _ in range(190)]
    for start, end in ((-40, 760), (1640, 2440)):
        shapes.append(f'<path d="M{start} {300 if start < 0 else -10}Q{(start + end) / 2} 400 {end} {-10 if start < 0 else 300}" fill="none" stroke="#06121E" stroke-width="4"/>')
        for i in range(1, 9):
            t = i / 9
            u = t if start < 0 else 1 - t
            x, y = start + (end - start) * t, (1 - u) ** 2 * 300 + 2 * u * (1 - u) * 400 - u * u * 10 + 13
            shapes.append(f'<circle cx="{x:.0f}" cy="{y:.0f}" r="52" fill="url(#lamp)"/><ellipse cx="{x:.0f}" cy="{y:.0f}" rx="9" ry="12" fill="#FFF0BE"/>')
    edge = f"M-200 {table + 110}Q1200 {table - 200} 2600 {table + 110}"
    shapes += [f'<path d="{edge}V{height}H-200Z" fill="url(#felt)"/>',
               f'<path d="{edge}" transform="translate(0 26)" fill="none" stroke="#000" stroke-width="30" opacity="0.25"/>',
               f'<path d="{edge}" fill="none" stroke="#7C4A22" stroke-width="46"/>',
               f'<path d="{edge}" transform="translate(0 -8)" fill="none" stroke="#B97C43" stroke-width="26"/>',
               f'<path d="{edge}" transform="translate(0 -16)" fill="none" stroke="#EDBE84" stroke-width="4" opacity="0.7"/>',
               f'<path d="{edge}" transform="translate(0 70)" fill="none" stroke="#FFE08A" stroke-width="2" opacity="0.25"/>']
    save("background", width, height,
         down("sky", "#071424", "#0A1F35", "#124560", "#27808C") + down("sea", "#17566A", "#0A2236", "#0A1A2B")
         + glow("dusk", "#FFB066", 0.75) + glow("lamp", "#FFD27A", 0.6)
         + f'<radialGradient id="felt" cy="0.2" r="0.75">{stops("#1E8A6E", "#125E50", "#072E2C")}</radialGradient>', shapes)


if __name__ == "__main__":
    OUT.mkdir(parents=True, exist_ok=True)
    logo()
    rack()
    tea()
    background()
    save("spot", 400, 400, glow("light", "#BFF5EA", 0.26), ['<circle cx="200" cy="200" r="200" fill="url(#light)"/>'])
    save("bottom-light", 800, 200, glow("light", "#FFE08A", 0.3), ['<ellipse cx="400" cy="100" rx="400" ry="100" fill="url(#light)"/>'])
