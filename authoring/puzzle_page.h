// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "authoring/whole_files.h"

#include <QFutureWatcher>
#include <QImage>
#include <QList>
#include <QString>
#include <QWidget>

class Dialoghi;
class QListWidget;

// A puzzle picture: a picture of the immagini folder that belongs to no tale.
struct VoceDisegno
{
    QString nome;
    QImage anteprima;
};

// The pictures of immagini the puzzle's chooser offers that are no tale's.
QList<VoceDisegno> LeggiPuzzle(const QString& cartellaDati);

// A puzzle picture's name from the file chosen: its letters and digits in small letters, ending
// in a letter, so that it can never be taken for picture k of a tale ("Mare 3.PNG" -> "mare3x.jpg").
QString NomeDisegnoPuzzle(const QString& percorso);

// The page of the puzzle pictures: the pictures a child may choose besides the tales' ones, with
// a picture added from a file (made 800 x 600) or removed to the trash. Reading the folder and
// preparing a picture run off the user-interface thread.
class PaginaPuzzle : public QWidget
{
    Q_OBJECT
public:
    explicit PaginaPuzzle(Dialoghi& dialoghi, QWidget* genitore = nullptr);
    ~PaginaPuzzle() override;

    // The folder whose pictures are shown; nothing is written where scrivibile is false.
    void ImpostaCartella(const QString& cartellaDati, bool scrivibile);
    // Where the file dialog opens next: the folder the teacher last took a picture from.
    void RicordaCartellaDisegni(const QString& cartella) { ultimaCartellaDisegni = cartella; }

    void Aggiorna();
    void AggiungiDisegno();
    void TogliDisegno();

    QListWidget* Elenco() const { return elenco; }

signals:
    void LavoroIniziato(const QString& cosa);
    void LavoroFinito();
    void Aggiornato();
    // A picture was added or removed: the data folder changed.
    void CartellaCambiata();

private:
    Dialoghi& dialoghi;
    QString cartellaDati;
    bool scrivibile = false;
    QString ultimaCartellaDisegni;
    QListWidget* elenco;
    QFutureWatcher<QList<VoceDisegno>> lettore;
    QFutureWatcher<EsitoScrittura> scrittura;
};
