// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/screen_window.h"

class QToolButton;
struct Impostazioni;

class FormAvvio : public FinestraSchermo
{
    Q_OBJECT
public:
    explicit FormAvvio(QWidget* genitore = nullptr);
    // The part of the display the screen's controls cover in a run with these settings.
    static AreaDisegno Area(const Impostazioni& impostazioni);

protected:
    void RichiestaChiusura() override;
    void Attiva() override;

private:
    void BottoneAvvio_Click();

    QToolButton* bottoneAvvio;
};
