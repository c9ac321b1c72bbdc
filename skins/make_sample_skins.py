#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the pictures of the sample skins and writes each skin's folder
(skin.ini and 24-bit BMP pictures). Standard library only. Run it again after
changing a drawing:  python3 skins/make_sample_skins.py
The build compiles every folder into build/bin/skins/<name>.gm1 with vp-skin.
"""
import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
MAGENTA = (255, 0, 255)
KEY_GREEN = (0, 255, 0)


# ---------------------------------------------------------------- drawing

class Canvas:
    def __init__(self, w, h, bg=(0, 0, 0)):
        self.w, self.h = w, h
        self.px = [[bg] * w for _ in range(h)]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def blend(self, x, y, c, a):
        if a <= 0 or not (0 <= x < self.w and 0 <= y < self.h):
            return
        a = min(a, 1.0)
        o = self.px[y][x]
        self.px[y][x] = tuple(int(round(o[i] + (c[i] - o[i]) * a)) for i in range(3))

    def rect(self, x, y, w, h, c):
        for yy in range(max(0, y), min(self.h, y + h)):
            row = self.px[yy]
            for xx in range(max(0, x), min(self.w, x + w)):
                row[xx] = c

    def polygon(self, pts, c, samples=4):
        """Anti-aliased polygon by sub-pixel sampling of its bounding box."""
        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]
        x0, x1 = int(math.floor(min(xs))), int(math.ceil(max(xs)))
        y0, y1 = int(math.floor(min(ys))), int(math.ceil(max(ys)))
        n = len(pts)
        step = 1.0 / samples
        offs = [(i + 0.5) * step for i in range(samples)]
        for y in range(max(0, y0), min(self.h, y1 + 1)):
            for x in range(max(0, x0), min(self.w, x1 + 1)):
                hit = 0
                for oy in offs:
                    py = y + oy
                    for ox in offs:
                        px = x + ox
                        inside = False
                        j = n - 1
                        for i in range(n):
                            xi, yi = pts[i]
                            xj, yj = pts[j]
                            if (yi > py) != (yj > py) and px < (xj - xi) * (py - yi) / (yj - yi) + xi:
                                inside = not inside
                            j = i
                        hit += inside
                if hit:
                    self.blend(x, y, c, hit / (samples * samples))

    def disc(self, cx, cy, r, c, hard=False):
        for y in range(max(0, int(cy - r - 2)), min(self.h, int(cy + r + 3))):
            for x in range(max(0, int(cx - r - 2)), min(self.w, int(cx + r + 3))):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                if hard:
                    if d <= r:
                        self.set(x, y, c)
                else:
                    self.blend(x, y, c, r + 0.5 - d)

    def ring(self, cx, cy, r_in, r_out, c):
        for y in range(max(0, int(cy - r_out - 2)), min(self.h, int(cy + r_out + 3))):
            for x in range(max(0, int(cx - r_out - 2)), min(self.w, int(cx + r_out + 3))):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                a = min(r_out + 0.5 - d, d - r_in + 0.5)
                self.blend(x, y, c, a)

    def text(self, x, y, s, c, scale=1, gap=1):
        for ch in s:
            glyph = FONT.get(ch)
            if glyph is None:
                x += 3 * scale
                continue
            for gy, line in enumerate(glyph):
                for gx, bit in enumerate(line):
                    if bit == '#':
                        self.rect(x + gx * scale, y + gy * scale, scale, scale, c)
            x += (len(glyph[0]) + gap) * scale
        return x

    def paste(self, other, x, y):
        for yy in range(other.h):
            for xx in range(other.w):
                self.set(x + xx, y + yy, other.px[yy][xx])

    def save_bmp(self, path):
        row = (self.w * 3 + 3) & ~3
        data = bytearray()
        for y in range(self.h - 1, -1, -1):
            line = bytearray()
            for (r, g, b) in self.px[y]:
                line += bytes((b, g, r))
            line += b'\0' * (row - self.w * 3)
            data += line
        header = struct.pack('<2sIHHI', b'BM', 54 + len(data), 0, 0, 54)
        info = struct.pack('<IiiHHIIiiII', 40, self.w, self.h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
        with open(path, 'wb') as f:
            f.write(header + info + data)


def text_width(s, scale=1, gap=1):
    return sum(((len(FONT[ch][0]) if ch in FONT else 2) + gap) * scale for ch in s) - gap * scale


FONT = {
    'A': [".##.", "#..#", "#..#", "####", "#..#", "#..#", "#..#"],
    'D': ["###.", "#..#", "#..#", "#..#", "#..#", "#..#", "###."],
    'E': ["####", "#...", "#...", "###.", "#...", "#...", "####"],
    'F': ["####", "#...", "#...", "###.", "#...", "#...", "#..."],
    'H': ["#..#", "#..#", "#..#", "####", "#..#", "#..#", "#..#"],
    'I': ["###", ".#.", ".#.", ".#.", ".#.", ".#.", "###"],
    'M': ["#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"],
    'N': ["#..#", "##.#", "##.#", "#.##", "#.##", "#..#", "#..#"],
    'O': [".##.", "#..#", "#..#", "#..#", "#..#", "#..#", ".##."],
    'P': ["###.", "#..#", "#..#", "###.", "#...", "#...", "#..."],
    'R': ["###.", "#..#", "#..#", "###.", "#.#.", "#..#", "#..#"],
    'S': [".###", "#...", "#...", ".##.", "...#", "...#", "###."],
    'T': ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    'U': ["#..#", "#..#", "#..#", "#..#", "#..#", "#..#", ".##."],
    'L': ["#...", "#...", "#...", "#...", "#...", "#...", "####"],
    'V': ["#...#", "#...#", "#...#", "#...#", ".#.#.", ".#.#.", "..#.."],
    'W': ["#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"],
    '2': [".##.", "#..#", "...#", "..#.", ".#..", "#...", "####"],
    '4': ["..#.", ".##.", "#.#.", "#.#.", "####", "..#.", "..#."],
    '/': ["...#", "...#", "..#.", ".#..", ".#..", "#...", "#..."],
}


# ---------------------------------------------------------------- glyph strips

SEGMENTS = {  # which of a, b, c, d, e, f, g are lit
    0: "abcdef", 1: "bc", 2: "abdeg", 3: "abcdg", 4: "bcfg",
    5: "acdfg", 6: "acdefg", 7: "abc", 8: "abcdefg", 9: "abcdfg",
}


def seven_segment(cv, x, y, w, h, digit, on, off, t):
    """A slanted seven-segment digit in the cell (x, y, w, h); t = thickness."""
    slant = 0.12 * w
    m = t * 0.6
    l, r = x + m + slant * 0.5, x + w - m - slant * 0.5
    top, mid, bot = y + m, y + h / 2, y + h - m
    def sk(px, py):  # slant: higher points move right
        return (px + slant * (mid - py) / (h / 2) * 0.5, py)
    def hseg(yc):
        g = t * 0.15
        return [sk(l + g, yc), sk(l + g + t / 2, yc - t / 2), sk(r - g - t / 2, yc - t / 2),
                sk(r - g, yc), sk(r - g - t / 2, yc + t / 2), sk(l + g + t / 2, yc + t / 2)]
    def vseg(xc, y0, y1):
        g = t * 0.15
        return [sk(xc, y0 + g), sk(xc + t / 2, y0 + g + t / 2), sk(xc + t / 2, y1 - g - t / 2),
                sk(xc, y1 - g), sk(xc - t / 2, y1 - g - t / 2), sk(xc - t / 2, y0 + g + t / 2)]
    segs = {
        'a': hseg(top + t / 2), 'g': hseg(mid), 'd': hseg(bot - t / 2),
        'f': vseg(l + t / 2, top + t / 2, mid), 'b': vseg(r - t / 2, top + t / 2, mid),
        'e': vseg(l + t / 2, mid, bot - t / 2), 'c': vseg(r - t / 2, mid, bot - t / 2),
    }
    lit = SEGMENTS[digit] if digit is not None else ""
    for name, pts in segs.items():
        if off is not None and name not in lit:
            cv.polygon(pts, off, samples=3)
    for name in lit:
        cv.polygon(segs[name], on, samples=3)


def digit_strip(dw, sw, cw, h, bg, on, off, t):
    """Digits 0-9, slash, colon, dimmed colon."""
    cv = Canvas(10 * dw + sw + 2 * cw, h, bg)
    for d in range(10):
        seven_segment(cv, d * dw, 0, dw, h, d, on, off, t)
    sx = 10 * dw
    cv.polygon([(sx + sw * 0.7, h * 0.15), (sx + sw * 0.7 + t * 0.8, h * 0.15),
                (sx + sw * 0.3 + t * 0.8, h * 0.85), (sx + sw * 0.3, h * 0.85)], on, samples=3)
    for k, colour in enumerate((on, off if off is not None else bg)):
        cx = sx + sw + k * cw + cw / 2
        cv.disc(cx, h * 0.33, t * 0.55, colour)
        cv.disc(cx, h * 0.70, t * 0.55, colour)
    return cv


def string_strip(ww, aw, h, bg, fg, scale):
    """Weekday names Sunday..Saturday, then the 24-hour, AM and PM marks."""
    cv = Canvas(7 * ww + 3 * aw, h, bg)
    names = ["SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"]
    for i, n in enumerate(names):
        tw = text_width(n, scale)
        cv.text(i * ww + (ww - tw) // 2, (h - 7 * scale) // 2, n, fg, scale)
    for i, n in enumerate(["24H", "AM", "PM"]):
        tw = text_width(n, scale)
        cv.text(7 * ww + i * aw + (aw - tw) // 2, (h - 7 * scale) // 2, n, fg, scale)
    return cv


# ---------------------------------------------------------------- buttons

BUTTON_ICONS = {  # 10 x 10 pictures
    'move': ["....##....", "...####...", "....##....", ".#..##..#.", "##########",
             "##########", ".#..##..#.", "....##....", "...####...", "....##...."],
    'launcher': ["##.#######", "##.#######", "..........", "##.#######", "##.#######",
                 "..........", "##.#######", "##.#######", "..........", ".........."],
    'minimise': ["..........", "..........", "..........", "..........", "..........",
                 "..........", "..........", "##########", "##########", ".........."],
    'start': [".#........", ".###......", ".#####....", ".#######..", ".#########",
              ".#########", ".#######..", ".#####....", ".###......", ".#........"],
    'pause': [".###..###.", ".###..###.", ".###..###.", ".###..###.", ".###..###.",
              ".###..###.", ".###..###.", ".###..###.", ".###..###.", ".###..###."],
    'stop': ["..........", ".########.", ".########.", ".########.", ".########.",
             ".########.", ".########.", ".########.", ".########.", ".........."],
    'top': ["##########", "##########", "....##....", "...####...", "..######..",
            ".########.", "....##....", "....##....", "....##....", "....##...."],
    'locked': ["...####...", "..#....#..", "..#....#..", "..#....#..", ".########.",
               ".########.", ".####.###.", ".####.###.", ".########.", ".########."],
    'open': ["...####...", "..#....#..", "..#.......", "..#.......", ".########.",
             ".########.", ".####.###.", ".####.###.", ".########.", ".########."],
    'option': ["....##....", ".#.####.#.", "..######..", ".###..###.", "###....###",
               "###....###", ".###..###.", "..######..", ".#.####.#.", "....##...."],
    'exit': ["##......##", "###....###", ".###..###.", "..######..", "...####...",
             "...####...", "..######..", ".###..###.", "###....###", "##......##"],
}


def button_image(icon, size, face, edge, fg, accent, active=True):
    """Normal, hover and pressed frames side by side."""
    cv = Canvas(3 * size, size, face)
    for f in range(3):
        x0 = f * size
        base = [face, tuple(min(255, c + 28) for c in face), tuple(max(0, c - 30) for c in face)][f]
        cv.rect(x0, 0, size, size, base)
        for i in range(size):
            cv.set(x0 + i, 0, edge if f != 2 else tuple(max(0, c - 60) for c in face))
            cv.set(x0, i, edge if f != 2 else tuple(max(0, c - 60) for c in face))
            cv.set(x0 + i, size - 1, tuple(max(0, c - 60) for c in face) if f != 2 else edge)
            cv.set(x0 + size - 1, i, tuple(max(0, c - 60) for c in face) if f != 2 else edge)
        colour = (accent if f == 1 else fg) if active else tuple((a + b) // 2 for a, b in zip(fg, base))
        pic = BUTTON_ICONS[icon]
        ox = x0 + (size - 10) // 2 + (1 if f == 2 else 0)
        oy = (size - 10) // 2 + (1 if f == 2 else 0)
        for y, line in enumerate(pic):
            for x, bit in enumerate(line):
                if bit == '#':
                    cv.set(ox + x, oy + y, colour)
    return cv


# ---------------------------------------------------------------- skin.ini

def ini_text(sections):
    out = ["; Vantoro-Pendl skin source, written by make_sample_skins.py.",
           "; Pictures: base0..9, digit1..3, string1..3, hand1..3, button0..12 (.bmp or .png)."]
    for name, keys in sections:
        out.append("")
        out.append("[%s]" % name)
        for k, v in keys:
            if k.startswith(';'):
                out.append(k)
            else:
                out.append("%s=%s" % (k, v))
    return "\n".join(out) + "\n"


def triple(*colours):
    return " ".join("%d,%d,%d" % c for c in colours)


OFF_HAND = "01101010101_"
OFF_CAP = "0101_"
OFF_MARK = "0110010101_"
OFF_PICTURE = "0100101_"


def group(name, fmt="", mode=0, set_=1, pos=(0, 0)):
    return (name, [("format", fmt), ("drawMode", mode), ("set", set_), ("pos", "%d,%d" % pos)])


def off_dial(name):
    black = triple((0, 0, 0), (0, 0, 0), (0, 0, 0))
    return (name, [("drawMode", 0), ("pos", "0,0"), ("handSpec", OFF_HAND * 6),
                   ("capSpec", OFF_CAP * 3), ("markSpec", OFF_MARK * 3),
                   ("pictureSpec", OFF_PICTURE * 3)] +
            [(k, black) for k in ("handOutline", "handFill", "capOutline", "capFill",
                                  "markOutline", "markFill")])


def buttons(enabled_positions):
    out = []
    names = ["Move", "Launcher", "Minimise", "StartPause", "Stop", "Top", "Lock", "Option", "Exit"]
    for i in range(9):
        pos = enabled_positions.get(i)
        out.append(("button%d" % i, [("; " + names[i], None), ("enabled", 1 if pos else 0),
                                     ("pos", "%d,%d" % (pos or (0, 0)))]))
    return out


def write_skin(name, sections, pictures):
    folder = os.path.join(HERE, name)
    os.makedirs(folder, exist_ok=True)
    for f in os.listdir(folder):
        if f.endswith('.bmp') or f.endswith('.png'):
            os.remove(os.path.join(folder, f))
    for pname, cv in pictures.items():
        cv.save_bmp(os.path.join(folder, pname + '.bmp'))
    with open(os.path.join(folder, 'skin.ini'), 'w', newline='\n') as f:
        f.write(ini_text(sections))


# text1 and text2 are the skin's version (the skin page shows "text1.text2");
# the title leads the description line.
def header(title, kind, shape, author="Vantoro-Pendl", note="", version=("1", "0")):
    return ("header", [("text1", version[0]), ("text2", version[1]), ("sectionMark", 1),
                       ("text3", author), ("text4", ""), ("skinKind", kind),
                       ("text5", title + ": " + note if note else title), ("text6", ""),
                       ("shapeMode", shape)])


def metrics(**arrays):
    names = ["digitWidth", "slashWidth", "colonWidth", "weekdayWidth", "ampmWidth",
             "digitHeight", "stringHeight", "digitSpace", "stringSpace", "dialWidth", "dialHeight"]
    return ("metrics", [(n, ",".join(str(v) for v in arrays.get(n, (0, 0, 0)))) for n in names])


def animation(images, durations):
    return ("animation", [("image", ",".join(map(str, images))),
                          ("duration", ",".join(map(str, durations)))])


# ---------------------------------------------------------------- (a) round analog

def round_analog():
    size = 240
    c = size / 2
    cv = Canvas(size, size, MAGENTA)
    rim_dark, rim_light = (40, 46, 58), (120, 130, 150)
    # Hard outer edge: the window keeps every pixel that is not exactly magenta.
    cv.disc(c, c, 119, rim_dark, hard=True)
    cv.ring(c, c, 108, 116, rim_light)
    # face with a soft vertical gradient
    for y in range(size):
        for x in range(size):
            d = math.hypot(x + 0.5 - c, y + 0.5 - c)
            if d < 108.5:
                k = y / size
                face = (int(250 - 18 * k), int(246 - 22 * k), int(236 - 30 * k))
                cv.blend(x, y, face, min(1.0, 108.5 - d))
    ink = (36, 40, 52)
    for i in range(60):
        a = math.radians(i * 6)
        big = i % 5 == 0
        r0, r1 = (86 if i % 15 == 0 else 90) if big else 97, 103
        w = (3.2 if i % 15 == 0 else 2.2) if big else 0.9
        s, co = math.sin(a), math.cos(a)
        px, py = co * w / 2, s * w / 2
        pts = [(c + s * r0 - px, c - co * r0 - py), (c + s * r1 - px, c - co * r1 - py),
               (c + s * r1 + px, c - co * r1 + py), (c + s * r0 + px, c - co * r0 + py)]
        cv.polygon(pts, ink)
    tw = text_width("VANTORO", 1)
    cv.text(int(c - tw / 2), 70, "VANTORO", (150, 60, 50))
    tw = text_width("PENDL", 1)
    cv.text(int(c - tw / 2), 160, "PENDL", (110, 116, 130))

    hand = Canvas(13, 13, KEY_GREEN)  # red bead ridden by the second hand's tail
    hand.disc(6.5, 6.5, 5.5, (190, 30, 30), hard=True)
    hand.disc(5.0, 5.0, 1.6, (255, 200, 190), hard=True)

    navy, dark, red, gold, white = (34, 44, 70), (12, 14, 22), (200, 32, 32), (210, 170, 60), (250, 250, 245)
    hands = ("11501071120_"   # hour: kite, 0.55 long, half width 7
             "11201050220_"   # hour tail: base triangle, 0.10
             "11401051620_"   # minute: diamond, 0.80, half width 5
             "11201040320_"   # minute tail
             "11101002225_"   # second: 1.5 px line, 0.88
             "11101000525_")  # second tail: 0.20
    dial = ("dial0", [("drawMode", 1), ("pos", "0,0"), ("handSpec", hands),
                      ("capSpec", "1114_1108_1104_"),
                      ("markSpec", "0110010101_" "1120061720_" "1110060710_"),
                      ("pictureSpec", "0100101_0100101_1110420_"),
                      ("; red,green,blue for the hour, minute and second hand (caps: cap 1, 2, 3)", None),
                      ("handOutline", triple(dark, dark, red)),
                      ("handFill", triple(navy, navy, red)),
                      ("capOutline", triple(dark, red, gold)),
                      ("capFill", triple(navy, red, gold)),
                      ("markOutline", triple(dark, dark, red)),
                      ("markFill", triple(white, white, white))])
    sections = [header("Round analog", 1, 2, note="hands, caps, marks and a picture"),
                metrics(digitWidth=(2, 2, 2), slashWidth=(2, 2, 2), colonWidth=(2, 2, 2),
                        weekdayWidth=(2, 2, 2), ampmWidth=(2, 2, 2), digitSpace=(1, 1, 1),
                        stringSpace=(1, 1, 1), dialWidth=(size, 0, 0), dialHeight=(size, 0, 0))]
    sections += [group("number%d" % g) for g in range(6)]
    sections += [group("string%d" % g) for g in range(3)]
    sections += [group("countdown")]
    sections += [dial, off_dial("dial1"), off_dial("dial2")]
    sections += buttons({})
    sections += [animation(range(10), [0] * 10)]
    write_skin("round-analog", sections, {"base0": cv, "hand1": hand})


# ---------------------------------------------------------------- (b) wide digital

def wide_digital():
    """Time with seconds, the full date, weekday, AM/PM mark, era year, the
    countdown in the time's place, and a bar of all nine buttons."""
    w, h = 400, 124
    frame, plate, panel = (70, 78, 90), (40, 46, 56), (14, 20, 26)
    cv = Canvas(w, h, frame)
    cv.rect(2, 2, w - 4, h - 4, plate)
    cv.rect(6, 6, 300, 68, panel)    # time
    cv.rect(6, 78, 300, 20, panel)   # date
    cv.rect(310, 6, 84, 92, panel)   # weekday, mark, era year
    cv.text(318, 80, "ERA", (90, 110, 120))
    on, off = (120, 235, 255), (28, 44, 52)
    big = digit_strip(30, 14, 12, 50, panel, on, off, 5)
    small = digit_strip(10, 8, 6, 14, panel, on, off, 2)
    strings = string_strip(34, 34, 14, panel, (255, 196, 90), 1)

    tx = 6 + (300 - 204) // 2  # "Ho::Mi::Se": 6 x 30 + 2 x 12
    dx = 6 + (300 - 96) // 2   # "Y4//Mo//Da": 8 x 10 + 2 x 8
    cx = 6 + (300 - 132) // 2  # "Mi::Se": 4 x 30 + 12
    sections = [header("Wide digital", 2, 1, note="seconds, date, era year, countdown, nine buttons"),
                metrics(digitWidth=(30, 10, 2), slashWidth=(14, 8, 2), colonWidth=(12, 6, 2),
                        weekdayWidth=(34, 2, 2), ampmWidth=(34, 2, 2), digitHeight=(50, 14, 0),
                        stringHeight=(14, 0, 0), digitSpace=(8, 4, 1), stringSpace=(4, 1, 1))]
    sections += [group("number0", "Ho::Mi::Se", 3, 1, (tx, 15)),
                 group("number1", "Y4//Mo//Da", 1, 2, (dx, 81)),
                 group("number2", "Jc", 1, 2, (352, 79)),
                 group("number3"), group("number4"), group("number5")]
    sections += [group("string0", "Wk", 1, 1, (335, 18)),
                 group("string1", "2h", 1, 1, (335, 44)),
                 group("string2")]
    sections += [group("countdown", "Mi::Se", 1, 1, (cx, 15))]
    sections += [off_dial("dial0"), off_dial("dial1"), off_dial("dial2")]
    sections += buttons({b: (w - 6 - 9 * 18 + b * 18, 102) for b in range(9)})
    sections += [animation(range(10), [0] * 10)]

    face, edge, fg, accent = (58, 66, 78), (110, 120, 134), (200, 214, 226), (120, 235, 255)
    icons = ['move', 'launcher', 'minimise', 'start', 'pause', 'stop', 'stop', 'top', 'top',
             'locked', 'open', 'option', 'exit']
    pictures = {"base0": cv, "digit1": big, "digit2": small, "string1": strings}
    for i, icon in enumerate(icons):
        active = i not in (6, 8)  # Stop while idle and Top while off look dimmed
        pictures["button%d" % i] = button_image(icon, 16, face, edge, fg, accent, active)
    write_skin("wide-digital", sections, pictures)


