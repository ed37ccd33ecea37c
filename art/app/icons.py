#!/usr/bin/env python3
"""Writes the main window's small pictures as SVG sources: window buttons, battery frames,
indicators, hotspots, wheel buttons, profile tools and the program icon. Run it after changing a
drawing; the SVGs it writes are the sources the build renders. Every picture is drawn at twice
its size on screen or more, in neutral greys: themed buttons get their accent from the theme
colour drawn over them."""

import os

HERE = os.path.dirname(os.path.abspath(__file__))


def svg(name, w, h, body, note):
    with open(os.path.join(HERE, name + ".svg"), "w") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n')
        f.write('<!-- Written by icons.py. %s -->\n' % note)
        f.write('<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" '
                'width="%d" height="%d" viewBox="0 0 %d %d">\n' % (w, h, w, h))
        f.write(body.strip("\n") + "\n</svg>\n")


# Window buttons, 19 x 19 on screen (drawn at 38): normal, hover, pressed.
def window_button(glyph, state):
    ring = {1: ("#000000", "0", "#9aa3ad"), 2: ("#ffffff", "0.10", "#ffffff"),
            3: ("#ffffff", "0.04", "#c9d0d8")}[state]
    return '''
  <rect x="1" y="1" width="36" height="36" rx="5" fill="%s" fill-opacity="%s" stroke="#3a4048" stroke-opacity="%s" stroke-width="2"/>
  <g stroke="%s" stroke-width="3.2" stroke-linecap="round" fill="none">%s</g>
''' % (ring[0], ring[1], "0" if state == 1 else "1", ring[2], glyph)


CLOSE = '<path d="M12,12 L26,26 M26,12 L12,26"/>'
MINIMISE = '<path d="M11,25 H27"/>'
for state in (1, 2, 3):
    svg("close-%d" % state, 38, 38, window_button(CLOSE, state), "Close button, state %d." % state)
    svg("min-%d" % state, 38, 38, window_button(MINIMISE, state), "Minimise button, state %d." % state)

# Battery frames around the battery bar, 86 x 47 on screen (drawn at 172 x 94). The bar sits at
# (6, 6)-(77, 40) inside the frame; the terminal nub to its right.
FRAME = '''
  <defs>
    <linearGradient id="rim" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="%(top)s"/>
      <stop offset="1" stop-color="%(bottom)s"/>
    </linearGradient>%(defs)s
  </defs>
  <rect x="3" y="3" width="156" height="88" rx="10" fill="#0b0c0e" stroke="url(#rim)" stroke-width="5"/>%(nub)s
  <rect x="10" y="9" width="142" height="2" rx="1" fill="#ffffff" fill-opacity="0.08"/>
  %(extra)s
'''
NUB = '''
  <rect x="160" y="30" width="10" height="34" rx="3" fill="url(#rim)"/>'''
svg("bat1", 172, 94, FRAME % {"top": "#9aa3ad", "bottom": "#4b525b", "defs": "", "nub": NUB, "extra": ""},
    "Battery frame, receiver only or nothing connected.")
# On the cable the bar is hidden and the mouse draws no battery: the frame shows the cable's plug
# instead of a battery's terminal.
PLUG_GRADIENT = '''
    <linearGradient id="plug" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#e4e9ee"/>
      <stop offset="1" stop-color="#8a939d"/>
    </linearGradient>'''
CABLE = '''<path d="M12,70 C34,70 40,47 62,47" fill="none" stroke="#c9d0d8" stroke-width="7" stroke-linecap="round"/>
  <rect x="58" y="32" width="48" height="30" rx="7" fill="url(#plug)" stroke="#6b737d" stroke-width="2"/>
  <path d="M72,38 V56 M80,38 V56 M88,38 V56" stroke="#6b737d" stroke-width="2.5" stroke-linecap="round"/>
  <rect x="106" y="38" width="30" height="18" rx="4" fill="#aab2bb" stroke="#e4e9ee" stroke-width="2"/>
  <rect x="111" y="44" width="20" height="6" rx="2" fill="#2a2e35"/>'''
