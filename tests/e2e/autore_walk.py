#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""End-to-end walk of the teachers' tool: installed with cmake --install into a folder nobody but
its owner may write, started with an empty user data folder, it offers the teacher's own folder;
the teacher types a new tale, chooses its first picture in the tool's real file dialog behind the
photo browser's "Altre cartelle…" and the others among the browser's thumbnails, and saves it;
the same tale, typed again as in a text editor with blank lines and its pictures named in
capitals, is opened and repaired; the folder check finds the folder sound; then the program, started
from the same installed layout, finds the tale in the user's folder and plays one game with it;
started again as the tool's "Prova nei giochi" starts it (--fiaba), it opens on the menu with that
tale. Driven with xdotool only,
checked from screenshots, OCR and the files on disk.
"""

import os
import pwd
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
import walk as base  # noqa: E402  (the program's walk: its screens, one game)

TALE_FILE = base.TALE + ".TXT"
# Typed with xdotool: plain letters, so that no keyboard layout stands in the way.
PARTS = [
    "Nel paese dei colori il rosso si sveglia per primo.",
    "Il verde corre nei prati e saluta gli alberi.",
    "Il blu nuota nel mare insieme ai pesci.",
    "Il giallo scalda le case come il sole di estate.",
    "Il viola dorme tra i fiori fino a sera.",
    "E alla fine tutti insieme fanno l'arcobaleno.",
]


class AutoreWalk(base.Walk):
    def lay_out(self):
        """The build installed into a fresh prefix, which the tool and the program then may not
        write: run as an ordinary user when this walk runs as root, read-only otherwise."""
        self.root = tempfile.mkdtemp(prefix="valdorsa-autore-e2e-")
        os.chmod(self.root, 0o755)
        prefix = os.path.join(self.root, "prefix")
        self.run("cmake", "--install", self.args.build, "--prefix", prefix, env=dict(os.environ), timeout=300)
        self.user = None
        if os.geteuid() == 0:
            self.user = pwd.getpwnam("nobody")
        else:
            for folder, subs, files in os.walk(prefix):
                os.chmod(folder, 0o555)
        home, xdg, self.env = harness.fresh_home(self.root)
        # No system data folder: the user's own and the installed one are all there is to find.
        self.env["XDG_DATA_DIRS"] = os.path.join(self.root, "none")
        self.pictures = os.path.join(self.root, "foto")
        os.makedirs(self.pictures)
        # Six plain pictures in the colours the program's walk knows its tiles by, the size of
        # a small camera's, and the author's photo.
        for k, colour in enumerate(base.TILE_COLOURS):
            self.run("convert", "-size", "1024x768", f"xc:rgb{colour}", "-quality", "92",
                     os.path.join(self.pictures, f"foto{k + 1}.jpg"))
        self.run("convert", "-size", "600x800", f"xc:rgb{base.AUTHOR_PHOTO}", "-quality", "92",
                 os.path.join(self.pictures, "autore.jpg"))
        if self.user:
            for folder, subs, files in os.walk(os.path.join(self.root, "xdg")):
                os.chown(folder, self.user.pw_uid, self.user.pw_gid)
            for top in (home, self.pictures):
                for folder, subs, files in os.walk(top):
                    for name in [folder] + [os.path.join(folder, f) for f in files]:
                        os.chown(name, self.user.pw_uid, self.user.pw_gid)
        self.personal = os.path.join(xdg["data"], "valdorsa")
        self.tool = os.path.join(prefix, "bin", "valdorsa-autore")
        self.launch = self.as_user([os.path.join(prefix, "bin", "valdorsa")])
        # Leaks inside system libraries are not the tool's and must not turn its exit status. The
        # suppressions are copied where the user the tool runs as can read them.
        self.env.update(harness.sanitizer_options())
        suppressions = os.path.join(self.root, "lsan_suppressions.txt")
        shutil.copyfile(harness.LSAN_SUPPRESSIONS, suppressions)
        os.chmod(suppressions, 0o644)
        self.env["LSAN_OPTIONS"] = f"suppressions={suppressions}:print_suppressions=0"
        self.app_dir = os.path.join(prefix, "lib", "valdorsa")

    def as_user(self, command):
        if not self.user:
            return command
        return ["setpriv", f"--reuid={self.user.pw_uid}", f"--regid={self.user.pw_gid}", "--clear-groups",
                *command]

    def choose_picture(self, name, elsewhere=False):
        """The tool's photo browser: the picture's name typed to select its thumbnail, then Return;
        or, elsewhere, its "Altre cartelle…" and then the tool's own file dialog, in Italian, with
        the picture's full path typed, then Return."""
        browser = self.wait_dialog(f"photo browser for {name}")
        text = " ".join(self.ocr_window(browser, f"browser_{name}").lower().split())
        harness.check("altre cartelle" in text, f"the photo browser reads {text!r}")
        if elsewhere:
            self.key("alt+a")
            deadline = time.monotonic() + harness.PATIENCE
            while not [w for w in self.dialogs() if w[0] != browser[0]]:
                harness.check(time.monotonic() < deadline, "no file dialog over the photo browser")
                time.sleep(0.1)
            win = [w for w in self.dialogs() if w[0] != browser[0]][-1]
            text = " ".join(self.ocr_window(win, f"dialog_{name}").lower().split())
            compact = text.replace(" ", "")
            harness.check("cercain" in compact or "datadimodifica" in compact, f"the file dialog reads {text!r}")
            self.type_text(os.path.join(self.pictures, name))
            self.key("Return")
            self.wait_window_gone(win, "file dialog")
        else:
            harness.check("foto" in text, f"the photo browser does not show the photos' folder: {text!r}")
            self.type_text(name)
            self.key("Return")
        self.wait_window_gone(browser, "photo browser")

    def tool_window(self):
        deadline = time.monotonic() + harness.PATIENCE
        while time.monotonic() < deadline:
            for win in self.windows():
                if win[3] >= 800 and win[4] >= 600:
                    return win
            time.sleep(0.1)
        raise harness.WalkFailed(f"no window of the tool: {self.windows()}")

    def windows(self):
        # The tool's window class is its executable's name.
        found = super().windows()
        ids = {w[0] for w in found}
        return found + [w for w in self.windows_of("valdorsa-autore") if w[0] not in ids]

    def dialogs(self):
        tool = [w for w in base.Walk.windows(self) if w[3] >= 800 and w[4] >= 600]
        return [w for w in super().dialogs() if w not in tool and not (w[3] >= 1000 and w[4] >= 700)]

    def wait_files(self, what, paths):
        deadline = time.monotonic() + harness.PATIENCE * 3
        while not all(os.path.isfile(p) for p in paths):
            if self.app.poll() is not None:
                raise harness.WalkFailed(f"the tool ended ({self.app.returncode}) while waiting for {what}")
            if time.monotonic() > deadline:
                missing = [p for p in paths if not os.path.isfile(p)]
                path = self.save(self.shot(), "FAILED_" + what.replace(" ", "_")[:40])
                raise harness.WalkFailed(f"{what}: missing {missing} (screenshot {path})")
            time.sleep(0.2)

    def write_tale(self):
        self.start_process(self.as_user([self.tool]), "valdorsa-autore.log",
                           dict(self.env, DISPLAY=self.display, QT_QPA_PLATFORM="xcb"))
        # The installed folder cannot be written: the teacher's own folder is offered first.
        # The copy is quick: the box that tells it is done may stand before the question has gone.
        self.answer(["cartella personale", "copi"], "Return", "own_folder_offered", another_follows=True)
        self.answer(["creato", "cartella personale"], "Return", "own_folder_made")
        harness.check(os.path.isdir(os.path.join(self.personal, "TESTI")), "no TESTI in the teacher's own folder")
        win = self.tool_window()
        self.save(self.shot(), "tool_window")
        self.log(f"tool window {win[3]}x{win[4]} at {win[1]},{win[2]}")
        # With no window manager nothing hands the window the keyboard: a click on its status
        # line does, as a teacher's first click would.
        self.click((win[1] + 40, win[2] + win[4] - 8))

        self.key("ctrl+n")
        self.key("alt+t")
        self.type_text(base.TALE_TITLE)
        self.key("alt+a")
        self.type_text(base.TALE_AUTHOR)
        self.key("alt+n")
        self.key("ctrl+a")
        self.type_text(TALE_FILE)
        for k, part in enumerate(PARTS):
            self.key(f"alt+{k + 1}")
            self.type_text(part)
        self.save(self.shot(), "tale_typed")
        # From the last part the Tab key goes on to the picture places' buttons, in order.
        for k in range(6):
            self.key("Tab")
            self.key("space")
            self.choose_picture(f"foto{k + 1}.jpg", elsewhere=k == 0)
        self.key("Tab")
        self.key("space")
        self.choose_picture("autore.jpg")
        self.save(self.shot(), "pictures_chosen")
        # Without a window manager the window is not made active again when a dialog closes, and
        # Qt gives a window's shortcuts only to the active one: the teacher's click does it.
        self.click((win[1] + 40, win[2] + win[4] - 8))
        # A new tale asked for with this one unsaved: Enter on the question saves it first.
        self.key("ctrl+n")
        self.answer(["modifiche", "salvato", "annulla"], "Return", "unsaved_changes_asked")
        tale = os.path.join(self.personal, "TESTI", TALE_FILE)
        pictures = [os.path.join(self.personal, "immagini", f"{base.TALE}{k}.jpg") for k in range(1, 7)]
        self.wait_files("the tale saved", pictures + [os.path.join(self.personal, "fotografie", base.TALE + ".jpg"),
                                                       tale])
        with open(tale, "rb") as f:
            lines = f.read().split(b"\r\n")
        harness.check(lines[:8] == [t.encode("cp1252") for t in [base.TALE_TITLE, base.TALE_AUTHOR] + PARTS],
                   f"the tale file holds {lines}")
        self.log("the tale and its seven pictures are saved in the teacher's own folder")
        self.repair_hand_typed(win, tale, pictures)

        # The check page, refreshed after the save, finds the whole folder sound.
        self.click((win[1] + 40, win[2] + win[4] - 8))
        self.key("alt+c")

        def sound(shot):
            text = " ".join(self.ocr_window(self.tool_window(), "check_page", part=(0.2, 0.05, 0.8, 0.2)).split())
            harness.check("cartella è a posto" in text.lower() or "cartella e a posto" in text.lower(),
                       f"the check page reads {text!r}")
            return True

        self.poll("the check page saying the folder is sound", sound)
        out = subprocess.run(self.as_user([self.tool, "--controlla"]), env=self.env, stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, timeout=300)
        harness.check(out.returncode == 0, f"valdorsa-autore --controlla: {out.returncode} {out.stdout!r} {out.stderr!r}")
        harness.check(self.personal.encode() in out.stderr, f"the check did not take the own folder: {out.stderr!r}")
        self.log("the check page and --controlla find the folder sound")
        self.key("ctrl+q")
        try:
            rc = self.app.wait(timeout=harness.PATIENCE)
        except subprocess.TimeoutExpired:
            raise harness.WalkFailed("the tool did not end after ctrl+q")
        harness.check(rc == 0, f"the tool ended with status {rc}")
        self.app = None

    def repair_hand_typed(self, win, tale, pictures):
        """The tale as a teacher would have typed it in a text editor: a blank line after every
        line, and the pictures named in capitals. Opened in the tool it shows what was found;
        "Sistema la fiaba" gives the pictures back their names and the file its eight lines, the
        old files going to the trash. The program then plays this very tale."""
        lines = [base.TALE_TITLE, base.TALE_AUTHOR] + PARTS
        with open(tale, "wb") as f:
            f.write(b"".join(t.encode("cp1252") + b"\r\n\r\n" for t in lines))
        typed = []
        for path in pictures:
            capitals = path[:-len(".jpg")] + ".JPG"
            os.rename(path, capitals)
            typed.append(capitals)
        if self.user:
            for path in [tale] + typed:
                os.chown(path, self.user.pw_uid, self.user.pw_gid)
        self.click((win[1] + 40, win[2] + win[4] - 8))
        self.key("ctrl+o")
        dialog = self.wait_dialog("file dialog for the hand-typed tale")
        self.type_text(tale)
        self.key("Return")
        self.wait_window_gone(dialog, "file dialog")
        self.save(self.shot(), "hand_typed_opened")
        self.click((win[1] + 40, win[2] + win[4] - 8))
        self.key("alt+s")
        self.wait_files("the hand-typed tale repaired", pictures)
        deadline = time.monotonic() + harness.PATIENCE
        while True:
            with open(tale, "rb") as f:
                written = f.read().split(b"\r\n")
            if written[:8] == [t.encode("cp1252") for t in lines]:
                break
            if time.monotonic() > deadline:
                raise harness.WalkFailed(f"the repaired tale file holds {written}")
            time.sleep(0.2)
        for path in typed:
            harness.check(not os.path.exists(path), f"{path} is still there after the repair")
        trash = os.path.join(self.env["XDG_DATA_HOME"], "Trash", "files")
        kept = sorted(os.listdir(trash)) if os.path.isdir(trash) else []
        harness.check(TALE_FILE in kept and all(os.path.basename(p) in kept for p in typed),
                      f"the trash holds {kept}")
        self.log("the hand-typed tale is repaired, its old files in the trash")

    def execute(self):
        self.bring_up()
        self.write_tale()
        before = self.installed_snapshot()
        self.start_program()
        self.splash_and_menu()
        self.choose_tale()
        # "riordina le immagini": the pictures the teacher chose, put back in order.
        self.game = base.GAMES[2]
        self.play_game(first=True)
        self.quit()
        # Started again as "Prova nei giochi" starts it: straight on the menu, the tale made above
        # already chosen, so that the game deals the teacher's pictures.
        self.launch = self.launch + [f"--cartella={self.personal}", f"--fiaba={TALE_FILE}"]
        self.start_program()
        self.wait_menu("menu_with_named_tale")
        shot, where = self.open_game()
        self.log(f"--fiaba: {self.game.name} dealt the teacher's pictures, slot -> tile {where}")
        self.back_to_menu(shot, "back_question_named_tale", "menu_after_named_tale")
        self.quit()
        harness.check(self.installed_snapshot() == before, "the program changed the installed folder")

    def installed_snapshot(self):
        self.watched = [self.app_dir, self.personal]
        return self.snapshot()


def main():
    parser = harness.arguments(__doc__, exe=False)
    parser.add_argument("--build", required=True, help="the build folder to install")
    return harness.drive(AutoreWalk(parser.parse_args()), "the walk")


if __name__ == "__main__":
    sys.exit(main())
