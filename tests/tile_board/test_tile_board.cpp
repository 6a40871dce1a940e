// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/tile_board.h"
#include "tests/support/board_string.h"
#include "tests/support/scripted_draws.h"

#include <QList>
#include <QString>
#include <QTest>

#include <cmath>
#include <limits>
#include <random>

namespace {

// The slots of the first picture game: two rows of three.
constexpr std::array<Posto, 6> PostiForm2 = {
    {{120, 120}, {2760, 120}, {5400, 120}, {120, 3600}, {2760, 3600}, {5400, 3600}}};

const double QuasiUno = std::nextafter(1.0, 0.0);

TavolaTessere TavolaDistribuita(const QList<double>& estrazioni)
{
    TavolaTessere tavola;
    tavola.ImpostaPosti(PostiForm2);
    CopioneEstrazioni copione(estrazioni);
    tavola.ScombiccheraPosti([&copione] { return copione.Estrai(); });
    return tavola;
}

// The slot whose position tile k stands on, -1 when it stands on none.
int PostoSotto(const TavolaTessere& tavola, int k)
{
    const StatoTessera& tessera = tavola.LeggiTessera(k);
    for (int i = 0; i < 6; ++i) {
        if (tavola.Posti()[i].left == tessera.left && tavola.Posti()[i].top == tessera.top)
            return i;
    }
    return -1;
}

// For each tile in turn, the slot it stands on.
QList<int> Disposizione(const TavolaTessere& tavola)
{
    QList<int> posti;
    for (int k = 0; k < 6; ++k)
        posti.append(PostoSotto(tavola, k));
    return posti;
}

QList<int> Bloccate(const TavolaTessere& tavola)
{
    QList<int> bloccate;
    for (int k = 0; k < 6; ++k) {
        if (tavola.LeggiTessera(k).bloccata)
            bloccate.append(k);
    }
    return bloccate;
}

// What must hold after any deal and any sequence of drops. Empty when it holds.
QString ViolazioneInvarianti(const TavolaTessere& tavola)
{
    QList<int> occupati(6, 0);
    for (int k = 0; k < 6; ++k) {
        const StatoTessera& tessera = tavola.LeggiTessera(k);
        const int posto = PostoSotto(tavola, k);
        if (tessera.indice != k)
            return QStringLiteral("tile %1 calls itself %2").arg(k).arg(tessera.indice);
        if (posto < 0)
            return QStringLiteral("tile %1 stands on no slot").arg(k);
        if (++occupati[posto] > 1)
            return QStringLiteral("two tiles on slot %1").arg(posto);
        if (tessera.bloccata && posto != k)
            return QStringLiteral("locked tile %1 away from home").arg(k);
        if (!tessera.bloccata && tessera.segnoPosto != posto)
            return QStringLiteral("tile %1 stands on slot %2 but is marked otherwise").arg(k).arg(posto);
    }
    return {};
}

} // namespace

class TestTavolaTessere : public QObject
{
    Q_OBJECT

private slots:
    void dealPutsTilesWhereDrawsSay_data();
    void dealPutsTilesWhereDrawsSay();
    void unsolvedDealTakesSixDraws();
    void solvedDealIsDealtAgainWithFreshDraws_data();
    void solvedDealIsDealtAgainWithFreshDraws();
    void sourceThatAlwaysDealsHomeStillGivesUnsolvedBoard();
    void rightDropSwapsAndLocksDraggedTile();
    void swappedPairComesHomeInOneDrop();
    void wrongDropMovesNothing_data();
    void wrongDropMovesNothing();
    void ignoredDropChangesNothing_data();
    void ignoredDropChangesNothing();
    void lastRightDropCompletesBoard();
    void completeBoardJudgesEveryFurtherDropWrong();
    void randomDropsKeepTilesOnDistinctSlots();
    void retryDealsAnewAndUnlocksAll();
    void readingTileOutsideBoardGivesNoTile();
};

