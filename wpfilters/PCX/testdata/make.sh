#!/bin/sh
# Makes the PCX fixtures with outside writers (Pillow, netpbm ppmtopcx); run in this
# folder. The pictures are small and of odd widths, so that padded lines
# and the last byte of a line are exercised.
set -eu
/usr/bin/python3 - <<'PY'
from PIL import Image, ImageDraw
colors = [(0,0,0),(170,0,0),(0,170,0),(170,170,0),(0,0,170),(170,0,170),(0,170,170),(170,170,170),
          (85,85,85),(255,85,85),(85,255,85),(255,255,85),(85,85,255),(255,85,255),(85,255,255),(255,255,255)]
sixteen = Image.new("RGB", (37, 23), colors[15])
draw = ImageDraw.Draw(sixteen)
for i, c in enumerate(colors):
    draw.rectangle([i * 2, i, i * 2 + 4, i + 6], fill=c)
sixteen.save("sixteen.ppm")
wide = Image.new("RGB", (61, 19))
for y in range(19):
    for x in range(61):
        wide.putpixel((x, y), ((x * 4) % 256, (y * 13) % 256, ((x + y) * 7) % 256))
wide.convert("P", palette=Image.ADAPTIVE, colors=256).save("palette.pcx")
wide.convert("L").save("grey.pcx")
wide.save("rgb.pcx")
mono = Image.new("1", (45, 17), 1)
ImageDraw.Draw(mono).ellipse([3, 2, 40, 15], outline=0)
ImageDraw.Draw(mono).line([0, 16, 44, 0], fill=0)
mono.save("mono.pcx")
mono.save("mono.pbm")
PY
# netpbm: four planes of one bit (16 colours) with the picture's palette
# and with the standard one, and one plane of one bit.
ppmtopcx -planes=4 -xpos=5 -ypos=3 sixteen.ppm > planes.pcx 2>/dev/null
ppmtopcx -planes=4 -stdpalette sixteen.ppm > standard.pcx 2>/dev/null
ppmtopcx mono.pbm > monopbm.pcx 2>/dev/null
# A version-0 monochrome file: Pillow's, with the version byte set to 0.
/usr/bin/python3 -c "b = bytearray(open('mono.pcx','rb').read()); b[1] = 0; open('mono0.pcx','wb').write(b)"
# A version-3 four-plane file (fixed colours): netpbm's, version byte 3.
/usr/bin/python3 -c "b = bytearray(open('planes.pcx','rb').read()); b[1] = 3; open('planes3.pcx','wb').write(b)"
rm sixteen.ppm mono.pbm
# A one-bit file whose header palette holds other colours than black and
# white: Pillow's, with the version byte 5 and red and blue in the palette.
/usr/bin/python3 -c "b = bytearray(open('mono.pcx','rb').read()); b[1] = 5; b[16:22] = bytes([200,0,0,0,0,200]); open('mono-palette.pcx','wb').write(b)"
