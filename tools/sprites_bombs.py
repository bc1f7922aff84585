"""The red bomb's four fuse frames, the blue remote bomb and the four blast
frames. Bombs carry the floor under them: the field draws a bomb's cell with
its first picture and the bomb draws its current frame on top, so each frame
must hide the one below."""
import math

from palette import *  # noqa: F401,F403
from pixelart import Canvas
from sprites_field import floor

# the fuse from the cap outwards; later frames burn it down
FUSE_PATH = [(17, 6), (18, 5), (19, 4), (20, 3), (21, 3), (22, 2), (23, 2), (24, 3), (25, 3), (26, 2)]


def bomb_ball(c, body, dark, light, swell=0):
    r = 10 + swell
    c.ellipse(15, 19, r, r, body)
    c.ring(15, 19, r, r, dark, width=2)
    c.ellipse(15, 19, r - 2, r - 2, body)
    c.ellipse(17, 21, r - 3, r - 3, body)
    c.ellipse(11, 15, 3, 2.5, light)
    c.pixels([(10, 14), (11, 14), (10, 15)], WHITE)
    # the cap the fuse comes out of
    c.rect(13, 7 - swell, 18, 9 - swell, STONE_DARK)
    c.rect(13, 7 - swell, 18, 7 - swell, STONE_LIGHT)


def spark(c, x, y, big):
    c.pixels([(x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)], SPARK_HOT)
    c.px(x, y, SPARK)
    if big:
        c.pixels([(x - 2, y - 2), (x + 2, y - 2), (x - 2, y + 2), (x + 2, y + 2)], SPARK)
        c.pixels([(x - 3, y), (x + 3, y), (x, y - 3)], SPARK_HOT)


def red_bomb(frame):
    return red_bomb_shape(frame).over(floor())


def red_bomb_shape(frame):
    """The red bomb alone, without the floor; also the program's icon."""
    c = Canvas()
    swell = 1 if frame == 3 else 0
    body = BOMB_RED_LIGHT if frame == 3 else BOMB_RED
    bomb_ball(c, body, BOMB_RED_DARK, WHITE if frame == 3 else BOMB_RED_LIGHT, swell)
    fuse = FUSE_PATH[:len(FUSE_PATH) - 3 * frame]
    for x, y in fuse:
        c.px(x, y - swell, FUSE)
    c.outline(INK)
    end = fuse[-1] if fuse else (16, 6)
    spark(c, end[0] + 1, end[1] - 1 - swell, frame % 2 == 0)
    return c


def blue_bomb():
    c = Canvas()
    bomb_ball(c, BOMB_BLUE, BOMB_BLUE_DARK, BOMB_BLUE_LIGHT)
    # antenna with a receiver lamp instead of a fuse
    c.rect(15, 2, 16, 6, REMOTE_LIGHT)
    c.ellipse(15.5, 2, 1.5, 1.5, ARROW_DOWN)
    # a lightning mark: set off by radio
    c.poly([(16, 13), (20, 13), (17, 18), (20, 18), (13, 26), (15, 20), (12, 20)], SPARK)
    c.outline(INK)
    return c.over(floor())


def noise(x, y, seed):
    v = math.sin(x * 12.9898 + y * 78.233 + seed * 37.719) * 43758.5453
    return v - math.floor(v)


def fire(radius, wobble, seed, holes=0.0, palette=None):
    """A burst of flame: colour bands by distance, ragged edge by angle."""
    bands = palette or [FIRE_WHITE, FIRE_YELLOW, FIRE_ORANGE, FIRE_RED]
    c = Canvas()
    for y in range(32):
        for x in range(32):
            dx, dy = x - 15.5, y - 15.5
            angle = math.atan2(dy, dx)
            edge = radius + wobble * math.sin(7 * angle + seed) + wobble * 0.6 * math.sin(3 * angle - seed)
            d = math.hypot(dx, dy) / edge
            if d > 1.0:
                continue
            if holes and noise(x // 2, y // 2, seed) < holes * d:
                continue
            index = min(len(bands) - 1, int(d * len(bands) + 0.3 * noise(x, y, seed)))
            c.px(x, y, bands[index])
    return c


def blast(frame):
    if frame == 0:
        return fire(9, 1.5, 1)
    if frame == 1:
        return fire(15, 2.0, 2)
    if frame == 2:
        # fills the cell, so neighbouring blast cells join into one beam
        return fire(22, 2.0, 3)
    return fire(17, 2.5, 4, holes=0.9, palette=[FIRE_YELLOW, FIRE_ORANGE, FIRE_RED, SMOKE])


def small_bomb(body, dark, light, antenna=False):
    """16 x 16 stock icon."""
    c = Canvas(16, 16)
    c.ellipse(7.5, 9.5, 5, 5, body)
    c.ring(7.5, 9.5, 5, 5, dark)
    c.ellipse(6, 8, 1, 1, light)
    c.rect(6, 3, 9, 4, STONE_DARK)
    if antenna:
        c.rect(7, 0, 8, 3, REMOTE_LIGHT)
        c.px(8, 0, ARROW_DOWN)
    else:
        c.pixels([(10, 2), (11, 1)], FUSE)
    c.outline(INK)
    if not antenna:
        c.px(12, 0, SPARK)
        c.pixels([(13, 0), (12, 1)], SPARK_HOT)
    return c
