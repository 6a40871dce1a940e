// SPDX-License-Identifier: GPL-3.0-or-later
#include "authoring/picture_place.h"

#include "platform/error_reason.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSpacerItem>
#include <QTextLayout>
#include <QtConcurrent>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace {
// The preview is decoded at about this size, enough to place the crop and far less than a photo.
constexpr QSize MassimoAnteprima(480, 480);
// Both areas are 4:3; the member area holds the one in use, and painting, dragging and the width
// of the status text all follow it.
constexpr QSize AreaAnteprima(200, 150);
constexpr QSize AreaCompatta(120, 90);

// The text laid out in lines as wide as larghezza, no more than two; the last one ends with "…"
// where some of the text was left out.
QString InDueRighe(const QString& testo, const QFont& font, int larghezza)
{
    QStringList righe;
    bool lasciato = false;
    const QStringList paragrafi = testo.split(QLatin1Char('\n'));
    for (const QString& paragrafo : paragrafi) {
        if (righe.size() == 2) {
            lasciato = true;
            break;
        }
        QTextLayout impaginato(paragrafo, font);
        impaginato.beginLayout();
        for (QTextLine riga = impaginato.createLine(); riga.isValid(); riga = impaginato.createLine()) {
            if (righe.size() == 2) {
                lasciato = true;
                break;
            }
            // The width must be set before the line is asked for its text: until then it has no
            // extent.
            riga.setLineWidth(larghezza);
            righe << paragrafo.mid(riga.textStart(), riga.textLength()).trimmed();
        }
        impaginato.endLayout();
    }
    // lasciato is set only once two lines exist, so last() has something to return. The "…" is
    // added first because the second line may fit by itself, and elidedText would then leave no
    // sign of the missing text.
    if (lasciato)
        righe.last() = QFontMetrics(font).elidedText(righe.last() + QStringLiteral("…"), Qt::ElideRight, larghezza);
    return righe.join(QLatin1Char('\n'));
}

// Exactly one local file is accepted; several files, a web address or no data give nothing.
// dragEnterEvent and dropEvent both ask here, so they agree on what can be dropped.
std::optional<QString> FileLocale(const QMimeData* dati)
{
    if (!dati || !dati->hasUrls() || dati->urls().size() != 1 || !dati->urls().constFirst().isLocalFile())
        return std::nullopt;
    return dati->urls().constFirst().toLocalFile();
}
} // namespace

// A picture comes in through MostraFileAttuale or CaricaFile, is read on a pool thread into a
// Letto, and reaches the members through Mostra on the widget's own thread. The drawing area is
// only a spacer in the grid, because paintEvent draws there directly. The button just emits
// SceltaChiesta: no dialog is opened here, and the file chosen has to be handed to CaricaFile.
PostoDisegno::PostoDisegno(const QString& nome, QSize dimensione, QSize mostra, bool fotografia, QWidget* genitore)
    : QWidget(genitore),
      nome(nome),
      fotografia(fotografia),
      dimensione(dimensione),
      mostra(mostra),
      area(AreaAnteprima),
      spazioArea(
          new QSpacerItem(AreaAnteprima.width(), AreaAnteprima.height(), QSizePolicy::Fixed, QSizePolicy::Fixed)),
      giochi(new QLabel(this)),
      stato(new QLabel(this)),
      scegli(new QPushButton(QStringLiteral("Scegli…"), this))
{
    setAcceptDrops(true);
    setToolTip(fotografia ? QStringLiteral("Trascina qui una fotografia, o sceglila con il pulsante. Se ha un'altra "
                                           "forma, trascina il riquadro per decidere che parte tenere.")
                          : QStringLiteral("Trascina qui un disegno, o sceglilo con il pulsante. Se ha un'altra forma, "
                                           "trascina il riquadro per decidere che parte tenere."));
    auto* griglia = new QGridLayout(this);
    margini = griglia->contentsMargins();
    griglia->addItem(spazioArea, 0, 0);
    auto* titolo = new QLabel(nome, this);
    titolo->setTextFormat(Qt::PlainText);
    QFont grassetto = titolo->font();
    grassetto.setBold(true);
    titolo->setFont(grassetto);
    griglia->addWidget(titolo, 1, 0);
    // Two pixels more than the picture, one on each side for the frame.
    giochi->setFixedSize(mostra + QSize(2, 2));
    giochi->setFrameStyle(QFrame::Box | QFrame::Plain);
    giochi->setToolTip(QStringLiteral("Come lo vedrà il bambino"));
    griglia->addWidget(giochi, 2, 0);
    stato->setWordWrap(true);
    stato->setTextFormat(Qt::PlainText);
    stato->setFixedWidth(AreaAnteprima.width());
    griglia->addWidget(stato, 3, 0);
    griglia->addWidget(scegli, 4, 0, Qt::AlignLeft);
    connect(scegli, &QPushButton::clicked, this, &PostoDisegno::SceltaChiesta);
    connect(&lettura, &QFutureWatcher<Letto>::finished, this, [this] {
        // The number travels with the job and is compared on this thread. It matters, for
        // instance, when MostraFileAttuale gets an empty path: it starts no new reading, so the
        // watcher still reports the old one.
        const Letto letto = lettura.result();
        // A reading begun for the tale before a new one, or for a picture chosen before it.
        if (letto.generazione != generazione)
            return;
        // Cleared before Mostra, which may emit Cambiato: a listener that asks InLettura then
        // already gets the right answer. LetturaFinita comes last, when Dati and Origine describe
        // the new state.
        sceltaInLettura = false;
        Mostra(letto);
        emit LetturaFinita();
    });
    MostraStato(Nessuno());
    AggiornaGiochi();
}

