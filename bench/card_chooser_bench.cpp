// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/bench_modes.h"
#include "bench/bench_support.h"
#include "bench/fixture.h"

#include "platform/parallel_work.h"
#include "platform/screen_window.h"
#include "shell/services.h"
#include "tales/choice_card.h"
#include "tales/picture_chooser.h"

#include <QDir>
#include <QImageReader>
#include <QKeyEvent>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
constexpr double LimitePavimento = 1.2;
// One frame at 60 Hz: a press waits no longer than that for the window to answer.
constexpr double LimiteRispostaMs = 16;
constexpr double PressioneDopoMs = 50;
// A wait a child notices; below it the cards are there at once.
constexpr double LimiteListaMs = 100;

// Notes when the first page's cards have all been painted with their pictures: the end of the paint
// pass that painted the last of them.
class OsservaSchede : public QObject
{
public:
    explicit OsservaSchede(int quante_) : quante(quante_) { qApp->installEventFilter(this); }
    ~OsservaSchede() override { qApp->removeEventFilter(this); }

    double fine = -1;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (evento->type() != QEvent::Paint || segnato)
            return false;
        const auto* scheda = qobject_cast<const SchedaScelta*>(oggetto);
        if (!scheda || scheda->Disegno().isNull() || scheda->Indice() < 0 || scheda->Indice() >= quante)
            return false;
        dipinte.insert(scheda->Indice());
        if (dipinte.size() == quante) {
            segnato = true;
            // Queued behind the paint pass, which paints every dirty widget and flushes in one go.
            QTimer::singleShot(0, this, [this] { fine = OraMs(); });
        }
        return false;
    }

private:
    int quante;
    QSet<int> dipinte;
    bool segnato = false;
};

// Notes when a key press posted at a given time is handled, from outside the chooser's handler.
class OsservaTasto : public QObject
{
public:
    double postato = -1;
    double gestito = -1;

protected:
    bool eventFilter(QObject*, QEvent* evento) override
    {
        if (evento->type() == QEvent::KeyPress && postato >= 0 && gestito < 0)
            QTimer::singleShot(0, this, [this] { gestito = OraMs(); });
        return false;
    }
};

void CliccaScegliFiaba(FinestraSchermo* menu)
{
    auto* bottone = menu->findChild<QPushButton*>(QStringLiteral("Command2"));
    QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {}, bottone->mapTo(menu, bottone->rect().center()));
}

struct Apertura
{
    double primaPagina = -1;
    double risposta = -1;
    double consegnaMassima = 0;
    int tipoMassimo = 0;
};

// Opens the tales' cards from the menu and runs until the first page is painted, a key pressed
// 50 ms in; then leaves them as a child would.
Apertura ApriSchede(FinestraSchermo* menu, int quante)
{
    auto* app = static_cast<ApplicazioneBanco*>(qApp);
    OsservaSchede osserva(quante);
    OsservaTasto tasto;
    Apertura apertura;
    app->Registra(true);
    const double inizio = OraMs();
    CliccaScegliFiaba(menu);
    auto* scelta = menu->findChild<SceltaConDisegni*>();
    if (!scelta) {
        app->Registra(false);
        return apertura;
    }
    scelta->installEventFilter(&tasto);
    QTimer::singleShot(std::max(0.0, inizio + PressioneDopoMs - OraMs()), Qt::PreciseTimer, scelta, [&tasto, scelta] {
        tasto.postato = OraMs();
        QCoreApplication::postEvent(scelta, new QKeyEvent(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier));
    });
    // The loop sleeps between events, so that waiting takes no processor from the reads: on two
    // cores a busy wait would take one of them.
    QEventLoop ciclo;
    QTimer controllo;
    controllo.setTimerType(Qt::PreciseTimer);
    controllo.setInterval(1);
    QObject::connect(&controllo, &QTimer::timeout, &ciclo, [&] {
        if ((osserva.fine >= 0 && tasto.gestito >= 0) || OraMs() - inizio > 20000)
            ciclo.quit();
    });
    controllo.start();
    ciclo.exec();
    app->Registra(false);
    for (const ApplicazioneBanco::Consegna& consegna : app->Consegne())
        if (consegna.ms > apertura.consegnaMassima) {
            apertura.consegnaMassima = consegna.ms;
            apertura.tipoMassimo = consegna.tipo;
        }
    if (osserva.fine >= 0)
        apertura.primaPagina = osserva.fine - inizio;
    if (tasto.gestito >= 0)
        apertura.risposta = tasto.gestito - tasto.postato;
    QTest::keyClick(scelta, Qt::Key_Escape);
    return apertura;
}

// The floor: the same cards' pictures decoded at card size side by side on the run's threads.
double Pavimento(const QStringList& percorsi, QSize dimensione)
{
    std::vector<QImage> immagini(size_t(percorsi.size()));
    const double inizio = OraMs();
    EseguiInParallelo(int(percorsi.size()), [&](int k) {
        QImageReader lettore(percorsi[k]);
        lettore.setAutoTransform(true);
        lettore.setScaledSize(dimensione);
        immagini[size_t(k)] = lettore.read();
    });
    const double ms = OraMs() - inizio;
    for (const QImage& immagine : immagini)
        if (immagine.isNull())
            std::fprintf(stderr, "decodifica del pavimento fallita\n");
    return ms;
}
} // namespace

