// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "authoring/tale_repair.h"

#include <QFrame>

#include <optional>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class SchedaFiaba;

// Above the tale's page when the tale was typed by hand in a text editor: what was found in its
// file, the lines past the sixth part for the teacher to add to a part, and "Sistema la fiaba",
// which saves the tale as the program reads it. Hidden for every other tale.
class PannelloRiparazione : public QFrame
{
    Q_OBJECT
public:
    explicit PannelloRiparazione(SchedaFiaba* scheda, QWidget* genitore = nullptr);

    // Opens the tale on the page as the teacher meant it, and shows what was found. Why it
    // cannot be opened, or nothing.
    QString Apri(const QString& cartellaDati, const QString& titoloFile);
    void Nascondi();
    // Whether the tale on the page still waits for its files to be repaired.
    bool InAttesa() const { return riparazione.has_value(); }
    // The file of the data folder the place k shows until the repair, or empty.
    QString FileTrovato(int k) const;
    // The lines past the sixth part the teacher has put in no part.
    int RigheLasciate() const;
    // Just before the tale is saved: its pictures and photo get the names the program looks for,
    // the files under the old names going to the trash. Why that failed, in Italian, or nothing.
    QString RinominaPrimaDiSalvare(const QString& cartellaDati);
    // Whether saving the tale as titoloFile replaces the hand-typed file, which then goes to the
    // trash first.
    bool SostituisceFile(const QString& titoloFile) const;

    QPushButton* PulsanteSistema() const { return sistema; }
    QListWidget* RigheInPiu() const { return righe; }
    QComboBox* ParteScelta() const { return parte; }
    QPushButton* PulsanteAggiungi() const { return aggiungi; }
    QLabel* Problemi() const { return problemi; }

signals:
    void SistemaChiesto();

private:
    void AggiungiRiga();

    SchedaFiaba* scheda;
    std::optional<RiparazioneFiaba> riparazione;
    QLabel* problemi;
    QListWidget* righe;
    QComboBox* parte;
    QPushButton* aggiungi;
    QPushButton* sistema;
    QWidget* zonaRighe;
};
