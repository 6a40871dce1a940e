// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/colors.h"
#include "platform/screen_window.h"
#include "platform/wav_check.h"
#include "shell/feedback_cues.h"
#include "shell/message_boxes.h"
#include "shell/navigation.h"
#include "shell/services.h"
#include "tests/support/environment.h"
#include "tests/support/file_builders.h"

#include <QAbstractButton>
#include <QApplication>
#include <QtTest>

#include <cmath>
#include <limits>

// Lets a Schermo be stored in a QVariant, which the "da" column of the screen-change test needs.
// The macro has to stand outside any namespace and before that use.
Q_DECLARE_METATYPE(Schermo)

class ProvaShell : public QObject
{
    Q_OBJECT
private slots:
    void drawPicksPaletteEntryAndRightSound_data();
    void drawPicksPaletteEntryAndRightSound();
    void wrongCueTakesNoDraw();
    void colourValuesConvertBlueHighRedLow_data();
    void colourValuesConvertBlueHighRedLow();
    void dataPathsJoinFolderAndBackslashPath();
    void aboutTextHasThreeLinesWithCrLf();
    void quitConfirmationEndsOnlyOnYes();
    void newScreenIsShownBeforeTheCallerCloses_data();
    void newScreenIsShownBeforeTheCallerCloses();
    void closeRequestRunsTheScreensOwnConfirmation();
    void onlyPlainPcmWavesReachTheSoundService_data();
    void onlyPlainPcmWavesReachTheSoundService();
};

namespace {
// Notes, each time the watched screen is told to close, which other screens are on display then.
class SpiaChiusura : public QObject
{
public:
    // The filter goes on the watched screen alone. Qt removes it when either object is destroyed,
    // so neither has to outlive the other.
    explicit SpiaChiusura(FinestraSchermo* osservato_) : osservato(osservato_) { osservato->installEventFilter(this); }

    // Counts requests to close, including any the screen would refuse, because the filter sees the
    // event before the screen does.
    int chiusure = 0;
    QStringList visibiliAllaChiusura;

protected:
    // Runs before the watched screen handles the event, so the list shows what was on display
    // while that screen was still open. Returning false lets the close go on as usual.
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (oggetto == osservato && evento->type() == QEvent::Close) {
            ++chiusure;
            visibiliAllaChiusura.clear();
            for (FinestraSchermo* schermo : SchermiVisibili())
                if (schermo != osservato)
                    visibiliAllaChiusura << schermo->objectName();
        }
        return false;
    }

private:
    // Not owned. After construction it is only compared as an address, so it is not followed once
    // the screen is gone.
    FinestraSchermo* osservato;
};

constexpr quint32 Frequenza = 22050;
} // namespace

