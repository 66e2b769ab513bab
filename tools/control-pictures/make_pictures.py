#!/usr/bin/env python3
"""Writes the SVG pictures of the skinned controls and controls.qrc.

The SVG files are the editable sources; run this script again after changing a colour or
a shape here. Lettering is drawn as strokes from the small line font below, so the
pictures never depend on the fonts of the machine that shows them.
"""
import os

# The pictures are assets of the controls; this tool writes them there.
HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "controls")
PANEL = "#3d3f3f"  # RGB(61,63,63), the panel colour

# Line font: glyphs on a grid 6 units high (capitals 0..6, lower case x-height 2..6),
# each an advance width and a list of polylines.
GLYPHS = {
    "A": (4, [[(0, 6), (2, 0), (4, 6)], [(0.7, 4), (3.3, 4)]]),
    "B": (4, [[(0, 3), (0, 0), (2.8, 0), (3.7, 0.7), (3.7, 2.3), (2.8, 3), (0, 3), (3, 3), (4, 3.8),
               (4, 5.2), (3, 6), (0, 6), (0, 3)]]),
    "G": (4, [[(4, 1), (3, 0), (1, 0), (0, 1), (0, 5), (1, 6), (3, 6), (4, 5), (4, 3.3), (2.3, 3.3)]]),
    "L": (3.4, [[(0, 0), (0, 6), (3.4, 6)]]),
    "M": (5, [[(0, 6), (0, 0), (2.5, 4), (5, 0), (5, 6)]]),
    "O": (4, [[(1, 0), (3, 0), (4, 1), (4, 5), (3, 6), (1, 6), (0, 5), (0, 1), (1, 0)]]),
    "R": (4, [[(0, 6), (0, 0), (3, 0), (4, 0.8), (4, 2.2), (3, 3), (0, 3)], [(2, 3), (4, 6)]]),
    "T": (4, [[(0, 0), (4, 0)], [(2, 0), (2, 6)]]),
    "U": (4, [[(0, 0), (0, 5), (1, 6), (3, 6), (4, 5), (4, 0)]]),
    "X": (4, [[(0, 0), (4, 6)], [(4, 0), (0, 6)]]),
    "b": (3.2, [[(0, 0), (0, 6), (2.3, 6), (3.2, 5.1), (3.2, 2.9), (2.3, 2), (0, 2)]]),
    "c": (3, [[(3, 2.8), (2.2, 2), (0.8, 2), (0, 2.8), (0, 5.2), (0.8, 6), (2.2, 6), (3, 5.2)]]),
    "e": (3, [[(0, 4), (3, 4), (3, 2.8), (2.2, 2), (0.8, 2), (0, 2.8), (0, 5.2), (0.8, 6), (2.4, 6),
               (3, 5.5)]]),
    "k": (3, [[(0, 0), (0, 6)], [(3, 2), (0, 4.4)], [(1.1, 3.6), (3, 6)]]),
    "o": (3, [[(0.8, 2), (2.2, 2), (3, 2.8), (3, 5.2), (2.2, 6), (0.8, 6), (0, 5.2), (0, 2.8), (0.8, 2)]]),
    "s": (3, [[(3, 2.6), (2.4, 2), (0.6, 2), (0, 2.6), (0, 3.4), (0.6, 4), (2.4, 4), (3, 4.6), (3, 5.4),
               (2.4, 6), (0.6, 6), (0, 5.4)]]),
    "t": (2.6, [[(1, 0.6), (1, 5.3), (1.7, 6), (2.6, 6)], [(0, 2), (2.4, 2)]]),
    "u": (3, [[(0, 2), (0, 5.2), (0.8, 6), (2.2, 6), (3, 5.2)], [(3, 2), (3, 6)]]),
    "1": (3, [[(0.6, 1.2), (2, 0), (2, 6)]]),
    "2": (4, [[(0, 1), (1, 0), (3, 0), (4, 1), (4, 2.2), (0, 6), (4, 6)]]),
    "3": (4, [[(0, 0.7), (0.8, 0), (3.2, 0), (4, 0.8), (4, 2.1), (3.2, 2.9), (1.6, 2.9)],
              [(3.2, 2.9), (4, 3.7), (4, 5.2), (3.2, 6), (0.8, 6), (0, 5.3)]]),
    "4": (4, [[(3, 6), (3, 0), (0, 4.2), (4.2, 4.2)]]),
    "5": (4, [[(3.8, 0), (0.4, 0), (0.1, 2.8), (3, 2.6), (4, 3.5), (4, 5.2), (3.2, 6), (0.8, 6), (0, 5.3)]]),
    "#": (4, [[(1.4, 0.4), (1.2, 6)], [(2.8, 0), (2.6, 5.6)], [(0, 2.4), (4, 1.8)], [(0, 4.4), (4, 3.8)]]),
    "n": (3.4, [[(0.2, -0.8), (0.2, 4.5), (3.2, 3.7)], [(0.2, 2.3), (3.2, 1.5), (3.2, 6.8)]]),  # natural sign
}


def text_width(text, gap):
    return sum(GLYPHS[ch][0] for ch in text) + gap * (len(text) - 1)


