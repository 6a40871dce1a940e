#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The program on a data folder served by our slow-share FUSE program, which then stops answering:
a game screen still opens, with cards for its pictures, the teacher is told once that the folder of
the tales is not answering, and "Esci" and "Si" still end the program with status 0.

Skips (77) where there is no X server, no /dev/fuse or no fusermount3.
"""

import os
import shutil
import signal
import subprocess
import sys
import time

import harness
from harness import check
from walk import Walk, centre


class StallWalk(Walk):
    def __init__(self, args):
        super().__init__(args)
        self.share = None
        self.mount = None

    def lay_out(self):
        if not os.path.exists("/dev/fuse") or shutil.which("fusermount3") is None:
            raise harness.Skipped("no FUSE here (/dev/fuse or fusermount3 missing)")
        super().lay_out()
        self.mount = os.path.join(self.root, "condivisa")
        os.makedirs(self.mount)
        log = open(os.path.join(self.art, "share.log"), "ab")
        self.share = subprocess.Popen([os.path.abspath(self.args.share), self.app_dir, self.mount, "0"],
                                      stdout=subprocess.PIPE, stderr=log, start_new_session=True)
        deadline = time.monotonic() + harness.PATIENCE
        while not self.mounted():
            if self.share.poll() is not None or time.monotonic() > deadline:
                raise harness.Skipped("the FUSE folder could not be mounted here (see share.log)")
            time.sleep(0.05)
        self.launch = self.launch + ["--cartella", self.mount]
        self.log(f"data folder served at {self.mount}")

    def mounted(self):
        with open("/proc/self/mountinfo") as table:
            return any(f" {self.mount} " in line and "cartella_lenta" in line for line in table)

    def stall(self, on):
        """Returns once the share says that it has taken effect."""
        if self.share.poll() is not None:
            return
        self.share.send_signal(signal.SIGUSR1 if on else signal.SIGUSR2)
        check(self.share.stdout.read(1) == (b"F" if on else b"R"), "the share did not acknowledge its signal")
        self.log("the share stops answering" if on else "the share answers again")

    def execute(self):
        self.bring_up(self.start_sound)
        self.start_program()
        self.splash_and_menu()
        self.choose_tale()
        self.stall(True)
        self.click(centre(self.menu_button("abbina le immagini alle parole")))

        def game(shot):
            # The menu has no menu bar; a game screen has.
            self.menubar = self.measure_menubar(shot)
            check(self.menubar > 10, "still the menu")
            return True

        shot = self.poll("the game screen on a stalled share", game)
        self.save(shot, "game_on_stall")
        # The notice asks for nothing and takes no focus from the game: the teacher clicks its OK.
        win = self.wait_dialog("notice that the folder is not answering")
        text = " ".join(self.ocr_window(win, "stall_notice").lower().split())
        check("non risponde" in text, f"the notice reads {text!r}")
        self.click((win[1] + win[3] - 52, win[2] + win[4] - 24))
        self.wait_no_dialog("notice that the folder is not answering")
        self.log("told once that the folder of the tales is not answering")
        shot = self.poll("the game screen after the notice", game)
        self.back_to_menu(shot, "back_question_on_stall", "menu_on_stall")
        self.quit()

    def cleanup(self):
        if self.share is not None:
            self.stall(False)
            if self.mounted():
                subprocess.run(["fusermount3", "-u", "-z", self.mount], stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
            harness.stop(self.share)
        super().cleanup()


def main():
    parser = harness.arguments(__doc__)
    parser.add_argument("--share", required=True, help="the built slow-share FUSE program")
    args = parser.parse_args()
    return harness.drive(StallWalk(args), "the walk on a stalled share")


if __name__ == "__main__":
    sys.exit(main())
