// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/design_label.h"

#include "platform/coloured_lines.h"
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
// Every framed label of the design has a one-pixel box.
constexpr int CorniceDisegno = 1;
// Zoomed, the font is made smaller by this share of its size at a time until the design's lines fit
// the label; that many steps take it far below any font that needed them.
constexpr double PassoRiduzione = 0.01;
constexpr int PassiRiduzione = 40;

// The design's own rounding of twips to pixels, the one the screens use unzoomed.
int PixelDisegno(int twip)
{
    return (twip + TwipPerPixel / 2) / TwipPerPixel;
}

// Where a label writes: inside its border, and a framed one half an "x" in from the sides it is
// aligned to.
QRect RiquadroDi(QSize etichetta, int cornice, const QFont& font, const QPaintDevice* dispositivo,
                 Qt::Alignment allineamento)
{
    QRect riquadro = QRect(QPoint(0, 0), etichetta).adjusted(cornice, cornice, -cornice, -cornice);
    if (cornice > 0) {
        const int rientro = QFontMetrics(font, dispositivo).horizontalAdvance(QLatin1Char('x')) / 2;
        if (allineamento & Qt::AlignLeft)
            riquadro.setLeft(riquadro.left() + rientro);
        if (allineamento & Qt::AlignTop)
            riquadro.setTop(riquadro.top() + rientro);
    }
    return riquadro;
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

// The colours of the text moved past the line separators put after the design's lines.
QList<QTextLayout::FormatRange> ColoriDopoSeparatori(QList<QTextLayout::FormatRange> colori, const QTextLayout& disegno,
                                                     const QList<bool>& separatori)
{
    const auto sposta = [&](int posizione) {
        int aggiunti = 0;
        for (int n = 0; n < separatori.size(); ++n) {
            const QTextLine riga = disegno.lineAt(n);
            aggiunti += separatori[n] && riga.textStart() + riga.textLength() <= posizione ? 1 : 0;
        }
        return posizione + aggiunti;
    };
    for (QTextLayout::FormatRange& colore : colori) {
        const int fine = sposta(colore.start + colore.length);
        colore.start = sposta(colore.start);
        colore.length = fine - colore.start;
    }
    return colori;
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

// The lines of the label for one text, font and size, kept until one of them changes.
struct EtichettaDisegno::Impaginazione
{
    QString testo;
    QFont font;
    QSize dimensione;
    Qt::Alignment allineamento;
    double zoom = 0;
    bool colori = false;

    std::unique_ptr<QTextLayout> layout;
    RigheColorate colorate;
    QRect riquadro;
    QList<RigaTesto> righe;
    // How far each line stands in from the box's left, as its alignment puts it.
    QList<qreal> rientri;
};

EtichettaDisegno::EtichettaDisegno(QWidget* genitore) : QLabel(genitore)
{
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
}

EtichettaDisegno::~EtichettaDisegno() = default;

void EtichettaDisegno::ImpostaRettangoloTwip(QRect twip)
{
    move(Twip(twip.left()), Twip(twip.top()));
    ImpostaMisuraTwip(twip.size());
}

void EtichettaDisegno::ImpostaMisuraTwip(QSize twip)
{
    misuraTwip = twip;
    resize(Twip(twip.width()), Twip(twip.height()));
}

void EtichettaDisegno::ImpostaTestoColorato(const QString& testo, const QList<QTextLayout::FormatRange>& colori)
{
    formati = colori;
    testoFormati = testo;
    impaginazione.reset();
    setText(testo);
    update();
}

QRect EtichettaDisegno::RiquadroTesto() const
{
    return Impagina().riquadro;
}

QList<RigaTesto> EtichettaDisegno::Righe() const
{
    return Impagina().righe;
}

const EtichettaDisegno::Impaginazione& EtichettaDisegno::Impagina() const
{
    const double z = FattoreZoom();
    if (impaginazione && impaginazione->testo == text() && impaginazione->font == font()
        && impaginazione->dimensione == size() && impaginazione->allineamento == alignment() && impaginazione->zoom == z
        && impaginazione->colori == isEnabled())
        return *impaginazione;

    auto nuova = std::make_unique<Impaginazione>();
    nuova->testo = text();
    nuova->font = font();
    nuova->dimensione = size();
    nuova->allineamento = alignment();
    nuova->zoom = z;
    nuova->colori = isEnabled();
    // The colours belong to the text they were set with, never to one set after it.
    QList<QTextLayout::FormatRange> colori =
        isEnabled() && text() == testoFormati ? formati : QList<QTextLayout::FormatRange>();
    // As a label paints plain text: a carriage return is a space, a line feed ends the line.
    QString testo = text();
    testo.replace(QLatin1Char('\r'), QLatin1Char(' '));
    testo.replace(QLatin1Char('\n'), QChar::LineSeparator);

    // What a label of the design's size, at the design's point size, makes of the text.
    QFont fontDisegno = font();
    QSize etichettaDisegno = size();
    if (misuraTwip.isValid() && size() == QSize(Twip(misuraTwip.width()), Twip(misuraTwip.height())))
        etichettaDisegno = QSize(PixelDisegno(misuraTwip.width()), PixelDisegno(misuraTwip.height()));
    else if (z != 1.0)
        etichettaDisegno = QSize(int(std::lround(width() / z)), int(std::lround(height() / z)));
    if (z != 1.0)
        fontDisegno.setPointSizeF(std::round(font().pointSizeF() / z * 100) / 100);
    const int corniceDisegno = frameWidth() > 0 ? CorniceDisegno : 0;
    const QRect riquadroDisegno = RiquadroDi(etichettaDisegno, corniceDisegno, fontDisegno, this, alignment());
    std::unique_ptr<QTextLayout> disegno =
        Disponi(testo, fontDisegno, this, riquadroDisegno.width(), QTextOption::WordWrap);

    // Which lines of the zoomed layout end in a line separator of their own.
    QList<bool> separatori;
    if (z == 1.0) {
        nuova->layout = std::move(disegno);
        nuova->riquadro = riquadroDisegno;
    } else {
        // The same lines, broken where the design breaks them, at the largest size up to the
        // label's own at which every line the design shows whole shows whole here too.
        QString righeDisegno;
        for (int n = 0; n < disegno->lineCount(); ++n) {
            righeDisegno += testo.mid(disegno->lineAt(n).textStart(), disegno->lineAt(n).textLength());
            const bool aCapo = n + 1 < disegno->lineCount() && !righeDisegno.endsWith(QChar::LineSeparator);
            if (aCapo)
                righeDisegno += QChar::LineSeparator;
            separatori.append(aCapo);
        }
        colori = ColoriDopoSeparatori(colori, *disegno, separatori);
        QFont candidato = font();
        for (int passo = 0; passo <= PassiRiduzione; ++passo) {
            candidato.setPointSizeF(font().pointSizeF() * (1 - passo * PassoRiduzione));
            const QRect riquadro = RiquadroDi(size(), frameWidth(), candidato, this, alignment());
            auto zoomata = Disponi(righeDisegno, candidato, this, riquadro.width(), QTextOption::ManualWrap);
            const bool entra = EntraComeDisegno(*disegno, riquadroDisegno.size(), *zoomata, riquadro.size());
            nuova->layout = std::move(zoomata);
            nuova->riquadro = riquadro;
            if (entra)
                break;
        }
    }
    // Zoomed, a line may end in a separator put there, which is not the text's.
    int aggiunti = 0;
    for (int n = 0; n < nuova->layout->lineCount(); ++n) {
        const QTextLine riga = nuova->layout->lineAt(n);
        const bool aggiunto = n < separatori.size() && separatori[n];
        const qreal rientro =
            alignment() & Qt::AlignHCenter ? (nuova->riquadro.width() - riga.horizontalAdvance()) / 2 : 0;
        nuova->rientri.append(rientro);
        nuova->righe.append({.riquadro = RiquadroRiga(riga).translated(nuova->riquadro.topLeft() + QPointF(rientro, 0)),
                             .inizio = riga.textStart() - aggiunti,
                             .lunghezza = riga.textLength() - (aggiunto ? 1 : 0)});
        aggiunti += aggiunto ? 1 : 0;
    }
    nuova->colorate = RigheColorate(*nuova->layout, colori);
    impaginazione = std::move(nuova);
    return *impaginazione;
}

void EtichettaDisegno::paintEvent(QPaintEvent* evento)
{
    // Only the top-aligned, word-wrapped, plain-text labels are laid out here; any other is Qt's.
    const Qt::Alignment orizzontale = alignment() & Qt::AlignHorizontal_Mask;
    if (!wordWrap() || textFormat() != Qt::PlainText || (alignment() & Qt::AlignVertical_Mask) != Qt::AlignTop
        || (orizzontale != Qt::AlignLeft && orizzontale != Qt::AlignHCenter)) {
        QLabel::paintEvent(evento);
        return;
    }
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
    qreal larghezza = 0;
    for (int n = 0; n < righe.layout->lineCount(); ++n)
        larghezza = std::max(larghezza, righe.layout->lineAt(n).naturalTextWidth());
    const qreal altezza = righe.righe.isEmpty() ? 0 : righe.righe.last().riquadro.bottom() - righe.riquadro.top();
    const bool ritaglia = larghezza > righe.riquadro.width() || altezza > righe.riquadro.height();
    // Whatever reaches out of the box, the border stays whole.
    pittore.setClipRect(contentsRect());
    const auto scrivi = [&](QPoint spostamento) {
        pittore.save();
        if (ritaglia)
            pittore.setClipRect(righe.riquadro.translated(spostamento), Qt::IntersectClip);
        for (int n = 0; n < righe.layout->lineCount(); ++n) {
            const QPointF posizione = QPointF(righe.riquadro.topLeft() + spostamento) + QPointF(righe.rientri[n], 0);
            if (righe.colorate.Vuote())
                righe.layout->lineAt(n).draw(&pittore, posizione);
            else
                righe.colorate.Disegna(pittore, n, posizione);
        }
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