def lettering(text, cx, cy, unit, stroke, colour, gap=1.3, dy=0.0, opacity=1.0):
    """Polylines of `text` centred on (cx, cy), `unit` pixels per grid step."""
    x = cx - text_width(text, gap) * unit / 2
    top = cy - 3 * unit + dy
    out = []
    for ch in text:
        width, lines = GLYPHS[ch]
        for line in lines:
            pts = " ".join(f"{x + px * unit:.2f},{top + py * unit:.2f}" for px, py in line)
            out.append(f'<polyline points="{pts}"/>')
        x += (width + gap) * unit
    return (f'<g fill="none" stroke="{colour}" stroke-width="{stroke}" stroke-linecap="round" '
            f'stroke-linejoin="round" opacity="{opacity}">' + "".join(out) + "</g>")


def svg(w, h, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f"<defs>{defs}</defs>{body}</svg>\n")


def gradient(gid, top, bottom, stops=None):
    stops = stops or [(0, top), (1, bottom)]
    s = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
    return f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1">{s}</linearGradient>'


# Push buttons: a pill-shaped bar; the rim turns orange under the pointer, the bar grey
# when pressed.
def button(w, h, look):
    body_top, body_bottom = ("#8c9094", "#5c6064") if look == "pressed" else ("#4c5054", "#202224")
    rim = "#151617" if look == "normal" else "#f0901c"
    rim_w = 1.2 if look == "normal" else 1.6
    r = (h - 2) / 2
    defs = gradient("body", body_top, body_bottom)
    shine = "#ffffff" if look != "pressed" else "#e8ecf0"
    body = (f'<rect x="1" y="1" width="{w - 2}" height="{h - 2}" rx="{r}" fill="url(#body)" '
            f'stroke="{rim}" stroke-width="{rim_w}"/>'
            f'<rect x="{r * 0.6 + 1}" y="2.6" width="{w - 2 - r * 1.2}" height="{h * 0.28:.2f}" rx="{h * 0.14:.2f}" '
            f'fill="{shine}" opacity="0.12"/>')
    if look != "normal":
        body += (f'<rect x="2.5" y="2.5" width="{w - 5}" height="{h - 5}" rx="{r - 1.5}" fill="none" '
                 f'stroke="#f0901c" stroke-opacity="0.25" stroke-width="1"/>')
    return svg(w, h, body, defs)


# Drop-down field: grey text field with a light arrow button at its right end.
def combo(h, pressed):
    w = 70
    field = ("#727679", "#55595d") if pressed else ("#5a5e62", "#3e4245")
    knob = ("#ffffff", "#e2e4e6") if pressed else ("#eceef0", "#b8bcc0")
    bw = 15
    defs = gradient("field", *field) + gradient("knob", *knob)
    ah = 4 if h >= 19 else 3.4
    cy = h / 2
    ax = w - bw / 2 - 0.5
    body = (f'<rect x="0.5" y="0.5" width="{w - 1}" height="{h - 1}" rx="2" fill="url(#field)" stroke="#18191a"/>'
            f'<line x1="2" y1="1.5" x2="{w - bw - 2}" y2="1.5" stroke="#000000" stroke-opacity="0.35"/>'
            f'<rect x="{w - bw - 0.5}" y="1.5" width="{bw - 1}" height="{h - 3}" rx="1.5" fill="url(#knob)" '
            f'stroke="#2a2c2e" stroke-width="0.8"/>'
            f'<path d="M{ax - ah:.2f},{cy - ah / 2:.2f} L{ax + ah:.2f},{cy - ah / 2:.2f} L{ax:.2f},{cy + ah / 2 + 0.6:.2f} Z" '
            f'fill="#2c2e30"/>')
    return svg(w, h, body, defs)


# Slide switch, 56 x 23: a white track with the knob on the left (off, grey, a ring on
# it) or on the right (on, blue, a red bar on it).
def flagbar(on):
    w, h = 56, 23
    defs = (gradient("track", "#fbfbfb", "#d6d8da") +
            gradient("off", "#a4a8ac", "#6c7074") + gradient("on", "#4f8ef0", "#1c4fb0"))
    body = (f'<rect x="0.5" y="0.5" width="{w - 1}" height="{h - 1}" rx="4" fill="url(#track)" stroke="#1a1b1c"/>')
    if on:
        body += (f'<rect x="28.5" y="1.5" width="26" height="{h - 3}" rx="3.5" fill="url(#on)" stroke="#0f2a66"/>'
                 f'<rect x="39.5" y="5" width="4" height="13" rx="1.2" fill="#e02020" stroke="#7a0000" '
                 f'stroke-width="0.6"/>'
                 f'<line x1="30" y1="3" x2="53" y2="3" stroke="#ffffff" stroke-opacity="0.35"/>')
    else:
        body += (f'<rect x="1.5" y="1.5" width="26" height="{h - 3}" rx="3.5" fill="url(#off)" stroke="#2e3032"/>'
                 f'<circle cx="14.5" cy="11.5" r="4.6" fill="none" stroke="#eef0f2" stroke-width="1.6"/>'
                 f'<line x1="3" y1="3" x2="26" y2="3" stroke="#ffffff" stroke-opacity="0.3"/>')
    return svg(w, h, body, defs)


