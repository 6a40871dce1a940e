#pragma once

#include <QFont>
#include <QPlainTextEdit>
#include <QString>

// A font as the design names it: face, size in points (at the run's zoom), bold or regular.
QFont FontDesign(const QString& nome, double punti, bool grassetto);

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
