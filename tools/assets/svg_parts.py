"""Shapes for the small pictures, drawn on a 128x128 square. A fill is a colour, or the name of a gradient."""

from pathlib import Path

ART = Path(__file__).resolve().parents[2] / "assets" / "art"

# From the lit side to the shaded one.
GRADIENTS = {
    "sun": ("#FFEE80", "#FFCE33", "#EE9715"),
    "gold": ("#FFF3B8", "#FFCF4D", "#D98A14"),
    "red": ("#FF9080", "#EE4540", "#AE1B28"),
    "plum": ("#C9A6FF", "#9363E0", "#5B34A6"),
    "teal": ("#7BE6DD", "#2FB5B0", "#14737C"),
    "green": ("#9BEE93", "#43B858", "#1B7C3B"),
    "water": ("#C4EEFF", "#58BAF7", "#237FD6"),
    "navy": ("#5B8CFF", "#1F4BD1", "#122678"),
    "iron": ("#6B7890", "#2F3848", "#12161F"),
    "flame": ("#FFC53D", "#FF7A22", "#E0351B"),
    "cream": ("#FFFFFF", "#FFF4DF", "#E0C9A2"),
    "china": ("#FFFFFF", "#EAF1F7", "#AEC0D0"),
    "wood": ("#E8AE66", "#BE7733", "#7C4318"),
    "tea": ("#F58A2E", "#C4380F", "#78140A"),
    "pink": ("#FFE0EA", "#FF9DBD", "#E0578A"),
    "copper": ("#FFC9A0", "#DB7F45", "#94461E"),
}
CHILL = ('<linearGradient id="chill" x2="0" y2="1"><stop stop-color="#4A8DFF"/>'
         '<stop offset=".6" stop-color="#9BD4FF" stop-opacity="0"/></linearGradient>')


def paint(fill):
    return fill if fill.startswith("#") else f"url(#{fill})"


def path(d, fill, opacity=1, stroke=None):
    edge = f' stroke="{stroke}" stroke-width="1.8" stroke-linejoin="round"' if stroke else ""
    return f'<path d="{d}" fill="{paint(fill)}" opacity="{opacity}"{edge}/>'


def line(d, colour, width, opacity=1):
    return (f'<path d="{d}" fill="none" stroke="{paint(colour)}" stroke-width="{width}" opacity="{opacity}" '
            'stroke-linecap="round" stroke-linejoin="round"/>')


def circle(x, y, radius, fill):
    return f'<circle cx="{x:.4g}" cy="{y:.4g}" r="{radius}" fill="{paint(fill)}"/>'


def ellipse(x, y, rx, ry, fill, opacity=1, turn=0):
    return (f'<ellipse cx="{x:.4g}" cy="{y:.4g}" rx="{rx}" ry="{ry}" fill="{paint(fill)}" opacity="{opacity}" '
            f'transform="rotate({turn} {x:.4g} {y:.4g})"/>')


def rect(x, y, width, height, radius, fill):
    return f'<rect x="{x}" y="{y}" width="{width}" height="{height}" rx="{radius}" fill="{paint(fill)}"/>'


def group(content, transform):
    return f'<g transform="{transform}">{content}</g>'


def shine(d):
    return line(d, "#fff", 3.5, 0.6)


def sparkle(x, y, size):
    return group(path("M0-1Q.15-.15 1 0Q.15.15 0 1Q-.15.15-1 0Q-.15-.15 0-1Z", "#FFFBE0"),
                 f"translate({x} {y}) scale({size})")


def heart(x, y, scale, turn=0):
    shape = path("M0-22C-14-48-48-36-46-8C-44 16-14 30 0 44C14 30 44 16 46-8C48-36 14-48 0-22Z", "red")
    return group(shape + ellipse(-24, -16, 10, 6, "#fff", 0.6, -40), f"translate({x} {y}) rotate({turn}) scale({scale})")


def save(name, picture):
    used = [f'<radialGradient id="{key}" cx=".38" cy=".28" r=".82"><stop stop-color="{lit}"/>'
            f'<stop offset=".55" stop-color="{middle}"/><stop offset="1" stop-color="{shaded}"/></radialGradient>'
            for key, (lit, middle, shaded) in GRADIENTS.items() if f"(#{key})" in picture]
    if "(#chill)" in picture:
        used.append(CHILL)
    file = ART / f"{name}.svg"
    file.parent.mkdir(parents=True, exist_ok=True)
    file.write_text('<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">\n'
                    f'<defs>{"".join(used)}</defs>\n{picture}\n</svg>\n')
