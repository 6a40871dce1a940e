// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sound.h"
#include "shell/navigation.h"
#include "shell/shared_state.h"
#include "tests/support/environment.h"
#include "tests/support/file_builders.h"
#include "tests/support/pulse_server.h"

#include <QRandomGenerator>
#include <QSoundEffect>
#include <QtEndian>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
using Orologio = ServerAudioPrivato::Orologio;
constexpr int Campionamento = ServerAudioPrivato::Frequenza;
constexpr double DurataTono = 0.35;
constexpr double AmpiezzaTono = 0.5;

// Five cues, each a tone of its own pitch, in every kind of file the program plays.
struct Tono
{
    const char* nome;
    double hz;
    quint16 canali;
    quint32 frequenza;
    quint16 bit;
};
constexpr Tono Toni[] = {
    {"la.wav", 500, 1, 44100, 16},  {"si.wav", 900, 1, 44100, 16}, {"do.wav", 1400, 2, 44100, 16},
    {"re.wav", 2100, 1, 22050, 16}, {"mi.wav", 3000, 1, 44100, 8},
};

QByteArray Parola16(quint16 valore)
{
    QByteArray b(2, '\0');
    qToLittleEndian(valore, b.data());
    return b;
}

QByteArray WavDelTono(const Tono& tono)
{
    const int quanti = int(DurataTono * tono.frequenza);
    QByteArray campioni;
    for (int i = 0; i < quanti; ++i) {
        const double valore = AmpiezzaTono * std::sin(2 * std::numbers::pi * tono.hz * i / tono.frequenza);
        for (int c = 0; c < tono.canali; ++c) {
            if (tono.bit == 8)
                campioni += char(quint8(std::lround(128 + 127 * valore)));
            else
                campioni += Parola16(quint16(qint16(std::lround(32767 * valore))));
        }
    }
    return Wav(1, tono.canali, tono.frequenza, tono.bit, campioni);
}

// What comes between one cue and the next.
enum class Seguito { Taglio, Fine, Pausa, Schermi };

struct Segnale
{
    int tono;
    Seguito seguito;
    Orologio::time_point chiamata;
};

// Cut-offs and cues heard to their end, the same cue twice in a row among them, with now and then a
// pause of seconds and screens built and closed before the next cue.
QList<Segnale> Programma(int quanti)
{
    QRandomGenerator casuale(11);
    QList<Segnale> segnali;
    int tono = 0;
    for (int i = 0; i < quanti; ++i) {
        Seguito seguito = casuale.bounded(100) < 60 ? Seguito::Taglio : Seguito::Fine;
        if (i % 25 == 12)
            seguito = Seguito::Pausa;
        else if (i % 25 == 20)
            seguito = Seguito::Schermi;
        segnali.append({tono, seguito, {}});
        // A cut-off cue is followed by another one, so that the two can be told apart in the recording.
        const bool stesso = seguito != Seguito::Taglio && casuale.bounded(100) < 40;
        if (!stesso)
            tono = (tono + 1 + casuale.bounded(int(std::size(Toni)) - 1)) % int(std::size(Toni));
    }
    return segnali;
}

std::chrono::milliseconds Attesa(Seguito seguito)
{
    switch (seguito) {
    case Seguito::Taglio:
        return std::chrono::milliseconds(120);
    case Seguito::Pausa:
        return std::chrono::milliseconds(3000);
    case Seguito::Fine:
    case Seguito::Schermi:
        break;
    }
    return std::chrono::milliseconds(int(DurataTono * 1000) + 200);
}

// The amplitude of one pitch in a 10 ms stretch of the recording (Hann window, Goertzel).
double Ampiezza(const qint16* x, qint64 quanti, qint64 inizio, double hz)
{
    constexpr int Finestra = Campionamento / 100;
    if (inizio < 0 || inizio + Finestra > quanti)
        return 0;
    const double w = 2 * std::numbers::pi * hz / Campionamento;
    const double k = 2 * std::cos(w);
    double s1 = 0;
    double s2 = 0;
    double pesi = 0;
    for (int n = 0; n < Finestra; ++n) {
        const double peso = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * n / (Finestra - 1));
        pesi += peso;
        const double s0 = peso * x[inizio + n] / 32768.0 + k * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double reale = s1 - s2 * std::cos(w);
    const double immaginaria = s2 * std::sin(w);
    return 2 * std::hypot(reale, immaginaria) / pesi;
}

void CostruisciEChiudiSchermi()
{
    AmbienteProva ambiente;
    ambiente.ScriviFiabaCompleta(QStringLiteral("lupo"));
    ambiente.CaricaFiaba(QStringLiteral("lupo"));
    ambiente.casuale.ultima = 0.5;
    FinestraSchermo* menu = ApriSchermo(Schermo::Menu);
    ApriSchermo(Schermo::Gioco2, menu);
    ChiudiTuttiGliSchermi();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
} // namespace

class ProvaSuonoReale : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyCueOfALongSessionIsHeardAsSoonAsItIsPlayed();

private:
    ServerAudioPrivato server;
    QTemporaryDir cartella;
};

