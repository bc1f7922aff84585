"""The ten items, each a panel on the floor with a picture of what it does:
blue panels help, dark red panels hinder, gold panels are the rare ones.
A green arrow means more, a red arrow less."""
from palette import *  # noqa: F401,F403
from pixelart import Canvas
from sprites_field import floor

GOOD = (PANEL_GOOD, PANEL_GOOD_LIGHT, PANEL_GOOD_DARK)
BAD = (PANEL_BAD, PANEL_BAD_LIGHT, PANEL_BAD_DARK)
RARE = (PANEL_GOLD, PANEL_GOLD_LIGHT, PANEL_GOLD_DARK)

# 3 x 5 letters for the "MAX" label
LETTERS = {
    'M': ['X.X', 'XXX', 'XXX', 'X.X', 'X.X'],
    'A': ['.X.', 'X.X', 'XXX', 'X.X', 'X.X'],
    'X': ['X.X', 'X.X', '.X.', 'X.X', 'X.X'],
}


def panel(colours):
    body, light, dark = colours
    c = floor()
    c.rect(3, 2, 28, 29, INK)
    c.rect(2, 3, 29, 28, INK)
    c.rect(3, 3, 28, 28, body)
    c.rect(3, 3, 28, 3, light)
    c.rect(3, 3, 3, 28, light)
    c.rect(4, 28, 28, 28, dark)
    c.rect(28, 4, 28, 28, dark)
    return c


def arrow(c, up):
    """A small arrow badge in the lower right corner."""
    colour = ARROW_UP if up else ARROW_DOWN
    if up:
        c.poly([(23, 17), (28, 22), (25, 22), (25, 27), (21, 27), (21, 22), (18, 22)], INK)
        c.poly([(23, 18), (27, 22), (24, 22), (24, 26), (22, 26), (22, 22), (19, 22)], colour)
    else:
        c.poly([(23, 28), (28, 23), (25, 23), (25, 18), (21, 18), (21, 23), (18, 23)], INK)
        c.poly([(23, 27), (27, 23), (24, 23), (24, 19), (22, 19), (22, 23), (19, 23)], colour)


def flame(c, x, y, big=False):
    """A flame whose base centre is (x, y)."""
    s = 1.2 if big else 1.0
    def pts(points):
        return [(x + round(px * s), y + round(py * s)) for px, py in points]
    c.poly(pts([(-6, -1), (-6, -6), (-3, -9), (-2, -13), (1, -10), (2, -15), (5, -9), (6, -5), (6, -1), (3, 2), (-3, 2)]), INK)
    c.poly(pts([(-5, -1), (-5, -6), (-2, -9), (-1, -12), (1, -9), (2, -13), (4, -8), (5, -5), (5, -1), (2, 1), (-2, 1)]), FIRE_RED)
    c.poly(pts([(-3, 0), (-3, -4), (0, -8), (3, -4), (3, 0)]), FIRE_ORANGE)
    c.poly(pts([(-1, 0), (-2, -3), (0, -5), (1, -3), (1, 0)]), FIRE_YELLOW)


def bomb(c, x, y):
    c.ellipse(x, y, 6, 6, INK)
    c.ellipse(x, y, 5, 5, BOMB_RED)
    c.ellipse(x + 1, y + 1, 4, 4, BOMB_RED_DARK)
    c.ellipse(x, y, 4, 4, BOMB_RED)
    c.rect(x - 2, y - 6, x + 2, y - 5, INK)
    c.pixels([(x - 2, y - 2), (x - 1, y - 3)], BOMB_RED_LIGHT)
    c.pixels([(x + 2, y - 7), (x + 3, y - 8), (x + 4, y - 8)], FUSE)
    c.pixels([(x + 5, y - 9), (x + 5, y - 7), (x + 6, y - 8)], SPARK)


def shoe(c, x, y, wing):
    c.poly([(x - 6, y - 9), (x - 1, y - 9), (x, y - 4), (x + 6, y - 2), (x + 7, y + 2), (x - 7, y + 2)], INK)
    c.poly([(x - 5, y - 8), (x - 2, y - 8), (x - 1, y - 3), (x + 5, y - 1), (x + 6, y + 1), (x - 6, y + 1)], SHOE_RED)
    c.rect(x - 6, y + 1, x + 6, y + 1, WHITE)
    if wing:
        c.poly([(x - 6, y - 7), (x - 11, y - 10), (x - 10, y - 6), (x - 11, y - 3), (x - 6, y - 3)], INK)
        c.poly([(x - 6, y - 6), (x - 10, y - 8), (x - 9, y - 6), (x - 10, y - 4), (x - 6, y - 4)], WING)


