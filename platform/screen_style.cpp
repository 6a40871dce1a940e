// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/screen_style.h"

#include "platform/zoom.h"

#include <QHash>
#include <QPainter>
#include <QStyleOption>

#include <algorithm>

namespace {
// Every brush of every group: two palettes with the same key draw the same.
QByteArray ChiaveColori(const QPalette& tavolozza)
{
    QByteArray chiave;
    chiave.reserve(int(QPalette::NColorGroups) * int(QPalette::NColorRoles) * 12);
    for (int gruppo = 0; gruppo < QPalette::NColorGroups; ++gruppo)
        for (int ruolo = 0; ruolo < QPalette::NColorRoles; ++ruolo) {
            const QBrush& pennello = tavolozza.brush(QPalette::ColorGroup(gruppo), QPalette::ColorRole(ruolo));
            const QRgba64 colore = pennello.color().rgba64();
            const int stile = pennello.style();
            chiave.append(reinterpret_cast<const char*>(&colore), sizeof colore);
            chiave.append(reinterpret_cast<const char*>(&stile), sizeof stile);
        }
    return chiave;
}

const QPalette& TavolozzaCondivisa(const QPalette& tavolozza)
{
    static QHash<QByteArray, QPalette> condivise;
    const QByteArray chiave = ChiaveColori(tavolozza);
    auto trovata = condivise.constFind(chiave);
    if (trovata == condivise.cend())
        trovata = condivise.insert(chiave, tavolozza);
    return trovata.value();
}

// Where the style shows keyboard focus: the outline of a focused button, and the focus frame of
// everything else.
bool MostraFuoco(QStyle::PrimitiveElement elemento, const QStyleOption& opzione)
{
    if (!(opzione.state & QStyle::State_KeyboardFocusChange))
        return false;
    return elemento == QStyle::PE_FrameFocusRect
           || (elemento == QStyle::PE_PanelButtonCommand && (opzione.state & QStyle::State_HasFocus));
}

// The focus ring at the run's factor, over the style's own thin one, in the colour the style gives
// a focused outline.
void DisegnaAnelloFuoco(const QStyleOption& opzione, QPainter* pittore)
{
    QColor colore = opzione.palette.highlight().color().darker(125);
    if (colore.value() > 160)
        colore.setHsl(colore.hue(), colore.saturation(), 160);
    const int spessore = SpessoreZoom(2);
    const double meta = spessore / 2.0;
    pittore->save();
    pittore->setRenderHint(QPainter::Antialiasing);
    pittore->setPen(QPen(colore, spessore));
    pittore->setBrush(Qt::NoBrush);
    // The style's own outline is rounded by 2 pixels: a thick ring's outer edge rounded no more,
    // so that nothing of it shows outside.
    const double raggio = std::max(0.0, 2.0 - meta);
    pittore->drawRoundedRect(QRectF(opzione.rect).adjusted(meta, meta, -meta, -meta), raggio, raggio);
    pittore->restore();
}

// The option is the caller's own object, built for this one call; its palette is swapped for the
// call's length only.
class ConTavolozzaCondivisa
{
public:
    explicit ConTavolozzaCondivisa(const QStyleOption* opzione_) : opzione(const_cast<QStyleOption*>(opzione_))
    {
        if (opzione) {
            originale = opzione->palette;
            opzione->palette = TavolozzaCondivisa(originale);
        }
    }
    ~ConTavolozzaCondivisa()
    {
        if (opzione)
            opzione->palette = originale;
    }
    ConTavolozzaCondivisa(const ConTavolozzaCondivisa&) = delete;
    ConTavolozzaCondivisa& operator=(const ConTavolozzaCondivisa&) = delete;

private:
    QStyleOption* opzione;
    QPalette originale;
};
} // namespace

void StileTavolozzeCondivise::drawPrimitive(PrimitiveElement elemento, const QStyleOption* opzione, QPainter* pittore,
                                            const QWidget* widget) const
{
    const ConTavolozzaCondivisa condivisa(opzione);
    QProxyStyle::drawPrimitive(elemento, opzione, pittore, widget);
    // The style's ring is a pixel or two whatever the size of the button: zoomed, it grows with it.
    if (ZoomAttivo() && opzione && MostraFuoco(elemento, *opzione))
        DisegnaAnelloFuoco(*opzione, pittore);
}

void StileTavolozzeCondivise::drawControl(ControlElement elemento, const QStyleOption* opzione, QPainter* pittore,
                                          const QWidget* widget) const
{
    const ConTavolozzaCondivisa condivisa(opzione);
    QProxyStyle::drawControl(elemento, opzione, pittore, widget);
}

void StileTavolozzeCondivise::drawComplexControl(ComplexControl controllo, const QStyleOptionComplex* opzione,
                                                 QPainter* pittore, const QWidget* widget) const
{
    const ConTavolozzaCondivisa condivisa(opzione);
    QProxyStyle::drawComplexControl(controllo, opzione, pittore, widget);
}

int StileTavolozzeCondivise::pixelMetric(PixelMetric metrica, const QStyleOption* opzione, const QWidget* widget) const
{
    const int misura = QProxyStyle::pixelMetric(metrica, opzione, widget);
    if (!ZoomAttivo())
        return misura;
    switch (metrica) {
    case PM_ScrollBarExtent:
    case PM_ScrollBarSliderMin:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_RadioButtonLabelSpacing:
    case PM_CheckBoxLabelSpacing:
    case PM_DefaultFrameWidth:
    case PM_ButtonMargin:
    case PM_MenuBarItemSpacing:
    case PM_MenuBarHMargin:
    case PM_MenuBarVMargin:
    case PM_MenuBarPanelWidth:
    case PM_MessageBoxIconSize:
    case PM_ButtonIconSize:
        return PixelZoom(misura);
    default:
        return misura;
    }
}
