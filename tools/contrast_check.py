#!/usr/bin/env python3
"""Measures the contrast of the game's text, buttons and pieces in the README's pictures.

Colours are read from docs/pictures/*.png (drawn by the game offscreen, see scripts/pictures.sh),
each from a known region of the 360 x 640 picture, and compared with WCAG's contrast ratio: 4.5:1
for small text, 3:1 for large text and for buttons and pieces. The pictures of play all stand on
one ground colour, so whatever meets the ground is also measured against every ground colour of
content/settings/GroundColorsSettings.json in its place. Prints a table; exits 1 when a pairing
falls below its threshold, unless it is one of KNOWN_BELOW (then it is listed, not failed).

Usage: tools/contrast_check.py [REPO_ROOT]
"""
import json
import struct
import sys
import zlib
from collections import Counter
from pathlib import Path

TEXT, LARGE, UI = 4.5, 3.0, 3.0

# Pairings below their threshold in today's pictures: shown in the table, left for a colour pass
# (changing colours redraws every picture that other tests compare).
KNOWN_BELOW = {
    "battle: level label text / ground",
    "win: LEVEL COMPLETE! text / ground",
    "title: PLAY button rim / ground",
    "title: PLAY button face / ground",
    "battle: enemy piece / ground",
}


def read_png(path):
    """8-bit RGB or RGBA, not interlaced: what the game's screenshots are."""
    data = path.read_bytes()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG file")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos : pos + 4])
        kind, body = data[pos + 4 : pos + 8], data[pos + 8 : pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
    if header is None:
        raise ValueError(f"{path}: no IHDR chunk")
    width, height, depth, colour_type, _, _, interlace = header
    if depth != 8 or colour_type not in (2, 6) or interlace:
        raise ValueError(f"{path}: only 8-bit RGB/RGBA pictures without interlacing are read")
    bpp = 4 if colour_type == 6 else 3
    raw, stride = zlib.decompress(idat), width * bpp
    rows, prev, i = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[i], bytearray(raw[i + 1 : i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b = prev[x]
            c = prev[x - bpp] if x >= bpp else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x : x + 3]) for x in range(0, stride, bpp)])
        prev = line
    return rows


