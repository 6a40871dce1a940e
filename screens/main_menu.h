// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/screen_window.h"
#include "shell/navigation.h"

class QPushButton;
struct Impostazioni;
struct SceltaFile;

class FormMenu : public FinestraSchermo
{
    Q_OBJECT
public:
    explicit FormMenu(QWidget* genitore = nullptr);
    // The part of the display the screen's controls cover in a run with these settings.
    static AreaDisegno Area(const Impostazioni& impostazioni);

protected:
    void RichiestaChiusura() override;
    void Attiva() override;

private:
    QPushButton* AggiungiPulsante(const char* nome, const QString& testo, int left, int top, int width, double punti);
    void AperturaProtetta(Schermo schermo);
    void ScegliDisegno();
    void DisegnoScelto(const SceltaFile& scelta);
    void ScegliFont();

    QPushButton* command1 = nullptr;
};