// Switches the place between its two sizes while picture, cut and status text stay as they are.
// The margins saved in the constructor are put back when it grows again.
void PostoDisegno::ImpostaCompatto(bool nuovo)
{
    if (nuovo == compatto)
        return;
    compatto = nuovo;
    area = compatto ? AreaCompatta : AreaAnteprima;
    spazioArea->changeSize(area.width(), area.height(), QSizePolicy::Fixed, QSizePolicy::Fixed);
    layout()->setContentsMargins(compatto ? QMargins(2, 2, 2, 2) : margini);
    giochi->setVisible(!compatto);
    stato->setFixedWidth(area.width());
    // Two lines always, so that the place keeps its size whatever is said of its picture.
    stato->setMinimumHeight(compatto ? 2 * stato->fontMetrics().lineSpacing() : 0);
    stato->setMaximumHeight(compatto ? 2 * stato->fontMetrics().lineSpacing() : QWIDGETSIZE_MAX);
    AdattaStato();
    // A spacer resized after it was added to a layout counts only once the layout is invalidated.
    layout()->invalidate();
    updateGeometry();
    update();
}

void PostoDisegno::MostraStato(const QString& testo)
{
    // The whole text is kept apart from the label, so leaving the compact form can show it again
    // in full.
    testoStato = testo;
    AdattaStato();
}

void PostoDisegno::AdattaStato()
{
    const QString mostrato = compatto ? InDueRighe(testoStato, stato->font(), area.width()) : testoStato;
    stato->setText(mostrato);
    // The tooltip appears whenever the label differs from the whole text, which includes a text
    // that was only broken into two lines and lost nothing.
    stato->setToolTip(mostrato == testoStato ? QString() : testoStato);
}

// Drops any choice made before and starts again from the tale's file. Dati is empty from here on,
// and stays so unless the kept original is loaded and its cut is moved, or a new picture is
// chosen.
void PostoDisegno::MostraFileAttuale(const QString& percorso, const QString& originale, const QString& ritaglio)
{
    dati.clear();
    daOriginale = false;
    anteprima = QImage();
    centro = QPointF(0.5, 0.5);
    // Raised before the early return below, so that a reading still under way is ignored even when
    // there is no file to show.
    ++generazione;
    if (percorso.isEmpty() || !QFileInfo(percorso).isFile()) {
        sceltaInLettura = false;
        testoPrima = Nessuno();
        MostraStato(testoPrima);
        AggiornaGiochi();
        update();
        return;
    }
    testoPrima = Nessuno();
    sceltaInLettura = false;
    MostraStato(QStringLiteral("Leggo il disegno…"));
    update();
    // The job takes copies of the paths and of the number and calls only static functions, so it
    // touches no member of the widget from the pool thread. When the original cannot be used, the
    // tale's own file is read instead.
    lettura.setFuture(QtConcurrent::run([percorso, originale, ritaglio, numero = generazione] {
        if (!originale.isEmpty())
            if (std::optional<Letto> letto = LeggiOriginale(percorso, originale, ritaglio, numero))
                return *letto;
        return Leggi(percorso, numero, false);
    }));
}

