#!/usr/bin/env python3
"""Writes the product's mouse pictures as SVG sources: the top view (Mouse.svg), one top view per
button with that button lit (mouse_N.svg) and the side view (side.svg). Run it after changing the
drawing; the SVGs it writes are the sources the build renders.

The top view is drawn at 600 x 800 (shown at 300 x 400). The buttons sit where the window's
hotspots point to: left button (238, 268), right button (378, 268), wheel (308, 232-324), side
buttons on the left flank around (184, 280), DPI buttons (308, 366) and (308, 410)."""

import os

HERE = os.path.dirname(os.path.abspath(__file__))

BODY = ("M308,68 C370,68 420,90 436,150 C450,210 450,300 444,360 C440,420 446,480 452,560 "
        "C458,650 420,760 308,772 C196,760 158,650 164,560 C170,480 176,420 172,360 "
        "C166,300 166,210 180,150 C196,90 246,68 308,68 Z")
LEFT = ("M305,71 C250,72 198,94 182,152 C170,206 168,300 174,360 L176,398 "
        "C214,414 256,421 290,420 L290,198 C290,190 298,184 305,180 Z")
RIGHT = ("M311,71 C366,72 418,94 434,152 C446,206 448,300 442,360 L440,398 "
         "C402,414 360,421 326,420 L326,198 C326,190 318,184 311,180 Z")
WHEEL = (296, 206, 24, 120)
DPI_UP = (296, 352, 24, 28)
DPI_DOWN = (296, 396, 24, 28)
SIDE_FORWARD = "M174,248 C162,252 158,262 158,284 C158,306 162,316 174,320 L178,320 L178,248 Z"
SIDE_BACK = "M176,328 C164,332 160,342 160,362 C160,384 164,394 176,398 L180,398 L180,328 Z"

# Button numbers as the button page numbers them: 1 left, 2 right, 3 wheel, 4 forward, 5 back,
# 6 DPI up, 7 DPI down.
BUTTONS = {
    1: ("path", LEFT),
    2: ("path", RIGHT),
    3: ("rect", WHEEL),
    4: ("path", SIDE_FORWARD),
    5: ("path", SIDE_BACK),
    6: ("rect", DPI_UP),
    7: ("rect", DPI_DOWN),
}


def shape(kind, data, attrs):
    if kind == "path":
        return '<path d="%s" %s/>' % (data, attrs)
    x, y, w, h = data
    return '<rect x="%d" y="%d" width="%d" height="%d" rx="9" %s/>' % (x, y, w, h, attrs)


