#!/usr/bin/env python3
"""Writes the macro page's pictures as SVG sources: the list and row buttons, the mouse-command
tree's rows and the event table's small pictures (the delay options use the pages' check-box
indicators). Run it after changing a drawing; the SVGs it writes are the sources the build renders.
Every picture is drawn and rendered at twice its base size, in neutral greys: themed buttons get
their accent from the theme colour drawn over them."""

import os

HERE = os.path.dirname(os.path.abspath(__file__))


def svg(name, w, h, body, note):
    with open(os.path.join(HERE, name + ".svg"), "w") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n')
        f.write('<!-- Written by macro.py. %s -->\n' % note)
        f.write('<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" '
                'width="%d" height="%d" viewBox="0 0 %d %d">\n' % (w, h, w, h))
        f.write(body.strip("\n") + "\n</svg>\n")


# Button states: 1 normal, 2 hover, 3 pressed, 4 disabled.
STATES = {
    1: {"fill": "#1d2025", "edge": "#3a4048", "ink": "#b7bec6", "ink_opacity": "1"},
    2: {"fill": "#262a31", "edge": "#5a626c", "ink": "#ffffff", "ink_opacity": "1"},
    3: {"fill": "#121418", "edge": "#6b737d", "ink": "#e8ecf0", "ink_opacity": "1"},
    4: {"fill": "#1a1c20", "edge": "#2c3036", "ink": "#b7bec6", "ink_opacity": "0.35"},
}


def frame(w, h, state):
    s = STATES[state]
    return '''
  <rect x="1" y="1" width="%d" height="%d" rx="5" fill="%s" stroke="%s" stroke-width="2"/>
  <rect x="4" y="3" width="%d" height="1.5" fill="#ffffff" fill-opacity="0.06"/>
''' % (w - 2, h - 2, s["fill"], s["edge"], w - 8)


def glyph(paths, state, width="3.4"):
    s = STATES[state]
    return ('  <g fill="none" stroke="%s" stroke-opacity="%s" stroke-width="%s" stroke-linecap="round" '
            'stroke-linejoin="round">%s</g>\n' % (s["ink"], s["ink_opacity"], width, paths))


# NEW and DELETE of the macro list, 31 x 31 on screen: a plain slab, the button paints "+" or "-".
for state in STATES:
    svg("add%d" % state, 62, 62, frame(62, 62, state), "List button (NEW, DELETE) slab, state %d." % state)

# Row buttons, 28 x 30 on screen (drawn at 56 x 60).
ROW_GLYPHS = {
    "top": '<path d="M16,16 H40 M28,46 V24 M19,33 L28,24 L37,33"/>',
    "bottom": '<path d="M16,44 H40 M28,14 V36 M19,27 L28,36 L37,27"/>',
    "moveup": '<path d="M28,45 V17 M18,27 L28,17 L38,27"/>',
    "movedown": '<path d="M28,15 V43 M18,33 L28,43 L38,33"/>',
    "delete": '<path d="M17,20 H39 M24,20 V16 H32 V20 M20,20 L22,44 H34 L36,20 M26,26 V38 M30,26 V38"/>',
    "clear": '<path d="M15,19 H33 M15,29 H29 M15,39 H25 M33,33 L43,43 M43,33 L33,43"/>',
}
for base, paths in ROW_GLYPHS.items():
    for state in STATES:
        svg("%s%d" % (base, state), 56, 60, frame(56, 60, state) + glyph(paths, state),
            "Row button %s, state %d." % (base, state))
svg("edit", 56, 60, frame(56, 60, 1) + glyph(
    '<path d="M18,42 L20,34 L36,18 L42,24 L26,40 Z M33,21 L39,27 M18,42 L26,40"/>', 1),
    "Row button EDIT, every state.")

# Mouse-command tree. Button rows, 150 x 25 on screen (drawn at 300 x 50): a slab with a small
# mouse at the left; the row's name is centred over it.
MOUSE_SMALL = ('<rect x="%(x)s" y="%(y)s" width="14" height="22" rx="7" fill="none" stroke="#8a929c" stroke-width="2"/>'
               '<path d="M%(mx)s,%(y)s V%(my)s" stroke="#8a929c" stroke-width="2"/>')
svg("insert_mouse_key_1", 300, 50, '''
  <rect x="1" y="1" width="298" height="48" rx="6" fill="#23262c" stroke="#3a4048" stroke-width="2"/>
  <rect x="6" y="4" width="288" height="2" fill="#ffffff" fill-opacity="0.05"/>
  ''' + MOUSE_SMALL % {"x": 14, "y": 14, "mx": 21, "my": 23}, "Mouse-command tree, button row.")

# Move rows, 148 x 24 on screen (drawn at 296 x 48): a slab with the direction at the left (the
# name from x 62, the distance edit from x 216 on this drawing).
ARROWS = {
    "left": '<path d="M42,24 H18 M27,15 L18,24 L27,33"/>',
    "right": '<path d="M18,24 H42 M33,15 L42,24 L33,33"/>',
    "up": '<path d="M30,36 V12 M21,21 L30,12 L39,21"/>',
    "down": '<path d="M30,12 V36 M21,27 L30,36 L39,27"/>',
}
for name, paths in ARROWS.items():
    svg(name, 296, 48, '''
  <rect x="1" y="1" width="294" height="46" rx="6" fill="#23262c" stroke="#3a4048" stroke-width="2"/>
  <rect x="6" y="4" width="284" height="2" fill="#ffffff" fill-opacity="0.05"/>
  <g fill="none" stroke="#c9d0d8" stroke-width="3.4" stroke-linecap="round" stroke-linejoin="round">%s</g>
''' % paths, "Mouse-command tree, move %s row." % name)

