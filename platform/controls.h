// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QPalette>
#include <QPlainTextEdit>
#include <QString>

// A font as the design names it: face, size in points (at the run's zoom), bold or regular.
QFont FontDesign(const QString& nome, double punti, bool grassetto);

// One colour of a widget's own palette, for every colour group unless one is named.
struct ColoreRuolo
{
    QPalette::ColorRole ruolo = QPalette::Window;
    QColor colore;
    QPalette::ColorGroup gruppo = QPalette::All;
};

// Sets these colours in the widget's own palette; every other colour stays as the widget has it.
void ImpostaColori(QWidget* widget, const QList<ColoreRuolo>& colori);

// Labels and text boxes take captions with CR LF line breaks; Qt breaks lines at LF alone.
QString TestoPerSchermo(const QString& conCrLf);

// The multi-line text box: its text reads back with CR LF line breaks, as it was given.
class CasellaTesto : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit CasellaTesto(QWidget* genitore = nullptr);
    void ImpostaTesto(const QString& conCrLf);
    QString Testo() const;

private:
    // The text as given, while the child has not typed into it.
    QString dato;
};
