// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>

class AttesaDisco;

// What a chooser with pictures offers: the tales of the data folder or the pictures of its
// pictures' folder, the same files the file-open chooser lists.
enum class TipoScelta { Fiabe, Disegni };

// What one card shows, read from its files.
struct ContenutoScheda
{
    int indice = -1;
    // The file the card stands for, as listed: "lupo.TXT", "puzzle_mare.jpg".
    QString nome;
    // A tale's title, or its base name where the file is no tale that can be read; empty for a
    // picture.
    QString titolo;
    // The file the picture comes from, and the picture at the card's size; null when it cannot be
    // read or decoded.
    QString percorsoDisegno;
    QImage disegno;
};

// The files the chooser lists, in its order. Reads the folder.
QStringList ElencaSchede(TipoScelta tipo, const QString& cartellaDati);
// The path the file-open chooser would give for the file of that name.
QString PercorsoScheda(TipoScelta tipo, const QString& cartellaDati, const QString& nome);
// Reads the card of the file nome: for a tale its title and its first picture, for a picture the
// picture itself, decoded stretched to dimensione through the checks every picture passes. Reads
// the files; safe on any thread. attesa, when given, counts the time spent waiting for the disk.
ContenutoScheda LeggiScheda(TipoScelta tipo, const QString& cartellaDati, const QString& nome, QSize dimensione,
                            AttesaDisco* attesa = nullptr);

// Lists the folder and reads the cards asked for on a thread of its own, their pictures decoded side
// by side, so that the user-interface thread never waits on the folder, however slow its disk or
// share. Each read goes through LeggiSenzaBloccare, on threads of its own: one the folder holds back
// counts as late, as a screen's would, and keeps its thread, while the next cards go on; its card
// comes once the folder gives it. Its signals come on the thread it was made on. Destroying it never
// waits either: work in progress runs to its end unseen.
class LettoreSchede : public QObject
{
    Q_OBJECT
public:
    LettoreSchede(TipoScelta tipo, const QString& cartellaDati, QObject* genitore = nullptr);
    ~LettoreSchede() override;

    // The cards to read, in groups, the most wanted first, in place of any asked before and not yet
    // begun. A group is read on its own, its pictures side by side, so that the cards wanted first
    // never share the processors with those wanted later. Indices beyond the listing are left out.
    void Chiedi(const QList<QList<int>>& gruppi, QSize dimensione);

    struct Condiviso;

signals:
    void Elencate(const QStringList& nomi);
    void Letta(const ContenutoScheda& scheda);

private:
    void Consegna();

    std::shared_ptr<Condiviso> condiviso;
};
