// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sentence_tile.h"

#include "platform/controls.h"
#include "platform/twips.h"
#include "platform/zoom.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTextLayout>

#include <cmath>

namespace {
// Every sentence tile of the design has a one-pixel box.
constexpr int CorniceDisegno = 1;
// Zoomed, the font is made smaller by this share of its size at a time until the design's lines fit
// the tile; that many steps take it far below any font that needed them.
constexpr double PassoRiduzione = 0.01;
constexpr int PassiRiduzione = 40;

// The design's own rounding of twips to pixels, the one the screens use unzoomed.
int PixelDisegno(int twip)
{
    return (twip + TwipPerPixel / 2) / TwipPerPixel;
}

// Where a framed label aligned to the top left writes: inside the border, and half an "x" in from
// the left and the top.
QRect RiquadroDi(QSize tessera, int cornice, const QFont& font, const QPaintDevice* dispositivo)
{
    const int rientro = QFontMetrics(font, dispositivo).horizontalAdvance(QLatin1Char('x')) / 2;
    return QRect(QPoint(0, 0), tessera).adjusted(cornice + rientro, cornice + rientro, -cornice, -cornice);
}

// Lays the text out as a word-wrapped label paints it: each line on a whole pixel, the font's
// leading between lines. With ManualWrap the text breaks only where it holds line separators.
std::unique_ptr<QTextLayout> Disponi(const QString& testo, const QFont& font, const QPaintDevice* dispositivo,
                                     qreal larghezza, QTextOption::WrapMode a_capo)
{
    auto layout = std::make_unique<QTextLayout>(testo, font, dispositivo);
    QTextOption opzione;
    opzione.setWrapMode(a_capo);
    opzione.setTextDirection(Qt::LeftToRight);
    layout->setTextOption(opzione);
    const qreal interlinea = QFontMetricsF(font, dispositivo).leading();
    qreal altezza = -interlinea;
    layout->beginLayout();
    for (QTextLine riga = layout->createLine(); riga.isValid(); riga = layout->createLine()) {
        riga.setLineWidth(std::max<qreal>(0, larghezza));
        altezza = std::ceil(altezza + interlinea);
        riga.setPosition(QPointF(0, altezza));
        altezza += riga.ascent() + riga.descent();
    }
    layout->endLayout();
    return layout;
}

QRectF RiquadroRiga(const QTextLine& riga)
{
    return QRectF(riga.x(), riga.y(), riga.naturalTextWidth(), riga.ascent() + riga.descent());
}

// Whether every line that shows whole at the design's size shows whole in the zoomed box too.
bool EntraComeDisegno(const QTextLayout& disegno, QSizeF spazioDisegno, const QTextLayout& zoomata, QSizeF spazio)
{
    if (zoomata.lineCount() != disegno.lineCount())
        return false;
    for (int n = 0; n < disegno.lineCount(); ++n) {
        const QRectF prima = RiquadroRiga(disegno.lineAt(n));
        const QRectF ora = RiquadroRiga(zoomata.lineAt(n));
        if (prima.right() <= spazioDisegno.width() && ora.right() > spazio.width())
            return false;
        if (prima.bottom() <= spazioDisegno.height() && ora.bottom() > spazio.height())
            return false;
    }
    return true;
}
} // namespace

// The lines of the tile for one text, font and size, kept until one of them changes.
struct TesseraFrase::Impaginazione
{
    QString testo;
    QFont font;
    QSize dimensione;
    double zoom = 0;

    std::unique_ptr<QTextLayout> layout;
    QRect riquadro;
    QList<RigaFrase> righe;
};

TesseraFrase::TesseraFrase(QWidget* genitore) : QLabel(genitore)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(SpessoreZoom(CorniceDisegno));
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    setAutoFillBackground(true);
    ImpostaColori(this, {{QPalette::Window, Qt::white}});
}

TesseraFrase::~TesseraFrase() = default;

void TesseraFrase::ImpostaMisuraTwip(QSize twip)
{
    misuraTwip = twip;
    resize(Twip(twip.width()), Twip(twip.height()));
}

QRect TesseraFrase::RiquadroTesto() const
{
    return Impagina().riquadro;
}

QList<RigaFrase> TesseraFrase::Righe() const
{
    return Impagina().righe;
}

