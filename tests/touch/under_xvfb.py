#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs a Qt test program on an X server of its own through the xcb platform: the same fingers
on real X windows. Exit code 77 (a skip for CTest) only when no X server can be started."""

import os
import shutil
import subprocess
import sys


def main():
    if shutil.which("Xvfb") is None:
        print("Xvfb is not installed (Debian package xvfb)")
        return 77
    # -displayfd lets the server pick a free display itself and tell us which, so that several
    # servers on one machine never race for a number.
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    try:
        with os.fdopen(read_end) as answer:
            display = answer.readline().strip()
        if not display:
            print("Xvfb did not start")
            return 77
        environment = dict(os.environ, DISPLAY=":" + display, QT_QPA_PLATFORM="xcb")
        return subprocess.call(sys.argv[1:], env=environment, timeout=240)
    finally:
        xvfb.terminate()
        xvfb.wait()


if __name__ == "__main__":
    sys.exit(main())
