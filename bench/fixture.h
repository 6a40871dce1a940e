// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <QString>

// The tale every benchmark plays with; its six pictures are 12-megapixel photos.
inline const QString NomeFiabaBanco = QStringLiteral("BANCO");
// A tale whose first passage is one line of a million bytes.
inline const QString NomeFiabaLunga = QStringLiteral("LUNGA");
constexpr QSize DimensioneFoto(4000, 3000);
constexpr int ContenutiScelta = 2000;

// A photo as a phone takes it: colourful, with edges, fine detail and sensor noise, so that its
// JPEG is as large and as slow to decode as a real one.
bool ScriviFotoRumorosa(const QString& percorso, QSize dimensione, quint32 seme);

// The data folder below cartella: TESTI (the tale and the long tale), immagini (the six photos),
// suoni and fotografie (copied from the sample data folder).
bool PreparaCartellaDati(const QString& cartella, const QString& datiCampione);

// Below cartella: "piena" with 2000 tales and 2000 pictures (links to the photos of the data
// folder, so they are full-size files), and "vuota" with both folders empty.
bool PreparaCartelleScelta(const QString& cartella, const QString& cartellaDati);

// A data folder at cartella for the chooser with pictures: ContenutiSchede tales, each with a first
// picture that is one of the data folder's 4000 x 3000 photos (linked), named after NomeScheda.
constexpr int ContenutiSchede = 100;
QString NomeScheda(int k);
bool PreparaCartellaSchede(const QString& cartella, const QString& cartellaDati);
// A data folder at cartella of TanteSchede tales and no pictures.
constexpr int TanteSchede = 10000;
bool PreparaCartellaTanteSchede(const QString& cartella);
