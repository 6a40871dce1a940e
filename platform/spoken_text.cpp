// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/spoken_text.h"

#include <QRegularExpression>

namespace {

// The marks that are never anything but quotation marks.
bool VirgolettaDoppia(QChar c)
{
    static const QString doppie = QStringLiteral("\"«»“”„‟‹›");
    return doppie.contains(c);
}

bool Lineetta(QChar c)
{
    return c == u'–' || c == u'—' || c == u'―' || c == u'‒';
}

bool Lettera(QChar c)
{
    return c.isLetterOrNumber();
}

// A "'" or "’": an apostrophe where it joins two words (l'orso) or closes one (po'), unless it
// closes a quotation it opened.
bool Apostrofo(QChar c)
{
    return c == u'\'' || c == u'’';
}

// Where an ellipsis goes on with the same sentence it is a short pause, else the sentence's end.
QString PausaPuntini(const QString& testo, qsizetype dopo)
{
    for (qsizetype i = dopo; i < testo.size(); ++i) {
        const QChar c = testo.at(i);
        if (c.isSpace() || VirgolettaDoppia(c) || Apostrofo(c) || c == u'‘' || c == u'‚')
            continue;
        return c.isLower() ? QStringLiteral(", ") : QStringLiteral(". ");
    }
    return QStringLiteral(". ");
}

} // namespace

QString TestoDaLeggere(const QString& testo)
{
    QString detto;
    detto.reserve(testo.size() + 8);
    bool singolaAperta = false;
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const QChar c = testo.at(i);
        const QChar prima = i > 0 ? testo.at(i - 1) : QChar(u' ');
        const QChar dopo = i + 1 < testo.size() ? testo.at(i + 1) : QChar(u' ');
        if (VirgolettaDoppia(c)) {
            detto += u' ';
        } else if (c == u'‘' || c == u'‚') {
            singolaAperta = true;
            detto += u' ';
        } else if (Apostrofo(c)) {
            if (Lettera(prima) && Lettera(dopo)) {
                detto += c;
            } else if (!Lettera(prima) && Lettera(dopo)) {
                singolaAperta = true;
                detto += u' ';
            } else if (singolaAperta && !Apostrofo(dopo)) {
                singolaAperta = false;
                detto += u' ';
            } else if (Lettera(prima)) {
                detto += c;
            } else {
                detto += u' ';
            }
        } else if (Lineetta(c)) {
            // Between two figures it joins them (pages 3–4); elsewhere it sets a phrase apart.
            detto += prima.isDigit() && dopo.isDigit() ? QStringLiteral("-") : QStringLiteral(", ");
        } else if (c == u'-' && !(Lettera(prima) && Lettera(dopo)) && !(dopo.isDigit() && !Lettera(prima))) {
            // A hyphen inside a word (nord-est), between figures or before a negative one stays.
            while (i + 1 < testo.size() && testo.at(i + 1) == u'-')
                ++i;
            detto += QStringLiteral(", ");
        } else if (c == u'…') {
            detto += PausaPuntini(testo, i + 1);
        } else if (c == u'.' && dopo == u'.' && i + 2 < testo.size() && testo.at(i + 2) == u'.') {
            while (i + 1 < testo.size() && testo.at(i + 1) == u'.')
                ++i;
            detto += PausaPuntini(testo, i + 1);
        } else {
            detto += c;
        }
    }
    // What the marks left behind: runs of spaces, a space before a stop, and stops next to one
    // another, of which the strongest is kept. A "!" or "?" must be followed by a space or the
    // end for the voice to take it as the end of a sentence.
    static const QRegularExpression spazi(QStringLiteral("\\s+"));
    static const QRegularExpression spazioPrimaDiSegno(QStringLiteral(" (?=[.,;:!?])"));
    static const QRegularExpression dopoEsclamazione(QStringLiteral("([!?])[.,;:]+"));
    static const QRegularExpression virgolaPrimaDiSegno(QStringLiteral(",+(?=[.;:!?])"));
    static const QRegularExpression virgolaDopoSegno(QStringLiteral("([.,;:]),+"));
    static const QRegularExpression segnoInCima(QStringLiteral("^[ .,;:]+"));
    static const QRegularExpression virgolaInFondo(QStringLiteral("[ ,]+$"));
    static const QRegularExpression segnoAttaccato(QStringLiteral("([!?])(?=[^\\s!?])"));
    detto.replace(spazi, QStringLiteral(" "));
    detto.replace(spazioPrimaDiSegno, QString());
    detto.replace(virgolaPrimaDiSegno, QString());
    detto.replace(virgolaDopoSegno, QStringLiteral("\\1"));
    detto.replace(dopoEsclamazione, QStringLiteral("\\1"));
    detto.replace(segnoInCima, QString());
    detto.replace(virgolaInFondo, QString());
    detto.replace(segnoAttaccato, QStringLiteral("\\1 "));
    return detto.trimmed();
}
