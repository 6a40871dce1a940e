// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/screen_window.h"
#include "record/class_child.h"

#include <QList>

class QToolButton;
struct Impostazioni;

// "Chi gioca?": with the class record on, the class's children as large cards after the splash;
// a tap on one's own card says who plays, and the menu follows. Nobody types.
class FormChiGioca : public FinestraSchermo
{
    Q_OBJECT
public:
    explicit FormChiGioca(QWidget* genitore = nullptr);
    static AreaDisegno Area(const Impostazioni& impostazioni);

protected:
    void RichiestaChiusura() override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void MostraBambini(const QList<BambinoClasse>& bambini);
    void Scegli(const QString& nome);
};
