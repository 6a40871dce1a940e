// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/game_screen.h"
#include "games/picture_tile.h"
#include "platform/data_file.h"
#include "platform/dialogs.h"
#include "platform/disk_wait.h"
#include "platform/screen_window.h"
#include "platform/sound.h"
#include "shell/author_panel.h"
#include "shell/navigation.h"
#include "shell/services.h"
#include "shell/shared_state.h"
#include "shell/stall_notice.h"
#include "shell/teacher_voice.h"
#include "tales/choice_card.h"
#include "tales/picture_chooser.h"
#include "tales/tale_reader.h"
#include "tests/support/environment.h"
#include "tests/support/file_builders.h"
#include "tests/support/log_capture.h"
#include "tests/support/slow_share.h"

#include <QAction>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

namespace {
// Far beyond any wait on a loaded machine: each wait ends as soon as what it waits for is there.
constexpr int Pazienza = 60000;

// Whether a tile shows its white card rather than its picture: the tale's pictures are plain colours.
bool Cartoncino(const TesseraDisegno* tessera)
{
    const QImage* disegno = tessera->Disegno();
    return disegno && !disegno->isNull() && disegno->pixelColor(1, 1) == QColor(Qt::white);
}

int Cartoncini(const QWidget* gioco)
{
    int quanti = 0;
    for (const TesseraDisegno* tessera : gioco->findChildren<TesseraDisegno*>())
        quanti += Cartoncino(tessera);
    return quanti;
}

QList<QMessageBox*> Avvisi()
{
    QList<QMessageBox*> avvisi;
    for (QWidget* finestra : QApplication::allWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(finestra);
            box && box->objectName() == QLatin1String(AvvisoCartellaFerma::NomeAvviso) && box->isVisible())
            avvisi << box;
    return avvisi;
}

// The file-open chooser, whose file is chosen just before the share stops answering.
class DialoghiPrimaDelloStallo : public DialoghiFinti
{
public:
    SceltaFile ApriFile(QWidget* genitore, const QString& filtro, const QString& cartellaIniziale) override
    {
        const SceltaFile scelta = DialoghiFinti::ApriFile(genitore, filtro, cartellaIniziale);
        condivisa->Ferma();
        return scelta;
    }

    CartellaLenta* condivisa = nullptr;
};

// One test's world with its data folder, the tale "lupo" in it and loaded, served by the slow
// share. Ends with the share answering again and every late read ended, so that no read of this
// test is left to land in the next.
struct MondoSuCondivisa
{
    ~MondoSuCondivisa()
    {
        condivisa.Riprendi();
        if (!QTest::qWaitFor([] { return LettureInRitardo() == 0; }, Pazienza))
            QTest::qFail("a read of the data folder never ended", __FILE__, __LINE__);
    }
    // False, with the reason, where FUSE cannot be had here.
    bool Monta(int ritardoMs, QString* motivo)
    {
        ambiente.ScriviFiabaCompleta(QStringLiteral("lupo"));
        ambiente.CaricaFiaba(QStringLiteral("lupo"));
        if (!condivisa.Monta(ambiente.Cartella(), ritardoMs, motivo))
            return false;
        ambiente.cartella.percorso = condivisa.Percorso();
        return true;
    }

    AmbienteProva ambiente;
    CartellaLenta condivisa;
};
} // namespace

