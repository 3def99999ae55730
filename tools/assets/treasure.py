#!/usr/bin/env python3
"""Draws the five chests into assets/art/chests, and the vaults and the gift box into assets/art/rewards."""
import math
from pathlib import Path

ART = Path(__file__).resolve().parents[2] / "assets/art"

# Light, middle, dark and outline.
IRON = ("#B9C2CB", "#7C8894", "#4C5763", "#262E37")
SILVER = ("#FFFFFF", "#CBD9E6", "#8499AE", "#3F5266")
GOLD = ("#FFF3BE", "#FFCE4F", "#DB8E14", "#7A4708")
# The game's own gold, from its light to its dark end, for a body of gold under bronze bands.
GOLD_LEAF = ("#FFE08A", "#F0A92B", "#B06E12", "#5E3606")
BRONZE = ("#F8C595", "#CE8246", "#8F4E20", "#4E280E")
OAK = ("#D39A5B", "#A96B33", "#70401B", "#3C200B")
TEAL = ("#52D6CE", "#1E9BA0", "#0F5F6C", "#07343E")
RED = ("#FF7A6B", "#D7343A", "#8E1624", "#4D0A14")
PLUM = ("#B78CF7", "#7B4BD0", "#472590", "#23104F")
PEARL = ("#FFFFFF", "#F1E9DA", "#BFB0A4", "#5E4630")
SAPPHIRE = ("#BFF3FF", "#38B6EE", "#1466B0", "#0A3566")
EMERALD = ("#B8FFD0", "#2FCB74", "#12814A", "#084527")
ROSE = ("#FFD1F1", "#FF5CB8", "#B81E7C", "#5E0B3E")


def gradient(name, palette):
    stops = "".join(f'<stop offset="{at}" stop-color="{c}"/>' for at, c in zip((0, 0.45, 1), palette))
    return f'<linearGradient id="{name}" x2="0.25" y2="1">{stops}</linearGradient>'


def save(name, definitions, shapes):
    (ART / f"{name}.svg").write_text(
        '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" stroke-linejoin="round" stroke-linecap="round">\n'
        '<defs><radialGradient id="ground"><stop offset=".5" stop-opacity=".45"/><stop offset="1" stop-opacity="0"/></radialGradient>'
        + "".join(definitions) + "</defs>\n"
        '<ellipse cx="128" cy="232" rx="124" ry="17" fill="url(#ground)"/>\n' + "\n".join(shapes) + "\n</svg>\n")


def solid(path, fill, palette, width=3):
    return f'<path d="{path}" fill="{fill}" stroke="{palette[3]}" stroke-width="{width}"/>'


def line(path, colour, width, opacity=1):
    return f'<path d="{path}" fill="none" stroke="{colour}" stroke-width="{width}" stroke-opacity="{opacity}"/>'


def shade(path, opacity, colour="#000"):
    return f'<path d="{path}" fill="{colour}" opacity="{opacity}"/>'


def disc(x, y, r, fill, palette, width=3):
    return f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r}" fill="{fill}" stroke="{palette[3]}" stroke-width="{width}"/>'


def rivet(x, y, metal, r=3.2):
    return disc(x, y, r, metal[1], metal, 1.2) + f'<circle cx="{x - 0.9:.1f}" cy="{y - 1:.1f}" r="{r / 3:.1f}" fill="#fff"/>'


def polygon(points):
    return "M" + "L".join(f"{x:.1f} {y:.1f}" for x, y in points) + "z"


def around(x, y, radii, count, turn=0):
    angles = (turn + 2 * math.pi * i / count for i in range(count))
    return [(x + radii[i % len(radii)] * math.sin(a), y - radii[i % len(radii)] * math.cos(a)) for i, a in enumerate(angles)]