# Event table, 20 x 20 on screen (keyboard 40 x 20), drawn at twice that.
INK = 'fill="none" stroke="#d4d9df" stroke-width="2.6" stroke-linecap="round" stroke-linejoin="round"'
svg("delay", 40, 40, '''
  <g %s><circle cx="20" cy="22" r="13"/><path d="M20,22 V14 M20,22 L26,26 M16,5 H24 M20,5 V9"/></g>
''' % INK, "Event table: a delay.")
svg("keybo", 80, 40, '''
  <rect x="3" y="7" width="74" height="27" rx="4" fill="none" stroke="#d4d9df" stroke-width="2.4"/>
  <g fill="#d4d9df">
    <rect x="9" y="12" width="6" height="5" rx="1"/><rect x="18" y="12" width="6" height="5" rx="1"/>
    <rect x="27" y="12" width="6" height="5" rx="1"/><rect x="36" y="12" width="6" height="5" rx="1"/>
    <rect x="45" y="12" width="6" height="5" rx="1"/><rect x="54" y="12" width="6" height="5" rx="1"/>
    <rect x="63" y="12" width="8" height="5" rx="1"/>
    <rect x="9" y="20" width="8" height="5" rx="1"/><rect x="20" y="20" width="6" height="5" rx="1"/>
    <rect x="29" y="20" width="6" height="5" rx="1"/><rect x="38" y="20" width="6" height="5" rx="1"/>
    <rect x="47" y="20" width="6" height="5" rx="1"/><rect x="56" y="20" width="15" height="5" rx="1"/>
    <rect x="20" y="28" width="40" height="3" rx="1"/>
  </g>
''', "Event table: a key.")
svg("mouse_move", 40, 40, '''
  <g %s><rect x="11" y="5" width="18" height="30" rx="9"/><path d="M20,5 V16 M11,16 H29"/></g>
''' % INK, "Event table: a mouse button or a move.")
svg("keydown", 40, 40, '''
  <g %s><path d="M20,5 V25 M12,17 L20,25 L28,17 M9,33 H31"/></g>
''' % INK, "Event table: a press.")
svg("keyup", 40, 40, '''
  <g %s><path d="M20,27 V7 M12,15 L20,7 L28,15 M9,33 H31"/></g>
''' % INK, "Event table: a release.")

# Gun set dialog, 619 x 400 on screen (drawn at 1238 x 800). The outline is the picture's: a dark
# plate with cut corners, transparent around it, so the dialog's window takes this shape. The
# bullet strip lies at (159, 137, 297, 48) and the title at (167, 25, 287, 55) of the base size.
svg("dlg_gun", 1238, 800, '''
  <path d="M40,2 H1198 L1236,40 V760 L1198,798 H40 L2,760 V40 Z" fill="#181a1e" stroke="#3a4048" stroke-width="4"/>
  <path d="M46,14 H1192 L1224,46 V754 L1192,786 H46 L14,754 V46 Z" fill="none" stroke="#262a31" stroke-width="2"/>
  <rect x="334" y="50" width="574" height="110" rx="10" fill="#1f2227"/>
  <path d="M60,190 H1178" stroke="#2c3036" stroke-width="2"/>
  <rect x="318" y="274" width="594" height="96" rx="8" fill="#121418" stroke="#2c3036" stroke-width="2"/>
  <path d="M60,640 H1178" stroke="#2c3036" stroke-width="2"/>
  <g fill="none" stroke="#2f343b" stroke-width="3">
    <circle cx="160" cy="520" r="60"/><circle cx="160" cy="520" r="24"/>
    <path d="M160,440 V480 M160,560 V600 M80,520 H120 M200,520 H240"/>
  </g>
''', "Gun set dialog background; the transparency around the plate is the dialog's outline.")

# One bullet of the gun set's strip, 9 x 39 on screen (drawn at 18 x 78).
svg("gunset_bullet", 18, 78, '''
  <path d="M9,2 C14,8 16,16 16,24 V52 H2 V24 C2,16 4,8 9,2 Z" fill="#b8bfc7"/>
  <rect x="2" y="52" width="14" height="22" fill="#7d858f"/>
  <rect x="1" y="70" width="16" height="6" rx="1" fill="#5c636c"/>
  <path d="M5,20 V48" stroke="#ffffff" stroke-opacity="0.35" stroke-width="2"/>
''', "Gun set dialog: one bullet.")

# The gun set's bullet-count button, 70 x 20 on screen (drawn at 140 x 40): a slab with a drop-down
# mark at its right; the button paints the count over it.
svg("bulletsel", 140, 40, '''
  <rect x="1" y="1" width="138" height="38" rx="5" fill="#1d2025" stroke="#3a4048" stroke-width="2"/>
  <path d="M112,16 L119,24 L126,16" fill="none" stroke="#b7bec6" stroke-width="3" stroke-linecap="round" stroke-linejoin="round"/>
''', "Gun set dialog: bullet-count button.")
