// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/author_panel.h"

#include "platform/colors.h"
#include "platform/controls.h"
#include "platform/data_file.h"
#include "platform/design_label.h"
#include "platform/log_categories.h"
#include "platform/picture.h"
#include "platform/reading_font.h"
#include "platform/twips.h"
#include "platform/zoom.h"
#include "shell/services.h"
#include "shell/shared_state.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

#include <cmath>

PannelloAutore::PannelloAutore(int left, int top, QWidget* genitore)
    : QFrame(genitore), image10(new QLabel(this)), label2(new EtichettaDisegno(this))
{
    setObjectName(QStringLiteral("Frame1"));
    setGeometry(RettangoloTwip(left, top, 5775, 4695));
    setFrameStyle(QFrame::Box | QFrame::Sunken);
    setLineWidth(SpessoreZoom(1));
    setAutoFillBackground(true);
    ImpostaColori(this, {{QPalette::Window, ColoreDaValore(ColoriSistema::FacciaPulsante)},
                         {QPalette::WindowText, ColoreDaValore(ColoriSistema::TestoPulsante)}});

    image10->setObjectName(QStringLiteral("Image10"));
    image10->setGeometry(RettangoloTwip(1680, 240, 2010, 2550));

    label2->setObjectName(QStringLiteral("Label2"));
    label2->ImpostaRettangoloTwip(QRect(120, 3840, 5415, 615));
    label2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label2->setWordWrap(true);
    // An author's name is shown as the tale file writes it, even where it looks like markup.
    label2->setTextFormat(Qt::PlainText);
    label2->setFont(FontLettura(FontDesign(QStringLiteral("Arial"), 9.75, true)));

    // A click on the photo or the caption is a click on the panel.
    image10->setAttribute(Qt::WA_TransparentForMouseEvents);
    label2->setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

bool PannelloAutore::CaricaFoto(const QString& percorso)
{
    const EsitoDisegno esito = CaricaDisegnoSenzaBloccare(percorso);
    if (!esito.disegno) {
        qCWarning(RegistroDati).noquote() << "author photo" << percorso << "not shown:" << esito.errore;
        return false;
    }
    const QImage foto = esito.disegno->DecodificaNaturale();
    if (foto.isNull()) {
        qCWarning(RegistroDati).noquote() << "author photo" << percorso << "not shown: too large to decode";
        return false;
    }
    if (!ZoomAttivo()) {
        image10->setPixmap(QPixmap::fromImage(foto));
        // At its own size from the same top-left corner; the frame cuts off what reaches past it.
        image10->resize(foto.size());
        return true;
    }
    // Zoomed, only the part the frame shows is enlarged, at the display's own pixels: a large
    // photo at four times its size would not fit in memory, and the frame cuts it off anyway.
    const QSize mostrata(PixelZoom(foto.width()), PixelZoom(foto.height()));
    const QRect visibile = QRect(QPoint(), mostrata).intersected(QRect(-image10->pos(), size()));
    const QRect daFoto =
        QRect(int(visibile.x() / FattoreZoom()), int(visibile.y() / FattoreZoom()),
              int(std::ceil(visibile.width() / FattoreZoom())), int(std::ceil(visibile.height() / FattoreZoom())))
            .intersected(foto.rect());
    const qreal rapporto = devicePixelRatioF();
    QPixmap disegno = QPixmap::fromImage(
        foto.copy(daFoto).scaled(visibile.size() * rapporto, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    disegno.setDevicePixelRatio(rapporto);
    image10->setPixmap(disegno);
    image10->resize(visibile.size());
    return true;
}

void PannelloAutore::MostraAutore()
{
    // The name fits its place in the reading style; from the design's font each time, as the
    // fitted one may be smaller.
    label2->MostraFrase(Stato().DatiFiaba(2), FontLettura(FontDesign(QStringLiteral("Arial"), 9.75, true)),
                        StileLetturaDellaCorsa().Attivo());
    if (!CaricaFoto(PercorsoDati(FileDati::Fotografia(Stato().NomeFoto())))
        && !CaricaFoto(PercorsoDati(FileDati::FotografiaRiserva()))) {
        // With the fallback photo gone too, the name alone still tells who wrote the tale.
        image10->clear();
        image10->resize(Twip(2010), Twip(2550));
    }
    // The name stays readable over a tall photo.
    label2->raise();
    raise();
    show();
}

void PannelloAutore::mousePressEvent(QMouseEvent* evento)
{
    if (evento->button() != Qt::LeftButton) {
        QFrame::mousePressEvent(evento);
        return;
    }
    premuto = true;
    evento->accept();
}

void PannelloAutore::mouseReleaseEvent(QMouseEvent* evento)
{
    if (evento->button() != Qt::LeftButton) {
        QFrame::mouseReleaseEvent(evento);
        return;
    }
    // A click is a press and a release over the panel: a press dragged away is not one.
    const bool clic = premuto && rect().contains(evento->position().toPoint());
    premuto = false;
    evento->accept();
    if (clic)
        hide();
}
