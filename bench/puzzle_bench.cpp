// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/bench_modes.h"
#include "bench/bench_support.h"
#include "bench/fixture.h"

#include "platform/screen_window.h"
#include "puzzle/puzzle_screen.h"
#include "puzzle/tesselario/tesselario.h"
#include "shell/shared_state.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QRadioButton>
#include <QTest>
#include <QWindow>

#include <cstdio>

namespace {
// Times the puzzle screen in two parts: first the work of a new picture, a restart and a new
// level, then single moves made with synthetic mouse events. The restarts are set against a bare
// decode of the same photo at the same size, taken in the same round, so the bound is on a ratio
// and not on the speed of the machine. For the moves Misura switches the application's event
// recording on around one action and reads the totals per event type. The steps share one open
// screen, so each starts from the level, picture and way of playing that the last one left.
constexpr double LimitePavimento = 1.2;
// stampaMosse prints this bound as fixed text, "<= 1 ms", which has to change with it.
constexpr double LimiteMossaMs = 1.0;

// In window coordinates, since the mouse events are sent to the window and not to the component.
QPoint CentroPosto(Tesselario* tesselario, int posto)
{
    return tesselario->mapTo(tesselario->window(), tesselario->rettangoloPosto(posto).center());
}

// The size the component decodes its picture at: the photo fitted inside its margins.
QSize DimensioneMostrata(Tesselario* tesselario)
{
    // In a component of 812 x 612 the margins leave 800 x 600, which a 4000 x 3000 photo fills; at
    // a pixel ratio of 2 the result is 1600 x 1200.
    constexpr int margine = 6;
    const QSize scatola = tesselario->rect().adjusted(margine, margine, -margine, -margine).size();
    return DimensioneFoto.scaled(scatola, Qt::KeepAspectRatio) * tesselario->devicePixelRatioF();
}

double DecodificaScalata(const QString& percorso, QSize dimensione)
{
    const double inizio = OraMs();
    QImageReader lettore(percorso);
    // Set before read, so that the decoder can shrink while it decodes instead of the full picture
    // being scaled afterwards.
    lettore.setScaledSize(dimensione);
    const QImage immagine = lettore.read();
    if (immagine.isNull())
        std::fprintf(stderr, "decodifica scalata fallita: %s\n", qUtf8Printable(percorso));
    return OraMs() - inizio;
}

QRadioButton* Opzione(FinestraSchermo* schermo, const char* nome)
{
    return schermo->findChild<QRadioButton*>(QString::fromLatin1(nome));
}

struct Mossa
{
    // The UI thread's processor time on the event, then the wall-clock time of the same.
    double gestione;
    double parete;
    double disegno;
};

// Counts what is handled while azione runs: a paint that comes after it returns is in none of the
// three figures. tipoEvento says whose handling is timed, and the paint is read from the update
// requests.
Mossa Misura(ApplicazioneBanco* app, int tipoEvento, const std::function<void()>& azione)
{
    app->Registra(true);
    azione();
    app->Registra(false);
    return {app->TotaleCpuMs(tipoEvento), app->TotaleMs(tipoEvento), app->TotaleMs(QEvent::UpdateRequest)};
}
} // namespace

