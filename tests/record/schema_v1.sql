-- SPDX-License-Identifier: GPL-3.0-or-later
-- A class record as the first released version wrote it, with one child and one row. Never edit:
-- a later schema adds a file of its own and keeps this one.
CREATE TABLE bambini (id INTEGER PRIMARY KEY, nome TEXT NOT NULL, pittogramma TEXT NOT NULL DEFAULT '', foto BLOB);
CREATE TABLE partite (chiave TEXT PRIMARY KEY NOT NULL, bambino TEXT NOT NULL, titolo_fiaba TEXT NOT NULL, file_fiaba TEXT NOT NULL, gioco TEXT NOT NULL, livello INTEGER NOT NULL, esatti INTEGER NOT NULL, errati INTEGER NOT NULL, secondi REAL NOT NULL, finita INTEGER NOT NULL, inizio TEXT NOT NULL, inviata INTEGER NOT NULL DEFAULT 0);
CREATE INDEX partite_bambino ON partite (bambino, inizio);
CREATE INDEX partite_da_inviare ON partite (inviata);
INSERT INTO bambini (nome, pittogramma) VALUES ('Giulia', 'volpe');
INSERT INTO partite VALUES ('a1b2c3d4-0000-4000-8000-000000000001', 'Giulia', 'Cappuccetto Rosso', 'CAPPUCCETTO.TXT', 'Form3', 0, 6, 2, 95.5, 1, '2026-09-14T08:30:00.000Z', 0);
PRAGMA user_version = 1;