void TestTavolaTessere::dealPutsTilesWhereDrawsSay_data()
{
    QTest::addColumn<QList<double>>("estrazioni");
    QTest::addColumn<QList<int>>("attesa"); // slot of tile 0, 1, ..., 5

    // Draw 5 first, then always the taken tile 5, wrapping round to the lowest free one.
    QTest::newRow("every draw just below 1") << QList<double>(6, QuasiUno) << QList<int>{1, 2, 3, 4, 5, 0};
    // slot 0: 0.5*6=3 -> tile 3; slot 1: 3 taken -> tile 4; slot 2: 0.9*6=5.4 -> tile 5;
    // slot 3: 0 -> tile 0; slot 4: 0.34*6=2.04 -> tile 2; slot 5: 0.99*6=5.94 -> 5, 0 taken -> tile 1.
    QTest::newRow("mixed draws with a wrap")
        << QList<double>{0.5, 0.5, 0.9, 0.0, 0.34, 0.99} << QList<int>{3, 5, 4, 0, 1, 2};
    // 1 and +inf clamp to just below 1 (tile 5), the rest to 0: slot 0 tile 5, then tiles 0..4
    // in order as each probe runs on to the next free one.
    QTest::newRow("draws outside [0, 1) are clamped") << QList<double>{1.0,
                                                                       -0.5,
                                                                       std::numeric_limits<double>::quiet_NaN(),
                                                                       7.0,
                                                                       -std::numeric_limits<double>::infinity(),
                                                                       std::numeric_limits<double>::infinity()}
                                                      << QList<int>{1, 2, 3, 4, 5, 0};
}

void TestTavolaTessere::dealPutsTilesWhereDrawsSay()
{
    QFETCH(QList<double>, estrazioni);
    QFETCH(QList<int>, attesa);

    const TavolaTessere tavola = TavolaDistribuita(estrazioni);

    QCOMPARE(Disposizione(tavola), attesa);
    QCOMPARE(ViolazioneInvarianti(tavola), QString());
    QCOMPARE(Bloccate(tavola), QList<int>());
    QCOMPARE(tavola.Controlla(), false);
}

// Colours, sounds and deals share one sequence of draws, so a deal that stands must take six,
// even when the last slot has only one tile left to take.
void TestTavolaTessere::unsolvedDealTakesSixDraws()
{
    TavolaTessere tavola;
    tavola.ImpostaPosti(PostiForm2);
    CopioneEstrazioni copione(
        {QuasiUno, QuasiUno, QuasiUno, QuasiUno, QuasiUno, QuasiUno, 0.5, 0.5, 0.9, 0.0, 0.34, 0.99});
    const auto estrai = [&copione] { return copione.Estrai(); };

    tavola.ScombiccheraPosti(estrai);
    QCOMPARE(copione.contate, 6);
    tavola.ScombiccheraPosti(estrai);
    QCOMPARE(copione.contate, 12);
    QCOMPARE(Disposizione(tavola), (QList<int>{3, 5, 4, 0, 1, 2}));
}

void TestTavolaTessere::solvedDealIsDealtAgainWithFreshDraws_data()
{
    QTest::addColumn<QList<double>>("estrazioni");
    QTest::addColumn<QList<int>>("attesa"); // slot of tile 0, 1, ..., 5
    QTest::addColumn<int>("prese");

    const QList<double> mista{0.5, 0.5, 0.9, 0.0, 0.34, 0.99};
    const QList<double> zeri(6, 0.0);
    // Each draw lands on the tile of its own slot without a probe.
    const QList<double> crescenti{0.1, 0.2, 0.4, 0.55, 0.7, 0.9};
    QTest::newRow("every draw 0, then a mixed deal") << zeri + mista << QList<int>{3, 5, 4, 0, 1, 2} << 12;
    QTest::newRow("rising draws that hit every home, then a mixed deal")
        << crescenti + mista << QList<int>{3, 5, 4, 0, 1, 2} << 12;
    QTest::newRow("two solved deals in a row")
        << zeri + crescenti + QList<double>(6, QuasiUno) << QList<int>{1, 2, 3, 4, 5, 0} << 18;
    // All but two tiles home is not solved: the deal stands.
    QTest::newRow("two tiles swapped, the rest home")
        << QList<double>{0.0, 0.0, 0.0, 4.5 / 6, 3.5 / 6, 0.0} << QList<int>{0, 1, 2, 4, 3, 5} << 6;
}