// The data folder on a share that stops answering: the screens open at once with their
// placeholders, the teacher is told once, and what the share gives later takes their place.
class ProvaCartellaLenta : public QObject
{
    Q_OBJECT

private slots:
    void aGameOpensWithCardsWhileTheShareIsStalled_data();
    void aGameOpensWithCardsWhileTheShareIsStalled();
    void aSlowShareThatAnswersShowsEveryPicture();
    void aCueOnAStalledShareBeepsAtOnceAndPlaysOnceItWasFound();
    void aChosenFileTheShareHoldsBackIsRefusedSayingSo_data();
    void aChosenFileTheShareHoldsBackIsRefusedSayingSo();
    void theAuthorPanelShowsWithoutThePhotosTheShareHoldsBack();
    void theChooserOnAStalledShareSaysSoOnceAndChoosesNothing();
    void aRecordingOnAStalledShareLeavesThePartToTheSyntheticVoice();
    void theChooserIsTheFileDialogUnlessTheFolderIsSlow_data();
    void theChooserIsTheFileDialogUnlessTheFolderIsSlow();
    void aCardChosenOnASlowShareDoesWhatChoosingItsFileDoes_data();
    void aCardChosenOnASlowShareDoesWhatChoosingItsFileDoes();
    void aPuzzlePictureChosenOnASlowShareOpensThePuzzle();
    void aStallWhileTheCardsAreOpenHoldsNothingAndIsToldOnce();
    void everyCallOfATalesReadCountsAsWaitingForTheDisk();
};

void ProvaCartellaLenta::aGameOpensWithCardsWhileTheShareIsStalled_data()
{
    QTest::addColumn<int>("schermo");
    QTest::addColumn<int>("disegni");
    QTest::newRow("pictures to words") << int(Schermo::Gioco2) << 6;
    QTest::newRow("words to pictures") << int(Schermo::Gioco3) << 6;
    QTest::newRow("pictures in order") << int(Schermo::Gioco4) << 6;
}

void ProvaCartellaLenta::aGameOpensWithCardsWhileTheShareIsStalled()
{
    QFETCH(int, schermo);
    QFETCH(int, disegni);
    MondoSuCondivisa mondo;
    CartellaLenta& condivisa = mondo.condivisa;
    QString motivo;
    if (!mondo.Monta(0, &motivo))
        QSKIP(qPrintable(motivo));
    const AvvisoCartellaFerma avviso;

    condivisa.Ferma();
    QWidget* gioco = ApriSchermo(Schermo(schermo));
    QVERIFY(gioco);
    QCOMPARE(gioco->findChildren<TesseraDisegno*>().size(), disegni);
    QCOMPARE(Cartoncini(gioco), disegni);
    QVERIFY(LettureInRitardo() > 0);
    QTRY_COMPARE_WITH_TIMEOUT(Avvisi().size(), 1, Pazienza);
    QVERIFY(Avvisi().constFirst()->text().startsWith(QStringLiteral("La cartella delle fiabe non risponde")));
    // The box asks nothing: the screen under it still takes its clicks.
    QVERIFY(!QApplication::activeModalWidget());
    Avvisi().constFirst()->close();
    // Once per stall: the same stall, waited on well past the box's moment, brings no second box.
    QTRY_VERIFY_WITH_TIMEOUT(RitardoPiuLungo() > std::chrono::milliseconds(4000), Pazienza);
    QCoreApplication::processEvents();
    QCOMPARE(Avvisi().size(), 0);

    condivisa.Riprendi();
    QTRY_COMPARE_WITH_TIMEOUT(Cartoncini(gioco), 0, Pazienza);
    QTRY_COMPARE_WITH_TIMEOUT(LettureInRitardo(), 0, Pazienza);
}

void ProvaCartellaLenta::aSlowShareThatAnswersShowsEveryPicture()
{
    MondoSuCondivisa mondo;
    QString motivo;
    if (!mondo.Monta(200, &motivo))
        QSKIP(qPrintable(motivo));

    // A share this slow gives no picture in time: the cards show first, then the pictures.
    QWidget* gioco = ApriSchermo(Schermo::Gioco4);
    QVERIFY(gioco);
    QCOMPARE(Cartoncini(gioco), 6);
    QTRY_COMPARE_WITH_TIMEOUT(Cartoncini(gioco), 0, Pazienza);
    QTRY_COMPARE_WITH_TIMEOUT(LettureInRitardo(), 0, Pazienza);
}

