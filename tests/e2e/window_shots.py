#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""How the program's windows sit on different displays, seen from outside in a real X server:
one frameless window over the whole screen, the same layout twice as large at scale factor 2,
and every control of the menu on a small 1024 x 600 display."""

import os
import sys
import types

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
import walk  # noqa: E402
from harness import check  # noqa: E402
from walk import near, px  # noqa: E402

DISPLAYS = [
    # name, screen size, extra environment, scale of the layout
    ("fullscreen_1024x768", (1024, 768), {}, 1),
    ("scale2_2048x1536", (2048, 1536), {"QT_SCALE_FACTOR": "2"}, 2),
    ("small_1024x600", (1024, 600), {}, 1),
]


def scaled_rect(left, top, width, height, scale):
    return (px(left) * scale, px(top) * scale, px(width) * scale, px(height) * scale)


def is_face(colour):
    return min(colour) > 200 and max(colour) - min(colour) < 12


class WindowShots(walk.Walk):
    """The splash and the menu on one display, and the program's end from there."""

    def __init__(self, args, name, screen, extra_env, scale):
        super().__init__(types.SimpleNamespace(exe=args.exe, assets=args.assets,
                                               artifacts=os.path.join(args.artifacts, name), keep=args.keep))
        self.name, self.screen, self.extra_env, self.scale = name, screen, extra_env, scale

    def execute(self):
        name, screen, scale = self.name, self.screen, self.scale
        self.bring_up()
        self.start_program(**self.extra_env)
        avvio = scaled_rect(2835, 4440, 4110, 1515, scale)

        def splash(shot):
            bg = self.background(shot)
            check(self.in_palette(bg), f"background {bg} is not a palette colour")
            check(is_face(shot.pixel(avvio[0] + 6 * scale, avvio[1] + avvio[3] // 2)), "no Avvio button")
            # No frame and no title bar: the outermost rows and columns are the background.
            for x in range(0, screen[0], 7):
                for y in (0, 1, 2, 3):
                    check(near(shot.pixel(x, y), bg, 3), f"({x},{y}) is {shot.pixel(x, y)}, not the background")
            for y in range(0, screen[1], 7):
                for x in (0, 1, 2, 3):
                    check(near(shot.pixel(x, y), bg, 3), f"({x},{y}) is {shot.pixel(x, y)}, not the background")
            return True

        shot = self.poll("the splash screen", splash, timeout=20)
        full = [win for win in self.windows() if win[1:] == (0, 0) + screen]
        check(full, f"no window covers the whole {screen[0]}x{screen[1]} screen: {self.windows()}")
        self.save(shot, "splash")
        self.click((avvio[0] + avvio[2] // 2, avvio[1] + avvio[3] // 2))

        def menu(shot):
            check(self.in_palette(self.background(shot)), "menu background is not a palette colour")
            for label, (left, top, width) in self.MENU_BUTTONS.items():
                r = scaled_rect(left, top, width, 732, scale)
                check(r[0] + r[2] <= screen[0] and r[1] + r[3] <= screen[1], f"{label!r} reaches off the screen")
                middle = r[1] + r[3] // 2
                check(is_face(shot.pixel(r[0] + 4 * scale, middle)), f"no button face at the left of {label!r}")
                check(is_face(shot.pixel(r[0] + r[2] - 4 * scale, middle)), f"no button face at the right of {label!r}")
                outside = shot.pixel(r[0] - 4 * scale, middle)
                check(near(outside, self.background(shot), 3), f"{label!r} starts left of where it should")
            return True

        shot = self.poll("the menu", menu)
        self.wait_no_dialog("dialog over the menu")
        self.save(shot, "menu")
        esci = scaled_rect(4800, 4080, 3975, 732, scale)
        self.click((esci[0] + esci[2] // 2, esci[1] + esci[3] // 2))
        self.wait_dialog("quit question")
        self.key("Return")
        rc = self.app.wait(timeout=10)
        check(rc == 0, f"the program ended with status {rc}")
        self.log(f"{name}: one frameless full-screen window, the menu whole, status 0")


def main():
    args = harness.arguments(__doc__).parse_args()
    for name, screen, extra_env, scale in DISPLAYS:
        status = harness.drive(WindowShots(args, name, screen, extra_env, scale), name)
        if status != 0:
            return status
    return 0


if __name__ == "__main__":
    sys.exit(main())
