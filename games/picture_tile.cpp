#include "games/picture_tile.h"

#include "platform/parallel_work.h"
#include "platform/picture.h"
#include "platform/zoom.h"

#include <QFileInfo>
#include <QPainter>

#include <vector>

TesseraDisegno::TesseraDisegno(QWidget* genitore) : QFrame(genitore)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(SpessoreZoom(1));
    QPalette tavolozza = palette();
    for (QPalette::ColorRole ruolo : {QPalette::WindowText, QPalette::Window, QPalette::Light, QPalette::Dark})
        tavolozza.setColor(QPalette::Disabled, ruolo, tavolozza.color(QPalette::Active, ruolo));
    setPalette(tavolozza);
}

void TesseraDisegno::ImpostaDisegno(std::shared_ptr<const QImage> nuovo)
{
    disegno = std::move(nuovo);
    update();
}

void TesseraDisegno::paintEvent(QPaintEvent* evento)
{
    if (disegno && !disegno->isNull()) {
        QPainter pittore(this);
        pittore.drawImage(contentsRect(), *disegno);
    }
    QFrame::paintEvent(evento);
}

namespace {
// Drawn on the user-interface thread only: text needs the fonts of the application.
std::shared_ptr<const QImage> DisegnoOSegnaposto(QImage immagine, const QString& percorso, QSize dimensione)
{
    if (!immagine.isNull())
        return std::make_shared<const QImage>(std::move(immagine));
    QImage segnaposto(dimensione.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    segnaposto.fill(Qt::white);
    QPainter pittore(&segnaposto);
    QFont font = pittore.font();
    font.setPixelSize(PixelZoom(11));
    pittore.setFont(font);
    pittore.setPen(QColor(90, 90, 90));
    pittore.drawText(segnaposto.rect().adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWrapAnywhere,
                     QFileInfo(percorso).fileName());
    pittore.end();
    return std::make_shared<const QImage>(std::move(segnaposto));
}
} // namespace

QList<std::shared_ptr<const QImage>> CaricaDisegniTessere(const QList<RichiestaDisegno>& richieste)
{
    std::vector<QImage> decodificati(size_t(richieste.size()));
    EseguiInParallelo(int(richieste.size()), [&](int k) {
        decodificati[size_t(k)] = DecodificaFileStirato(richieste[k].percorso, richieste[k].dimensione);
    });
    QList<std::shared_ptr<const QImage>> disegni;
    disegni.reserve(richieste.size());
    for (qsizetype k = 0; k < richieste.size(); ++k)
        disegni << DisegnoOSegnaposto(std::move(decodificati[size_t(k)]), richieste[k].percorso,
                                      richieste[k].dimensione);
    return disegni;
}
