"""The player: a girl with twin tails and a pink dress, four directions of
four walk frames, in her normal look and her invincible look."""
from palette import *  # noqa: F401,F403
from pixelart import Canvas

DOWN, LEFT, UP, RIGHT = range(4)

INVINCIBLE = {
    DRESS: GOLD, DRESS_SHADE: GOLD_SHADE, DRESS_LIGHT: GOLD_LIGHT, RIBBON: GLOW,
}


def stride(frame):
    """-1 left foot forward, +1 right foot forward, 0 passing."""
    return {0: 0, 1: -1, 2: 0, 3: 1}[frame]


def bob(frame):
    return 1 if frame in (1, 3) else 0


def front_legs(c, frame, b):
    s = stride(frame)
    for x0, side in ((12, -1), (17, 1)):
        lift = 0
        if s == side:
            lift = 1      # this foot comes forward: lower on screen
        elif s == -side:
            lift = -1
        c.rect(x0, 24 + b, x0 + 2, 27 + lift, SKIN)
        c.rect(x0 - (1 if side < 0 else 0), 27 + lift, x0 + 2 + (1 if side > 0 else 0), 28 + lift, SHOE)


def front_dress(c, b, back=False):
    c.poly([(11, 15 + b), (20, 15 + b), (23, 25 + b), (8, 25 + b)], DRESS)
    c.poly([(18, 15 + b), (20, 15 + b), (23, 25 + b), (20, 25 + b)], DRESS_SHADE)
    c.line(10, 23 + b, 11, 17 + b, DRESS_LIGHT)
    c.rect(8, 25 + b, 23, 25 + b, DRESS_SHADE)
    if back:
        c.pixels([(14, 18 + b), (17, 18 + b), (15, 19 + b), (16, 19 + b)], RIBBON)
        c.pixels([(13, 17 + b), (18, 17 + b), (13, 19 + b), (18, 19 + b)], RIBBON)
    else:
        c.rect(13, 15 + b, 18, 15 + b, COLLAR)
        c.rect(14, 16 + b, 17, 16 + b, COLLAR)
        c.px(15, 17 + b, COLLAR)
        c.px(16, 17 + b, COLLAR)


def front_arms(c, frame, b):
    s = stride(frame)
    left_end = 21 + b + (1 if s == 1 else 0)
    right_end = 21 + b + (1 if s == -1 else 0)
    c.rect(8, 16 + b, 9, left_end, SKIN)
    c.rect(22, 16 + b, 23, right_end, SKIN)
    c.rect(8, 16 + b, 9, 17 + b, DRESS)
    c.rect(22, 16 + b, 23, 17 + b, DRESS_SHADE)


def twin_tails(c, b, frame, sides=(6, 25)):
    swing = 1 if frame in (1, 2) else 0
    for x in sides:
        c.ellipse(x, 11 + b + swing, 1.5, 4, HAIR)
        c.px(x, 9 + b + swing, HAIR_LIGHT)


def face_front(c, b):
    c.ellipse(15.5, 10.5 + b, 6, 5, SKIN)
    # bangs with a jagged edge
    c.rect(9, 4 + b, 22, 6 + b, HAIR)
    c.pixels([(9, 7 + b), (10, 7 + b), (12, 7 + b), (13, 8 + b), (14, 7 + b),
              (17, 7 + b), (18, 8 + b), (19, 7 + b), (21, 7 + b), (22, 7 + b)], HAIR)
    c.pixels([(11, 5 + b), (12, 4 + b), (19, 5 + b)], HAIR_LIGHT)
    for x in (12, 18):
        c.rect(x, 10 + b, x + 1, 11 + b, EYE)
        c.px(x, 10 + b, WHITE)
    c.pixels([(10, 13 + b), (21, 13 + b)], (255, 150, 150))
    c.rect(15, 13 + b, 16, 13 + b, (200, 90, 90))


def girl_front(frame, back=False):
    c = Canvas()
    b = bob(frame)
    twin_tails(c, b, frame)
    front_legs(c, frame, b)
    front_dress(c, b, back)
    front_arms(c, frame, b)
    c.ellipse(15.5, 9 + b, 8, 7, HAIR)
    c.pixels([(11, 4 + b), (12, 3 + b), (13, 3 + b)], HAIR_LIGHT)
    if back:
        c.line(15, 3 + b, 15, 14 + b, HAIR_LIGHT)
        c.rect(10, 14 + b, 21, 15 + b, HAIR)
    else:
        face_front(c, b)
    # the bow on top
    c.poly([(17, 1 + b), (21, 3 + b), (17, 5 + b)], RIBBON)
    c.poly([(25, 1 + b), (21, 3 + b), (25, 5 + b)], RIBBON)
    c.px(21, 3 + b, DRESS_SHADE)
    return c


