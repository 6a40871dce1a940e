#include "platform/colors.h"
#include "platform/screen_window.h"
#include "shell/feedback_cues.h"
#include "shell/message_boxes.h"
#include "shell/navigation.h"
#include "shell/services.h"
#include "tests/support/environment.h"

#include <QApplication>
#include <QtTest>

#include <cmath>

class ProvaShell : public QObject
{
    Q_OBJECT
private slots:
    void drawPicksPaletteEntryAndRightSound_data();
    void drawPicksPaletteEntryAndRightSound();
    void paletteHasNoBlackAndPaleMagentaTwice();
    void wrongCueTakesNoDraw();
    void colourValuesConvertBlueHighRedLow_data();
    void colourValuesConvertBlueHighRedLow();
    void dataPathsJoinFolderAndBackslashPath();
    void aboutTextHasThreeLinesWithCrLf();
    void quitConfirmationEndsOnlyOnYes();
    void backToMenuShowsMenuBeforeClosingCaller();
    void closeRequestRunsTheScreensOwnConfirmation();
};

void ProvaShell::drawPicksPaletteEntryAndRightSound_data()
{
    QTest::addColumn<double>("estrazione");
    QTest::addColumn<int>("voce");
    QTest::addColumn<int>("suono");
    QTest::newRow("zero") << 0.0 << 1 << 1;
    QTest::newRow("just below one") << std::nextafter(1.0, 0.0) << 18 << 4;
    QTest::newRow("middle") << 0.5 << 10 << 3;
    QTest::newRow("edge of second entry") << 1.0 / 18.0 << 2 << 1;
}

void ProvaShell::drawPicksPaletteEntryAndRightSound()
{
    QFETCH(double, estrazione);
    QFETCH(int, voce);
    QFETCH(int, suono);
    AmbienteProva ambiente;
    ambiente.casuale.estrazioni = {estrazione, estrazione};
    QCOMPARE(ColoreCasuale(), double(ModuloColoriSuoni::Tavolozza[voce - 1]));
    SuonoGiusto();
    QCOMPARE(ambiente.casuale.contate, 2);
    QCOMPARE(ambiente.suono.suonati,
             QStringList{ambiente.Cartella() + QStringLiteral("/suoni/si%1.wav").arg(suono)});
}

void ProvaShell::paletteHasNoBlackAndPaleMagentaTwice()
{
    int magenta = 0;
    for (std::uint32_t valore : ModuloColoriSuoni::Tavolozza) {
        QVERIFY(valore != 0);
        magenta += valore == 0x00FFC0FF;
    }
    QCOMPARE(magenta, 2);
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
    QTest::newRow("orange") << 0x000080FFu << QColor(255, 128, 0);
    QTest::newRow("cyan") << 0x00FFFF00u << QColor(0, 255, 255);
    QTest::newRow("black") << 0u << QColor(0, 0, 0);
    QTest::newRow("window text") << 0x80000008u << QApplication::palette().color(QPalette::WindowText);
}

void ProvaShell::colourValuesConvertBlueHighRedLow()
{
    QFETCH(uint, valore);
    QFETCH(QColor, colore);
    QCOMPARE(ColoreDaValore(valore), colore);
    if (!(valore & 0x80000000u))
        QCOMPARE(uint(ValoreDaColore(colore)), valore);
}

void ProvaShell::dataPathsJoinFolderAndBackslashPath()
{
    AmbienteProva ambiente;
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
    QCOMPARE(righe[1].size(), 25);
    QVERIFY(righe[2].startsWith(QStringLiteral("mail: ")));
    QVERIFY(!TestoInformazioni().endsWith(QLatin1Char('\n')));
}

void ProvaShell::quitConfirmationEndsOnlyOnYes()
{
    AmbienteProva ambiente;
    ambiente.dialoghi.risposte = {RispostaMessaggio::No, RispostaMessaggio::Si};
    ChiediUscita(nullptr);
    QCOMPARE(ambiente.terminazioni, 0);
    ChiediUscita(nullptr);
    QCOMPARE(ambiente.terminazioni, 1);
    const MessaggioMostrato& messaggio = ambiente.dialoghi.messaggi.constLast();
    QCOMPARE(messaggio.testo, QStringLiteral("Vuoi uscire dal programma?"));
    QCOMPARE(messaggio.titolo, QStringLiteral("Le rerov di Valdorsa"));
    QCOMPARE(messaggio.icona, IconaMessaggio::Domanda);
    QCOMPARE(messaggio.pulsanti, PulsantiMessaggio::SiNo);
}

void ProvaShell::backToMenuShowsMenuBeforeClosingCaller()
{
    AmbienteProva ambiente;
    ambiente.CaricaFiaba(QStringLiteral("lupo"));
    FinestraSchermo* lettura = ApriSchermo(Schermo::Lettura);
    QPointer<FinestraSchermo> guardia(lettura);
    ambiente.dialoghi.risposte = {RispostaMessaggio::No};
    ChiediRitornoMenu(lettura);
    QCOMPARE(SchermiVisibili(), QList<FinestraSchermo*>{lettura});

    ambiente.dialoghi.risposte = {RispostaMessaggio::Si};
    ChiediRitornoMenu(lettura);
    QCOMPARE(SchermiVisibili().size(), 1);
    QCOMPARE(SchermiVisibili().constFirst()->objectName(), QStringLiteral("FormMenu"));
    QTRY_VERIFY(guardia.isNull());
    QVERIFY(Stato().FiabaCaricata);
    QCOMPARE(ambiente.dialoghi.messaggi.constLast().testo, QStringLiteral("Vuoi tornare al menù?"));
}

void ProvaShell::closeRequestRunsTheScreensOwnConfirmation()
{
    AmbienteProva ambiente;
    FinestraSchermo* menu = ApriSchermo(Schermo::Menu);
    ambiente.dialoghi.risposte = {RispostaMessaggio::No};
    QVERIFY(!menu->close());
    QTRY_COMPARE(ambiente.dialoghi.messaggi.size(), 1);
    QCOMPARE(ambiente.dialoghi.messaggi.constFirst().testo, QStringLiteral("Vuoi uscire dal programma?"));
    QCOMPARE(SchermiVisibili(), QList<FinestraSchermo*>{menu});
    QCOMPARE(ambiente.terminazioni, 0);
}

QTEST_MAIN(ProvaShell)
#include "test_shell.moc"
