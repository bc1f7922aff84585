"""Score pop-ups (32 x 32) and the status bar's 16 x 16 icons."""
from palette import *  # noqa: F401,F403
from pixelart import Canvas
from sprites_bombs import small_bomb
from sprites_girl import life_icon

DIGITS = {
    '0': ['XXX', 'X.X', 'X.X', 'X.X', 'XXX'],
    '1': ['.X.', 'XX.', '.X.', '.X.', 'XXX'],
    '2': ['XXX', '..X', 'XXX', 'X..', 'XXX'],
    '3': ['XXX', '..X', '.XX', '..X', 'XXX'],
    '4': ['X.X', 'X.X', 'XXX', '..X', '..X'],
    '5': ['XXX', 'X..', 'XXX', '..X', 'XXX'],
}
# warmer and brighter as the combo grows
POPUP_COLOURS = [WHITE, (190, 240, 255), (170, 255, 150), (255, 236, 90), (255, 150, 60)]


def popup(points):
    c = Canvas()
    text = str(points)
    colour = POPUP_COLOURS[points // 100 - 1]
    x0 = (32 - (len(text) * 7 - 1)) // 2
    for i, ch in enumerate(text):
        for dy, row in enumerate(DIGITS[ch]):
            for dx, v in enumerate(row):
                if v == 'X':
                    c.rect(x0 + 7 * i + 2 * dx, 11 + 2 * dy, x0 + 7 * i + 2 * dx + 1, 12 + 2 * dy, colour)
    c.outline(INK, diagonal=True)
    return c


def empty_place():
    c = Canvas(16, 16)
    c.ellipse(7.5, 8.5, 4, 4, SLOT)
    c.ellipse(7.5, 8.5, 3, 3, SLOT_DARK)
    return c


def fire_step():
    c = Canvas(16, 16)
    c.poly([(3, 14), (3, 8), (6, 5), (7, 1), (9, 5), (10, 3), (12, 7), (12, 14)], FIRE_RED)
    c.poly([(5, 14), (5, 10), (8, 6), (10, 10), (10, 14)], FIRE_ORANGE)
    c.poly([(7, 14), (6, 12), (8, 10), (9, 12), (8, 14)], FIRE_YELLOW)
    c.outline(INK)
    return c


def detonator_icon():
    c = Canvas(16, 16)
    c.rect(4, 6, 11, 15, REMOTE)
    c.rect(4, 6, 11, 6, REMOTE_LIGHT)
    c.rect(9, 1, 9, 5, REMOTE_LIGHT)
    c.px(9, 0, ARROW_DOWN)
    c.rect(7, 9, 8, 10, ARROW_DOWN)
    c.outline(INK)
    return c


def invincible_icon():
    c = Canvas(16, 16)
    c.poly([(8, 0), (10, 5), (15, 6), (11, 9), (12, 15), (8, 12), (3, 15), (4, 9), (0, 6), (5, 5)], STAR)
    c.pixels([(7, 4), (7, 5), (6, 6)], STAR_LIGHT)
    c.outline(INK)
    return c


def status_icons():
    """Sprites 117 to 123 in order."""
    return [
        life_icon(),
        small_bomb(BOMB_RED, BOMB_RED_DARK, BOMB_RED_LIGHT),
        small_bomb(BOMB_BLUE, BOMB_BLUE_DARK, BOMB_BLUE_LIGHT, antenna=True),
        empty_place(),
        fire_step(),
        detonator_icon(),
        invincible_icon(),
    ]
