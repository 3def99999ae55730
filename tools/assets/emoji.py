"""Draws the table's emoji into assets/art/emoji."""

import math

from svg_parts import circle, ellipse, group, heart, line, path, rect, save, shine, sparkle

INK = "#5A3210"


def face(*features, skin="sun", behind=""):
    return behind + circle(64, 66, 52, skin) + ellipse(50, 32, 24, 11, "#fff", 0.4, turn=-20) + "".join(features)


def both(left):
    """A feature of the left half, and its mirror image."""
    return left + group(left, "matrix(-1 0 0 1 128 0)")


def brow(d):
    return line(d, INK, 4)


def mouth(d):
    return line(d, INK, 5)


def open_eyes(dx, dy, y=58, size=12):
    return "".join(circle(x, y, size, "#fff") + circle(x + dx, y + dy, 5.5, INK) for x in (45, 83))


def tear(x, y, turn=0, scale=1):
    return group(path("M0-14C6-5 9 0 9 5a9 9 0 0 1-18 0C-9 0-6-5 0-14Z", "water") + ellipse(-3, 4, 2, 4, "#fff", 0.7),
                 f"translate({x} {y}) rotate({turn}) scale({scale})")


def confetti(*places):
    colours = ["#F2645F", "#2FB5B0", "#8C62D6", "#FFE08A", "#63D672"]
    return "".join(group(rect(-4, -2.5, 8, 5, 1, colours[i % 5]), f"translate({x} {y}) rotate({i * 50})")
                   for i, (x, y) in enumerate(places))


def limbs(strokes, width):
    """Rounded fingers, each with an outline."""
    return "".join(line(d, "#C77A12", width + 3) + line(d, "#FFCB45", width) for d in strokes)


def palm(d):
    return path(d, "#FFCB45", stroke="#C77A12")


DOT_EYES = both(ellipse(46, 57, 5.5, 8, INK) + circle(44.5, 53.5, 2, "#fff"))
HAPPY_EYES = both(line("M36 60q10-14 20 0", INK, 5))
SHUT_EYES = both(line("M36 60q10 10 20 0", INK, 5))
BLUSH = both(ellipse(32, 76, 10, 6.5, "#FF6F61", 0.5))
SMILE = mouth("M42 82q22 22 44 0")
GRIN = (path("M34 76q30 8 60 0q-3 30-30 30T34 76Z", INK) + path("M38 79q26 6 52 0l-2 8q-24 5-48 0Z", "#fff")
        + path("M50 101q14-12 28 0q-14 8-28 0Z", "#F2645F"))
HAND = (limbs(["M-13-4V-30", "M-4-6V-37", "M5-6V-35", "M14-2V-26", "M-12 14L-28 0"], 8)
        + path("M-17-8h35v16q0 20-17 20T-17 12Z", "#FFCB45") + line("M18 6q0 22-17 22T-17 18", "#C77A12", 1.6))
THUMB = (path("M30 60q18-8 24-26q2-22 13-20q13 4 5 38h22v58H56q-14 0-26-6Z", "sun", stroke="#C77A12")
         + limbs(["M80 104h15", "M78 89h23", "M77 74h27", "M78 59h25"], 13)
         + rect(10, 54, 24, 58, 7, "teal") + circle(22, 100, 3.5, "#fff") + shine("M61 24q-1 12-5 20"))
CHIN_HAND = limbs(["M42 101l34-7", "M36 104l-2-18"], 9) + palm("M31 102q14-6 30 2q4 18-12 19q-20 0-18-21Z")
FLAME = "M64 6c4 22 22 28 26 46c5-4 7-10 7-16c24 30 16 86-33 86C18 122 10 74 32 46c1 8 4 12 8 14C38 38 54 26 64 6Z"
HALF_HEART = "M62 34C48 8 8 16 8 50c0 28 34 48 52 66l4-22l-12-16l12-18l-10-12Z"
OTHER_HALF = "M68 34C82 8 120 16 120 50c0 28-36 48-52 66l4-23l-11-15l11-18l-10-12Z"
BURST = "M" + "L".join(f"{104 + (18, 7)[i % 2] * math.cos(i * math.pi / 7):.1f} "
                       f"{22 + (18, 7)[i % 2] * math.sin(i * math.pi / 7):.1f}" for i in range(14)) + "Z"

