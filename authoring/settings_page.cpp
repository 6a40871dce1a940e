// SPDX-License-Identifier: GPL-3.0-or-later
#include "authoring/settings_page.h"

#include "authoring/whole_files.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Turns the table of settings into a form, fills it from the data folder's file and writes the
// choices back as a new file. Controls are stored in table order, so index k joins a control to
// its row. The type of the row's member pointer decides which control is built, and the same test
// later decides the cast, so the constructor, ImpostaCartella and Scelte must change together.
// ImpostaCartella comes before Salva, which writes to the folder it remembered.
void MostraParola(QWidget* controllo, const QString& parola)
{
    // findData gives -1 for a word that is not among the choices; max turns it into 0, so the
    // first entry is shown instead of a blank box.
    if (auto* scelta = qobject_cast<QComboBox*>(controllo))
        scelta->setCurrentIndex(std::max(0, scelta->findData(parola)));
    else
        static_cast<QLineEdit*>(controllo)->setText(parola);
}

QString ParolaScelta(const QWidget* controllo)
{
    // The stored value is read, not the label: "quello del programma" gives back the empty word it
    // stands for.
    if (const auto* scelta = qobject_cast<const QComboBox*>(controllo))
        return scelta->currentData().toString();
    // Spaces around a typed name are dropped. The cast holds because the constructor builds only a
    // combo box or a line edit for text rows.
    return static_cast<const QLineEdit*>(controllo)->text().trimmed();
}

} // namespace

PaginaImpostazioni::PaginaImpostazioni(QWidget* genitore) : QWidget(genitore)
{
    auto* colonna = new QVBoxLayout(this);
    auto* spiegazione = new QLabel(QStringLiteral("Queste impostazioni valgono per ogni partita con questa cartella "
                                                  "dei dati; il programma le legge dal file %1 all'avvio.")
                                       .arg(NomeFileImpostazioni));
    spiegazione->setWordWrap(true);
    colonna->addWidget(spiegazione);
    auto* modulo = new QFormLayout;
    for (const VoceImpostazione& voce : TabellaImpostazioni) {
        const QString descrizione = QString::fromUtf8(voce.descrizione);
        QWidget* controllo;
        // A check box carries its own description, so it takes the whole row without a separate
        // label.
        if (std::holds_alternative<bool Impostazioni::*>(voce.campo)) {
            auto* casella = new QCheckBox(descrizione);
            controllo = casella;
            modulo->addRow(casella);
        } else if (std::holds_alternative<QString Impostazioni::*>(voce.campo)) {
            QWidget* campo;
            // A row with a list of allowed values becomes a closed choice; with an empty list the
            // teacher types freely.
            if (const QStringList valori = ValoriAmmessi(voce); !valori.isEmpty()) {
                auto* scelta = new QComboBox;
                for (const QString& valore : valori)
                    scelta->addItem(valore.isEmpty() ? QStringLiteral("quello del programma") : valore, valore);
                campo = scelta;
            } else {
                auto* nome = new QLineEdit;
                nome->setMaxLength(63);
                campo = nome;
            }
            auto* etichetta = new QLabel(descrizione);
            etichetta->setWordWrap(true);
            etichetta->setBuddy(campo);
            controllo = campo;
            modulo->addRow(etichetta, campo);
        } else {
            auto* numero = new QDoubleSpinBox;
            // The box clamps to this range and rounds to two decimals whatever is later set, so a
            // 1.234 in the file would show, and be saved, as 1.23.
            numero->setRange(voce.minimo, voce.massimo);
            numero->setSingleStep(0.1);
            numero->setDecimals(2);
            auto* etichetta = new QLabel(descrizione);
            etichetta->setWordWrap(true);
            etichetta->setBuddy(numero);
            controllo = numero;
            modulo->addRow(etichetta, numero);
        }
        controllo->setObjectName(QString(voce.chiave));
        controllo->setToolTip(QString(voce.chiave));
        // One append for each row, in table order: skipping a row here would shift every later
        // control onto the wrong setting.
        controlli << controllo;
    }
    // The column already belongs to the page, so adding the form makes the page the parent of the
    // controls created without one. The page then deletes them, and controlli only points to them.
    colonna->addLayout(modulo);
    auto* salva = new QPushButton(QStringLiteral("Salva le &impostazioni"));
    // The button only emits the signal; calling Salva is left to whoever receives it.
    connect(salva, &QPushButton::clicked, this, &PaginaImpostazioni::SalvataggioChiesto);
    auto* riga = new QHBoxLayout;
    riga->addWidget(salva);
    riga->addStretch();
    colonna->addLayout(riga);
    colonna->addStretch();
}

