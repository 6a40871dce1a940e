// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QApplication;
class QWidget;

enum class IconaMessaggio { Nessuna, Informazione, Domanda, Errore };
// SiNoPredefinitoNo is for a question whose Yes destroys something: Enter answers No.
// SalvaNonSalvareAnnulla is for leaving unsaved work: Enter answers Salva.
// SalvaLoStessoTorna is for saving work that has problems: "Salva lo stesso" answers Salva,
// "Torna alla fiaba" Annulla, and Enter answers Annulla.
enum class PulsantiMessaggio { Ok, SiNo, SiNoPredefinitoNo, SalvaNonSalvareAnnulla, SalvaLoStessoTorna };
enum class RispostaMessaggio { Ok, Si, No, Salva, NonSalvare, Annulla };

// The answer a box with those buttons gives to Enter.
RispostaMessaggio RispostaPredefinita(PulsantiMessaggio pulsanti);

// What the file-open chooser returns: both empty when nothing was chosen.
struct SceltaFile
{
    QString percorso;
    QString titolo;
};

// What lets a child who cannot read yet answer a box: a large tick beside Yes and a large cross
// beside No, and a built-in drawing (":/assets/...") shown large in place of the icon.
struct FiguraMessaggio
{
    bool segniSiNo = false;
    QString disegno;
};

struct SceltaFont
{
    bool confermata = false;
    QString nome;
    double dimensione = 0;
};

// Everything that waits for the user in a modal box. Tests replace it with a scripted fake.
class Dialoghi
{
public:
    virtual ~Dialoghi() = default;
    // A null title means "no title of its own": the application's title shows.
    virtual RispostaMessaggio MostraMessaggio(QWidget* genitore, const QString& testo, const QString& titolo,
                                              IconaMessaggio icona, PulsantiMessaggio pulsanti) = 0;
    // The same box with its pictures; a seam that draws none shows the plain box.
    virtual RispostaMessaggio MostraMessaggioFigurato(QWidget* genitore, const QString& testo, const QString& titolo,
                                                      IconaMessaggio icona, PulsantiMessaggio pulsanti,
                                                      const FiguraMessaggio& figura);
    virtual SceltaFile ApriFile(QWidget* genitore, const QString& filtro, const QString& cartellaIniziale) = 0;
    // The dialog opens showing the given face and size.
    virtual SceltaFont ScegliFont(QWidget* genitore, const QString& nome, double dimensione) = 0;
    // The file-save chooser, opening on proposto: the path named, the filter's extension added
    // when it was left off; empty when nothing was. Only the teachers' tool saves files, so a
    // seam that does not script it chooses nothing.
    virtual SceltaFile SalvaFile(QWidget* genitore, const QString& filtro, const QString& proposto);
};

// Qt's own dialogs (never the native ones: those hang without a desktop).
class DialoghiQt : public Dialoghi
{
public:
    RispostaMessaggio MostraMessaggio(QWidget* genitore, const QString& testo, const QString& titolo,
                                      IconaMessaggio icona, PulsantiMessaggio pulsanti) override;
    RispostaMessaggio MostraMessaggioFigurato(QWidget* genitore, const QString& testo, const QString& titolo,
                                              IconaMessaggio icona, PulsantiMessaggio pulsanti,
                                              const FiguraMessaggio& figura) override;
    SceltaFile ApriFile(QWidget* genitore, const QString& filtro, const QString& cartellaIniziale) override;
    SceltaFont ScegliFont(QWidget* genitore, const QString& nome, double dimensione) override;
    SceltaFile SalvaFile(QWidget* genitore, const QString& filtro, const QString& proposto) override;
};

// Qt's own dialogs everywhere, with the standard buttons and dialog texts in Italian: what every
// window of the program and of the teachers' tool needs before its first box.
void UsaDialoghiItaliani(QApplication& applicazione);
