// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/tile_drag.h"

#include "platform/zoom.h"

#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPointingDevice>
#include <QTouchEvent>

namespace {

// What Qt makes of a finger when nobody took its touch; the finger is followed as touch instead.
bool DaDito(const QMouseEvent* mouse)
{
    const QPointingDevice* dispositivo = mouse->pointingDevice();
    return dispositivo && dispositivo->type() == QInputDevice::DeviceType::TouchScreen;
}

QPixmap FiguraTrasparente(QWidget* tessera)
{
    const QPixmap ritratto = tessera->grab();
    QPixmap figura(ritratto.size());
    figura.setDevicePixelRatio(ritratto.devicePixelRatio());
    figura.fill(Qt::transparent);
    QPainter pittore(&figura);
    pittore.setOpacity(0.5);
    pittore.drawPixmap(0, 0, ritratto);
    return figura;
}

// At zoom the tiles' container is only the design area in the middle of the window; what follows
// the pointer goes over the whole window, as it does when the container is the window itself.
QWidget* SuperficieDi(QWidget* contenitore)
{
    auto* finestra = qobject_cast<QMainWindow*>(contenitore->window());
    QWidget* centrale = finestra ? finestra->centralWidget() : nullptr;
    return centrale && centrale->isAncestorOf(contenitore) ? centrale : contenitore;
}

} // namespace

GruppoTrascinabile::GruppoTrascinabile(QWidget* contenitore_, bool mostraFigura)
    : QObject(contenitore_),
      contenitore(contenitore_),
      superficie(SuperficieDi(contenitore_)),
      sagoma(new QFrame(superficie))
{
    sagoma->setObjectName(QStringLiteral("SagomaTrascinamento"));
    sagoma->setAttribute(Qt::WA_TransparentForMouseEvents);
    sagoma->setStyleSheet(
        QStringLiteral("QFrame { border: %1px dashed #202020; background: transparent; }").arg(SpessoreZoom(3)));
    sagoma->hide();
    if (mostraFigura) {
        figura = new QLabel(superficie);
        figura->setObjectName(QStringLiteral("FiguraTrascinamento"));
        figura->setAttribute(Qt::WA_TransparentForMouseEvents);
        figura->hide();
    }
}

void GruppoTrascinabile::Aggiungi(QWidget* tessera, int indice)
{
    indici.insert(tessera, indice);
    tessere << tessera;
    tessera->setAttribute(Qt::WA_AcceptTouchEvents);
    // Some systems turn a finger held still into a right click; a tile has no menu to offer.
    tessera->setContextMenuPolicy(Qt::PreventContextMenu);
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

QWidget* GruppoTrascinabile::Seguace() const
{
    return figura ? static_cast<QWidget*>(figura) : sagoma;
}

void GruppoTrascinabile::Inizia(QWidget* tessera, QPoint presaNellaTessera)
{
    trascinata = tessera;
    presa = presaNellaTessera;
    // Taken before the picture is shown, so that it never shows itself.
    if (figura)
        figura->setPixmap(FiguraTrasparente(tessera));
    QWidget* seguace = Seguace();
    seguace->setGeometry(QRect(tessera->mapTo(superficie, QPoint(0, 0)), tessera->size()));
    seguace->raise();
    seguace->show();
}

void GruppoTrascinabile::Segui(QPoint globale)
{
    Seguace()->move(superficie->mapFromGlobal(globale) - presa);
}

void GruppoTrascinabile::Annulla()
{
    Seguace()->hide();
    trascinata = nullptr;
    dito.reset();
    daTastiera = false;
}

void GruppoTrascinabile::Rilascia(QWidget* tessera, QPoint globale)
{
    Annulla();
    // The tile under the pointer is looked up only now, so whatever lies above the tiles
    // (the author panel, say) takes the drop and does nothing with it.
    if (QWidget* bersaglio = TesseraSotto(globale))
        emit Rilasciata(indici.value(bersaglio), tessera);
}

bool GruppoTrascinabile::Solleva(QWidget* tessera)
{
    if (StaTrascinando() || !indici.contains(tessera) || !tessera->isEnabled())
        return false;
    Inizia(tessera, QPoint(tessera->width() / 2, tessera->height() / 2));
    daTastiera = true;
    return true;
}

void GruppoTrascinabile::PortaSopra(QWidget* bersaglio)
{
    if (daTastiera && indici.contains(bersaglio))
        Seguace()->setGeometry(QRect(bersaglio->mapTo(superficie, QPoint(0, 0)), trascinata->size()));
}

void GruppoTrascinabile::LasciaSu(QWidget* bersaglio)
{
    QWidget* tessera = trascinata;
    if (!tessera || !daTastiera)
        return;
    Annulla();
    if (indici.contains(bersaglio) && bersaglio->isEnabled())
        emit Rilasciata(indici.value(bersaglio), tessera);
}

bool GruppoTrascinabile::GestisciMouse(QWidget* tessera, QMouseEvent* mouse)
{
    // A finger is followed through its touch events alone, so that it never drops twice.
    if (DaDito(mouse) || dito)
        return true;
    // The pointer takes over from the keyboard: a press puts the lifted tile back first.
    if (daTastiera) {
        if (mouse->type() != QEvent::MouseButtonPress)
            return false;
        Annulla();
    }
    switch (mouse->type()) {
    case QEvent::MouseButtonPress:
        if (mouse->button() != Qt::LeftButton || !tessera->isEnabled() || StaTrascinando())
            return false;
        Inizia(tessera, mouse->position().toPoint());
        return true;
    case QEvent::MouseMove:
        if (trascinata != tessera)
            return false;
        Segui(mouse->globalPosition().toPoint());
        return true;
    case QEvent::MouseButtonRelease:
        if (trascinata != tessera || mouse->button() != Qt::LeftButton)
            return false;
        Rilascia(tessera, mouse->globalPosition().toPoint());
        return true;
    default:
        return false;
    }
}

void GruppoTrascinabile::GestisciTocco(QWidget* tessera, QTouchEvent* tocco)
{
    // Taking every touch, the ignored ones too, keeps Qt from turning them into mouse events.
    tocco->accept();
    if (tocco->type() == QEvent::TouchCancel) {
        if (dito && trascinata == tessera)
            Annulla();
        return;
    }
    // A tile begins to be touched only when no finger was on it: one that still seems to drag it
    // was lifted where its release never came.
    if (tocco->type() == QEvent::TouchBegin && ((dito && trascinata == tessera) || daTastiera))
        Annulla();
    for (const QEventPoint& punto : tocco->points()) {
        if (!dito) {
            if (punto.state() == QEventPoint::State::Pressed && !StaTrascinando() && tessera->isEnabled()) {
                dito = punto.id();
                Inizia(tessera, punto.position().toPoint());
            }
            continue;
        }
        if (trascinata != tessera || punto.id() != *dito)
            continue;
        if (punto.state() == QEventPoint::State::Released)
            Rilascia(tessera, punto.globalPosition().toPoint());
        else
            Segui(punto.globalPosition().toPoint());
    }
}

bool GruppoTrascinabile::eventFilter(QObject* oggetto, QEvent* evento)
{
    auto* tessera = qobject_cast<QWidget*>(oggetto);
    if (!tessera || !indici.contains(tessera))
        return false;
    switch (evento->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        return GestisciMouse(tessera, static_cast<QMouseEvent*>(evento));
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        GestisciTocco(tessera, static_cast<QTouchEvent*>(evento));
        return true;
    default:
        return false;
    }
}