# ---------------------------------------------------------------- (c) animated

def animated():
    """A night-sky clock whose stars twinkle and whose moon glides: four
    background frames of half a second each."""
    w, h = 220, 90
    frames = []
    stars = [(14, 12), (40, 30), (63, 9), (92, 22), (120, 8), (150, 28), (176, 14), (204, 34),
             (28, 70), (196, 74), (110, 80), (60, 82)]
    for f in range(4):
        cv = Canvas(w, h)
        for y in range(h):
            k = y / h
            col = (int(10 + 16 * k), int(14 + 24 * k), int(40 + 50 * k))
            cv.rect(0, y, w, 1, col)
        for i, (sx, sy) in enumerate(stars):
            phase = (i + f) % 4
            bright = [255, 170, 90, 170][phase]
            cv.disc(sx + 0.5, sy + 0.5, 1.4 if phase == 0 else 0.9, (bright, bright, int(bright * 0.85)))
        mx = 180 + f * 3
        cv.disc(mx, 56, 11, (240, 232, 190))
        cv.disc(mx + 5, 52, 10, (int(10 + 16 * 0.6), int(14 + 24 * 0.6), int(40 + 50 * 0.6)))
        cv.rect(0, 0, w, 1, (90, 100, 140))
        cv.rect(0, h - 1, w, 1, (90, 100, 140))
        cv.rect(0, 0, 1, h, (90, 100, 140))
        cv.rect(w - 1, 0, 1, h, (90, 100, 140))
        frames.append(cv)
    # glyphs on black, drawn transparently over the sky (draw mode 2)
    big = digit_strip(26, 12, 10, 42, (0, 0, 0), (255, 240, 200), None, 4)
    small = digit_strip(11, 8, 6, 18, (0, 0, 0), (200, 210, 255), None, 2.4)
    strings = string_strip(26, 22, 11, (0, 0, 0), (200, 210, 255), 1)
    sections = [header("Night sky", 1, 1, note="background animation"),
                metrics(digitWidth=(26, 11, 2), slashWidth=(12, 8, 2), colonWidth=(10, 6, 2),
                        weekdayWidth=(26, 2, 2), ampmWidth=(22, 2, 2), digitHeight=(42, 18, 0),
                        stringHeight=(11, 0, 0), digitSpace=(4, 2, 1), stringSpace=(2, 1, 1))]
    sections += [group("number0", "Hs::Mi", 2, 1, (14, 14)),
                 group("number1", "Se", 2, 2, (140, 38)),
                 group("number2", "Mh//Dy", 4, 2, (14, 64)),
                 group("number3"), group("number4"), group("number5")]
    sections += [group("string0", "Wk", 2, 1, (80, 68)),
                 group("string1", "2h", 2, 1, (140, 16)),
                 group("string2")]
    sections += [group("countdown", "Mn::Se", 2, 2, (14, 64))]
    sections += [off_dial("dial0"), off_dial("dial1"), off_dial("dial2")]
    sections += buttons({})
    sections += [animation([0, 1, 2, 3, 0, 0, 0, 0, 0, 0], [1, 1, 1, 1, 0, 0, 0, 0, 0, 0])]
    pictures = {"base%d" % i: cv for i, cv in enumerate(frames)}
    pictures.update({"digit1": big, "digit2": small, "string1": strings})
    write_skin("night-sky", sections, pictures)


if __name__ == '__main__':
    round_analog()
    wide_digital()
    animated()