int BancoPuzzle(const QString& cartella)
{
    ServiziBanco servizi(cartella);
    if (!CaricaFiabaBanco(cartella, NomeFiabaBanco))
        return 1;
    auto* app = static_cast<ApplicazioneBanco*>(qApp);
    const QString foto = QDir(cartella).filePath(QStringLiteral("immagini/%1%2.jpg").arg(NomeFiabaBanco).arg(1));
    const QString altraFoto = QDir(cartella).filePath(QStringLiteral("immagini/%1%2.jpg").arg(NomeFiabaBanco).arg(2));
    QFile file(foto);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray dati = file.readAll();

    auto* menu = Apri(Schermo::Menu, nullptr);
    Stato().PercorsoDisegno = foto;
    double apertura = 0;
    auto* schermo = static_cast<FormPuzzle*>(Apri(Schermo::Puzzle, menu, &apertura));
    Tesselario* tesselario = schermo->Componente();
    // Read after the screen is open, as it depends on the size the component has been given.
    const QSize mostrata = DimensioneMostrata(tesselario);
    std::printf("puzzle: %dx%d photo shown at %dx%d\n", DimensioneFoto.width(), DimensioneFoto.height(),
                mostrata.width(), mostrata.height());

    const int ripetizioni = 9;
    QList<double> pavimenti, ricomince, ricominceDisegnate, livelli, cambi;
    for (int r = 0; r < ripetizioni; ++r) {
        pavimenti << DecodificaScalata(foto, mostrata);
        // A picture given afresh, as "Cambia disegno" gives it, so that ricomincia decodes it.
        tesselario->setPicture(QByteArray(dati.constData(), dati.size()));
        // The level button clicked later in each round changes the grid, so 4 x 5 is set again for
        // the next restart.
        tesselario->setRighe(4);
        tesselario->setColonne(5);
        double soloRicomincia = 0;
        // One restart gives two figures: the call alone, timed inside, and the call with its
        // paint.
        ricominceDisegnate << MisuraFinoAlDisegno([&]() -> QWidget* {
            const double inizio = OraMs();
            tesselario->ricomincia();
            soloRicomincia = OraMs() - inizio;
            return schermo;
        });
        ricomince << soloRicomincia;

        // A level chosen by the child: the picture decoded already is cut anew.
        QRadioButton* livello = Opzione(schermo, r % 2 ? "Option1_2" : "Option1_0");
        // Rounds alternate between two levels, so that a click picks another one than the round
        // before. The last round, r = 8, leaves Option1_0 chosen, and the click on Option1_2
        // before the moves is then a real change.
        livelli << MisuraFinoAlDisegno([&]() -> QWidget* {
            // A point near the left edge, where the indicator is: with a width of 120 the x is 59
            // - 52 = 7.
            QTest::mouseClick(schermo->windowHandle(), Qt::LeftButton, {},
                              livello->mapTo(schermo, livello->rect().center() - QPoint(livello->width() / 2 - 8, 0)));
            return schermo;
        });

        servizi.dialoghi.file.push_back({r % 2 ? foto : altraFoto, QString()});
        auto* cambia = schermo->findChild<QAction*>(QStringLiteral("mnuDisegno"));
        cambi << MisuraFinoAlDisegno([&]() -> QWidget* {
            cambia->trigger();
            return schermo;
        });
    }
    StampaRisultato(5, QStringLiteral("puzzle ricomincia at 4 x 5 on a new 4000 x 3000 picture"),
                    Ms(Mediana(ricomince)), QStringLiteral("scaled decode %1").arg(Ms(Mediana(pavimenti))),
                    Volte(Mediana(ricomince) / Mediana(pavimenti)),
                    QStringLiteral("<= %1 x").arg(LimitePavimento, 0, 'f', 1),
                    Mediana(ricomince) / Mediana(pavimenti) <= LimitePavimento ? Verdetto::Pass : Verdetto::Miss);
    StampaRisultato(5, QStringLiteral("puzzle ricomincia on a new picture, to the end of its paint"),
                    Ms(Mediana(ricominceDisegnate)), QStringLiteral("scaled decode %1").arg(Ms(Mediana(pavimenti))),
                    Volte(Mediana(ricominceDisegnate) / Mediana(pavimenti)), QString(), Verdetto::Info);
    StampaRisultato(5, QStringLiteral("puzzle opened from the menu (decode at 4 x 4 included)"), Ms(apertura),
                    QStringLiteral("scaled decode %1").arg(Ms(Mediana(pavimenti))),
                    Volte(apertura / Mediana(pavimenti)), QString(), Verdetto::Info);
    StampaRisultato(5, QStringLiteral("puzzle \"Cambia disegno\" to the end of its paint"), Ms(Mediana(cambi)),
                    QStringLiteral("scaled decode %1").arg(Ms(Mediana(pavimenti))),
                    Volte(Mediana(cambi) / Mediana(pavimenti)), QString(), Verdetto::Info);
    StampaRisultato(5, QStringLiteral("puzzle level chosen (same picture), to the end of its paint"),
                    Ms(Mediana(livelli)), QString(), QString(), QString(), Verdetto::Info);

    // Moves at 4 x 5: a click to take a piece and one to put it, a drag, and slides.
    Opzione(schermo, "Option1_2")->click();
    QWindow* finestra = schermo->windowHandle();
    QList<double> scambi, prese, trascinati, scivolate, disegniMosse, pareti;
    int mosse = 0;
    // Counts the moves the component itself reports, printed later beside the number of gestures,
    // so that gestures that moved nothing can be seen.
    QObject::connect(tesselario, &Tesselario::mossaFatta, schermo, [&mosse] { ++mosse; });
    for (int n = 0; n < 150; ++n) {
        if (tesselario->risolto())
            tesselario->ricomincia();
        const int primo = n % 20;
        // 20 is the number of places at 4 x 5. The pairs are fixed, so runs repeat the same
        // gestures: n = 0 gives 0 and 3, n = 1 gives 1 and 10.
        const int secondo = (n * 7 + 3) % 20 == primo ? (primo + 1) % 20 : (n * 7 + 3) % 20;
        const QPoint da = CentroPosto(tesselario, primo);
        const QPoint a = CentroPosto(tesselario, secondo);
        if (n % 2 == 0) {
            QTest::mousePress(finestra, Qt::LeftButton, {}, da);
            // Just the handling time of taking a piece is kept; its wall-clock and paint times
            // would mix half a move into the figures for whole ones.
            prese << Misura(app, QEvent::MouseButtonRelease, [&] {
                         QTest::mouseRelease(finestra, Qt::LeftButton, {}, da);
                     }).gestione;
            QTest::mousePress(finestra, Qt::LeftButton, {}, a);
            const Mossa mossa =
                Misura(app, QEvent::MouseButtonRelease, [&] { QTest::mouseRelease(finestra, Qt::LeftButton, {}, a); });
            scambi << mossa.gestione;
            pareti << mossa.parete;
            disegniMosse << mossa.disegno;
        } else {
            QTest::mousePress(finestra, Qt::LeftButton, {}, da);
            QTest::mouseMove(finestra, (da + a) / 2);
            QTest::mouseMove(finestra, a);
            const Mossa mossa =
                Misura(app, QEvent::MouseButtonRelease, [&] { QTest::mouseRelease(finestra, Qt::LeftButton, {}, a); });
            trascinati << mossa.gestione;
            pareti << mossa.parete;
            disegniMosse << mossa.disegno;
        }
    }
    Opzione(schermo, "Option2_1")->click();
    for (int n = 0; n < 150; ++n) {
        if (tesselario->risolto())
            tesselario->ricomincia();
        const QList<int> posti = tesselario->disposizione();
        // The hole is the place holding -1, looked for again each time because the last slide
        // moved it. indexOf also gives -1 when there is none, and the loop ends.
        const int buco = int(posti.indexOf(-1));
        if (buco < 0)
            break;
        const int colonne = tesselario->colonne();
        // Above, below, left and right of the hole. A hole at place 4 of a 20-place grid with 5
        // columns gives -1, 9, 3 and -1; the range test in the loop drops what falls outside.
        const int vicini[] = {buco - colonne, buco + colonne, buco % colonne ? buco - 1 : -1,
                              buco % colonne < colonne - 1 ? buco + 1 : -1};
        int scelto = -1;
        // The first direction tried turns with n, or the same piece could slide to and fro all the
        // time.
        for (int k = 0; k < 4 && scelto < 0; ++k) {
            const int v = vicini[(n + k) % 4];
            if (v >= 0 && v < posti.size())
                scelto = v;
        }
        const QPoint dove = CentroPosto(tesselario, scelto);
        // A slide is timed on the press, unlike the moves above; the release that ends the click
        // is left out.
        const Mossa mossa =
            Misura(app, QEvent::MouseButtonPress, [&] { QTest::mousePress(finestra, Qt::LeftButton, {}, dove); });
        QTest::mouseRelease(finestra, Qt::LeftButton, {}, dove);
        scivolate << mossa.gestione;
        pareti << mossa.parete;
        disegniMosse << mossa.disegno;
    }
    // The first clicks in prese are left out of the sum, as taking a piece is not yet a move.
    std::printf("puzzle: %d moves made by %lld clicks, drags and slides\n", mosse,
                static_cast<long long>(scambi.size() + trascinati.size() + scivolate.size()));
    // The verdict looks at the worst time: one move over the bound is a miss, whatever the median.
    const auto stampaMosse = [](const QString& cosa, const QList<double>& durate) {
        StampaRisultato(5, cosa + QStringLiteral(" (median / worst)"),
                        QStringLiteral("%1 / %2").arg(Ms(Mediana(durate)), Ms(Massimo(durate))), QString(), QString(),
                        QStringLiteral("<= 1 ms"), Massimo(durate) <= LimiteMossaMs ? Verdetto::Pass : Verdetto::Miss);
    };
    stampaMosse(QStringLiteral("puzzle move by two clicks, UI thread time"), scambi);
    stampaMosse(QStringLiteral("puzzle move by drag, UI thread time"), trascinati);
    stampaMosse(QStringLiteral("puzzle slide, UI thread time"), scivolate);
    stampaMosse(QStringLiteral("puzzle piece taken (first click), UI thread time"), prese);
    StampaRisultato(5, QStringLiteral("puzzle moves, wall clock (median / worst; other processes included)"),
                    QStringLiteral("%1 / %2").arg(Ms(Mediana(pareti)), Ms(Massimo(pareti))), QString(), QString(),
                    QStringLiteral("<= 1 ms"), Verdetto::Info);
    StampaRisultato(5, QStringLiteral("repaint after a puzzle move (median / worst)"),
                    QStringLiteral("%1 / %2").arg(Ms(Mediana(disegniMosse)), Ms(Massimo(disegniMosse))), QString(),
                    QString(), QStringLiteral("one frame, 16.7 ms"), Verdetto::Info);
    Apri(Schermo::Menu, schermo);
    return 0;
}
