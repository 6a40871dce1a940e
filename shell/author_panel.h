// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFrame>

class EtichettaDisegno;
class QLabel;

// The framed box with the author's photo and name, hidden until "Autore" is chosen and hidden
// again by a click anywhere on it. It takes no drops.
class PannelloAutore : public QFrame
{
    Q_OBJECT
public:
    // left, top: where the host screen puts it, in twips.
    PannelloAutore(int left, int top, QWidget* genitore);

    void MostraAutore();

protected:
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;

private:
    bool CaricaFoto(const QString& percorso);

    QLabel* image10;
    EtichettaDisegno* label2;
    bool premuto = false;
};
