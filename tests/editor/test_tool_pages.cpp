// SPDX-License-Identifier: GPL-3.0-or-later
#include "authoring/check_page.h"
#include "authoring/desktop_open.h"
#include "authoring/editor_window.h"
#include "authoring/folder_check.h"
#include "authoring/picture_import.h"
#include "authoring/puzzle_page.h"
#include "authoring/tool_start.h"
#include "authoring/user_folder.h"
#include "platform/dialogs.h"
#include "tests/support/broken_files.h"
#include "tests/support/environment.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Drives the authoring pages, the authoring window and the folder functions behind them on
// throw-away tale folders, then compares what they show, announce and leave on disk. The pages
// finish their work through the event loop, so a test creates its signal spies first, gives the
// command, waits for the closing signal for up to this many milliseconds, and only then reads
// lists and counts. Expected findings are not written out by hand: they are computed again with
// ControllaCartella on the same folder. Questions and file choices are answered from lists filled
// before the command, except where real message boxes are wanted and BoxVisti closes them.
constexpr int Attesa = 60000;

// How many pieces of work a page has begun and not yet ended, as the window's status line counts.
struct ContaLavori
{
    // Must be built before the page is given any work: a LavoroFinito whose LavoroIniziato was
    // missed would take the count below zero.
    template <typename Pagina> explicit ContaLavori(Pagina* pagina)
    {
        QObject::connect(pagina, &Pagina::LavoroIniziato, pagina, [this] { ++aperti; });
        QObject::connect(pagina, &Pagina::LavoroFinito, pagina, [this] { --aperti; });
    }
    // Back at 0 once each begun piece of work has ended. A start reported twice or an end left out
    // shows as a number other than 0 after the closing signal.
    int aperti = 0;
};

QStringList Nomi(const QListWidget* elenco)
{
    // Keeps the order of the rows, so a comparison with the result checks the sorting of the list
    // as well as its content.
    QStringList nomi;
    for (int k = 0; k < elenco->count(); ++k)
        nomi << elenco->item(k)->text();
    return nomi;
}

QStringList Righe(const QList<Rilievo>& rilievi)
{
    // Findings are compared as their text lines, in order, so that a failing QCOMPARE prints
    // something readable.
    QStringList righe;
    for (const Rilievo& rilievo : rilievi)
        righe << RigaRilievo(rilievo);
    return righe;
}

// The title and text of every message box that opens while it lives, each box closed at once as
// its close button would.
class BoxVisti
{
public:
    BoxVisti()
    {
        // A modal box holds up the call that opened it and runs an event loop of its own. This
        // timer fires inside that loop, which is the only way the box can be read and closed while
        // the test waits for the call to return.
        controllo.setInterval(10);
        QObject::connect(&controllo, &QTimer::timeout, &controllo, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                titoli << box->windowTitle();
                testi << box->text();
                // Hides the box at once, so the next tick no longer finds it and each box is noted
                // a single time.
                box->reject();
            }
        });
        controllo.start();
    }
    QStringList titoli;
    QStringList testi;

private:
    // Declared after the two lists and therefore destroyed before them: no tick can append to a
    // list that is gone.
    QTimer controllo;
};

} // namespace

class ProvaPagine : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void everyBoxIsTitledWithTheToolsName_data();
    void everyBoxIsTitledWithTheToolsName();
    void ownFolderIsToldOfInTheTeachersWords_data();
    void ownFolderIsToldOfInTheTeachersWords();
    void puzzlePictureNameCanNeverBeATalesPicture_data();
    void puzzlePictureNameCanNeverBeATalesPicture();
    void puzzlePageListsOnlyPicturesOfNoTaleAndAddsOne();
    void puzzlePageOnAFolderItMayNotWriteChangesNothing();
    void checkPageShowsEachFindingAndCountsThem();
    void checkAskedAgainWhileRunningEndsOnTheFolderAsItIsLast();

private:
    // One folder for the whole run, removed with the test object.
    QTemporaryDir casa;
};