svg("bat2", 172, 94, FRAME % {"top": "#d7dde3", "bottom": "#7d8690", "defs": PLUG_GRADIENT, "nub": "",
                              "extra": CABLE},
    "Cable frame: the mouse is on its cable.")

# Charging bolt, 26 x 40 (drawn at 52 x 80).
svg("lightning", 52, 80, '''
  <defs>
    <linearGradient id="bolt" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#fff6b0"/>
      <stop offset="1" stop-color="#ffc530"/>
    </linearGradient>
  </defs>
  <path d="M31,4 L8,44 H24 L18,76 L44,30 H28 Z" fill="url(#bolt)" stroke="#7a5a00" stroke-width="2" stroke-linejoin="round"/>
''', "Charging indicator.")

# Receiver indicator, 48 x 48 (drawn at 96).
svg("dongle", 96, 96, '''
  <defs>
    <linearGradient id="shell" x1="0" y1="0" x2="1" y2="1">
      <stop offset="0" stop-color="#4a505a"/>
      <stop offset="1" stop-color="#1a1c20"/>
    </linearGradient>
  </defs>
  <rect x="36" y="10" width="24" height="26" rx="2" fill="#c9d0d8" stroke="#6b737d" stroke-width="1.5"/>
  <rect x="41" y="16" width="5" height="5" fill="#2a2e35"/>
  <rect x="50" y="16" width="5" height="5" fill="#2a2e35"/>
  <rect x="31" y="34" width="34" height="50" rx="8" fill="url(#shell)" stroke="#8a929c" stroke-width="2"/>
  <path d="M40,62 A12,12 0 0 1 56,62" fill="none" stroke="#d8f3ff" stroke-width="3" stroke-linecap="round"/>
  <path d="M35,56 A19,19 0 0 1 61,56" fill="none" stroke="#d8f3ff" stroke-opacity="0.6" stroke-width="3" stroke-linecap="round"/>
  <circle cx="48" cy="70" r="3.5" fill="#d8f3ff"/>
''', "Receiver indicator beside the battery.")

# Logo, 200 x 50 (drawn at 400 x 100).
svg("mouselogo", 400, 100, '''
  <g transform="translate(8,14) scale(2)">
    <path d="M16,0 L32,9 V27 L16,36 L0,27 V9 Z" fill="none" stroke="#c9d0d8" stroke-width="2"/>
    <path d="M11,12 V22 M16,9 V19 M21,12 V22" stroke="#e8ecf0" stroke-width="2.5" stroke-linecap="round"/>
  </g>
  <text x="92" y="64" font-family="DejaVu Sans" font-size="40" font-weight="bold" fill="#e6e9ed" letter-spacing="6">MOUSECFG</text>
''', "Product logo.")

# Language button, 105 x 20 (drawn at 210 x 40): a slab with a globe and a caret.
svg("lang", 210, 40, '''
  <rect x="1" y="1" width="208" height="38" rx="4" fill="#1d2025" stroke="#3a4048" stroke-width="2"/>
  <g fill="none" stroke="#b7bec6" stroke-width="2.4">
    <circle cx="22" cy="20" r="11"/>
    <ellipse cx="22" cy="20" rx="5" ry="11"/>
    <path d="M11,20 H33 M13,14 H31 M13,26 H31"/>
  </g>
  <path d="M184,16 L191,24 L198,16" fill="none" stroke="#b7bec6" stroke-width="2.6" stroke-linecap="round" stroke-linejoin="round"/>
''', "Language button.")

# Hotspots: a numbered ring (the caption is drawn by the button). btn_2 normal, btn_1 hover.
for name, opacity in (("btn_2", "0.55"), ("btn_1", "1")):
    svg(name, 48, 48, '''
  <circle cx="24" cy="24" r="20" fill="#0b0c0e" fill-opacity="0.75" stroke="#ffffff" stroke-opacity="%s" stroke-width="3"/>
''' % opacity, "Button hotspot.")