void ProvaCartellaLenta::aCueOnAStalledShareBeepsAtOnceAndPlaysOnceItWasFound()
{
    QTemporaryDir sorgente;
    QFile file(sorgente.filePath(QStringLiteral("giusto.wav")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(Wav(1, 1, 22050, 16, QByteArray(4410, '\0')));
    file.close();
    CartellaLenta condivisa;
    QString motivo;
    if (!condivisa.Monta(sorgente.path(), 0, &motivo))
        QSKIP(qPrintable(motivo));
    const QString cue = condivisa.Percorso() + QStringLiteral("/giusto.wav");
    const RegistroCatturato registro(true);
    SuonoQt suono;

    condivisa.Ferma();
    suono.SuonaWav(cue);
    QCOMPARE(registro.Righe().filter(QStringLiteral("did not answer in time")).size(), 1);
    QVERIFY(!suono.EffettoInCorso());
    condivisa.Riprendi();
    QTRY_COMPARE_WITH_TIMEOUT(LettureInRitardo(), 0, Pazienza);
    // Once the share answers, the next cue of the file is handed to the sound service.
    suono.SuonaWav(cue);
    QVERIFY(suono.EffettoInCorso());
    // A file found playable still plays when the share is late again: a share that is only slow
    // would otherwise beep on every drop.
    condivisa.Ferma();
    suono.SuonaWav(cue);
    QVERIFY(suono.EffettoInCorso());
    QCOMPARE(registro.Righe().filter(QStringLiteral("beeps")).size(), 1);
}

void ProvaCartellaLenta::aChosenFileTheShareHoldsBackIsRefusedSayingSo_data()
{
    QTest::addColumn<QString>("pulsante");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("messaggio");
    QTest::newRow("a tale") << QStringLiteral("Command2") << QStringLiteral("TESTI/LUPO.TXT")
                            << QStringLiteral("Non riesco a leggere la fiaba \"LUPO.TXT\".\r\n"
                                              "La cartella delle fiabe non risponde.");
    QTest::newRow("a puzzle picture") << QStringLiteral("Command8") << QStringLiteral("immagini/mare.jpg")
                                      << QStringLiteral("Non riesco ad aprire il disegno \"mare.jpg\": "
                                                        "la cartella delle fiabe non risponde.");
}

void ProvaCartellaLenta::aChosenFileTheShareHoldsBackIsRefusedSayingSo()
{
    QFETCH(QString, pulsante);
    QFETCH(QString, file);
    QFETCH(QString, messaggio);
    DialoghiPrimaDelloStallo dialoghi;
    MondoSuCondivisa mondo;
    AmbienteProva& ambiente = mondo.ambiente;
    CartellaLenta& condivisa = mondo.condivisa;
    ambiente.ScriviJpeg(QStringLiteral("immagini/mare.jpg"), QSize(64, 48), Qt::blue);
    QString motivo;
    if (!mondo.Monta(0, &motivo))
        QSKIP(qPrintable(motivo));
    Piattaforma().dialoghi = &dialoghi;
    dialoghi.condivisa = &condivisa;
    dialoghi.file.push_back({condivisa.Percorso() + QLatin1Char('/') + file, file.section(QLatin1Char('/'), 1)});
    FinestraSchermo* menu = ApriSchermo(Schermo::Menu);

    QTest::mouseClick(menu->findChild<QPushButton*>(pulsante), Qt::LeftButton);
    QCOMPARE(dialoghi.dialoghiFile.size(), 1);
    QCOMPARE(dialoghi.messaggi.size(), 1);
    QCOMPARE(dialoghi.messaggi.constFirst().testo, messaggio);
    QCOMPARE(SchermiVisibili(), QList<FinestraSchermo*>{menu});
    // A tale held back leaves none loaded; a puzzle picture leaves the tale as it was.
    QCOMPARE(Stato().FiabaCaricata, pulsante != QLatin1String("Command2"));
}

void ProvaCartellaLenta::theAuthorPanelShowsWithoutThePhotosTheShareHoldsBack()
{
    MondoSuCondivisa mondo;
    AmbienteProva& ambiente = mondo.ambiente;
    CartellaLenta& condivisa = mondo.condivisa;
    QString motivo;
    if (!mondo.Monta(0, &motivo))
        QSKIP(qPrintable(motivo));

    FinestraSchermo* lettura = ApriSchermo(Schermo::Lettura);
    QVERIFY(lettura);
    condivisa.Ferma();
    const RegistroCatturato registro(true);
    lettura->findChild<QAction*>(QStringLiteral("MenuInformazioni"))->trigger();
    auto* pannello = lettura->findChild<PannelloAutore*>();
    QVERIFY(pannello->isVisible());
    // Neither the tale's photo nor the fallback came in time: the name alone tells who wrote it.
    QCOMPARE(registro.Righe().filter(CartellaNonRisponde).size(), 2);
    QVERIFY(ambiente.dialoghi.messaggi.isEmpty());
}

void ProvaCartellaLenta::theChooserOnAStalledShareSaysSoOnceAndChoosesNothing()
{
    MondoSuCondivisa mondo;
    CartellaLenta& condivisa = mondo.condivisa;
    QString motivo;
    if (!mondo.Monta(0, &motivo))
        QSKIP(qPrintable(motivo));
    DialoghiQt dialoghi;
    QStringList detti;
    QTimer risponditore;
    connect(&risponditore, &QTimer::timeout, this, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            detti << box->text();
            box->button(QMessageBox::Ok)->click();
        }
    });
    risponditore.start(20);

    condivisa.Ferma();
    const QString testi = condivisa.Percorso() + QStringLiteral("/TESTI");
    QCOMPARE(dialoghi.ApriFile(nullptr, FileDati::SchemaFiabe(), testi).percorso, QString());
    QCOMPARE(detti, QStringList{TestoCartellaFerma});
    // The same stall again: nothing chosen, and nothing told twice.
    QCOMPARE(dialoghi.ApriFile(nullptr, FileDati::SchemaFiabe(), testi).percorso, QString());
    QCOMPARE(detti.size(), 1);
}