// A deal that puts every tile home would judge the child's first drop wrong while announcing
// completion; it is dealt again, and only then, from the draws that follow.
void TestTavolaTessere::solvedDealIsDealtAgainWithFreshDraws()
{
    QFETCH(QList<double>, estrazioni);
    QFETCH(QList<int>, attesa);
    QFETCH(int, prese);
    TavolaTessere tavola;
    tavola.ImpostaPosti(PostiForm2);
    CopioneEstrazioni copione(estrazioni);

    tavola.ScombiccheraPosti([&copione] { return copione.Estrai(); });

    QCOMPARE(Disposizione(tavola), attesa);
    QCOMPARE(copione.contate, prese);
    QCOMPARE(tavola.Controlla(), false);
    QCOMPARE(ViolazioneInvarianti(tavola), QString());
    QCOMPARE(Bloccate(tavola), QList<int>());
}

// A broken source that deals every tile home forever, or none at all, must not hang the screen.
void TestTavolaTessere::sourceThatAlwaysDealsHomeStillGivesUnsolvedBoard()
{
    TavolaTessere tavola;
    tavola.ImpostaPosti(PostiForm2);
    CopioneEstrazioni sempreZero;
    tavola.ScombiccheraPosti([&sempreZero] { return sempreZero.Estrai(); });
    QCOMPARE(tavola.Controlla(), false);
    QCOMPARE(ViolazioneInvarianti(tavola), QString());
    QVERIFY2(sempreZero.contate > 6 && sempreZero.contate % 6 == 0, qPrintable(QString::number(sempreZero.contate)));

    TavolaTessere senzaSorgente;
    senzaSorgente.ImpostaPosti(PostiForm2);
    senzaSorgente.ScombiccheraPosti({});
    QCOMPARE(senzaSorgente.Controlla(), false);
    QCOMPARE(ViolazioneInvarianti(senzaSorgente), QString());
}

void TestTavolaTessere::rightDropSwapsAndLocksDraggedTile()
{
    // Tile 4 stands on slot 1, tile 1 on slot 5.
    TavolaTessere tavola = TavolaDistribuita({0.5, 0.5, 0.9, 0.0, 0.34, 0.99});

    QCOMPARE(tavola.Rilascia(4, 1, false), EsitoRilascio::Giusto);

    const StatoTessera& trascinata = tavola.LeggiTessera(1);
    QCOMPARE(trascinata.left, qint16(2760));
    QCOMPARE(trascinata.top, qint16(120));
    QCOMPARE(trascinata.bloccata, true);
    // The target goes where the dragged tile came from, not to its own home.
    const StatoTessera& bersaglio = tavola.LeggiTessera(4);
    QCOMPARE(bersaglio.left, qint16(5400));
    QCOMPARE(bersaglio.top, qint16(3600));
    QCOMPARE(bersaglio.segnoPosto, std::optional<int>(5));
    QCOMPARE(bersaglio.bloccata, false);
    QCOMPARE(Disposizione(tavola), (QList<int>{3, 1, 4, 0, 5, 2}));
    QCOMPARE(Bloccate(tavola), QList<int>{1});
    QCOMPARE(tavola.Controlla(), false);
}

void TestTavolaTessere::swappedPairComesHomeInOneDrop()
{
    // Tile 4 on slot 3 and tile 3 on slot 4, the rest at home.
    TavolaTessere tavola = TavolaDistribuita({0.0, 0.0, 0.0, 4.5 / 6, 3.5 / 6, 0.0});
    QCOMPARE(Disposizione(tavola), (QList<int>{0, 1, 2, 4, 3, 5}));
    QCOMPARE(tavola.Controlla(), false);

    QCOMPARE(tavola.Rilascia(4, 3, false), EsitoRilascio::Giusto);

    QCOMPARE(Disposizione(tavola), (QList<int>{0, 1, 2, 3, 4, 5}));
    QCOMPARE(Bloccate(tavola), QList<int>{3});
    QCOMPARE(tavola.LeggiTessera(4).segnoPosto, std::optional<int>(4));
    QCOMPARE(tavola.Controlla(), true);
}

void TestTavolaTessere::wrongDropMovesNothing_data()
{
    QTest::addColumn<int>("bersaglio");
    QTest::addColumn<int>("sorgente");

    // Deal {0.5, 0.5, 0.9, 0.0, 0.34, 0.99}: tiles 0..5 stand on slots 3, 5, 4, 0, 1, 2.
    QTest::newRow("target on another tile's home") << 1 << 0;
    QTest::newRow("target in the same cycle but the wrong slot") << 5 << 1;
    QTest::newRow("target whose home the dragged tile holds") << 4 << 2;
}

