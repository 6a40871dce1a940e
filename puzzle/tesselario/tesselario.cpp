// SPDX-License-Identifier: GPL-3.0-or-later
#include "puzzle/tesselario/tesselario.h"

#include <QApplication>
#include <QBuffer>
#include <QImageIOHandler>
#include <QImageReader>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointingDevice>
#include <QPolygonF>
#include <QRandomGenerator>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Room around the picture for the golden frame of a solved puzzle, at a scale of 1.
constexpr int margine = 6;
// A small finger that lands just outside the picture still means the piece at its edge.
constexpr int margineTocco = 12;

const QColor coloreBuco(0xEE, 0xEC, 0xE4);
// Opaque on purpose: the raster engine blends thin translucent strips row by row through its thread
// pool, which costs a move a hundred times more than a plain fill.
const QColor coloreLinee(0xF7, 0xF7, 0xF2);
// Orange marks a chosen or lifted piece, green the place a dragged piece would land on, blue the
// dashed frame of the keyboard cursor.
const QColor coloreSelezione(0xFF, 0x8C, 0x00);
const QColor coloreBersaglio(0x2E, 0xA0, 0x43);
const QColor coloreCursore(0x1E, 0x5A, 0xC8);
const QColor coloreVuoto(0xFF, 0xF6, 0xE0);
const QColor bordoVuoto(0xE0, 0xC9, 0x8F);
const QColor coloreOro(0xF2, 0xC0, 0x1E);
const QColor coloreStella(0xFF, 0xD8, 0x3F);
const QColor bordoStella(0xB8, 0x80, 0x10);

// The Rotate90 bit is also part of the 270 degree turn and of both mirrored quarter turns, so this
// one test catches every orientation that exchanges width and height.
bool ruotaDiUnQuarto(const QImageReader& lettore)
{
    return lettore.transformation().testFlag(QImageIOHandler::TransformationRotate90);
}

// The shape the picture is shown in, read from its header alone; invalid for anything that is
// not a picture this build can decode. A header's size alone is no reason to refuse: the picture
// is only ever decoded at the size shown (a JPEG at reduced scale inside its decoder), and Qt's
// reader refuses what would pass its allocation limit.
QSize leggiForma(const QByteArray& dati)
{
    if (dati.isEmpty())
        return {};
    QBuffer contenitore;
    contenitore.setData(dati);
    QImageReader lettore(&contenitore);
    const QSize naturale = lettore.size();
    if (!naturale.isValid() || naturale.isEmpty())
        return {};
    // The reader reports the size before orientation: a 4000x3000 photo tagged as turned a quarter
    // is laid out as 3000x4000.
    return ruotaDiUnQuarto(lettore) ? naturale.transposed() : naturale;
}

// What Qt makes of a finger when nobody took its touch; the finger is followed as touch instead.
bool daDito(const QMouseEvent* mouse)
{
    const QPointingDevice* dispositivo = mouse->pointingDevice();
    return dispositivo && dispositivo->type() == QInputDevice::DeviceType::TouchScreen;
}

// Ten corners 36 degrees apart, alternating between the full radius and 0.45 of it. The first is
// at -90 degrees, which points straight up because y grows downwards.
QPolygonF stella(QPointF centro, qreal raggio)
{
    QPolygonF punte;
    for (int i = 0; i < 10; ++i) {
        const qreal r = (i % 2 == 0) ? raggio : raggio * 0.45;
        const qreal angolo = qDegreesToRadians(-90.0 + 36.0 * i);
        punte << centro + QPointF(r * qCos(angolo), r * qSin(angolo));
    }
    return punte;
}

} // namespace

Tesselario::Tesselario(QWidget* genitore) : QWidget(genitore)
{
    // Focus comes by click as well as by Tab, so the arrow keys work right after a mouse move.
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_AcceptTouchEvents);
    // Some systems turn a finger held still into a right click; the puzzle has no menu to offer.
    setContextMenuPolicy(Qt::PreventContextMenu);
    // Fills estrai_ with the default generator, so ricomincia() has something to call even if
    // nobody sets one.
    setGeneratoreCasuale({});
}

void Tesselario::setScambio(bool scambio)
{
    scambio_ = scambio;
}