def girl_left(frame):
    c = Canvas()
    b = bob(frame)
    s = stride(frame)
    # back twin tail swings behind her
    c.ellipse(24, 11 + b + (1 if frame in (1, 2) else 0), 2, 4, HAIR)
    # legs: far leg darker, feet point left
    if s == 0:
        c.rect(14, 24 + b, 17, 27, SKIN)
        c.rect(12, 27, 17, 28, SHOE)
    else:
        front_x, back_x = (10, 18) if s < 0 else (18, 10)
        c.rect(back_x + 1, 24 + b, back_x + 3, 27, SKIN_SHADE)
        c.rect(back_x, 27, back_x + 3, 28, SHOE)
        c.rect(front_x + 1, 24 + b, front_x + 3, 27, SKIN)
        c.rect(front_x - 1, 27, front_x + 3, 28, SHOE)
    c.poly([(12, 15 + b), (19, 15 + b), (22, 25 + b), (9, 25 + b)], DRESS)
    c.poly([(17, 15 + b), (19, 15 + b), (22, 25 + b), (18, 25 + b)], DRESS_SHADE)
    c.line(11, 23 + b, 12, 17 + b, DRESS_LIGHT)
    c.rect(12, 15 + b, 14, 15 + b, COLLAR)
    # the near arm swings with the stride
    hand = {0: (15, 22), 1: (18, 21), 2: (15, 22), 3: (11, 21)}[frame]
    c.line(15, 17 + b, hand[0], hand[1] + b, SKIN)
    c.line(16, 17 + b, hand[0] + 1, hand[1] + b, SKIN)
    c.rect(15, 16 + b, 16, 17 + b, DRESS_SHADE)
    # head: hair behind, face to the left, bangs over the brow
    c.ellipse(16.5, 9 + b, 7.5, 7, HAIR)
    c.ellipse(12.5, 10.5 + b, 5, 5, SKIN)
    c.ellipse(19, 9 + b, 4.5, 6, HAIR)
    c.rect(9, 4 + b, 20, 6 + b, HAIR)
    c.pixels([(9, 7 + b), (11, 7 + b), (12, 8 + b), (15, 7 + b)], HAIR)
    c.pixels([(12, 4 + b), (13, 3 + b), (18, 5 + b), (20, 7 + b)], HAIR_LIGHT)
    c.px(7, 11 + b, SKIN)
    c.rect(10, 10 + b, 11, 11 + b, EYE)
    c.px(10, 10 + b, WHITE)
    c.px(9, 13 + b, (200, 90, 90))
    c.px(13, 13 + b, (255, 150, 150))
    c.poly([(18, 1 + b), (22, 3 + b), (18, 5 + b)], RIBBON)
    c.poly([(26, 1 + b), (22, 3 + b), (26, 5 + b)], RIBBON)
    c.px(22, 3 + b, DRESS_SHADE)
    return c


def sparkles(c, frame):
    spots = [[(2, 4), (28, 20)], [(28, 3), (3, 22)], [(27, 12), (4, 28)], [(3, 12), (27, 28)]][frame]
    for x, y in spots:
        c.pixels([(x, y - 1), (x - 1, y), (x + 1, y), (x, y + 1)], GLOW)
        c.px(x, y, WHITE)


def girl(direction, frame, invincible=False):
    if direction == DOWN:
        c = girl_front(frame)
    elif direction == UP:
        c = girl_front(frame, back=True)
    elif direction == LEFT:
        c = girl_left(frame)
    else:
        c = girl_left(frame).mirrored()
    if invincible:
        c.recolour(INVINCIBLE)
        c.outline(INK)
        c.outline(GLOW)
        sparkles(c, frame)
    else:
        c.outline(INK)
    return c


def life_icon():
    """16 x 16 head for the status bar."""
    c = Canvas(16, 16)
    c.ellipse(2, 9, 1.5, 3, HAIR)
    c.ellipse(13, 9, 1.5, 3, HAIR)
    c.ellipse(7.5, 8, 6, 6, HAIR)
    c.ellipse(7.5, 9.5, 4.5, 4, SKIN)
    c.rect(3, 4, 12, 6, HAIR)
    c.pixels([(4, 7), (6, 7), (9, 7), (11, 7)], HAIR)
    c.rect(5, 9, 5, 10, EYE)
    c.rect(10, 9, 10, 10, EYE)
    c.px(7, 12, (200, 90, 90))
    c.px(8, 12, (200, 90, 90))
    c.poly([(9, 0), (12, 2), (9, 3)], RIBBON)
    c.poly([(15, 0), (12, 2), (15, 3)], RIBBON)
    c.outline(INK)
    return c
