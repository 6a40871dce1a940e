// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/bench_modes.h"
#include "bench/bench_support.h"
#include "bench/fixture.h"

#include "games/game_screen.h"
#include "games/game_variants.h"
#include "games/picture_tile.h"
#include "platform/parallel_work.h"
#include "platform/picture.h"
#include "platform/zoom.h"
#include "shell/navigation.h"
#include "shell/services.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>

#include <cstdio>

namespace {
// Times the opening of the Form2 game zoomed on a 3840x2160 display against the same opening
// unzoomed on a 1920x1080 one, and judges the ratio of the two medians. BancoZoom finds the
// displays, then alternates the two cases, going back to the menu after each opening, and notes
// the sizes the first picture is shown and decoded at. Those decode sizes feed a second series,
// which runs six decodes with no window. It returns 2 when a display is lacking, 1 when the tale
// or an opening fails, and 0 otherwise, even when the ratio misses the limit.
constexpr double LimiteZoom = 1.2;
const QSize Display1080(1920, 1080);
const QSize Display4K(3840, 2160);

// QScreen::size() is in device-independent pixels, so a display with a scale factor is matched by
// its scaled size. The first match wins; null means there is none.
QScreen* SchermoDi(QSize dimensione)
{
    for (QScreen* schermo : QGuiApplication::screens())
        if (schermo->size() == dimensione)
            return schermo;
    return nullptr;
}

// Form2 built on the given display, so that its first paint is the whole display's.
void RegistraGiocoSu(QScreen* schermo)
{
    RegistraSchermo(
        Schermo::Gioco2,
        [schermo] {
            auto* gioco = new FormGioco(VarianteForm2);
            gioco->setScreen(schermo);
            return static_cast<FinestraSchermo*>(gioco);
        },
        [](const Impostazioni&) { return FormGioco::Area(VarianteForm2); });
}

// What the opening cannot go below: the six pictures alone, decoded side by side at the size
// shown, as the game decodes them; the time in ms.
double SoloDecodifiche(const QString& cartella, QSize dimensione)
{
    const double inizio = OraMs();
    // This relies on the call returning only when all six decodes are done: the lambda holds
    // references to the parameters, and the second clock reading must cover the last decode. Files
    // are numbered from 1, so k = 0 reads the picture ending in 1.
    EseguiInParallelo(6, [&](int k) {
        DecodificaFileStirato(
            QDir(cartella).filePath(QStringLiteral("immagini/%1%2.jpg").arg(NomeFiabaBanco).arg(k + 1)), dimensione);
    });
    return OraMs() - inizio;
}

// Finds the tile by the object name NomeGruppo gives it in games/game_screen.cpp; another name
// there would give an empty size here, not an error. Widget sizes are logical, so 300x200 at a
// device pixel ratio of 2 counts as 600x400.
QSize PrimoDisegno(FinestraSchermo* schermo)
{
    auto* tessera = schermo ? schermo->findChild<TesseraDisegno*>(QStringLiteral("Image1_0")) : nullptr;
    return tessera ? tessera->size() * tessera->devicePixelRatioF() : QSize();
}

// The size the first picture is decoded at: zoomed, that inside the tile's border.
QSize PrimaDecodifica(FinestraSchermo* schermo)
{
    auto* tessera = schermo ? schermo->findChild<TesseraDisegno*>(QStringLiteral("Image1_0")) : nullptr;
    if (!tessera)
        return {};
    return (ZoomAttivo() ? tessera->contentsRect().size() : tessera->size()) * tessera->devicePixelRatioF();
}
} // namespace

