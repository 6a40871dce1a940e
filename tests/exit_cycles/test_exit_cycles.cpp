// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/pulse_server.h"

#include <QProcess>
#include <QtTest>

#include <algorithm>

namespace {
// The suite's share of the cycles; bench/exit_cycles.sh runs the full count.
int Cicli()
{
    // Unset, not a number, zero and negative all fall back to 6: "0" is read correctly but fails
    // the second condition, so the test cannot pass by running no cycle.
    bool letto = false;
    const int valore = qEnvironmentVariableIntValue("VALDORSA_CICLI_USCITA", &letto);
    return letto && valore > 0 ? valore : 6;
}

// Positions count 16-bit samples, not bytes, and a is excluded. Both ends are clamped to the
// recording, and an empty stretch gives 0, which reads as silence.
qint16 PiccoTra(const QByteArray& registrazione, qint64 da, qint64 a)
{
    const auto* x = reinterpret_cast<const qint16*>(registrazione.constData());
    qint16 picco = 0;
    for (qint64 i = std::max<qint64>(da, 0); i < std::min<qint64>(a, registrazione.size() / 2); ++i)
        picco = std::max<qint16>(picco, qint16(std::abs(int(x[i]))));
    return picco;
}
} // namespace

class ProvaCicliDiUscita : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void theProgramEndsWithStatusZeroAfterEsciAndSi_data();
    void theProgramEndsWithStatusZeroAfterEsciAndSi();

private:
    // Started once and used by each row, so its recording grows through the whole run.
    ServerAudioPrivato server;
};

void ProvaCicliDiUscita::initTestCase()
{
    QString motivo;
    // A skip in initTestCase skips all the tests: without a sound server there is nothing to
    // measure.
    if (!server.Avvia(&motivo))
        QSKIP(qPrintable(motivo));
}

void ProvaCicliDiUscita::theProgramEndsWithStatusZeroAfterEsciAndSi_data()
{
    // Milliseconds, handed to the driven program as its only argument.
    QTest::addColumn<int>("attesa");
    QTest::newRow("quit while the last cue sounds") << 0;
    QTest::newRow("quit as the last cue is cut off") << 60;
    QTest::newRow("quit near the end of the last cue") << 400;
    QTest::newRow("quit long after the last cue") << 1500;
}

void ProvaCicliDiUscita::theProgramEndsWithStatusZeroAfterEsciAndSi()
{
    QFETCH(int, attesa);
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    // Only the child gets these variables. They send its sound to the private server and let it
    // run without a display.
    ambiente.insert(QStringLiteral("PULSE_SERVER"), server.Indirizzo());
    ambiente.insert(QStringLiteral("PULSE_COOKIE"), server.Biscotto());
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (int ciclo = 0; ciclo < Cicli(); ++ciclo) {
        // Marks where this run begins in the recording, so that cues from earlier runs cannot pass
        // for its own.
        const qint64 prima = server.Campioni();
        QProcess programma;
        programma.setProcessEnvironment(ambiente);
        programma.setProcessChannelMode(QProcess::MergedChannels);
        programma.start(QStringLiteral(VALDORSA_PILOTATO), {QString::number(attesa)});
        QVERIFY(programma.waitForStarted(30000));
        // A run takes a second or two; a sanitizer build on a busy machine several times that.
        const bool finito = programma.waitForFinished(120000);
        if (!finito) {
            // Ends the hung child before its output is read, so that the failure message can carry
            // it.
            programma.kill();
            programma.waitForFinished();
        }
        const QByteArray uscita = programma.readAll();
        QVERIFY2(finito, qPrintable(QStringLiteral("run %1 hung:\n").arg(ciclo) + QString::fromLocal8Bit(uscita)));
        QVERIFY2(programma.exitStatus() == QProcess::NormalExit && programma.exitCode() == 0,
                 qPrintable(QStringLiteral("run %1 ended with %2 %3:\n")
                                .arg(ciclo)
                                .arg(programma.exitStatus() == QProcess::NormalExit ? "status" : "signal, code")
                                .arg(programma.exitCode())
                            + QString::fromLocal8Bit(uscita.right(2000))));
        // The drops were heard: the run's stretch of the recording is not silent. The sink writes
        // a little ahead of the clock, so the stretch is waited for.
        const qint64 dopo = server.Campioni();
        QTRY_VERIFY_WITH_TIMEOUT(server.Campioni() >= dopo + ServerAudioPrivato::Frequenza / 2, 20000);
        // Samples reach 32767 at most, so a peak above 1000 is well clear of silence.
        QVERIFY2(PiccoTra(server.Registrazione(), prima, server.Campioni()) > 1000,
                 qPrintable(QStringLiteral("run %1 played no cue").arg(ciclo)));
    }
}

QTEST_GUILESS_MAIN(ProvaCicliDiUscita)
#include "test_exit_cycles.moc"
