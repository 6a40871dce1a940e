#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""How the program's windows sit on different displays, seen from outside in a real X server:
one frameless window over the whole screen, the same layout twice as large at scale factor 2,
and every control of the menu on a small 1024 x 600 display."""

import argparse
import os
import sys
import types

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import walk  # noqa: E402
from walk import WalkFailed, Skipped, check, near, px  # noqa: E402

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


def look(args, name, screen, extra_env, scale):
    art = os.path.join(args.artifacts, name)
    w = walk.Walk(types.SimpleNamespace(exe=args.exe, assets=args.assets, artifacts=art, in_place=False,
                                        keep=False))
    w.screen = screen
    try:
        w.clear_artifacts()
        w.start_xvfb()
        w.lay_out()
        w.env["DISPLAY"] = w.display
        w.poll_display()
        w.start_program(**extra_env)
        avvio = scaled_rect(2835, 4440, 4110, 1515, scale)

        def splash(shot):
            bg = w.background(shot)
            check(w.in_palette(bg), f"background {bg} is not a palette colour")
            check(is_face(shot.pixel(avvio[0] + 6 * scale, avvio[1] + avvio[3] // 2)), "no Avvio button")
            # No frame and no title bar: the outermost rows and columns are the background.
            for x in range(0, screen[0], 7):
                for y in (0, 1, 2, 3):
                    check(near(shot.pixel(x, y), bg, 3), f"({x},{y}) is {shot.pixel(x, y)}, not the background")
            for y in range(0, screen[1], 7):
                for x in (0, 1, 2, 3):
                    check(near(shot.pixel(x, y), bg, 3), f"({x},{y}) is {shot.pixel(x, y)}, not the background")
            return True

        shot = w.poll("the splash screen", splash, timeout=20)
        full = [win for win in w.windows() if win[1:] == (0, 0) + screen]
        check(full, f"no window covers the whole {screen[0]}x{screen[1]} screen: {w.windows()}")
        w.save(shot, "splash")
        w.click((avvio[0] + avvio[2] // 2, avvio[1] + avvio[3] // 2))

        def menu(shot):
            check(w.in_palette(w.background(shot)), "menu background is not a palette colour")
            for label, (left, top, width) in walk.Walk.MENU_BUTTONS.items():
                r = scaled_rect(left, top, width, 732, scale)
                check(r[0] + r[2] <= screen[0] and r[1] + r[3] <= screen[1], f"{label!r} reaches off the screen")
                middle = r[1] + r[3] // 2
                check(is_face(shot.pixel(r[0] + 4 * scale, middle)), f"no button face at the left of {label!r}")
                check(is_face(shot.pixel(r[0] + r[2] - 4 * scale, middle)), f"no button face at the right of {label!r}")
                outside = shot.pixel(r[0] - 4 * scale, middle)
                check(near(outside, w.background(shot), 3), f"{label!r} starts left of where it should")
            return True

        shot = w.poll("the menu", menu)
        w.wait_no_dialog("dialog over the menu")
        w.save(shot, "menu")
        esci = scaled_rect(4800, 4080, 3975, 732, scale)
        w.click((esci[0] + esci[2] // 2, esci[1] + esci[3] // 2))
        w.wait_dialog("quit question")
        w.key("Return")
        rc = w.app.wait(timeout=10)
        check(rc == 0, f"the program ended with status {rc}")
        w.log(f"{name}: one frameless full-screen window, the menu whole, status 0")
    finally:
        w.cleanup()


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--exe", required=True)
    parser.add_argument("--assets", required=True)
    parser.add_argument("--artifacts", required=True)
    args = parser.parse_args()
    try:
        for name, screen, extra_env, scale in DISPLAYS:
            look(args, name, screen, extra_env, scale)
    except Skipped as reason:
        print(f"SKIP: {reason}", flush=True)
        return walk.SKIP
    except WalkFailed as error:
        print(f"FAIL: {error}", flush=True)
        return 1
    print(f"PASS: screenshots in {args.artifacts}", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