def jewel(x, y, r, stone):
    rim, table = around(x, y, [r], 6), around(x, y, [r * 0.52], 6)
    facets = [shade(polygon([rim[i], rim[(i + 1) % 6], table[(i + 1) % 6], table[i]]), 1, stone[tone])
              for i, tone in enumerate((1, 2, 2, 2, 1, 0))]
    return solid(polygon(rim), stone[1], stone, 3) + "".join(facets) + shade(polygon(table), 0.45, stone[0])


def twinkle(x, y, r):
    return shade(polygon(around(x, y, [r, r * 0.22], 8)), 0.95, "#fff")


def keyhole(x, y, colour):
    return f'<circle cx="{x}" cy="{y}" r="6" fill="{colour}"/>' + shade(f"M{x - 3} {y}h6l3 17h-12z", 1, colour)


def chest(tier, body, metal, stone=None):
    """Seen from the front and a little from the right; each tier adds ornament to the one before."""
    wood, trim = "url(#body)", "url(#metal)"
    shapes = []
    if tier == 5:
        shapes += [solid("M84 68L74 22l27 20 19-33 19 33 27-20-10 46z", trim, metal), jewel(120, 45, 9, RED)]
        shapes += [disc(x, y, 5.5, "#fff", metal, 2) for x, y in ((74, 22), (120, 10), (166, 22))]
    shapes += [
        solid("M204 216l26-14v14l-24 14z", metal[2], metal),
        solid("M206 136l32-14-5 84-32 17z", body[2], body), shade("M206 136l32-14-5 84-32 17z", 0.25),
        solid("M201 208l33-17-1 15-32 17z", metal[2], metal),
        line("M214 162c-3 22 14 16 13-6", metal[3], 7), line("M214 162c-3 22 14 16 13-6", metal[1], 3),
        solid("M22 136h184l-5 87H27z", wood, body),
        line("M25 170h178M26 191h176", body[3], 2, 0.55), line("M25 172.500h178M26 193.500h176", body[0], 1.5, 0.4),
        shade("M22 144h184l-1 14H23z", 0.28),
        solid("M18 134C18 88 30 60 62 60h150c-6 20-4 50-4 74z", wood, body),
        solid("M208 134c0-44 2-70 10-73 16 2 23 28 23 59z", body[2], body), shade("M208 134c0-44 2-70 10-73 16 2 23 28 23 59z", 0.22),
        line("M22 106h185M32 80h176", body[3], 2, 0.5), line("M22 108.500h185M31 82.500h176", body[0], 1.5, 0.5),
        shade("M44 70c6-4 12-5 20-5h138l-2 11H39z", 0.3, "#fff")]
    if tier == 1:
        shapes.append(line("M78 94q14-4 30 0M132 118q12 3 26-1M76 181q10 3 20 0M138 202q14-3 24 0M136 92h14", body[3], 1.5, 0.45))
    if tier >= 3:
        shapes.append(line("M118 96c-10-16-30-10-27 2 2 8 12 6 11 0M118 96c10-16 30-10 27 2-2 8-12 6-11 0", metal[1], 3.5))
        shapes.append(line("M114 200c-10-10-30-2-36-10-4-8 6-12 9-6M114 200c10-10 30-2 36-10 4-8-6-12-9-6", metal[1], 3))
    for x in (40, 166):
        shapes += [solid(f"M{x} 134c0-44 8-72 {30 - x // 12}-76h22c-{22 - x // 12} 6-{30 - x // 12} 32-{30 - x // 12} 76z", trim, metal),
                   solid(f"M{x} 140h22v80h-22z", trim, metal), line(f"M{x + 4} 152v52", "#fff", 2, 0.5)]
        if tier >= 4:
            shapes += [jewel(x + 13, 104, 9, stone), jewel(x + 11, 178, 9, stone)]
        else:
            shapes += [rivet(x + dx, y, metal) for dx, y in ((18, 84), (12, 110), (11, 164), (11, 192))]
    shapes += [
        solid("M208 126l35-15v17l-35 17z", metal[2], metal), solid("M14 126h194v19H14z", trim, metal),
        line("M19 130.500h184", "#fff", 2, 0.7), line("M15 137h192l35-16", metal[3], 1.5, 0.6),
        solid("M24 208h179v16H24z", trim, metal),
        solid("M20 202h16l14 14v16H20z", trim, metal), solid("M207 202h-16l-14 14v16h30z", trim, metal),
        rivet(32, 220, metal), rivet(195, 220, metal), shade("M93 150h48v18c0 12-14 22-24 25-12-3-24-13-24-25z", 0.3)]
    if tier >= 4:
        shapes += [solid(polygon(around(114, 144, [39, 29], 16)), trim, metal), jewel(114, 144, 22, stone)]
    else:
        shapes += [solid("M90 122q24-14 48 0v38c0 12-12 22-24 26-12-4-24-14-24-26z", trim, metal),
                   line("M96 156v-30q18-10 36 0", "#fff", 2, 0.7), keyhole(114, 153 if stone else 145, metal[3])]
        if stone:
            shapes.append(jewel(114, 131, 10, stone))
    shapes += [twinkle(*star) for star in ((52, 72, 13), (204, 128, 11), (134, 124, 12), (30, 40, 10), (226, 38, 12))[:(0, 1, 2, 4, 5)[tier - 1]]]
    save(f"chests/chest_tier_{tier}", [gradient("body", body), gradient("metal", metal)], shapes)


