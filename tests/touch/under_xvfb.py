#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs a Qt test program on an X server of its own through the xcb platform: the same fingers
on real X windows. Exit code 77 (a skip for CTest) only when no X server can be started."""

import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import harness  # noqa: E402


def main():
    try:
        # A plain server: none of the walks' settings for their screenshots. It is waited for as
        # long as it takes; only CTest's limit ends a server that never answers.
        xvfb, display = harness.start_xvfb((1280, 1024), subprocess.DEVNULL, options=(), patience=None)
    except harness.Skipped as reason:
        print(reason)
        return harness.SKIP
    try:
        environment = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb")
        return subprocess.call(sys.argv[1:], env=environment, timeout=240)
    finally:
        harness.stop(xvfb)


if __name__ == "__main__":
    sys.exit(main())