# Wheel up and down hotspots: 1-2 standard set, 3-4 model-list set (4 normal, 3 hover).
def arrow(up, opacity, filled):
    d = "M14,28 L24,18 L34,28" if up else "M14,20 L24,30 L34,20"
    fill = '#ffffff" fill-opacity="0.12' if filled else "#0b0c0e"
    return '''
  <circle cx="24" cy="24" r="20" fill="%s" stroke="#ffffff" stroke-opacity="%s" stroke-width="3"/>
  <path d="%s" fill="none" stroke="#ffffff" stroke-opacity="%s" stroke-width="3.5" stroke-linecap="round" stroke-linejoin="round"/>
''' % (fill, opacity, d, opacity)


for n, (opacity, filled) in {1: ("1", False), 2: ("0.55", False), 3: ("1", True), 4: ("0.6", True)}.items():
    svg("btn_up%d" % n, 48, 48, arrow(True, opacity, filled), "Wheel up hotspot %d." % n)
    svg("btn_down%d" % n, 48, 48, arrow(False, opacity, filled), "Wheel down hotspot %d." % n)

# Profile tools, 24 x 24 (drawn at 48): 1 normal, 2 hover.
TOOLS = {
    "profile_add": '<path d="M24,12 V36 M12,24 H36"/>',
    "profile_del": '<path d="M12,24 H36"/>',
    "profile_copy": '<rect x="11" y="15" width="18" height="22" rx="2"/><path d="M19,15 V11 H37 V31 H29"/>',
    "profile_reset": '<path d="M34,18 A12,12 0 1 0 36,26"/><path d="M35,9 V18 H26"/>',
    "profile_import": '<path d="M24,10 V30 M16,22 L24,30 L32,22 M12,37 H36"/>',
    "profile_export": '<path d="M24,32 V12 M16,20 L24,12 L32,20 M12,37 H36"/>',
}
for base, glyph in TOOLS.items():
    for state, stroke in ((1, "#aab2bb"), (2, "#ffffff")):
        if base == "profile_export" and state == 2:
            continue  # the export button uses its first picture for every state
        svg("%s%d" % (base, state), 48, 48, '''
  <rect x="1" y="1" width="46" height="46" rx="6" fill="#1d2025" stroke="#3a4048" stroke-width="2"/>
  <g fill="none" stroke="%s" stroke-width="3.4" stroke-linecap="round" stroke-linejoin="round">%s</g>
''' % (stroke, glyph), "Profile tool %s, state %d." % (base, state))

# Slot menu button, 150 x 29 (drawn at 300 x 58), and the profile-list caret, 16 x 22.
svg("profilesel", 300, 58, '''
  <rect x="1" y="1" width="298" height="56" rx="5" fill="#1d2025" stroke="#3a4048" stroke-width="2"/>
  <path d="M266,24 L275,34 L284,24" fill="none" stroke="#b7bec6" stroke-width="3" stroke-linecap="round" stroke-linejoin="round"/>
''', "Onboard slot menu button.")
svg("profile_apply1", 32, 44, '''
  <rect x="1" y="1" width="30" height="42" rx="4" fill="#1d2025" stroke="#3a4048" stroke-width="2"/>
  <path d="M9,18 L16,26 L23,18" fill="none" stroke="#b7bec6" stroke-width="3" stroke-linecap="round" stroke-linejoin="round"/>
''', "Profile list button.")

# The program icon (rendered at several sizes and packed into icon.ico).
svg("icon", 256, 256, '''
  <defs>
    <linearGradient id="tile" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#2a2f36"/>
      <stop offset="1" stop-color="#0e0f12"/>
    </linearGradient>
    <linearGradient id="strip" x1="0" y1="0" x2="1" y2="1">
      <stop offset="0" stop-color="#5fd3ff"/>
      <stop offset="1" stop-color="#8f7dff"/>
    </linearGradient>
  </defs>
  <path d="M128,8 L232,68 V188 L128,248 L24,188 V68 Z" fill="url(#tile)" stroke="url(#strip)" stroke-width="10" stroke-linejoin="round"/>
  <path d="M128,52 C158,52 176,70 178,104 L180,160 C180,196 158,212 128,212 C98,212 76,196 76,160 L78,104 C80,70 98,52 128,52 Z" fill="#d9dee4"/>
  <path d="M128,52 V112 M78,112 H178" stroke="#0e0f12" stroke-width="6"/>
  <rect x="120" y="76" width="16" height="30" rx="8" fill="url(#strip)"/>
''', "Program icon.")
