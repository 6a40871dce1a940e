// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/keyboard_play.h"

#include "platform/tile_drag.h"
#include "platform/zoom.h"

#include <QKeyEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// Black outside and white inside: one of the two stands out on any background the games take.
class CorniceFuoco : public QWidget
{
public:
    // The frame starts hidden and is shown only by MostraCornice, once a tile is framed and the
    // board has the keyboard.
    explicit CorniceFuoco(QWidget* genitore) : QWidget(genitore)
    {
        setObjectName(QStringLiteral("CorniceTastiera"));
        // The frame is raised above the tiles, so without this it would take the clicks and drags
        // meant for the tile under it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }
    static int Spessore() { return std::max(4, PixelZoom(4)); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter pittore(this);
        const int esterno = Spessore();
        const int interno = std::max(2, esterno / 2);
        // Fills four strips of thickness t along the inside of r. QRect's bottom() and right() are
        // the last pixels inside it, hence the + 1: with top 0, height 100 and t 4, bottom() is 99
        // and the lower strip covers rows 96 to 99.
        const auto bordo = [&pittore](QRect r, int t, QColor colore) {
            pittore.fillRect(QRect(r.left(), r.top(), r.width(), t), colore);
            pittore.fillRect(QRect(r.left(), r.bottom() - t + 1, r.width(), t), colore);
            pittore.fillRect(QRect(r.left(), r.top(), t, r.height()), colore);
            pittore.fillRect(QRect(r.right() - t + 1, r.top(), t, r.height()), colore);
        };
        bordo(rect(), esterno, Qt::black);
        bordo(rect().adjusted(esterno, esterno, -esterno, -esterno), interno, Qt::white);
    }
};

bool PrimaInLettura(const QWidget* a, const QWidget* b)
{
    // Tiles whose tops lie within half a tile of each other stand on one line.
    const int meta = std::min(a->height(), b->height()) / 2;
    if (std::abs(a->y() - b->y()) > meta)
        return a->y() < b->y();
    return a->x() < b->x();
}

} // namespace

// The board owns this object and the frame as their Qt parent, while the group is only pointed to
// and must outlive them. The filter goes on the tiles the group has now; a tile added later would
// not be watched.
GiocoConTastiera::GiocoConTastiera(GruppoTrascinabile* gruppo_, QWidget* contenitore_, double secondiScansione)
    : QObject(contenitore_), gruppo(gruppo_), contenitore(contenitore_), cornice(new CorniceFuoco(contenitore_))
{
    contenitore->setFocusPolicy(Qt::StrongFocus);
    contenitore->installEventFilter(this);
    for (QWidget* tessera : gruppo->Tessere())
        tessera->installEventFilter(this);
    // Zero or less means no scanning, and the timer pointer then stays null, which is why its
    // other uses test it first. 1.5 seconds gives an interval of 1500 ms; the clock starts only in
    // Inizia.
    if (secondiScansione > 0) {
        scansione = new QTimer(this);
        scansione->setObjectName(QStringLiteral("TimerScansione"));
        scansione->setInterval(int(std::lround(secondiScansione * 1000)));
        connect(scansione, &QTimer::timeout, this, &GiocoConTastiera::PassoScansione);
    }
}

int GiocoConTastiera::IntervalloScansione() const
{
    return scansione && scansione->isActive() ? scansione->interval() : 0;
}

void GiocoConTastiera::Inizia()
{
    // A tile still lifted is put back before the list is taken, because the tiles the frame may
    // stand on differ while one is lifted.
    gruppo->Rimetti();
    const QList<QWidget*> tessere = TessereInOrdine();
    PortaFuoco(tessere.isEmpty() ? nullptr : tessere.first());
    contenitore->setFocus(Qt::OtherFocusReason);
    if (scansione)
        scansione->start();
}

QList<QWidget*> GiocoConTastiera::TessereInOrdine() const
{
    QList<QWidget*> tessere;
    for (QWidget* tessera : gruppo->Tessere())
        if (tessera->isEnabled() && tessera->isVisible())
            tessere << tessera;
    std::sort(tessere.begin(), tessere.end(), PrimaInLettura);
    return tessere;
}

void GiocoConTastiera::PortaFuoco(QWidget* tessera)
{
    // The frame's position is recorded before the group carries the lifted tile's outline there. A
    // null tile is accepted and just hides the frame.
    fuoco = tessera;
    if (gruppo->Sollevata() && tessera)
        gruppo->PortaSopra(tessera);
    MostraCornice();
}

void GiocoConTastiera::MostraCornice()
{
    // The pointer turns null by itself if the framed tile is deleted, so a tile that is gone hides
    // the frame too.
    if (!fuoco || !contenitore->hasFocus()) {
        cornice->hide();
        return;
    }
    // The black ring plus the white one, by the same formula paintEvent uses: with a thickness of
    // 4 the margin is 4 + 2 = 6 pixels, and the white ring ends right at the tile's edge. Change
    // the two together.
    const int bordo = CorniceFuoco::Spessore() + std::max(2, CorniceFuoco::Spessore() / 2);
    // Around the tile, so that the tile's own picture or sentence stays whole inside it.
    cornice->setGeometry(fuoco->geometry().adjusted(-bordo, -bordo, bordo, bordo));
    cornice->raise();
    cornice->show();
}