def top_view(lit=None):
    out = []
    w = out.append
    w('<?xml version="1.0" encoding="UTF-8"?>')
    w('<!-- Written by mouse.py. The product seen from above%s. -->'
      % ("" if lit is None else ", button %d lit" % lit))
    w('<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" width="600" height="800" viewBox="0 0 600 800">')
    w('''  <defs>
    <linearGradient id="shell" x1="0" y1="0" x2="1" y2="0">
      <stop offset="0" stop-color="#121316"/>
      <stop offset="0.3" stop-color="#25292f"/>
      <stop offset="0.55" stop-color="#2c3037"/>
      <stop offset="1" stop-color="#101114"/>
    </linearGradient>
    <linearGradient id="key" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#30353c"/>
      <stop offset="0.6" stop-color="#1d2025"/>
      <stop offset="1" stop-color="#17191d"/>
    </linearGradient>
    <linearGradient id="rubber" x1="0" y1="0" x2="1" y2="0">
      <stop offset="0" stop-color="#0d0e10"/>
      <stop offset="0.5" stop-color="#3a3f47"/>
      <stop offset="1" stop-color="#0d0e10"/>
    </linearGradient>
    <radialGradient id="sheen" cx="300" cy="540" r="170" gradientUnits="userSpaceOnUse">
      <stop offset="0" stop-color="#ffffff" stop-opacity="0.10"/>
      <stop offset="1" stop-color="#ffffff" stop-opacity="0"/>
    </radialGradient>
    <radialGradient id="logoglow" cx="308" cy="600" r="48" gradientUnits="userSpaceOnUse">
      <stop offset="0" stop-color="#7fd8ff" stop-opacity="0.55"/>
      <stop offset="1" stop-color="#7fd8ff" stop-opacity="0"/>
    </radialGradient>
    <linearGradient id="strip" x1="0" y1="0" x2="1" y2="0">
      <stop offset="0" stop-color="#5fd3ff"/>
      <stop offset="0.5" stop-color="#8f7dff"/>
      <stop offset="1" stop-color="#5fd3ff"/>
    </linearGradient>
    <radialGradient id="lit" cx="0.5" cy="0.45" r="0.6">
      <stop offset="0" stop-color="#ffffff" stop-opacity="0.42"/>
      <stop offset="1" stop-color="#ffffff" stop-opacity="0.16"/>
    </radialGradient>
  </defs>''')
    # Shadow, shell and the light strip around the rear.
    w('  <ellipse cx="314" cy="436" rx="150" ry="352" fill="#000000" fill-opacity="0.3"/>')
    w('  <path d="%s" fill="url(#shell)" stroke="#3c424a" stroke-width="2"/>' % BODY)
    w('  <path d="M168,600 C172,680 220,760 308,768 C396,760 444,680 448,600" fill="none" '
      'stroke="url(#strip)" stroke-width="9" stroke-opacity="0.22" stroke-linecap="round"/>')
    w('  <path d="M168,600 C172,680 220,760 308,768 C396,760 444,680 448,600" fill="none" '
      'stroke="url(#strip)" stroke-width="3" stroke-linecap="round"/>')
    w('  <path d="%s" fill="url(#sheen)"/>' % BODY)
    # Main buttons with the split between them.
    for path in (LEFT, RIGHT):
        w('  <path d="%s" fill="url(#key)" stroke="#08090b" stroke-width="2"/>' % path)
    w('  <path d="M206,120 C240,96 270,86 300,84" fill="none" stroke="#ffffff" stroke-opacity="0.10" stroke-width="3" stroke-linecap="round"/>')
    w('  <path d="M410,120 C376,96 346,86 316,84" fill="none" stroke="#ffffff" stroke-opacity="0.10" stroke-width="3" stroke-linecap="round"/>')
    # Channel, wheel and the DPI buttons.
    w('  <rect x="290" y="192" width="36" height="246" rx="14" fill="#070809" stroke="#2c3137" stroke-width="1.5"/>')
    x, y, ww, hh = WHEEL
    w('  <rect x="%d" y="%d" width="%d" height="%d" rx="11" fill="url(#rubber)"/>' % (x, y, ww, hh))
    for i in range(y + 8, y + hh - 4, 7):
        w('  <rect x="%d" y="%d" width="%d" height="2" fill="#000000" fill-opacity="0.45"/>' % (x + 3, i, ww - 6))
    w('  <rect x="%d" y="%d" width="4" height="%d" rx="2" fill="#7fd8ff" fill-opacity="0.55"/>' % (x + 10, y + 10, hh - 20))
    for (bx, by, bw, bh) in (DPI_UP, DPI_DOWN):
        w('  <rect x="%d" y="%d" width="%d" height="%d" rx="7" fill="url(#key)" stroke="#3f454e" stroke-width="1.5"/>' % (bx, by, bw, bh))
    w('  <path d="M302,372 L308,361 L314,372" fill="none" stroke="#aab2bb" stroke-width="2.5" stroke-linejoin="round"/>')
    w('  <path d="M302,405 L308,416 L314,405" fill="none" stroke="#aab2bb" stroke-width="2.5" stroke-linejoin="round"/>')
    # Side buttons on the left flank.
    for path in (SIDE_FORWARD, SIDE_BACK):
        w('  <path d="%s" fill="#2a2e34" stroke="#4a515a" stroke-width="1.5"/>' % path)
    # Grip texture along both flanks of the palm.
    for i in range(0, 9):
        yy = 450 + i * 14
        w('  <path d="M%d,%d l14,-8" stroke="#000000" stroke-opacity="0.5" stroke-width="3" stroke-linecap="round"/>' % (178, yy))
        w('  <path d="M%d,%d l-14,-8" stroke="#000000" stroke-opacity="0.5" stroke-width="3" stroke-linecap="round"/>' % (438, yy))
    # Emblem on the palm, lit from inside.
    w('  <circle cx="308" cy="600" r="48" fill="url(#logoglow)"/>')
    w('  <path d="M308,578 L327,589 V611 L308,622 L289,611 V589 Z" fill="none" stroke="#9fe2ff" stroke-width="3"/>')
    w('  <path d="M302,592 V606 M308,588 V602 M314,592 V606" stroke="#d8f3ff" stroke-width="3" stroke-linecap="round"/>')
    if lit is not None:
        kind, data = BUTTONS[lit]
        w('  ' + shape(kind, data, 'fill="url(#lit)" stroke="#ffffff" stroke-width="3" stroke-opacity="0.95"'))
    w('</svg>')
    return "\n".join(out) + "\n"