// Qt Test calls this before each test function and each data row, so the XDG_DATA_HOME that
// ownFolderIsToldOfInTheTeachersWords changes is set back before the next one.
void ProvaPagine::init()
{
    // The desktop's trash, in the test's own place.
    qputenv("XDG_DATA_HOME", QFile::encodeName(casa.path()));
    // Nothing here creates this folder, so a search through the shared data folders finds none of
    // the machine's own files.
    qputenv("XDG_DATA_DIRS", QFile::encodeName(casa.path() + QStringLiteral("/nessuna")));
}

void ProvaPagine::everyBoxIsTitledWithTheToolsName_data()
{
    // "dove" selects the branch of the test and "testo" is looked for anywhere inside the box's
    // text, so a row needs only enough words to recognise the right message.
    QTest::addColumn<QString>("dove");
    QTest::addColumn<QString>("testo");
    QTest::newRow("importing a file the desktop opened") << "desktop"
                                                         << "Non ";
    QTest::newRow("the first question") << "first question"
                                        << "la tua cartella personale delle fiabe";
    QTest::newRow("removing with no tale chosen") << "window"
                                                  << "Scegli prima dall'elenco la fiaba da togliere.";
    QTest::newRow("removing with no puzzle picture chosen") << "puzzle"
                                                            << "Scegli prima il disegno da togliere.";
}

void ProvaPagine::everyBoxIsTitledWithTheToolsName()
{
    QFETCH(QString, dove);
    QFETCH(QString, testo);
    AmbienteProva ambiente;
    // After the test's world, which names the program as the children's program does.
    PreparaStrumento(*qApp);
    DialoghiQt dialoghi;
    BoxVisti visti;
    if (dove == QLatin1String("desktop")) {
        // No such file exists in the folder, so the request ends in a refusal.
        ApriDalDesktop(ambiente.Cartella() + QStringLiteral("/non-c-e.fiaba"), ambiente.Cartella(), true, dialoghi);
    } else if (dove == QLatin1String("puzzle")) {
        PaginaPuzzle pagina(dialoghi);
        pagina.ImpostaCartella(ambiente.Cartella(), true);
        pagina.TogliDisegno();
    } else {
        // For "window" the folder counts as writable and the removal is tried with no tale chosen;
        // for "first question" it counts as read-only, and PreparaCartella asks about a personal
        // folder.
        const bool scrivibile = dove == QLatin1String("window");
        FinestraAutore finestra(ambiente.Cartella(), dialoghi, [scrivibile](const QString&) { return scrivibile; });
        // The window can still be busy with its own start; the command is given only once it is
        // idle.
        QTRY_VERIFY_WITH_TIMEOUT(!finestra.Occupata(), Attesa);
        if (scrivibile)
            finestra.EliminaFiaba();
        else
            finestra.PreparaCartella();
    }
    // Compares the whole list, so a second box fails as surely as no box. It also guards the next
    // line, which takes the first text and needs one to be there.
    QCOMPARE(visti.titoli, QStringList{NomeStrumento});
    QVERIFY2(visti.testi.constFirst().contains(testo), qPrintable(visti.testi.constFirst()));
}

void ProvaPagine::ownFolderIsToldOfInTheTeachersWords_data()
{
    // 0, 1 and 3 tales cover the three wordings of the notice: no tales mentioned, the singular,
    // and the plural with its number. The blocked row expects the error message in the same
    // column.
    QTest::addColumn<int>("fiabe");
    QTest::addColumn<bool>("bloccata");
    QTest::addColumn<QString>("detto");
    QTest::newRow("no tale") << 0 << false
                             << "Ho creato la tua cartella personale delle fiabe: da ora il programma e questo "
                                "strumento usano quella.";
    QTest::newRow("one tale") << 1 << false
                              << "Ho creato la tua cartella personale delle fiabe, con la fiaba di prima: da ora il "
                                 "programma e questo strumento usano quella.";
    QTest::newRow("three tales") << 3 << false
                                 << "Ho creato la tua cartella personale delle fiabe, con le 3 fiabe di prima: da ora "
                                    "il programma e questo strumento usano quella.";
    QTest::newRow("cannot be made") << 1 << true
                                    << "Non posso creare la tua cartella personale delle fiabe. Controlla che il "
                                       "disco non sia pieno e di poter scrivere nella tua cartella personale.";
}

