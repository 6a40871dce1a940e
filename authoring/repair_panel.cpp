// SPDX-License-Identifier: GPL-3.0-or-later
#include "authoring/repair_panel.h"

#include "authoring/tale_form.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Shows what is wrong with a hand-written tale and helps to put it right before it is saved. Apri
// examines the tale, loads it into the form and, only if a repair is needed, keeps the findings in
// riparazione and shows the panel. Lines that found no place can then be added one at a time to a
// part of the form. While riparazione is set, the other methods answer from it and
// RinominaPrimaDiSalvare carries out its renames; Nascondi clears it, and the panel then has
// nothing to report.
PannelloRiparazione::PannelloRiparazione(SchedaFiaba* scheda, QWidget* genitore)
    : QFrame(genitore),
      scheda(scheda),
      problemi(new QLabel(this)),
      righe(new QListWidget(this)),
      parte(new QComboBox(this)),
      aggiungi(new QPushButton(QStringLiteral("Aggiungi alla &parte"), this)),
      sistema(new QPushButton(QStringLiteral("&Sistema la fiaba"), this)),
      zonaRighe(new QWidget(this))
{
    setObjectName(QStringLiteral("pannelloRiparazione"));
    setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    auto* colonna = new QVBoxLayout(this);
    auto* intestazione = new QLabel(QStringLiteral("Questa fiaba è stata scritta a mano e il programma non la legge "
                                                   "come la volevi. Ecco che cosa ho trovato:"),
                                    this);
    intestazione->setWordWrap(true);
    colonna->addWidget(intestazione);
    problemi->setTextFormat(Qt::PlainText);
    problemi->setWordWrap(true);
    colonna->addWidget(problemi);

    auto* righeColonna = new QVBoxLayout(zonaRighe);
    righeColonna->setContentsMargins(0, 0, 0, 0);
    righe->setObjectName(QStringLiteral("righeInPiu"));
    righe->setMaximumHeight(righe->fontMetrics().height() * 6);
    righe->setWordWrap(true);
    righeColonna->addWidget(righe);
    auto* scelta = new QHBoxLayout;
    for (int k = 1; k <= 6; ++k)
        parte->addItem(QStringLiteral("Parte %1").arg(k));
    parte->setCurrentIndex(5);
    scelta->addWidget(aggiungi);
    scelta->addWidget(parte);
    scelta->addStretch();
    righeColonna->addLayout(scelta);
    colonna->addWidget(zonaRighe);

    auto* fondo = new QHBoxLayout;
    auto* spiegazione = new QLabel(QStringLiteral("\"Sistema la fiaba\" la salva come la vedi qui: i file vecchi vanno "
                                                  "nel cestino, da dove li puoi ancora riprendere."),
                                   this);
    spiegazione->setWordWrap(true);
    fondo->addWidget(spiegazione, 1);
    fondo->addWidget(sistema);
    colonna->addLayout(fondo);

    connect(aggiungi, &QPushButton::clicked, this, &PannelloRiparazione::AggiungiRiga);
    connect(righe, &QListWidget::itemActivated, this, &PannelloRiparazione::AggiungiRiga);
    connect(sistema, &QPushButton::clicked, this, &PannelloRiparazione::SistemaChiesto);
    hide();
}

// Returns an error text or an empty string. On an error neither the form nor the panel has been
// touched, so the tale opened before stays in place.
QString PannelloRiparazione::Apri(const QString& cartellaDati, const QString& titoloFile)
{
    RiparazioneFiaba trovata = EsaminaFiaba(cartellaDati, titoloFile);
    if (!trovata.errore.isEmpty())
        return QStringLiteral("Non riesco ad aprire la fiaba \"%1\": %2.").arg(titoloFile, trovata.errore);
    std::array<QString, 7> file;
    for (int k = 0; k < 7; ++k)
        file[size_t(k)] = trovata.FileTrovato(k);
    scheda->Apri(titoloFile, trovata.fiaba, file, trovata.testoCambiato);
    // The form is already filled at this point; a tale that needs no repair only has to clear what
    // an earlier one left in the panel.
    if (!trovata.Necessaria()) {
        Nascondi();
        return {};
    }
    QStringList punti;
    for (const QString& problema : trovata.problemi)
        punti << QStringLiteral("• ") + problema;
    problemi->setText(punti.join(QLatin1Char('\n')));
    righe->clear();
    righe->addItems(trovata.righeInPiu);
    if (righe->count() > 0)
        righe->setCurrentRow(0);
    zonaRighe->setVisible(righe->count() > 0);
    // Moving empties trovata, so this comes after the last use of it. From here on the panel
    // counts as having a repair open.
    riparazione = std::move(trovata);
    show();
    return {};
}

void PannelloRiparazione::Nascondi()
{
    riparazione.reset();
    righe->clear();
    hide();
}

QString PannelloRiparazione::FileTrovato(int k) const
{
    return riparazione ? riparazione->FileTrovato(k) : QString();
}

// How many extra lines have not yet been added to a part; zero when no repair is open.
int PannelloRiparazione::RigheLasciate() const
{
    return riparazione ? int(righe->count()) : 0;
}

void PannelloRiparazione::AggiungiRiga()
{
    QListWidgetItem* scelta = righe->currentItem();
    if (!scelta)
        return;
    // The choices "Parte 1" to "Parte 6" have indexes 0 to 5, and that index is what picks the
    // form's field.
    QPlainTextEdit* campo = scheda->CampoBrano(parte->currentIndex());
    const QString prima = campo->toPlainText();
    // The line goes at the end after one space: "C'era una volta" and "un re" give "C'era una
    // volta un re". A field with nothing but blanks is replaced, so that the text does not begin
    // with them.
    campo->setPlainText(prima.trimmed().isEmpty() ? scelta->text() : prima + QLatin1Char(' ') + scelta->text());
    // Deleting a QListWidgetItem also takes it out of the list, so the same line cannot be added
    // twice and the count below is already the new one.
    delete scelta;
    zonaRighe->setVisible(righe->count() > 0);
}

// Must run before the tale is saved, as its name says. Returns an error text, or an empty string
// when the renames went through or no repair is open.
QString PannelloRiparazione::RinominaPrimaDiSalvare(const QString& cartellaDati)
{
    if (!riparazione)
        return {};
    const EsitoRiparazione rinominati = RinominaFile(cartellaDati, riparazione->rinomine);
    if (!rinominati.errore.isEmpty())
        return rinominati.errore;
    // The renames are done and must not be tried again if the tale is saved once more. After an
    // error they stay in the list for the next attempt.
    riparazione->rinomine.clear();
    return {};
}

// True only for the tale under repair, compared by its exact file title; with no repair open the
// answer is false for any title.
bool PannelloRiparazione::SostituisceFile(const QString& titoloFile) const
{
    return riparazione && titoloFile == riparazione->titoloFile;
}
