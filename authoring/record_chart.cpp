// SPDX-License-Identifier: GPL-3.0-or-later
#include "authoring/record_chart.h"

#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QMap>
#include <QPen>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>

// Draws one child's weekly right and wrong drops as a pair of lines per game. The constructor
// builds an empty chart with a prompt for its title, and each call of Mostra throws away the
// previous series and axes and builds new ones from the weeks it is given. The weeks are first
// sorted into line pairs by game, and only then put in the chart and tied to the axes, whose
// ranges come last, from the extremes met on the way. A game without a caption here is shown under
// its own key.
QString GraficoSettimane::NomeGioco(const QString& gioco)
{
    static const QMap<QString, QString> nomi = {
        {QStringLiteral("Form2"), QStringLiteral("abbina le immagini alle parole")},
        {QStringLiteral("Form3"), QStringLiteral("abbina le parole alle immagini")},
        {QStringLiteral("Form4"), QStringLiteral("riordina le immagini")},
        {QStringLiteral("Form5"), QStringLiteral("riordina il testo")},
        {QStringLiteral("FormPuzzle"), QStringLiteral("puzzle")}};
    return nomi.value(gioco, gioco);
}

GraficoSettimane::GraficoSettimane(QWidget* genitore) : QWidget(genitore), grafico(new QChart)
{
    grafico->setTitle(QStringLiteral("Scegli una riga della tabella per vedere le settimane del bambino"));
    auto* vista = new QChartView(grafico);
    vista->setRenderHint(QPainter::Antialiasing);
    vista->setMinimumHeight(220);
    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->addWidget(vista);
}

void GraficoSettimane::Mostra(const QString& bambino, const QList<SettimanaGioco>& settimane)
{
    grafico->removeAllSeries();
    for (QAbstractAxis* asse : grafico->axes())
        grafico->removeAxis(asse);
    grafico->setTitle(QStringLiteral("%1: rilasci giusti e sbagliati per settimana").arg(bambino));
    auto* asseSettimane = new QDateTimeAxis;
    asseSettimane->setFormat(QStringLiteral("dd/MM"));
    asseSettimane->setTitleText(QStringLiteral("settimana"));
    auto* asseRilasci = new QValueAxis;
    asseRilasci->setLabelFormat(QStringLiteral("%d"));
    asseRilasci->setTitleText(QStringLiteral("rilasci"));
    grafico->addAxis(asseSettimane, Qt::AlignBottom);
    grafico->addAxis(asseRilasci, Qt::AlignLeft);

    QMap<QString, std::pair<QLineSeries*, QLineSeries*>> linee;
    // Starts at 1, so that an empty list or weeks of all zeros still give the vertical axis a
    // height, from 0 to 1.
    int massimo = 1;
    QDateTime primo;
    QDateTime ultimo;
    for (const SettimanaGioco& settimana : settimane) {
        // The map's operator[] inserts a pair of null pointers for a game not met before, so a
        // null giuste means that both lines are still to be made.
        auto& [giuste, sbagliate] = linee[settimana.gioco];
        if (!giuste) {
            giuste = new QLineSeries;
            giuste->setName(NomeGioco(settimana.gioco) + QStringLiteral(", giusti"));
            sbagliate = new QLineSeries;
            sbagliate->setName(NomeGioco(settimana.gioco) + QStringLiteral(", sbagliati"));
        }
        // The time axis takes its x values as milliseconds since the epoch. Midnight in UTC keeps
        // the weeks evenly spaced, with no shift of an hour when summer time begins or ends.
        const QDateTime quando = settimana.lunedi.startOfDay(Qt::UTC);
        giuste->append(double(quando.toMSecsSinceEpoch()), settimana.esatti);
        sbagliate->append(double(quando.toMSecsSinceEpoch()), settimana.errati);
        massimo = std::max({massimo, settimana.esatti, settimana.errati});
        primo = primo.isValid() ? std::min(primo, quando) : quando;
        ultimo = ultimo.isValid() ? std::max(ultimo, quando) : quando;
    }
    for (const auto& [giuste, sbagliate] : std::as_const(linee)) {
        for (QLineSeries* serie : {giuste, sbagliate}) {
            serie->setPointsVisible(true);
            // The chart's theme colours a series as it is added, so the dashed pen below can copy
            // the colour only after this. A series must also be in the chart before an axis is
            // attached to it.
            grafico->addSeries(serie);
            serie->attachAxis(asseSettimane);
            serie->attachAxis(asseRilasci);
        }
        // The wrong drops dashed in the same colour, so that each game's pair reads as one.
        QPen tratteggio = sbagliate->pen();
        tratteggio.setColor(giuste->color());
        tratteggio.setStyle(Qt::DashLine);
        sbagliate->setPen(tratteggio);
    }
    // Three days of margin keep the end points off the edges and give a single week a range of six
    // days, with its point in the middle. With no weeks there are no dates to set a range from.
    if (primo.isValid())
        asseSettimane->setRange(primo.addDays(-3), ultimo.addDays(3));
    asseRilasci->setRange(0, massimo);
}
