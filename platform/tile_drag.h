#pragma once

#include <QHash>
#include <QObject>
#include <QPoint>
#include <QPointer>

class QFrame;
class QWidget;

// Drag and drop of the tiles of one group inside one container, made of plain mouse press,
// move and release so that it works the same under X, on a touch screen and in headless tests.
// Pressing an enabled tile starts the drag at once; an outline follows the pointer while the
// tile stays where it is; releasing over an enabled tile of the same group reports the drop.
// A release over anything else does nothing, and a plain click is a drop on the tile itself.
class GruppoTrascinabile : public QObject
{
    Q_OBJECT
public:
    explicit GruppoTrascinabile(QWidget* contenitore);

    void Aggiungi(QWidget* tessera, int indice);
    int IndiceDi(const QWidget* tessera) const;

signals:
    void Rilasciata(int indiceBersaglio, QWidget* sorgente);

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    QWidget* TesseraSotto(const QPoint& globale) const;

    QWidget* contenitore;
    QFrame* sagoma;
    QHash<const QWidget*, int> indici;
    QPointer<QWidget> trascinata;
    QPoint presa;
};
