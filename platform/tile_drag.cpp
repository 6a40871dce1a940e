#include "platform/tile_drag.h"

#include <QFrame>
#include <QMouseEvent>

GruppoTrascinabile::GruppoTrascinabile(QWidget* contenitore_)
    : QObject(contenitore_), contenitore(contenitore_), sagoma(new QFrame(contenitore_))
{
    sagoma->setObjectName(QStringLiteral("SagomaTrascinamento"));
    sagoma->setAttribute(Qt::WA_TransparentForMouseEvents);
    sagoma->setStyleSheet(QStringLiteral("QFrame { border: 3px dashed #202020; background: transparent; }"));
    sagoma->hide();
}

void GruppoTrascinabile::Aggiungi(QWidget* tessera, int indice)
{
    indici.insert(tessera, indice);
    tessera->installEventFilter(this);
}

int GruppoTrascinabile::IndiceDi(const QWidget* tessera) const
{
    return indici.value(tessera, -1);
}

QWidget* GruppoTrascinabile::TesseraSotto(const QPoint& globale) const
{
    for (QWidget* sotto = contenitore->childAt(contenitore->mapFromGlobal(globale)); sotto && sotto != contenitore;
         sotto = sotto->parentWidget()) {
        if (indici.contains(sotto))
            return sotto->isEnabled() ? sotto : nullptr;
    }
    return nullptr;
}

bool GruppoTrascinabile::eventFilter(QObject* oggetto, QEvent* evento)
{
    auto* tessera = qobject_cast<QWidget*>(oggetto);
    if (!tessera || !indici.contains(tessera))
        return false;
    switch (evento->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(evento);
        if (mouse->button() != Qt::LeftButton || !tessera->isEnabled())
            return false;
        trascinata = tessera;
        presa = mouse->position().toPoint();
        sagoma->setGeometry(tessera->geometry());
        sagoma->raise();
        sagoma->show();
        return true;
    }
    case QEvent::MouseMove: {
        if (trascinata != tessera)
            return false;
        auto* mouse = static_cast<QMouseEvent*>(evento);
        sagoma->move(contenitore->mapFromGlobal(mouse->globalPosition().toPoint()) - presa);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(evento);
        if (trascinata != tessera || mouse->button() != Qt::LeftButton)
            return false;
        sagoma->hide();
        trascinata = nullptr;
        // The tile under the pointer is looked up only now, so whatever lies above the tiles
        // (the author panel, say) takes the drop and does nothing with it.
        if (QWidget* bersaglio = TesseraSotto(mouse->globalPosition().toPoint()))
            emit Rilasciata(indici.value(bersaglio), tessera);
        return true;
    }
    default:
        return false;
    }
}
