// SPDX-License-Identifier: GPL-3.0-or-later
// The teachers' tool's photo browser on a folder of 200 phone photos of 4000 x 3000: "Scegli…" on a
// picture place to the first screenful of thumbnails shown, against the same thumbnails decoded
// side by side with nothing else (the floor), alternately in the same run; and the longest the
// window's thread is held by one event while all 200 come in. Run it under `taskset -c 0,1` for
// the figure on two cores.

#include "authoring/editor_window.h"
#include "authoring/picture_browser.h"
#include "authoring/picture_place.h"
#include "authoring/tale_form.h"
#include "bench/bench_support.h"
#include "platform/parallel_work.h"
#include "tests/support/fakes.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>

#include <sched.h>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int Foto = 200;
constexpr double Limite = 1.2;
// A delivery longer than this would be felt as the window stopping for a moment.
constexpr double LimiteConsegnaMs = 50;

// A photo with detail across it, so that its decode costs what a real one's does.
QByteArray FotoDelTelefono(int k)
{
    QImage immagine(4000, 3000, QImage::Format_RGB32);
    for (int y = 0; y < immagine.height(); ++y) {
        auto* riga = reinterpret_cast<QRgb*>(immagine.scanLine(y));
        for (int x = 0; x < immagine.width(); ++x)
            riga[x] = qRgb((x / 5 + y / 9 + k * 40) & 0xFF, ((x / 3) ^ (y / 4)) & 0xFF, (x * y / 9701 + k) & 0xFF);
    }
    QByteArray dati;
    QBuffer buffer(&dati);
    buffer.open(QIODevice::WriteOnly);
    immagine.save(&buffer, "JPEG", 90);
    return dati;
}

struct Giro
{
    double primaSchermata = -1;
    double tutte = -1;
    double consegnaMassima = 0;
    double cpuConsegnaMassima = 0; // the window's thread's own processor time in that event
    int schermata = 0;
};

// "Scegli…" on the first picture place to the browser's first screenful of thumbnails shown, then
// to the last thumbnail; negative times when it did not get there.
Giro ApriSfoglia(FinestraAutore& finestra, ApplicazioneBanco& app)
{
    Giro giro;
    QEventLoop attesa;
    QTimer scadenza;
    scadenza.setSingleShot(true);
    QObject::connect(&scadenza, &QTimer::timeout, &attesa, &QEventLoop::quit);
    app.Registra(true);
    const double inizio = OraMs();
    emit finestra.Scheda()->Posto(0)->SceltaChiesta();
    SfogliaFoto* sfoglia = nullptr;
    for (SfogliaFoto* aperto : finestra.findChildren<SfogliaFoto*>())
        if (aperto->isVisible())
            sfoglia = aperto;
    if (!sfoglia)
        return giro;
    giro.schermata = std::min<int>(sfoglia->Schermata(), Foto);
    QObject::connect(sfoglia, &SfogliaFoto::PrimaSchermataMostrata, &attesa,
                     [&] { giro.primaSchermata = OraMs() - inizio; });
    QObject::connect(sfoglia, &SfogliaFoto::MiniatureFinite, &attesa, [&] {
        giro.tutte = OraMs() - inizio;
        attesa.quit();
    });
    scadenza.start(120'000);
    attesa.exec();
    app.Registra(false);
    for (const ApplicazioneBanco::Consegna& consegna : app.Consegne())
        if (consegna.ms > giro.consegnaMassima) {
            giro.consegnaMassima = consegna.ms;
            giro.cpuConsegnaMassima = consegna.cpuMs;
        }
    sfoglia->reject();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return giro;
}

// The same thumbnails decoded side by side, as the browser decodes them, with nothing around them.
double Pavimento(const QStringList& foto, int quante)
{
    const double inizio = OraMs();
    EseguiInParallelo(quante, [&](int k) { (void)SfogliaFoto::Miniatura(foto.at(k)); });
    return OraMs() - inizio;
}

int Processori()
{
    cpu_set_t insieme;
    return sched_getaffinity(0, sizeof(insieme), &insieme) == 0 ? CPU_COUNT(&insieme) : 1;
}

} // namespace

