"""The three enemies: pumpkin, skeleton and ghost, each in four directions of
four walk frames (direction-major, like the player)."""
import math

from palette import *  # noqa: F401,F403
from pixelart import Canvas

DOWN, LEFT, UP, RIGHT = range(4)


def facing(draw_down, draw_left, draw_up):
    """Builds the enemy for a direction from its down, left and up views;
    right is left mirrored."""
    def enemy(direction, frame):
        if direction == DOWN:
            c = draw_down(frame)
        elif direction == UP:
            c = draw_up(frame)
        elif direction == LEFT:
            c = draw_left(frame)
        else:
            c = draw_left(frame).mirrored()
        return c.outline(INK)
    return enemy


# ---------------------------------------------------------------- pumpkin

def pumpkin_body(frame, face_shift=None):
    c = Canvas()
    squash = frame in (1, 3)
    rx, ry = (12, 8) if squash else (11, 9)
    cy = 19 if squash else 18
    # hopping feet
    left_up = frame == 1
    right_up = frame == 3
    c.rect(9, 27 - (1 if left_up else 0), 12, 28 - (1 if left_up else 0), PUMPKIN_DARK)
    c.rect(19, 27 - (1 if right_up else 0), 22, 28 - (1 if right_up else 0), PUMPKIN_DARK)
    c.ellipse(15.5, cy, rx, ry, PUMPKIN)
    # ribs
    for dx in (-6, 6):
        for y in range(cy - ry + 2, cy + ry - 1):
            bend = round(1.5 * math.cos((y - cy) / ry * 1.4))
            c.px(15.5 + dx + (bend if dx > 0 else -bend) - 0.5, y, PUMPKIN_DARK)
    c.ellipse(15.5, cy, 2.5, ry - 1, PUMPKIN_DARK)
    c.ellipse(15.5, cy, 1.5, ry - 1, PUMPKIN)
    c.ellipse(9, cy - 4, 1.5, 1.5, PUMPKIN_LIGHT)
    c.px(7, cy - 1, PUMPKIN_LIGHT)
    top = cy - ry
    c.rect(15, top - 4, 17, top + 1, STEM)
    c.rect(17, top - 4, 17, top + 1, STEM_DARK)
    if face_shift is not None:
        pumpkin_face(c, cy, face_shift)
    return c, cy, top


def pumpkin_face(c, cy, shift):
    for ex in (11 + shift, 20 + shift):
        c.poly([(ex - 3, cy - 1), (ex + 2, cy - 1), (ex, cy - 5), (ex - 1, cy - 5)], INK)
        c.poly([(ex - 2, cy - 2), (ex + 1, cy - 2), (ex, cy - 4), (ex - 1, cy - 4)], FLAME)
    x0, x1 = 9 + shift, 22 + shift
    c.rect(x0, cy + 2, x1, cy + 5, INK)
    c.rect(x0 + 1, cy + 3, x1 - 1, cy + 4, FLAME)
    for x in range(x0 + 2, x1 - 1, 3):
        c.px(x, cy + 3, INK)
        c.px(x + 1, cy + 4, INK)


def pumpkin_down(frame):
    return pumpkin_body(frame, 0)[0]


def pumpkin_left(frame):
    return pumpkin_body(frame, -3)[0]


def pumpkin_up(frame):
    c, cy, top = pumpkin_body(frame)
    # a leaf and a curl of vine seen from behind
    c.poly([(17, top - 2), (23, top - 5), (22, top), (18, top + 1)], STEM)
    c.line(18, top - 1, 21, top - 3, STEM_DARK)
    c.pixels([(13, top - 2), (12, top - 3), (11, top - 2), (11, top - 1)], STEM_DARK)
    return c


# ---------------------------------------------------------------- skeleton

def bone_line(c, x0, y0, x1, y1):
    c.line(x0, y0, x1, y1, BONE)