void Tesselario::setRighe(qint16 righe)
{
    // Stored as limitaLato returns it, so righe() may differ from what was asked. The empty frame
    // draws its dotted grid from this value even before a game starts.
    righe_ = GrigliaTessere::limitaLato(righe);
}

void Tesselario::setColonne(qint16 colonne)
{
    colonne_ = GrigliaTessere::limitaLato(colonne);
}

void Tesselario::setScalaBordi(qreal scala)
{
    // Zero, negative and NaN scales all fail the comparison and count as 1. The repaint below also
    // decodes the picture again where the new margins change its fitted size.
    scalaBordi_ = scala > 0 ? scala : 1.0;
    updateGeometry();
    update();
}

int Tesselario::pixelBordo(int pixel) const
{
    return scalaBordi_ == 1.0 ? pixel : std::max(1, int(std::lround(pixel * scalaBordi_)));
}

void Tesselario::setPicture(const QByteArray& datiImmagine)
{
    datiNuovi_ = datiImmagine;
    // Set even for the same bytes or empty ones; ricomincia() reads the header again only when
    // this is set, and otherwise replays the picture it has.
    immagineNuova_ = true;
}

void Tesselario::setGeneratoreCasuale(std::function<double()> estrai)
{
    if (estrai)
        estrai_ = std::move(estrai);
    else
        estrai_ = [] { return QRandomGenerator::global()->generateDouble(); };
}

// Clears everything that refers to places of the old grid before building the new one. The game
// exists only if the picture's header can be read and its decoding does not fail; otherwise the
// widget shows the empty frame.
void Tesselario::ricomincia()
{
    annullaTrascinamento();
    selezionato_ = -1;
    cursore_ = 0;
    festeggiato_ = false;
    griglia_.reset();
    if (immagineNuova_) {
        datiInGioco_ = datiNuovi_;
        immagineNuova_ = false;
        // decodificaImmagine() keeps a pixmap that already has the right size, so without this a
        // new picture of the same shape would be played with the old one's pixels.
        immagine_ = QPixmap();
        formaImmagine_ = leggiForma(datiInGioco_);
    }
    if (formaImmagine_.isValid()) {
        // The grid has to exist before the decoding, because misure() needs its rows and columns
        // to find the size. It is mixed only once the picture is known to be usable.
        griglia_.emplace(righe_, colonne_, scambio_);
        if (decodificaImmagine()) {
            griglia_->mescola(estrai_);
        } else {
            griglia_.reset();
            // With an invalid shape, calling ricomincia() again does not retry these bytes; it
            // takes another setPicture().
            formaImmagine_ = QSize();
        }
    }
    update();
}

bool Tesselario::risolto() const
{
    return griglia_ && griglia_->risolta();
}

QList<int> Tesselario::disposizione() const
{
    return griglia_ ? griglia_->disposizione() : QList<int>();
}

QRect Tesselario::rettangoloPosto(int posto) const
{
    return rettangoloPosto(misure(), posto);
}

QRect Tesselario::rettangoloPosto(const Misure& m, int posto) const
{
    // The order of the tests matters: misure() gives a board only when there is a grid, so the
    // empty board stops the check before griglia_ is used.
    if (m.quadro.isEmpty() || posto < 0 || posto >= griglia_->conta())
        return {};
    // Places run row by row: with 4 columns, place 6 is row 1, column 2, and with pieces of 38x51
    // its corner is 76 right and 51 down from the board's.
    const int riga = posto / griglia_->colonne();
    const int colonna = posto % griglia_->colonne();
    return QRect(m.quadro.topLeft() + QPoint(colonna * m.tessera.width(), riga * m.tessera.height()), m.tessera);
}

QSize Tesselario::sizeHint() const
{
    return QSize(220, 216);
}

QSize Tesselario::minimumSizeHint() const
{
    return QSize(60, 60);
}

