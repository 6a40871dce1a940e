// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/reading_text.h"

#include "platform/settings.h"
#include "platform/syllables.h"

#include <QCache>
#include <QLocale>
#include <QMutex>
#include <QTextCharFormat>

#include <algorithm>
#include <cmath>

namespace {
// From 0 for black to 1 for white. Each channel is turned from its sRGB value into linear light
// first, because the weights hold only for light.
double Luminanza(QColor colore)
{
    const auto lineare = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * lineare(colore.redF()) + 0.7152 * lineare(colore.greenF()) + 0.0722 * lineare(colore.blueF());
}

// Apostrophes, straight or curly, belong to the word, so an elided article and its noun are one
// word; digits and the syllable dot do not.
bool InParola(QChar c)
{
    return c.isLetter() || c.isMark() || c == u'\'' || c == u'\u2019';
}
} // namespace

double Contrasto(QColor primo, QColor secondo)
{
    const double a = Luminanza(primo);
    const double b = Luminanza(secondo);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

ScritturaLettura::ScritturaLettura(bool maiuscolo_, bool sillabe_) : maiuscolo(maiuscolo_), sillabe(sillabe_) {}

ScritturaLettura::ScritturaLettura(const Impostazioni& impostazioni)
    : ScritturaLettura(impostazioni.stampatoMaiuscolo, impostazioni.sillabe)
{
}

QString ScritturaLettura::Maiuscolo(const QString& testo) const
{
    return maiuscolo ? QLocale(QLocale::Italian, QLocale::Italy).toUpper(testo) : testo;
}

// Capitals come before the division, so the syllables are cut in the very letters that are shown.
QString ScritturaLettura::Testo(const QString& testo) const
{
    return sillabe ? TestoSillabato(Maiuscolo(testo)).Unito(QStringView(&PuntoSillabe, 1)) : Maiuscolo(testo);
}

TestoColorato ScritturaLettura::Scrivi(const QString& testo, QColor sfondo) const
{
    // A game writes the same sentences on its tiles at each opening and each deal: each is written
    // once. A text far longer than a sentence is not kept.
    constexpr qsizetype LunghezzaTenuta = 4000;
    // The cache is shared by all instances, whatever their settings, so the key must carry both
    // flags.
    static QMutex guardia;
    static QCache<QString, TestoColorato> scritti(500);
    const bool tenuto = testo.size() <= LunghezzaTenuta;
    QString chiave;
    if (tenuto) {
        // White behind "casa", with syllables but no capitals, gives "ffffffffmScasa".
        chiave = QString::number(sfondo.rgba(), 16) + (maiuscolo ? u'M' : u'm') + (sillabe ? u'S' : u's') + testo;
        const QMutexLocker chiusa(&guardia);
        // Copied while the lock is held, since another thread's insert could delete the entry.
        if (const TestoColorato* scritto = scritti.object(chiave))
            return *scritto;
    }
    TestoColorato scritto{.testo = Testo(testo), .formati = {}};
    if (sillabe)
        scritto.formati = Colora(scritto.testo, sfondo);
    if (tenuto) {
        // The lock is free while the text is written: two threads may write the same one, and the
        // later insert replaces an equal entry. The cache owns the object.
        const QMutexLocker chiusa(&guardia);
        scritti.insert(chiave, new TestoColorato(scritto));
    }
    return scritto;
}

QList<QTextLayout::FormatRange> ScritturaLettura::Colora(QStringView scritto, QColor sfondo)
{
    const std::array<QColor, 2> colori = ColoriSillabe(sfondo);
    std::array<QTextCharFormat, 2> formati;
    for (size_t n = 0; n < formati.size(); ++n)
        formati[n].setForeground(colori[n]);
    QList<QTextLayout::FormatRange> colorati;
    const qsizetype fine = scritto.size();
    for (qsizetype i = 0; i < fine;) {
        if (!InParola(scritto[i])) {
            ++i;
            continue;
        }
        // One word, syllable by syllable.
        for (size_t turno = 0; i < fine && InParola(scritto[i]); turno = 1 - turno) {
            // In "ca·sa 12" the runs are 0 to 2 in the first colour and 3 to 5 in the second; the
            // space and digits get none.
            qsizetype sillaba = i;
            while (sillaba < fine && InParola(scritto[sillaba]))
                ++sillaba;
            colorati.append({.start = int(i), .length = int(sillaba - i), .format = formati[turno]});
            i = sillaba;
            // The dot is stepped over only when the word goes on behind it, which keeps the
            // colours alternating. Any other dot ends the word, and the next starts again from the
            // first colour.
            if (i + 1 < fine && scritto[i] == PuntoSillabe && InParola(scritto[i + 1]))
                ++i;
        }
    }
    return colorati;
}

std::array<QColor, 2> ScritturaLettura::ColoriSillabe(QColor sfondo)
{
    // Blue and red, which a child who confuses red and green still tells apart; each reads at least
    // 4.5:1 on its background.
    const std::array<QColor, 2> scuri = {QColor(0x1F, 0x4E, 0x9E), QColor(0xB3, 0x26, 0x1E)};
    const std::array<QColor, 2> chiari = {QColor(0x80, 0xD8, 0xFF), QColor(0xFF, 0xD5, 0x4F)};
    // A pair is worth its less readable colour, since both appear in the same text; a tie goes to
    // the dark pair.
    const auto peggiore = [sfondo](const std::array<QColor, 2>& coppia) {
        return std::min(Contrasto(coppia[0], sfondo), Contrasto(coppia[1], sfondo));
    };
    return peggiore(scuri) >= peggiore(chiari) ? scuri : chiari;
}