def slot(name, ink, emblem):
    """The outline of a chest that is not there."""
    outline = "M24 132C24 88 38 66 70 66h116c32 0 46 22 46 66v12h-6l-5 80H35l-5-80h-6z"
    save(f"chests/{name}", [gradient("metal", GOLD)], [
        shade(outline, 0.1, ink), line(outline, ink, 4, 0.4), line("M26 136h78M152 136h78M68 68q-12 20-12 66v88M188 68q12 20 12 66v88", ink, 3, 0.22), *emblem])


def chips(x, y, count):
    """A stack, from the bottom up."""
    shapes = []
    for level in range(count):
        top = y - 8 * level
        shapes += [solid(f"M{x - 22} {top}v7a22 8 0 0 0 44 0v-7z", RED[2], RED, 1.5),
                   shade(f"M{x - 15} {top + 6}l7 1.500v7l-7-1.500zM{x + 8} {top + 7.5}l7-1.500v7l-7 1.500z", 1, "#FFFDF5"),
                   f'<ellipse cx="{x}" cy="{top}" rx="22" ry="8" fill="{RED[1]}" stroke="{RED[3]}" stroke-width="1.500"/>']
    return shapes + [f'<ellipse cx="{x}" cy="{top}" rx="17.500" ry="6" fill="none" stroke="#FFFDF5" stroke-width="3" stroke-dasharray="6 7" stroke-linecap="butt"/>',
                     f'<ellipse cx="{x}" cy="{top}" rx="10" ry="3.500" fill="{GOLD[1]}"/>']