// Picture, cut and Dati stay those of the previous picture until the reading ends, and InLettura
// is true meanwhile. Code that saves has to wait for it, or it would save the earlier picture.
void PostoDisegno::CaricaFile(const QString& percorso)
{
    testoPrima = testoStato;
    sceltaInLettura = true;
    MostraStato(QStringLiteral("Leggo il disegno…"));
    // The number is raised while the capture is built, on the calling thread, before the job can
    // start.
    lettura.setFuture(QtConcurrent::run([percorso, numero = ++generazione] { return Leggi(percorso, numero, true); }));
}

// Runs on a pool thread. Only a picture the teacher chose keeps its bytes: they are what is saved,
// while the tale's own file stays where it is.
PostoDisegno::Letto PostoDisegno::Leggi(const QString& percorso, int generazione, bool scelto)
{
    QFile file(percorso);
    Letto letto;
    letto.percorso = percorso;
    letto.generazione = generazione;
    letto.scelto = scelto;
    // Cleared so that a value left by an earlier call is not given as the reason for this failure.
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        letto.anteprima.errore = MotivoItaliano(file.error(), errno);
        letto.anteprima.consiglio = QStringLiteral("Scegli un altro file.");
        return letto;
    }
    QByteArray dati = file.readAll();
    letto.anteprima = PreparaAnteprima(dati, MassimoAnteprima);
    if (scelto)
        letto.dati = std::move(dati);
    return letto;
}

// Runs on a pool thread. The original kept with its cut, or nothing when either is missing, does
// not fit the other or was not cut into the tale's file percorso: the place then shows that file.
std::optional<PostoDisegno::Letto> PostoDisegno::LeggiOriginale(const QString& percorso, const QString& originale,
                                                                const QString& ritaglio, int generazione)
{
    QFile fileDisegno(percorso);
    QFile fileOriginale(originale);
    QFile fileRitaglio(ritaglio);
    if (!fileDisegno.open(QIODevice::ReadOnly) || !fileOriginale.open(QIODevice::ReadOnly)
        || !fileRitaglio.open(QIODevice::ReadOnly))
        return std::nullopt;
    // A cut file is two short lines; anything longer is not one.
    const QByteArray testoRitaglio = fileRitaglio.read(256);
    // Checked before the photo is read and decoded, which is the costly part, so a picture
    // replaced by hand is found out early.
    if (!RitaglioDelDisegno(testoRitaglio, fileDisegno.readAll()))
        return std::nullopt;
    Letto letto;
    letto.percorso = originale;
    letto.generazione = generazione;
    // The bytes are kept here although the teacher chose nothing now: a moved cut is made from
    // them.
    letto.dati = fileOriginale.readAll();
    letto.anteprima = PreparaAnteprima(letto.dati, MassimoAnteprima);
    // The cut is in pixels of the full original, so it is checked against that size and not
    // against the small preview. CentroDelRitaglio then makes fractions of it, which hold at
    // either scale.
    const std::optional<QRect> parte = LeggiRitaglio(testoRitaglio, letto.anteprima.originale);
    if (letto.anteprima.immagine.isNull() || !parte)
        return std::nullopt;
    letto.originale = true;
    letto.centro = CentroDelRitaglio(*parte, letto.anteprima.originale);
    return letto;
}

// Empty means that the tale's file stays as it is. The result is a reference, either to a shared
// empty array or to the member that the next reading replaces, so a caller that needs it longer
// must copy it.
const QByteArray& PostoDisegno::Dati() const
{
    static const QByteArray nessuno;
    // Moving the cut back to where it was saved makes the result empty again, as if it had never
    // moved.
    return daOriginale && centro == centroSalvato ? nessuno : dati;
}

// Worked out from Dati, so the two cannot disagree: a kept original whose cut has not moved counts
// as the tale's own file.
OrigineDisegno PostoDisegno::Origine() const
{
    if (Dati().isEmpty())
        return OrigineDisegno::FileDellaFiaba;
    return daOriginale ? OrigineDisegno::Originale : OrigineDisegno::Scelto;
}