EMOJI = {
    "angel": face(HAPPY_EYES, BLUSH, SMILE, line("M24 18a40 11 0 1 0 80 0a40 11 0 1 0-80 0", "#5CC8FF", 7),
                  shine("M30 22q16 8 40 7")),
    "smile": face(DOT_EYES, BLUSH, GRIN),
    "pleading": face(both(circle(44, 64, 16, "#fff") + circle(45, 63, 13, "#33200E") + circle(40, 57, 5.5, "#fff")
                          + circle(50, 69, 2.6, "#fff") + brow("M27 44q14 0 22-11")), mouth("M54 98q10-9 20 0")),
    "angry": face(both(ellipse(46, 68, 5.5, 7, "#4A0E0E") + line("M30 50l25 12", "#4A0E0E", 6)),
                  line("M46 98q18-16 36 0", "#4A0E0E", 6), skin="red"),
    "screaming_in_fear": face(circle(64, 66, 52, "chill"), both(ellipse(45, 55, 11, 14, "#fff")),
                              ellipse(64, 92, 11, 17, INK),
                              both(palm("M10 68q8-8 14 4q16 18 16 34l2 16H24Q10 96 10 68Z"))),
    "money": face(both(circle(44, 54, 14, "green")),
                  *(line(f"M{x + 6} 48q-12-5-12 2c0 6 12 3 12 9q0 6-12 2M{x} 43v23", "#fff", 3) for x in (44, 84)),
                  path("M36 78q28 8 56 0q-4 22-28 22T36 78Z", INK), path("M49 88h30v20a15 14 0 0 1-30 0Z", "green"),
                  circle(64, 104, 7, "#DDFBDF")),
    "clapping": group(HAND, "translate(80 74) rotate(-12) scale(1.45)") + group(HAND, "translate(60 82) rotate(-38) scale(1.45)")
                + line("M10 28l10 8M30 10l5 13M52 5v12", "#5CC8FF", 5),
    "thumbs_up": THUMB,
    "thumbs_down": group(THUMB, "matrix(1 0 0 -1 0 128)"),
    "bomb": line("M84 42q4-20 20-20", "#D9B98A", 5) + group(rect(-13, -10, 26, 20, 4, "#66748A"), "translate(82 46) rotate(40)")
            + circle(56, 78, 44, "iron") + ellipse(38, 58, 14, 8, "#fff", 0.5, turn=-45) + path(BURST, "flame")
            + circle(104, 22, 5, "#fff"),
    "fire": path(FLAME, "flame") + group(path(FLAME, "gold"), "translate(26 48) scale(.6)")
            + group(path(FLAME, "#FFFBE6"), "translate(46 86) scale(.28)"),
    "fish": path("M88 66l32-28q-8 28 0 56ZM44 38q18-26 40-14l-4 24ZM52 92q10 20 28 16l-4-22Z", "flame")
            + path("M6 68C26 22 78 26 100 66C78 104 28 108 6 68Z", "water")
            + line("M44 46q12 20 0 42M60 54q7 6 0 12q7 6 0 12M74 60q7 6 0 12M10 72q7 4 12 0", "#14609E", 3)
            + circle(29, 60, 8, "#fff") + circle(28, 60, 4.5, "#14263A") + shine("M40 41q16-5 30 1")
            + circle(12, 36, 5, "#BFE9FF") + circle(22, 20, 7, "#BFE9FF"),
    "sleep": face(SHUT_EYES, BLUSH, ellipse(64, 92, 8, 9, INK),
                  line("M80 26h12l-12 14h12M100 8h20l-20 22h20", "#4FB6FF", 5)),
    "sunglasses": face(both(path("M14 46h50v8h-5q-2 22-22 21Q20 74 19 55h-5Z", "iron") + shine("M28 62l10-9")),
                       mouth("M46 92q24 12 40-6")),
    "cry": face(both(path("M34 62h16v54q-9-2-16-8Z", "water") + line("M32 62q10-9 20 0", INK, 5) + brow("M30 46q12 0 20-9")),
                path("M52 98q-2-22 12-22t12 22q-12 6-24 0Z", INK), ellipse(64, 118, 46, 6, "water")),
    "heart_eyes": face(both(heart(42, 52, 0.42, -12)), GRIN),
    "party": face(HAPPY_EYES, BLUSH, line("M62 90h40a9 9 0 1 0-9-9", "#8C62D6", 10), circle(60, 90, 7, INK),
                  path("M12 6l50 16Q46 48 20 52Z", "teal"), line("M17 28l16-14M21 44l27-25", "#FFE08A", 4),
                  circle(12, 8, 6, "red"), confetti((84, 8), (110, 18), (120, 44), (10, 104), (114, 112))),
    "horns": face(both(ellipse(46, 64, 5.5, 7, "#26104D") + line("M32 47l22 11", "#26104D", 5)),
                  path("M36 82q28 16 56 0q-8 22-28 22T36 82Z", "#26104D"), both(path("M46 86l5 11l4-9Z", "#fff")),
                  skin="plum", behind=both(path("M20 46Q4 26 14 4q8 18 30 20Z", "red"))),
    "exploding_head": path("M14 56l14 6l10-10l12 9l14-10l14 10l12-9l10 10l14-6a52 52 0 1 1-100 0Z", "sun")
                      + path("M50 58q8-12 0-26h28q-8 14 0 26l-14-7Z", "flame")
                      + "".join(circle(x, y, r, "cream") for x, y, r in
                                [(32, 28, 13), (96, 28, 13), (48, 20, 16), (80, 20, 16), (64, 22, 18)])
                      + open_eyes(0, 0, 78, 11) + ellipse(64, 104, 9, 8, INK) + confetti((12, 42), (116, 42)),
    "roll_eyes": face(open_eyes(2, -8, size=14), mouth("M50 94h28")),
    "think": face(open_eyes(5, -4, 62), brow("M33 44h20M73 42q10-9 22-2"), mouth("M48 94q8-6 15 0t16-2"),
                  circle(98, 36, 4, "#fff"), ellipse(108, 17, 18, 13, "#fff"),
                  *(circle(x, 17, 2.3, "#66748A") for x in (100, 108, 116))),
    "laugh_joy": face(HAPPY_EYES, both(brow("M32 44q10 0 18-8")), GRIN, both(tear(17, 74, 40, 1.35))),
    "broken_heart": group(path(HALF_HEART, "red") + shine("M20 48q2-16 16-18"), "rotate(-5 64 116) translate(3 0)")
                    + group(path(OTHER_HALF, "red"), "rotate(5 64 116) translate(-2 0)"),
    "party_popper": path("M8 120L38 44l46 46Z", "gold") + line("M29 70l29 29M19 94l15 15", "#8C62D6", 7)
                    + ellipse(61, 67, 32, 10, "#A86A10", turn=45) + line("M58 62q14-18 4-28t8-24", "#F2645F", 5)
                    + line("M66 72q16-16 28-6t26-6", "#2FB5B0", 5) + line("M66 62l34-34", "#A784EA", 5)
                    + confetti((42, 20), (88, 14), (112, 40), (102, 90), (116, 78), (30, 34)) + sparkle(110, 16, 11),
    "flexed_biceps": path("M14 108C6 84 18 50 32 24q6-14 22-12l14 6q8 8 2 20q-8 8-20 4q-4 16 0 34C62 50 104 48 116 76"
                          "q10 30-22 38q-44 10-80-6Z", "sun", stroke="#C77A12")
                     + line("M50 76q2 6 0 10M62 96q22 8 38-6M56 22l-3 12M65 24l-3 13", "#C77A12", 3) + shine("M70 70q16-10 30 0"),
    "rooster": line("M78 76Q84 20 116 34", "#14737C", 11) + line("M82 78q14-38 36-20", "#259A4A", 10)
               + line("M84 82q22-18 32 2", "#1C6BC9", 9) + line("M54 102v18h-9M70 102v18h-9", "#F0A92B", 5)
               + circle(28, 19, 8, "red") + circle(39, 14, 9, "red") + circle(50, 20, 8, "red")
               + path("M22 38a16 16 0 0 1 32-2q4 28 38 26q4 44-32 44Q16 102 22 38Z", "cream")
               + path("M46 72q18-4 36 2q-4 22-22 20q-14-4-14-22Z", "wood") + path("M23 32L7 40l16 6Z", "gold")
               + ellipse(24, 53, 5, 9, "red") + circle(35, 35, 3.5, INK),
    "facepalm": face(line("M76 62q9 8 18 0", INK, 5), brow("M76 46q8 6 18 4"), mouth("M62 98q12-8 22 0"),
                     group(HAND, "translate(42 76) rotate(20) scale(1.35)"), tear(106, 36, 0, 0.8)),
    "shrugging": path("M34 124V96Q20 104 10 84l10-6q8 10 20 4h48q12 6 20-4l10 6q-10 20-24 12v28Z", "teal")
                 + both(limbs(["M20 75L7 70"], 9))
                 + group(face(DOT_EYES, both(brow("M34 42q10-9 20-6")), mouth("M48 92l32-6")),
                         "translate(17 -2) scale(.73) rotate(8 64 64)"),
    "shushing_face": face(DOT_EYES, both(brow("M34 42q10-8 20-3")), mouth("M52 88q12-5 24 0"), limbs(["M64 108V74"], 10),
                          palm("M54 106q14-8 30-2q6 20-14 21q-18-1-16-19Z")),
    "thinking_face": face(DOT_EYES, brow("M33 40q11-10 22-1M73 45l21-2"), mouth("M52 80q14-3 28 5"), CHIN_HAND),
    "unamused": face(*(path(f"M{x - 12} 56h24a12 11 0 0 1-24 0Z", "#fff") + path(f"M{x} 56h12a6 8 0 0 1-12 0Z", INK)
                       + brow(f"M{x - 13} 55h26") for x in (44, 84)), mouth("M48 94q16-10 34-2")),
    "sad": face(group(DOT_EYES, "translate(0 7)"), both(brow("M31 50q12 0 21-10")), mouth("M47 98q17-16 34 0"),
                tear(92, 84, 0, 0.85)),
}

if __name__ == "__main__":
    for name, picture in EMOJI.items():
        save(f"emoji/{name}", picture)
