// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class GruppoTrascinabile;
class QTimer;
class QWidget;

// Plays a group of tiles with keys alone, for a child who can't use a mouse or a teacher at a
// whiteboard: the arrows move a thick frame from tile to tile in reading order, Space or Enter
// lifts the framed tile, the arrows then carry its outline to a target and Space or Enter drops
// it there, judged as any drop; Escape puts it back. With scanning the frame steps by itself and
// Space alone plays, first choosing the tile and then the target.
class GiocoConTastiera : public QObject
{
    Q_OBJECT
public:
    GiocoConTastiera(GruppoTrascinabile* gruppo, QWidget* contenitore, double secondiScansione);

    // Takes the keyboard and frames the first tile that can still move.
    void Inizia();
    QWidget* TesseraConFuoco() const { return fuoco; }
    QWidget* Cornice() const { return cornice; }
    // One step of the scanning clock; the timer calls it, and a test may too.
    void PassoScansione();
    int IntervalloScansione() const;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    bool GestisciTasto(int tasto);
    void Agisci();
    void Sposta(int tasto);
    void PortaFuoco(QWidget* tessera);
    void MostraCornice();
    // The tiles the frame may stand on, in reading order: those that can still move, and while a
    // tile is lifted the targets it may be dropped on.
    QList<QWidget*> TessereInOrdine() const;

    GruppoTrascinabile* gruppo;
    QWidget* contenitore;
    QWidget* cornice;
    QTimer* scansione = nullptr;
    QPointer<QWidget> fuoco;
};