// The own folder is a hidden one: what she reads names it by what it is, and counts tales, not files.
void ProvaPagine::ownFolderIsToldOfInTheTeachersWords()
{
    QFETCH(int, fiabe);
    QFETCH(bool, bloccata);
    QFETCH(QString, detto);
    AmbienteProva installata;
    // Writes fiabaa, fiabab and fiabac for a count of 3.
    for (int k = 0; k < fiabe; ++k)
        installata.ScriviFiabaCompleta(QStringLiteral("fiaba%1").arg(QChar(u'a' + k)));
    QTemporaryDir casaPropria;
    if (bloccata) {
        // Where the own folder would go is a file: not even the administrator can make it.
        QFile ostacolo(casaPropria.filePath(QStringLiteral("dati")));
        QVERIFY(ostacolo.open(QIODevice::WriteOnly));
    }
    // Must come before CreaCartellaPersonale, which is expected to work below this path. In the
    // rows that succeed "dati" does not exist yet, so it has to be created along with the rest.
    qputenv("XDG_DATA_HOME", QFile::encodeName(casaPropria.filePath(QStringLiteral("dati"))));
    const EsitoCopiaCartella esito = CreaCartellaPersonale(installata.Cartella());
    QCOMPARE(esito.riuscito, !bloccata);
    QCOMPARE(esito.riuscito ? AvvisoCartellaCreata(esito.fiabe) : esito.messaggio, detto);
}

void ProvaPagine::puzzlePictureNameCanNeverBeATalesPicture_data()
{
    // The expected names are lower case, without spaces, accents or signs, and end in .jpg
    // whatever the source was. A tale's pictures are its name and a number, as in lupo2.jpg, so a
    // name ending in a digit gets an x: "Mare 3.PNG" gives mare3 and then mare3x.jpg.
    QTest::addColumn<QString>("scelto");
    QTest::addColumn<QString>("nome");
    QTest::newRow("ending in a digit") << "/foto/Mare 3.PNG"
                                       << "mare3x.jpg";
    QTest::newRow("accents and spaces") << "/foto/Gita in città.jpeg"
                                        << "gitaincitta.jpg";
    QTest::newRow("nothing usable") << "/foto/!!!.jpg"
                                    << "disegno.jpg";
    QTest::newRow("digits alone") << "/foto/2024.heic"
                                  << "2024x.jpg";
}

void ProvaPagine::puzzlePictureNameCanNeverBeATalesPicture()
{
    QFETCH(QString, scelto);
    QFETCH(QString, nome);
    QCOMPARE(NomeDisegnoPuzzle(scelto), nome);
}