void ProvaCartellaLenta::aRecordingOnAStalledShareLeavesThePartToTheSyntheticVoice()
{
    MondoSuCondivisa mondo;
    AmbienteProva& ambiente = mondo.ambiente;
    ambiente.ScriviFile(QStringLiteral("voci/lupo3.wav"), Wav(1, 1, 16000, 16, Silenzio(3200)));
    QString motivo;
    if (!mondo.Monta(0, &motivo))
        QSKIP(qPrintable(motivo));
    const RegistroCatturato registro(true);
    NarratoreMaestra maestra(&ambiente.voce, &ambiente.suono);
    const QString parte = Stato().Brani()[2];

    mondo.condivisa.Ferma();
    // Returns at once, with the synthetic voice reading: the press is never held up by the share.
    maestra.Leggi(parte);
    QCOMPARE(ambiente.voce.letture, QStringList{parte});
    QVERIFY(ambiente.suono.suonati.isEmpty());
    QCOMPARE(registro.Righe().filter(QStringLiteral("did not answer in time")).size(), 1);

    mondo.condivisa.Riprendi();
    QTRY_COMPARE_WITH_TIMEOUT(LettureInRitardo(), 0, Pazienza);
    maestra.Leggi(parte);
    QCOMPARE(ambiente.suono.suonati, QStringList{mondo.condivisa.Percorso() + QStringLiteral("/voci/lupo3.wav")});
}

