#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the real program under a private PulseAudio server, plays cues in a game, quits through
# "Esci" and "Sì", and counts the runs that end with status 0.
#
#   bash bench/exit_cycles.sh [build folder]      (build/default unless given)
#
# Knobs (environment): VALDORSA_CICLI runs (200). The wait between the last drop and the quit turns
# through 0, 60, 400 and 1500 ms, so that runs end with a cue sounding, just cut off, near its end
# and long after it.
set -euo pipefail

radice=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
costruzione=$(cd "${1:-$radice/build/default}" && pwd)
cicli=${VALDORSA_CICLI:-200}

cmake --build "$costruzione" --target valdorsa_pilotato >/dev/null
pilota=$costruzione/valdorsa_pilotato

provvisoria=$(mktemp -d "${TMPDIR:-/tmp}/valdorsa-uscite.XXXXXX")
server_pid=
lettore_pid=
pulizia() {
  [[ -n $lettore_pid ]] && kill "$lettore_pid" 2>/dev/null || true
  [[ -n $server_pid ]] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null || true
  rm -rf "$provvisoria"
}
trap pulizia EXIT

mkfifo "$provvisoria/uscita.fifo"
# The server keeps its own home and runtime folder; the user's server is never touched.
HOME=$provvisoria XDG_RUNTIME_DIR=$provvisoria XDG_CONFIG_HOME=$provvisoria \
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --log-target=stderr \
  -L "module-native-protocol-unix auth-anonymous=1 socket=$provvisoria/native" \
  -L "module-pipe-sink file=$provvisoria/uscita.fifo sink_name=registrazione format=s16le rate=44100 channels=1 use_system_clock_for_timing=yes" \
  >"$provvisoria/server.log" 2>&1 &
server_pid=$!
for _ in $(seq 200); do [[ -S $provvisoria/native ]] && break; sleep 0.05; done
[[ -S $provvisoria/native ]] || { echo "pulseaudio did not start:"; cat "$provvisoria/server.log"; exit 2; }
cat "$provvisoria/uscita.fifo" >/dev/null &
lettore_pid=$!

export PULSE_SERVER=unix:$provvisoria/native PULSE_COOKIE=$provvisoria/cookie QT_QPA_PLATFORM=offscreen
attese=(0 60 400 1500)
zero=0
altri=()
inizio=$(date +%s)
for ((i = 0; i < cicli; ++i)); do
  attesa=${attese[i % 4]}
  stato=0
  timeout 120 "$pilota" "$attesa" >"$provvisoria/ultimo.log" 2>&1 || stato=$?
  if ((stato == 0)); then
    zero=$((zero + 1))
  else
    altri+=("run $i (wait $attesa ms): status $stato: $(grep -v propagateSizeHints "$provvisoria/ultimo.log" | tail -1)")
  fi
done
echo "exit cycles: $zero of $cicli runs ended with status 0 ($(($(date +%s) - inizio)) s)"
for riga in "${altri[@]+"${altri[@]}"}"; do echo "  $riga"; done
((zero == cicli))