def luminance(rgb):
    def linear(v):
        v /= 255
        return v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4

    r, g, b = (linear(v) for v in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def ratio(a, b):
    la, lb = sorted((luminance(a), luminance(b)))
    return (lb + 0.05) / (la + 0.05)


def pixels(rows, box):
    x0, y0, x1, y1 = box
    return [rows[y][x] for y in range(y0, y1) for x in range(x0, x1)]


def mode(rows, box, away_from=(), darker_than=None):
    """The commonest colour of the box, among pixels that differ from every colour of away_from
    (anti-aliased edges blend into their neighbours and stay rare)."""
    found = Counter(
        p
        for p in pixels(rows, box)
        if all(ratio(p, q) >= 1.25 for q in away_from)
        and (darker_than is None or luminance(p) < luminance(darker_than))
    )
    if not found:
        raise ValueError(f"no colour found in {box}")
    return found.most_common(1)[0][0]


def body(rows, box, is_side):
    """A piece's body colour: its shading runs light to dark, so the median by luminance."""
    found = sorted((p for p in pixels(rows, box) if is_side(p)), key=luminance)
    if len(found) < 10:
        raise ValueError(f"no piece found in {box}")
    return found[len(found) // 2]


def hexcode(rgb):
    return "#%02x%02x%02x" % rgb


def measure(root):
    pictures = root / "docs" / "pictures"
    settings = json.loads((root / "content" / "settings" / "GroundColorsSettings.json").read_text())
    grounds = [tuple(round(v * 255) for v in c[:3]) for c in settings["groundColors"]]
    rows = {name: read_png(pictures / f"{name}.png") for name in ("title", "battle", "win")}
    checks = []  # (name, a, b, threshold, on every ground)

    title = rows["title"]
    title_ground = mode(title, (0, 160, 360, 240))
    subtitle = mode(title, (60, 128, 300, 146), away_from=[title_ground])
    checks.append(("title: subtitle text / ground", subtitle, title_ground, TEXT, False))
    play_face = mode(title, (95, 515, 265, 560))
    play_text = mode(title, (95, 515, 265, 560), away_from=[play_face])
    play_rim = mode(title, (80, 500, 280, 575), away_from=[play_face, title_ground], darker_than=title_ground)
    checks.append(("title: PLAY caption / button face", play_text, play_face, LARGE, False))
    checks.append(("title: PLAY button rim / ground", play_rim, title_ground, UI, False))
    checks.append(("title: PLAY button face / ground", play_face, title_ground, UI, False))
    # On the title's dark ground the settings button shows by its light face.
    gear_face = mode(title, (8, 8, 58, 58), away_from=[title_ground])
    checks.append(("title: settings button face / ground", gear_face, title_ground, UI, False))

    battle = rows["battle"]
    ground = mode(battle, (0, 500, 360, 640))
    label_text = mode(battle, (130, 25, 230, 52), away_from=[ground])
    label_outline = mode(battle, (130, 25, 230, 52), away_from=[ground, label_text], darker_than=ground)
    checks.append(("battle: level label text / outline", label_text, label_outline, LARGE, False))
    checks.append(("battle: level label text / ground", label_text, ground, LARGE, True))
    restart_rim = mode(battle, (300, 8, 352, 58), away_from=[ground], darker_than=ground)
    checks.append(("battle: restart button rim / ground", restart_rim, ground, UI, True))
    floor = mode(battle, (60, 360, 300, 420))
    army = body(battle, (200, 255, 235, 295), lambda p: p[2] > p[0] + 80 and p[2] > p[1] + 40)
    enemy = body(battle, (150, 255, 185, 295), lambda p: p[0] > p[1] + 80 and p[0] > p[2] + 60)
    checks.append(("battle: army piece / floor", army, floor, UI, False))
    checks.append(("battle: enemy piece / floor", enemy, floor, UI, False))
    checks.append(("battle: army piece / ground", army, ground, UI, True))
    checks.append(("battle: enemy piece / ground", enemy, ground, UI, True))

    win = rows["win"]
    banner_text = mode(win, (60, 90, 300, 118), away_from=[ground])
    banner_outline = mode(win, (60, 90, 300, 118), away_from=[ground, banner_text], darker_than=ground)
    checks.append(("win: LEVEL COMPLETE! text / outline", banner_text, banner_outline, LARGE, False))
    checks.append(("win: LEVEL COMPLETE! text / ground", banner_text, ground, LARGE, True))
    go_face = mode(win, (75, 492, 285, 528))
    go_text = mode(win, (75, 492, 285, 528), away_from=[go_face])
    go_rim = mode(win, (60, 480, 300, 540), away_from=[go_face, ground], darker_than=ground)
    checks.append(("win: CONTINUE caption / button face", go_text, go_face, LARGE, False))
    checks.append(("win: CONTINUE button rim / ground", go_rim, ground, UI, True))

    results = []  # (name, ground label, a, b, ratio, threshold)
    for name, a, b, threshold, every_ground in checks:
        results.append((name, "pictured", a, b, ratio(a, b), threshold))
        if every_ground:
            for i, other in enumerate(grounds):
                results.append((name, f"ground {i}", a, other, ratio(a, other), threshold))
    return results


def main():
    root = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent)
    try:
        results = measure(root)
    except (OSError, ValueError, KeyError) as error:
        print(f"contrast_check: {error}", file=sys.stderr)
        return 2
    failed, known = [], set()
    print(f"{'pairing':40} {'ground':9} {'colours':17} {'ratio':>6} {'needs':>5}")
    for name, where, a, b, value, threshold in results:
        verdict = "ok"
        if value < threshold:
            if name in KNOWN_BELOW:
                verdict = "below (known)"
                known.add(name)
            else:
                verdict = "BELOW"
                failed.append(f"{name} on {where}")
        print(f"{name:40} {where:9} {hexcode(a)}/{hexcode(b)} {value:6.2f} {threshold:5.1f}  {verdict}")
    for name in sorted(KNOWN_BELOW - known):
        print(f"note: '{name}' now meets its threshold on every ground; take it off KNOWN_BELOW")
    if failed:
        print("contrast below the threshold: " + "; ".join(failed), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