void ProvaSuonoReale::initTestCase()
{
    QString motivo;
    if (!server.Avvia(&motivo))
        QSKIP(qPrintable(motivo));
    server.ImpostaPerQuestoProcesso();
    QVERIFY(cartella.isValid());
    for (const Tono& tono : Toni) {
        QFile file(cartella.filePath(QString::fromLatin1(tono.nome)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(WavDelTono(tono));
    }
}

void ProvaSuonoReale::everyCueOfALongSessionIsHeardAsSoonAsItIsPlayed()
{
    const QList<Segnale> programma = Programma(300);
    QList<Segnale> suonati;
    {
        SuonoQt suono;
        for (Segnale segnale : programma) {
            segnale.chiamata = Orologio::now();
            const QString percorso = cartella.filePath(QString::fromLatin1(Toni[segnale.tono].nome));
            suono.SuonaWav(percorso);
            // Code without Qt Multimedia of its own (the first-cue benchmark) finds the cue by name.
            const auto* effetto = qobject_cast<QSoundEffect*>(suono.property("effettoInCorso").value<QObject*>());
            QVERIFY(effetto);
            QCOMPARE(effetto->source(), QUrl::fromLocalFile(percorso));
            suonati.append(segnale);
            if (segnale.seguito == Seguito::Schermi)
                CostruisciEChiudiSchermi();
            const auto resto = std::chrono::duration_cast<std::chrono::milliseconds>(
                segnale.chiamata + Attesa(segnale.seguito) - Orologio::now());
            QTest::qWait(int(std::max<qint64>(resto.count(), 0)));
        }
    }
    // The last cue, and a second of what follows it, must be in the recording.
    const qint64 voluti = server.Campioni() + 2 * Campionamento;
    QTRY_VERIFY_WITH_TIMEOUT(server.Campioni() >= voluti, 30000);

    const QByteArray registrazione = server.Registrazione();
    const auto* x = reinterpret_cast<const qint16*>(registrazione.constData());
    const qint64 quanti = registrazione.size() / 2;
    // The pipe sink writes its samples at the pace of the system clock, so sample n belongs to the
    // moment zero + n / rate. A read can only return later than its samples were written, never
    // earlier: the earliest read gives zero, however long a busy machine kept the reader waiting.
    // The sink's count drifts from this process's clock by a few tenths of a millisecond a second,
    // so zero is taken for each cue from the reads of the four seconds around its call.
    const QList<ServerAudioPrivato::Lettura> letture = server.Letture();
    const auto campione = [&](Orologio::time_point chiamata) {
        Orologio::time_point zero = Orologio::time_point::max();
        for (const ServerAudioPrivato::Lettura& lettura : letture) {
            if (lettura.quando < chiamata - std::chrono::seconds(2)
                || lettura.quando > chiamata + std::chrono::seconds(2))
                continue;
            const auto durata = std::chrono::duration_cast<Orologio::duration>(
                std::chrono::duration<double>(double(lettura.campioni) / Campionamento));
            zero = std::min(zero, lettura.quando - durata);
        }
        return qint64(std::chrono::duration<double>(chiamata - zero).count() * Campionamento);
    };

    constexpr int Passo = Campionamento / 400;
    constexpr int MezzaFinestra = Campionamento / 200;
    const double soglia = AmpiezzaTono / 4;
    QStringList guasti;
    qint64 inizioPrecedente = -1;
    for (int i = 0; i < suonati.size(); ++i) {
        const Segnale& segnale = suonati[i];
        const qint64 atteso = campione(segnale.chiamata);
        const double hz = Toni[segnale.tono].hz;
        qint64 inizio = -1;
        // The tone must hold for 20 ms: the click of a cue cut off, or of one starting, is spread over
        // every pitch for a moment.
        const auto suona = [&](qint64 s) {
            for (int k = 0; k < 8; ++k)
                if (Ampiezza(x, quanti, s + k * Passo, hz) < soglia)
                    return false;
            return true;
        };
        for (qint64 s = atteso - Campionamento / 10; s < atteso + Campionamento; s += Passo) {
            if (suona(s)) {
                inizio = s + MezzaFinestra;
                break;
            }
        }
        const double ritardo = 1000.0 * double(inizio - atteso) / Campionamento;
        if (inizio < 0)
            guasti << QStringLiteral("cue %1 (%2) not heard").arg(i).arg(QString::fromLatin1(Toni[segnale.tono].nome));
        else if (ritardo > 150 || ritardo < -90)
            guasti << QStringLiteral("cue %1 (%2) starts %3 ms after its call")
                          .arg(i)
                          .arg(QString::fromLatin1(Toni[segnale.tono].nome))
                          .arg(ritardo, 0, 'f', 1);
        // The cue cut off by this one is gone soon after this one starts, long before its own end.
        if (i > 0 && inizio >= 0 && inizioPrecedente >= 0 && suonati[i - 1].seguito == Seguito::Taglio) {
            const double hzPrima = Toni[suonati[i - 1].tono].hz;
            if (Ampiezza(x, quanti, inizio + Campionamento / 10, hzPrima) >= soglia)
                guasti << QStringLiteral("cue %1 still sounds 100 ms after cue %2 started").arg(i - 1).arg(i);
        }
        inizioPrecedente = inizio;
    }
    QVERIFY2(guasti.isEmpty(),
             qPrintable(QStringLiteral("%1 of %2 cues wrong:\n").arg(guasti.size()).arg(suonati.size())
                        + guasti.mid(0, 20).join(QLatin1Char('\n'))));
}

QTEST_MAIN(ProvaSuonoReale)
#include "test_sound_real.moc"
