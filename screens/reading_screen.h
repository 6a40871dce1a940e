// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/screen_window.h"

class CasellaTesto;
class EtichettaDisegno;
class PannelloAutore;
struct Impostazioni;

class Form1 : public FinestraSchermo
{
    Q_OBJECT
public:
    explicit Form1(QWidget* genitore = nullptr);
    // The part of the display the screen's controls cover in a run with these settings.
    static AreaDisegno Area(const Impostazioni& impostazioni);

protected:
    void RichiestaChiusura() override;
    void Attiva() override;

private:
    EtichettaDisegno* label1;
    CasellaTesto* text1;
    PannelloAutore* frame1;
};