def side_view():
    return '''<?xml version="1.0" encoding="UTF-8"?>
<!-- Written by mouse.py. The product seen from its left side, front to the left. -->
<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" width="600" height="600" viewBox="0 0 600 600">
  <defs>
    <linearGradient id="shell" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#30353c"/>
      <stop offset="0.45" stop-color="#1d2025"/>
      <stop offset="1" stop-color="#0d0e10"/>
    </linearGradient>
    <linearGradient id="strip" x1="0" y1="0" x2="1" y2="0">
      <stop offset="0" stop-color="#5fd3ff"/>
      <stop offset="0.5" stop-color="#8f7dff"/>
      <stop offset="1" stop-color="#5fd3ff"/>
    </linearGradient>
    <radialGradient id="sheen" cx="330" cy="260" r="200" gradientUnits="userSpaceOnUse">
      <stop offset="0" stop-color="#ffffff" stop-opacity="0.10"/>
      <stop offset="1" stop-color="#ffffff" stop-opacity="0"/>
    </radialGradient>
  </defs>
  <ellipse cx="300" cy="432" rx="240" ry="16" fill="#000000" fill-opacity="0.45"/>
  <path d="M66,404 C70,360 110,318 190,280 C260,246 330,224 392,232 C470,242 530,300 540,372 C544,398 536,414 516,418 L86,418 C72,418 64,414 66,404 Z" fill="url(#shell)" stroke="#3c424a" stroke-width="2"/>
  <path d="M66,404 C70,360 110,318 190,280 C260,246 330,224 392,232 C470,242 530,300 540,372 C544,398 536,414 516,418 L86,418 C72,418 64,414 66,404 Z" fill="url(#sheen)"/>
  <!-- Seam of the main buttons. -->
  <path d="M96,352 C150,318 220,292 300,276" fill="none" stroke="#08090b" stroke-width="2.5"/>
  <!-- Wheel peeking over the top. -->
  <path d="M182,280 C190,266 208,258 226,262" fill="none" stroke="#3a3f47" stroke-width="9" stroke-linecap="round"/>
  <!-- Side buttons. -->
  <rect x="176" y="306" width="74" height="20" rx="10" fill="#2a2e34" stroke="#4a515a" stroke-width="1.5"/>
  <rect x="258" y="304" width="74" height="20" rx="10" fill="#2a2e34" stroke="#4a515a" stroke-width="1.5"/>
  <!-- Grip texture. -->
  <g stroke="#000000" stroke-opacity="0.5" stroke-width="3" stroke-linecap="round">
    <path d="M352,340 l10,-14"/><path d="M370,340 l10,-14"/><path d="M388,340 l10,-14"/>
    <path d="M406,340 l10,-14"/><path d="M424,340 l10,-14"/><path d="M442,340 l10,-14"/>
  </g>
  <!-- Light strip along the base and the skates. -->
  <path d="M120,396 C240,402 400,402 520,388" fill="none" stroke="url(#strip)" stroke-width="9" stroke-opacity="0.22" stroke-linecap="round"/>
  <path d="M120,396 C240,402 400,402 520,388" fill="none" stroke="url(#strip)" stroke-width="3" stroke-linecap="round"/>
  <rect x="96" y="418" width="90" height="5" rx="2" fill="#3a3f47"/>
  <rect x="420" y="418" width="90" height="5" rx="2" fill="#3a3f47"/>
</svg>
'''


def main():
    with open(os.path.join(HERE, "mouse.svg"), "w") as f:
        f.write(top_view())
    for n in BUTTONS:
        with open(os.path.join(HERE, "mouse_%d.svg" % n), "w") as f:
            f.write(top_view(n))
    with open(os.path.join(HERE, "mouse_side.svg"), "w") as f:
        f.write(side_view())


if __name__ == "__main__":
    main()
