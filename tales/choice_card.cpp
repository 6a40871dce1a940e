// SPDX-License-Identifier: GPL-3.0-or-later
#include "tales/choice_card.h"

#include "platform/controls.h"
#include "platform/zoom.h"

#include <QPainter>

namespace {
// At the design's size: three columns and two rows of cards fill the main menu's design area, so that
// zoomed the cards fill the display as the menu does.
constexpr int MargineDisegno = 8;
constexpr int LarghezzaDisegno = 150;
constexpr int AltezzaDisegno = 112;
// Two lines of the menu's caption font.
constexpr int AltezzaTitolo = 44;
constexpr int SpessoreBordo = 1;
constexpr int SpessoreEvidenza = 6;

const QColor ColoreEvidenza(0xE0, 0x60, 0x00);
const QColor ColoreBordo(0x80, 0x80, 0x80);
const QColor ColoreInAttesa(0xD8, 0xD8, 0xD8);
} // namespace

SchedaScelta::SchedaScelta(bool conTitolo_, QWidget* genitore) : QAbstractButton(genitore), conTitolo(conTitolo_)
{
    setFont(FontDesign(QStringLiteral("Arial"), 13.5, true));
    // The chooser keeps the keyboard's focus itself and moves the bright frame from card to card.
    setFocusPolicy(Qt::NoFocus);
    resize(Dimensione(conTitolo));
}

QSize SchedaScelta::Dimensione(bool conTitolo)
{
    const int altezza = MargineDisegno + AltezzaDisegno + MargineDisegno + (conTitolo ? AltezzaTitolo : 0);
    return {PixelZoom(LarghezzaDisegno + 2 * MargineDisegno), PixelZoom(altezza)};
}

QSize SchedaScelta::DimensioneDisegno()
{
    return {PixelZoom(LarghezzaDisegno), PixelZoom(AltezzaDisegno)};
}

QRect SchedaScelta::RiquadroDisegno() const
{
    return {QPoint(PixelZoom(MargineDisegno), PixelZoom(MargineDisegno)), DimensioneDisegno()};
}

void SchedaScelta::ImpostaIndice(int nuovo)
{
    indice = nuovo;
    disegno = QImage();
    setText(QString());
    update();
}

void SchedaScelta::ImpostaDisegno(const QImage& nuovo)
{
    disegno = nuovo;
    update();
}

void SchedaScelta::ImpostaEvidenziata(bool nuova)
{
    evidenziata = nuova;
    update();
}

void SchedaScelta::paintEvent(QPaintEvent*)
{
    QPainter pittore(this);
    pittore.fillRect(rect(), isDown() ? QColor(0xF0, 0xF0, 0xF0) : Qt::white);
    const QRect riquadro = RiquadroDisegno();
    if (disegno.isNull())
        pittore.fillRect(riquadro, ColoreInAttesa);
    else
        pittore.drawImage(riquadro, disegno);
    // A thin line around the picture, so that a white card stands out on the white of the card.
    pittore.setPen(QPen(ColoreBordo, 0));
    pittore.drawRect(QRectF(riquadro).adjusted(0.5, 0.5, -0.5, -0.5));
    if (conTitolo) {
        pittore.setPen(Qt::black);
        const QRect titolo(riquadro.left(), riquadro.bottom() + 1 + PixelZoom(MargineDisegno) / 2, riquadro.width(),
                           height() - riquadro.bottom() - PixelZoom(MargineDisegno));
        pittore.drawText(titolo, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text());
    }
    const int spessore = evidenziata ? PixelZoom(SpessoreEvidenza) : SpessoreZoom(SpessoreBordo);
    pittore.setPen(
        QPen(evidenziata ? ColoreEvidenza : ColoreBordo, spessore, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    pittore.setBrush(Qt::NoBrush);
    pittore.drawRect(QRectF(rect()).adjusted(spessore / 2.0, spessore / 2.0, -spessore / 2.0, -spessore / 2.0));
}
