"""Field cells: floor, hard wall, soft block and the exit. All opaque, since the
field is drawn cell by cell onto a black screen."""
from palette import *  # noqa: F401,F403
from pixelart import Canvas

# Grass tufts at fixed places, so neighbouring cells tile into one lawn.
TUFTS = [(5, 6), (20, 4), (12, 14), (27, 17), (7, 24), (19, 27), (26, 9)]
SPECKS = [(2, 15), (15, 2), (24, 23), (10, 29), (30, 30), (16, 20), (29, 2), (4, 11)]


def floor():
    c = Canvas(fill=GRASS)
    for x, y in TUFTS:
        c.pixels([(x, y), (x + 2, y), (x + 1, y + 1)], GRASS_DARK)
        c.px(x + 1, y - 1, GRASS_LIGHT)
    for x, y in SPECKS:
        c.px(x, y, GRASS_LIGHT)
    return c


def hard_wall():
    c = Canvas(fill=STONE)
    c.rect(0, 0, 31, 2, STONE_LIGHT)
    c.rect(0, 0, 2, 31, STONE_LIGHT)
    c.rect(0, 29, 31, 31, STONE_DARK)
    c.rect(29, 0, 31, 31, STONE_DARK)
    c.poly([(29, 0), (31, 0), (31, 2), (29, 2)], STONE_DARK)
    c.px(29, 1, STONE_LIGHT)
    c.px(1, 29, STONE_LIGHT)
    c.rect(0, 31, 31, 31, STONE_DEEP)
    c.rect(31, 0, 31, 31, STONE_DEEP)
    # a sunken centre panel with a dark rim on its upper left
    c.rect(8, 8, 23, 23, STONE_DARK)
    c.rect(9, 9, 23, 23, STONE_LIGHT)
    c.rect(9, 9, 22, 22, STONE)
    for x, y in [(5, 5), (26, 5), (5, 26), (26, 26)]:
        c.px(x, y, STONE_DEEP)
        c.px(x - 1, y - 1, STONE_LIGHT)
    return c


def soft_block():
    c = Canvas(fill=MORTAR)
    rows = [(0, 6, 0), (8, 14, 8), (16, 22, 0), (24, 30, 8)]
    for y0, y1, offset in rows:
        x = -offset
        while x < 32:
            x0, x1 = max(x + 1, 0), min(x + 15, 31)
            if x1 > x0:
                c.rect(x0, y0, x1, y1, BRICK)
                c.rect(x0, y0, x1, y0, BRICK_LIGHT)
                c.rect(x0, y1, x1, y1, BRICK_DARK)
            x += 16
    for y0, _, offset in rows:
        for x in range(-offset + 4, 32, 16):
            if 0 <= x < 31:
                c.px(x + 3, y0 + 3, BRICK_DARK)
    c.rect(0, 31, 31, 31, INK)
    c.rect(31, 0, 31, 31, INK)
    return c


def exit_door():
    c = floor()
    c.rect(2, 2, 29, 29, INK)
    c.rect(3, 3, 28, 28, EXIT_FRAME)
    c.rect(3, 3, 28, 3, EXIT_FRAME_LIGHT)
    c.rect(3, 3, 3, 28, EXIT_FRAME_LIGHT)
    c.rect(4, 28, 28, 28, EXIT_FRAME_DARK)
    c.rect(28, 4, 28, 28, EXIT_FRAME_DARK)
    c.rect(6, 6, 25, 25, INK)
    # steps going down into the dark
    shades = [(156, 134, 116), (128, 108, 96), EXIT_STEP, (76, 62, 60), (54, 42, 46), EXIT_DEEP]
    for i, shade in enumerate(shades):
        y = 7 + 3 * i
        c.rect(7, y, 24, y + 2, shade)
        c.rect(7, y, 24, y, tuple(min(255, v + 36) for v in shade))
    # a green arrow pointing down the stairs
    c.rect(13, 8, 18, 14, INK)
    c.poly([(9, 14), (22, 14), (16, 21), (15, 21)], INK)
    c.rect(14, 9, 17, 14, EXIT_GLOW)
    c.poly([(11, 15), (20, 15), (16, 20), (15, 20)], EXIT_GLOW)
    return c