int main(int argc, char** argv)
{
    ApplicazioneBanco applicazione(argc, argv);
    const int volte = qEnvironmentVariableIntValue("VALDORSA_BENCH_VOLTE") > 0
                          ? std::min(qEnvironmentVariableIntValue("VALDORSA_BENCH_VOLTE"), 10)
                          : 5;
    const int processori = Processori();
    ImpostaFiliParalleli(processori);
    QTemporaryDir cartella;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(cartella.filePath(QStringLiteral("config"))));
    const QString telefono = cartella.filePath(QStringLiteral("DCIM"));
    QDir().mkpath(telefono);
    QDir().mkpath(cartella.filePath(QStringLiteral("dati/TESTI")));
    QList<QByteArray> diverse(8);
    EseguiInParallelo(int(diverse.size()), [&](int k) { diverse[k] = FotoDelTelefono(k); });
    const QDateTime adesso = QDateTime::currentDateTime();
    for (int k = 0; k < Foto; ++k) {
        QFile file(QDir(telefono).filePath(QStringLiteral("IMG_%1.JPG").arg(k + 1, 4, 10, QLatin1Char('0'))));
        if (!file.open(QIODevice::WriteOnly) || file.write(diverse[k % diverse.size()]) <= 0)
            return 1;
        file.setFileTime(adesso.addSecs(k - Foto), QFileDevice::FileModificationTime);
    }
    SfogliaFoto::RicordaCartella(telefono);
    std::printf("%d 4000 x 3000 photos made (%.1f MB each), %d runs, %d cores\n", Foto,
                diverse.constFirst().size() / 1e6, volte, processori);

    DialoghiPronti dialoghi;
    FinestraAutore finestra(cartella.filePath(QStringLiteral("dati")), dialoghi);
    finestra.resize(1366, 768);
    finestra.show();
    QEventLoop attesa;
    while (finestra.Occupata())
        attesa.processEvents(QEventLoop::WaitForMoreEvents);

    // The newest first, as the browser lists them.
    QStringList inOrdine;
    for (int k = Foto; k >= 1; --k)
        inOrdine << QDir(telefono).filePath(QStringLiteral("IMG_%1.JPG").arg(k, 4, 10, QLatin1Char('0')));
    QList<double> prime, tutte, pavimenti, consegne;
    double cpuPeggiore = 0;
    int schermata = 0;
    for (int giro = 0; giro < volte; ++giro) {
        const Giro aperto = ApriSfoglia(finestra, applicazione);
        if (aperto.primaSchermata < 0 || aperto.tutte < 0) {
            std::fprintf(stderr, "the browser did not show its thumbnails\n");
            return 1;
        }
        schermata = aperto.schermata;
        prime << aperto.primaSchermata;
        tutte << aperto.tutte;
        if (consegne.isEmpty() || aperto.consegnaMassima > Massimo(consegne))
            cpuPeggiore = aperto.cpuConsegnaMassima;
        consegne << aperto.consegnaMassima;
        pavimenti << Pavimento(inOrdine, schermata);
    }
    const double figura = Mediana(prime);
    const double base = Mediana(pavimenti);
    const double rapporto = figura / base;
    StampaRisultato(24,
                    QStringLiteral("photo browser, %1 photos of 4000x3000: \"Scegli…\" to the first %2 thumbnails "
                                   "shown, %3 cores (median of %4)")
                        .arg(Foto)
                        .arg(schermata)
                        .arg(processori)
                        .arg(volte),
                    Ms(figura), QStringLiteral("their scaled decodes side by side %1").arg(Ms(base)), Volte(rapporto),
                    QStringLiteral("<= %1 x").arg(Limite), rapporto <= Limite ? Verdetto::Pass : Verdetto::Miss);
    const double peggiore = Massimo(consegne);
    StampaRisultato(24,
                    QStringLiteral("photo browser: all %1 thumbnails shown (median) / the window's longest event "
                                   "meanwhile (worst; its own processor time), %2 cores")
                        .arg(Foto)
                        .arg(processori),
                    QStringLiteral("%1 / %2 (%3)").arg(Ms(Mediana(tutte)), Ms(peggiore), Ms(cpuPeggiore)), QString(),
                    QString(), QStringLiteral("<= %1 ms").arg(LimiteConsegnaMs),
                    peggiore <= LimiteConsegnaMs ? Verdetto::Pass : Verdetto::Miss);
    return 0;
}
