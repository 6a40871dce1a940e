// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "record/record_summary.h"

#include <QList>
#include <QWidget>

class QChart;

// One child's right and wrong drops week by week, a pair of lines per game: whether the wrong
// ones fall as the weeks go by.
class GraficoSettimane : public QWidget
{
    Q_OBJECT
public:
    explicit GraficoSettimane(QWidget* genitore = nullptr);

    void Mostra(const QString& bambino, const QList<SettimanaGioco>& settimane);
    QChart* Grafico() const { return grafico; }

    // What the teacher calls a game: the menu's caption for it.
    static QString NomeGioco(const QString& gioco);

private:
    QChart* grafico;
};
