#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the release preset and runs every benchmark, each figure against a baseline measured in
# the same run, then prints a summary table. Fixtures live in a temporary folder removed at the end.
#
#   bash bench/run.sh
#
# Knobs (environment): VALDORSA_BENCH_VOLTE start-up runs per program (30),
# VALDORSA_BENCH_GIRI round trips (1000), VALDORSA_BENCH_RIPARTENZE puzzle restarts (1000),
# VALDORSA_BENCH_SOLO a space-separated subset of: avvio aperture caratteri memoria rilasci puzzle crescita sceglitori schede zoom scrittura autore sfoglia controllo registro voce,
set -euo pipefail

radice=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$radice"

volte=${VALDORSA_BENCH_VOLTE:-30}
giri=${VALDORSA_BENCH_GIRI:-1000}
ripartenze=${VALDORSA_BENCH_RIPARTENZE:-1000}
solo=${VALDORSA_BENCH_SOLO:-avvio aperture caratteri memoria rilasci puzzle crescita sceglitori schede zoom scrittura autore sfoglia controllo registro voce}

echo "== building (release preset)"
cmake --preset release >/dev/null
cmake --build --preset release
banco=build/release/bench
for eseguibile in bench_finestra_nuda bench_finestra_suono bench_finestra_testo bench_avvio bench_avvio_registro bench_primo_suono bench_processi \
  bench_schermi bench_autore bench_sfoglia bench_controllo bench_registro bench_pagina_registro; do
  [[ -x $banco/$eseguibile ]] || { echo "missing $banco/$eseguibile" >&2; exit 2; }
done

provvisoria=$(mktemp -d "${TMPDIR:-/tmp}/valdorsa-bench.XXXXXX")
xvfb_pid=
pulse_pid=
pulizia() {
  if [[ -n $xvfb_pid ]]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  if [[ -n $pulse_pid ]]; then kill "$pulse_pid" 2>/dev/null || true; wait "$pulse_pid" 2>/dev/null || true; fi
  rm -rf "$provvisoria"
}
trap pulizia EXIT
# An interrupted run still removes its fixtures and stops its X server, once the benchmark running
# at that moment has ended (Ctrl-C ends that one too).
trap 'exit 130' INT
trap 'exit 143' TERM
dati=$provvisoria/dati
risultati=$provvisoria/risultati.txt
registro=$provvisoria/stderr.log
: >"$risultati"
# Qt wants a private runtime folder; this one goes away with the fixtures.
export XDG_RUNTIME_DIR=$provvisoria/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

vuole() { [[ " $solo " == *" $1 "* ]]; }

# Shows a benchmark's progress lines and keeps its RISULTATO lines for the summary.
formatta() {
  local riga n cosa figura base rapporto limite esito
  while IFS= read -r riga; do
    if [[ $riga != RISULTATO\|* ]]; then
      echo "  $riga"
      continue
    fi
    echo "$riga" >>"$risultati"
    IFS='|' read -r _ n cosa figura base rapporto limite esito <<<"$riga"
    local testo="  [$esito] $cosa: $figura"
    if [[ -n $base ]]; then
      testo+=" (baseline $base"
      [[ -n $rapporto ]] && testo+=", $rapporto"
      testo+=")"
    fi
    [[ -n $limite ]] && testo+=", bound $limite"
    echo "$testo"
  done
}

esegui() {
  local nome=$1
  shift
  echo "== $nome"
  set +e
  "$@" 2>>"$registro" | formatta
  local stato=${PIPESTATUS[0]}
  set -e
  if [[ $stato -ne 0 ]]; then
    echo "  $nome did not finish (status $stato); last messages:" >&2
    tail -n 20 "$registro" >&2
    echo "RISULTATO|0|$nome did not finish|-|||-|MISS" >>"$risultati"
  fi
}

schermo_libero() {
  local n
  for n in $(seq 90 199); do
    [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] || { echo "$n"; return; }
  done
  return 1
}

