// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/bench_modes.h"
#include "bench/bench_support.h"
#include "bench/fixture.h"

#include "platform/screen_window.h"
#include "shell/shared_state.h"
#include "tests/support/file_builders.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <cstdio>

#include <malloc.h>

namespace {
// What malloc has handed out and not had back: it tells a leak from a heap that is only
// fragmented, which resident memory alone cannot.
QString HeapInUso()
{
    // Blocks that malloc maps on their own are not part of uordblks, so hblkhd is added or large
    // buffers would be missed. The sum is in bytes and Mb takes kilobytes, hence the division.
    const struct mallinfo2 info = mallinfo2();
    return Mb(double(info.uordblks + info.hblkhd) / 1024);
}

constexpr Schermo Giochi[] = {Schermo::Gioco2, Schermo::Gioco3, Schermo::Gioco4, Schermo::Gioco5};
// In kilobytes, like the peaks it is held against. The result lines spell the bound out as "+2 MB"
// in fixed text, which has to change with it.
constexpr double LimiteCrescitaKb = 2 * 1024;
// The baseline is read after this many turns, so that what the first turns allocate once does not
// count as growth. It is also the least number of turns that gives a result.
constexpr int GiriIniziali = 10;

// The verdict rests on the two peaks alone; the resident figures are printed for the reader. A
// peak going from 150000 to 151500 KB grows by 1500 and passes, one ending at 152100 grows by 2100
// and misses.
void StampaCrescita(const QString& cosa, qint64 piccoIniziale, qint64 piccoFinale, qint64 rssIniziale, qint64 rssFinale)
{
    const double crescita = double(piccoFinale - piccoIniziale);
    std::printf("%s: peak %s -> %s, resident %s -> %s\n", qUtf8Printable(cosa), qUtf8Printable(Mb(piccoIniziale)),
                qUtf8Printable(Mb(piccoFinale)), qUtf8Printable(Mb(rssIniziale)), qUtf8Printable(Mb(rssFinale)));
    StampaRisultato(6, cosa, QStringLiteral("peak %1 (+%2)").arg(Mb(piccoFinale), Mb(crescita)),
                    QStringLiteral("after the first %1: %2").arg(GiriIniziali).arg(Mb(piccoIniziale)), QString(),
                    QStringLiteral("<= +2 MB"), crescita <= LimiteCrescitaKb ? Verdetto::Pass : Verdetto::Miss);
}
} // namespace

// Runs two phases, round trips through the games and then restarts of the puzzle, which use the
// same baseline variables in turn. A missed bound shows in the printed verdict and leaves the
// return value at 0; 1 means the tale did not load.
int BancoCrescita(const QString& cartella, int giri, int ripartenze)
{
    ServiziBanco servizi(cartella);
    if (!CaricaFiabaBanco(cartella, NomeFiabaBanco))
        return 1;
    auto* menu = Apri(Schermo::Menu, nullptr);

    // One round trip visits every game from the menu and comes back to it.
    qint64 piccoIniziale = 0, rssIniziale = 0;
    const double inizio = OraMs();
    for (int giro = 1; giro <= giri; ++giro) {
        for (const Schermo gioco : Giochi) {
            auto* aperto = Apri(gioco, menu);
            menu = Apri(Schermo::Menu, aperto);
        }
        if (giro == GiriIniziali) {
            piccoIniziale = PiccoRssKb();
            rssIniziale = RssKb();
        }
        // With fewer than ten turns giri / 10 is 0, and max keeps the modulo from dividing by it.
        // With 250 turns a line comes at 10, 25, 50 and so on.
        if (giro == GiriIniziali || giro % std::max(1, giri / 10) == 0)
            std::printf("  round trip %d: peak %s, resident %s, heap in use %s, %lld widgets, %.0f s\n", giro,
                        qUtf8Printable(Mb(PiccoRssKb())), qUtf8Printable(Mb(RssKb())), qUtf8Printable(HeapInUso()),
                        static_cast<long long>(QApplication::allWidgets().size()), (OraMs() - inizio) / 1000);
        std::fflush(stdout);
    }
    Assesta(100);
    // Below ten turns no baseline was read and both starting figures are still 0, so the whole
    // peak would pass for growth.
    if (giri >= GiriIniziali)
        StampaCrescita(QStringLiteral("%1 round trips menu -> each game -> menu").arg(giri), piccoIniziale,
                       PiccoRssKb(), rssIniziale, RssKb());

    // Restarts of the puzzle through its own controls: the levels and the two ways of playing
    // cut the picture anew, and every tenth restart is a new picture, decoded.
    if (ripartenze < GiriIniziali)
        return 0;
    const QString foto = QDir(cartella).filePath(QStringLiteral("immagini/%1%2.jpg").arg(NomeFiabaBanco).arg(1));
    const QString altraFoto = QDir(cartella).filePath(QStringLiteral("immagini/%1%2.jpg").arg(NomeFiabaBanco).arg(2));
    Stato().PercorsoDisegno = foto;
    auto* schermo = Apri(Schermo::Puzzle, menu);
    if (!schermo) {
        std::printf("the puzzle is not part of this build\n");
        return 0;
    }
    const char* comandi[] = {"Option1_0", "Option1_2", "Option2_1", "Option1_1", "Option2_0"};
    auto* cambia = schermo->findChild<QAction*>(QStringLiteral("mnuDisegno"));
    const double inizioPuzzle = OraMs();
    for (int n = 1; n <= ripartenze; ++n) {
        MisuraFinoAlDisegno([&]() -> QWidget* {
            if (n % 10 == 0) {
                // The answer is queued before the action asks for a file. Restarts 10 and 30 give
                // foto, 20 and 40 altraFoto.
                servizi.dialoghi.file.push_back({n % 20 ? foto : altraFoto, QString()});
                cambia->trigger();
                return schermo;
            }
            // The next choice that is not the current one, so that each click changes the cut too.
            for (int k = 0; k < 5; ++k) {
                // The starting point moves on by one at each restart: n = 1 begins at Option1_2, n
                // = 2 at Option2_1. A name that finds no button is passed over.
                auto* opzione = schermo->findChild<QRadioButton*>(QString::fromLatin1(comandi[(n + k) % 5]));
                if (opzione && !opzione->isChecked()) {
                    // The click goes to the window, so the point is mapped to its coordinates. It
                    // lies 8 pixels from the left edge, on the button's indicator, because a radio
                    // button ignores clicks beyond its indicator and text.
                    QTest::mouseClick(schermo->windowHandle(), Qt::LeftButton, {},
                                      opzione->mapTo(schermo, QPoint(8, opzione->height() / 2)));
                    break;
                }
            }
            return schermo;
        });
        if (n == GiriIniziali) {
            piccoIniziale = PiccoRssKb();
            rssIniziale = RssKb();
        }
        if (n == GiriIniziali || n % std::max(1, ripartenze / 5) == 0)
            std::printf("  restart %d: peak %s, resident %s, heap in use %s, %.0f s\n", n,
                        qUtf8Printable(Mb(PiccoRssKb())), qUtf8Printable(Mb(RssKb())), qUtf8Printable(HeapInUso()),
                        (OraMs() - inizioPuzzle) / 1000);
    }
    Assesta(100);
    StampaCrescita(QStringLiteral("%1 puzzle restarts").arg(ripartenze), piccoIniziale, PiccoRssKb(), rssIniziale,
                   RssKb());
    Apri(Schermo::Menu, schermo);
    return 0;
}

