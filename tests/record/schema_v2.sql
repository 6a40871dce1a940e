-- SPDX-License-Identifier: GPL-3.0-or-later
-- A class record as the second released version wrote it, with one child, one row and one change
-- waiting for the school's server. Never edit: a later schema adds a file of its own.
CREATE TABLE bambini (id INTEGER PRIMARY KEY, nome TEXT NOT NULL, pittogramma TEXT NOT NULL DEFAULT '', foto BLOB, chiave TEXT NOT NULL DEFAULT '', sul_server INTEGER NOT NULL DEFAULT 0);
CREATE TABLE partite (chiave TEXT PRIMARY KEY NOT NULL, bambino TEXT NOT NULL, titolo_fiaba TEXT NOT NULL, file_fiaba TEXT NOT NULL, gioco TEXT NOT NULL, livello INTEGER NOT NULL, esatti INTEGER NOT NULL, errati INTEGER NOT NULL, secondi REAL NOT NULL, finita INTEGER NOT NULL, inizio TEXT NOT NULL, inviata INTEGER NOT NULL DEFAULT 0);
CREATE INDEX partite_bambino ON partite (bambino, inizio);
CREATE INDEX partite_da_inviare ON partite (inviata);
CREATE UNIQUE INDEX bambini_chiave ON bambini (chiave);
CREATE TABLE modifiche (ordine INTEGER PRIMARY KEY AUTOINCREMENT, chiave TEXT NOT NULL UNIQUE, tipo INTEGER NOT NULL, bambino TEXT NOT NULL DEFAULT '', nome TEXT NOT NULL DEFAULT '', pittogramma TEXT NOT NULL DEFAULT '', foto BLOB, righe TEXT NOT NULL DEFAULT '');
INSERT INTO bambini (nome, pittogramma, chiave, sul_server) VALUES ('Giulia', 'volpe', '5f0c2a44-1111-4000-8000-000000000002', 1);
INSERT INTO partite VALUES ('a1b2c3d4-0000-4000-8000-000000000001', 'Giulia', 'Cappuccetto Rosso', 'CAPPUCCETTO.TXT', 'Form3', 0, 6, 2, 95.5, 1, '2026-09-14T08:30:00.000Z', 0);
INSERT INTO modifiche (chiave, tipo, nome, righe) VALUES ('c0ffee00-2222-4000-8000-000000000003', 2, 'Marco', 'b1b2c3d4-0000-4000-8000-000000000009');
PRAGMA user_version = 2;
