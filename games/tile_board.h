// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <array>
#include <functional>
#include <optional>

// Where a slot of the board is, in twips.
struct Posto
{
    qint16 left = 0;
    qint16 top = 0;

    bool operator==(const Posto&) const = default;
};

// Tile k belongs in slot k. segnoPosto is the slot the tile was dealt to or swapped into; it is
// what a drop is judged by, while left and top are where the screen draws the tile.
struct StatoTessera
{
    int indice = 0;
    qint16 left = 0;
    qint16 top = 0;
    std::optional<int> segnoPosto;
    bool bloccata = false;

    bool operator==(const StatoTessera&) const = default;
};

enum class EsitoRilascio { Ignorato, Giusto, Sbagliato };

// The six-tile board of the drag-and-drop games: deal, judging a drop, swap, lock, completion.
// It knows nothing of pictures or widgets; the screen places tiles where the board says.
class TavolaTessere
{
public:
    static constexpr int NumeroTessere = 6;

    TavolaTessere();

    void ImpostaPosti(const std::array<Posto, NumeroTessere>& posti);
    const std::array<Posto, NumeroTessere>& Posti() const { return posti; }

    // Deals every tile to a slot, taking one draw in [0, 1) per slot, and deals again with the next
    // six draws while every tile lands at home. It neither locks nor unlocks. An empty source
    // counts as always drawing 0; draws outside [0, 1) are clamped. A source that deals every
    // tile home GiriMassimi times in a row gets the first two tiles exchanged instead.
    void ScombiccheraPosti(const std::function<double()>& estrai);
    static constexpr int GiriMassimi = 16;

    // The dragged tile sorgente is let go over the tile bersaglio. stessoContenuto is the screen's
    // word that the two show the same thing, which makes the drop meaningless. The caller gives
    // feedback and then checks completion after Giusto or Sbagliato, never after Ignorato.
    EsitoRilascio Rilascia(int bersaglio, int sorgente, bool stessoContenuto);

    // True when every tile stands exactly on its own slot.
    bool Controlla() const;

    void SbloccaTutte();

    // An index outside 0..5 gives a tile with indice -1, so that a bad caller reads nothing real.
    const StatoTessera& LeggiTessera(int k) const;

    bool operator==(const TavolaTessere&) const = default;

private:
    void DistribuisciUnaVolta(const std::function<double()>& estrai);

    std::array<Posto, NumeroTessere> posti{};
    std::array<StatoTessera, NumeroTessere> tessere{};
};