# A sound server of its own with a sink that plays into nothing, so that the first cue goes the
# whole way a school PC's does; where PulseAudio is missing the cue plays to no device.
suono_env=()
avvia_pulse() {
  command -v pulseaudio >/dev/null || { echo "PulseAudio is not installed: the first cue plays to no device" >&2; return; }
  local cartella=$provvisoria/pulse
  mkdir -p "$cartella"
  HOME=$cartella XDG_RUNTIME_DIR=$cartella XDG_CONFIG_HOME=$cartella pulseaudio -n --daemonize=no --exit-idle-time=-1 \
    -L "module-native-protocol-unix auth-anonymous=1 socket=$cartella/native" -L "module-null-sink sink_name=banco" \
    >>"$registro" 2>&1 &
  pulse_pid=$!
  for _ in $(seq 100); do
    [[ -S $cartella/native ]] && break
    sleep 0.05
  done
  [[ -S $cartella/native ]] || { echo "PulseAudio did not start: the first cue plays to no device" >&2; return; }
  suono_env=(PULSE_SERVER="unix:$cartella/native" PULSE_COOKIE="$cartella/cookie")
}

# The program's start-up against the bare window, then what the sound libraries and the first text
# alone add to the bare window, then the first cue after start-up.
avvio() {
  local piattaforma=$1
  shift
  esegui "start-up, $piattaforma ($volte runs each)" env "$@" \
    "$banco/bench_processi" --volte "$volte" --piattaforma "$piattaforma" \
    --base "$banco/bench_finestra_nuda" --programma "$banco/bench_avvio"
  # The record on against off, the same start-up otherwise: what the record adds when a teacher
  # turns it on. Off, it is the start-up above, whose code meets the record in one comparison.
  esegui "start-up with the class record on, $piattaforma" env "$@" \
    "$banco/bench_processi" --volte "$volte" --piattaforma "$piattaforma" --cosa "start-up with registro=sì" \
    --base "$banco/bench_avvio" --programma "$banco/bench_avvio_registro"
  esegui "bare window with the sound libraries, $piattaforma" env "$@" \
    "$banco/bench_processi" --volte "$volte" --piattaforma "$piattaforma" --cosa "bare window + Qt Multimedia linked" \
    --base "$banco/bench_finestra_nuda" --programma "$banco/bench_finestra_suono"
  esegui "bare window with one word of text, $piattaforma" env "$@" \
    "$banco/bench_processi" --volte "$volte" --piattaforma "$piattaforma" --cosa "bare window + one label of text" \
    --base "$banco/bench_finestra_nuda" --programma "$banco/bench_finestra_testo"
  # The drop as soon as the splash is painted, while the sound module is still to load, and once
  # the menu could be on the screen.
  local quando
  for quando in subito 500; do
    esegui "first cue after start-up (drop $quando), $piattaforma" env "$@" "${suono_env[@]}" \
      "$banco/bench_processi" --volte "$volte" --piattaforma "$piattaforma" --suono "$quando" \
      --base "$banco/bench_finestra_nuda" --programma "$banco/bench_primo_suono"
  done
}

if vuole avvio; then
  avvia_pulse
  avvio offscreen QT_QPA_PLATFORM=offscreen
  if command -v Xvfb >/dev/null; then
    numero=$(schermo_libero)
    Xvfb ":$numero" -screen 0 1024x768x24 -nolisten tcp >>"$registro" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
      DISPLAY=":$numero" xdpyinfo >/dev/null 2>&1 && break
      sleep 0.05
    done
    avvio "Xvfb 1024x768" QT_QPA_PLATFORM=xcb DISPLAY=":$numero"
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
  else
    echo "Xvfb is not installed: the start-up under X is skipped" >&2
  fi
  if [[ -n $pulse_pid ]]; then
    kill "$pulse_pid" 2>/dev/null || true
    wait "$pulse_pid" 2>/dev/null || true
    pulse_pid=
  fi
fi

export QT_QPA_PLATFORM=offscreen
if vuole aperture || vuole caratteri || vuole memoria || vuole rilasci || vuole puzzle || vuole crescita || vuole sceglitori || vuole schede || vuole zoom || vuole scrittura; then
  esegui "data folder: six 4000x3000 photos, 2000 tales, 2000 pictures, the cards' 100 and 10000 tales" "$banco/bench_schermi" prepara "$dati"
fi
if vuole aperture; then
  esegui "game openings and Riprova, all $(nproc) cores" "$banco/bench_schermi" aperture "$dati"
  # Again on two cores, as an old school PC has.
  if command -v taskset >/dev/null && [[ $(nproc) -gt 2 ]]; then
    esegui "game openings and Riprova, 2 cores (taskset -c 0,1)" taskset -c 0,1 "$banco/bench_schermi" aperture "$dati"
  fi
fi
vuole caratteri && esegui "game openings with the reading font, spacing and fitting on, against all off" \
  "$banco/bench_schermi" caratteri "$dati"
