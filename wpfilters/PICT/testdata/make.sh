#!/bin/sh
# The PICT fixtures. No Debian program writes QuickDraw drawing records
# (netpbm's ppmtopict and ImageMagick write pixel maps only), so v1.pict
# and v2.pict are written here record by record; pixmap.pict is what
# ppmtopict writes, whose pixel map the filter reads past. Run in this
# folder.
set -eu
/usr/bin/python3 - <<'PY'
import struct
def rect(top, left, bottom, right):
    return struct.pack(">hhhh", top, left, bottom, right)
header = b"\0" * 512
frame = rect(0, 0, 200, 300)
v1 = header + struct.pack(">H", 0) + frame + b"\x11\x01"
v1 += b"\x07" + struct.pack(">hh", 2, 2)                         # PnSize 2 x 2
v1 += b"\x30" + rect(10, 10, 90, 140)                            # frameRect
v1 += b"\x0E" + struct.pack(">I", 0x000000FF)                    # FgColor red
v1 += b"\x51" + rect(20, 160, 90, 290)                           # paintOval
v1 += b"\x0E" + struct.pack(">I", 0x00FF0000)                    # FgColor blue
v1 += b"\x20" + struct.pack(">hhhh", 120, 10, 190, 290)          # Line
v1 += b"\x0E" + struct.pack(">I", 0)
v1 += b"\x28" + struct.pack(">hh", 115, 20) + b"\x04PICT"        # LongText
v1 += b"\x60" + rect(100, 150, 190, 290) + struct.pack(">hh", 0, 90)   # frameArc
v1 += b"\xFF"
open("v1.pict", "wb").write(v1)
v2 = header + struct.pack(">H", 0) + frame + b"\x00\x11\x02\xFF"
v2 += b"\x0C\x00" + b"\xFF\xFE\x00\x00" + b"\0" * 20               # header opcode
v2 += b"\x00\x1A" + struct.pack(">HHH", 0, 0x8000, 0)              # RGBFgCol green
v2 += b"\x00\x31" + rect(20, 20, 100, 120)                        # paintRect
v2 += b"\x00\x1A" + struct.pack(">HHH", 0, 0, 0)
v2 += b"\x00\xA1" + struct.pack(">hh", 100, 3) + b"abc" + b"\0"     # LongComment, padded
v2 += b"\x81\x00" + struct.pack(">I", 6) + b"123456"                # skipped by its length
# A PackBitsRect of 16 x 4: rows alternately 0xFF00 and 0x00FF.
bits = b""
for y in range(4):
    row = bytes([0xFF, 0x00]) if y % 2 == 0 else bytes([0x00, 0xFF])
    packed = bytes([1]) + row
    bits += bytes([len(packed)]) + packed
pb = struct.pack(">H", 2) + rect(0, 0, 4, 16) + rect(0, 0, 4, 16) + rect(120, 150, 160, 290) + struct.pack(">h", 0) + bits
if len(pb) % 2: pb += b"\0"
v2 += b"\x00\x98" + pb
v2 += b"\x00\x71" + struct.pack(">h", 10 + 12) + rect(120, 10, 190, 130) + struct.pack(">hhhhhh", 190, 10, 120, 70, 190, 130)
v2 += b"\x00\xFF"
open("v2.pict", "wb").write(v2)
PY
# A picture as netpbm writes it: a pixel map.
/usr/bin/python3 -c "
from PIL import Image
im = Image.new('RGB', (20, 10), (200, 30, 30)); im.save('pixmap.ppm')"
ppmtopict pixmap.ppm > pixmap.pict 2>/dev/null
rm pixmap.ppm
# Pixel maps written here record by record, as ImageMagick reads them:
# 32 and 16 bits direct (DirectBitsRect), 8 bits through a colour table,
# and the first without the 512-byte header.
/usr/bin/python3 - <<'PY'
import struct
def rect(top, left, bottom, right):
    return struct.pack(">hhhh", top, left, bottom, right)
W, H = 13, 7
def pixel(x, y):
    return ((x * 19) % 256, (y * 37) % 256, ((x + y) * 23) % 256)
def packbits(data, unit=1):
    # literal runs only, up to 128 units
    out = b""
    n = len(data) // unit
    i = 0
    while i < n:
        k = min(128, n - i)
        out += bytes([k - 1]) + data[i * unit:(i + k) * unit]
        i += k
    return out
def counted(row, rowbytes):
    return (struct.pack(">H", len(row)) if rowbytes > 250 else bytes([len(row)])) + row
def pixmap(rowbytes, packtype, pixelsize, cmpcount, cmpsize, table=b""):
    return struct.pack(">H", 0x8000 | rowbytes) + rect(0, 0, H, W) + struct.pack(">hhIIIhhhhIII", 0, packtype, 0, 0x480000, 0x480000,
        16 if pixelsize > 8 else 0, pixelsize, cmpcount, cmpsize, 0, 0, 0) + table
def picture(body, header=True):
    frame = rect(0, 0, H * 2, W * 2)
    pic = struct.pack(">H", 0) + frame + b"\x00\x11\x02\xFF" + b"\x0C\x00" + b"\xFF\xFE\x00\x00" + b"\0" * 20 + body + b"\x00\xFF"
    return (b"\0" * 512 if header else b"") + pic
place = rect(0, 0, H, W) + rect(2, 3, 2 + H, 3 + W) + struct.pack(">h", 0)
# 32 bits, packType 4: each row its R, G and B planes, PackBits.
rows = b""
for y in range(H):
    planes = bytes(pixel(x, y)[0] for x in range(W)) + bytes(pixel(x, y)[1] for x in range(W)) + bytes(pixel(x, y)[2] for x in range(W))
    rows += counted(packbits(planes), W * 4)
d32 = b"\x00\x9A" + b"\x00\x00\x00\xFF" + pixmap(W * 4, 4, 32, 3, 8) + place + rows
if len(d32) % 2: d32 += b"\0"
open("direct32.pict", "wb").write(picture(d32))
open("noheader.pict", "wb").write(picture(d32, False))
# 16 bits, packType 3: each row its words, PackBits by words.
rows = b""
for y in range(H):
    words = b"".join(struct.pack(">H", (pixel(x, y)[0] >> 3) << 10 | (pixel(x, y)[1] >> 3) << 5 | pixel(x, y)[2] >> 3) for x in range(W))
    rows += counted(packbits(words, 2), W * 2)
d16 = b"\x00\x9A" + b"\x00\x00\x00\xFF" + pixmap(W * 2, 3, 16, 3, 5) + place + rows
if len(d16) % 2: d16 += b"\0"
open("direct16.pict", "wb").write(picture(d16))
# 8 bits through a colour table of 16 entries, PackBits.
colors = [((i * 53) % 256, (i * 97) % 256, (i * 151) % 256) for i in range(16)]
table = struct.pack(">IHH", 0, 0, len(colors) - 1) + b"".join(struct.pack(">HHHH", i, r * 257, g * 257, b * 257) for i, (r, g, b) in enumerate(colors))
rows = b""
for y in range(H):
    rows += counted(packbits(bytes((x + 3 * y) % 16 for x in range(W))), W + 1)
i8 = b"\x00\x98" + pixmap(W + 1, 0, 8, 1, 8, table) + place + rows
if len(i8) % 2: i8 += b"\0"
open("indexed8.pict", "wb").write(picture(i8))
PY
