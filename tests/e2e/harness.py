# SPDX-License-Identifier: GPL-3.0-or-later
"""What every end-to-end walk stands on: an X server of its own, a PulseAudio whose pipe sink is
recorded, a private speech service, the program started and stopped, input through xdotool, and
the waits that read the screen (screenshots, windows, OCR) or the recording until what they wait
for is there. The walks add what they know of the program's screens; this module knows none.

Standard library only, with the command-line tools the walks have always used (Xvfb, xdotool,
ImageMagick, tesseract, sox, pulseaudio, speech-dispatcher).
"""

import argparse
import array
import os
import shutil
import signal
import subprocess
import time

SKIP = 77
# How long a wait for the screen may take before it counts as failed. A wait ends as soon as
# what it waits for is seen, so only a failing walk pays for a long limit, and a machine busy
# with other work must not turn a slow screen into a failure.
PATIENCE = 40.0
# The pipe sink's format: 16-bit mono at this rate.
RATE = 44100
# A 10 ms frame whose mean level is above this (of 32768) is sound: the pipe sink writes exact
# zeros while nothing plays.
LOUD = 300
FRAME = RATE // 100
ESPEAK_MODULE = "/usr/lib/speech-dispatcher-modules/sd_espeak-ng"
LSAN_SUPPRESSIONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "lsan_suppressions.txt")


class WalkFailed(Exception):
    pass


class Skipped(Exception):
    pass


def check(condition, message):
    if not condition:
        raise WalkFailed(message)


def distance(a, b):
    return sum((x - y) ** 2 for x, y in zip(a, b)) ** 0.5


def start_xvfb(size, log, options=("-noreset", "-dpi", "96"), patience=PATIENCE):
    """An Xvfb of its own and its display (":N"). -displayfd lets the server pick a free display
    itself and tell us which, so that several servers on one machine never race for a number.
    Skipped where no X server can be had; patience None waits for its answer as long as it takes."""
    if shutil.which("Xvfb") is None:
        raise Skipped("Xvfb is not installed (Debian package xvfb)")
    read_end, write_end = os.pipe()
    proc = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{size[0]}x{size[1]}x24", "-nolisten", "tcp",
         *options],
        pass_fds=(write_end,), stdout=log, stderr=subprocess.STDOUT, start_new_session=True)
    os.close(write_end)
    number = b""
    deadline = None if patience is None else time.monotonic() + patience
    os.set_blocking(read_end, False)
    while (deadline is None or time.monotonic() < deadline) and not number.endswith(b"\n"):
        if proc.poll() is not None:
            break
        try:
            chunk = os.read(read_end, 16)
            if chunk == b"":
                break
            number += chunk
        except BlockingIOError:
            time.sleep(0.05)
    os.close(read_end)
    if not number.strip().isdigit():
        stop(proc)
        where = f" (see {log.name})" if hasattr(log, "name") else ""
        raise Skipped(f"Xvfb did not start{where}")
    return proc, ":" + number.strip().decode()


def stop(proc):
    """Asks a server to end, and makes it end if it does not within a few seconds."""
    if proc.poll() is None:
        proc.send_signal(signal.SIGTERM)
        try:
            proc.wait(timeout=5)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()


def sanitizer_options():
    """A sanitizer build keeps the caller's settings."""
    return {name: os.environ[name] for name in ("ASAN_OPTIONS", "UBSAN_OPTIONS") if name in os.environ}


def fresh_home(root):
    """A HOME and XDG folders of their own below root, and the environment that names them."""
    home = os.path.join(root, "home")
    xdg = {name: os.path.join(root, "xdg", name) for name in ("config", "data", "cache", "state", "runtime")}
    for folder in [home, *xdg.values()]:
        os.makedirs(folder)
    os.chmod(xdg["runtime"], 0o700)
    env = {
        "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
        "HOME": home,
        "XDG_CONFIG_HOME": xdg["config"],
        "XDG_DATA_HOME": xdg["data"],
        "XDG_CACHE_HOME": xdg["cache"],
        "XDG_STATE_HOME": xdg["state"],
        "XDG_RUNTIME_DIR": xdg["runtime"],
        "LANG": "it_IT.UTF-8",
        "LC_ALL": "C.UTF-8",
    }
    return home, xdg, env


