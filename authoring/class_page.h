// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "record/class_child.h"

#include <QByteArray>
#include <QList>
#include <QWidget>

#include <functional>

class Dialoghi;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class RegistroSqlite;

// "Classe": the teacher lists the class, a first name and a picture per child (one of the
// built-in pictograms or a photo), kept in the class record on this PC, never in the tale folder.
class PaginaClasse : public QWidget
{
    Q_OBJECT
public:
    // registro opens the record on first use, so that a tool that never shows the page makes no file.
    PaginaClasse(Dialoghi& dialoghi, std::function<RegistroSqlite*()> registro, QWidget* genitore = nullptr);

    void Aggiorna();
    void Aggiungi();
    void ScegliFoto();
    void Togli();

    QListWidget* Elenco() const { return elenco; }
    QLineEdit* CampoNome() const { return campoNome; }
    QComboBox* SceltaFigura() const { return sceltaFigura; }

    // The names of the built-in pictograms, in the order the page offers them.
    static QStringList Pittogrammi();

signals:
    // The class as the record now holds it is on the page.
    void ClasseLetta();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void Mostra(const QList<BambinoClasse>& bambini);

    Dialoghi& dialoghi;
    std::function<RegistroSqlite*()> registro;
    QListWidget* elenco;
    QLineEdit* campoNome;
    QComboBox* sceltaFigura;
    QLabel* anteprimaFoto;
    QByteArray foto;
    bool letta = false;
};