void TestTavolaTessere::wrongDropMovesNothing()
{
    QFETCH(int, bersaglio);
    QFETCH(int, sorgente);
    TavolaTessere tavola = TavolaDistribuita({0.5, 0.5, 0.9, 0.0, 0.34, 0.99});
    const TavolaTessere prima = tavola;

    QCOMPARE(tavola.Rilascia(bersaglio, sorgente, false), EsitoRilascio::Sbagliato);

    QCOMPARE(tavola, prima);
}

void TestTavolaTessere::ignoredDropChangesNothing_data()
{
    QTest::addColumn<bool>("primaBloccaTre");
    QTest::addColumn<int>("bersaglio");
    QTest::addColumn<int>("sorgente");
    QTest::addColumn<bool>("stessoContenuto");

    // Tiles 3 and 4 swapped. Where a row locks tile 3 first (dropping it on 4), tile 3 keeps its
    // old mark 4, so dropping 4 on it would look right by the marks alone.
    QTest::newRow("same content, otherwise right") << false << 4 << 3 << true;
    QTest::newRow("tile on itself at home") << false << 0 << 0 << false;
    QTest::newRow("locked target") << true << 3 << 4 << false;
    QTest::newRow("locked source") << true << 4 << 3 << false;
    QTest::newRow("target below the board") << false << -1 << 3 << false;
    QTest::newRow("target past the board") << false << 6 << 3 << false;
    QTest::newRow("source below the board") << false << 4 << -1 << false;
    QTest::newRow("source past the board") << false << 4 << 6 << false;
}

void TestTavolaTessere::ignoredDropChangesNothing()
{
    QFETCH(bool, primaBloccaTre);
    QFETCH(int, bersaglio);
    QFETCH(int, sorgente);
    QFETCH(bool, stessoContenuto);
    TavolaTessere tavola = TavolaDistribuita({0.0, 0.0, 0.0, 4.5 / 6, 3.5 / 6, 0.0});
    if (primaBloccaTre)
        QCOMPARE(tavola.Rilascia(4, 3, false), EsitoRilascio::Giusto);
    const TavolaTessere prima = tavola;

    QCOMPARE(tavola.Rilascia(bersaglio, sorgente, stessoContenuto), EsitoRilascio::Ignorato);

    QCOMPARE(tavola, prima);
}

void TestTavolaTessere::lastRightDropCompletesBoard()
{
    // Tiles 0..5 on slots 3, 5, 4, 0, 1, 2: a pair (0, 3) and a cycle of four (1, 4, 2, 5).
    TavolaTessere tavola = TavolaDistribuita({0.5, 0.5, 0.9, 0.0, 0.34, 0.99});
    const QList<std::pair<int, int>> rilasci = {{3, 0}, {4, 1}, {5, 2}, {5, 4}};

    for (const auto& [bersaglio, sorgente] : rilasci) {
        QCOMPARE(tavola.Controlla(), false);
        QCOMPARE(tavola.Rilascia(bersaglio, sorgente, false), EsitoRilascio::Giusto);
    }

    QCOMPARE(tavola.Controlla(), true);
    QCOMPARE(Disposizione(tavola), (QList<int>{0, 1, 2, 3, 4, 5}));
    QCOMPARE(Bloccate(tavola), (QList<int>{0, 1, 2, 4}));
}

// Once complete, the tiles that came home without being dragged stay unlocked, and every drop
// between them is wrong; the board stays complete.
void TestTavolaTessere::completeBoardJudgesEveryFurtherDropWrong()
{
    TavolaTessere tavola = TavolaDistribuita({0.0, 0.0, 0.0, 4.5 / 6, 3.5 / 6, 0.0});
    QCOMPARE(tavola.Rilascia(4, 3, false), EsitoRilascio::Giusto);
    QCOMPARE(tavola.Controlla(), true);
    const TavolaTessere prima = tavola;

    for (int bersaglio = 0; bersaglio < 6; ++bersaglio) {
        for (int sorgente = 0; sorgente < 6; ++sorgente) {
            if (bersaglio == sorgente)
                continue;
            const bool bloccata = bersaglio == 3 || sorgente == 3;
            QCOMPARE(tavola.Rilascia(bersaglio, sorgente, false),
                     bloccata ? EsitoRilascio::Ignorato : EsitoRilascio::Sbagliato);
        }
    }

    QCOMPARE(tavola, prima);
    QCOMPARE(tavola.Controlla(), true);
}

