// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/reading_font.h"

#include "platform/log_categories.h"
#include "platform/text_fit.h"

#include <QAbstractButton>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QWidget>

#include <cmath>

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

void AdattaScritta(QWidget* scritta)
{
    if (!stileCorsa.Attivo())
        return;
    // A label's or a button's size hint is its caption's line with the style's margins (and a
    // button's icon) beside it; the line alone is measured for each smaller font.
    QString testo;
    if (const auto* etichetta = qobject_cast<const QLabel*>(scritta))
        testo = etichetta->text();
    else if (const auto* pulsante = qobject_cast<const QAbstractButton*>(scritta))
        testo = pulsante->text();
    const QFont spaziato = scritta->font();
    const int margini = scritta->sizeHint().width() - QFontMetrics(spaziato).horizontalAdvance(testo);
    const auto entra = [&](const QFont& font) {
        return margini + QFontMetrics(font).horizontalAdvance(testo) <= scritta->width();
    };
    if (entra(spaziato))
        return;
    // A caption is one line, which cannot wrap: where it is too wide even at the smallest size,
    // the extra spacing goes before the words are cut.
    QFont senzaSpazi = spaziato;
    senzaSpazi.setLetterSpacing(QFont::PercentageSpacing, 100);
    senzaSpazi.setWordSpacing(0);
    const int passi = int(std::lround((1 - RiduzioneMassima) / PassoAdattamento));
    QFont scelto = FontRidotto(senzaSpazi, RiduzioneMassima);
    [&] {
        for (const QFont& font : {spaziato, senzaSpazi})
            for (int passo = 0; passo <= passi; ++passo)
                if (const QFont candidato = FontRidotto(font, 1 - passo * PassoAdattamento); entra(candidato)) {
                    scelto = candidato;
                    return;
                }
    }();
    scritta->setFont(scelto);
}
