"""Small pixel-art canvas: hard-edged shapes, outlines, mirroring.

Every shape is drawn without antialiasing so the sprites stay crisp when the
game scales them with nearest-neighbour sampling.
"""
import numpy as np
from PIL import Image, ImageDraw

CLEAR = (0, 0, 0, 0)


def rgba(colour):
    return tuple(colour) + (255,) if len(colour) == 3 else tuple(colour)


class Canvas:
    def __init__(self, w=32, h=32, fill=CLEAR):
        self.img = Image.new('RGBA', (w, h), rgba(fill))
        self.draw = ImageDraw.Draw(self.img)

    @property
    def size(self):
        return self.img.size

    # -- shapes (coordinates inclusive) --------------------------------
    def px(self, x, y, c):
        w, h = self.size
        if 0 <= x < w and 0 <= y < h:
            self.img.putpixel((int(x), int(y)), rgba(c))

    def pixels(self, points, c):
        for x, y in points:
            self.px(x, y, c)

    def rect(self, x0, y0, x1, y1, c):
        self.draw.rectangle([x0, y0, x1, y1], fill=rgba(c))

    def ellipse(self, cx, cy, rx, ry, c):
        """Filled ellipse by pixel centres; cx, cy may be halves."""
        w, h = self.size
        for y in range(h):
            for x in range(w):
                if ((x - cx) / (rx + 0.5)) ** 2 + ((y - cy) / (ry + 0.5)) ** 2 <= 1.0:
                    self.px(x, y, c)

    def ring(self, cx, cy, rx, ry, c, width=1):
        w, h = self.size
        for y in range(h):
            for x in range(w):
                outer = ((x - cx) / (rx + 0.5)) ** 2 + ((y - cy) / (ry + 0.5)) ** 2 <= 1.0
                inner = ((x - cx) / (rx - width + 0.5)) ** 2 + ((y - cy) / (ry - width + 0.5)) ** 2 <= 1.0
                if outer and not inner:
                    self.px(x, y, c)

    def poly(self, points, c):
        self.draw.polygon([tuple(p) for p in points], fill=rgba(c))

    def line(self, x0, y0, x1, y1, c):
        self.draw.line([x0, y0, x1, y1], fill=rgba(c))

    def text_rows(self, x, y, rows, colours):
        """Pixel art from strings; each character maps through colours,
        '.' and ' ' are left alone."""
        for dy, row in enumerate(rows):
            for dx, ch in enumerate(row):
                if ch in colours:
                    self.px(x + dx, y + dy, colours[ch])

    # -- whole-canvas operations ---------------------------------------
    def array(self):
        return np.array(self.img)

    def set_array(self, a):
        self.img = Image.fromarray(a.astype(np.uint8), 'RGBA')
        self.draw = ImageDraw.Draw(self.img)

    def outline(self, c, diagonal=False):
        """Rings every opaque shape with one pixel of colour c."""
        a = self.array()
        solid = a[:, :, 3] > 0
        grow = np.zeros_like(solid)
        shifts = [(0, 1), (0, -1), (1, 0), (-1, 0)]
        if diagonal:
            shifts += [(1, 1), (1, -1), (-1, 1), (-1, -1)]
        for dy, dx in shifts:
            grow |= np.roll(np.roll(solid, dy, 0), dx, 1) & self._inside(dy, dx, solid.shape)
        edge = grow & ~solid
        a[edge] = rgba(c)
        self.set_array(a)
        return self

    @staticmethod
    def _inside(dy, dx, shape):
        # Mask that stops np.roll from wrapping shapes round the edges.
        m = np.ones(shape, bool)
        if dy > 0:
            m[:dy, :] = False
        elif dy < 0:
            m[dy:, :] = False
        if dx > 0:
            m[:, :dx] = False
        elif dx < 0:
            m[:, dx:] = False
        return m

    def recolour(self, mapping):
        a = self.array()
        out = a.copy()
        for src, dst in mapping.items():
            hit = np.all(a == rgba(src), axis=2)
            out[hit] = rgba(dst)
        self.set_array(out)
        return self

    def mirrored(self):
        c = Canvas(*self.size)
        c.img = self.img.transpose(Image.FLIP_LEFT_RIGHT)
        c.draw = ImageDraw.Draw(c.img)
        return c

    def shifted(self, dx, dy):
        c = Canvas(*self.size)
        c.img.paste(self.img, (dx, dy))
        c.draw = ImageDraw.Draw(c.img)
        return c

    def over(self, below):
        """This canvas composited over another (hard alpha)."""
        c = Canvas(*self.size)
        c.img = below.img.copy()
        c.img.alpha_composite(self.img)
        c.draw = ImageDraw.Draw(c.img)
        return c

    def paste(self, other, x, y):
        self.img.alpha_composite(other.img, (x, y))
        return self

    def copy(self):
        c = Canvas(*self.size)
        c.img = self.img.copy()
        c.draw = ImageDraw.Draw(c.img)
        return c

    def scaled(self, factor):
        c = Canvas(self.size[0] * factor, self.size[1] * factor)
        c.img = self.img.resize(c.size, Image.NEAREST)
        c.draw = ImageDraw.Draw(c.img)
        return c
