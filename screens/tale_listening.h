// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <QToolButton>

class CasellaTesto;
class Narratore;

// The reading screen's speaker button: reads the tale aloud from the title on, part after part,
// each part marked in the text area while it is read; pressed again, it stops.
class ComandoAscolto : public QToolButton
{
    Q_OBJECT
public:
    // letture: the title, the author, then the six parts, which the text area shows as its
    // paragraphs 0, 2, 4, ... (each followed by an empty one).
    ComandoAscolto(Narratore* voce, QStringList letture, CasellaTesto* testo, QWidget* genitore);
    ~ComandoAscolto() override;

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    void Premuto();
    void LeggiProssima();
    void Termina();
    void Evidenzia(int brano);

    Narratore* voce;
    QStringList letture;
    CasellaTesto* testo;
    // The reading now asked of the voice; -1 when the tale is not being read.
    int inCorso = -1;
};
