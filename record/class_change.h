// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// A change to the class or an erase, made on this PC and waiting to be carried out on the school's
// server in the order it was made. Its key, made here, lets the server carry it out once however
// often it is sent.
struct ModificaClasse
{
    enum Tipo { Aggiungi, Togli, CancellaBambino, CancellaTutto };

    QString chiave;
    Tipo tipo = Aggiungi;
    // The child's own key, for Aggiungi and Togli.
    QString bambino;
    QString nome;
    QString pittogramma;
    QByteArray foto;
    // The rows an erase took off this PC before they were acknowledged: one may be on its way to the
    // server from another sender at that moment, and the server refuses it when it arrives.
    QStringList righe;
};