void ProvaPagine::puzzlePageListsOnlyPicturesOfNoTaleAndAddsOne()
{
    AmbienteProva ambiente;
    // The tale's own pictures lie in the same immagini folder as mare.jpg, so the list is right
    // only if the page leaves them out.
    ambiente.ScriviFiabaCompleta(QStringLiteral("lupo"));
    ambiente.ScriviJpeg(QStringLiteral("immagini/mare.jpg"), QSize(80, 60), Qt::blue);
    PaginaPuzzle pagina(ambiente.dialoghi);
    const ContaLavori lavori(&pagina);
    QSignalSpy aggiornata(&pagina, &PaginaPuzzle::Aggiornato);
    QSignalSpy cambiata(&pagina, &PaginaPuzzle::CartellaCambiata);
    pagina.ImpostaCartella(ambiente.Cartella(), true);
    pagina.Aggiorna();
    // wait() counts only a signal that arrives after it is called, so the page must report from
    // the event loop and not from inside Aggiorna.
    QVERIFY(aggiornata.wait(Attesa));
    QCOMPARE(Nomi(pagina.Elenco()), QStringList{QStringLiteral("mare.jpg")});
    QCOMPARE(lavori.aperti, 0);

    // The file dialog opens where the teacher last took a picture.
    QTemporaryDir foto;
    // The pixels are left unset because only the size of the stored copy is checked.
    QImage(1600, 1200, QImage::Format_RGB32).save(foto.filePath(QStringLiteral("Bosco 1.png")));
    pagina.RicordaCartellaDisegni(foto.path());
    ambiente.dialoghi.file.push_back({foto.filePath(QStringLiteral("Bosco 1.png")), QStringLiteral("Bosco 1.png")});
    pagina.AggiungiDisegno();
    QVERIFY(aggiornata.wait(Attesa));
    QCOMPARE(ambiente.dialoghi.dialoghiFile.constLast().cartella, foto.path());
    // Still one after two refreshes: reading the folder is no change, adding a picture is.
    QCOMPARE(cambiata.size(), 1);
    // "Bosco 1" becomes bosco1, ends in a digit and so is stored as bosco1x.jpg, brought to the
    // fixed size of a puzzle picture.
    QCOMPARE(QImage(ambiente.Cartella() + QStringLiteral("/immagini/bosco1x.jpg")).size(), DimensioneDisegno);
    QCOMPARE(Nomi(pagina.Elenco()), (QStringList{QStringLiteral("bosco1x.jpg"), QStringLiteral("mare.jpg")}));
    QCOMPARE(lavori.aperti, 0);
    QVERIFY(ambiente.dialoghi.messaggi.isEmpty());
}

void ProvaPagine::puzzlePageOnAFolderItMayNotWriteChangesNothing()
{
    AmbienteProva ambiente;
    ambiente.ScriviJpeg(QStringLiteral("immagini/mare.jpg"), QSize(80, 60), Qt::blue);
    PaginaPuzzle pagina(ambiente.dialoghi);
    QSignalSpy aggiornata(&pagina, &PaginaPuzzle::Aggiornato);
    pagina.ImpostaCartella(ambiente.Cartella(), false);
    pagina.Aggiorna();
    QVERIFY(aggiornata.wait(Attesa));
    // Taken after the first refresh, so that the comparison at the end covers only what adding and
    // removing did.
    const QStringList prima = Istantanea(ambiente.Cartella());

    pagina.AggiungiDisegno();
    // The refusal has to come before the file dialog: no picture is asked for that could not be
    // stored.
    QVERIFY(ambiente.dialoghi.dialoghiFile.isEmpty());
    pagina.Elenco()->setCurrentRow(0);
    // A "yes" lies ready in case the page asks for confirmation. It would then go on to delete,
    // and the snapshot would show it; the single message must be the error.
    ambiente.dialoghi.risposte = {RispostaMessaggio::Si};
    pagina.TogliDisegno();
    QCOMPARE(ambiente.dialoghi.messaggi.size(), 1);
    QCOMPARE(ambiente.dialoghi.messaggi.constFirst().icona, IconaMessaggio::Errore);
    QCOMPARE(Istantanea(ambiente.Cartella()), prima);
}

