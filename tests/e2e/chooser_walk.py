#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The program with the class record on and a class of two children: after the splash "Chi gioca?"
shows a card for each, a click on one opens the menu, a game is played to the end, the menu's
"Esci" goes back to "Chi gioca?", whose "Esci" ends the program; the record then holds the game
under that child's name.

The class is an SQLite record of the first released schema laid into the walk's own XDG data
folder, so that the program also brings an earlier file up to its schema on the way.
"""

import os
import sqlite3
import sys

import harness
from harness import check
from walk import GAMES, Walk, centre, near, rect, rgb_of

AZZURRO = rgb_of(0x00F0C080)
CLASS = [("Giulia", "volpe"), ("Marco", "gufo")]
# "Chi gioca?" takes the menu's room, 9400 x 5292 twips; two children get one row of two cards of
# the largest side, 2400, centred below the title (see the screen's grid).
CARD_SIDE = 2400
CARDS = [rect(2300 + k * CARD_SIDE + 40, 1796 + 40, CARD_SIDE - 80, CARD_SIDE - 80) for k in range(len(CLASS))]
ESCI = rect(9400 - 300 - 1400, 250, 1400, 600)
TITLE = rect(300, 100, 9400 - 600, 900)
SCHEMA_V1 = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "record", "schema_v1.sql")


class ChooserWalk(Walk):
    def lay_out(self):
        super().lay_out()
        self.record = os.path.join(self.env["XDG_DATA_HOME"], "valdorsa", "registro.sqlite")
        os.makedirs(os.path.dirname(self.record))
        with open(SCHEMA_V1, encoding="utf-8") as f:
            schema = f.read()
        db = sqlite3.connect(self.record)
        db.executescript(schema)
        db.execute("DELETE FROM partite")
        db.execute("DELETE FROM bambini")
        db.executemany("INSERT INTO bambini (nome, pittogramma) VALUES (?, ?)", CLASS)
        db.commit()
        db.close()
        self.launch = self.launch + ["--registro=sì"]

    def is_chooser(self, shot):
        check(near(self.background(shot), AZZURRO, 6), f"background {self.background(shot)} is not light blue")
        for k, card in enumerate(CARDS):
            face = shot.pixel(card[0] + 6, card[1] + card[3] // 2)
            check(not near(face, AZZURRO, 12), f"no card {k} at {card}: {face}")
        between = (CARDS[0][0] + CARDS[0][2] + CARDS[1][0]) // 2
        check(near(shot.pixel(between, CARDS[0][1] + 10), AZZURRO, 6), "the two cards run into each other")
        return True

    def chooser(self, name):
        shot = self.poll('"Chi gioca?"', self.is_chooser)
        self.wait_no_dialog('a box over "Chi gioca?"')
        shot = self.poll('"Chi gioca?"', self.is_chooser)
        self.save(shot, name)
        return shot

    def read_cards(self, shot):
        title = self.ocr_region(shot, TITLE, AZZURRO, psm="7").lower()
        check("chi gioca" in title, f"the title reads {title!r}")
        for (child, _), card in zip(CLASS, CARDS):
            face = shot.pixel(card[0] + 6, card[1] + card[3] // 2)
            # The name sits under the picture, at the card's foot.
            label = (card[0] + 4, card[1] + card[3] - 44, card[2] - 8, 40)
            text = self.ocr_region(shot, label, face, psm="7").lower()
            check(child.lower() in text, f"the card of {child} reads {text!r}")
        self.log("Chi gioca? shows a card for each child of the class, by name")

    def played_rows(self):
        db = sqlite3.connect(f"file:{self.record}?mode=ro", uri=True)
        try:
            return db.execute("SELECT bambino, gioco, finita, esatti, errati FROM partite ORDER BY inizio").fetchall()
        finally:
            db.close()

    def execute(self):
        self.bring_up(self.start_sound)
        self.start_program()

        def splash(shot):
            button = rect(2835, 4440, 4110, 1515)
            face = shot.pixel(button[0] + 6, button[1] + button[3] // 2)
            check(min(face) > 200 and max(face) - min(face) < 12, "no Avvio button")
            return True

        self.save(self.poll("the splash screen", splash), "splash")
        self.click(centre(rect(2835, 4440, 4110, 1515)))
        self.read_cards(self.chooser("chooser"))

        self.click(centre(CARDS[0]))
        self.wait_menu("menu_for_giulia")
        self.log(f"{CLASS[0][0]}'s card opened the menu")
        self.choose_tale()
        self.game = GAMES[0]
        self.play_game(first=True)

        self.click(centre(self.menu_button("Esci")))
        self.chooser("chooser_again")
        self.log("the menu's Esci went back to Chi gioca?")
        self.click(centre(ESCI))
        self.answer(["vuoi uscire dal programma"], "Return", "quit_question")
        try:
            rc = self.app.wait(timeout=60)
        except Exception:
            raise harness.WalkFailed("the program did not end within 60 s of the Yes")
        check(rc == 0, f"the program ended with status {rc}")
        self.log("Chi gioca?'s Esci ended the program with status 0")

        rows = self.played_rows()
        self.log(f"the record holds {rows}")
        check(rows, "the record holds no game")
        check(all(row[0] == CLASS[0][0] for row in rows), f"a game recorded under another name: {rows}")
        # The game played to its end, with the walk's one wrong drop; the deal decides how many right.
        check(any(row[1] == GAMES[0].name and row[2] == 1 and row[3] >= 1 and row[4] == 1 for row in rows),
              f"no finished {GAMES[0].name} among {rows}")


def main():
    args = harness.arguments(__doc__).parse_args()
    return harness.drive(ChooserWalk(args), 'the walk through "Chi gioca?"')


if __name__ == "__main__":
    sys.exit(main())