void ProvaCartellaLenta::theChooserIsTheFileDialogUnlessTheFolderIsSlow_data()
{
    QTest::addColumn<QString>("pulsante");
    QTest::addColumn<int>("ritardoMs");
    QTest::addColumn<bool>("ferma");
    QTest::addColumn<int>("elencati");
    // -1: the data folder on the local disk; no listing where the chooser is the file dialog.
    QTest::newRow("tales, local folder") << QStringLiteral("Command2") << -1 << false << -1;
    QTest::newRow("tales, share answering at once") << QStringLiteral("Command2") << 0 << false << -1;
    QTest::newRow("tales, share at 200 ms a call") << QStringLiteral("Command2") << 200 << false << 2;
    QTest::newRow("tales, stalled share") << QStringLiteral("Command2") << 0 << true << 2;
    QTest::newRow("pictures, local folder") << QStringLiteral("Command8") << -1 << false << -1;
    QTest::newRow("pictures, share at 200 ms a call") << QStringLiteral("Command8") << 200 << false << 12;
    QTest::newRow("pictures, stalled share") << QStringLiteral("Command8") << 0 << true << 12;
}

void ProvaCartellaLenta::theChooserIsTheFileDialogUnlessTheFolderIsSlow()
{
    QFETCH(QString, pulsante);
    QFETCH(int, ritardoMs);
    QFETCH(bool, ferma);
    QFETCH(int, elencati);
    MondoSuCondivisa mondo;
    AmbienteProva& ambiente = mondo.ambiente;
    CartellaLenta& condivisa = mondo.condivisa;
    ambiente.ScriviFiabaCompleta(QStringLiteral("volpe"));
    QString motivo;
    if (ritardoMs >= 0 && !mondo.Monta(ritardoMs, &motivo))
        QSKIP(qPrintable(motivo));
    const AvvisoCartellaFerma avviso;
    FinestraSchermo* menu = ApriSchermo(Schermo::Menu);

    if (ferma)
        condivisa.Ferma();
    QTest::mouseClick(menu->findChild<QPushButton*>(pulsante), Qt::LeftButton);
    auto* scelta = menu->findChild<SceltaConDisegni*>();
    QCOMPARE(ambiente.dialoghi.dialoghiFile.size(), elencati < 0 ? 1 : 0);
    QCOMPARE(scelta != nullptr, elencati >= 0);
    if (!scelta)
        return;
    QVERIFY(scelta->isVisible());
    if (ferma) {
        // Nothing of the stalled folder is shown, and the teacher is told once, over the cards.
        QTRY_COMPARE_WITH_TIMEOUT(Avvisi().size(), 1, Pazienza);
        QVERIFY(!scelta->Elencata());
        QVERIFY(scelta->isVisible());
        condivisa.Riprendi();
    }
    QTRY_VERIFY_WITH_TIMEOUT(scelta->Elencata(), Pazienza);
    QCOMPARE(scelta->Pagine().Quante(), elencati);
    // The cards' pictures come as the share gives them.
    QTRY_VERIFY_WITH_TIMEOUT(!scelta->findChild<SchedaScelta*>()->Disegno().isNull(), Pazienza);
}

void ProvaCartellaLenta::aCardChosenOnASlowShareDoesWhatChoosingItsFileDoes_data()
{
    QTest::addColumn<int>("ritardoMs");
    QTest::addColumn<QString>("messaggio");
    // A share too slow for a screen's patience, whose every call takes 20 ms, still gives the tale
    // chosen a moment later.
    QTest::newRow("share at 20 ms a call") << 20 << QString();
    // -1: stalled while the chooser looks, answering at once from then on.
    QTest::newRow("stalled share that answers again") << -1 << QString();
}

