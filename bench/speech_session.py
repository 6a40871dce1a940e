#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A school session with reading aloud: the reading-aloud walk's session (tests/e2e/speech_walk.py
--session), ten minutes of readings with the speech service the program starts itself, then the
bytes left in the runtime folder and how long the service outlived the program.

Prints RISULTATO lines for bench/run.sh.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import harness  # noqa: E402
import speech_walk  # noqa: E402

OBIETTIVO = 16


def main():
    parser = harness.arguments(__doc__)
    parser.add_argument("--minuti", type=int, default=10, help="how long the session reads")
    args = parser.parse_args()
    args.session = args.minuti * 60
    args.wait_service_end = True
    walk = speech_walk.SpeechWalk(args)
    stato = harness.drive(walk, f"a {args.minuti}-minute reading-aloud session")
    if stato != 0:
        return stato
    left = walk.left
    harness.result(OBIETTIVO, f"reading aloud, {args.minuti} min ({left['readings']} readings): bytes left in "
                   f"the runtime folder", f"{left['bytes']} B", bound=f"< {speech_walk.RUNTIME_LIMIT} B", verdict="PASS")
    harness.result(OBIETTIVO, "reading aloud: the speech service the program started ends after it",
                   f"{left['service_end']:.0f} s", bound=f"<= {speech_walk.SERVICE_GRACE} s", verdict="PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