def snail(c, x, y):
    c.rect(x - 9, y - 1, x + 7, y + 2, INK)
    c.rect(x - 8, y, x + 6, y + 1, SNAIL_BODY)
    c.pixels([(x - 8, y - 2), (x - 8, y - 3), (x - 10, y - 4), (x - 6, y - 4)], INK)
    c.pixels([(x - 10, y - 5), (x - 6, y - 5)], SNAIL_BODY)
    c.ellipse(x + 1, y - 5, 5, 5, INK)
    c.ellipse(x + 1, y - 5, 4, 4, SNAIL_SHELL)
    c.ring(x + 1, y - 5, 2, 2, PANEL_GOLD_DARK)
    c.px(x + 1, y - 5, PANEL_GOLD_DARK)


def remote(c, x, y):
    c.rect(x - 5, y - 6, x + 5, y + 7, INK)
    c.rect(x - 4, y - 5, x + 4, y + 6, REMOTE)
    c.rect(x - 4, y - 5, x + 4, y - 5, REMOTE_LIGHT)
    c.rect(x + 2, y - 13, x + 3, y - 6, INK)
    c.ellipse(x + 2.5, y - 13, 1.5, 1.5, ARROW_DOWN)
    c.ellipse(x, y, 2.5, 2.5, INK)
    c.ellipse(x, y, 1.5, 1.5, ARROW_DOWN)
    c.rect(x - 3, y + 4, x - 2, y + 4, REMOTE_LIGHT)
    c.rect(x + 2, y + 4, x + 3, y + 4, REMOTE_LIGHT)


def star(c, x, y, r=9):
    import math
    outer = []
    inner = []
    for k in range(10):
        a = -math.pi / 2 + k * math.pi / 5
        rad = (r + 1) if k % 2 == 0 else (r + 1) * 0.45
        outer.append((x + round(rad * math.cos(a)), y + round(rad * math.sin(a))))
        rad = r if k % 2 == 0 else r * 0.42
        inner.append((x + round(rad * math.cos(a)), y + round(rad * math.sin(a))))
    c.poly(outer, INK)
    c.poly(inner, STAR)
    c.pixels([(x - 1, y - 3), (x - 1, y - 2), (x - 2, y - 1)], STAR_LIGHT)


def heart(c, x, y):
    c.ellipse(x - 3.5, y - 3, 4.5, 4, INK)
    c.ellipse(x + 3.5, y - 3, 4.5, 4, INK)
    c.poly([(x - 8, y - 2), (x + 8, y - 2), (x, y + 8), (x - 1, y + 8)], INK)
    c.ellipse(x - 3.5, y - 3, 3.5, 3, HEART)
    c.ellipse(x + 3.5, y - 3, 3.5, 3, HEART)
    c.poly([(x - 7, y - 2), (x + 7, y - 2), (x, y + 6), (x - 1, y + 6)], HEART)
    c.pixels([(x - 5, y - 4), (x - 4, y - 5), (x - 5, y - 3)], HEART_LIGHT)


def label(c, x, y, text):
    for i, ch in enumerate(text):
        for dy, row in enumerate(LETTERS[ch]):
            for dx, v in enumerate(row):
                if v == 'X':
                    c.px(x + 4 * i + dx, y + dy, WHITE)


def item(code):
    if code == 101:
        c = panel(GOOD); flame(c, 13, 23); arrow(c, True)
    elif code == 102:
        c = panel(BAD); flame(c, 13, 23); arrow(c, False)
    elif code == 103:
        c = panel(RARE); flame(c, 16, 20, big=True)
        c.rect(8, 21, 24, 27, INK)
        label(c, 10, 22, 'MAX')
    elif code == 104:
        c = panel(GOOD); bomb(c, 13, 17); arrow(c, True)
    elif code == 105:
        c = panel(BAD); bomb(c, 13, 17); arrow(c, False)
    elif code == 106:
        c = panel(GOOD); shoe(c, 17, 15, wing=True); arrow(c, True)
    elif code == 107:
        c = panel(BAD); snail(c, 16, 18); arrow(c, False)
    elif code == 108:
        c = panel(RARE); remote(c, 15, 18)
    elif code == 109:
        c = panel(RARE); star(c, 16, 16)
    elif code == 110:
        c = panel(RARE); heart(c, 16, 16)
    return c