int BancoSchede(const QString& cartella)
{
    const QString schede = QDir(cartella).filePath(QStringLiteral("scelta/schede"));
    ServiziBanco servizi(schede);
    // The cards are there only with a voice to read them; this one is silent.
    NarratoreFinto voce;
    Piattaforma().voce = &voce;
    Piattaforma().impostazioni.leggiAdAltaVoce = true;
    auto* menu = Apri(Schermo::Menu, nullptr);
    const int ripetizioni = 7;

    // A first opening learns how many cards a page holds and brings the files into the page cache,
    // for the floor's reads as for the chooser's.
    CliccaScegliFiaba(menu);
    auto* prima = menu->findChild<SceltaConDisegni*>();
    if (!prima) {
        std::fprintf(stderr, "la scelta con i disegni non si apre\n");
        return 1;
    }
    const double attesa = OraMs();
    while (!prima->Elencata() && OraMs() - attesa < 20000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const int quante = std::min(prima->Pagine().PerPagina(), prima->Pagine().Quante());
    const QSize dimensione = SchedaScelta::DimensioneDisegno() * prima->devicePixelRatioF();
    QTest::keyClick(prima, Qt::Key_Escape);
    Assesta(1000);
    QStringList percorsi;
    for (int k = 1; k <= quante; ++k)
        percorsi << QDir(schede).filePath(QStringLiteral("immagini/%1%2.jpg").arg(NomeScheda(k)).arg(1));
    Pavimento(percorsi, dimensione);
    std::printf("%d cards on the first page, pictures decoded at %dx%d, %d threads\n", quante, dimensione.width(),
                dimensione.height(), FiliParalleli());

    QList<double> aperture, pavimenti, risposte, consegne;
    int tipoPiuLungo = 0;
    bool riuscito = true;
    for (int r = 0; r < ripetizioni; ++r) {
        const Apertura apertura = ApriSchede(menu, quante);
        riuscito = riuscito && apertura.primaPagina >= 0 && apertura.risposta >= 0;
        aperture << apertura.primaPagina;
        risposte << apertura.risposta;
        if (consegne.isEmpty() || apertura.consegnaMassima > Massimo(consegne))
            tipoPiuLungo = apertura.tipoMassimo;
        consegne << apertura.consegnaMassima;
        // The reads of the next page, begun before the cards were left, end before the floor starts.
        Assesta(1000);
        pavimenti << Pavimento(percorsi, dimensione);
        Assesta(100);
    }
    const QString dove = QStringLiteral(", %1 cores").arg(FiliParalleli());
    const double rapporto = Mediana(aperture) / Mediana(pavimenti);
    StampaRisultato(
        1,
        QStringLiteral("tales' cards: %1 tales, 4000 x 3000 first pictures, first page (%2 cards) painted")
                .arg(ContenutiSchede)
                .arg(quante)
            + dove,
        Ms(Mediana(aperture)),
        QStringLiteral("decoded at card size on %1 threads %2").arg(FiliParalleli()).arg(Ms(Mediana(pavimenti))),
        Volte(rapporto), QStringLiteral("<= %1 x").arg(LimitePavimento, 0, 'f', 1),
        riuscito && rapporto <= LimitePavimento ? Verdetto::Pass : Verdetto::Miss);
    StampaRisultato(
        1,
        QStringLiteral("tales' cards filling in: a press 50 ms after opening handled / longest event of "
                       "the user-interface thread (worst of %1)")
                .arg(ripetizioni)
            + dove,
        QStringLiteral("%1 / %2 (event type %3)").arg(Ms(Massimo(risposte)), Ms(Massimo(consegne))).arg(tipoPiuLungo),
        QString(), QString(), QStringLiteral("<= %1 ms").arg(LimiteRispostaMs, 0, 'f', 0),
        riuscito && Massimo(risposte) <= LimiteRispostaMs ? Verdetto::Pass : Verdetto::Miss);

    // 10,000 tales: the cards open and list at once, and a page is turned at once, whatever is read
    // behind it.
    servizi.cartella.percorso = QDir(cartella).filePath(QStringLiteral("scelta/tante"));
    QList<double> elenchi, voltate;
    for (int r = 0; r < ripetizioni; ++r) {
        const double inizio = OraMs();
        CliccaScegliFiaba(menu);
        auto* scelta = menu->findChild<SceltaConDisegni*>();
        while (scelta && !scelta->Elencata() && OraMs() - inizio < 20000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        elenchi << (scelta && scelta->Elencata() ? OraMs() - inizio : -1);
        for (int v = 0; scelta && v < 10; ++v) {
            const double prima = OraMs();
            QTest::keyClick(scelta, Qt::Key_PageDown);
            voltate << OraMs() - prima;
            Assesta(20);
        }
        if (scelta)
            QTest::keyClick(scelta, Qt::Key_Escape);
        Assesta(200);
    }
    const bool elencate = *std::min_element(elenchi.begin(), elenchi.end()) >= 0;
    StampaRisultato(1, QStringLiteral("tales' cards: %1 tales, opened and listed").arg(TanteSchede) + dove,
                    Ms(Mediana(elenchi)), QString(), QString(),
                    QStringLiteral("<= %1 ms").arg(LimiteListaMs, 0, 'f', 0),
                    elencate && Mediana(elenchi) <= LimiteListaMs ? Verdetto::Pass : Verdetto::Miss);
    StampaRisultato(1,
                    QStringLiteral("tales' cards: %1 tales, a page turned, handled: median / worst of %2")
                            .arg(TanteSchede)
                            .arg(voltate.size())
                        + dove,
                    QStringLiteral("%1 / %2").arg(Ms(Mediana(voltate)), Ms(Massimo(voltate))), QString(), QString(),
                    QStringLiteral("<= %1 ms").arg(LimiteRispostaMs, 0, 'f', 0),
                    !voltate.isEmpty() && Massimo(voltate) <= LimiteRispostaMs ? Verdetto::Pass : Verdetto::Miss);
    return 0;
}