if vuole memoria; then
  for n in 2 3 4 5; do
    esegui "memory of the first opening of Form$n" "$banco/bench_schermi" memoria "$dati" "$n"
  done
  esegui "memory of the six scaled decodes side by side (the floor)" "$banco/bench_schermi" memoria "$dati" parallela
fi
vuole rilasci && esegui "drops" "$banco/bench_schermi" rilasci "$dati"
vuole puzzle && esegui "puzzle" "$banco/bench_schermi" puzzle "$dati"
vuole crescita && esegui "growth ($giri round trips, $ripartenze restarts)" "$banco/bench_schermi" crescita "$dati" "$giri" "$ripartenze"
vuole crescita && esegui "growth (Form2 opened 10 times on a 20000x20000 picture)" "$banco/bench_schermi" enorme "$dati" 10
vuole sceglitori && esegui "choosers and the long tale" "$banco/bench_schermi" sceglitori "$dati"
if vuole schede; then
  esegui "the tales' cards, all $(nproc) cores" "$banco/bench_schermi" schede "$dati"
  if command -v taskset >/dev/null && [[ $(nproc) -gt 2 ]]; then
    esegui "the tales' cards, 2 cores (taskset -c 0,1)" taskset -c 0,1 "$banco/bench_schermi" schede "$dati"
  fi
fi
if vuole zoom; then
  # Two displays on the offscreen platform: the game opened unzoomed on the first, zoomed on the second.
  schermi=$provvisoria/schermi.json
  echo '{"screens":[{"name":"fullhd","x":0,"y":0,"width":1920,"height":1080,"logicalDpi":96,"logicalBaseDpi":96,"dpr":1},{"name":"4k","x":1920,"y":0,"width":3840,"height":2160,"logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]}' >"$schermi"
  esegui "Adatta allo schermo: a game opened at 3840x2160 against 1920x1080 unzoomed" \
    env QT_QPA_PLATFORM="offscreen:configfile=$schermi" "$banco/bench_schermi" zoom "$dati"
fi
vuole scrittura && esegui "capitals and syllables: a 1 MB line, games opened with them on and off" \
  "$banco/bench_schermi" scrittura "$dati"
vuole autore && esegui "teachers' tool: saving a tale from six phone photos" "$banco/bench_autore"
if vuole sfoglia; then
  esegui "teachers' tool: the photo browser on 200 phone photos, all $(nproc) cores" "$banco/bench_sfoglia"
  if command -v taskset >/dev/null && [[ $(nproc) -gt 2 ]]; then
    esegui "teachers' tool: the photo browser on 200 phone photos, 2 cores (taskset -c 0,1)" taskset -c 0,1 "$banco/bench_sfoglia"
  fi
fi
if vuole controllo; then
  esegui "teachers' tool: the folder check on 10000 tales, all $(nproc) cores" "$banco/bench_controllo"
  if command -v taskset >/dev/null && [[ $(nproc) -gt 2 ]]; then
    esegui "teachers' tool: the folder check on 10000 tales, 2 cores (taskset -c 0,1)" taskset -c 0,1 "$banco/bench_controllo"
  fi
fi
if vuole registro; then
  esegui "class record: one row written from the user-interface thread" "$banco/bench_registro"
  esegui "teachers' tool: the Registro page on 100000 rows" "$banco/bench_pagina_registro"
fi
# Under an X server, a sound server and a speech service of its own, as the reading-aloud walk
# has them; the walk's harness skips (77) where one of them is missing.
if vuole voce; then
  esegui "reading aloud: the voice from a press on a speaker mark, beside a cue from its drop" \
    python3 -B bench/speech_latency.py --exe build/release/valdorsa --assets assets --artifacts "$provvisoria/voce"
  esegui "reading aloud: ten minutes of readings, what is left in the runtime folder" \
    python3 -B bench/speech_session.py --exe build/release/valdorsa --assets assets --artifacts "$provvisoria/sessione"
fi

echo
echo "== summary"
echo "Machine: $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//'), Qt $(qtpaths6 --qt-version 2>/dev/null || echo '?')"
echo
echo "| # | what | figure | baseline | ratio | bound | verdict |"
echo "|---|---|---|---|---|---|---|"
while IFS='|' read -r _ n cosa figura base rapporto limite esito; do
  echo "| $n | $cosa | $figura | $base | $rapporto | $limite | $esito |"
done <"$risultati"
mancati=$(grep -c '|MISS$' "$risultati" || true)
superati=$(grep -c '|PASS$' "$risultati" || true)
echo
echo "$superati PASS, $mancati MISS"
[[ $mancati -eq 0 ]]
