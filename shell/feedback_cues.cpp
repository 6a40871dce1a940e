// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/feedback_cues.h"

#include "platform/colors.h"
#include "platform/data_file.h"
#include "platform/random_source.h"
#include "platform/sound.h"
#include "shell/read_aloud.h"
#include "shell/services.h"

#include <QString>

// Picks random background colours and plays the sounds for right and wrong answers. The colour and
// the right sound draw from the same random source, so an extra draw in one changes what the other
// gets. Both sounds silence the voice before they start.
QList<std::uint32_t> TavolozzaGentile(const QColor& testo)
{
    // Red is the low byte and blue the third, the reverse of Qt's own 0xRRGGBB order.
    constexpr std::uint32_t RossoPuro = 0x000000FF;
    constexpr std::uint32_t BluPuro = 0x00FF0000;
    QList<std::uint32_t> tenui;
    for (const std::uint32_t valore : ModuloColoriSuoni::Tavolozza)
        if (valore != RossoPuro && valore != BluPuro && RapportoContrasto(ColoreDaValore(valore), testo) >= 4.5)
            tenui << valore;
    return tenui;
}

double ColoreCasuale()
{
    if (Piattaforma().impostazioni.rispostaGentile) {
        // Every screen that takes a random background writes on it in the window-text colour.
        const QList<std::uint32_t> tenui = TavolozzaGentile(ColoreDaValore(ColoriSistema::TestoFinestra));
        if (!tenui.isEmpty())
            return static_cast<double>(tenui[IndiceCasuale(Piattaforma().casuale->Estrai(), int(tenui.size()))]);
    }
    // The 18 must stay equal to the size of Tavolozza.
    const int voce = IndiceCasuale(Piattaforma().casuale->Estrai(), 18);
    return static_cast<double>(ModuloColoriSuoni::Tavolozza[voce]);
}

void SuonoGiusto()
{
    // Indices 0 to 3 become sounds 1 to 4.
    const int k = IndiceCasuale(Piattaforma().casuale->Estrai(), 4) + 1;
    // A cue is never drowned by a reading.
    FermaVoce();
    Piattaforma().suono->SuonaWav(PercorsoDati(FileDati::SuonoGiusto(k)));
}

void SuonoSbagliato()
{
    FermaVoce();
    Piattaforma().suono->SuonaWav(PercorsoDati(FileDati::SuonoSbagliato()));
}
