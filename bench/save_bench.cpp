// SPDX-License-Identifier: GPL-3.0-or-later
// The teachers' tool saving a new tale from six phone photos, against decoding, scaling and
// encoding the same photos with Qt alone, one after the other, in the same run: once through
// SalvaFiaba alone, once through the window, from the photos chosen in its file dialog (each
// read for its crop preview) to the save finished.

#include "authoring/editor_window.h"
#include "authoring/picture_browser.h"
#include "authoring/picture_place.h"
#include "authoring/tale_form.h"
#include "authoring/tale_saver.h"
#include "bench/bench_support.h"
#include "platform/dialogs.h"
#include "tests/support/fakes.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int Foto = 6;

// A photo with detail everywhere, so that it costs what a real one costs to decode and encode, and
// a dark quarter of its own, so that the tool does not take two photos for the same one.
QByteArray FotoDelTelefono(int k)
{
    QImage immagine(4000, 3000, QImage::Format_RGB32);
    for (int y = 0; y < immagine.height(); ++y) {
        auto* riga = reinterpret_cast<QRgb*>(immagine.scanLine(y));
        for (int x = 0; x < immagine.width(); ++x) {
            const int scuro = (x / 1000 + (y / 1500) * 4) % 7 == k ? 4 : 1;
            riga[x] = qRgb(((x * 7 + y * 3 + k * 40) & 0xFF) / scuro, ((x ^ y) & 0xFF) / scuro,
                           ((x * y / 97 + k) & 0xFF) / scuro);
        }
    }
    QByteArray dati;
    QBuffer buffer(&dati);
    buffer.open(QIODevice::WriteOnly);
    immagine.save(&buffer, "JPEG", 90);
    return dati;
}

// Through the window: the six photos chosen, the tale saved; the time in ms, negative on failure.
double SalvaDallaFinestra(const QString& dati, const QStringList& scelte)
{
    DialoghiPronti dialoghi;
    FinestraAutore finestra(dati, dialoghi);
    QEventLoop attesa;
    while (finestra.Occupata())
        attesa.processEvents(QEventLoop::WaitForMoreEvents);
    SchedaFiaba* scheda = finestra.Scheda();
    scheda->CampoTitolo()->setText(QStringLiteral("Il lupo"));
    scheda->CampoAutore()->setText(QStringLiteral("Maestra Anna"));
    for (int k = 0; k < 6; ++k)
        scheda->CampoBrano(k)->setPlainText(QStringLiteral("Parte %1").arg(k + 1));
    bool riuscito = false;
    QObject::connect(&finestra, &FinestraAutore::SalvataggioFinito, &attesa, [&](bool esito) {
        riuscito = esito;
        attesa.quit();
    });
    const double inizio = OraMs();
    for (const QString& scelta : scelte)
        dialoghi.file.push_back({scelta, QFileInfo(scelta).fileName()});
    // Each through the file dialog behind the photo browser's "Altre cartelle…"; the browser
    // opens on an empty folder, so that it decodes nothing.
    // The author's photo too: without it the save stops at its warning, as it should for a teacher.
    for (int k = 0; k < Foto + 1; ++k) {
        emit scheda->Posto(k)->SceltaChiesta();
        for (SfogliaFoto* sfoglia : finestra.findChildren<SfogliaFoto*>())
            if (sfoglia->isVisible())
                sfoglia->PulsanteAltreCartelle()->click();
    }
    finestra.Salva();
    attesa.exec();
    const double ms = OraMs() - inizio;
    if (!riuscito || dialoghi.messaggi > 0)
        std::fprintf(stderr, "the window did not save the tale quietly (%d boxes)\n", dialoghi.messaggi);
    return riuscito && dialoghi.messaggi == 0 ? ms : -1;
}

