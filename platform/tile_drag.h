// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>

#include <optional>

class QFrame;
class QLabel;
class QMouseEvent;
class QTouchEvent;
class QWidget;

// Drag and drop of the tiles of one group inside one container, made of plain mouse press,
// move and release and of touch events, so that it works the same under X, on a touch screen
// and in headless tests. Pressing an enabled tile starts the drag at once; an outline (or, when
// asked for, a half-transparent picture of the tile) follows the pointer or the finger while the
// tile stays where it is; releasing over an enabled tile of the same group reports the drop.
// A release over anything else does nothing, and a plain click is a drop on the tile itself.
// One drag at a time: while a finger or the mouse drags, every other finger and the mouse are
// ignored, and a touch the system cancels drops nothing.
class GruppoTrascinabile : public QObject
{
    Q_OBJECT
public:
    explicit GruppoTrascinabile(QWidget* contenitore, bool mostraFigura = false);

    void Aggiungi(QWidget* tessera, int indice);
    int IndiceDi(const QWidget* tessera) const;
    const QList<QWidget*>& Tessere() const { return tessere; }

    // The same drag from the keyboard: the outline shows around the lifted tile, moves over a
    // target, and the drop is reported exactly as a release over that target.
    bool Solleva(QWidget* tessera);
    void PortaSopra(QWidget* bersaglio);
    void LasciaSu(QWidget* bersaglio);
    void Rimetti() { Annulla(); }
    QWidget* Sollevata() const { return daTastiera ? trascinata.data() : nullptr; }

signals:
    void Rilasciata(int indiceBersaglio, QWidget* sorgente);

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    bool StaTrascinando() const { return !trascinata.isNull(); }
    bool GestisciMouse(QWidget* tessera, QMouseEvent* mouse);
    void GestisciTocco(QWidget* tessera, QTouchEvent* tocco);
    void Inizia(QWidget* tessera, QPoint presaNellaTessera);
    void Segui(QPoint globale);
    void Rilascia(QWidget* tessera, QPoint globale);
    void Annulla();
    QWidget* Seguace() const;
    QWidget* TesseraSotto(const QPoint& globale) const;

    QWidget* contenitore;
    // What the outline or the picture moves over: the container, or the whole window around it.
    QWidget* superficie;
    QFrame* sagoma;
    // Only made when the picture is asked for, so that the outline's screens stay as they were.
    QLabel* figura = nullptr;
    QHash<const QWidget*, int> indici;
    QList<QWidget*> tessere;
    QPointer<QWidget> trascinata;
    QPoint presa;
    // The finger that drags, by its touch point id; empty while the mouse drags or nothing does.
    std::optional<int> dito;
    // A tile lifted from the keyboard is dropped from the keyboard only, never by a stray release.
    bool daTastiera = false;
};