// There are three outcomes. A tale's file that cannot be read only changes the status text; a
// chosen one that cannot be read leaves picture, bytes and cut alone and emits Rifiutato; a
// readable picture replaces them all.
void PostoDisegno::Mostra(const Letto& letto)
{
    if (letto.anteprima.immagine.isNull() && !letto.scelto) {
        MostraStato(QStringLiteral("Il disegno di adesso non si vede nei giochi: %1.").arg(letto.anteprima.errore));
        return;
    }
    if (letto.anteprima.immagine.isNull()) {
        const QString messaggio =
            QStringLiteral("Non riesco a usare \"%1\" per %2: %3. %4")
                .arg(QFileInfo(letto.percorso).fileName(), nome, letto.anteprima.errore, letto.anteprima.consiglio);
        // The picture shown before stays, and so does what was said of it.
        MostraStato(testoPrima);
        emit Rifiutato(messaggio);
        return;
    }
    anteprima = letto.anteprima.immagine;
    dati = letto.dati;
    daOriginale = letto.originale;
    centro = QPointF(0.5, 0.5);
    if (daOriginale) {
        // Held as SpostaCentro holds it, so that an untouched cut reads as unchanged.
        const QRectF dentro = RitaglioDisegno(QSizeF(anteprima.size()), dimensione, letto.centro);
        centro = QPointF(dentro.center().x() / anteprima.width(), dentro.center().y() / anteprima.height());
        centroSalvato = centro;
    }
    const QSize originale = letto.anteprima.originale;
    QString testo = QStringLiteral("%1 x %2").arg(originale.width()).arg(originale.height());
    // Compares the two shapes by cross products, with no division, and allows 1% of difference.
    // For a place of 800 x 600, a picture of 1600 x 1195 gives 960000 against 956000, and 4000 is
    // below the limit of 9600: same shape. With 1600 x 1000 the difference is 160000, so the
    // teacher is told to move the frame.
    const bool formaDiversa =
        std::abs(double(originale.width()) * dimensione.height() - double(originale.height()) * dimensione.width())
        > 0.01 * originale.width() * dimensione.height();
    if (daOriginale && formaDiversa)
        testo += QStringLiteral("\nLa foto intera di prima: trascina il riquadro per cambiare la parte da tenere.");
    else if (!dati.isEmpty() && formaDiversa)
        testo += QStringLiteral("\nHa un'altra forma: trascina il riquadro sulla parte da tenere.");
    MostraStato(testo);
    testoPrima = testo;
    AggiornaGiochi();
    update();
    // Only a choice counts as a change; showing what the tale already has must not look like an
    // edit.
    if (letto.scelto)
        emit Cambiato();
}

// Takes the centre in fractions of the picture. It does nothing while dati is empty, since the
// tale's own file is then kept whole and there is nothing to cut again.
void PostoDisegno::SpostaCentro(QPointF nuovo)
{
    if (anteprima.isNull() || dati.isEmpty())
        return;
    // Held within the edges, so that the centre always says where the crop really is.
    const QRectF dentro = RitaglioDisegno(QSizeF(anteprima.size()), dimensione, nuovo);
    // For a cut 320 pixels wide in a preview of 480, the centre can go from 160/480 to 320/480:
    // asking for 0.9 gives about 0.667.
    const QPointF fermo(dentro.center().x() / anteprima.width(), dentro.center().y() / anteprima.height());
    // Pushing against an edge ends here, without a repaint or a Cambiato.
    if (fermo == centro)
        return;
    centro = fermo;
    AggiornaGiochi();
    update();
    emit Cambiato();
}

QRectF PostoDisegno::Ritaglio() const
{
    // With no picture the whole is returned, which also avoids dividing by a size of zero.
    if (anteprima.isNull())
        return QRectF(0, 0, 1, 1);
    const QRectF pixel = RitaglioDisegno(QSizeF(anteprima.size()), dimensione, centro);
    return QRectF(pixel.x() / anteprima.width(), pixel.y() / anteprima.height(), pixel.width() / anteprima.width(),
                  pixel.height() / anteprima.height());
}

QImage PostoDisegno::ComeNeiGiochi() const
{
    QImage immagine(mostra, QImage::Format_RGB32);
    immagine.fill(Qt::white);
    if (anteprima.isNull())
        return immagine;
    QPainter pittore(&immagine);
    pittore.setRenderHint(QPainter::SmoothPixmapTransform);
    // A picture kept as it is shows stretched to the place, as the games stretch it; a new one is
    // first cut to the shape it will be stored at.
    const QRectF sorgente =
        dati.isEmpty() ? QRectF(anteprima.rect()) : RitaglioDisegno(QSizeF(anteprima.size()), dimensione, centro);
    pittore.drawImage(QRectF(immagine.rect()), anteprima, sorgente);
    return immagine;
}

