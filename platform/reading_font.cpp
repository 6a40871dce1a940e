// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/reading_font.h"

#include "platform/log_categories.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>

namespace {
StileLettura stileCorsa;
}

QString FamigliaLettura(const QString& scelta, const std::function<bool(const QString&)>& installata)
{
    if (scelta.isEmpty())
        return {};
    // The design's sans-serif is asked for by this name everywhere, and the font configuration
    // always gives it its metric twin.
    if (scelta == QLatin1String("arial"))
        return QStringLiteral("Arial");
    QString famiglia;
    if (scelta == QLatin1String("andika"))
        famiglia = QStringLiteral("Andika");
    else if (scelta == QLatin1String("opendyslexic"))
        famiglia = QStringLiteral("OpenDyslexic");
    else {
        qCWarning(RegistroDati).noquote() << "reading font" << scelta << "unknown: the design's fonts are kept";
        return {};
    }
    const bool presente = installata ? installata(famiglia) : QFontDatabase::hasFamily(famiglia);
    if (!presente) {
        qCWarning(RegistroDati).noquote()
            << "reading font" << famiglia << "is not installed: the design's fonts are kept";
        return {};
    }
    return famiglia;
}

void ApplicaStileLettura(const StileLettura& stile)
{
    stileCorsa = stile;
}

const StileLettura& StileLetturaDellaCorsa()
{
    return stileCorsa;
}

void ImpostaSpaziatura(QFont& font, double em)
{
    if (em <= 0)
        return;
    const QScreen* schermo = QGuiApplication::primaryScreen();
    const double pixel = font.pixelSize() > 0
                             ? font.pixelSize()
                             : font.pointSizeF() * (schermo ? schermo->logicalDotsPerInchY() : 96) / 72;
    font.setLetterSpacing(QFont::AbsoluteSpacing, em * pixel);
    font.setWordSpacing(em * pixel);
}

QFont FontLettura(QFont font)
{
    if (!stileCorsa.famiglia.isEmpty())
        font.setFamily(stileCorsa.famiglia);
    ImpostaSpaziatura(font, stileCorsa.spaziatura);
    return font;
}
