#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The walk's count reader on the real game screens: every palette colour as background, every
count from 0 to 12 on both labels, the screens shown in a real X server by the program's own
game screen class and read from a screenshot taken as the walk takes them."""

import argparse
import os
import subprocess
import sys
import tempfile
import types
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
import walk  # noqa: E402

ARGS = None
# "0" as a reset writes it (-1 below), then a blank and the digits as a drop writes them.
COUNTS = [-1] + list(range(1, 13))


def shown(value):
    return max(value, 0)


class CountWalk(walk.Walk):
    """The screen-showing helper's X server and a home of its own."""

    def lay_out(self):
        self.root = tempfile.mkdtemp(prefix="valdorsa-counts-")
        runtime = os.path.join(self.root, "runtime")
        os.makedirs(runtime, mode=0o700)
        self.env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": self.root, "XDG_RUNTIME_DIR": runtime,
                    "LC_ALL": "C.UTF-8"}


class CountScreens:
    """The screen-showing helper in its own X server."""

    def __init__(self, exe, artifacts):
        self.walk = CountWalk(types.SimpleNamespace(exe=exe, assets=None, artifacts=artifacts, keep=False))
        self.walk.bring_up()
        env = dict(self.walk.env, QT_QPA_PLATFORM="xcb")
        for name in ("ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"):
            if name in os.environ:
                env[name] = os.environ[name]
        self.proc = subprocess.Popen([exe], env=env, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)

    def show(self, game, value, esatti, errati):
        """The screenshot of a game screen with this background and these counts."""
        self.proc.stdin.write(f"{game.name} {value:x} {esatti} {errati}\n")
        self.proc.stdin.flush()
        answer = self.proc.stdout.readline().strip()
        if answer != "pronto":
            raise harness.WalkFailed(f"the screen helper answered {answer!r} (status {self.proc.poll()})")
        self.walk.game = game
        shot = self.walk.shot()
        self.walk.menubar = self.walk.measure_menubar(shot)
        return shot

    def close(self):
        self.proc.stdin.close()
        self.proc.wait(timeout=60)
        self.walk.cleanup()


class CountReaderTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        try:
            cls.screens = CountScreens(ARGS.exe, ARGS.artifacts)
        except harness.Skipped as reason:
            raise unittest.SkipTest(str(reason))

    @classmethod
    def tearDownClass(cls):
        cls.screens.close()

    def misreads(self, game, rows):
        wrong = []
        for value, esatti, errati in rows:
            shot = self.screens.show(game, value, esatti, errati)
            background = walk.rgb_of(value)
            self.assertTrue(walk.near(self.screens.walk.background(shot), background, 2),
                            f"the screen does not show {background}")
            read = (self.screens.walk.count(shot, "Esatti"), self.screens.walk.count(shot, "Errati"))
            if read != (shown(esatti), shown(errati)):
                self.screens.walk.save(shot, f"misread_{game.name}_{value:06x}_{esatti}_{errati}")
                wrong.append(f"{game.name} on {background}: Esatti {shown(esatti)} read {read[0]}, "
                             f"Errati {shown(errati)} read {read[1]}")
        return wrong

    def test_every_count_reads_right_on_every_palette_colour(self):
        # Each label takes every count once on each colour.
        rows = [(value, COUNTS[i], COUNTS[-1 - i]) for value in sorted(set(walk.PALETTE_VALUES))
                for i in range(len(COUNTS))]
        self.assertEqual([], self.misreads(walk.GAMES[0], rows))

    def test_the_labels_of_every_game_screen_read_right(self):
        rows = [(value, COUNTS[i % len(COUNTS)], COUNTS[-1 - i % len(COUNTS)])
                for i, value in enumerate(sorted(set(walk.PALETTE_VALUES)))]
        wrong = []
        for game in walk.GAMES[1:]:
            wrong += self.misreads(game, rows)
        self.assertEqual([], wrong)

    def test_a_label_without_digits_reads_as_no_number(self):
        # Black is the mark of a wrong drop: the black counts vanish in it.
        shot = self.screens.show(walk.GAMES[0], 0, 7, 12)
        self.assertEqual((None, None), (self.screens.walk.count(shot, "Esatti"),
                                        self.screens.walk.count(shot, "Errati")))


def main():
    global ARGS
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--exe", required=True, help="the built valdorsa_count_screens helper")
    parser.add_argument("--artifacts", required=True, help="where screenshots of misread screens go")
    ARGS, rest = parser.parse_known_args()
    result = unittest.main(argv=[sys.argv[0]] + rest, exit=False).result
    if not result.wasSuccessful():
        return 1
    # Skipped as a whole only where no X server can be had.
    return harness.SKIP if result.skipped and result.testsRun == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