int BancoZoom(const QString& cartella)
{
    QScreen* schermo1080 = SchermoDi(Display1080);
    QScreen* schermo4K = SchermoDi(Display4K);
    if (!schermo1080 || !schermo4K) {
        std::fprintf(stderr, "servono due schermi, 1920x1080 e 3840x2160 (QT_QPA_PLATFORM=offscreen:configfile=...)\n");
        return 2;
    }
    ServiziBanco servizi(cartella);
    if (!CaricaFiabaBanco(cartella, NomeFiabaBanco)) {
        std::fprintf(stderr, "la fiaba del banco non si legge\n");
        return 1;
    }
    const double z = ZoomDellaCorsa(true, Display4K, AreeSchermi(Piattaforma().impostazioni));
    const int ripetizioni = 15;
    auto* menu = Apri(Schermo::Menu, nullptr);
    QList<double> spento, acceso, decodificheSpento, decodificheAcceso;
    QSize tesseraSpento, tesseraAcceso, decodificaSpento, decodificaAcceso;
    // Side by side, the first of each pair counting for nothing, so that caches and clock speed
    // treat both alike.
    for (int r = -1; r < ripetizioni; ++r) {
        for (const bool zoom : {false, true}) {
            // The zoom is set before the game is built, because the form asks for it while
            // creating its widgets.
            ApplicaZoom(zoom ? z : 1.0);
            RegistraGiocoSu(zoom ? schermo4K : schermo1080);
            double ms = 0;
            FinestraSchermo* gioco = Apri(Schermo::Gioco2, menu, &ms);
            (zoom ? tesseraAcceso : tesseraSpento) = PrimoDisegno(gioco);
            (zoom ? decodificaAcceso : decodificaSpento) = PrimaDecodifica(gioco);
            // Reset only after both sizes are read, since PrimaDecodifica asks whether the zoom is
            // active, and before the menu opens, so that the menu is built unzoomed in both cases.
            ApplicaZoom(1.0);
            menu = Apri(Schermo::Menu, gioco);
            if (ms < 0)
                return 1;
            if (r >= 0)
                (zoom ? acceso : spento) << ms;
        }
    }
    for (int r = -1; r < ripetizioni; ++r) {
        const double spente = SoloDecodifiche(cartella, decodificaSpento);
        const double accese = SoloDecodifiche(cartella, decodificaAcceso);
        if (r >= 0) {
            decodificheSpento << spente;
            decodificheAcceso << accese;
        }
    }
    std::printf("zoom %.2f at 3840x2160: pictures shown at %dx%d, against %dx%d at 1920x1080 with the setting off; "
                "both from %dx%d files\n",
                z, tesseraAcceso.width(), tesseraAcceso.height(), tesseraSpento.width(), tesseraSpento.height(),
                DimensioneFoto.width(), DimensioneFoto.height());
    // With medians of 200 ms off and 230 ms on the ratio is 1.15 and passes; 250 ms on gives 1.25,
    // a miss.
    const double rapporto = Mediana(acceso) / Mediana(spento);
    const double rapportoDecodifiche = Mediana(decodificheAcceso) / Mediana(decodificheSpento);
    StampaRisultato(9, QStringLiteral("open Form2, Adatta allo schermo on at 3840x2160"), Ms(Mediana(acceso)),
                    QStringLiteral("off at 1920x1080 %1").arg(Ms(Mediana(spento))), Volte(rapporto),
                    QStringLiteral("<= %1 x").arg(LimiteZoom, 0, 'f', 1),
                    rapporto <= LimiteZoom ? Verdetto::Pass : Verdetto::Miss);
    StampaRisultato(9,
                    QStringLiteral("the six scaled decodes alone, side by side, at %1x%2 (the floor)")
                        .arg(decodificaAcceso.width())
                        .arg(decodificaAcceso.height()),
                    Ms(Mediana(decodificheAcceso)),
                    QStringLiteral("at %1x%2 %3")
                        .arg(decodificaSpento.width())
                        .arg(decodificaSpento.height())
                        .arg(Ms(Mediana(decodificheSpento))),
                    Volte(rapportoDecodifiche), QString(), Verdetto::Info);
    return 0;
}
