#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reading aloud, timed from outside: the real program under Xvfb with reading aloud on, its voice
a private speech-dispatcher playing into a PulseAudio pipe sink, as the reading-aloud walk sets it
up. Twenty times over: a press on a sentence's speaker mark, and the time until the voice is first
heard in the recording; then a wrong drop, which cuts the voice off, and the time from its release
until its cue is heard. Both are measured the same way, on the recording's own clock, so the cue
is the baseline that tells how much of the figure is the voice's own. Between them, a press on the
mark of the one part the teacher recorded, a pure tone the walk plants in voci/: its first sound
is told as the cue's is, and must come no later than the cue's own latency and 10 ms.

usage: speech_latency.py --exe BUILD/valdorsa --assets assets --artifacts DIR [--volte 20]
Prints RISULTATO lines for bench/run.sh.
"""

import array
import math
import os
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import harness  # noqa: E402
import speech_walk  # noqa: E402
import walk  # noqa: E402
from walk import centre  # noqa: E402

OBIETTIVO = 16
# How much later than the cue the teacher's recording may start.
MARGINE_MS = 10


class Misura(speech_walk.SpeechWalk):
    # Short, so that twenty presses take seconds.
    recorded_seconds = 0.4

    def __init__(self, args):
        super().__init__(args)
        self.voce = []
        self.segnale = []
        self.registrata = []

    def giro_registrato(self):
        """One press on the recorded part's mark; the time to its tone in ms."""
        inizio = self.recorder.position()
        self.click(self.mark_of(speech_walk.RECORDED_PART))
        suono = self.wait_sound(inizio, "the press on the recorded part's mark")
        fine = self.wait_silence(suono, "the teacher's recording", quiet=0.3)
        self.registrata.append(self.cue_onset(self.recorder.slice(inizio, fine), speech_walk.RECORDED_TONE))

    def giro(self, where, k):
        """One press on mark k and one wrong drop; the two times in ms."""
        inizio = self.recorder.position()
        self.click(self.mark_of(k))
        suono = self.wait_sound(inizio, f"the press on mark {k}")
        self.voce.append(1000 * self.seconds(inizio, suono))
        slots = self.slots()
        t = next(t for t in range(6) if where.index(t) != t)
        bersaglio = next(s for s in range(6) if s != t and where[s] != t)
        a, b = centre(slots[where.index(t)]), centre(slots[bersaglio])
        # The drag up to its release, then the release alone, with the recording's place taken in
        # between: the cue is timed from the release that makes the drop.
        self.xdo("mousemove", a[0], a[1], "mousedown", "1", "sleep", "0.05", "mousemove", b[0], b[1], "sleep", "0.05")
        rilascio = self.recorder.position()
        self.xdo("mouseup", "1")
        fine = self.wait_silence(rilascio, "the wrong drop", quiet=0.3)
        self.segnale.append(self.cue_onset(self.recorder.slice(rilascio, fine), walk.WRONG_TONE[0]))

    @staticmethod
    def cue_onset(raw, frequenza):
        """ms from the start of a recording to the start of a pure tone in it, the wrong cue or the
        planted recording. The voice may still sound for a moment after the release, right up to
        the cue: the tone is told from it as the first 100 ms that are that tone alone."""
        samples = array.array("h")
        samples.frombytes(raw[:len(raw) // 2 * 2])
        n = harness.FRAME
        giri = frequenza * n / harness.RATE
        onda = [(math.cos(2 * math.pi * giri * i / n), math.sin(2 * math.pi * giri * i / n)) for i in range(n)]
        di_fila = 0
        for f in range(len(samples) // n):
            frame = samples[f * n:(f + 1) * n]
            energia = sum(s * s for s in frame)
            re = sum(s * c for s, (c, _) in zip(frame, onda))
            im = sum(s * si for s, (_, si) in zip(frame, onda))
            tono = energia > 0 and 2 * (re * re + im * im) / (n * energia) > 0.8
            di_fila = di_fila + 1 if tono else 0
            if di_fila == 10:
                return 10.0 * (f - 9)
        raise harness.WalkFailed(f"no tone of {frequenza} Hz in the recording")

    def execute(self):
        where = self.open_form2()
        voci = [k for k in range(6) if k != speech_walk.RECORDED_PART]
        for n in range(self.args.volte):
            self.giro(where, voci[n % len(voci)])
            self.giro_registrato()
            self.log(f"press {n + 1}: voice after {self.voce[-1]:.0f} ms, cue after {self.segnale[-1]:.0f} ms, "
                     f"recording after {self.registrata[-1]:.0f} ms")
        self.back_to_menu(self.shot(), "back_to_menu", "menu_after_game")
        self.quit()


def main():
    parser = harness.arguments(__doc__)
    parser.add_argument("--volte", type=int, default=20)
    args = parser.parse_args()
    # The reading-aloud walk itself, not its school session.
    args.session = 0
    misura = Misura(args)
    stato = harness.drive(misura, "the reading-aloud timing")
    if stato != 0 or len(misura.voce) < args.volte:
        return stato or 1
    voce = statistics.median(misura.voce)
    segnale = statistics.median(misura.segnale)
    harness.result(OBIETTIVO, f"reading aloud: press on a speaker mark to the first sound heard (median of "
                   f"{args.volte}; worst {max(misura.voce):.0f} ms)", f"{voce:.0f} ms",
                   f"cue from its drop {segnale:.0f} ms", f"{voce / segnale:.1f}x")
    harness.result(OBIETTIVO, f"reading aloud: wrong cue from the release of its drop, the voice cut off "
                   f"(median of {args.volte}; worst {max(misura.segnale):.0f} ms)", f"{segnale:.0f} ms")
    for cosa, misurata, base in (("median", statistics.median(misura.registrata), segnale),
                                 ("worst", max(misura.registrata), max(misura.segnale))):
        limite = base + MARGINE_MS
        harness.result(OBIETTIVO, f"reading aloud: the teacher's recording of a part, press on its speaker mark to "
                       f"its first sound ({cosa} of {args.volte})", f"{misurata:.0f} ms",
                       f"cue from its drop, {cosa}, {base:.0f} ms", f"{misurata / base:.1f}x",
                       f"<= {limite:.0f} ms", "PASS" if misurata <= limite else "MISS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