// The one source of geometry for drawing, hit testing and decoding, worked out anew at each call.
// An empty quadro means there is no board to show or touch, and callers test for that before using
// the rest.
Tesselario::Misure Tesselario::misure() const
{
    Misure m;
    const int bordo = pixelBordo(margine);
    const QRect scatola = rect().adjusted(bordo, bordo, -bordo, -bordo);
    if (!griglia_ || !formaImmagine_.isValid() || scatola.isEmpty())
        return m;
    m.immagine = QRect(QPoint(), formaImmagine_.scaled(scatola.size(), Qt::KeepAspectRatio));
    m.immagine.moveCenter(scatola.center());
    // Integer division cuts whole pixels. A 3000x4000 picture in a 220x216 widget at scale 1 fits
    // as 153x204; in 4 by 4 each piece is 38x51 and the board 152x204, leaving out one column of
    // pixels.
    const QSize tessera(m.immagine.width() / griglia_->colonne(), m.immagine.height() / griglia_->righe());
    // A widget so small that a piece would be under one pixel wide or high has no board, though
    // the picture's rectangle is already set.
    if (tessera.isEmpty())
        return m;
    m.tessera = tessera;
    m.quadro = QRect(QPoint(), QSize(tessera.width() * griglia_->colonne(), tessera.height() * griglia_->righe()));
    m.quadro.moveCenter(m.immagine.center());
    return m;
}

