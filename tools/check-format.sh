#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a C++ source of the tree differs from what .clang-format makes of it, and names the
# files, so that a formatting slip is caught by the test suite and not by the next reader.
set -euo pipefail
radice="$(cd "$(dirname "$0")/.." && pwd)"
cd "$radice"
mapfile -t sorgenti < <(find . \( -path ./build -o -path './.*' \) -prune -o \( -name '*.cpp' -o -name '*.h' \) -print | sort)
if ! clang-format --dry-run --Werror "${sorgenti[@]}" 2>/tmp/check-format.$$; then
    grep -o '^[^:]*:' /tmp/check-format.$$ | sort -u | sed 's/:$/: not formatted (run clang-format -i on it)/'
    rm -f /tmp/check-format.$$
    exit 1
fi
rm -f /tmp/check-format.$$
echo "${#sorgenti[@]} sources formatted"