const TesseraFrase::Impaginazione& TesseraFrase::Impagina() const
{
    const double z = FattoreZoom();
    if (impaginazione && impaginazione->testo == text() && impaginazione->font == font()
        && impaginazione->dimensione == size() && impaginazione->zoom == z)
        return *impaginazione;

    auto nuova = std::make_unique<Impaginazione>();
    nuova->testo = text();
    nuova->font = font();
    nuova->dimensione = size();
    nuova->zoom = z;
    QString testo = text();
    testo.replace(QLatin1Char('\n'), QChar::LineSeparator);

    // What a label of the design's size, at the design's point size, makes of the text.
    QFont fontDisegno = font();
    QSize tesseraDisegno = size();
    if (misuraTwip.isValid() && size() == QSize(Twip(misuraTwip.width()), Twip(misuraTwip.height())))
        tesseraDisegno = QSize(PixelDisegno(misuraTwip.width()), PixelDisegno(misuraTwip.height()));
    else if (z != 1.0)
        tesseraDisegno = QSize(int(std::lround(width() / z)), int(std::lround(height() / z)));
    if (z != 1.0)
        fontDisegno.setPointSizeF(std::round(font().pointSizeF() / z * 100) / 100);
    const QRect riquadroDisegno = RiquadroDi(tesseraDisegno, CorniceDisegno, fontDisegno, this);
    std::unique_ptr<QTextLayout> disegno =
        Disponi(testo, fontDisegno, this, riquadroDisegno.width(), QTextOption::WordWrap);

    if (z == 1.0) {
        nuova->layout = std::move(disegno);
        nuova->riquadro = riquadroDisegno;
    } else {
        // The same lines, broken where the design breaks them, at the largest size up to the
        // tile's own at which every line the design shows whole shows whole here too.
        QString righeDisegno;
        for (int n = 0; n < disegno->lineCount(); ++n) {
            if (n > 0)
                righeDisegno += QChar::LineSeparator;
            righeDisegno += testo.mid(disegno->lineAt(n).textStart(), disegno->lineAt(n).textLength());
        }
        QFont candidato = font();
        for (int passo = 0; passo <= PassiRiduzione; ++passo) {
            candidato.setPointSizeF(font().pointSizeF() * (1 - passo * PassoRiduzione));
            const QRect riquadro = RiquadroDi(size(), frameWidth(), candidato, this);
            auto zoomata = Disponi(righeDisegno, candidato, this, riquadro.width(), QTextOption::ManualWrap);
            const bool entra = EntraComeDisegno(*disegno, riquadroDisegno.size(), *zoomata, riquadro.size());
            nuova->layout = std::move(zoomata);
            nuova->riquadro = riquadro;
            if (entra)
                break;
        }
    }
    // Zoomed, each line but the last ends in the separator put there, which is not the text's.
    const int separatori = z == 1.0 ? 0 : 1;
    const int righe = nuova->layout->lineCount();
    for (int n = 0; n < righe; ++n) {
        const QTextLine riga = nuova->layout->lineAt(n);
        nuova->righe.append({.riquadro = RiquadroRiga(riga).translated(nuova->riquadro.topLeft()),
                             .inizio = riga.textStart() - n * separatori,
                             .lunghezza = riga.textLength() - (n + 1 < righe ? separatori : 0)});
    }
    impaginazione = std::move(nuova);
    return *impaginazione;
}

void TesseraFrase::paintEvent(QPaintEvent*)
{
    QPainter pittore(this);
    drawFrame(&pittore);
    if (text().isEmpty())
        return;
    const Impaginazione& righe = Impagina();
    QStyleOption opzione;
    opzione.initFrom(this);
    // Painted as the style paints a label's text, disabled look included, and clipped to the box
    // only where the lines reach out of it.
    pittore.setPen(QPen(opzione.palette.brush(foregroundRole()), pittore.pen().widthF()));
    QRectF ingombro;
    for (const RigaFrase& riga : righe.righe)
        ingombro |= riga.riquadro;
    const bool ritaglia = !QRectF(righe.riquadro).contains(ingombro);
    // Whatever reaches out of the box, the border stays whole.
    pittore.setClipRect(contentsRect());
    const auto scrivi = [&](QPoint spostamento) {
        pittore.save();
        if (ritaglia)
            pittore.setClipRect(righe.riquadro.translated(spostamento), Qt::IntersectClip);
        righe.layout->draw(&pittore, righe.riquadro.topLeft() + spostamento);
        pittore.restore();
    };
    if (!isEnabled() && style()->styleHint(QStyle::SH_EtchDisabledText, &opzione, this)) {
        const QPen penna = pittore.pen();
        pittore.setPen(opzione.palette.light().color());
        scrivi(QPoint(1, 1));
        pittore.setPen(penna);
    }
    scrivi(QPoint(0, 0));
}

QFont FontTessere(const QString& nome, int dimensione)
{
    QFont font(nome);
    font.setPointSizeF(PuntiZoom(dimensione));
    font.setBold(false);
    return font;
}