// Makes immagine_ match the current size. False means only that the reader could not deliver the
// picture; true also covers having nothing to do.
bool Tesselario::decodificaImmagine()
{
    const Misure m = misure();
    // Nothing can be shown at this size; the first real size decodes it.
    if (m.quadro.isEmpty())
        return true;
    const qreal rapporto = devicePixelRatioF();
    // Counted in screen pixels, so the picture stays sharp on a dense display: 153x204 at a ratio
    // of 2 is decoded as 306x408.
    const QSize inPixel = (QSizeF(m.immagine.size()) * rapporto).toSize().expandedTo(QSize(1, 1));
    // Each paint comes through here, and this comparison is what spares it from decoding the
    // picture again.
    if (!immagine_.isNull() && immagine_.size() == inPixel)
        return true;

    QBuffer contenitore;
    contenitore.setData(datiInGioco_);
    QImageReader lettore(&contenitore);
    lettore.setAutoTransform(true);
    // The scaled size applies before the orientation tag turns the picture.
    lettore.setScaledSize(ruotaDiUnQuarto(lettore) ? inPixel.transposed() : inPixel);
    QImage letta = lettore.read();
    if (letta.isNull()) {
        immagine_ = QPixmap();
        return false;
    }
    // A decoder may return another size than the one asked for. Without this step the size
    // comparison above would fail at each paint and decode again.
    if (letta.size() != inPixel)
        letta = letta.scaled(inPixel, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    immagine_ = QPixmap::fromImage(std::move(letta));
    immagine_.setDevicePixelRatio(rapporto);
    return true;
}

void Tesselario::seguiMisura()
{
    if (griglia_ && !decodificaImmagine()) {
        griglia_.reset();
        formaImmagine_ = QSize();
    }
}

// Moves stop once the solved puzzle has been celebrated, until ricomincia(). A true result also
// guarantees a grid, which the press and key handlers rely on when they use griglia_.
bool Tesselario::accettaMosse() const
{
    return griglia_ && !festeggiato_ && !misure().quadro.isEmpty();
}

int Tesselario::postoSotto(const Misure& m, QPoint punto) const
{
    if (m.quadro.isEmpty()
        || !m.quadro
                .adjusted(-pixelBordo(margineTocco), -pixelBordo(margineTocco), pixelBordo(margineTocco),
                          pixelBordo(margineTocco))
                .contains(punto))
        return -1;
    // Pulls a point in the tolerance band back onto the edge piece. right() is the last pixel
    // inside, so the division cannot reach the column count: with 4 pieces of 38 pixels the
    // largest offset is 151, and 151 / 38 is 3.
    const int x = std::clamp(punto.x(), m.quadro.left(), m.quadro.right()) - m.quadro.left();
    const int y = std::clamp(punto.y(), m.quadro.top(), m.quadro.bottom()) - m.quadro.top();
    return (y / m.tessera.height()) * griglia_->colonne() + x / m.tessera.width();
}

// Where clicks, taps and the keyboard's confirm keys meet. Slide mode tries the move at once; swap
// mode needs two presses: the first chooses a place, the same place again lets it go, and another
// one exchanges the two.
void Tesselario::premiPosto(int posto)
{
    if (!accettaMosse() || posto < 0)
        return;
    cursore_ = posto;
    if (!griglia_->scambio()) {
        dopoMossa(griglia_->scivola(posto));
        return;
    }
    if (selezionato_ < 0) {
        selezionato_ = posto;
        update();
    } else if (selezionato_ == posto) {
        selezionato_ = -1;
        update();
    } else {
        scambiaPosti(selezionato_, posto);
    }
}

void Tesselario::scambiaPosti(int primo, int secondo)
{
    // Cleared before the move is announced, so a receiver that starts a new game finds no
    // selection left from this one.
    selezionato_ = -1;
    dopoMossa(griglia_->scambia(primo, secondo));
}

// Each move ends here, whichever input made it. A refused move still repaints, since the cursor
// may have changed place, but emits nothing.
void Tesselario::dopoMossa(bool cambiata)
{
    update();
    if (!cambiata)
        return;
    emit mossaFatta();
    // A receiver of mossaFatta may already have started a new game.
    if (griglia_ && griglia_->risolta() && !festeggiato_) {
        // Set before the signal: a receiver may call ricomincia() at once, and setting it
        // afterwards would lock the new game.
        festeggiato_ = true;
        selezionato_ = -1;
        annullaTrascinamento();
        emit puzzleRisolto();
    }
}

// Forgets the held piece without moving it. It neither repaints nor touches dito_, so a finger
// still down stays followed, but its moves and release find no piece.
void Tesselario::annullaTrascinamento()
{
    premuto_ = -1;
    bottone_ = Qt::NoButton;
    trascina_ = false;
}

void Tesselario::resizeEvent(QResizeEvent* evento)
{
    QWidget::resizeEvent(evento);
    // The press point was measured on the old layout and would no longer lie on the piece it took.
    annullaTrascinamento();
    seguiMisura();
}

bool Tesselario::premiPezzo(QPoint punto)
{
    // A second press, such as another mouse button, does not replace the piece already held.
    if (premuto_ >= 0 || !accettaMosse())
        return false;
    const int posto = postoSotto(misure(), punto);
    if (posto < 0)
        return false;
    if (!griglia_->scambio()) {
        // Sliding answers the press itself, so a drag towards the hole has already moved the run.
        premiPosto(posto);
        return false;
    }
    // Only remembered for now: muoviPezzo() decides whether this becomes a drag, and
    // rilasciaPezzo() treats it as a click if it did not.
    premuto_ = posto;
    puntoPressione_ = punto;
    puntoAttuale_ = punto;
    return true;
}

void Tesselario::muoviPezzo(QPoint punto)
{
    if (premuto_ < 0)
        return;
    puntoAttuale_ = punto;
    // Horizontal and vertical travel are added: with a start distance of 10, 6 across and 4 down
    // begin a drag. From then on an earlier selection is dropped, because the drag names both
    // places itself.
    if (!trascina_ && (puntoAttuale_ - puntoPressione_).manhattanLength() >= QApplication::startDragDistance()) {
        trascina_ = true;
        selezionato_ = -1;
    }
    if (trascina_)
        update();
}

void Tesselario::rilasciaPezzo(QPoint punto)
{
    if (premuto_ < 0)
        return;
    // Copied first, because annullaTrascinamento() clears both, and it has to run before the move
    // sends its signals.
    const int partenza = premuto_;
    const bool trascinato = trascina_;
    annullaTrascinamento();
    if (!trascinato) {
        // A wobbling finger still means the piece it pressed.
        premiPosto(partenza);
        return;
    }
    // A drop outside the board's tolerance band or back on its own place changes nothing; the
    // repaint just puts the lifted piece down.
    const int arrivo = postoSotto(misure(), punto);
    if (arrivo >= 0 && arrivo != partenza)
        scambiaPosti(partenza, arrivo);
    else
        update();
}

void Tesselario::mousePressEvent(QMouseEvent* evento)
{
    evento->accept();
    if (daDito(evento) || dito_ >= 0)
        return;
    // The button is remembered only when a piece is held, so that mouseReleaseEvent() can tell
    // which release ends the drag.
    if (premiPezzo(evento->position().toPoint()))
        bottone_ = evento->button();
}

void Tesselario::mouseMoveEvent(QMouseEvent* evento)
{
    evento->accept();
    if (daDito(evento) || dito_ >= 0)
        return;
    muoviPezzo(evento->position().toPoint());
}

void Tesselario::mouseReleaseEvent(QMouseEvent* evento)
{
    evento->accept();
    // Letting go of another button during a drag does not drop the piece; only the button that
    // took it does.
    if (daDito(evento) || dito_ >= 0 || evento->button() != bottone_)
        return;
    rilasciaPezzo(evento->position().toPoint());
}

void Tesselario::seguiDita(const QTouchEvent* tocco)
{
    // The puzzle is touched afresh only when no finger was on it: one still followed was lifted
    // where its release never came.
    if (tocco->type() == QEvent::TouchBegin && dito_ >= 0) {
        dito_ = -1;
        annullaTrascinamento();
    }
    for (const QEventPoint& punto : tocco->points()) {
        const QPoint dove = punto.position().toPoint();
        if (dito_ < 0) {
            // A piece the mouse holds is left to the mouse.
            if (punto.state() == QEventPoint::State::Pressed && premuto_ < 0) {
                // The finger is followed even if its press holds no piece, as in slide mode or
                // outside the board, so a second finger cannot play until this one is lifted.
                dito_ = punto.id();
                premiPezzo(dove);
            }
            continue;
        }
        if (punto.id() != dito_)
            continue;
        if (punto.state() == QEventPoint::State::Released) {
            // Freed before the drop, which may emit signals. A new press later in the same event
            // can then be followed.
            dito_ = -1;
            rilasciaPezzo(dove);
        } else {
            muoviPezzo(dove);
        }
    }
}

bool Tesselario::event(QEvent* evento)
{
    switch (evento->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        seguiDita(static_cast<QTouchEvent*>(evento));
        // Taking every touch, the ignored ones too, keeps Qt from turning them into mouse events.
        evento->accept();
        return true;
    case QEvent::TouchCancel:
        // The system took the touch away, so the held piece goes back to its place and no move is
        // made.
        if (dito_ >= 0) {
            dito_ = -1;
            annullaTrascinamento();
            update();
        }
        evento->accept();
        return true;
    default:
        return QWidget::event(evento);
    }
}

void Tesselario::keyPressEvent(QKeyEvent* evento)
{
    if (!accettaMosse()) {
        QWidget::keyPressEvent(evento);
        return;
    }
    const int colonne = griglia_->colonne();
    const int righe = griglia_->righe();
    if (!griglia_->scambio()) {
        using D = GrigliaTessere::Direzione;
        std::optional<D> verso;
        switch (evento->key()) {
        case Qt::Key_Left:
            verso = D::Sinistra;
            break;
        case Qt::Key_Right:
            verso = D::Destra;
            break;
        case Qt::Key_Up:
            verso = D::Su;
            break;
        case Qt::Key_Down:
            verso = D::Giu;
            break;
        default:
            break;
        }
        if (!verso) {
            QWidget::keyPressEvent(evento);
            return;
        }
        // An arrow names the way the piece travels, not the hole: Right pushes the piece on the
        // hole's left into it.
        dopoMossa(griglia_->spingi(*verso));
        return;
    }
    // The cursor is split into row and column so that it stops at the edges: with 4 columns, Right
    // on place 7 stays at 7 instead of wrapping to 8.
    int riga = cursore_ / colonne;
    int colonna = cursore_ % colonne;
    switch (evento->key()) {
    case Qt::Key_Left:
        colonna = std::max(colonna - 1, 0);
        break;
    case Qt::Key_Right:
        colonna = std::min(colonna + 1, colonne - 1);
        break;
    case Qt::Key_Up:
        riga = std::max(riga - 1, 0);
        break;
    case Qt::Key_Down:
        riga = std::min(riga + 1, righe - 1);
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        premiPosto(cursore_);
        return;
    case Qt::Key_Escape:
        // Escape is used up only when there is a selection to cancel; otherwise it is passed on,
        // so a window around the puzzle can still act on it.
        if (selezionato_ < 0) {
            QWidget::keyPressEvent(evento);
            return;
        }
        selezionato_ = -1;
        update();
        return;
    default:
        QWidget::keyPressEvent(evento);
        return;
    }
    cursore_ = riga * colonne + colonna;
    update();
}

void Tesselario::focusInEvent(QFocusEvent* evento)
{
    QWidget::focusInEvent(evento);
    // The cursor's frame is drawn only with focus, so gaining or losing it needs a repaint.
    update();
}

void Tesselario::focusOutEvent(QFocusEvent* evento)
{
    QWidget::focusOutEvent(evento);
    annullaTrascinamento();
    update();
}

// Turns a rectangle of the widget into one of the pixmap. With the picture shown 153 wide and
// decoded 306 wide, a piece starting 38 pixels from its left edge is read from 76, over a width of
// 76. The shown picture must not be empty, since its sides divide.
QRectF Tesselario::sorgente(const Misure& m, QPoint angolo, QSize dimensione) const
{
    // In the decoded picture's own pixels, which also covers a size not yet decoded for.
    const qreal scalaX = qreal(immagine_.width()) / m.immagine.width();
    const qreal scalaY = qreal(immagine_.height()) / m.immagine.height();
    const QPoint inizio = angolo - m.immagine.topLeft();
    return QRectF(inizio.x() * scalaX, inizio.y() * scalaY, dimensione.width() * scalaX, dimensione.height() * scalaY);
}

void Tesselario::disegnaTessera(QPainter& pittore, const Misure& m, int tessera, const QRect& dove) const
{
    // A piece's number is also the place it was cut from, so its image comes from that place of
    // the solved picture, wherever it is drawn now.
    pittore.drawPixmap(QRectF(dove), immagine_, sorgente(m, rettangoloPosto(m, tessera).topLeft(), m.tessera));
}

void Tesselario::disegnaQuadroVuoto(QPainter& pittore) const
{
    const int bordo = pixelBordo(margine);
    const QRectF piano = QRectF(rect()).adjusted(bordo, bordo, -bordo, -bordo);
    if (piano.isEmpty())
        return;
    pittore.setRenderHint(QPainter::Antialiasing);
    pittore.setPen(QPen(bordoVuoto, pixelBordo(2)));
    pittore.setBrush(coloreVuoto);
    pittore.drawRoundedRect(piano, 10, 10);
    // A faint grid says "a puzzle goes here" without any words to read.
    pittore.setPen(QPen(bordoVuoto, pixelBordo(1), Qt::DotLine));
    // Uses the stored settings rather than the grid, which does not exist when there is no game.
    for (int c = 1; c < colonne_; ++c) {
        const qreal x = piano.left() + piano.width() * c / colonne_;
        pittore.drawLine(QPointF(x, piano.top() + 4), QPointF(x, piano.bottom() - 4));
    }
    for (int r = 1; r < righe_; ++r) {
        const qreal y = piano.top() + piano.height() * r / righe_;
        pittore.drawLine(QPointF(piano.left() + 4, y), QPointF(piano.right() - 4, y));
    }
}

void Tesselario::disegnaFesta(QPainter& pittore, const QRect& quadro) const
{
    pittore.setRenderHint(QPainter::Antialiasing);
    pittore.setBrush(Qt::NoBrush);
    const qreal oro = pixelBordo(5);
    pittore.setPen(QPen(coloreOro, oro, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    // A pen paints half its width on each side of the line, so the line is moved out by half: at
    // scale 1 the 5 pixel frame fits in the 6 pixel margin and covers none of the picture.
    pittore.drawRect(QRectF(quadro).adjusted(-oro / 2, -oro / 2, oro / 2, oro / 2));
    // A fifth of the shorter side, but at least 10. The centre lies 1.05 radii in from the top
    // right corner, which keeps the points inside the picture.
    const qreal raggio = std::max(10.0, std::min(quadro.width(), quadro.height()) / 5.0);
    const QPointF centro(quadro.right() - raggio * 1.05, quadro.top() + raggio * 1.05);
    pittore.setPen(QPen(bordoStella, 2.5 * scalaBordi_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    pittore.setBrush(coloreStella);
    pittore.drawPolygon(stella(centro, raggio));
    pittore.setPen(Qt::NoPen);
    pittore.setBrush(QColor(255, 255, 255, 170));
    pittore.drawEllipse(centro + QPointF(-raggio * 0.18, -raggio * 0.22), raggio * 0.12, raggio * 0.12);
}

void Tesselario::paintEvent(QPaintEvent*)
{
    // A hidden widget resized gets its resize event only when shown; the picture follows here.
    seguiMisura();
    QPainter pittore(this);
    // Measured after seguiMisura(), which may have dropped the game, and then shared by all the
    // drawing below.
    const Misure m = misure();
    if (m.quadro.isEmpty() || immagine_.isNull()) {
        disegnaQuadroVuoto(pittore);
        return;
    }
    if (festeggiato_) {
        // The whole picture, the missing piece included, with no lines across it.
        pittore.drawPixmap(QRectF(m.quadro), immagine_, sorgente(m, m.quadro.topLeft(), m.quadro.size()));
        disegnaFesta(pittore, m.quadro);
        return;
    }

    const QList<int>& posti = griglia_->disposizione();
    for (int posto = 0; posto < posti.size(); ++posto) {
        const QRect dove = rettangoloPosto(m, posto);
        if (posti[posto] < 0) {
            pittore.fillRect(dove, coloreBuco);
            continue;
        }
        disegnaTessera(pittore, m, posti[posto], dove);
        // The place a dragged piece came from stays visible but faded.
        if (trascina_ && posto == premuto_)
            pittore.fillRect(dove, QColor(255, 255, 255, 160));
    }

    // Starts at 1 because only the inner borders get a line; each covers the first pixel column of
    // the piece to its right.
    for (int c = 1; c < griglia_->colonne(); ++c) {
        const int x = m.quadro.left() + c * m.tessera.width();
        pittore.fillRect(QRect(x, m.quadro.top(), 1, m.quadro.height()), coloreLinee);
    }
    for (int r = 1; r < griglia_->righe(); ++r) {
        const int y = m.quadro.top() + r * m.tessera.height();
        pittore.fillRect(QRect(m.quadro.left(), y, m.quadro.width(), 1), coloreLinee);
    }

    pittore.setBrush(Qt::NoBrush);
    if (selezionato_ >= 0) {
        const QRect scelta = rettangoloPosto(m, selezionato_);
        pittore.fillRect(scelta, QColor(255, 255, 255, 70));
        const qreal linea = pixelBordo(4);
        pittore.setPen(QPen(coloreSelezione, linea, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        // Moved in by half the pen's width, so the frame stays within its own piece.
        pittore.drawRect(QRectF(scelta).adjusted(linea / 2, linea / 2, -linea / 2, -linea / 2));
    }
    if (hasFocus()) {
        // In slide mode the arrows act around the hole, so the focus frame marks the hole instead
        // of cursore_.
        const int posto = griglia_->scambio() ? cursore_ : griglia_->buco();
        const int rientro = pixelBordo(3);
        pittore.setPen(QPen(coloreCursore, pixelBordo(2), Qt::DashLine));
        pittore.drawRect(QRectF(rettangoloPosto(m, posto)).adjusted(rientro, rientro, -rientro, -rientro));
    }
    if (trascina_) {
        // The same lookup as in rilasciaPezzo(), so the green frame shows where letting go would
        // exchange the piece.
        const int bersaglio = postoSotto(m, puntoAttuale_);
        if (bersaglio >= 0 && bersaglio != premuto_) {
            const qreal linea = pixelBordo(4);
            pittore.setPen(QPen(coloreBersaglio, linea, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            pittore.drawRect(
                QRectF(rettangoloPosto(m, bersaglio)).adjusted(linea / 2, linea / 2, -linea / 2, -linea / 2));
        }
        // The lifted piece keeps the spot the finger took it by.
        const QRect sollevata = rettangoloPosto(m, premuto_).translated(puntoAttuale_ - puntoPressione_);
        pittore.fillRect(sollevata.translated(pixelBordo(4), pixelBordo(4)), QColor(0, 0, 0, 70));
        // Drawn after the board so that it passes over the other pieces. trascina_ is set only
        // while premuto_ is a valid place, and only swap mode holds pieces, so the index is good
        // here.
        disegnaTessera(pittore, m, posti[premuto_], sollevata);
        const qreal linea = pixelBordo(3);
        pittore.setPen(QPen(coloreSelezione, linea, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        pittore.drawRect(QRectF(sollevata).adjusted(linea / 2, linea / 2, -linea / 2, -linea / 2));
    }
}
