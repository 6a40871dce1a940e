// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/tile_board.h"

#include "platform/random_source.h"

#include <utility>

namespace {

bool IndiceValido(int k)
{
    return k >= 0 && k < TavolaTessere::NumeroTessere;
}

} // namespace

TavolaTessere::TavolaTessere()
{
    for (int k = 0; k < NumeroTessere; ++k)
        tessere[k].indice = k;
}

void TavolaTessere::ImpostaPosti(const std::array<Posto, NumeroTessere>& nuovi)
{
    posti = nuovi;
}

void TavolaTessere::ScombiccheraPosti(const std::function<double()>& estrai)
{
    // A board dealt solved would judge the child's first drop wrong while announcing completion
    // (about one deal in 65), so such a deal is dealt again from the draws that follow.
    for (int giro = 0; giro < GiriMassimi; ++giro) {
        DistribuisciUnaVolta(estrai);
        if (!Controlla())
            return;
    }
    // Only a broken source gets here (a uniform one fails this often about once in 10^29 deals):
    // exchange the first two tiles rather than loop for ever.
    std::swap(tessere[0].segnoPosto, tessere[1].segnoPosto);
    std::swap(tessere[0].left, tessere[1].left);
    std::swap(tessere[0].top, tessere[1].top);
}

void TavolaTessere::DistribuisciUnaVolta(const std::function<double()>& estrai)
{
    for (StatoTessera& tessera : tessere)
        tessera.segnoPosto.reset();
    // One draw per slot, the last slot included, so that every deal takes the same number of
    // draws from the shared sequence whatever the tiles already dealt.
    for (int i = 0; i < NumeroTessere; ++i) {
        int b = IndiceCasuale(estrai ? estrai() : 0.0, NumeroTessere);
        while (tessere[b].segnoPosto.has_value())
            b = (b + 1) % NumeroTessere;
        tessere[b].top = posti[i].top;
        tessere[b].left = posti[i].left;
        tessere[b].segnoPosto = i;
    }
}

EsitoRilascio TavolaTessere::Rilascia(int bersaglio, int sorgente, bool stessoContenuto)
{
    if (stessoContenuto)
        return EsitoRilascio::Ignorato;
    // The drag layer never delivers these; refusing them keeps the board a permutation of slots.
    if (!IndiceValido(bersaglio) || !IndiceValido(sorgente) || bersaglio == sorgente)
        return EsitoRilascio::Ignorato;
    StatoTessera& t = tessere[bersaglio];
    StatoTessera& s = tessere[sorgente];
    if (t.bloccata || s.bloccata)
        return EsitoRilascio::Ignorato;

    // Right when the target stands on the dragged tile's home slot.
    if (t.segnoPosto != s.indice)
        return EsitoRilascio::Sbagliato;

    t.segnoPosto = s.segnoPosto;
    s.bloccata = true;
    const qint16 topSorgente = s.top;
    const qint16 leftSorgente = s.left;
    s.left = t.left;
    s.top = t.top;
    t.top = topSorgente;
    t.left = leftSorgente;
    return EsitoRilascio::Giusto;
}

bool TavolaTessere::Controlla() const
{
    for (int k = 0; k < NumeroTessere; ++k) {
        if (tessere[k].top != posti[k].top || tessere[k].left != posti[k].left)
            return false;
    }
    return true;
}

void TavolaTessere::SbloccaTutte()
{
    for (StatoTessera& tessera : tessere)
        tessera.bloccata = false;
}

const StatoTessera& TavolaTessere::LeggiTessera(int k) const
{
    static const StatoTessera nessuna{-1, 0, 0, std::nullopt, false};
    return IndiceValido(k) ? tessere[k] : nessuna;
}
