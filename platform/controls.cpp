// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls.h"

#include "platform/zoom.h"

QFont FontDesign(const QString& nome, double punti, bool grassetto)
{
    QFont font(nome);
    font.setPointSizeF(PuntiZoom(punti));
    font.setBold(grassetto);
    return font;
}

void ImpostaColori(QWidget* widget, const QList<ColoreRuolo>& colori)
{
    QPalette tavolozza = widget->palette();
    for (const ColoreRuolo& c : colori)
        tavolozza.setColor(c.gruppo, c.ruolo, c.colore);
    widget->setPalette(tavolozza);
}

QString TestoPerSchermo(const QString& conCrLf)
{
    QString testo = conCrLf;
    testo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return testo;
}

CasellaTesto::CasellaTesto(QWidget* genitore) : QPlainTextEdit(genitore)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void CasellaTesto::ImpostaTesto(const QString& conCrLf)
{
    dato = conCrLf;
    // Each part is one paragraph. The box lays a paragraph out whole before it is first painted:
    // a line of a megabyte from a broken file would freeze the screen for half a second. Only a
    // line longer than a whole long tale (100,000 characters, some fifty printed pages) is shown
    // as paragraphs, broken at a space where there is one: in pieces of that size a megabyte still
    // opens within a tenth of a second.
    constexpr qsizetype Lunga = 100'000;
    QString testo = TestoPerSchermo(conCrLf);
    qsizetype inizio = 0;
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const QChar c = testo.at(i);
        if (c == u'\n') {
            inizio = i + 1;
        } else if (i - inizio >= Lunga && (c == u' ' || i - inizio >= Lunga + Lunga / 10)) {
            if (c == u' ')
                testo[i] = u'\n';
            else
                testo.insert(i, u'\n');
            inizio = i + 1;
        }
    }
    setPlainText(testo);
    document()->setModified(false);
}

QString CasellaTesto::Testo() const
{
    if (!document()->isModified())
        return dato;
    QString testo = toPlainText();
    testo.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return testo;
}