QByteArray Leggi(const QString& percorso)
{
    QFile file(percorso);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication applicazione(argc, argv);
    const int volte = qEnvironmentVariableIntValue("VALDORSA_BENCH_VOLTE") > 0
                          ? std::min(qEnvironmentVariableIntValue("VALDORSA_BENCH_VOLTE"), 10)
                          : 5;
    QTemporaryDir cartella;
    // The tool's own settings in the run's folder, never the user's.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(cartella.filePath(QStringLiteral("config"))));
    QDir().mkpath(cartella.filePath(QStringLiteral("vuota")));
    SfogliaFoto::RicordaCartella(cartella.filePath(QStringLiteral("vuota")));
    QStringList scelte;
    for (int k = 0; k < Foto; ++k) {
        scelte << cartella.filePath(QStringLiteral("IMG_%1.jpg").arg(k));
        QFile file(scelte.last());
        if (!file.open(QIODevice::WriteOnly) || file.write(FotoDelTelefono(k)) <= 0)
            return 1;
    }
    const QString autrice = cartella.filePath(QStringLiteral("AUTRICE.jpg"));
    QImage fotoAutrice(320, 400, QImage::Format_RGB32);
    fotoAutrice.fill(QColor(0xE0, 0xC0, 0xA0));
    if (!fotoAutrice.save(autrice, "JPEG"))
        return 1;
    std::printf("six 4000 x 3000 photos made, %d runs each\n", volte);

    QList<double> tool;
    QList<double> finestra;
    QList<double> qt;
    for (int giro = 0; giro < volte; ++giro) {
        const QString dati = cartella.filePath(QStringLiteral("dati%1").arg(giro));
        QDir().mkpath(dati + QStringLiteral("/TESTI"));
        double inizio = OraMs();
        FiabaDaSalvare fiaba;
        fiaba.titoloFile = QStringLiteral("LUPONE.TXT");
        fiaba.testo = {QStringLiteral("Il lupo"),
                       QStringLiteral("Maestra Anna"),
                       {QStringLiteral("Uno"), QStringLiteral("Due"), QStringLiteral("Tre"), QStringLiteral("Quattro"),
                        QStringLiteral("Cinque"), QStringLiteral("Sei")}};
        for (int k = 0; k < Foto; ++k) {
            fiaba.disegni[k] = Leggi(scelte[k]);
            fiaba.origini[size_t(k)] = OrigineDisegno::Scelto;
        }
        const EsitoSalvataggio esito = SalvaFiaba(dati, fiaba, QString(), false);
        tool << OraMs() - inizio;
        if (!esito.riuscito) {
            std::fprintf(stderr, "%s\n", qUtf8Printable(esito.messaggio));
            return 1;
        }

        const QString datiFinestra = cartella.filePath(QStringLiteral("finestra%1").arg(giro));
        QDir().mkpath(datiFinestra + QStringLiteral("/TESTI"));
        const double ms = SalvaDallaFinestra(datiFinestra, scelte + QStringList{autrice});
        if (ms < 0)
            return 1;
        finestra << ms;

        inizio = OraMs();
        for (int k = 0; k < Foto; ++k) {
            const QImage intera(scelte[k]);
            const QImage piccola = intera.scaled(800, 600, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            QByteArray jpeg;
            QBuffer buffer(&jpeg);
            buffer.open(QIODevice::WriteOnly);
            piccola.save(&buffer, "JPEG", 90);
        }
        qt << OraMs() - inizio;
    }
    const double figura = Mediana(tool);
    const double base = Mediana(qt);
    StampaRisultato(8, QStringLiteral("tool: six 4000x3000 photos chosen to tale saved (median)"), Ms(figura), Ms(base),
                    Volte(figura / base), QString(), Verdetto::Info);
    const double dallaFinestra = Mediana(finestra);
    StampaRisultato(8, QStringLiteral("tool window: six 4000x3000 photos chosen in its dialog to tale saved (median)"),
                    Ms(dallaFinestra), Ms(base), Volte(dallaFinestra / base), QString(), Verdetto::Info);
    return 0;
}
