#include "games/picture_tile.h"

#include "platform/picture.h"

#include <QFileInfo>
#include <QPainter>

TesseraDisegno::TesseraDisegno(QWidget* genitore) : QFrame(genitore)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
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

std::shared_ptr<const QImage> CaricaDisegnoTessera(const QString& percorso, QSize dimensione)
{
    if (const EsitoDisegno esito = CaricaDisegno(percorso); esito.disegno) {
        QImage immagine = esito.disegno->DecodificaStirato(dimensione);
        if (!immagine.isNull())
            return std::make_shared<const QImage>(std::move(immagine));
    }
    QImage segnaposto(dimensione.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    segnaposto.fill(Qt::white);
    QPainter pittore(&segnaposto);
    QFont font = pittore.font();
    font.setPixelSize(11);
    pittore.setFont(font);
    pittore.setPen(QColor(90, 90, 90));
    pittore.drawText(segnaposto.rect().adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWrapAnywhere,
                     QFileInfo(percorso).fileName());
    pittore.end();
    return std::make_shared<const QImage>(std::move(segnaposto));
}