def loud_frames(raw):
    """For each 10 ms frame of a recording, whether it sounds."""
    samples = array.array("h")
    samples.frombytes(raw[:len(raw) // 2 * 2])
    out = []
    for i in range(0, len(samples) - FRAME + 1, FRAME):
        frame = samples[i:i + FRAME]
        out.append(sum(abs(s) for s in frame) / FRAME > LOUD)
    return out


class Shot:
    """One screenshot, as RGB bytes."""

    def __init__(self, ppm):
        # P6 header: magic, width, height, maxval, each followed by whitespace.
        fields = []
        i = 0
        while len(fields) < 4:
            while ppm[i:i + 1].isspace():
                i += 1
            if ppm[i:i + 1] == b"#":
                while ppm[i:i + 1] not in (b"\n", b""):
                    i += 1
                continue
            j = i
            while not ppm[j:j + 1].isspace():
                j += 1
            fields.append(ppm[i:j])
            i = j
        check(fields[0] == b"P6" and fields[3] == b"255", "screenshot is not an 8-bit PPM")
        self.width, self.height = int(fields[1]), int(fields[2])
        self.data = ppm[i + 1:]
        self.ppm = ppm

    def pixel(self, x, y):
        o = (y * self.width + x) * 3
        return tuple(self.data[o:o + 3])

    def mean(self, r, inset=0):
        """Mean colour of a rectangle, keeping `inset` pixels away from its edges."""
        x0, y0, w, h = r[0] + inset, r[1] + inset, r[2] - 2 * inset, r[3] - 2 * inset
        total = [0, 0, 0]
        for y in range(y0, y0 + h):
            o = (y * self.width + x0) * 3
            row = self.data[o:o + w * 3]
            total[0] += sum(row[0::3])
            total[1] += sum(row[1::3])
            total[2] += sum(row[2::3])
        n = w * h
        return tuple(round(t / n) for t in total)

    def crop_rgb(self, r):
        x0, y0, w, h = r
        rows = []
        for y in range(y0, y0 + h):
            o = (y * self.width + x0) * 3
            rows.append(self.data[o:o + w * 3])
        return b"".join(rows)

    def count_unlike(self, r, colour, tol=40):
        """How many pixels of a rectangle are far from a colour."""
        data = self.crop_rgb(r)
        n = 0
        for i in range(0, len(data), 3):
            if distance(data[i:i + 3], colour) > tol:
                n += 1
        return n


class Recorder:
    """Drains the pipe sink's FIFO into a file as it fills. A process of its own does it: a sink
    that finds its pipe full drops samples, and a reader sharing this interpreter can fall behind."""

    def __init__(self, fifo, path):
        self.path = path
        self.out = open(path, "wb")
        self.proc = subprocess.Popen(["cat", fifo], stdout=self.out, start_new_session=True)

    def position(self):
        return os.path.getsize(self.path) & ~1

    def slice(self, start, end):
        with open(self.path, "rb") as f:
            f.seek(start)
            return f.read(end - start)

    def stop(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            self.proc.wait(timeout=5)
        self.out.close()


class Session:
    """One run of a program on an X server of its own, with the servers it asks for; a walk is a
    subclass that lays out its folders (lay_out) and says what to do (execute)."""

    def __init__(self, args):
        self.args = args
        self.art = os.path.abspath(args.artifacts)
        self.root = None
        self.procs = []
        self.env = None
        self.display = None
        self.app = None
        self.app_log = None
        self.recorder = None
        self.marks = {}
        self.sounds = {}
        self.steps = 0
        self.start = time.monotonic()
        self.screen = (1024, 768)
        self.launch = None

    def log(self, text):
        print(f"[{time.monotonic() - self.start:6.1f}s] {text}", flush=True)

    def run(self, *cmd, env=None, input=None, check_rc=True, timeout=120):
        """One tool call. The limit only stops a hung tool: a loaded machine may make any of
        them slow."""
        try:
            done = subprocess.run(cmd, env=env or self.env, input=input, stdout=subprocess.PIPE,
                                  stderr=subprocess.PIPE, timeout=timeout)
        except FileNotFoundError:
            raise WalkFailed(f"{cmd[0]} is not installed")
        if check_rc and done.returncode != 0:
            raise WalkFailed(f"{cmd[0]} failed ({done.returncode}): {done.stderr.decode(errors='replace')}")
        return done.stdout

    # ---------------------------------------------------------------- start and stop

    def lay_out(self):
        """Makes self.root, self.env and self.launch: the walk's own folders and program."""
        raise NotImplementedError

    def bring_up(self, *services):
        """The X server first, so that a machine without one skips before anything else is made;
        then the walk's folders, and the services asked for, started in the order given."""
        self.clear_artifacts()
        self.start_xvfb()
        self.lay_out()
        self.env["DISPLAY"] = self.display
        self.poll_display()
        for start in services:
            start()

    def clear_artifacts(self):
        os.makedirs(self.art, exist_ok=True)
        for old in os.listdir(self.art):
            if old.endswith((".png", ".raw", ".wav", ".log")):
                os.remove(os.path.join(self.art, old))

    def start_xvfb(self):
        xvfb_log = open(os.path.join(self.art, "xvfb.log"), "wb")
        proc, self.display = start_xvfb(self.screen, xvfb_log)
        self.procs.append(proc)
        for tool in ("xdotool", "import", "convert", "tesseract", "xdpyinfo"):
            if shutil.which(tool) is None:
                raise WalkFailed(f"{tool} is missing: install xdotool, imagemagick, tesseract-ocr(-ita), x11-utils")
        self.log(f"Xvfb on display {self.display}")

    def poll_display(self):
        deadline = time.monotonic() + PATIENCE
        while subprocess.run(["xdpyinfo"], env=self.env, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL).returncode != 0:
            if time.monotonic() > deadline:
                raise Skipped("the X server does not answer")
            time.sleep(0.1)

    def start_process(self, command, log, env):
        """The program under walk, in a session of its own, its output in the artifacts."""
        self.app_log = open(os.path.join(self.art, log), "ab")
        self.app = subprocess.Popen(command, env=env, cwd=self.root, stdout=self.app_log,
                                    stderr=subprocess.STDOUT, start_new_session=True)
        self.log(f"started {' '.join(command)}")

    def start_program(self, **extra_env):
        app_env = dict(self.env, QT_QPA_PLATFORM="xcb", **extra_env)
        # Leaks inside system libraries are not the program's and must not turn its exit status.
        app_env.update(sanitizer_options())
        app_env["LSAN_OPTIONS"] = ":".join(filter(None, [os.environ.get("LSAN_OPTIONS"),
                                                         f"suppressions={LSAN_SUPPRESSIONS}", "print_suppressions=0"]))
        self.start_process(self.launch, "valdorsa.log", app_env)

    def cleanup(self):
        if self.app is not None and self.app.poll() is None:
            self.app.kill()
            self.app.wait()
        if self.recorder:
            self.recorder.stop()
        for proc in reversed(self.procs):
            stop(proc)
        if self.root and not self.args.keep:
            for folder, subs, files in os.walk(self.root):
                os.chmod(folder, 0o755)
            shutil.rmtree(self.root, ignore_errors=True)

    # ---------------------------------------------------------------- input and the screen

    def xdo(self, *words):
        self.run("xdotool", *[str(w) for w in words])

    def click(self, point):
        self.xdo("mousemove", point[0], point[1], "click", "1")

    def drag(self, a, b):
        """Press, move in steps, release: the same drag a child's mouse makes."""
        words = ["mousemove", a[0], a[1], "mousedown", "1"]
        steps = 6
        for i in range(1, steps + 1):
            words += ["sleep", "0.03", "mousemove",
                      a[0] + (b[0] - a[0]) * i // steps, a[1] + (b[1] - a[1]) * i // steps]
        words += ["sleep", "0.05", "mouseup", "1"]
        self.xdo(*words)

    def key(self, name):
        self.xdo("key", name)

    def type_text(self, text):
        self.xdo("type", "--delay", "15", text)

    def shot(self):
        return Shot(self.run("import", "-window", "root", "-depth", "8", "ppm:-"))

    def save(self, shot, name):
        self.steps += 1
        path = os.path.join(self.art, f"{self.steps:02d}_{name}.png")
        self.run("convert", "ppm:-", path, input=shot.ppm)
        return path

    def windows(self):
        """Visible top-level windows of the program as (id, x, y, w, h)."""
        return self.windows_of("valdorsa")

    def windows_of(self, window_class):
        """Visible top-level windows of one window class (an executable's name) as (id, x, y, w, h)."""
        out = self.run("xdotool", "search", "--onlyvisible", "--class", window_class, check_rc=False)
        found = []
        for wid in out.split():
            geo = self.run("xdotool", "getwindowgeometry", "--shell", wid, check_rc=False).decode()
            values = dict(line.split("=", 1) for line in geo.split() if "=" in line)
            try:
                found.append((wid.decode(), int(values["X"]), int(values["Y"]),
                              int(values["WIDTH"]), int(values["HEIGHT"])))
            except KeyError:
                continue
        return found

    def dialogs(self):
        return [w for w in self.windows() if (w[3], w[4]) != self.screen and w[3] > 40 and w[4] > 30]

    def poll(self, what, predicate, timeout=PATIENCE):
        """Screenshots until predicate(shot) is true; the last screenshot is returned."""
        deadline = time.monotonic() + timeout
        last_error = None
        while True:
            if self.app is not None and self.app.poll() is not None:
                raise WalkFailed(f"the program ended ({self.app.returncode}) while waiting for {what}")
            shot = self.shot()
            try:
                if predicate(shot):
                    return shot
            except WalkFailed as error:
                last_error = error
            if time.monotonic() > deadline:
                path = self.save(shot, "FAILED_" + what.replace(" ", "_")[:40])
                detail = f": {last_error}" if last_error else ""
                raise WalkFailed(f"timed out waiting for {what}{detail} (screenshot {path})")
            time.sleep(0.15)

    def wait_dialog(self, what, timeout=PATIENCE):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            found = self.dialogs()
            if found:
                return found[-1]
            time.sleep(0.1)
        path = self.save(self.shot(), "FAILED_no_" + what.replace(" ", "_")[:40])
        raise WalkFailed(f"no {what} appeared (screenshot {path})")

    def wait_no_dialog(self, what, timeout=PATIENCE, window=None):
        deadline = time.monotonic() + timeout
        while True:
            left = [w for w in self.dialogs() if window is None or w[0] == window[0]]
            if not left:
                return
            if time.monotonic() > deadline:
                text = " ".join(self.ocr_window(left[-1], "FAILED_still_open").split())
                raise WalkFailed(f"the {what} did not go away; a window reads {text!r}")
            time.sleep(0.1)

    def wait_window_gone(self, win, what, timeout=PATIENCE):
        deadline = time.monotonic() + timeout
        while any(w[0] == win[0] for w in self.dialogs()):
            check(time.monotonic() < deadline, f"the {what} did not go away")
            time.sleep(0.1)

    def answer(self, expected_words, key, name, another_follows=False):
        """Waits for a message box, reads it, checks its words, then answers with a key. Where the
        answer brings up another box at once, only this box's own window has to go."""
        # A box may be found before it is painted, or while it is still being laid out: it is
        # read again until its words are there or the patience runs out.
        deadline = time.monotonic() + PATIENCE
        while True:
            win = self.wait_dialog(f"message box with {expected_words}")
            text = self.ocr_window(win, name)
            words = " ".join(text.lower().split())
            if all(word.lower() in words for word in expected_words) or time.monotonic() > deadline:
                break
            time.sleep(0.2)
        for word in expected_words:
            check(word.lower() in words, f"message box reads {text!r}, expected {word!r}")
        self.log(f"message box: {words!r}")
        self.key(key)
        self.wait_no_dialog(f"message box {expected_words}", window=win if another_follows else None)

    # ---------------------------------------------------------------- OCR

    def tesseract(self, png, *options):
        # Tesseract runs one thread per core by default, and on a busy machine its threads wait
        # on each other far longer than one thread takes alone.
        return self.run("tesseract", png, "-", "-l", "ita", *options,
                        env=dict(self.env, OMP_THREAD_LIMIT="1")).decode(errors="replace")

    def ocr_image(self, png, psm="6"):
        return self.tesseract(png, "--psm", psm)

    def ocr_window(self, win, name, part=(0, 0, 1, 1)):
        """OCR of a window (a message box), or of the part of it given as shares of its width
        and height, enlarged for tesseract."""
        raw = os.path.join(self.art, f"{self.steps + 1:02d}_{name}.png")
        self.run("import", "-window", win[0], raw)
        self.steps += 1
        big = os.path.join(self.root, "ocr.png")
        w, h = win[3], win[4]
        crop = f"{round(w * part[2])}x{round(h * part[3])}+{round(w * part[0])}+{round(h * part[1])}"
        self.run("convert", raw, "-crop", crop, "+repage", "-colorspace", "gray", "-resize", "300%", big)
        return self.ocr_image(big)

    # ---------------------------------------------------------------- sound

    def start_sound(self):
        if os.environ.get("VALDORSA_E2E_NO_SOUND"):
            self.log("sound check skipped: VALDORSA_E2E_NO_SOUND is set")
            return
        if shutil.which("pulseaudio") is None:
            self.log("sound check skipped: pulseaudio is not installed")
            return
        pulse = os.path.join(self.root, "pulse")
        os.makedirs(pulse)
        fifo = os.path.join(pulse, "out.fifo")
        os.mkfifo(fifo)
        socket = os.path.join(pulse, "native")
        # The server keeps its own HOME and runtime folder, so that nothing it writes lands in the
        # program's.
        env = dict(self.env, HOME=pulse, XDG_RUNTIME_DIR=pulse, XDG_CONFIG_HOME=pulse)
        log = open(os.path.join(self.art, "pulseaudio.log"), "wb")
        proc = subprocess.Popen(
            ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--log-target=stderr",
             "-L", f"module-native-protocol-unix auth-anonymous=1 socket={socket}",
             "-L", f"module-pipe-sink file={fifo} sink_name=rec format=s16le rate={RATE} channels=1 "
                   "use_system_clock_for_timing=yes"],
            env=env, stdout=log, stderr=subprocess.STDOUT, start_new_session=True)
        self.procs.append(proc)
        deadline = time.monotonic() + PATIENCE
        while not os.path.exists(socket) and time.monotonic() < deadline and proc.poll() is None:
            time.sleep(0.05)
        if not os.path.exists(socket):
            self.log("sound check skipped: PulseAudio did not start (see pulseaudio.log)")
            return
        self.recorder = Recorder(fifo, os.path.join(pulse, "recording.raw"))
        self.env["PULSE_SERVER"] = "unix:" + socket
        # The client library would otherwise make a cookie file in the program's HOME.
        self.env["PULSE_COOKIE"] = os.path.join(pulse, "cookie")
        self.log("PulseAudio recording from its pipe sink")

    def mark(self, name):
        if self.recorder:
            self.marks[name] = self.recorder.position()

    def sound_after(self, name, seconds=1.5):
        """The recording from a mark on, `seconds` long, as a raw file; None without sound."""
        if not self.recorder or name not in self.marks:
            return None
        path = os.path.join(self.art, f"sound_{name}.raw")
        if name in self.sounds:
            return self.sounds[name]
        start = self.marks[name]
        end = start + int(seconds * RATE) * 2
        deadline = time.monotonic() + seconds + PATIENCE
        while self.recorder.position() < end:
            check(time.monotonic() < deadline, "the sound recording stopped flowing")
            time.sleep(0.05)
        with open(path, "wb") as f:
            f.write(self.recorder.slice(start, end))
        self.sounds[name] = path
        return path

    def measure(self, raw):
        """Length of the sounding part and its rough frequency, by sox."""
        fmt = ["-t", "raw", "-r", str(RATE), "-e", "signed", "-b", "16", "-c", "1"]
        trimmed = raw[:-4] + ".wav"
        self.run("sox", *fmt, raw, trimmed, "silence", "1", "0.005", "1%", "reverse", "silence", "1", "0.005",
                 "1%", "reverse")
        length = float(self.run("soxi", "-D", trimmed).decode().strip() or 0)
        if length <= 0.01:
            return 0.0, 0.0
        stats = subprocess.run(["sox", trimmed, "-n", "stat"], stderr=subprocess.PIPE, timeout=120).stderr.decode()
        freq = 0.0
        for line in stats.splitlines():
            if line.startswith("Rough   frequency:"):
                freq = float(line.split(":")[1])
        return length, freq

    def wait_sound(self, start, what, timeout=PATIENCE):
        """The recording position of the first sounding frame after `start`."""
        deadline = time.monotonic() + timeout
        while True:
            end = self.recorder.position()
            frames = loud_frames(self.recorder.slice(start, end))
            if True in frames:
                return start + frames.index(True) * FRAME * 2
            check(time.monotonic() < deadline, f"no sound in the recording after {what}")
            time.sleep(0.05)

    def wait_silence(self, start, what, quiet=1.0, timeout=PATIENCE * 2):
        """The recording position just after the last sounding frame from `start` on, once `quiet`
        seconds of silence have followed it."""
        deadline = time.monotonic() + timeout
        while True:
            end = self.recorder.position()
            frames = loud_frames(self.recorder.slice(start, end))
            last = len(frames) - 1 - frames[::-1].index(True) if True in frames else -1
            if last >= 0 and len(frames) - 1 - last >= quiet * 100:
                return start + (last + 1) * FRAME * 2
            check(time.monotonic() < deadline, f"the sound after {what} did not end")
            time.sleep(0.1)

    def wait_recorded(self, position, what, timeout=PATIENCE):
        deadline = time.monotonic() + timeout
        while self.recorder.position() < position:
            check(time.monotonic() < deadline, f"the recording stopped flowing before {what}")
            time.sleep(0.02)

    def seconds(self, a, b):
        return (b - a) / 2 / RATE

    # ---------------------------------------------------------------- speech

    def start_speech(self):
        """A speech-dispatcher of this walk's own, with its own HOME, configuration and runtime
        folders and socket, playing into the pipe sink; the program is pointed at it with
        SPEECHD_ADDRESS, so that neither the user's service nor an autospawned one is used."""
        if not self.recorder:
            raise Skipped("no PulseAudio to record the voice from")
        if shutil.which("speech-dispatcher") is None or not os.path.exists(ESPEAK_MODULE):
            raise Skipped("speech-dispatcher with its eSpeak NG voices is not installed (Debian packages "
                          "speech-dispatcher, speech-dispatcher-espeak-ng)")
        folder = os.path.join(self.root, "speechd")
        for sub in ("home", "config", "run", "log"):
            os.makedirs(os.path.join(folder, sub))
        os.chmod(os.path.join(folder, "run"), 0o700)
        socket = os.path.join(folder, "speechd.sock")
        env = dict(self.env, HOME=os.path.join(folder, "home"), XDG_CONFIG_HOME=os.path.join(folder, "config"),
                   XDG_RUNTIME_DIR=os.path.join(folder, "run"))
        log = open(os.path.join(self.art, "speech-dispatcher.log"), "wb")
        # In the foreground (-s), never timing out (-t 0), so that it is this walk's to stop.
        proc = subprocess.Popen(["speech-dispatcher", "-s", "-t", "0", "-l", "2", "-c", "unix_socket", "-S", socket,
                                 "-L", os.path.join(folder, "log"), "-P", os.path.join(folder, "speechd.pid")],
                                env=env, stdout=log, stderr=subprocess.STDOUT, start_new_session=True)
        self.procs.append(proc)
        deadline = time.monotonic() + PATIENCE
        while not os.path.exists(socket):
            check(proc.poll() is None, "speech-dispatcher ended at start (see speech-dispatcher.log)")
            check(time.monotonic() < deadline, "speech-dispatcher made no socket")
            time.sleep(0.05)
        self.env["SPEECHD_ADDRESS"] = "unix_socket:" + socket
        self.log("speech-dispatcher on a private socket, playing into the pipe sink")


def arguments(doc, exe=True):
    """The command line every walk takes; a walk adds its own options to it."""
    parser = argparse.ArgumentParser(description=doc)
    if exe:
        parser.add_argument("--exe", required=True, help="the built valdorsa executable")
    parser.add_argument("--assets", required=True, help="the source tree's assets folder (face pictures)")
    parser.add_argument("--artifacts", required=True, help="where the screenshots, recordings and logs go")
    parser.add_argument("--keep", action="store_true", help="keep the temporary folder")
    return parser


def drive(walk, what):
    """Runs a walk to its end and says how it went; the exit status for CTest."""
    try:
        walk.execute()
    except Skipped as reason:
        print(f"SKIP: {reason}", flush=True)
        return SKIP
    except WalkFailed as error:
        print(f"FAIL: {error}", flush=True)
        print(f"screenshots in {walk.art}", flush=True)
        return 1
    finally:
        walk.cleanup()
    print(f"PASS: {what} took {time.monotonic() - walk.start:.0f} s; screenshots in {walk.art}", flush=True)
    return 0


def result(group, figure, measured, baseline="", ratio="", bound="", verdict="info"):
    """One figure for bench/run.sh's summary, which reads these eight columns."""
    print("|".join(["RISULTATO", str(group), figure, measured, baseline, ratio, bound, verdict]), flush=True)
