// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "record/class_child.h"

#include <QByteArray>
#include <QList>
#include <QWidget>

#include <functional>

class ArchivioRegistro;
class Dialoghi;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class RegistroScuola;

// "Classe": the teacher lists the class, a first name and a picture per child (one of the
// built-in pictograms or a photo), kept in the class record on this PC, and on the school's server
// when the record has one, never in the tale folder.
class PaginaClasse : public QWidget
{
    Q_OBJECT
public:
    // registro opens the record on first use, so that a tool that never shows the page makes no file.
    PaginaClasse(Dialoghi& dialoghi, std::function<RegistroScuola*()> registro, QWidget* genitore = nullptr);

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
    // Runs the change on the record's thread, shows the class it leaves, and sends the change on.
    void Cambia(std::function<void(ArchivioRegistro&, const QString&)> cambio);

    Dialoghi& dialoghi;
    std::function<RegistroScuola*()> registro;
    QListWidget* elenco;
    QLineEdit* campoNome;
    QComboBox* sceltaFigura;
    QLabel* anteprimaFoto;
    // Says where the list is kept, as the record in use keeps it.
    QLabel* spiegazione;
    QByteArray foto;
    bool letta = false;
};
