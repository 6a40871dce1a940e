// SPDX-License-Identifier: GPL-3.0-or-later
#include "authoring/tale_booklet.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace {

// Sizes in points, read at a child's arm's length.
constexpr double PuntiTitolo = 34;
constexpr double PuntiAutore = 20;
constexpr double PuntiBrano = 24;

// The size is in points, so the device's resolution decides how large it is drawn: at the PDF's
// 150 dots per inch, 24 points become 24 / 72 * 150 = 50 units.
QFont Carattere(double punti, bool grassetto)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(punti);
    font.setBold(grassetto);
    return font;
}

// The picture as large as it fits in the box, its shape kept, centred.
void DisegnaDentro(QPainter& pittore, const QImage& immagine, const QRectF& scatola)
{
    // A tale may lack its photo or some of its pictures: the box then stays blank and the text
    // keeps its place.
    if (immagine.isNull())
        return;
    // Small pictures are enlarged as well as large ones reduced: 400 x 300 in a box of 1000 x 1000
    // becomes 1000 x 750.
    QSizeF misura = QSizeF(immagine.size()).scaled(scatola.size(), Qt::KeepAspectRatio);
    QRectF posto(QPointF(0, 0), misura);
    posto.moveCenter(scatola.center());
    pittore.drawImage(posto, immagine);
}

// The bands are fractions of the page height: title from 8% to 33%, author from 36% to 46%, photo
// from 50% to 90%. The title sits at the bottom of its band and the author at the top of the next,
// so they stay close however many lines the title takes.
void DisegnaCopertina(QPainter& pittore, const QRectF& pagina, const Libretto& libretto)
{
    pittore.setFont(Carattere(PuntiTitolo, true));
    const QRectF titolo(pagina.left(), pagina.top() + pagina.height() * 0.08, pagina.width(), pagina.height() * 0.25);
    pittore.drawText(titolo, Qt::AlignHCenter | Qt::AlignBottom | Qt::TextWordWrap, libretto.titolo);
    pittore.setFont(Carattere(PuntiAutore, false));
    const QRectF autore(pagina.left(), titolo.bottom() + pagina.height() * 0.03, pagina.width(), pagina.height() * 0.1);
    pittore.drawText(autore, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, libretto.autore);
    DisegnaDentro(pittore, libretto.foto,
                  QRectF(pagina.left() + pagina.width() * 0.25, autore.bottom() + pagina.height() * 0.04,
                         pagina.width() * 0.5, pagina.height() * 0.4));
}

void DisegnaBrano(QPainter& pittore, const QRectF& pagina, const QImage& disegno, const QString& brano)
{
    const QRectF sopra(pagina.left(), pagina.top(), pagina.width(), pagina.height() * 0.55);
    DisegnaDentro(pittore, disegno, sopra);
    pittore.setFont(Carattere(PuntiBrano, false));
    const QRectF sotto(pagina.left(), sopra.bottom() + pagina.height() * 0.05, pagina.width(), pagina.height() * 0.4);
    pittore.drawText(sotto, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, brano);
}

} // namespace

bool DisegnaLibretto(QPagedPaintDevice& foglio, const Libretto& libretto)
{
    QPainter pittore;
    if (!pittore.begin(&foglio))
        return false;
    pittore.setRenderHint(QPainter::SmoothPixmapTransform);
    pittore.setRenderHint(QPainter::Antialiasing);
    // The page's printable area, in the painter's own units.
    const QRectF pagina(QPointF(0, 0), QSizeF(pittore.viewport().size()));
    DisegnaCopertina(pittore, pagina, libretto);
    for (size_t k = 0; k < libretto.brani.size(); ++k) {
        // The painter starts on the first page, which the cover has taken, so a page is added
        // before each part and never after the last: seven pages in all.
        if (!foglio.newPage()) {
            pittore.end();
            return false;
        }
        DisegnaBrano(pittore, pagina, libretto.disegni[k], libretto.brani[k]);
    }
    return pittore.end();
}

QByteArray LibrettoPdf(const Libretto& libretto)
{
    QByteArray dati;
    QBuffer uscita(&dati);
    uscita.open(QIODevice::WriteOnly);
    {
        // The writer sends its output through uscita into dati, so both are declared outside this
        // block and outlive it.
        QPdfWriter scrittore(&uscita);
        scrittore.setTitle(libretto.titolo);
        scrittore.setCreator(QStringLiteral("Fiabe di Valdorsa"));
        // Set before painting starts, because the drawing measures its page from the painter's
        // viewport: A4 less the margins is 180 x 267 mm, about 1063 x 1577 units.
        scrittore.setResolution(150);
        scrittore.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                                            QPageLayout::Millimeter));
        // A failed drawing gives an empty array, not the part of the file already in dati.
        if (!DisegnaLibretto(scrittore, libretto))
            return {};
    }
    return dati;
}