// Judges each drop by where the tiles stand, not by their marks, so a mark that drifted from the
// position shows up as a wrong verdict as well as in the invariants.
void TestTavolaTessere::randomDropsKeepTilesOnDistinctSlots()
{
    std::mt19937 generatore(20240611);
    std::uniform_real_distribution<double> uniforme(0.0, 1.0);
    std::uniform_int_distribution<int> indice(-1, 6);
    std::bernoulli_distribution stesso(0.1);
    std::bernoulli_distribution riprova(0.02);
    const auto estrai = [&] { return uniforme(generatore); };

    TavolaTessere tavola;
    tavola.ImpostaPosti(PostiForm2);
    tavola.ScombiccheraPosti(estrai);
    for (int passo = 0; passo < 20000; ++passo) {
        if (Bloccate(tavola).size() == 6 || riprova(generatore)) {
            tavola.ScombiccheraPosti(estrai);
            tavola.SbloccaTutte();
        }
        const int bersaglio = indice(generatore);
        const int sorgente = indice(generatore);
        const bool stessoContenuto = stesso(generatore);
        const bool fuori = bersaglio < 0 || bersaglio > 5 || sorgente < 0 || sorgente > 5;
        EsitoRilascio atteso = EsitoRilascio::Ignorato;
        if (!fuori && !stessoContenuto && bersaglio != sorgente && !tavola.LeggiTessera(bersaglio).bloccata
            && !tavola.LeggiTessera(sorgente).bloccata) {
            atteso = PostoSotto(tavola, bersaglio) == sorgente ? EsitoRilascio::Giusto : EsitoRilascio::Sbagliato;
        }
        const qsizetype bloccatePrima = Bloccate(tavola).size();

        QCOMPARE(tavola.Rilascia(bersaglio, sorgente, stessoContenuto), atteso);

        QCOMPARE(Bloccate(tavola).size(), bloccatePrima + (atteso == EsitoRilascio::Giusto ? 1 : 0));
        const QString violazione = ViolazioneInvarianti(tavola);
        QVERIFY2(violazione.isEmpty(), qPrintable(QStringLiteral("step %1: %2").arg(passo).arg(violazione)));
    }
}

void TestTavolaTessere::retryDealsAnewAndUnlocksAll()
{
    TavolaTessere tavola = TavolaDistribuita({0.5, 0.5, 0.9, 0.0, 0.34, 0.99});
    QCOMPARE(tavola.Rilascia(3, 0, false), EsitoRilascio::Giusto);
    QCOMPARE(tavola.Rilascia(4, 1, false), EsitoRilascio::Giusto);
    CopioneEstrazioni copione(QList<double>(6, QuasiUno));

    tavola.ScombiccheraPosti([&copione] { return copione.Estrai(); });
    QCOMPARE(Bloccate(tavola), (QList<int>{0, 1})); // the deal alone leaves the locks alone
    tavola.SbloccaTutte();

    QCOMPARE(Bloccate(tavola), QList<int>());
    QCOMPARE(Disposizione(tavola), (QList<int>{1, 2, 3, 4, 5, 0}));
    QCOMPARE(ViolazioneInvarianti(tavola), QString());
    // Tile 0, locked before, can be dragged again: tile 5 stands on its home.
    QCOMPARE(tavola.Rilascia(5, 0, false), EsitoRilascio::Giusto);
}

void TestTavolaTessere::readingTileOutsideBoardGivesNoTile()
{
    const TavolaTessere tavola = TavolaDistribuita(QList<double>(6, QuasiUno));

    QCOMPARE(tavola.LeggiTessera(-1).indice, -1);
    QCOMPARE(tavola.LeggiTessera(6).indice, -1);
    QCOMPARE(tavola.LeggiTessera(5).indice, 5);
}

QTEST_GUILESS_MAIN(TestTavolaTessere)
#include "test_tile_board.moc"
