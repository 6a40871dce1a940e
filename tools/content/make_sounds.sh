#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Synthesises the five feedback cues into DIR (default: data/suoni beside this script's project).
# Four joyful "right" cues and one soft "wrong" cue, all mono 44.1 kHz 16-bit PCM, brought to the
# same loudness so that no cue startles the child more than another.
set -euo pipefail
out="${1:-$(cd "$(dirname "$0")/../.." && pwd)/data/suoni}"
mkdir -p "$out"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fmt=(-r 44100 -c 1 -b 16 -e signed-integer)
# Repeatable mode: the same seed for pluck noise and dither, so a rerun gives identical files.
export SOX_OPTS="-R"
calc() { awk "BEGIN { print $* }"; }

# A plucked note of the given pitch and length, with a short fade-in so that it does not click.
nota() { sox -n "${fmt[@]}" "$1" synth "$3" pluck "$2" fade q 0.004 "$3" "$(calc "$3 * 0.8")"; }
# A note started later by padding silence before it.
ritarda() { sox "$1" "$2" pad "$3"; }
# Bring a cue to the common loudness: RMS -19 dBFS, lowered where its peak would pass -1 dBFS.
# A quarter second of silence closes every cue, because the sound service stops playing a little
# before the end of the file and would otherwise cut the last note short.
finisci() {
  local rms pk g
  rms=$(sox "$1" -n stats 2>&1 | awk '/RMS lev dB/ { print $4 }')
  pk=$(sox "$1" -n stats 2>&1 | awk '/Pk lev dB/ { print $4 }')
  g=$(calc "(-19 - ($rms) < -1 - ($pk)) ? -19 - ($rms) : -1 - ($pk)")
  sox "$1" "${fmt[@]}" "$2" gain "$g" pad 0 0.25
}

# si1: rising chimes, C E G C
i=0
for n in C6 E6 G6 C7; do
  nota "$tmp/c$i.wav" "$n" 0.5
  ritarda "$tmp/c$i.wav" "$tmp/cp$i.wav" "$(calc "$i * 0.12")"
  i=$((i + 1))
done
sox -m "$tmp"/cp0.wav "$tmp"/cp1.wav "$tmp"/cp2.wav "$tmp"/cp3.wav "$tmp/si1.wav" reverb 20
finisci "$tmp/si1.wav" "$out/si1.wav"

# si2: a little brass fanfare, ta-ta-ta-taaa
for suono in "G4 0.11" "C5 0.11" "E5 0.11" "G5 0.42"; do
  set -- $suono
  sox -n "${fmt[@]}" "$tmp/f_$1.wav" synth "$2" sawtooth "$1" sawtooth "$1" sine "$1" remix - lowpass 2200 \
    fade q 0.01 "$2" 0.04
  sox -n "${fmt[@]}" "$tmp/g_$1.wav" trim 0 0.03
done
sox "$tmp"/f_G4.wav "$tmp"/g_G4.wav "$tmp"/f_C5.wav "$tmp"/g_C5.wav "$tmp"/f_E5.wav "$tmp"/g_E5.wav "$tmp"/f_G5.wav \
  "$tmp/si2.wav" tremolo 6 20 reverb 15
finisci "$tmp/si2.wav" "$out/si2.wav"

# si3: a bright bell struck twice, the partials of a small bell ringing out
campana() {
  sox -n "${fmt[@]}" "$1" synth 0.7 sine "$2" sine "$(calc "$2 * 2.76")" sine "$(calc "$2 * 5.4")" \
    remix 1v0.6,2v0.3,3v0.12 fade q 0.002 0.7 0.68
}
campana "$tmp/b1.wav" 1318.5
campana "$tmp/b2.wav" 1760
ritarda "$tmp/b2.wav" "$tmp/b2p.wav" 0.18
sox -m "$tmp/b1.wav" "$tmp/b2p.wav" "$tmp/si3.wav" reverb 25
finisci "$tmp/si3.wav" "$out/si3.wav"

# si4: "Bravo!" in the Italian voice over a sparkle of high chimes
espeak-ng -v it -s 135 -p 70 -a 180 -w "$tmp/bravo_raw.wav" "Bravo!"
sox "$tmp/bravo_raw.wav" "${fmt[@]}" "$tmp/bravo.wav" silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse gain -n -2
# the chimes answer the word as it ends, so they never cover it
inizio=$(calc "$(soxi -D "$tmp/bravo.wav") - 0.12")
i=0
for n in G6 C7 E7; do
  nota "$tmp/s$i.wav" "$n" 0.35
  ritarda "$tmp/s$i.wav" "$tmp/sp$i.wav" "$(calc "$inizio + $i * 0.08")"
  i=$((i + 1))
done
sox -m "$tmp/sp0.wav" "$tmp/sp1.wav" "$tmp/sp2.wav" "$tmp/spark.wav" gain -n -8
sox -m "$tmp/bravo.wav" "$tmp/spark.wav" "$tmp/si4.wav"
finisci "$tmp/si4.wav" "$out/si4.wav"

# no: a soft, low "boing" that bends down and wobbles; never harsh
sox -n "${fmt[@]}" "$tmp/no.wav" synth 0.6 sine 260/120 tremolo 8 35 lowpass 900 fade q 0.02 0.6 0.35
finisci "$tmp/no.wav" "$out/no.wav"