// Reads the file again at each call, so choices not yet saved are replaced by what the file gives.
void PaginaImpostazioni::ImpostaCartella(const QString& cartella)
{
    cartellaDati = cartella;
    const Impostazioni attuali = LeggiImpostazioni(QDir(cartella).filePath(NomeFileImpostazioni), {});
    for (qsizetype k = 0; k < controlli.size(); ++k) {
        const VoceImpostazione& voce = TabellaImpostazioni[size_t(k)];
        // get_if returns a pointer to the member pointer held in the row: the inner star takes it
        // out, and .* applies it to the settings.
        if (const auto* campo = std::get_if<bool Impostazioni::*>(&voce.campo))
            static_cast<QCheckBox*>(controlli[k])->setChecked(attuali.*(*campo));
        else if (const auto* parola = std::get_if<QString Impostazioni::*>(&voce.campo))
            MostraParola(controlli[k], attuali.*(*parola));
        else
            static_cast<QDoubleSpinBox*>(controlli[k])->setValue(attuali.*std::get<double Impostazioni::*>(voce.campo));
    }
}

Impostazioni PaginaImpostazioni::Scelte() const
{
    // Starts from a default-made value, so a member with no row in the table keeps its default.
    Impostazioni scelte;
    for (qsizetype k = 0; k < controlli.size(); ++k) {
        const VoceImpostazione& voce = TabellaImpostazioni[size_t(k)];
        if (const auto* campo = std::get_if<bool Impostazioni::*>(&voce.campo))
            scelte.*(*campo) = static_cast<QCheckBox*>(controlli[k])->isChecked();
        else if (const auto* parola = std::get_if<QString Impostazioni::*>(&voce.campo))
            scelte.*(*parola) = ParolaScelta(controlli[k]);
        else
            scelte.*std::get<double Impostazioni::*>(voce.campo) = static_cast<QDoubleSpinBox*>(controlli[k])->value();
    }
    return scelte;
}

QString PaginaImpostazioni::Salva() const
{
    // The text is made afresh from the controls, so comments or extra lines in the old file are
    // not carried over.
    const EsitoScrittura esito = ScriviFileInteri(cartellaDati, {{NomeFileImpostazioni, TestoImpostazioni(Scelte())}});
    if (esito.riuscito)
        return {};
    return QStringLiteral("Non ho potuto salvare le impostazioni: %1 %2")
        .arg(esito.messaggio, ConsiglioScrittura(cartellaDati));
}

QByteArray TestoImpostazioni(const Impostazioni& impostazioni)
{
    QString testo = QStringLiteral("; Le impostazioni di Le rerov di Valdorsa per questa cartella dei dati.\r\n");
    // Each key follows its description on a comment line, and every line ends in CRLF.
    for (const VoceImpostazione& voce : TabellaImpostazioni) {
        testo += QStringLiteral("; %1\r\n").arg(QString::fromUtf8(voce.descrizione));
        // Key and value go into one arg call, which fills both places in a single pass: a "%1"
        // typed inside a value stays as typed. Numbers are written with a point whatever the
        // system's language, and without trailing zeros: 1.50 in the box becomes 1.5.
        if (const auto* campo = std::get_if<bool Impostazioni::*>(&voce.campo))
            testo += QStringLiteral("%1=%2\r\n")
                         .arg(voce.chiave, impostazioni.*(*campo) ? QStringLiteral("sì") : QStringLiteral("no"));
        else if (const auto* parola = std::get_if<QString Impostazioni::*>(&voce.campo))
            testo += QStringLiteral("%1=%2\r\n").arg(voce.chiave, impostazioni.*(*parola));
        else
            testo += QStringLiteral("%1=%2\r\n")
                         .arg(voce.chiave, QString::number(impostazioni.*std::get<double Impostazioni::*>(voce.campo)));
    }
    return testo.toUtf8();
}