void ProvaShell::onlyPlainPcmWavesReachTheSoundService_data()
{
    QTest::addColumn<QByteArray>("contenuto");
    QTest::addColumn<bool>("riproducibile");
    // 2000 bytes make 1000 whole samples in 16-bit mono and 1000 whole pairs in 8-bit stereo, so
    // the accepted rows end on a complete frame.
    const QByteArray suono(2000, '\x10');
    QTest::newRow("16-bit mono") << Wav(1, 1, Frequenza, 16, suono) << true;
    QTest::newRow("8-bit stereo") << Wav(1, 2, Frequenza, 8, suono) << true;
    // RIFF pads a chunk of odd length to an even one. The reader must step over 4 bytes for the 3
    // of "abc", or it looks for the format chunk one byte too early.
    QTest::newRow("odd chunk before the format")
        << Wav(1, 1, Frequenza, 16, suono, {}, 0, PezzoRiff("LIST", "abc")) << true;
    // This row has the same format tag, 1, as the accepted ones, so the sample size alone must
    // rule it out; the next two are ruled out by their tag.
    QTest::newRow("24-bit") << Wav(1, 1, Frequenza, 24, suono) << false;
    QTest::newRow("IMA ADPCM") << Wav(0x11, 1, Frequenza, 4, suono) << false;
    QTest::newRow("float") << Wav(3, 1, Frequenza, 32, suono) << false;
    QTest::newRow("no sound data") << Wav(1, 1, Frequenza, 16, {}) << false;
    // The claimed size is close to the 32-bit limit: adding 0x10 to it in 32 bits gives 0, so a
    // careless end-of-data sum could wrap round and seem to fit in the file.
    QTest::newRow("data claiming more than the file") << Wav(1, 1, Frequenza, 16, suono, {}, 0xFFFFFFF0u) << false;
    // The first 12 bytes are the RIFF tag, the size and the WAVE tag, so no chunk follows.
    QTest::newRow("header only") << Wav(1, 1, Frequenza, 16, suono).left(12) << false;
    // Starts with the letters RIFF, so checking that tag alone would not be enough.
    QTest::newRow("text") << QByteArray("RIFF? no, a shopping list") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void ProvaShell::onlyPlainPcmWavesReachTheSoundService()
{
    QFETCH(QByteArray, contenuto);
    QFETCH(bool, riproducibile);
    AmbienteProva ambiente;
    QCOMPARE(WavRiproducibile(ambiente.ScriviFile(QStringLiteral("suoni/no.wav"), contenuto)), riproducibile);
    // The file written above has created this folder, so the path exists but is no file. The next
    // check uses a path that does not exist.
    QVERIFY(!WavRiproducibile(ambiente.Cartella() + QStringLiteral("/suoni")));
    QVERIFY(!WavRiproducibile(ambiente.Cartella() + QStringLiteral("/suoni/sparito.wav")));
}

void ProvaShell::drawPicksPaletteEntryAndRightSound_data()
{
    QTest::addColumn<double>("estrazione");
    QTest::addColumn<int>("voce");
    QTest::addColumn<int>("suono");
    // One draw x in [0, 1) gives palette entry floor(18x) + 1 or sound floor(4x) + 1: 0.5 gives
    // entry 10 and sound 3, while 1/18 gives entry 2 and still sound 1.
    QTest::newRow("zero") << 0.0 << 1 << 1;
    QTest::newRow("just below one") << std::nextafter(1.0, 0.0) << 18 << 4;
    QTest::newRow("middle") << 0.5 << 10 << 3;
    QTest::newRow("edge of second entry") << 1.0 / 18.0 << 2 << 1;
    // A source that breaks its promise of [0, 1) still picks an entry: the last from 1 up, the
    // first below 0.
    QTest::newRow("one") << 1.0 << 18 << 4;
    // This and infinity do not fit in an int, and C++ leaves such a conversion undefined, so the
    // limit has to be applied while the value is still a double.
    QTest::newRow("huge") << 1e300 << 18 << 4;
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << 18 << 4;
    QTest::newRow("negative") << -0.5 << 1 << 1;
    // Every ordered comparison with NaN is false, so range checks must be written to send it to
    // the first entry.
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 1 << 1;
}

void ProvaShell::drawPicksPaletteEntryAndRightSound()
{
    QFETCH(double, estrazione);
    QFETCH(int, voce);
    QFETCH(int, suono);
    AmbienteProva ambiente;
    // One draw is for the colour and one for the sound; the count of 2 below shows that each call
    // takes exactly one.
    ambiente.casuale.estrazioni = {estrazione, estrazione};
    // The rows number the entries from 1, the palette array from 0.
    QCOMPARE(ColoreCasuale(), double(ModuloColoriSuoni::Tavolozza[voce - 1]));
    SuonoGiusto();
    QCOMPARE(ambiente.casuale.contate, 2);
    QCOMPARE(ambiente.suono.suonati, QStringList{ambiente.Cartella() + QStringLiteral("/suoni/si%1.wav").arg(suono)});
}

void ProvaShell::wrongCueTakesNoDraw()
{
    AmbienteProva ambiente;
    SuonoSbagliato();
    QCOMPARE(ambiente.casuale.contate, 0);
    QCOMPARE(ambiente.suono.suonati, QStringList{ambiente.Cartella() + QStringLiteral("/suoni/no.wav")});
}

void ProvaShell::colourValuesConvertBlueHighRedLow_data()
{
    QTest::addColumn<uint>("valore");
    QTest::addColumn<QColor>("colore");
    // The lowest byte is red: 0x000080FF splits into FF = 255 red, 80 = 128 green and 00 blue.
    QTest::newRow("orange") << 0x000080FFu << QColor(255, 128, 0);
    QTest::newRow("cyan") << 0x00FFFF00u << QColor(0, 255, 255);
    QTest::newRow("black") << 0u << QColor(0, 0, 0);
    // With the top bit set the value stands for a system colour, not for three components, so the
    // expected one comes from the application's palette.
    QTest::newRow("window text") << 0x80000008u << QApplication::palette().color(QPalette::WindowText);
}

void ProvaShell::colourValuesConvertBlueHighRedLow()
{
    QFETCH(uint, valore);
    QFETCH(QColor, colore);
    QCOMPARE(ColoreDaValore(valore), colore);
}

void ProvaShell::dataPathsJoinFolderAndBackslashPath()
{
    AmbienteProva ambiente;
    // The folder has a blank in its name and no slash at its end. The leading backslash of the
    // path must give a single slash at the join.
    ambiente.cartella.percorso = QStringLiteral("/scuola/Programma Fiabe");
    QCOMPARE(PercorsoDati(QStringLiteral("\\fotografie\\LUPO.jpg")),
             QStringLiteral("/scuola/Programma Fiabe/fotografie/LUPO.jpg"));
}

void ProvaShell::aboutTextHasThreeLinesWithCrLf()
{
    const QStringList righe = TestoInformazioni().split(QStringLiteral("\r\n"));
    QCOMPARE(righe.size(), 3);
    QVERIFY(righe[0].endsWith(QLatin1Char(' ')));
    QCOMPARE(righe[1], QStringLiteral(" ----------------------- "));
    // One blank, 23 dashes and one blank.
    QCOMPARE(righe[1].size(), 25);
    QVERIFY(righe[2].startsWith(QStringLiteral("mail: ")));
    QVERIFY(!TestoInformazioni().endsWith(QLatin1Char('\n')));
}

void ProvaShell::quitConfirmationEndsOnlyOnYes()
{
    AmbienteProva ambiente;
    // The answers are used up in order, one for each question: the first call gets No, the second
    // Yes.
    ambiente.dialoghi.risposte = {RispostaMessaggio::No, RispostaMessaggio::Si};
    ChiediUscita(nullptr);
    // The end of the program is counted by the test environment and not carried out, so the test
    // can go on after a Yes.
    QCOMPARE(ambiente.terminazioni, 0);
    ChiediUscita(nullptr);
    QCOMPARE(ambiente.terminazioni, 1);
    const MessaggioMostrato& messaggio = ambiente.dialoghi.messaggi.constLast();
    QCOMPARE(messaggio.testo, QStringLiteral("Vuoi uscire dal programma?"));
    QCOMPARE(messaggio.titolo, QStringLiteral("Le rerov di Valdorsa"));
    QCOMPARE(messaggio.icona, IconaMessaggio::Domanda);
    QCOMPARE(messaggio.pulsanti, PulsantiMessaggio::SiNo);
}

void ProvaShell::newScreenIsShownBeforeTheCallerCloses_data()
{
    QTest::addColumn<Schermo>("da");
    QTest::addColumn<QString>("comando"); // a button of the screen, or "Esci" answered Yes
    QTest::addColumn<QString>("verso");
    QTest::newRow("reading screen back to the menu") << Schermo::Lettura << "Esci"
                                                     << "FormMenu";
    QTest::newRow("menu to the reading screen") << Schermo::Menu << "Command3"
                                                << "Form1";
    QTest::newRow("splash to the menu") << Schermo::Avvio << "BottoneAvvio"
                                        << "FormMenu";
}

void ProvaShell::newScreenIsShownBeforeTheCallerCloses()
{
    QFETCH(Schermo, da);
    QFETCH(QString, comando);
    QFETCH(QString, verso);
    AmbienteProva ambiente;
    ambiente.CaricaFiaba(QStringLiteral("lupo"));
    FinestraSchermo* chiamante = ApriSchermo(da);
    // A QPointer turns null when its object is destroyed, which lets the end of the test check
    // that the old screen is really deleted.
    QPointer<FinestraSchermo> guardia(chiamante);
    SpiaChiusura spia(chiamante);
    if (comando == QLatin1String("Esci")) {
        // No comes first: the screen must stay, without even being sent a close event, before the
        // same question is answered Yes.
        ambiente.dialoghi.risposte = {RispostaMessaggio::No};
        ChiediRitornoMenu(chiamante);
        QCOMPARE(SchermiVisibili(), QList<FinestraSchermo*>{chiamante});
        QCOMPARE(spia.chiusure, 0);
        ambiente.dialoghi.risposte = {RispostaMessaggio::Si};
        ChiediRitornoMenu(chiamante);
        QCOMPARE(ambiente.dialoghi.messaggi.constLast().testo, QStringLiteral("Vuoi tornare al menù?"));
    } else {
        auto* pulsante = chiamante->findChild<QAbstractButton*>(comando);
        // Stops the row if the screen has no button of that name, before the click would use a
        // null pointer.
        QVERIFY(pulsante);
        QTest::mouseClick(pulsante, Qt::LeftButton);
    }

    QCOMPARE(spia.chiusure, 1);
    // The new screen must already be visible when the old one is told to close. In the other order
    // no window would be open for a moment, and by default Qt ends an application when its last
    // window closes.
    QCOMPARE(spia.visibiliAllaChiusura, QStringList{verso});
    QCOMPARE(SchermiVisibili().size(), 1);
    QCOMPARE(SchermiVisibili().constFirst()->objectName(), verso);
    // The screen may be deleted only once the event loop runs again, so this keeps processing
    // events until it is gone or the time runs out.
    QTRY_VERIFY(guardia.isNull());
    // Changing screen must not drop the tale loaded at the start.
    QVERIFY(Stato().FiabaCaricata);
}

void ProvaShell::closeRequestRunsTheScreensOwnConfirmation()
{
    AmbienteProva ambiente;
    FinestraSchermo* menu = ApriSchermo(Schermo::Menu);
    ambiente.dialoghi.risposte = {RispostaMessaggio::No};
    // close() returns false because the screen refuses the request. The question may come only
    // after that return, so the next line waits for it.
    QVERIFY(!menu->close());
    QTRY_COMPARE(ambiente.dialoghi.messaggi.size(), 1);
    QCOMPARE(ambiente.dialoghi.messaggi.constFirst().testo, QStringLiteral("Vuoi uscire dal programma?"));
    QCOMPARE(SchermiVisibili(), QList<FinestraSchermo*>{menu});
    QCOMPARE(ambiente.terminazioni, 0);
}

// Makes a full QApplication, which the screens and the palette need.
QTEST_MAIN(ProvaShell)
#include "test_shell.moc"