void ProvaCartellaLenta::aCardChosenOnASlowShareDoesWhatChoosingItsFileDoes()
{
    QFETCH(int, ritardoMs);
    QFETCH(QString, messaggio);
    MondoSuCondivisa mondo;
    AmbienteProva& ambiente = mondo.ambiente;
    CartellaLenta& condivisa = mondo.condivisa;
    ambiente.ScriviFiabaCompleta(QStringLiteral("volpe"));
    QString motivo;
    if (!mondo.Monta(std::max(ritardoMs, 0), &motivo))
        QSKIP(qPrintable(motivo));
    FinestraSchermo* menu = ApriSchermo(Schermo::Menu);

    if (ritardoMs < 0)
        condivisa.Ferma();
    QTest::mouseClick(menu->findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
    auto* scelta = menu->findChild<SceltaConDisegni*>();
    QVERIFY(scelta);
    condivisa.Riprendi();
    QTRY_VERIFY_WITH_TIMEOUT(scelta->Elencata(), Pazienza);
    QTest::keyClick(scelta, Qt::Key_Right);
    QTest::keyClick(scelta, Qt::Key_Return);
    QVERIFY(!menu->findChild<SceltaConDisegni*>() || !scelta->isVisible());
    QCOMPARE(ambiente.dialoghi.dialoghiFile.size(), 0);
    QCOMPARE(SchermiVisibili(), QList<FinestraSchermo*>{menu});
    if (!messaggio.isEmpty()) {
        QCOMPARE(ambiente.dialoghi.messaggi.size(), 1);
        QCOMPARE(ambiente.dialoghi.messaggi.constFirst().testo, messaggio);
        QVERIFY(!Stato().FiabaCaricata);
        return;
    }
    QCOMPARE(ambiente.dialoghi.messaggi.size(), 0);
    QVERIFY(Stato().FiabaCaricata);
    QCOMPARE(Stato().NomeFiaba, QStringLiteral("volpe"));
    QCOMPARE(Stato().DatiFiaba(1), QStringLiteral("Titolo di volpe"));
    QCOMPARE(Stato().PercorsoFiaba, condivisa.Percorso() + QStringLiteral("/TESTI/volpe.TXT"));
}

// The picture is read twice, by the menu and by the puzzle, each waited for as the child chose it,
// on a share too slow for a screen's patience.
void ProvaCartellaLenta::aPuzzlePictureChosenOnASlowShareOpensThePuzzle()
{
    MondoSuCondivisa mondo;
    AmbienteProva& ambiente = mondo.ambiente;
    ambiente.ScriviJpeg(QStringLiteral("immagini/mare.jpg"), QSize(64, 48), Qt::blue);
    QString motivo;
    if (!mondo.Monta(20, &motivo))
        QSKIP(qPrintable(motivo));
    FinestraSchermo* menu = ApriSchermo(Schermo::Menu);
    QTest::mouseClick(menu->findChild<QPushButton*>(QStringLiteral("Command8")), Qt::LeftButton);
    auto* scelta = menu->findChild<SceltaConDisegni*>();
    QVERIFY(scelta);
    QTRY_VERIFY_WITH_TIMEOUT(scelta->Elencata(), Pazienza);
    // Chosen once the cards are in, so that the share answers the picture alone; the last card,
    // after the tale's own pictures.
    QTRY_COMPARE_WITH_TIMEOUT(LettureInRitardo(), 0, Pazienza);
    QTest::keyClick(scelta, Qt::Key_End);
    QTest::keyClick(scelta, Qt::Key_Return);
    QCOMPARE(ambiente.dialoghi.messaggi.size(), 0);
    const QList<FinestraSchermo*> visibili = SchermiVisibili();
    QCOMPARE(visibili.size(), 1);
    QVERIFY(visibili.constFirst() != menu);
    QCOMPARE(Stato().PercorsoDisegno, mondo.condivisa.Percorso() + QStringLiteral("/immagini/mare.jpg"));
}

void ProvaCartellaLenta::aStallWhileTheCardsAreOpenHoldsNothingAndIsToldOnce()
{
    MondoSuCondivisa mondo;
    AmbienteProva& ambiente = mondo.ambiente;
    CartellaLenta& condivisa = mondo.condivisa;
    // Pages of tales without pictures, each card read at once into its white card.
    for (int i = 0; i < 40; ++i)
        ambiente.ScriviFile(QStringLiteral("TESTI/fiaba%1.TXT").arg(i, 2, 10, QLatin1Char('0')), "Titolo\r\n");
    QString motivo;
    if (!mondo.Monta(0, &motivo))
        QSKIP(qPrintable(motivo));
    FinestraSchermo* menu = ApriSchermo(Schermo::Menu);
    // A look held back for a moment, too short a stall to be told, gives the cards.
    condivisa.Ferma();
    QTest::mouseClick(menu->findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
    condivisa.Riprendi();
    auto* scelta = menu->findChild<SceltaConDisegni*>();
    QVERIFY(scelta);
    const auto schedeLette = [scelta] {
        const QList<SchedaScelta*> schede = scelta->findChildren<SchedaScelta*>();
        return std::count_if(schede.begin(), schede.end(),
                             [](const SchedaScelta* s) { return s->isVisible() && !s->Disegno().isNull(); });
    };
    const auto schedeVisibili = [scelta] {
        const QList<SchedaScelta*> schede = scelta->findChildren<SchedaScelta*>();
        return std::count_if(schede.begin(), schede.end(), [](const SchedaScelta* s) { return s->isVisible(); });
    };
    QTRY_VERIFY_WITH_TIMEOUT(scelta->Elencata(), Pazienza);
    QVERIFY(scelta->Pagine().Pagine() > 3);
    QTRY_COMPARE_WITH_TIMEOUT(schedeLette(), schedeVisibili(), Pazienza);
    QTRY_COMPARE_WITH_TIMEOUT(LettureInRitardo(), 0, Pazienza);

    // The last page, which nothing has read yet, while the share does not answer; watched from
    // now on, so that only the cards' own reads can tell the teacher.
    const AvvisoCartellaFerma avviso;
    condivisa.Ferma();
    QTest::keyClick(scelta, Qt::Key_End);
    QCOMPARE(scelta->Pagina(), scelta->Pagine().Pagine() - 1);
    QCOMPARE(schedeLette(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(Avvisi().size(), 1, Pazienza);
    QTRY_VERIFY_WITH_TIMEOUT(RitardoPiuLungo() > std::chrono::milliseconds(3000), Pazienza);
    QCoreApplication::processEvents();
    QCOMPARE(Avvisi().size(), 1);
    QCOMPARE(schedeLette(), 0);
    condivisa.Riprendi();
    QTRY_COMPARE_WITH_TIMEOUT(schedeLette(), schedeVisibili(), Pazienza);
}

void ProvaCartellaLenta::everyCallOfATalesReadCountsAsWaitingForTheDisk()
{
    QTemporaryDir sorgente;
    // Eight lines of 400 000 letters: 49 reads of 64 KiB, each a call the share delays, far more
    // than the calls of the look and the opening.
    QByteArray testo;
    for (int riga = 0; riga < 8; ++riga)
        testo += QByteArray(400000, char('a' + riga)) + "\r\n";
    QFile file(sorgente.filePath(QStringLiteral("lunga.TXT")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(testo);
    file.close();
    CartellaLenta condivisa;
    QString motivo;
    if (!condivisa.Monta(sorgente.path(), 50, &motivo))
        QSKIP(qPrintable(motivo));

    AttesaDisco attesa;
    const EsitoFiaba esito = LeggiFileFiaba(condivisa.Percorso() + QStringLiteral("/lunga.TXT"), &attesa);
    QVERIFY(esito.fiaba);
    QCOMPARE(esito.fiaba->brani[5], QString(400000, QLatin1Char('h')));
    // Every read counts, not only the look and the first bytes: a share that stalls halfway
    // through the file is a read waiting for the disk, never one that seems to be decoding.
    QVERIFY(attesa.Totale() >= std::chrono::milliseconds(45 * 50));
}

QTEST_MAIN(ProvaCartellaLenta)
#include "test_slow_share.moc"