void ProvaPagine::checkPageShowsEachFindingAndCountsThem()
{
    AmbienteProva ambiente;
    ambiente.ScriviFiabaCompleta(QStringLiteral("lupo"));
    // A missing picture guarantees at least one finding.
    QFile::remove(ambiente.Cartella() + QStringLiteral("/immagini/lupo2.jpg"));
    // The page gets a function that reads this variable by reference, so changing it further down
    // changes what the page hears at its next check.
    bool modificata = true;
    PaginaControllo pagina([&modificata] { return modificata; });
    const ContaLavori lavori(&pagina);
    QSignalSpy finito(&pagina, &PaginaControllo::Finito);
    QSignalSpy contati(&pagina, &PaginaControllo::Contati);
    pagina.Controlla(ambiente.Cartella(), {});
    QVERIFY(finito.wait(Attesa));

    // Computed on the unchanged folder after the page has finished, so both lists describe the
    // same state.
    const QList<Rilievo> attesi = ControllaCartella(ambiente.Cartella());
    QVERIFY(!attesi.isEmpty());
    QCOMPARE(Righe(pagina.Rilievi()), Righe(attesi));
    QCOMPARE(contati.size(), 1);
    QCOMPARE(contati.constFirst().constFirst().toInt(), int(attesi.size()));
    auto* tabella = pagina.findChild<QTreeWidget*>(QStringLiteral("tabellaRilievi"));
    QVERIFY(tabella);
    QCOMPARE(tabella->topLevelItemCount(), int(attesi.size()));
    QCOMPARE(tabella->topLevelItem(0)->text(0), attesi.constFirst().file);
    // The page itself is not shown, so isVisible() would be false for the bar in any case;
    // isHidden() tells whether the bar was hidden on its own account.
    QVERIFY(pagina.findChild<QProgressBar*>(QStringLiteral("barraControllo"))->isHidden());
    QCOMPARE(lavori.aperti, 0);
    // Finds the summary by its wording, as the label is not looked up by name. An empty result
    // means that no summary is shown.
    const auto sintesi = [&pagina] {
        for (const QLabel* etichetta : pagina.findChildren<QLabel*>())
            if (etichetta->text().contains(QStringLiteral("sistemare"))
                || etichetta->text().contains(QStringLiteral("a posto")))
                return etichetta->text();
        return QString();
    };
    QVERIFY2(sintesi().contains(QStringLiteral("non sono controllate")), qPrintable(sintesi()));

    // The tale mended and saved: the finding is gone, and the page says no word of changes.
    ambiente.ScriviFiabaCompleta(QStringLiteral("lupo"));
    modificata = false;
    QSignalSpy chiesto(&pagina, &PaginaControllo::ControlloChiesto);
    // Presses all the buttons, and exactly one request must come of it. The page only asks;
    // starting the check is left to the caller, as the next call does.
    for (QPushButton* pulsante : pagina.findChildren<QPushButton*>())
        pulsante->click();
    QCOMPARE(chiesto.size(), 1);
    pagina.Controlla(ambiente.Cartella(), {});
    QVERIFY(finito.wait(Attesa));
    const QList<Rilievo> dopo = ControllaCartella(ambiente.Cartella());
    QCOMPARE(Righe(pagina.Rilievi()), Righe(dopo));
    QVERIFY(!Righe(dopo).join(QLatin1Char('\n')).contains(QStringLiteral("lupo2.jpg")));
    QCOMPARE(tabella->topLevelItemCount(), int(dopo.size()));
    QVERIFY2(!sintesi().isEmpty() && !sintesi().contains(QStringLiteral("non sono controllate")),
             qPrintable(sintesi()));
}

void ProvaPagine::checkAskedAgainWhileRunningEndsOnTheFolderAsItIsLast()
{
    AmbienteProva ambiente;
    for (const char* nome : {"lupo", "orso", "volpe", "gatto"})
        ambiente.ScriviFiabaCompleta(QLatin1String(nome));
    PaginaControllo pagina({});
    const ContaLavori lavori(&pagina);
    QSignalSpy finito(&pagina, &PaginaControllo::Finito);
    pagina.Controlla(ambiente.Cartella(), {});
    QFile::remove(ambiente.Cartella() + QStringLiteral("/immagini/gatto3.jpg"));
    // No event loop runs between the two calls, so this request reaches the page while the first
    // check is still open and after the picture has gone.
    pagina.Controlla(ambiente.Cartella(), {});
    QVERIFY(finito.wait(Attesa));
    // Two requests end in a single Finito. Had the overtaken check reported as well, the wait
    // could have returned with findings from before the removal.
    QCOMPARE(finito.size(), 1);
    QCOMPARE(Righe(pagina.Rilievi()), Righe(ControllaCartella(ambiente.Cartella())));
    QVERIFY(!pagina.Rilievi().isEmpty());
    QCOMPARE(lavori.aperti, 0);
}

QTEST_MAIN(ProvaPagine)
#include "test_tool_pages.moc"