# Option mark, 16 x 17: a blue ring around a yellow (selected) or dark grey dot.
def option(on):
    w, h = 16, 17
    dot = ("#fff9a0", "#ffd800") if on else ("#5a5c5e", "#262728")
    defs = (f'<radialGradient id="dot" cx="0.4" cy="0.35" r="0.7"><stop offset="0" stop-color="{dot[0]}"/>'
            f'<stop offset="1" stop-color="{dot[1]}"/></radialGradient>')
    body = (f'<circle cx="8" cy="8.5" r="6.8" fill="#1a2a4a" stroke="#3d7be0" stroke-width="1.8"/>'
            f'<circle cx="8" cy="8.5" r="4.3" fill="url(#dot)"/>')
    return svg(w, h, body, defs)


# Option-button faces: the key row, the input selector and Mute / Lock / Reset.
FACES = ["b1", "b2", "b3", "b4", "b5", "n", "#1", "#2", "#3", "#4", "#5", "AUTO", "AUX", "BGM",
         "Mute", "Lock", "Reset"]


def face_size(index):
    if index >= 14:
        return 42, 24
    if index >= 11:
        return 44, 22
    return 36, 22


def option_face(index, selected):
    w, h = face_size(index)
    text = FACES[index]
    dark_set = index >= 14
    if selected:
        face = ("#fff68a", "#f2c200")
        ink = "#7a0000" if dark_set else "#d81414"
        rim = "#6a5200"
    elif dark_set:
        face, ink, rim = ("#4a4e52", "#1e2022"), "#ffffff", "#0e0f10"
    else:
        face, ink, rim = ("#ffffff", "#cfd2d5"), "#7c7f83", "#2a2c2e"
    defs = gradient("face", *face)
    body = (f'<rect x="0.5" y="0.5" width="{w - 1}" height="{h - 1}" rx="3" fill="url(#face)" stroke="{rim}"/>'
            f'<line x1="3" y1="1.6" x2="{w - 3}" y2="1.6" stroke="#ffffff" stroke-opacity="0.45"/>')
    if index == 5:  # the natural sign stands taller than the letters
        unit, stroke = 2.0, 1.4
    elif index >= 11:
        unit, stroke = 1.45, 1.5
    else:
        unit, stroke = 1.5, 1.6
    gap = 1.2 if index < 11 else 1.1
    cx, cy = w / 2, h / 2
    body += lettering(text, cx, cy, unit, stroke, ink, gap=gap)
    return svg(w, h, body, defs)


# Pointing hand, 32 x 32, black outline on white, fingertip at (5, 0).
def hand_cursor():
    path = ("M3.5,2 Q3.5,0.5 5.5,0.5 Q7.5,0.5 7.5,2 L7.5,9 Q7.5,7.6 9,7.6 Q10.5,7.6 10.5,9 L10.5,10 "
            "Q10.5,8.6 12,8.6 Q13.5,8.6 13.5,10 L13.5,11 Q13.5,9.6 15,9.6 Q16.5,9.6 16.5,11 L16.5,17 "
            "Q16.5,20.5 14.5,22.5 L14.5,25.5 L5.5,25.5 L5.5,23 Q3.2,20.5 1.3,16.6 Q0.5,14.6 1.6,13.8 "
            "Q2.8,13.1 3.5,14.6 Z")
    body = (f'<path d="{path}" fill="#ffffff" stroke="#000000" stroke-width="1" stroke-linejoin="round"/>'
            '<path d="M10.5,10 L10.5,14 M13.5,11 L13.5,14.5" stroke="#000000" stroke-width="1"/>')
    return svg(32, 32, body)


def main():
    pictures = {}
    for index, size in ((0, "large"), (1, "small")):
        w, h = (63, 26) if index == 0 else (43, 23)
        for look in ("normal", "hover", "pressed"):
            pictures[f"button-{size}-{look}"] = button(w, h, look)
    for look, h in (("normal", 19), ("compact", 16)):
        for state in ("released", "pressed"):
            pictures[f"combo-{look}-{state}"] = combo(h, state == "pressed")
    pictures["flagbar-off"] = flagbar(False)
    pictures["flagbar-on"] = flagbar(True)
    pictures["option-on"] = option(True)
    pictures["option-off"] = option(False)
    for i in range(len(FACES)):
        pictures[f"optionex-{i}-on"] = option_face(i, True)
        pictures[f"optionex-{i}-off"] = option_face(i, False)
    pictures["hand-cursor"] = hand_cursor()

    for name, text in pictures.items():
        with open(os.path.join(HERE, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(text)
    with open(os.path.join(HERE, "controls.qrc"), "w", encoding="utf-8") as f:
        f.write('<!DOCTYPE RCC>\n<RCC version="1.0">\n  <qresource prefix="/controls">\n')
        for name in sorted(pictures):
            f.write(f"    <file>{name}.svg</file>\n")
        f.write("  </qresource>\n</RCC>\n")
    print(f"{len(pictures)} pictures written")


if __name__ == "__main__":
    main()
