// SPDX-License-Identifier: GPL-3.0-or-later
#include "tales/picture_chooser.h"

#include "platform/app_folder.h"
#include "platform/colors.h"
#include "platform/data_file.h"
#include "platform/disk_wait.h"
#include "platform/log_categories.h"
#include "platform/screen_window.h"
#include "platform/white_card.h"
#include "platform/zoom.h"
#include "shell/read_aloud.h"
#include "shell/services.h"
#include "tales/choice_card.h"
#include "tales/tale_reader.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {
// At the design's size, as the cards' own.
constexpr int Margine = 12;
// Counts in the fit as well as in the placing: Disponi works out how many cards go in a row with
// this gap between them.
constexpr int Spazio = 10;
// Also sets how much the grid gives up: Disponi keeps this width and a margin on either side of it
// free at both edges, 12 + 56 + 12 = 80 at the design's size.
constexpr int LatoPulsante = 56;
constexpr int AltezzaFreccia = 112;

// Well beyond a local disk's look at a folder, even a cold one, and below one call of a share that
// is slow enough for Qt's file chooser to hold the screen.
constexpr std::chrono::milliseconds PazienzaScelta{40};

enum class Segno { Indietro, Prima, Dopo };

// A big white button with a drawn sign, which a child knows without reading: a turning arrow for
// going back, a triangle for the pages. Its caption is what reading aloud says of it.
class PulsanteSegno : public QAbstractButton
{
public:
    PulsanteSegno(Segno segno_, const QString& didascalia, QWidget* genitore) : QAbstractButton(genitore), segno(segno_)
    {
        setText(didascalia);
        // A click must not take the keyboard's focus from SceltaConDisegni, whose keyPressEvent
        // handles the arrows, Enter and Escape.
        setFocusPolicy(Qt::NoFocus);
        AggiungiLetturaSosta(this);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter pittore(this);
        pittore.setRenderHint(QPainter::Antialiasing);
        const qreal bordo = SpessoreZoom(2);
        // The pen is centred on its path, so the outline is drawn half a pen's width inside; on
        // the very edge its outer half would be cut off.
        const QRectF fuori = QRectF(rect()).adjusted(bordo / 2, bordo / 2, -bordo / 2, -bordo / 2);
        pittore.setPen(QPen(QColor(0x50, 0x50, 0x50), bordo));
        pittore.setBrush(isDown() ? QColor(0xE8, 0xE8, 0xE8) : Qt::white);
        pittore.drawRoundedRect(fuori, width() / 6.0, width() / 6.0);
        const QColor inchiostro(0x20, 0x50, 0xA0);
        const qreal w = width();
        const qreal h = height();
        QPainterPath tratto;
        // The back arrow is made in two parts: its bent shaft is stroked here, and its head is
        // left in tratto for the fill below, which the page triangles share.
        if (segno == Segno::Indietro) {
            // An arrow bending back to the left, as on a phone's back key.
            const qreal spessore = w / 9;
            pittore.setPen(QPen(inchiostro, spessore, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            pittore.setBrush(Qt::NoBrush);
            QPainterPath curva(QPointF(w * 0.35, h * 0.38));
            curva.lineTo(w * 0.6, h * 0.38);
            curva.cubicTo(w * 0.85, h * 0.38, w * 0.85, h * 0.75, w * 0.6, h * 0.75);
            curva.lineTo(w * 0.4, h * 0.75);
            pittore.drawPath(curva);
            tratto.moveTo(w * 0.18, h * 0.38);
            tratto.lineTo(w * 0.4, h * 0.2);
            tratto.lineTo(w * 0.4, h * 0.56);
        } else {
            // The two triangles mirror each other about the middle, the tip at 0.22 or 0.78 of the
            // width. Their half height is taken from the width too, so that the tall button does
            // not stretch them: 0.32 * 56 is about 18 above and below the centre.
            const qreal punta = segno == Segno::Prima ? w * 0.22 : w * 0.78;
            const qreal base = segno == Segno::Prima ? w * 0.72 : w * 0.28;
            tratto.moveTo(punta, h / 2);
            tratto.lineTo(base, h / 2 - w * 0.32);
            tratto.lineTo(base, h / 2 + w * 0.32);
        }
        tratto.closeSubpath();
        pittore.setPen(Qt::NoPen);
        pittore.setBrush(inchiostro);
        pittore.drawPath(tratto);
    }

private:
    Segno segno;
};
} // namespace

// Takes one of two routes. Qt's chooser blocks and its result goes straight to poi; the cards
// return at once and keep poi in the connection to Scelto. The folder is probed only when no voice
// is active, since with one the cards are shown in either case.
void ScegliFile(QWidget* schermo, TipoScelta tipo, std::function<void(const SceltaFile&)> poi)
{
    const FileDati cartella = tipo == TipoScelta::Fiabe ? FileDati::Fiabe() : FileDati::Disegni();
    // Like everything of reading aloud, the cards need a voice: without one the program is as designed,
    // unless the folder is slow. Qt's file chooser looks at the folder, those above it and its files on
    // this thread, once per call the share answers; the cards look only on threads of their own.
    if (!VoceAttiva() && CartellaRisponde(PercorsoDati(cartella), PazienzaScelta)) {
        const QString schema = tipo == TipoScelta::Fiabe ? FileDati::SchemaFiabe() : FileDati::SchemaDisegni();
        poi(Piattaforma().dialoghi->ApriFile(schermo, schema, PercorsoDati(cartella)));
        return;
    }
    QWidget* finestra = schermo->window();
    // Noted before the cards take the focus, and held weakly because the widget may be destroyed
    // while they are open.
    const QPointer<QWidget> primaDelleSchede = finestra->focusWidget();
    auto* scelta = new SceltaConDisegni(tipo, Piattaforma().cartella->Percorso(), finestra);
    // The screen is the connection's context: once it is destroyed Qt drops the connection, and
    // poi with it.
    QObject::connect(scelta, &SceltaConDisegni::Scelto, schermo,
                     [scelta, primaDelleSchede, poi = std::move(poi)](const SceltaFile& file) {
                         // Gone before what follows the choice, which may be a box over the screen.
                         scelta->hide();
                         // The signal comes from inside Termina, itself called from a click or key
                         // handler of these widgets, so the deletion has to wait for the event
                         // loop.
                         scelta->deleteLater();
                         // The focus goes back before poi runs, so that poi can still move it
                         // elsewhere.
                         if (primaDelleSchede)
                             primaDelleSchede->setFocus();
                         poi(file);
                     });
    scelta->show();
    scelta->raise();
    scelta->setFocus();
}

SceltaConDisegni::SceltaConDisegni(TipoScelta tipo_, const QString& cartellaDati_, QWidget* finestra)
    : QWidget(finestra),
      tipo(tipo_),
      cartellaDati(cartellaDati_),
      lettore(new LettoreSchede(tipo_, cartellaDati_, this)),
      indietro(new PulsanteSegno(Segno::Indietro, QStringLiteral("Torna indietro"), this)),
      primaPagina(new PulsanteSegno(Segno::Prima, QStringLiteral("Pagina prima"), this)),
      paginaDopo(new PulsanteSegno(Segno::Dopo, QStringLiteral("Pagina dopo"), this))
{
    setObjectName(QStringLiteral("SceltaConDisegni"));
    indietro->setObjectName(QStringLiteral("Indietro"));
    primaPagina->setObjectName(QStringLiteral("PaginaPrima"));
    paginaDopo->setObjectName(QStringLiteral("PaginaDopo"));
    // Qt no longer clears the background before painting, so paintEvent has to fill the whole area
    // it is given.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setGeometry(finestra->rect());
    // As a plain child the chooser does not follow its window's size; eventFilter copies each
    // resize to it, and that leads through resizeEvent to Disponi.
    finestra->installEventFilter(this);

    connect(indietro, &QAbstractButton::clicked, this, [this] { Termina({}); });
    connect(primaPagina, &QAbstractButton::clicked, this,
            [this] { Evidenzia(pagine.Sposta(attuale, PagineSchede::Passo::PaginaPrima)); });
    connect(paginaDopo, &QAbstractButton::clicked, this,
            [this] { Evidenzia(pagine.Sposta(attuale, PagineSchede::Passo::PaginaDopo)); });
    // The reader's thread is already running by now, but its deliveries are queued to this
    // thread's event loop, so none can arrive before these connections are made. elencata is set
    // before Disponi because ChiediSchede asks for nothing until then.
    connect(lettore, &LettoreSchede::Elencate, this, [this](const QStringList& elencati) {
        nomi = elencati;
        elencata = true;
        Disponi();
    });
    connect(lettore, &LettoreSchede::Letta, this, &SceltaConDisegni::Ricevi);
    // Lays out the empty chooser: with no names yet each card stays hidden and both page buttons
    // too, leaving the back button to click.
    Disponi();
}

bool SceltaConDisegni::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (oggetto == parent() && evento->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // The event is only watched; the window still handles its own resize.
    return false;
}

bool SceltaConDisegni::focusNextPrevChild(bool)
{
    // Tab never leads to the controls of the screen beneath.
    return true;
}

void SceltaConDisegni::resizeEvent(QResizeEvent*)
{
    Disponi();
}

void SceltaConDisegni::paintEvent(QPaintEvent* evento)
{
    const auto* schermo = qobject_cast<const FinestraSchermo*>(parentWidget());
    QPainter(this).fillRect(evento->rect(), schermo ? ColoreDaValore(schermo->Sfondo()) : palette().window().color());
}

// Fits the grid to the present size and listing, then shows the page that holds the current card.
// It runs on a resize and when the listing arrives. The order matters: pagine needs the columns
// and rows, the number of card widgets needs pagine, and MostraPagina needs both.
void SceltaConDisegni::Disponi()
{
    const bool conTitolo = tipo == TipoScelta::Fiabe;
    const QSize scheda = SchedaScelta::Dimensione(conTitolo);
    const int margine = PixelZoom(Margine);
    const int spazio = PixelZoom(Spazio);
    const int lato = PixelZoom(LatoPulsante);
    const QRect griglia = rect().adjusted(2 * margine + lato, margine, -(2 * margine + lato), -margine);
    // n cards take n widths and n - 1 gaps, so one gap is added to the room before dividing. At
    // the design's size a tale's or picture's card is 166 wide: in 520 there is room for (520 +
    // 10) / 176 = 3, which take 518. The minimum of one also keeps the divisions by colonne below
    // valid.
    const int colonne = std::max(1, (griglia.width() + spazio) / (scheda.width() + spazio));
    const int righe = std::max(1, (griglia.height() + spazio) / (scheda.height() + spazio));

    indietro->setGeometry(margine, margine, lato, lato);
    const int alta = PixelZoom(AltezzaFreccia);
    primaPagina->setGeometry(margine, (height() - alta) / 2, lato, alta);
    paginaDopo->setGeometry(width() - margine - lato, (height() - alta) / 2, lato, alta);

    pagine = PagineSchede(nomi.size(), colonne, righe);
    // There is one widget for each place on a page, not for each file, and turning the page gives
    // it a new index. The functions attached here therefore ask for Indice() when they run instead
    // of keeping a number.
    while (schede.size() < pagine.PerPagina()) {
        auto* nuova = new SchedaScelta(conTitolo, this);
        nuova->setObjectName(QStringLiteral("SchedaScelta"));
        // A tale's card says its title with the teacher's voice where she recorded it.
        AggiungiLetturaSosta(nuova, [this, nuova]() -> QString {
            const int indice = nuova->Indice();
            const std::optional<QString> base = tipo == TipoScelta::Fiabe && indice >= 0 && indice < nomi.size()
                                                    ? NomeBaseFiaba(nomi[indice])
                                                    : std::nullopt;
            return base ? FileDati::Voce(*base, 0).In(cartellaDati) : QString();
        });
        connect(nuova, &QAbstractButton::clicked, this, [this, nuova] { Scegli(nuova->Indice()); });
        schede << nuova;
    }
    while (schede.size() > pagine.PerPagina())
        delete schede.takeLast();
    // Centres the block the whole listing needs, not the page shown, so that cards keep their
    // places on a shorter last page. Four cards in three columns use (4 + 2) / 3 = 2 rows; two
    // cards use two columns and one row.
    const int usate = std::min(colonne, std::max(1, int(nomi.size())));
    const int righeUsate = std::min(righe, std::max(1, (int(nomi.size()) + colonne - 1) / colonne));
    const QPoint origine(griglia.left() + (griglia.width() - usate * scheda.width() - (usate - 1) * spazio) / 2,
                         griglia.top()
                             + (griglia.height() - righeUsate * scheda.height() - (righeUsate - 1) * spazio) / 2);
    for (int k = 0; k < schede.size(); ++k)
        schede[k]->move(origine
                        + QPoint(k % colonne * (scheda.width() + spazio), k / colonne * (scheda.height() + spazio)));
    // The same card stays current across a resize. The inner max gives an empty listing the range
    // 0 to 0, as std::clamp needs an upper bound no lower than the lower one.
    attuale = std::clamp(attuale, 0, std::max(0, int(nomi.size()) - 1));
    // No page has this number, so MostraPagina refills the cards even if the page number comes out
    // the same. Card 7 is on page 1 with six or with four to a page, but that page starts at card
    // 6 or at card 4.
    pagina = -1;
    MostraPagina(pagine.PaginaDi(attuale));
}

// Gives each widget its card for the page. Within the same page only the bright frame moves; a
// change of page also trims lette and sends a new request.
void SceltaConDisegni::MostraPagina(int nuova)
{
    const bool cambiata = nuova != pagina;
    pagina = nuova;
    for (int k = 0; k < schede.size(); ++k) {
        SchedaScelta* scheda = schede[k];
        const int indice = pagine.PrimoDi(pagina) + k;
        if (indice >= pagine.Quante()) {
            scheda->hide();
            continue;
        }
        // ImpostaIndice clears title and picture, so a card that already shows the right index is
        // left alone; otherwise MostraScheda fills it again from lette.
        if (cambiata || scheda->Indice() != indice) {
            scheda->ImpostaIndice(indice);
            MostraScheda(scheda);
        }
        scheda->ImpostaEvidenziata(indice == attuale);
        scheda->show();
    }
    primaPagina->setVisible(pagina > 0);
    paginaDopo->setVisible(pagina < pagine.Pagine() - 1);
    if (!cambiata)
        return;
    // Only the pages next to this one are kept, so that a folder of thousands costs no more than three pages.
    for (auto it = lette.begin(); it != lette.end();)
        it = std::abs(pagine.PaginaDi(it.key()) - pagina) > 1 ? lette.erase(it) : std::next(it);
    // Comes after the trimming, since the request is made up of the cards lette does not hold.
    ChiediSchede();
}

void SceltaConDisegni::Evidenzia(int indice)
{
    // Set first, because MostraPagina compares each card's index with it to place the frame.
    attuale = indice;
    MostraPagina(pagine.PaginaDi(indice));
}

void SceltaConDisegni::MostraScheda(SchedaScelta* scheda)
{
    const auto letta = lette.constFind(scheda->Indice());
    // Not read yet: the card keeps the grey field until Ricevi calls here again.
    if (letta == lette.constEnd())
        return;
    scheda->setText(letta->titolo);
    scheda->ImpostaDisegno(letta->disegno);
}

// Chiedi replaces what is still queued, so each request names all cards missing from the three
// pages, those asked for before included. One whose read is under way may be asked for twice; the
// later result replaces the earlier in lette.
void SceltaConDisegni::ChiediSchede()
{
    if (!elencata)
        return;
    // This page first, then the next one, where the child most likely goes, then the one before.
    QList<QList<int>> gruppi;
    for (const int p : {pagina, pagina + 1, pagina - 1}) {
        if (p < 0 || p >= pagine.Pagine())
            continue;
        QList<int>& gruppo = gruppi.emplaceBack();
        for (int i = pagine.PrimoDi(p); i < pagine.PrimoDi(p) + pagine.QuanteIn(p); ++i)
            if (!lette.contains(i))
                gruppo << i;
    }
    // The picture is decoded in the display's own pixels: at a ratio of 2, a field of 150 by 112
    // asks for 300 by 224.
    lettore->Chiedi(gruppi, SchedaScelta::DimensioneDisegno() * devicePixelRatioF());
}

void SceltaConDisegni::Ricevi(const ContenutoScheda& scheda)
{
    // A read begun for a page since left may still arrive. It is dropped, and asked for again if
    // the child comes back near it.
    if (std::abs(pagine.PaginaDi(scheda.indice) - pagina) > 1)
        return;
    ContenutoScheda mostrata = scheda;
    // The white card is stored like a picture that was read, so the file is neither left grey nor
    // asked for again while its page is kept.
    if (mostrata.disegno.isNull()) {
        qCWarning(RegistroDati).noquote()
            << "picture" << scheda.percorsoDisegno << "cannot be read or decoded: a white card instead";
        mostrata.disegno = CartoncinoBianco(SchedaScelta::DimensioneDisegno() * devicePixelRatioF(),
                                            QFileInfo(scheda.percorsoDisegno).fileName());
    }
    lette.insert(scheda.indice, mostrata);
    // Hidden cards are passed over because they may carry an old index: on a last page with one
    // card, the other places keep the numbers of the page before.
    for (SchedaScelta* carta : std::as_const(schede))
        if (carta->Indice() == scheda.indice && carta->isVisible())
            MostraScheda(carta);
}

void SceltaConDisegni::keyPressEvent(QKeyEvent* evento)
{
    using Passo = PagineSchede::Passo;
    static const QHash<int, Passo> passi = {
        {Qt::Key_Left, Passo::Sinistra}, {Qt::Key_Right, Passo::Destra},       {Qt::Key_Up, Passo::Su},
        {Qt::Key_Down, Passo::Giu},      {Qt::Key_PageUp, Passo::PaginaPrima}, {Qt::Key_PageDown, Passo::PaginaDopo},
        {Qt::Key_Home, Passo::Primo},    {Qt::Key_End, Passo::Ultimo}};
    if (const auto passo = passi.constFind(evento->key()); passo != passi.constEnd()) {
        Evidenzia(pagine.Sposta(attuale, *passo));
        return;
    }
    switch (evento->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // A held key repeats, and a repeat must not choose a card; the arrows above do move on
        // while held. Until the listing has arrived there is nothing to choose.
        if (!evento->isAutoRepeat() && pagine.Quante() > 0)
            Scegli(attuale);
        return;
    case Qt::Key_Escape:
        Termina({});
        return;
    default:
        QWidget::keyPressEvent(evento);
    }
}

void SceltaConDisegni::Scegli(int indice)
{
    // Covers a widget that has no card yet, whose index is -1.
    if (indice < 0 || indice >= nomi.size())
        return;
    Termina({PercorsoScheda(tipo, cartellaDati, nomi[indice]), nomi[indice]});
}

// The one way out, for a choice and for leaving alike. finita is set before the signal because the
// chooser outlives it until the event loop deletes it, and a further click or key in between must
// not report a second result.
void SceltaConDisegni::Termina(const SceltaFile& scelta)
{
    if (finita)
        return;
    finita = true;
    // The title of the card last rested on is not heard over what follows.
    FermaVoce();
    emit Scelto(scelta);
}