void PostoDisegno::AggiornaGiochi()
{
    giochi->setPixmap(QPixmap::fromImage(ComeNeiGiochi()));
}

// Where the preview lies in the widget, in its own shape and centred: 480 x 240 in an area of 200
// x 150 takes 200 x 100, 25 pixels down. paintEvent and mouseMoveEvent both use it, so the frame
// follows the pointer at the scale drawn.
QRect PostoDisegno::AreaDisegno() const
{
    const QRect posto(QPoint(layout()->contentsMargins().left(), layout()->contentsMargins().top()), area);
    if (anteprima.isNull())
        return posto;
    QRect dentro(QPoint(0, 0), anteprima.size().scaled(posto.size(), Qt::KeepAspectRatio));
    dentro.moveCenter(posto.center());
    return dentro;
}

QString PostoDisegno::Nessuno() const
{
    return fotografia ? QStringLiteral("Nessuna fotografia") : QStringLiteral("Nessun disegno");
}

void PostoDisegno::paintEvent(QPaintEvent*)
{
    QPainter pittore(this);
    const QRect area = AreaDisegno();
    if (anteprima.isNull()) {
        pittore.setPen(QPen(palette().color(QPalette::Mid), 1, Qt::DashLine));
        // drawRect reaches one pixel past the width and height it is given, hence the smaller
        // rectangle.
        pittore.drawRect(area.adjusted(0, 0, -1, -1));
        pittore.setPen(palette().color(QPalette::PlaceholderText));
        pittore.drawText(area, Qt::AlignCenter | Qt::TextWordWrap,
                         fotografia ? QStringLiteral("Trascina qui una fotografia")
                                    : QStringLiteral("Trascina qui un disegno"));
        return;
    }
    pittore.setRenderHint(QPainter::SmoothPixmapTransform);
    pittore.drawImage(area, anteprima);
    const QRectF parte = Ritaglio();
    const QRectF tenuta(area.x() + parte.x() * area.width(), area.y() + parte.y() * area.height(),
                        parte.width() * area.width(), parte.height() * area.height());
    // What will be cut off is dimmed, so that the teacher sees at once what the child will not.
    QPainterPath fuori;
    fuori.addRect(QRectF(area));
    fuori.addRect(tenuta);
    // A path fills by the odd-even rule unless told otherwise, so the inner rectangle stays a hole
    // and only the part around it is darkened.
    pittore.fillPath(fuori, QColor(0, 0, 0, 140));
    pittore.setPen(QPen(Qt::yellow, 2));
    // The pen is two pixels wide and straddles its line; one pixel inwards keeps the frame within
    // the part kept.
    pittore.drawRect(tenuta.adjusted(1, 1, -1, -1));
}

void PostoDisegno::mousePressEvent(QMouseEvent* evento)
{
    presa = evento->position();
}

void PostoDisegno::mouseMoveEvent(QMouseEvent* evento)
{
    if (!(evento->buttons() & Qt::LeftButton) || anteprima.isNull())
        return;
    const QRect area = AreaDisegno();
    const QPointF spostamento = evento->position() - presa;
    // Moved on at each event, even when the cut is held at an edge, so that it starts back as soon
    // as the pointer turns round.
    presa = evento->position();
    // Pixels on the screen become fractions of the picture: 20 pixels across an area 200 wide move
    // the centre by 0.1.
    SpostaCentro(centro + QPointF(spostamento.x() / area.width(), spostamento.y() / area.height()));
}

void PostoDisegno::resizeEvent(QResizeEvent* evento)
{
    QWidget::resizeEvent(evento);
    update();
}

void PostoDisegno::dragEnterEvent(QDragEnterEvent* evento)
{
    // Without this acceptance Qt sends no drop for the drag.
    if (FileLocale(evento->mimeData()))
        evento->acceptProposedAction();
}

void PostoDisegno::dropEvent(QDropEvent* evento)
{
    if (const std::optional<QString> percorso = FileLocale(evento->mimeData())) {
        evento->acceptProposedAction();
        CaricaFile(*percorso);
    }
}
