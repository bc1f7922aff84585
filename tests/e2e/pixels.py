"""Just enough image handling for the end-to-end test, on the standard
library alone: PNG in and out, PPM in, and comparisons of screen regions
with sheet cells drawn the way the game draws them."""

import struct
import zlib


class Image:
    """RGBA pixels, row by row."""

    def __init__(self, width, height, rgba):
        self.width = width
        self.height = height
        self.rgba = rgba  # bytes or bytearray of width * height * 4

    def pixel(self, x, y):
        i = (y * self.width + x) * 4
        return self.rgba[i], self.rgba[i + 1], self.rgba[i + 2], self.rgba[i + 3]


def _unfilter(raw, width, height, bpp):
    stride = width * bpp
    out = bytearray(stride * height)
    prev = bytearray(stride)
    pos = 0
    for y in range(height):
        kind = raw[pos]
        line = bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + b) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + ((a + b) >> 1)) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 0xFF
            elif kind != 0:
                raise ValueError("bad PNG filter %d" % kind)
        out[y * stride:(y + 1) * stride] = line
        prev = line
    return out


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("%s is not a PNG" % path)
    pos = 8
    idat = b""
    palette = None
    trns = None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, color, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = body
        elif kind == b"tRNS":
            trns = body
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    if depth != 8 or interlace:
        raise ValueError("%s: only 8-bit, non-interlaced PNGs are read here" % path)
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[color]
    pixels = _unfilter(zlib.decompress(idat), width, height, channels)
    rgba = bytearray(width * height * 4)
    for i in range(width * height):
        px = pixels[i * channels:(i + 1) * channels]
        if color == 6:
            rgba[i * 4:i * 4 + 4] = px
        elif color == 2:
            rgba[i * 4:i * 4 + 4] = bytes(px) + b"\xff"
        elif color == 0:
            rgba[i * 4:i * 4 + 4] = bytes([px[0]] * 3) + b"\xff"
        elif color == 4:
            rgba[i * 4:i * 4 + 4] = bytes([px[0]] * 3 + [px[1]])
        else:
            k = px[0]
            alpha = trns[k] if trns is not None and k < len(trns) else 255
            rgba[i * 4:i * 4 + 4] = palette[k * 3:k * 3 + 3] + bytes([alpha])
    return Image(width, height, rgba)


def read_ppm(data):
    """A binary PPM (P6, 8 bits) as an opaque Image."""
    fields = []
    pos = 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    if fields[0] != b"P6" or fields[3] != b"255":
        raise ValueError("not an 8-bit P6 PPM")
    width, height = int(fields[1]), int(fields[2])
    rgb = data[pos + 1:pos + 1 + width * height * 3]
    rgba = bytearray(width * height * 4)
    rgba[0::4] = rgb[0::3]
    rgba[1::4] = rgb[1::3]
    rgba[2::4] = rgb[2::3]
    rgba[3::4] = b"\xff" * (width * height)
    return Image(width, height, rgba)


def write_png(path, image):
    raw = bytearray()
    stride = image.width * 4
    for y in range(image.height):
        raw.append(0)
        raw += image.rgba[y * stride:(y + 1) * stride]

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    header = struct.pack(">IIBBBBB", image.width, image.height, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 6))
                + chunk(b"IEND", b""))


def cell(sheet, x, y, width, height):
    """A rectangle of a sheet as its own image."""
    rgba = bytearray()
    for row in range(y, y + height):
        start = (row * sheet.width + x) * 4
        rgba += sheet.rgba[start:start + width * 4]
    return Image(width, height, rgba)


def stretched(image, width, height):
    """Nearest-neighbour scaling, sampling each target pixel at its centre."""
    rgba = bytearray(width * height * 4)
    for y in range(height):
        sy = (2 * y + 1) * image.height // (2 * height)
        for x in range(width):
            sx = (2 * x + 1) * image.width // (2 * width)
            i = (sy * image.width + sx) * 4
            o = (y * width + x) * 4
            rgba[o:o + 4] = image.rgba[i:i + 4]
    return Image(width, height, rgba)


class Expected:
    """What a screen region should show: layers drawn over black, with a
    mask of the pixels that some layer covers at least half."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.rgb = [[0.0, 0.0, 0.0] for _ in range(width * height)]
        self.covered = [False] * (width * height)

    def draw(self, image, x0=0, y0=0):
        for y in range(image.height):
            for x in range(image.width):
                tx, ty = x0 + x, y0 + y
                if not (0 <= tx < self.width and 0 <= ty < self.height):
                    continue
                r, g, b, a = image.pixel(x, y)
                if a == 0:
                    continue
                px = self.rgb[ty * self.width + tx]
                f = a / 255.0
                px[0] = r * f + px[0] * (1 - f)
                px[1] = g * f + px[1] * (1 - f)
                px[2] = b * f + px[2] * (1 - f)
                if a >= 128:
                    self.covered[ty * self.width + tx] = True
        return self

    def inked(self):
        """The share of the region that some layer covers."""
        return sum(self.covered) / float(len(self.covered))


def match(screen, x0, y0, expected, tolerance=48, covered_only=False):
    """The share of pixels of the region at (x0, y0) whose colour is within
    tolerance of the expected one on every channel."""
    hits = 0
    total = 0
    for y in range(expected.height):
        for x in range(expected.width):
            i = y * expected.width + x
            if covered_only and not expected.covered[i]:
                continue
            total += 1
            r, g, b, _ = screen.pixel(x0 + x, y0 + y)
            e = expected.rgb[i]
            if abs(r - e[0]) <= tolerance and abs(g - e[1]) <= tolerance and abs(b - e[2]) <= tolerance:
                hits += 1
    return hits / float(total) if total else 0.0


def lit_share(screen, x0, y0, width, height, threshold=40):
    """The share of a region's pixels that are not (nearly) black."""
    lit = 0
    for y in range(y0, y0 + height):
        for x in range(x0, x0 + width):
            r, g, b, _ = screen.pixel(x, y)
            if max(r, g, b) > threshold:
                lit += 1
    return lit / float(width * height)
