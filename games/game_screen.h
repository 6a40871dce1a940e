// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "games/game_element.h"
#include "games/game_variants.h"
#include "games/tile_board.h"
#include "platform/screen_window.h"

#include <array>

class GruppoTrascinabile;
class GiocoConTastiera;
class PannelloAutore;
class PartitaRegistrata;
class QLabel;
class QPushButton;

// One of the four drag-and-drop games, as its variant describes it: six tiles dealt onto six
// slots, the fixed pictures or sentences, the scores with their faces, "Riprova" and the
// author panel.
class FormGioco : public FinestraSchermo
{
    Q_OBJECT
public:
    explicit FormGioco(const VarianteGioco& variante, QWidget* genitore = nullptr);
    static AreaDisegno Area(const VarianteGioco& variante);

    const TavolaTessere& Tavola() const { return tavola; }

    void ScombiccheraPosti();
    void Controlla();

protected:
    void RichiestaChiusura() override;
    void Attiva() override;

private:
    void PreparaGioco();
    using Elementi = std::array<ElementoGioco*, TavolaTessere::NumeroTessere>;
    void CaricaParti(const Elementi& elementi);
    void PosizionaTessere();

    void Tessere_DragDrop(int bersaglio, QWidget* sorgente);
    void Command1_Click();
    void RispostaGiusta();
    void RispostaSbagliata();
    void AzzeraPunteggi();

    const VarianteGioco& variante;
    TavolaTessere tavola;
    Elementi tessere{};
    Elementi fissi{};
    GruppoTrascinabile* gruppo;
    QPushButton* command1;
    QLabel* comandoIconaSi;
    QLabel* comandoIconaNo;
    QLabel* etichettaEsatti;
    QLabel* etichettaErrati;
    PannelloAutore* frame1;
    // Only with keyboard play on.
    GiocoConTastiera* tastiera = nullptr;
    // With gentler answers, a wrong answer not yet followed by a right one.
    bool dopoErrore = false;
    PartitaRegistrata* partita;
};