void GiocoConTastiera::PassoScansione()
{
    Sposta(Qt::Key_Right);
}

void GiocoConTastiera::Sposta(int tasto)
{
    const QList<QWidget*> tessere = TessereInOrdine();
    if (tessere.isEmpty()) {
        PortaFuoco(nullptr);
        return;
    }
    // The framed tile may have left the list since the last move, as the list changes with a lift,
    // a drop or a lock; the frame then starts again from the first.
    const qsizetype qui = tessere.indexOf(fuoco.data());
    if (qui < 0) {
        PortaFuoco(tessere.first());
        return;
    }
    const qsizetype n = tessere.size();
    if (tasto == Qt::Key_Right || tasto == Qt::Key_Left) {
        // Wraps at both ends. Going left adds n - 1 rather than subtracting 1, so the remainder is
        // never negative: with 5 tiles, left from 0 gives 4 and right from 4 gives 0.
        PortaFuoco(tessere.at((qui + (tasto == Qt::Key_Right ? 1 : n - 1)) % n));
        return;
    }
    // Up and down go to the nearest tile on another line that way, or along the reading order
    // where there is none.
    const bool giu = tasto == Qt::Key_Down;
    const QPoint centro = fuoco->geometry().center();
    QWidget* migliore = nullptr;
    double distanza = 0;
    for (QWidget* tessera : tessere) {
        const QPoint altro = tessera->geometry().center();
        // Positive when the other tile lies the way asked for, since y grows downwards.
        const int salto = giu ? altro.y() - centro.y() : centro.y() - altro.y();
        // Leaves out tiles on the same line or the other way: from a tile 100 high, a centre less
        // than 50 pixels further on does not count.
        if (salto < fuoco->height() / 2)
            continue;
        const double d = std::hypot(double(altro.x() - centro.x()), double(salto));
        // At equal distances the tile earlier in reading order stays chosen.
        if (!migliore || d < distanza) {
            migliore = tessera;
            distanza = d;
        }
    }
    PortaFuoco(migliore ? migliore : tessere.at((qui + (giu ? 1 : n - 1)) % n));
}

// The first press lifts, the next drops on whatever tile is then framed.
void GiocoConTastiera::Agisci()
{
    if (!fuoco)
        return;
    if (!gruppo->Sollevata()) {
        gruppo->Solleva(fuoco);
        return;
    }
    gruppo->LasciaSu(fuoco);
    // The drop may have locked or moved tiles: the frame goes to the first one still to place.
    const QList<QWidget*> tessere = TessereInOrdine();
    PortaFuoco(tessere.isEmpty() ? nullptr : tessere.first());
}

bool GiocoConTastiera::GestisciTasto(int tasto)
{
    switch (tasto) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        Sposta(tasto);
        // Starting a running timer begins its interval anew, so the tile just reached gets its
        // full time: with 2 seconds, a key pressed at 1.9 puts the next step at 3.9.
        if (scansione && scansione->isActive())
            scansione->start();
        return true;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Agisci();
        if (scansione && scansione->isActive())
            scansione->start();
        return true;
    case Qt::Key_Escape:
        // With nothing lifted Escape is left unhandled, so it goes on to the board's own handling.
        if (!gruppo->Sollevata())
            return false;
        gruppo->Rimetti();
        return true;
    default:
        return false;
    }
}

bool GiocoConTastiera::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (oggetto == contenitore) {
        switch (evento->type()) {
        case QEvent::KeyPress: {
            // The keypad flag is masked out because the keypad's Enter and arrows carry it; a key
            // held with Shift, Ctrl or another modifier is left alone.
            auto* tasto = static_cast<QKeyEvent*>(evento);
            // A key a focused button left unused comes up to the board too: it is not the board's.
            if (contenitore->window()->focusWidget() != contenitore
                || (tasto->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
                return false;
            return GestisciTasto(tasto->key());
        }
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            MostraCornice();
            return false;
        default:
            return false;
        }
    }
    // The framed tile moved, was locked or hidden: the frame follows, or goes to a tile that can move.
    if (oggetto == fuoco.data()) {
        if (evento->type() == QEvent::Move || evento->type() == QEvent::Resize)
            MostraCornice();
        else if (evento->type() == QEvent::EnabledChange || evento->type() == QEvent::Hide)
            QTimer::singleShot(0, this, [this] {
                // Runs from the event loop, after the change under way has finished, so the tile
                // is checked again: it may be usable once more, or gone. As it is not in the list,
                // Sposta frames the first tile, or none.
                if (fuoco && !TessereInOrdine().contains(fuoco.data()))
                    Sposta(Qt::Key_Right);
            });
    }
    return false;
}
