#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds a harness if needed and fuzzes it for the given time on a copy of its seed corpus in a
# temporary folder; nothing is written into the working tree but the build folder.
#   fuzz/run.sh fuzz_tale_reader 600
#   FUZZ_WORKERS=6 fuzz/run.sh fuzz_picture 1800      (six processes sharing one corpus)
# Further arguments go to libFuzzer as they are.
set -eu
if [ $# -lt 2 ]; then
  echo "usage: $0 fuzz_tale_reader|fuzz_picture|fuzz_tale_archive|fuzz_heif SECONDS [libFuzzer options]" >&2
  exit 2
fi
harness=$1
seconds=$2
shift 2
qui=$(cd "$(dirname "$0")" && pwd)
sorgente=$(dirname "$qui")
build=${FUZZ_BUILD:-$sorgente/build-fuzz}

case $harness in
  fuzz_tale_reader) corpus=tale_reader; opzioni="-max_len=4096 -timeout=1" ;;
  fuzz_picture) corpus=picture; opzioni="-max_len=16384 -timeout=1 -dict=$qui/picture.dict" ;;
  fuzz_tale_archive) corpus=tale_archive; opzioni="-max_len=16384 -timeout=1" ;;
  # A few bytes of HEVC can make a large flat picture, which takes a while to decode.
  fuzz_heif) corpus=heif; opzioni="-max_len=16384 -timeout=5"
    LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$qui/lsan_heif.supp}; export LSAN_OPTIONS ;;
  *) echo "unknown harness: $harness" >&2; exit 2 ;;
esac

if [ ! -f "$build/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$sorgente" -B "$build" -G Ninja -DVALDORSA_FUZZ=ON \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null 2>&1 || {
    echo "configuring $build failed" >&2
    exit 1
  }
fi
if ! cmake --build "$build" --target "$harness" >"${TMPDIR:-/tmp}/valdorsa-$harness-build.log" 2>&1; then
  cat "${TMPDIR:-/tmp}/valdorsa-$harness-build.log" >&2
  exit 1
fi

lavoro=$(mktemp -d "${TMPDIR:-/tmp}/valdorsa-$harness.XXXXXX")
mkdir "$lavoro/corpus" "$lavoro/artifacts"
cp "$qui/corpus/$corpus"/* "$lavoro/corpus/"
echo "working folder: $lavoro (log in fuzz.log, findings in artifacts/)"

# Parallel workers share the corpus folder; each keeps its own log (fuzz-N.log) to read a
# finding in.
parallelo=""
if [ -n "${FUZZ_WORKERS:-}" ]; then
  parallelo="-jobs=$FUZZ_WORKERS -workers=$FUZZ_WORKERS"
fi
cd "$lavoro"
# shellcheck disable=SC2086 # the option lists are meant to split into words
QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} \
  UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1} \
  "$build/fuzz/$harness" "$lavoro/corpus" $opzioni -rss_limit_mb=2048 \
  -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$lavoro/artifacts/" \
  $parallelo "$@" >"$lavoro/fuzz.log" 2>&1 || esito=$?

if [ -z "$parallelo" ]; then
  grep -E '^#[0-9]+' "$lavoro/fuzz.log" | tail -n 1
  grep -E '^stat::' "$lavoro/fuzz.log" || true
else
  for log in "$lavoro"/fuzz-*.log; do
    echo "$(basename "$log"): $(grep -E '^#[0-9]+' "$log" | tail -n 1)"
  done
  cat "$lavoro"/fuzz-*.log | awk '/^stat::number_of_executed_units:/ { n += $2 }
    /^stat::average_exec_per_sec:/ { v += $2 } END { print "all workers: " n " runs, " v " exec/s" }'
fi
echo "corpus: $(find "$lavoro/corpus" -type f | wc -l) files"
echo "findings: $(find "$lavoro/artifacts" -type f | wc -l) files in $lavoro/artifacts"
exit "${esito:-0}"
