// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/screen_window.h"

class QToolButton;

class FormAvvio : public FinestraSchermo
{
    Q_OBJECT
public:
    explicit FormAvvio(QWidget* genitore = nullptr);

protected:
    void RichiestaChiusura() override;
    void Attiva() override;

private:
    void BottoneAvvio_Click();

    QToolButton* bottoneAvvio;
};
