// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

class AttesaDisco;

// A picture as loaded from its file: the encoded bytes and the size its header gives. It is
// decoded only at the size it is shown at, because teachers drop in 12-megapixel photos and a
// full decode of six of them would stall an old PC.
class Disegno
{
public:
    Disegno(QString percorso, QByteArray dati, QSize dimensione);

    const QString& Percorso() const { return percorso; }
    const QByteArray& Dati() const { return dati; }
    QSize Dimensione() const { return dimensione; }

    // Stretched to exactly the given size (decoded at reduced scale inside the JPEG decoder).
    QImage DecodificaStirato(QSize box) const;
    // At its own size, within Qt's allocation limit; null when that is too large.
    QImage DecodificaNaturale() const;

private:
    QString percorso;
    QByteArray dati;
    QSize dimensione;
};

struct EsitoDisegno
{
    std::optional<Disegno> disegno;
    QString errore;
};

// Reads the file and checks that it holds a picture Qt can read; the caller decides what a
// failure means for its screen. attesa, when given, counts the time spent waiting for the disk.
EsitoDisegno CaricaDisegno(const QString& percorso, AttesaDisco* attesa = nullptr);

// CaricaDisegno for a screen, on a thread of its own: a file a slow or stalled share does not
// give in time is refused with CartellaNonRisponde, and the screen goes on.
EsitoDisegno CaricaDisegnoSenzaBloccare(const QString& percorso);

// The same for a picture the child chose: a share that is only slow still gives it, the window
// painting meanwhile (LeggiAspettando); one that gives nothing within its patience refuses it.
EsitoDisegno CaricaDisegnoScelto(const QString& percorso);

// The same check on bytes already read; percorso is only recorded in the picture.
EsitoDisegno CaricaDisegnoDaByte(QString percorso, QByteArray dati);

// Whether the picture's file ends before its picture does: a JPEG cut short passes every check
// above and decodes, grey where its data is missing. Only a JPEG is looked at.
bool DisegnoTroncato(const Disegno& disegno);

// The checks CaricaDisegno makes, read from the file through a small buffer and nothing decoded:
// the reason it would refuse the file, empty when it would load it. dimensione, when given, gets
// the size the header gives.
QString ControllaFileDisegno(const QString& percorso, QSize* dimensione = nullptr);

// What CaricaDisegno and DecodificaStirato together give, the same checks and the same pixels,
// but streamed from the file through a small buffer instead of read whole: null when the file
// cannot be read or is refused. For pictures decoded side by side, whose files would otherwise all
// be in memory at once. attesa, when given, counts the time spent waiting for the disk.
QImage DecodificaFileStirato(const QString& percorso, QSize box, AttesaDisco* attesa = nullptr);
