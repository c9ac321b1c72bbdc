#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the built-in skin and the chip pictures and writes them as 24-bit BMP
files into the resources folder. Standard library only; run it again after
changing a drawing:  python3 resources/tools/make_resources.py
"""
import math
import os
import struct

OUT = os.path.normpath(os.path.join(os.path.dirname(__file__), '..'))


class Canvas:
    def __init__(self, w, h, bg=(0, 0, 0)):
        self.w, self.h = w, h
        self.px = [[bg for _ in range(w)] for _ in range(h)]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def blend(self, x, y, c, a):
        if a <= 0 or not (0 <= x < self.w and 0 <= y < self.h):
            return
        o = self.px[y][x]
        self.px[y][x] = tuple(int(round(o[i] + (c[i] - o[i]) * a)) for i in range(3))

    def rect(self, x, y, w, h, c):
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                self.set(xx, yy, c)

    def frame(self, x, y, w, h, c):
        for xx in range(x, x + w):
            self.set(xx, y, c)
            self.set(xx, y + h - 1, c)
        for yy in range(y, y + h):
            self.set(x, yy, c)
            self.set(x + w - 1, yy, c)

    def shape(self, inside, box, c, ss=4):
        """Fills every pixel of box (x0, y0, x1, y1) by its covered share."""
        x0, y0, x1, y1 = (int(math.floor(box[0])), int(math.floor(box[1])),
                          int(math.ceil(box[2])), int(math.ceil(box[3])))
        for y in range(max(0, y0), min(self.h, y1 + 1)):
            for x in range(max(0, x0), min(self.w, x1 + 1)):
                n = 0
                for sy in range(ss):
                    for sx in range(ss):
                        if inside(x + (sx + 0.5) / ss, y + (sy + 0.5) / ss):
                            n += 1
                self.blend(x, y, c, n / (ss * ss))

    def polygon(self, pts, c):
        def inside(px, py):
            odd = False
            j = len(pts) - 1
            for i in range(len(pts)):
                xi, yi = pts[i]
                xj, yj = pts[j]
                if (yi > py) != (yj > py) and px < (xj - xi) * (py - yi) / (yj - yi) + xi:
                    odd = not odd
                j = i
            return odd
        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]
        self.shape(inside, (min(xs), min(ys), max(xs), max(ys)), c)

    def ellipse(self, cx, cy, rx, ry, c, inner=0.0):
        def inside(px, py):
            d = ((px - cx) / rx) ** 2 + ((py - cy) / ry) ** 2
            if d > 1.0:
                return False
            if inner > 0:
                return ((px - cx) / (rx - inner)) ** 2 + ((py - cy) / (ry - inner)) ** 2 >= 1.0
            return True
        self.shape(inside, (cx - rx, cy - ry, cx + rx, cy + ry), c)

    def line(self, x0, y0, x1, y1, width, c):
        dx, dy = x1 - x0, y1 - y0
        n = math.hypot(dx, dy) or 1.0
        ox, oy = -dy / n * width / 2, dx / n * width / 2
        self.polygon([(x0 + ox, y0 + oy), (x1 + ox, y1 + oy), (x1 - ox, y1 - oy), (x0 - ox, y0 - oy)], c)

    def paste(self, other, x, y):
        for yy in range(other.h):
            for xx in range(other.w):
                self.set(x + xx, y + yy, other.px[yy][xx])

    def save(self, name):
        row = (self.w * 3 + 3) & ~3
        data = bytearray()
        for y in range(self.h - 1, -1, -1):
            line = bytearray()
            for (r, g, b) in self.px[y]:
                line += bytes((b, g, r))
            line += b'\0' * (row - len(line))
            data += line
        head = struct.pack('<2sIHHI', b'BM', 54 + len(data), 0, 0, 54)
        info = struct.pack('<IiiHHIIiiII', 40, self.w, self.h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
        with open(os.path.join(OUT, name + '.bmp'), 'wb') as f:
            f.write(head + info + data)


# --- pixel fonts -------------------------------------------------------------

FONT5x7 = {
    'A': [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    'D': ["####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."],
    'E': ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    'F': ["#####", "#....", "#....", "####.", "#....", "#....", "#...."],
    'H': ["#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    'I': [".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."],
    'M': ["#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"],
    'N': ["#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"],
    'O': [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    'P': ["####.", "#...#", "#...#", "####.", "#....", "#....", "#...."],
    'R': ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    'S': [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
    'T': ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    'U': ["#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    'W': ["#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"],
    '>': ["#....", ".#...", "..#..", "...#.", "..#..", ".#...", "#...."],
    '_': [".....", ".....", ".....", ".....", ".....", ".....", "#####"],
}
FONT4x7 = {  # narrow glyphs for the three-character 24-hour mark
    '2': [".##.", "#..#", "...#", "..#.", ".#..", "#...", "####"],
    '4': ["..#.", ".##.", "#.#.", "#.#.", "####", "..#.", "..#."],
    'H': ["#..#", "#..#", "#..#", "####", "#..#", "#..#", "#..#"],
}
# Small digits, 5 x 9, drawn doubled sideways for weight.
DIGIT5x9 = [
    [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    ["..#..", ".##..", "#.#..", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"],
    [".###.", "#...#", "....#", "....#", "...#.", "..#..", ".#...", "#....", "#####"],
    [".###.", "#...#", "....#", "....#", "..##.", "....#", "....#", "#...#", ".###."],
    ["...#.", "..##.", ".#.#.", "#..#.", "#..#.", "#####", "...#.", "...#.", "...#."],
    ["#####", "#....", "#....", "####.", "....#", "....#", "....#", "#...#", ".###."],
    ["..##.", ".#...", "#....", "#....", "####.", "#...#", "#...#", "#...#", ".###."],
    ["#####", "....#", "....#", "...#.", "...#.", "..#..", "..#..", ".#...", ".#..."],
    [".###.", "#...#", "#...#", "#...#", ".###.", "#...#", "#...#", "#...#", ".###."],
    [".###.", "#...#", "#...#", "#...#", ".####", "....#", "....#", "...#.", ".##.."],
]


def draw_text(cv, x, y, text, c, font=FONT5x7, w=5, gap=1, bold=False):
    for ch in text:
        rows = font[ch]
        for ry, row in enumerate(rows):
            for rx, b in enumerate(row):
                if b == '#':
                    cv.set(x + rx, y + ry, c)
                    if bold:
                        cv.set(x + rx + 1, y + ry, c)
        x += w + gap + (1 if bold else 0)


def text_width(text, w=5, gap=1, bold=False):
    return len(text) * (w + gap + (1 if bold else 0)) - gap


# --- the built-in skin ----------------------------------------------------------

LCD = (96, 236, 188)
LCD_DIM = (22, 64, 52)
PANEL = (0, 0, 0)

SEGMENTS = {  # a top, b top-right, c bottom-right, d bottom, e bottom-left, f top-left, g middle
    0: 'abcdef', 1: 'bc', 2: 'abdeg', 3: 'abcdg', 4: 'bcfg',
    5: 'acdfg', 6: 'acdefg', 7: 'abc', 8: 'abcdefg', 9: 'abcdfg',
}


def seven_segment(cv, ox, digit, c, left, right, top, bottom, t, gap):
    mid = (top + bottom) / 2
    h = t / 2

    def hseg(y, a, b):
        cv.polygon([(a, y), (a + h, y - h), (b - h, y - h), (b, y), (b - h, y + h), (a + h, y + h)], c)

    def vseg(x, a, b):
        cv.polygon([(x, a), (x + h, a + h), (x + h, b - h), (x, b), (x - h, b - h), (x - h, a + h)], c)

    segs = SEGMENTS[digit]
    if 'a' in segs: hseg(top, ox + left + gap, ox + right - gap)
    if 'g' in segs: hseg(mid, ox + left + gap, ox + right - gap)
    if 'd' in segs: hseg(bottom, ox + left + gap, ox + right - gap)
    if 'f' in segs: vseg(ox + left, top + gap, mid - gap)
    if 'b' in segs: vseg(ox + right, top + gap, mid - gap)
    if 'e' in segs: vseg(ox + left, mid + gap, bottom - gap)
    if 'c' in segs: vseg(ox + right, mid + gap, bottom - gap)


def count1():
    # digits 30 wide, slash, colon, dimmed colon 12 wide, 42 high
    cv = Canvas(336, 42, PANEL)
    for d in range(10):
        seven_segment(cv, d * 30, d, LCD, 6.5, 23.5, 4.5, 37.5, 5, 1.0)
    cv.line(300 + 9.5, 7, 300 + 2.5, 35, 3, LCD)
    for i, col in ((0, LCD), (1, LCD_DIM)):
        x = 312 + i * 12
        cv.rect(x + 4, 13, 4, 4, col)
        cv.rect(x + 4, 25, 4, 4, col)
    cv.save('COUNT1')


def count2():
    cv = Canvas(104, 14, PANEL)
    for d in range(10):
        draw_text(cv, d * 8 + 1, 2, '0', LCD, font={'0': DIGIT5x9[d]}, w=5, bold=True)
    cv.line(80 + 6.5, 2, 80 + 1.5, 11, 1.6, LCD)
    for i, col in ((0, LCD), (1, LCD_DIM)):
        x = 88 + i * 8
        cv.rect(x + 3, 4, 2, 2, col)
        cv.rect(x + 3, 8, 2, 2, col)
    cv.save('COUNT2')


def string1():
    cv = Canvas(244, 12, PANEL)
    names = ['SUN', 'MON', 'TUE', 'WED', 'THU', 'FRI', 'SAT']
    for i, n in enumerate(names):
        col = (255, 120, 112) if i == 0 else (118, 170, 255) if i == 6 else (226, 230, 236)
        draw_text(cv, i * 28 + (28 - text_width(n)) // 2, 3, n, col)
    amber = (255, 196, 84)
    draw_text(cv, 196 + (16 - text_width('24H', w=4)) // 2, 3, '24H', amber, font=FONT4x7, w=4)
    for i, n in ((1, 'AM'), (2, 'PM')):
        draw_text(cv, 196 + i * 16 + (16 - text_width(n)) // 2, 3, n, amber)
    cv.save('STRING1')


FRAME_LIGHT = (206, 211, 219)
FRAME_EDGE = (118, 124, 136)
FRAME_SHADE = (92, 98, 110)


def base_main():
    cv = Canvas(170, 85, FRAME_LIGHT)
    cv.frame(0, 0, 170, 85, FRAME_EDGE)
    cv.rect(1, 1, 168, 1, (236, 239, 244))
    cv.rect(1, 1, 1, 83, (236, 239, 244))
    # display panel with a sunken edge
    cv.rect(4, 4, 140, 77, PANEL)
    cv.rect(3, 3, 142, 1, FRAME_SHADE)
    cv.rect(3, 3, 1, 79, FRAME_SHADE)
    cv.rect(3, 81, 142, 1, (238, 240, 245))
    cv.rect(144, 3, 1, 79, (238, 240, 245))
    # a faint rule between the time and the date line
    cv.rect(10, 56, 126, 1, (34, 44, 48))
    # button column
    cv.rect(147, 3, 20, 79, (190, 196, 206))
    cv.frame(147, 3, 20, 79, (160, 166, 178))
    cv.save('BASE_MAIN')


BUTTON_FRAMES = [
    # face, border, icon, icon offset
    ((222, 225, 232), (136, 142, 154), (44, 50, 62), 0),
    ((176, 214, 255), (58, 118, 204), (16, 44, 92), 0),
    ((72, 122, 196), (26, 54, 110), (255, 255, 255), 1),
]

ICONS = {
    'MINI': ["........", "........", "........", "........", "........",
             ".######.", ".######.", "........"],
    'LOCK_ON': ["..####..", ".#....#.", ".#....#.", "########", "########",
                "###..###", "########", "########"],
    'LOCK_OF': ["..####..", ".#....#.", ".#......", "########", "########",
                "###..###", "########", "########"],
    'OPT': ["...##...", ".######.", ".##..##.", "##....##", "##....##",
            ".##..##.", ".######.", "...##..."],
    'END': ["##....##", ".##..##.", "..####..", "...##...", "..####..",
            ".##..##.", "##....##", "........"],
}


def button(name):
    cv = Canvas(48, 12)
    for f, (face, border, ink, off) in enumerate(BUTTON_FRAMES):
        x0 = f * 16
        cv.rect(x0, 0, 16, 12, face)
        cv.frame(x0, 0, 16, 12, border)
        if f == 2:  # pressed: shadow along the top and left inner edge
            cv.rect(x0 + 1, 1, 14, 1, (40, 80, 150))
            cv.rect(x0 + 1, 1, 1, 10, (40, 80, 150))
        for ry, row in enumerate(ICONS[name]):
            for rx, b in enumerate(row):
                if b == '#':
                    cv.set(x0 + 4 + rx + off, 2 + ry + off, ink)
    cv.save('SHORT_' + name)


def blank(name, size, corner):
    cv = Canvas(size, size, (255, 255, 255))
    for (x, y) in ((0, 0), (size - corner, 0), (0, size - corner), (size - corner, size - corner)):
        cv.rect(x, y, corner, corner, (0, 255, 0))
    cv.save(name)


# --- chips ------------------------------------------------------------------

WHITE = (255, 255, 255)


def icon_clock(cv, x):
    cv.ellipse(x + 16, 16, 13, 13, (60, 70, 90))
    cv.ellipse(x + 16, 16, 11, 11, (250, 250, 252))
    for k in range(12):
        a = k * math.pi / 6
        cv.line(x + 16 + 9 * math.sin(a), 16 - 9 * math.cos(a), x + 16 + 10.5 * math.sin(a),
                16 - 10.5 * math.cos(a), 1.2, (60, 70, 90))
    cv.line(x + 16, 16, x + 16, 8, 2, (30, 40, 60))
    cv.line(x + 16, 16, x + 22, 19, 2, (30, 40, 60))
    cv.ellipse(x + 16, 16, 1.6, 1.6, (220, 60, 60))


def icon_notice(cv, x):
    cv.polygon([(x + 16, 3), (x + 30, 28), (x + 2, 28)], (120, 90, 0))
    cv.polygon([(x + 16, 6), (x + 27.5, 26.5), (x + 4.5, 26.5)], (255, 206, 40))
    cv.rect(x + 15, 11, 3, 9, (40, 30, 0))
    cv.rect(x + 15, 22, 3, 3, (40, 30, 0))


def icon_media(cv, x):
    ink = (60, 90, 200)
    cv.rect(x + 12, 6, 2, 18, ink)
    cv.rect(x + 24, 3, 2, 18, ink)
    cv.polygon([(x + 12, 6), (x + 26, 3), (x + 26, 8), (x + 12, 11)], ink)
    cv.ellipse(x + 9.5, 24, 4.5, 3.5, ink)
    cv.ellipse(x + 21.5, 21, 4.5, 3.5, ink)


def icon_document(cv, x, ink=(70, 80, 100)):
    cv.polygon([(x + 6, 2), (x + 20, 2), (x + 27, 9), (x + 27, 30), (x + 6, 30)], ink)
    cv.polygon([(x + 7, 3), (x + 19.5, 3), (x + 26, 9.5), (x + 26, 29), (x + 7, 29)], WHITE)
    cv.polygon([(x + 19, 2.5), (x + 26.5, 10), (x + 19, 10)], (190, 196, 206))
    for y in (14, 18, 22):
        cv.rect(x + 10, y, 13, 1, (150, 160, 175))


def icon_none(cv, x):
    ink = (80, 110, 150)
    cv.ellipse(x + 16, 14, 14, 10, ink)
    cv.ellipse(x + 16, 14, 12.5, 8.5, (236, 244, 255))
    cv.polygon([(x + 9, 21), (x + 15, 22), (x + 6, 29)], ink)
    for k in range(3):
        cv.ellipse(x + 10 + 6 * k, 14, 1.6, 1.6, ink)


def icon_wallpaper(cv, x):
    cv.rect(x + 2, 5, 28, 22, (70, 80, 100))
    cv.rect(x + 4, 7, 24, 18, (150, 200, 255))
    cv.ellipse(x + 22, 12, 3, 3, (255, 210, 60))
    cv.polygon([(x + 4, 25), (x + 12, 13), (x + 19, 25)], (60, 150, 80))
    cv.polygon([(x + 13, 25), (x + 21, 17), (x + 28, 25)], (40, 120, 60))


def icon_power(cv, x):
    red = (210, 50, 50)
    cv.ellipse(x + 16, 17, 12, 12, red, inner=3)
    cv.rect(x + 11, 2, 10, 14, WHITE)
    cv.rect(x + 14, 3, 4, 14, red)


def icon_minimise(cv, x):
    cv.rect(x + 3, 5, 26, 22, (70, 80, 100))
    cv.rect(x + 4, 9, 24, 17, WHITE)
    cv.rect(x + 4, 6, 24, 3, (90, 130, 200))
    cv.rect(x + 8, 20, 12, 3, (40, 50, 70))


def icon_skin(cv, x):
    cv.ellipse(x + 16, 16, 14, 12, (120, 90, 60))
    cv.ellipse(x + 16, 16, 12.5, 10.5, (240, 214, 170))
    cv.ellipse(x + 21, 21, 3, 3, (120, 90, 60))
    cv.ellipse(x + 21, 21, 2, 2, WHITE)
    for (dx, dy, c) in ((9, 12, (220, 40, 40)), (15, 9, (40, 160, 60)), (21, 11, (40, 90, 220)),
                        (10, 19, (240, 200, 30))):
        cv.ellipse(x + dx, dy, 2.5, 2.5, c)


def icon_globe(cv, x):
    blue = (40, 110, 200)
    cv.ellipse(x + 16, 16, 13, 13, blue)
    cv.ellipse(x + 16, 16, 11.5, 11.5, (210, 232, 255))
    cv.ellipse(x + 16, 16, 5.5, 12, blue, inner=1.4)
    cv.rect(x + 4, 15, 24, 2, blue)
    cv.rect(x + 6, 9, 20, 1, blue)
    cv.rect(x + 6, 22, 20, 1, blue)
    cv.rect(x + 15, 4, 2, 24, blue)


def icon_mail(cv, x):
    ink = (90, 100, 120)
    cv.rect(x + 3, 7, 26, 19, ink)
    cv.rect(x + 4, 8, 24, 17, (255, 250, 235))
    cv.line(x + 4, 8.5, x + 16, 18, 1.6, ink)
    cv.line(x + 28, 8.5, x + 16, 18, 1.6, ink)


def icon_command(cv, x):
    cv.rect(x + 2, 5, 28, 22, (60, 64, 72))
    cv.rect(x + 3, 6, 26, 20, (16, 18, 22))
    draw_text(cv, x + 6, 10, '>_', (120, 240, 140), gap=2)


def icon_forced(cv, x):
    pts = []
    for k in range(8):
        a = math.pi / 8 + k * math.pi / 4
        pts.append((x + 16 + 14 * math.cos(a), 16 + 14 * math.sin(a)))
    cv.polygon(pts, (200, 30, 30))
    cv.rect(x + 14, 7, 4, 12, WHITE)
    cv.rect(x + 14, 21, 4, 4, WHITE)


def chip_mark():
    cv = Canvas(416, 32, WHITE)
    icons = [icon_clock, icon_notice, icon_media, icon_document, icon_none, icon_wallpaper,
             icon_power, icon_minimise, icon_skin, icon_globe, icon_mail, icon_command,
             icon_forced]
    for i, draw in enumerate(icons):
        draw(cv, i * 32)
    cv.save('chip_mark')


def chip_test(name, ink):
    cv = Canvas(12, 10, (236, 236, 236))
    cv.polygon([(3, 1), (10, 5), (3, 9)], ink)
    cv.save(name)


def chip_exe_missing():
    cv = Canvas(32, 32, WHITE)
    icon_document(cv, 0, ink=(150, 150, 160))
    cv.line(10, 12, 24, 26, 3, (210, 40, 40))
    cv.line(24, 12, 10, 26, 3, (210, 40, 40))
    cv.save('chip_exe_nl')


def single(name, draw):
    cv = Canvas(32, 32, WHITE)
    draw(cv, 0)
    cv.save(name)


def main():
    count1()
    count2()
    string1()
    base_main()
    for n in ICONS:
        button(n)
    blank('BLANK1', 40, 6)
    blank('BLANK2', 24, 4)
    blank('blank2', 24, 4)
    chip_mark()
    chip_test('chip_test_on', (30, 160, 60))
    chip_test('chip_test_of', (170, 170, 170))
    Canvas(32, 32, WHITE).save('chip_icon_nl')
    chip_exe_missing()
    single('chip_Http_nl', icon_globe)
    single('chip_Mail_nl', icon_mail)


if __name__ == '__main__':
    main()
