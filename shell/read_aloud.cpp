// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/read_aloud.h"

#include "platform/built_in_picture.h"
#include "platform/design_label.h"
#include "platform/speaker_mark.h"
#include "platform/voice.h"
#include "platform/zoom.h"
#include "shell/services.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointingDevice>
#include <QTimer>

#include <utility>

namespace {
// Long enough that a pointer passing over the buttons reads none of them.
constexpr int SostaMs = 500;
// What the style puts between a button's icon and its caption, whatever the font, and the few
// pixels to spare that a button is widened by besides.
constexpr int SpazioStile = 4;
constexpr int SpazioInPiu = 4;

class LetturaPulsante : public QObject
{
public:
    LetturaPulsante(QAbstractButton* pulsante_, Narratore* voce_, std::function<QString()> registrazione_)
        : QObject(pulsante_), pulsante(pulsante_), voce(voce_), registrazione(std::move(registrazione_))
    {
        sosta.setSingleShot(true);
        sosta.setInterval(SostaMs);
        connect(&sosta, &QTimer::timeout, this, [this] {
            // A button with no caption yet has nothing to read, and a finger on it still presses it.
            if (pulsante->text().isEmpty())
                return;
            if (registrazione)
                voce->LeggiConRegistrazione(pulsante->text(), registrazione());
            else
                voce->Leggi(pulsante->text());
            tenuto = dito;
        });
        pulsante->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* evento) override
    {
        switch (evento->type()) {
        case QEvent::Enter:
            sosta.start();
            break;
        case QEvent::Leave:
            sosta.stop();
            break;
        case QEvent::MouseButtonPress: {
            const auto* mouse = static_cast<QMouseEvent*>(evento);
            dito = mouse->pointingDevice()->type() == QInputDevice::DeviceType::TouchScreen;
            tenuto = false;
            if (dito)
                sosta.start();
            else
                sosta.stop();
            break;
        }
        case QEvent::MouseButtonRelease:
            sosta.stop();
            dito = false;
            if (tenuto) {
                // The finger was held to hear the caption: the button is let go without a click.
                tenuto = false;
                pulsante->setDown(false);
                return true;
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    QAbstractButton* pulsante;
    Narratore* voce;
    std::function<QString()> registrazione;
    QTimer sosta;
    bool dito = false;
    bool tenuto = false;
};
} // namespace

Narratore* VoceAttiva()
{
    Narratore* voce = Piattaforma().voce;
    if (!Piattaforma().impostazioni.leggiAdAltaVoce || !voce || !voce->Disponibile())
        return nullptr;
    return voce;
}

void FermaVoce()
{
    if (Narratore* voce = Piattaforma().voce; voce && Piattaforma().impostazioni.leggiAdAltaVoce)
        voce->Ferma();
}

void AggiungiLetturaFrase(QLabel* frase)
{
    Narratore* voce = VoceAttiva();
    if (!voce)
        return;
    auto* segno = new SegnoAltoparlante(frase);
    // A tile cut short to fit, or written in capitals or syllables, is read as the tale writes it.
    QObject::connect(segno, &SegnoAltoparlante::Premuto, frase, [voce, frase] {
        const auto* tessera = dynamic_cast<const EtichettaDisegno*>(frase);
        voce->Leggi(tessera ? tessera->Frase() : frase->text());
    });
}

void AggiungiLetturaSosta(QAbstractButton* pulsante, std::function<QString()> registrazione)
{
    if (Narratore* voce = VoceAttiva())
        new LetturaPulsante(pulsante, voce, std::move(registrazione));
}

int AggiungiLetturaPulsante(QAbstractButton* pulsante, const QString& pittogramma, const QString& pittogrammaGrande)
{
    if (!VoceAttiva())
        return 0;
    const int lato = pulsante->height() * 3 / 4;
    AggiungiLetturaSosta(pulsante);
    if (!ZoomAttivo()) {
        pulsante->setIcon(QIcon(pittogramma));
        pulsante->setIconSize(QSize(lato, lato));
        return lato + SpazioStile + SpazioInPiu;
    }
    // Qt never enlarges an icon's picture: zoomed, the large drawing is drawn down to the icon's
    // pixels, so that the pictogram grows with its button. The style's few pixels before the
    // caption stay as they are; the icon brings the rest of their zoomed room, clear, on its right.
    const int aggiunta = PixelZoom(SpazioStile) - SpazioStile;
    const qreal rapporto = pulsante->devicePixelRatioF();
    QPixmap icona(QSize(lato + aggiunta, lato) * rapporto);
    icona.fill(Qt::transparent);
    QPainter(&icona).drawPixmap(0, 0, DisegnoRidotto(pittogrammaGrande, QSize(lato, lato) * rapporto));
    icona.setDevicePixelRatio(rapporto);
    pulsante->setIcon(QIcon(icona));
    pulsante->setIconSize(QSize(lato + aggiunta, lato));
    return lato + aggiunta + SpazioStile + SpazioInPiu;
}
