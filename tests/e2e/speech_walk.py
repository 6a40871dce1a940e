#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""End-to-end reading aloud: the real program under Xvfb with reading aloud turned on, its voice
the machine's speech service (a private speech-dispatcher with eSpeak NG) playing into the walk's
PulseAudio pipe sink. A press on a sentence's speaker mark must be heard, longer for a longer
sentence; a wrong drop while a sentence is read must cut the voice off and sound the wrong cue.

The speech-dispatcher of this walk keeps its own HOME, configuration and runtime folders and
socket; the program is pointed at it with SPEECHD_ADDRESS, so that neither the user's service nor
the autospawned one is used.
"""

import array
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import walk  # noqa: E402
from walk import GAMES, PATIENCE, TALE_PARTS, WRONG_TONE, Skipped, Walk, centre, check, rect  # noqa: E402

VOICE_MODULE = os.path.join("moduli", "libvaldorsa_voce.so")
ESPEAK_MODULE = "/usr/lib/speech-dispatcher-modules/sd_espeak-ng"
RATE = 44100
# A 10 ms frame whose mean level is above this (of 32768) is sound: the pipe sink writes exact
# zeros while nothing plays.
LOUD = 300
FRAME = RATE // 100
# The fixed sentence boxes of Form2, whose box k shows part k.
FORM2_BOXES = [(120, 2160), (2760, 2160), (5400, 2160), (120, 5640), (2760, 5640), (5400, 5640)]
# The speaker mark's side; it stands in the bottom right corner of a sentence, inside the border.
MARK = 22
# How much wider a menu button is with its pictogram (three quarters of its height, and a gap).
PICTOGRAM_ROOM = 44


def loud_frames(raw):
    """For each 10 ms frame of a recording, whether it sounds."""
    samples = array.array("h")
    samples.frombytes(raw[:len(raw) // 2 * 2])
    out = []
    for i in range(0, len(samples) - FRAME + 1, FRAME):
        frame = samples[i:i + FRAME]
        out.append(sum(abs(s) for s in frame) / FRAME > LOUD)
    return out


class SpeechWalk(Walk):
    def __init__(self, args):
        super().__init__(args)
        self.game = GAMES[0]
        self.speechd = None

    def lay_out(self):
        super().lay_out()
        if self.args.in_place or getattr(self.args, "chroot", None):
            return
        module = os.path.join(os.path.dirname(os.path.abspath(self.args.exe)), VOICE_MODULE)
        check(os.path.isfile(module), f"no voice module {VOICE_MODULE} beside {self.args.exe}")
        moduli = os.path.join(self.app_dir, "moduli")
        os.chmod(moduli, 0o755)
        shutil.copy2(module, moduli)
        os.chmod(moduli, 0o555)
        # Turned on from the command line: the data folder stays as the teacher left it.
        self.launch = self.launch + ["--leggi-ad-alta-voce"]

    def start_speech(self):
        if not self.recorder:
            raise Skipped("no PulseAudio to record the voice from")
        if shutil.which("speech-dispatcher") is None or not os.path.exists(ESPEAK_MODULE):
            raise Skipped("speech-dispatcher with its eSpeak NG voices is not installed (Debian packages "
                          "speech-dispatcher, speech-dispatcher-espeak-ng)")
        folder = os.path.join(self.root, "speechd")
        for sub in ("home", "config", "run", "log"):
            os.makedirs(os.path.join(folder, sub))
        os.chmod(os.path.join(folder, "run"), 0o700)
        socket = os.path.join(folder, "speechd.sock")
        env = dict(self.env, HOME=os.path.join(folder, "home"), XDG_CONFIG_HOME=os.path.join(folder, "config"),
                   XDG_RUNTIME_DIR=os.path.join(folder, "run"))
        log = open(os.path.join(self.art, "speech-dispatcher.log"), "wb")
        # In the foreground (-s), never timing out (-t 0), so that it is this walk's to stop.
        proc = subprocess.Popen(["speech-dispatcher", "-s", "-t", "0", "-l", "2", "-c", "unix_socket", "-S", socket,
                                 "-L", os.path.join(folder, "log"), "-P", os.path.join(folder, "speechd.pid")],
                                env=env, stdout=log, stderr=subprocess.STDOUT, start_new_session=True)
        self.procs.append(proc)
        deadline = time.monotonic() + PATIENCE
        while not os.path.exists(socket):
            check(proc.poll() is None, "speech-dispatcher ended at start (see speech-dispatcher.log)")
            check(time.monotonic() < deadline, "speech-dispatcher made no socket")
            time.sleep(0.05)
        self.speechd = proc
        self.env["SPEECHD_ADDRESS"] = "unix_socket:" + socket
        self.log("speech-dispatcher on a private socket, playing into the pipe sink")

    # ---------------------------------------------------------------- the recording

    def wait_sound(self, start, what, timeout=PATIENCE):
        """The recording position of the first sounding frame after `start`."""
        deadline = time.monotonic() + timeout
        while True:
            end = self.recorder.position()
            frames = loud_frames(self.recorder.slice(start, end))
            if True in frames:
                return start + frames.index(True) * FRAME * 2
            check(time.monotonic() < deadline, f"no sound in the recording after {what}")
            time.sleep(0.05)

    def wait_silence(self, start, what, quiet=1.0, timeout=PATIENCE * 2):
        """The recording position just after the last sounding frame from `start` on, once `quiet`
        seconds of silence have followed it."""
        deadline = time.monotonic() + timeout
        while True:
            end = self.recorder.position()
            frames = loud_frames(self.recorder.slice(start, end))
            last = len(frames) - 1 - frames[::-1].index(True) if True in frames else -1
            if last >= 0 and len(frames) - 1 - last >= quiet * 100:
                return start + (last + 1) * FRAME * 2
            check(time.monotonic() < deadline, f"the sound after {what} did not end")
            time.sleep(0.1)

    def wait_recorded(self, position, what, timeout=PATIENCE):
        deadline = time.monotonic() + timeout
        while self.recorder.position() < position:
            check(time.monotonic() < deadline, f"the recording stopped flowing before {what}")
            time.sleep(0.02)

    def seconds(self, a, b):
        return (b - a) / 2 / RATE

    # ---------------------------------------------------------------- the screen

    def menu_button(self, label):
        left, top, width, height = super().menu_button(label)
        right_column = self.MENU_BUTTONS[label][0] > 600
        return (left + (PICTOGRAM_ROOM if right_column else 0), top, width + PICTOGRAM_ROOM, height)

    def mark_of(self, k):
        """The centre of the speaker mark of Form2's sentence box k."""
        box = rect(*FORM2_BOXES[k], 2500, 1305, self.menubar)
        return (box[0] + box[2] - 2 - MARK // 2, box[1] + box[3] - 2 - MARK // 2)

    def open_form2(self):
        shot, where = self.open_game()
        self.save(shot, "Form2_with_marks")
        for k in range(6):
            x, y = self.mark_of(k)
            check(shot.pixel(x - 2, y) != (255, 255, 255), f"no speaker mark on sentence box {k}")
        self.log(f"Form2 dealt {where}, a speaker mark on every sentence box")
        return where

    def read_box(self, k):
        """Presses box k's mark; returns how long the voice was heard, in seconds."""
        self.mark(f"read_{k}")
        start = self.marks[f"read_{k}"]
        self.click(self.mark_of(k))
        onset = self.wait_sound(start, f"the press on mark {k}")
        end = self.wait_silence(onset, f"reading sentence {k}")
        with open(os.path.join(self.art, f"speech_{k}.raw"), "wb") as f:
            f.write(self.recorder.slice(start, end))
        return self.seconds(onset, end)

    def wrong_drop_during_reading(self, where):
        slots = self.slots()
        k = next(t for t in range(6) if where.index(t) != t)
        target = next(s for s in range(6) if s != k and where[s] != k)
        longest = max(range(6), key=lambda j: len(TALE_PARTS[j]))
        self.mark("reading")
        self.click(self.mark_of(longest))
        onset = self.wait_sound(self.marks["reading"], "the press on the longest sentence's mark")
        # Dropped while the sentence is being read, half a second into it and well before its end.
        self.wait_recorded(onset + int(0.5 * RATE) * 2, "half a second of the reading")
        self.drop("wrong_during_reading", "wrong", centre(slots[where.index(k)]), centre(slots[target]))
        drop = self.marks["wrong_during_reading"]
        end = self.wait_silence(drop, "the wrong drop during the reading")
        with open(os.path.join(self.art, "wrong_during_reading.raw"), "wb") as f:
            f.write(self.recorder.slice(self.marks["reading"], end))
        return onset, drop, end

    # ---------------------------------------------------------------- main

    def execute(self):
        self.clear_artifacts()
        self.start_xvfb()
        self.lay_out()
        self.env["DISPLAY"] = self.display
        self.poll_display()
        self.start_sound()
        self.start_speech()
        self.start_program()
        self.splash_and_menu()
        self.choose_tale()
        where = self.open_form2()

        lengths = {}
        for k in sorted(range(6), key=lambda j: len(TALE_PARTS[j]))[::5]:
            lengths[k] = self.read_box(k)
            self.log(f"sentence {k} ({len(TALE_PARTS[k])} letters) heard for {lengths[k]:.2f} s")
        short, long_ = sorted(lengths, key=lambda j: len(TALE_PARTS[j]))
        check(lengths[short] > 0.5, f"the short sentence sounded only {lengths[short]:.2f} s")
        ratio = len(TALE_PARTS[long_]) / len(TALE_PARTS[short])
        # The speech grows with the sentence, if not in exact proportion.
        check(lengths[long_] > lengths[short] * (1 + (ratio - 1) / 2),
              f"{len(TALE_PARTS[long_])} letters sounded {lengths[long_]:.2f} s, "
              f"{len(TALE_PARTS[short])} letters {lengths[short]:.2f} s")

        # A press on another mark while the long sentence is read: the long one is cut off, and
        # what is heard in all is its start and then the short sentence alone.
        start = self.recorder.position()
        self.click(self.mark_of(long_))
        onset = self.wait_sound(start, "the press on the long sentence's mark")
        self.wait_recorded(onset + int(0.8 * RATE) * 2, "the start of the long sentence")
        self.click(self.mark_of(short))
        end = self.wait_silence(onset, "the short sentence read over the long one")
        both = self.seconds(onset, end)
        check(both < lengths[long_] and both < 0.8 + lengths[short] + 1.0,
              f"the long sentence ({lengths[long_]:.2f} s) cut after 0.8 s by the short one ({lengths[short]:.2f} s) "
              f"sounded {both:.2f} s in all: the new reading did not cut off the old")
        self.log(f"the short sentence read over the long one: {both:.2f} s in all")

        onset, drop, end = self.wrong_drop_during_reading(where)
        # What sounds from the drop on is the drag, the cue and no more: the sentence, which went
        # on for seconds alone, is cut off. The cue is the wrong one, low and a second long.
        after = self.seconds(drop, end)
        left = lengths[long_] - self.seconds(onset, drop)
        check(left > WRONG_TONE[1] + 1.5, f"the drop came {self.seconds(onset, drop):.2f} s into a reading of "
                                          f"{lengths[long_]:.2f} s: too late to tell a stopped voice")
        check(after < WRONG_TONE[1] + 1.0,
              f"sound went on {after:.2f} s after the wrong drop, with {left:.2f} s of the sentence left: "
              "the voice did not stop")
        tail = os.path.join(self.art, "sound_wrong_cue.raw")
        cue_start = end - int(WRONG_TONE[1] * 0.6 * RATE) * 2
        with open(tail, "wb") as f:
            f.write(self.recorder.slice(cue_start, end))
        _, freq = self.measure(tail)
        check(abs(freq - WRONG_TONE[0]) < WRONG_TONE[0] * 0.1,
              f"the sound that ended {after:.2f} s after the drop is at ~{freq:.0f} Hz, not the wrong cue")
        self.log(f"wrong drop {self.seconds(onset, drop):.2f} s into the reading: {after:.2f} s of sound after it, "
                 f"ending in the wrong cue at ~{freq:.0f} Hz")
        self.click_menu_item(self.shot(), "Esci")
        self.answer(["tornare"], "Return", "back_to_menu")
        self.wait_menu("menu_after_game")
        self.quit()


def main():
    import argparse
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--exe", required=True, help="the built valdorsa executable")
    parser.add_argument("--assets", required=True, help="the source tree's assets folder")
    parser.add_argument("--artifacts", required=True, help="where the screenshots and recordings go")
    parser.add_argument("--keep", action="store_true", help="keep the temporary folder")
    args = parser.parse_args()
    args.in_place = False
    return walk.drive(SpeechWalk(args), "reading aloud")


if __name__ == "__main__":
    sys.exit(main())