def skeleton_body(frame, side=False):
    c = Canvas()
    b = 1 if frame in (1, 3) else 0
    step = {0: 0, 1: -1, 2: 0, 3: 1}[frame]
    # legs
    if side:
        bone_line(c, 15, 23 + b, 15 + 3 * step, 28)
        bone_line(c, 16, 23 + b, 16 - 3 * step, 28)
        c.rect(13 + 3 * step, 28, 16 + 3 * step, 29, BONE_SHADE)
        c.rect(14 - 3 * step, 28, 17 - 3 * step, 29, BONE)
    else:
        for x, s in ((13, -1), (18, 1)):
            lift = 1 if step == s else 0
            c.rect(x, 23 + b, x + 1, 27 - lift, BONE)
            c.rect(x - 1 + (1 if s > 0 else 0), 28 - lift, x + 1 + (1 if s > 0 else 0), 29 - lift, BONE_SHADE)
    # pelvis, spine and ribs
    c.rect(12, 21 + b, 19, 22 + b, BONE)
    c.rect(15, 14 + b, 16, 21 + b, BONE_SHADE)
    ribs = range(13, 19) if side else range(11, 21)
    for y in (15, 17, 19):
        for x in ribs:
            c.px(x, y + b, BONE)
    # arms
    if side:
        hand = {0: 15, 1: 19, 2: 15, 3: 11}[frame]
        bone_line(c, 15, 15 + b, hand, 21 + b)
        c.rect(hand - 1, 21 + b, hand, 22 + b, BONE)
    else:
        lh, rh = (1, 0) if step == 1 else (0, 1) if step == -1 else (0, 0)
        bone_line(c, 10, 15 + b, 8, 21 + b + lh)
        bone_line(c, 21, 15 + b, 23, 21 + b + rh)
        c.rect(7, 21 + b + lh, 8, 22 + b + lh, BONE)
        c.rect(23, 21 + b + rh, 24, 22 + b + rh, BONE)
    return c, b


def skull_front(c, b, face=True):
    c.ellipse(15.5, 7 + b, 6.5, 5.5, BONE)
    c.rect(11, 10 + b, 20, 13 + b, BONE)
    if face:
        for x in (11, 18):
            c.rect(x, 6 + b, x + 2, 9 + b, SOCKET)
            c.px(x + 1, 7 + b, EYE_RED)
        c.pixels([(15, 10 + b), (16, 10 + b)], SOCKET)
        for x in range(12, 20, 2):
            c.px(x, 12 + b, SOCKET)
        c.rect(12, 3 + b, 13, 3 + b, WHITE)
    else:
        c.pixels([(14, 4 + b), (15, 5 + b), (15, 6 + b), (16, 7 + b)], BONE_SHADE)


def skeleton_down(frame):
    c, b = skeleton_body(frame)
    skull_front(c, b)
    return c


def skeleton_up(frame):
    c, b = skeleton_body(frame)
    skull_front(c, b, face=False)
    return c


def skeleton_left(frame):
    c, b = skeleton_body(frame, side=True)
    c.ellipse(16.5, 7 + b, 6, 5.5, BONE)
    c.rect(10, 9 + b, 17, 13 + b, BONE)
    c.rect(19, 5 + b, 21, 10 + b, BONE_SHADE)
    c.rect(11, 6 + b, 13, 9 + b, SOCKET)
    c.px(12, 7 + b, EYE_RED)
    c.px(10, 10 + b, SOCKET)
    for x in range(11, 17, 2):
        c.px(x, 12 + b, SOCKET)
    c.rect(14, 3 + b, 15, 3 + b, WHITE)
    return c


# ---------------------------------------------------------------- ghost

FLOAT = [0, -1, -2, -1]


def ghost_body(frame, arms=(True, True)):
    c = Canvas()
    lift = FLOAT[frame]
    top = 4 + lift
    c.ellipse(15.5, top + 9, 10, 9, SHEET)
    bottom = 26 + lift
    for x in range(6, 26):
        wave = round(1.6 * math.sin((x + frame * 2) * math.pi / 4))
        c.rect(x, top + 9, x, bottom + wave, SHEET)
    for x in range(19, 26):
        wave = round(1.6 * math.sin((x + frame * 2) * math.pi / 4))
        c.px(x, bottom + wave, SHEET_SHADE)
    c.ellipse(23, top + 14, 1.5, 5, SHEET_SHADE)
    c.ellipse(9.5, top + 4, 2, 1.5, WHITE)
    if arms[0]:
        c.ellipse(4.5, top + 13 + (frame % 2), 2, 1.5, SHEET)
    if arms[1]:
        c.ellipse(26.5, top + 13 + ((frame + 1) % 2), 2, 1.5, SHEET_SHADE)
    return c, top


def ghost_eyes(c, top, shift):
    for x in (11 + shift, 18 + shift):
        c.rect(x, top + 6, x + 2, top + 10, INK)
        c.px(x, top + 6, WHITE)
    c.ellipse(15.5 + shift, top + 13, 1, 1.5, MOUTH)


def ghost_down(frame):
    c, top = ghost_body(frame)
    ghost_eyes(c, top, 0)
    return c


def ghost_left(frame):
    c, top = ghost_body(frame, arms=(True, False))
    ghost_eyes(c, top, -4)
    return c


def ghost_up(frame):
    c, top = ghost_body(frame)
    c.ellipse(20, top + 8, 3, 5, SHEET_SHADE)
    return c


pumpkin = facing(pumpkin_down, pumpkin_left, pumpkin_up)
skeleton = facing(skeleton_down, skeleton_left, skeleton_up)
ghost = facing(ghost_down, ghost_left, ghost_up)
