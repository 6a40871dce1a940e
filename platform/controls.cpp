#include "platform/controls.h"

#include <QMouseEvent>

QFont FontDesign(const QString& nome, double punti, bool grassetto)
{
    QFont font(nome);
    font.setPointSizeF(punti);
    font.setBold(grassetto);
    return font;
}

QString TestoPerSchermo(const QString& conCrLf)
{
    QString testo = conCrLf;
    testo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return testo;
}

void EtichettaCliccabile::mousePressEvent(QMouseEvent* evento)
{
    if (evento->button() == Qt::LeftButton)
        emit cliccata();
    QLabel::mousePressEvent(evento);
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
    setPlainText(TestoPerSchermo(conCrLf));
}

QString CasellaTesto::Testo() const
{
    QString testo = toPlainText();
    testo.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return testo;
}