int BancoDisegnoEnorme(const QString& cartella, int aperture)
{
    ServiziBanco servizi(cartella);
    if (!CaricaFiabaBanco(cartella, NomeFiabaBanco))
        return 1;
    // One of the tale's pictures, swapped for a flat 20000 x 20000 one for this run only: the fourth, which
    // any of the decoding threads may take.
    QFile file(QDir(cartella).filePath(QStringLiteral("immagini/%1%2.jpg").arg(NomeFiabaBanco).arg(4)));
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray originale = file.readAll();
    // QFile refuses to open a file that is open already, and scrivi opens this same object again.
    file.close();
    const auto scrivi = [&](const QByteArray& dati) {
        const bool scritto = file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(dati) == dati.size();
        file.close();
        return scritto;
    };
    if (!scrivi(JpegTintaEnorme(QSize(20000, 20000), Qt::red)))
        return 1;

    auto* menu = Apri(Schermo::Menu, nullptr);
    const qint64 piccoMenu = PiccoRssKb();
    qint64 piccoPrima = 0;
    for (int n = 1; n <= aperture; ++n) {
        menu = Apri(Schermo::Menu, Apri(Schermo::Gioco2, menu));
        std::printf("  opening %d of Form2: peak %s, resident %s, heap in use %s\n", n,
                    qUtf8Printable(Mb(PiccoRssKb())), qUtf8Printable(Mb(RssKb())), qUtf8Printable(HeapInUso()));
        std::fflush(stdout);
        // The first opening sets the baseline, so the cost of decoding the huge picture once is
        // left out and the bound judges what later openings add.
        if (n == 1)
            piccoPrima = PiccoRssKb();
    }
    const qint64 piccoFinale = PiccoRssKb();
    const double crescita = double(piccoFinale - piccoPrima);
    StampaRisultato(6, QStringLiteral("%1 openings of Form2 with a 20000x20000 picture").arg(aperture),
                    QStringLiteral("peak %1 (+%2)").arg(Mb(piccoFinale), Mb(crescita)),
                    QStringLiteral("after the first: %1, menu alone: %2").arg(Mb(piccoPrima), Mb(piccoMenu)), QString(),
                    QStringLiteral("<= +2 MB"), crescita <= LimiteCrescitaKb ? Verdetto::Pass : Verdetto::Miss);
    // The tale's own bytes go back after the last reading, and the return value tells whether they
    // were written, not whether the bound was met.
    return scrivi(originale) ? 0 : 1;
}
