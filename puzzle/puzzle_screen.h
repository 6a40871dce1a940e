// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/screen_window.h"

#include <array>

class PartitaRegistrata;
class QFrame;
class QRadioButton;
class Tesselario;
struct Impostazioni;
struct SceltaFile;

// The picture puzzle: the component with the picture the child chose, three levels, two ways of
// moving the pieces and a command to change the picture.
class FormPuzzle : public FinestraSchermo
{
    Q_OBJECT
public:
    explicit FormPuzzle(QWidget* genitore = nullptr);
    // The part of the display the screen's controls cover in a run with these settings.
    static AreaDisegno Area(const Impostazioni& impostazioni);

    Tesselario* Componente() const { return tesselario1; }

protected:
    void RichiestaChiusura() override;
    void Attiva() override;

private:
    QRadioButton* AggiungiOpzione(QFrame* cornice, const char* nome, const QString& testo, int left, int top,
                                  int width);
    // The error, empty when the component got the picture.
    QString DaiDisegno(const QString& percorso);
    void Option1_Click(int indice);
    void Option2_Click(int indice);
    void mnuDisegno_Click();
    void DisegnoScelto(const SceltaFile& scelta);

    Tesselario* tesselario1;
    std::array<QRadioButton*, 3> option1{};
    std::array<QRadioButton*, 2> option2{};
    PartitaRegistrata* partita;
};
