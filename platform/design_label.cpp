// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/design_label.h"

#include "platform/coloured_lines.h"
#include "platform/text_fit.h"
#include "platform/twips.h"
#include "platform/zoom.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTextLayout>

#include <algorithm>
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

// The colours of a text kept for the words of it that show before the "…" a fit cut it with.
QList<QTextLayout::FormatRange> ColoriTroncati(const QList<QTextLayout::FormatRange>& colori, const QString& scritto,
                                               const QString& mostrata)
{
    const QString parte = mostrata.endsWith(QStringLiteral("…")) ? mostrata.chopped(1) : mostrata;
    const qsizetype inizio = scritto.indexOf(parte);
    QList<QTextLayout::FormatRange> tenuti;
    if (inizio < 0)
        return tenuti;
    for (QTextLayout::FormatRange colore : colori) {
        const int da = std::max<int>(0, colore.start - int(inizio));
        const int a = std::min<int>(int(parte.size()), colore.start + colore.length - int(inizio));
        if (a <= da)
            continue;
        colore.start = da;
        colore.length = a - da;
        tenuti.append(colore);
    }
    return tenuti;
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

QSize EtichettaDisegno::MisuraDisegno() const
{
    if (misuraTwip.isValid() && size() == QSize(Twip(misuraTwip.width()), Twip(misuraTwip.height())))
        return QSize(PixelDisegno(misuraTwip.width()), PixelDisegno(misuraTwip.height()));
    const double z = FattoreZoom();
    if (z != 1.0)
        return QSize(int(std::lround(width() / z)), int(std::lround(height() / z)));
    return size();
}

QFont EtichettaDisegno::FontDisegno(const QFont& font)
{
    const double z = FattoreZoom();
    if (z == 1.0)
        return font;
    QFont disegno = font;
    disegno.setPointSizeF(std::round(font.pointSizeF() / z * 100) / 100);
    // Spacing is set in pixels, which grow with the zoom as the point size does.
    if (font.letterSpacingType() == QFont::AbsoluteSpacing && font.letterSpacing() != 0)
        disegno.setLetterSpacing(QFont::AbsoluteSpacing, font.letterSpacing() / z);
    if (font.wordSpacing() != 0)
        disegno.setWordSpacing(font.wordSpacing() / z);
    return disegno;
}

void EtichettaDisegno::MostraFrase(const QString& testo, const QFont& font, bool adatta)
{
    MostraFrase(testo, testo, {}, font, adatta);
}

void EtichettaDisegno::MostraFrase(const QString& testo, const QString& scritto,
                                   const QList<QTextLayout::FormatRange>& colori, const QFont& font, bool adatta)
{
    frase = testo;
    mostrata = scritto;
    QFont scelto = font;
    if (adatta) {
        const FraseAdattata adattata = AdattaFrase(scritto, FontDisegno(font),
                                                   {.dimensione = MisuraDisegno(),
                                                    .cornice = frameWidth() > 0 ? CorniceDisegno : 0,
                                                    .allineamento = alignment()});
        mostrata = adattata.testo;
        if (adattata.ridotta) {
            // Back at the run's zoom, from the design's size the rule settled on.
            const double z = FattoreZoom();
            scelto.setPointSizeF(adattata.font.pointSizeF() * z);
            if (adattata.font.letterSpacingType() == QFont::AbsoluteSpacing)
                scelto.setLetterSpacing(QFont::AbsoluteSpacing, adattata.font.letterSpacing() * z);
            scelto.setWordSpacing(adattata.font.wordSpacing() * z);
        }
    }
    formati = mostrata == scritto ? colori : ColoriTroncati(colori, scritto, mostrata);
    testoFormati = mostrata;
    impaginazione.reset();
    setFont(scelto);
    setText(mostrata);
    // What a screen reader says: the sentence, not its capitals and dots or its cut.
    setAccessibleName(mostrata == testo ? QString() : testo);
    update();
}

QString EtichettaDisegno::Frase() const
{
    return text() == mostrata ? frase : text();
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
    const QString testo = TestoComeEtichetta(text());

    // What a label of the design's size, at the design's point size, makes of the text.
    const QFont fontDisegno = FontDisegno(font());
    const QSize etichettaDisegno = MisuraDisegno();
    const int corniceDisegno = frameWidth() > 0 ? CorniceDisegno : 0;
    const QRect riquadroDisegno = RiquadroScrittura(etichettaDisegno, corniceDisegno, fontDisegno, this, alignment());
    std::unique_ptr<QTextLayout> disegno =
        DisponiTesto(testo, fontDisegno, this, riquadroDisegno.width(), QTextOption::WordWrap);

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
            const QRect riquadro = RiquadroScrittura(size(), frameWidth(), candidato, this, alignment());
            auto zoomata = DisponiTesto(righeDisegno, candidato, this, riquadro.width(), QTextOption::ManualWrap);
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
