#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a source file of the tree carries no SPDX licence line in its first three lines, so that
# every file says under which licence it may be shared.
set -euo pipefail
cd "$(dirname "$0")/.."
status=0
while IFS= read -r -d '' f; do
    head -n 3 "$f" | grep -q 'SPDX-License-Identifier:' || { echo "$f: no SPDX-License-Identifier line"; status=1; }
done < <(find . \( -path ./build -o -path './.*' -o -path ./data \) -prune -o \
    \( -name '*.cpp' -o -name '*.h' -o -name '*.h.in' -o -name 'CMakeLists.txt' -o -name '*.cmake' -o -name '*.sh' \
    -o -name '*.py' \) -print0)
[ "$status" -eq 0 ] && echo "every source names its licence"
exit "$status"
