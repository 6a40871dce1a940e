#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""End-to-end reading aloud: the real program under Xvfb with reading aloud turned on, its voice
the machine's speech service (a private speech-dispatcher with eSpeak NG) playing into the walk's
PulseAudio pipe sink. A press on a sentence's speaker mark must be heard, longer for a longer
sentence; a wrong drop while a sentence is read must cut the voice off and sound the wrong cue.

The speech-dispatcher of this walk keeps its own HOME, configuration and runtime folders and
socket; the program is pointed at it with SPEECHD_ADDRESS, so that neither the user's service nor
the autospawned one is used.

With --session SECONDS the walk is a school session instead: no service is started for the
program, which has to start its own in its fresh runtime folder, as on a pupil's first login; the
sentences are read one after another for that long, and then what the program and its service
left in the runtime folder must stay under RUNTIME_LIMIT bytes, and the service must be one that
ends by itself (with --wait-service-end: must have ended within SERVICE_GRACE seconds).
"""

import os
import shutil
import signal
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from harness import RATE, check  # noqa: E402
from walk import TALE, TALE_PARTS, TILE_COLOURS, WRONG_TONE, Walk, centre, near, rect  # noqa: E402

VOICE_MODULE = os.path.join("moduli", "libvaldorsa_voce.so")
# The fixed sentence boxes of Form2, whose box k shows part k.
FORM2_BOXES = [(120, 2160), (2760, 2160), (5400, 2160), (120, 5640), (2760, 5640), (5400, 5640)]
# The speaker mark's side; it stands in the bottom right corner of a sentence, inside the border.
MARK = 22
# How much wider a menu button is with its pictogram (three quarters of its height, and a gap).
PICTOGRAM_ROOM = 44
# The teacher's recordings the walk plants, pure tones far from the cues' and the voice's pitch: the
# title and author (voci/NAME0.wav), which the tale's card plays, and one part, neither the shortest
# nor the longest, which the walk hears read by the synthetic voice.
TITLE_TONE = (1600, 1.0)
RECORDED_PART = 1
RECORDED_TONE = 2000
# What a session may leave in the user's runtime folder, which usually lives in memory.
RUNTIME_LIMIT = 100_000
# How long the service may outlive the program: its idle timeout, and time to notice it.
SERVICE_TIMEOUT = 60
SERVICE_GRACE = SERVICE_TIMEOUT + 15


class SpeechWalk(Walk):
    # How long the recorded part's tone sounds: long enough for a drop to cut it off.
    recorded_seconds = 4.0

    def make_fixture(self, data):
        super().make_fixture(data)
        if getattr(self.args, "session", 0):
            return
        os.makedirs(os.path.join(data, "voci"), exist_ok=True)
        for k, (freq, length) in ((0, TITLE_TONE), (RECORDED_PART + 1, (RECORDED_TONE, self.recorded_seconds))):
            self.run("sox", "-n", "-r", str(RATE), "-b", "16", "-c", "1",
                     os.path.join(data, "voci", f"{TALE}{k}.wav"), "synth", str(length), "sine", str(freq), "vol", "0.5")

    def tone_of(self, name, start, end):
        """The rough frequency of a stretch of the recording, kept under name."""
        path = os.path.join(self.art, f"{name}.raw")
        with open(path, "wb") as f:
            f.write(self.recorder.slice(start, end))
        return self.measure(path)[1]

    def lay_out(self):
        super().lay_out()
        if getattr(self.args, "in_place", False) or getattr(self.args, "chroot", None):
            return
        module = os.path.join(os.path.dirname(os.path.abspath(self.args.exe)), VOICE_MODULE)
        check(os.path.isfile(module), f"no voice module {VOICE_MODULE} beside {self.args.exe}")
        moduli = os.path.join(self.app_dir, "moduli")
        os.chmod(moduli, 0o755)
        shutil.copy2(module, moduli)
        os.chmod(moduli, 0o555)
        # Turned on from the command line: the data folder stays as the teacher left it.
        self.launch = self.launch + ["--leggi-ad-alta-voce"]

    # ---------------------------------------------------------------- the screen

    def menu_button(self, label):
        left, top, width, height = super().menu_button(label)
        right_column = self.MENU_BUTTONS[label][0] > 600
        return (left + (PICTOGRAM_ROOM if right_column else 0), top, width + PICTOGRAM_ROOM, height)

    def choose_tale(self):
        """With reading aloud the tales are chosen from cards: the folder's one tale is one card in
        the middle of the display, its first picture there. The pointer resting on it has its title
        read; Enter chooses it, as choosing its file does."""
        self.click(centre(self.menu_button("scegli fiaba")))
        shot = self.poll("the tale's card",
                         lambda s: near(s.pixel(s.width // 2, s.height // 2), TILE_COLOURS[0], 40))
        self.save(shot, "tale_card")
        if not self.args.session:
            self.mark("card_title")
            self.xdo("mousemove", shot.width // 2, shot.height // 2)
            onset = self.wait_sound(self.marks["card_title"], "the pointer resting on the tale's card")
            end = self.wait_silence(onset, "the tale's title read")
            freq = self.tone_of("card_title", onset, end)
            check(abs(freq - TITLE_TONE[0]) < TITLE_TONE[0] * 0.1,
                  f"the card said its title at ~{freq:.0f} Hz, not with the teacher's recording")
            self.log("the tale's card shows its first picture and its title is the teacher's recording, played "
                     "where the pointer rests")
        self.key("Return")
        self.wait_menu("tale_chosen")

    def mark_of(self, k):
        """The centre of the speaker mark of Form2's sentence box k."""
        box = rect(*FORM2_BOXES[k], 2500, 1305, self.menubar)
        return (box[0] + box[2] - 2 - MARK // 2, box[1] + box[3] - 2 - MARK // 2)

    def open_form2(self, *services):
        """The program up with reading aloud, beside the services given (its own speech service by
        default), the tale chosen and Form2 open; the deal."""
        self.bring_up(*(services or (self.start_sound, self.start_speech)))
        self.start_program()
        self.splash_and_menu()
        self.choose_tale()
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

    def wrong_drop_during_reading(self, where, box, name="reading"):
        """A press on box's mark, and a wrong drop half a second into what it reads; the recording's
        places of the reading's first sound, of the drop and of the silence after it."""
        slots = self.slots()
        k = next(t for t in range(6) if where.index(t) != t)
        target = next(s for s in range(6) if s != k and where[s] != k)
        self.mark(name)
        self.click(self.mark_of(box))
        onset = self.wait_sound(self.marks[name], f"the press on mark {box}")
        # Dropped while the sentence is being read, half a second into it and well before its end.
        self.wait_recorded(onset + int(0.5 * RATE) * 2, "half a second of the reading")
        self.drop(f"wrong_during_{name}", "wrong", centre(slots[where.index(k)]), centre(slots[target]))
        drop = self.marks[f"wrong_during_{name}"]
        end = self.wait_silence(drop, f"the wrong drop during the {name}")
        with open(os.path.join(self.art, f"wrong_during_{name}.raw"), "wb") as f:
            f.write(self.recorder.slice(self.marks[name], end))
        return onset, drop, end

    def wrong_cue_alone_after(self, drop, end, left, what):
        """What sounds from the drop on is the drag, the cue and no more: the reading, which had
        `left` seconds to go, is cut off. The cue is the wrong one, low and a second long."""
        after = self.seconds(drop, end)
        check(left > WRONG_TONE[1] + 1.5, f"the drop came with {left:.2f} s of {what} left: too late to tell a "
                                          "stopped voice")
        check(after < WRONG_TONE[1] + 1.0,
              f"sound went on {after:.2f} s after the wrong drop, with {left:.2f} s of {what} left: "
              "the voice did not stop")
        tail = os.path.join(self.art, f"sound_wrong_cue_{what.replace(' ', '_')}.raw")
        cue_start = end - int(WRONG_TONE[1] * 0.6 * RATE) * 2
        with open(tail, "wb") as f:
            f.write(self.recorder.slice(cue_start, end))
        _, freq = self.measure(tail)
        check(abs(freq - WRONG_TONE[0]) < WRONG_TONE[0] * 0.1,
              f"the sound that ended {after:.2f} s after the drop is at ~{freq:.0f} Hz, not the wrong cue")
        return after, freq

    # ---------------------------------------------------------------- a session

    def runtime_folder(self):
        return self.env["XDG_RUNTIME_DIR"]

    def service_pid(self):
        """The speech service started in the program's runtime folder, or None where none runs."""
        pid_file = os.path.join(self.runtime_folder(), "speech-dispatcher", "pid", "speech-dispatcher.pid")
        try:
            with open(pid_file) as f:
                pid = int(f.read().strip())
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                command = f.read().split(b"\0")
        except (OSError, ValueError):
            return None, []
        if not command or os.path.basename(command[0]) != b"speech-dispatcher":
            return None, []
        return pid, [word.decode(errors="replace") for word in command if word]

    def runtime_bytes(self):
        """Every file below the runtime folder with its size, and their sum."""
        sizes = {}
        for folder, _, files in os.walk(self.runtime_folder()):
            for name in files:
                path = os.path.join(folder, name)
                if os.path.isfile(path) and not os.path.islink(path):
                    sizes[os.path.relpath(path, self.runtime_folder())] = os.path.getsize(path)
        return sizes, sum(sizes.values())

    def session(self, seconds):
        if shutil.which("speech-dispatcher") is None or not os.path.exists(harness.ESPEAK_MODULE):
            raise harness.Skipped("speech-dispatcher with its eSpeak NG voices is not installed (Debian packages "
                                  "speech-dispatcher, speech-dispatcher-espeak-ng)")
        self.open_form2(self.start_sound)
        if not self.recorder:
            raise harness.Skipped("no PulseAudio to record the voice from")
        pid, command = self.service_pid()
        check(pid is not None, "no speech service runs in the program's runtime folder")
        self.log(f"the program started its speech service: {' '.join(command)}")
        words = " ".join(command[1:]).replace("=", " ").split()
        check("--timeout" in words and words[words.index("--timeout") + 1] == str(SERVICE_TIMEOUT),
              f"the service does not end by itself {SERVICE_TIMEOUT} s after the program: {' '.join(command)}")
        readings = 0
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            self.read_box(readings % 6)
            readings += 1
        self.log(f"{readings} sentences read in {seconds} s")
        self.back_to_menu(self.shot(), "back_to_menu", "menu_after_game")
        self.quit()
        ended = time.monotonic()
        sizes, total = self.runtime_bytes()
        for path, size in sorted(sizes.items()):
            self.log(f"  {size:9d} bytes  {path}")
        self.log(f"the runtime folder holds {total} bytes after {readings} readings")
        check(total < RUNTIME_LIMIT, f"the session left {total} bytes in the runtime folder, more than {RUNTIME_LIMIT}")
        self.left = {"readings": readings, "bytes": total, "service_end": None}
        if getattr(self.args, "wait_service_end", False):
            while self.service_pid()[0] is not None:
                check(time.monotonic() - ended < SERVICE_GRACE,
                      f"the speech service still runs {SERVICE_GRACE} s after the program ended")
                time.sleep(1)
            self.left["service_end"] = time.monotonic() - ended
            self.log(f"the speech service ended {self.left['service_end']:.0f} s after the program")

    def cleanup(self):
        # The service the program started runs in a session of its own: it is this walk's to stop.
        if self.env:
            pid, _ = self.service_pid()
            if pid is not None:
                os.kill(pid, signal.SIGTERM)
        super().cleanup()

    # ---------------------------------------------------------------- main

    def execute(self):
        if self.args.session:
            return self.session(self.args.session)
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

        onset, drop, end = self.wrong_drop_during_reading(where, long_)
        after, freq = self.wrong_cue_alone_after(drop, end, lengths[long_] - self.seconds(onset, drop),
                                                 "the sentence")
        self.log(f"wrong drop {self.seconds(onset, drop):.2f} s into the reading: {after:.2f} s of sound after it, "
                 f"ending in the wrong cue at ~{freq:.0f} Hz")

        # The part the teacher recorded is her recording, not the synthetic voice, and a drop cuts
        # it off as it cuts the voice.
        onset, drop, end = self.wrong_drop_during_reading(where, RECORDED_PART, "recording")
        freq = self.tone_of("recorded_part", onset, onset + int(0.4 * RATE) * 2)
        check(abs(freq - RECORDED_TONE) < RECORDED_TONE * 0.1,
              f"the recorded part's mark sounded at ~{freq:.0f} Hz, not the teacher's recording")
        after, _ = self.wrong_cue_alone_after(drop, end, self.recorded_seconds - self.seconds(onset, drop),
                                              "the recording")
        self.log(f"the recorded part plays the teacher's recording (~{freq:.0f} Hz); a wrong drop "
                 f"{self.seconds(onset, drop):.2f} s into it leaves {after:.2f} s of sound, ending in the wrong cue")
        self.back_to_menu(self.shot(), "back_to_menu", "menu_after_game")
        self.quit()


def main():
    parser = harness.arguments(__doc__)
    parser.add_argument("--session", type=int, default=0, metavar="SECONDS",
                        help="read sentences for this long with the service the program starts itself")
    parser.add_argument("--wait-service-end", action="store_true",
                        help="with --session, wait for the service to end by itself after the program")
    args = parser.parse_args()
    return harness.drive(SpeechWalk(args), "a reading-aloud session" if args.session else "reading aloud")


if __name__ == "__main__":
    sys.exit(main())
