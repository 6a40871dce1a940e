// SPDX-License-Identifier: GPL-3.0-or-later
// How long the user-interface thread is held while a screen opens, a chooser opens and drops
// play their cues, with the data folder on our slow-share FUSE program: local, 50 and 200 ms per
// call, and a share that has stopped answering. A thread posts an event to the user-interface
// thread every 5 ms; the longest wait of any of them for its turn is the figure.
//
//   bench_cartella_lenta            (skips, status 77, where FUSE cannot be had)
#include "games/game_screen.h"
#include "platform/data_file.h"
#include "platform/dialogs.h"
#include "platform/disk_wait.h"
#include "platform/sound.h"
#include "shell/navigation.h"
#include "shell/services.h"
#include "shell/shared_state.h"
#include "shell/stall_notice.h"
#include "tales/choice_card.h"
#include "tales/picture_chooser.h"
#include "tests/support/driving.h"
#include "tests/support/environment.h"
#include "tests/support/pulse_server.h"
#include "tests/support/slow_share.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

namespace {
using Orologio = std::chrono::steady_clock;

// Posts a stamped event to the user-interface thread every few milliseconds and keeps the longest
// time one of them waited for its turn.
class Sonda
{
public:
    Sonda()
    {
        filo = std::thread([this] {
            while (!fine.load()) {
                const auto inviato = Orologio::now();
                QMetaObject::invokeMethod(
                    qApp,
                    [this, inviato] {
                        const auto attesa =
                            std::chrono::duration_cast<std::chrono::microseconds>(Orologio::now() - inviato).count();
                        if (attesa > massimo.load())
                            massimo.store(attesa);
                    },
                    Qt::QueuedConnection);
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
    }
    ~Sonda()
    {
        fine.store(true);
        filo.join();
        QCoreApplication::processEvents();
    }
    void Azzera()
    {
        QCoreApplication::processEvents();
        massimo.store(0);
    }
    double MassimoMs()
    {
        // Every event posted while the thread was held is handled now, with its wait.
        QTest::qWait(30);
        return massimo.load() / 1000.0;
    }

private:
    std::thread filo;
    std::atomic<bool> fine{false};
    std::atomic<qint64> massimo{0};
};

// Closes every box and chooser as soon as it is up, so that a step never waits for an answer.
void ChiudiFinestreModali()
{
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); box && !box->buttons().isEmpty())
        box->buttons().constFirst()->click();
    else if (auto* dialogo = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
        dialogo->reject();
    for (QWidget* finestra : QApplication::topLevelWidgets())
        if (finestra->objectName() == QLatin1String(AvvisoCartellaFerma::NomeAvviso) && finestra->isVisible())
            finestra->close();
}

// Opens a chooser as the menu does, with Qt's dialog for the file-open chooser, and lets it work:
// the dialog until the closer above rejects it, the cards until the first page has its pictures
// or, on a share that gives nothing, for as long as the teacher would wait to be told.
void ApriScelta(TipoScelta tipo)
{
    FinestraSchermo* menu = ApriSchermo(Schermo::Menu);
    ScegliFile(menu, tipo, [](const SceltaFile&) {});
    if (auto* scelta = menu->findChild<SceltaConDisegni*>()) {
        const bool lette = QTest::qWaitFor(
            [scelta] {
                const QList<SchedaScelta*> schede = scelta->findChildren<SchedaScelta*>();
                return scelta->Elencata() && std::all_of(schede.begin(), schede.end(), [](const SchedaScelta* s) {
                           return !s->isVisible() || !s->Disegno().isNull();
                       });
            },
            3000);
        if (!lette)
            std::fprintf(stderr, "(cards left before their first page was read)\n");
        QTest::keyClick(scelta, Qt::Key_Escape);
    }
}

struct Passo
{
    const char* nome;
    std::function<void()> fai;
};
} // namespace

int main(int argc, char** argv)
{
    QApplication applicazione(argc, argv);
    ServerAudioPrivato server;
    QString motivo;
    const bool conSuono = server.Avvia(&motivo);
    if (conSuono)
        server.ImpostaPerQuestoProcesso();
    AmbienteProva ambiente;
    ambiente.ScriviFiabaCompleta(QStringLiteral("lupo"));
    ambiente.ScriviJpeg(QStringLiteral("immagini/mare.jpg"), QSize(1600, 1200), Qt::blue);
    // Every cue the drops may play, right or wrong, so that none of them is the alert.
    for (const FileDati& cue : FileDati::SuoniDelleRisposte()) {
        QFile campione(cue.In(QStringLiteral(VALDORSA_DATI_CAMPIONE)));
        if (!campione.open(QIODevice::ReadOnly))
            std::fprintf(stderr, "(no sample cue %s)\n", qPrintable(cue.Relativo()));
        ambiente.ScriviFile(cue.Relativo(), campione.readAll());
    }
    const AvvisoCartellaFerma avviso;
    DialoghiQt dialoghiQt;
    Piattaforma().dialoghi = &dialoghiQt;
    SuonoQt suonoQt;
    Piattaforma().suono = &suonoQt;
    QTimer chiusore;
    QObject::connect(&chiusore, &QTimer::timeout, &ChiudiFinestreModali);
    chiusore.start(50);

    const QList<Passo> passi = {
        {"tale chooser", [] { ApriScelta(TipoScelta::Fiabe); }},
        {"puzzle-picture chooser", [] { ApriScelta(TipoScelta::Disegni); }},
        {"reading screen", [] { ApriSchermo(Schermo::Lettura); }},
        {"Form2", [] { ApriSchermo(Schermo::Gioco2); }},
        {"Form3", [] { ApriSchermo(Schermo::Gioco3); }},
        {"Form4", [] { ApriSchermo(Schermo::Gioco4); }},
        {"Form5", [] { ApriSchermo(Schermo::Gioco5); }},
        {"puzzle picture chosen",
         [] {
             Stato().PercorsoDisegno = PercorsoDati(FileDati::Disegni()) + QStringLiteral("/mare.jpg");
             ApriSchermo(Schermo::Puzzle);
         }},
        {"20 drops with their cues",
         [] {
             auto* gioco = static_cast<FormGioco*>(ApriSchermo(Schermo::Gioco5));
             for (int i = 0; i < 20; ++i)
                 TrascinaTessera(gioco, i % 6, TesseraDi(gioco, (i + 1) % 6));
         }},
    };

    std::printf("| step | local | 50 ms per call | 200 ms per call | stalled |\n|---|---|---|---|---|\n");
    QList<QStringList> righe(passi.size());
    for (const auto& [ritardo, fermo] : {std::pair{-1, false}, {50, false}, {200, false}, {0, true}}) {
        CartellaLenta condivisa;
        if (ritardo >= 0) {
            if (!condivisa.Monta(ambiente.Cartella(), ritardo, &motivo)) {
                std::fprintf(stderr, "SKIP: %s\n", qPrintable(motivo));
                return 77;
            }
            ambiente.cartella.percorso = condivisa.Percorso();
        }
        for (qsizetype i = 0; i < passi.size(); ++i) {
            ambiente.CaricaFiaba(QStringLiteral("lupo"));
            Sonda sonda;
            sonda.Azzera();
            if (fermo)
                condivisa.Ferma();
            passi[i].fai();
            const double ms = sonda.MassimoMs();
            ChiudiTuttiGliSchermi();
            condivisa.Riprendi();
            if (!QTest::qWaitFor([] { return LettureInRitardo() == 0; }, 120000))
                std::fprintf(stderr, "(a read was still late 120 s after the share answered again)\n");
            righe[i] << QString::number(ms, 'f', 0) + QStringLiteral(" ms");
        }
        ambiente.cartella.percorso = ambiente.Cartella();
    }
    for (qsizetype i = 0; i < passi.size(); ++i)
        std::printf("| %s | %s |\n", passi[i].nome, qPrintable(righe[i].join(QStringLiteral(" | "))));
    std::printf("(sound %s)\n", conSuono ? "on a private PulseAudio" : qPrintable(QStringLiteral("off: ") + motivo));
    // Out before the sound's teardown, which may keep the process from ending.
    std::fflush(stdout);
    return 0;
}
