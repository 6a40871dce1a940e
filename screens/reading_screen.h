// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/screen_window.h"

class CasellaTesto;
class EtichettaDisegno;
class PannelloAutore;

class Form1 : public FinestraSchermo
{
    Q_OBJECT
public:
    explicit Form1(QWidget* genitore = nullptr);

protected:
    void RichiestaChiusura() override;
    void Attiva() override;

private:
    EtichettaDisegno* label1;
    CasellaTesto* text1;
    PannelloAutore* frame1;
};