def vault(name, metal, spokes, stacks):
    face, hub = "url(#metal)", (114, 130)
    shapes = [
        solid("M40 216h32v18H40zM158 216h32v18h-32zM204 204h20v16h-20z", metal[2], metal),
        solid("M28 46L62 22h160q8 0 8 8v172l-30 20z", metal[2], metal), solid("M30 44L62 22h162l-28 24z", metal[0], metal),
        f'<rect x="24" y="40" width="180" height="182" rx="16" fill="{face}" stroke="{metal[3]}" stroke-width="3"/>',
        f'<rect x="39" y="55" width="150" height="152" rx="12" fill="{metal[3]}" opacity=".75"/>',
        f'<rect x="43" y="58" width="142" height="143" rx="10" fill="{face}"/>',
        shade("M53 58h90L43 168V68q0-10 10-10z", 0.22, "#fff"), line("M30 120V56q0-10 10-10h110", "#fff", 2.5, 0.7),
        solid("M32 78h15v28H32zM32 154h15v28H32z", face, metal, 2.5)]
    shapes += [rivet(x, y, metal, 4) for x in (58, 171) for y in (72, 187)]
    shapes += [disc(*hub, 54, metal[2], metal), disc(*hub, 46, "#16283A", metal, 2)]
    shapes += [line(polygon([a, b]), metal[0], 1.5, 0.8) for a, b in zip(around(*hub, [44], 24), around(*hub, [39], 24))]
    for colour, width in ((metal[3], 11), (metal[0], 6)):
        shapes += [line(polygon([hub, tip]), colour, width) for tip in around(*hub, [46], spokes, 0.4)]
        shapes.append(f'<circle cx="{hub[0]}" cy="{hub[1]}" r="29" fill="none" stroke="{colour}" stroke-width="{width - 1}"/>')
    shapes += [disc(*tip, 7.5, face, metal, 2.5) for tip in around(*hub, [48], spokes, 0.4)]
    shapes += [disc(*hub, 18, face, metal), keyhole(hub[0], hub[1] - 5, metal[3]), twinkle(188, 52, 15)]
    for stack in stacks:
        shapes += chips(*stack)
    save(f"rewards/vault_{name}", [gradient("metal", metal)], shapes)


def gift_box():
    paper, ribbon = "url(#paper)", "url(#ribbon)"
    shapes = [solid("M44 120h168v100q0 10-10 10H54q-10 0-10-10z", paper, RED)]
    shapes += [shade(polygon(around(x, y, [9, 4], 10)), 0.55, GOLD[0]) for x, y in ((64, 164), (90, 186), (64, 208), (192, 164), (166, 186), (192, 208))]
    shapes += [
        solid("M110 124h36v106h-36z", ribbon, GOLD), shade("M44 130h168v16H44z", 0.3),
        solid("M38 90h180q6 0 6 6v32q0 6-6 6H38q-6 0-6-6V96q0-6 6-6z", paper, RED), line("M40 97h176", "#fff", 3, 0.45),
        solid("M107 90h42v44h-42z", ribbon, GOLD), line("M114 98v30M116 150v72", "#fff", 2.5, 0.55)]
    bow = (solid("M124 84L84 116l-2-16-17-4 45-20z", GOLD[2], GOLD) + solid("M124 84C104 30 58 18 54 52c-3 28 36 38 70 32z", ribbon, GOLD)
           + shade("M118 81C102 60 76 50 72 62c-2 10 22 19 46 19z", 0.6, GOLD[3]) + line("M62 48q6-14 24-6", "#fff", 3, 0.8))
    shapes += [bow, f'<g transform="matrix(-1 0 0 1 256 0)">{bow}</g>',
               solid("M120 66h16q8 0 8 8v12q0 8-8 8h-16q-8 0-8-8V74q0-8 8-8z", ribbon, GOLD), twinkle(214, 92, 14), twinkle(30, 60, 10)]
    save("rewards/gift_box", [gradient("paper", RED), gradient("ribbon", GOLD)], shapes)


if __name__ == "__main__":
    chest(1, OAK, IRON)
    chest(2, TEAL, SILVER)
    chest(3, GOLD_LEAF, BRONZE, EMERALD)
    chest(4, PLUM, GOLD, ROSE)
    chest(5, PEARL, GOLD, SAPPHIRE)
    slot("slot", "#9DBFD6", [line("M106 118h44v36q0 18-22 26-22-8-22-26z", "#9DBFD6", 4, 0.4)])
    slot("slot_vip", GOLD[1], [solid("M88 176l-10-62 28 22 22-40 22 40 28-22-10 62z", "url(#metal)", GOLD),
                               solid("M86 174h84v14H86z", "url(#metal)", GOLD), jewel(128, 152, 11, RED)])
    vault("bronze", BRONZE, 3, [(214, 228, 2)])
    vault("silver", SILVER, 4, [(226, 222, 4), (192, 234, 2)])
    vault("gold", GOLD, 6, [(228, 220, 7), (194, 234, 4), (28, 232, 3)])
    gift_box()
