// SPDX-License-Identifier: GPL-3.0-or-later
#include "authoring/editor_window.h"
#include "authoring/game_trial.h"
#include "authoring/picture_browser.h"
#include "authoring/picture_import.h"
#include "authoring/picture_place.h"
#include "authoring/repair_panel.h"
#include "authoring/settings_page.h"
#include "authoring/tale_archive.h"
#include "authoring/tale_form.h"
#include "authoring/user_folder.h"
#include "authoring/voice_place.h"
#include "authoring/voice_processing.h"
#include "tales/tale_reader.h"
#include "tests/support/broken_files.h"
#include "tests/support/environment.h"
#include "tests/support/heif_builder.h"
#include "tests/support/log_capture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QThreadPool>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Drives the tale editor's window from the outside and checks what it leaves on the page, in the
// messages and on disk. A test writes a data folder through AmbienteProva, queues there the
// answers its dialogs will give, builds a Banco on it, then acts through widgets, signals and the
// window's own methods. Saving, exporting and reading pictures end in the background, so checks
// wait on a signal or a state, with this constant as the ceiling in milliseconds. The answers must
// be queued before the action that asks for them. Whole-folder snapshots taken before and after
// show that a refusal wrote nothing.
constexpr int Attesa = 60000;

// A picture in three bands, red, green and blue from the top down; another order of the bands,
// 1 to 5, makes another picture.
QString ScriviBande(const QTemporaryDir& cartella, const QString& nome, QSize dimensione, int ordine = 0)
{
    // The row of ordini picks which colour goes in which band: order 0 gives red, green, blue from
    // the top, order 1 red, blue, green, and order 5 blue, green, red. The index is taken modulo
    // 6, so a larger order wraps round. The result of saving is not looked at here; a picture that
    // was not written shows up later, when the window fails to read it.
    QImage immagine(dimensione, QImage::Format_RGB32);
    QPainter pittore(&immagine);
    const QColor colori[3] = {Qt::red, Qt::green, Qt::blue};
    static constexpr int ordini[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    for (int k = 0; k < 3; ++k)
        pittore.fillRect(QRectF(0, dimensione.height() * k / 3.0, dimensione.width(), dimensione.height() / 3.0),
                         colori[ordini[ordine % 6][k]]);
    // The painter is closed before the picture is written, so that no painting is still open on
    // the image being saved.
    pittore.end();
    const QString percorso = cartella.filePath(nome);
    // JPEG data is written whatever the extension in the name is: a file asked for as "mare.png"
    // still holds a JPEG. Quality 95 keeps the bands near their pure colours, which Vicino relies
    // on.
    immagine.save(percorso, "JPEG", 95);
    return percorso;
}

// Colours are compared channel by channel, each within 59 steps, because a picture has been
// through JPEG and scaling by the time a test samples it. A green read back as (20, 240, 10) still
// counts as Qt::green, while pure red, green and blue are 255 apart in two channels and cannot be
// taken for one another.
bool Vicino(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) < 60 && std::abs(a.green() - b.green()) < 60
           && std::abs(a.blue() - b.blue()) < 60;
}

// The window on the test's folder, with every first reading of the folder done.
struct Banco
{
    // The dialogs are handed to the window here, but tests go on filling ambiente.dialoghi
    // afterwards. That is why the environment is declared before the bench in each test: it has to
    // be there first and go last. The second argument replaces the question of whether a folder
    // can be written, for a test that needs a folder to look read-only.
    explicit Banco(AmbienteProva& ambiente, std::function<bool(const QString&)> puoScrivere = CartellaScrivibile)
        : finestra(ambiente.Cartella(), ambiente.dialoghi, std::move(puoScrivere))
    {
        // Waiting here lets a test count the list or compare findings straight after building the
        // bench, with no wait of its own.
        QTRY_VERIFY_WITH_TIMEOUT(!finestra.Occupata(), Attesa);
    }

    // Returned as a reference without a check, so it counts on the window having its page from
    // construction on.
    SchedaFiaba& Scheda() { return *finestra.Scheda(); }

    // The photo browser "Scegli…" opened, or none.
    SfogliaFoto* Sfoglia()
    {
        // Looks at visibility and not at existence alone: a browser that was closed but is still a
        // child of the window does not count as open. Tests use a null result to prove that the
        // browser has gone.
        for (SfogliaFoto* sfoglia : finestra.findChildren<SfogliaFoto*>())
            if (sfoglia->isVisible())
                return sfoglia;
        return nullptr;
    }

    // A picture chosen in the file dialog behind the browser's "Altre cartelle…".
    void ScegliAltrove(AmbienteProva& ambiente, int posto, const QString& percorso)
    {
        // The file must be queued first, since the click below opens the file dialog, which takes
        // its answer from the queue. The signal stands for the press on the place's own button.
        // The picture is read in the background, so a caller waits until the place, or the whole
        // page, is no longer InLettura before looking at it.
        ambiente.dialoghi.file.push_back({percorso, QFileInfo(percorso).fileName()});
        emit Scheda().Posto(posto)->SceltaChiesta();
        if (SfogliaFoto* sfoglia = Sfoglia())
            sfoglia->PulsanteAltreCartelle()->click();
    }

    // A tale typed in full, each picture chosen in the file dialog: six different pictures, the
    // second with its bands in the plain order, and the author's photo unless senzaFoto.
    void ScriviFiaba(AmbienteProva& ambiente, const QString& titolo, const QTemporaryDir& disegni,
                     bool senzaFoto = false)
    {
        // The title comes first because the page derives the file name from it: "Il lupo e
        // l'agnello" gives ILLUPOELAGNELLO.TXT. A test that wants another name types over it after
        // this method returns.
        Scheda().CampoTitolo()->setText(titolo);
        Scheda().CampoAutore()->setText(QStringLiteral("Maestra Anna"));
        const char* parti[6] = {"Uno", "Due", "Tre", "Quattro", "Cinque", "Sei"};
        for (int k = 0; k < 6; ++k)
            Scheda().CampoBrano(k)->setPlainText(QLatin1String(parti[k]));
        // Places 0 to 5 are the tale's pictures and place 6 the author's photo. The order (k + 5)
        // % 6 gives 5, 0, 1, 2, 3, 4 for the pictures, all different, so the page has no repeated
        // photo to warn about. The author's photo gets order 5 again and so has the same content
        // as the first picture. The files stay in disegni as foto0.jpg to foto6.jpg, and a test
        // can use them again.
        for (int k = 0; k < (senzaFoto ? 6 : 7); ++k) {
            ScegliAltrove(ambiente, k,
                          ScriviBande(disegni, QStringLiteral("foto%1.jpg").arg(k), QSize(400, 300), (k + 5) % 6));
        }
        // Waiting once for all the places keeps a later save from meeting a picture that is still
        // being read.
        QTRY_VERIFY_WITH_TIMEOUT(!Scheda().InLettura(), Attesa);
    }

    // Saves and waits for the end of it, answers included. Whether it saved.
    bool Salva()
    {
        // The spy is made before the call because a save can end inside it, as when it is refused;
        // the signal would then be gone by the time of a wait. For the same reason the wait is
        // skipped when something has already been recorded. The answer is the first argument of
        // the first signal, and running out of time counts as not saved.
        QSignalSpy finito(&finestra, &FinestraAutore::SalvataggioFinito);
        finestra.Salva();
        if (finito.isEmpty() && !finito.wait(Attesa))
            return false;
        return finito.constFirst().constFirst().toBool();
    }

    // Exports the tale on the page to the archive chosen in the save dialog and waits for the
    // end of it. Whether it was written.
    bool Esporta(AmbienteProva& ambiente, const QString& archivio)
    {
        // Same pattern as Salva: spy first, then the answer of the save dialog, then the export,
        // and a wait only if the end has not come yet. When the archive already exists the window
        // asks before replacing it, so a caller who exports over a file has to queue that answer
        // too.
        QSignalSpy finita(&finestra, &FinestraAutore::EsportazioneFinita);
        ambiente.dialoghi.fileSalvati.push_back({archivio, QFileInfo(archivio).fileName()});
        finestra.EsportaFiaba();
        if (finita.isEmpty() && !finita.wait(Attesa))
            return false;
        return finita.constFirst().constFirst().toBool();
    }

    // What the window said last, for a failure's message.
    QByteArray Ultimo(const AmbienteProva& ambiente) const
    {
        // Gives bytes because QVERIFY2 takes a plain character pointer for its message. With no
        // message recorded it is empty, which simply leaves the failure without an explanation.
        return ambiente.dialoghi.messaggi.isEmpty() ? QByteArray()
                                                    : ambiente.dialoghi.messaggi.constLast().testo.toUtf8();
    }

    // The window is a member and not a pointer, so the end of a bench's scope destroys it. Tests
    // that need a second start on the same folder put the first bench in a block of its own.
    FinestraAutore finestra;
};

// A file that cannot be opened and a file with nothing in it both give empty bytes. A test that
// compares two files therefore checks first that one of them is not empty, or two missing files
// would pass as equal.
QByteArray Contenuto(const QString& percorso)
{
    QFile file(percorso);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The files in the desktop's trash under casa, by the path each had, read from the trash's own notes.
QMultiMap<QString, QString> NelCestino(const QString& casa)
{
    // A multimap, because the same path can reach the trash more than once in a test, each time a
    // save replaces that file again. The keys come out sorted by path, which lets a test compare
    // them with a written list.
    QMultiMap<QString, QString> cestinati;
    const QDir note(casa + QStringLiteral("/Trash/info"));
    for (const QString& nota : note.entryList({QStringLiteral("*.trashinfo")}, QDir::Files)) {
        // Each note has a Path= line with the old path percent-encoded; five characters are
        // skipped to reach it. The trashed file has the note's name less the ten characters of
        // ".trashinfo", so info/ILGUFO1.jpg.trashinfo stands for files/ILGUFO1.jpg. When two files
        // of one name are in the trash, their names there differ from the old ones, so only the
        // path in the note tells which is which.
        for (const QByteArray& riga : Contenuto(note.filePath(nota)).split('\n'))
            if (riga.startsWith("Path="))
                cestinati.insert(QUrl::fromPercentEncoding(riga.mid(5)),
                                 casa + QStringLiteral("/Trash/files/") + nota.chopped(10));
    }
    return cestinati;
}

// The rows of a test run once for each answer to its question.
void RigheNoESi()
{
    // The column is called "risposta", the name that tests using these rows fetch. Each row runs
    // as a test of its own, with init before it, so the Yes run does not start from what the No
    // run left.
    QTest::addColumn<RispostaMessaggio>("risposta");
    QTest::newRow("No") << RispostaMessaggio::No;
    QTest::newRow("Yes") << RispostaMessaggio::Si;
}
} // namespace

// Qt Test runs each private slot as a test, calls init before every one of them and once more for
// each data row, and takes the rows from the slot of the same name ending in _data. The helpers
// init and the _data slots are not tests themselves. A test added here needs both its declaration
// among the slots and its definition, and the rows' column names must match the names it fetches.
class ProvaFinestra : public QObject
{
    Q_OBJECT
private slots:
    void taleListSaysWhyATaleIsListedByItsFileNameAndWithoutItsPicture();
    void init();
    void partPreviewMarksWordsThatAreCutOff_data();
    void partPreviewMarksWordsThatAreCutOff();
    void identicalPartsAreWarnedAbout();
    void nameTakenByOtherFilesIsRefused_data();
    void nameTakenByOtherFilesIsRefused();
    void newTaleIsSavedAndReadsBackThroughTheProgramsReader();
    void savingOverAnotherTaleAsksFirst_data();
    void savingOverAnotherTaleAsksFirst();
    void cropIsCentredAndFollowsTheTeacher_data();
    void cropIsCentredAndFollowsTheTeacher();
    void cropIsChangedAfterSavingFromThePhotoKept();
    void droppedFileIsTakenAsIfChosen();
    void photoBrowserShowsThumbnailsNewestFirstAndRemembersTheFolder();
    void removingATaleAsksThenMovesItsFilesToTheTrash_data();
    void removingATaleAsksThenMovesItsFilesToTheTrash();
    void exportedTaleImportsBackAndAFileIsReplacedOnlyAfterAsking();
    void folderNobodyMayWriteOffersTheTeachersOwnFolder();
    void puzzlePicturesAreAddedAndRemoved();
    void checkPageShowsTheFindingsAndFollowsTheTeachersWork();
    void settingsPageShowsEveryKeyAndWritesWhatTheProgramReads();
    void leavingUnsavedChangesAsksToSave_data();
    void leavingUnsavedChangesAsksToSave();
    void enterNeverDestroysAnything_data();
    void enterNeverDestroysAnything();
    void newTaleEmptiesEveryPicturePlace_data();
    void newTaleEmptiesEveryPicturePlace();
    void importingOverTheOpenTaleAsksAboutItsChanges_data();
    void importingOverTheOpenTaleAsksAboutItsChanges();
    void typedFileNameBecomesTheFileTitle_data();
    void typedFileNameBecomesTheFileTitle();
    void teachersVoiceIsTakenFromAFileSavedAndTakenAway();
    void bookletHasACoverAndAPagePerPartWithItsPicture_data();
    void bookletHasACoverAndAPagePerPartWithItsPicture();
    void tryingInTheGamesStartsTheProgramOnTheSavedTale_data();
    void tryingInTheGamesStartsTheProgramOnTheSavedTale();
    void programStartedAsTheToolStartsItReadsThatTaleOfThatFolder();
    void taleTypedByHandOpensAsMeant_data();
    void taleTypedByHandOpensAsMeant();
    void sistemaLaFiabaRenamesThePicturesAndKeepsTheOldFiles();
    void savingWithProblemsListsThemFirst_data();
    void savingWithProblemsListsThemFirst();
    void warningsBesideThePartsMoveNothing();
    void windowFirstOpensAtTheScreensSize_data();
    void windowFirstOpensAtTheScreensSize();
    void windowComesBackAsTheTeacherLeftIt();
    void picturePlacesAreInViewBesideTheParts_data();
    void picturePlacesAreInViewBesideTheParts();

private:
    // One folder for the whole run, shared by the tests as the home of settings, trash and the
    // teacher's own folder. What a test leaves in it is seen by the next one unless init or the
    // test itself clears it.
    QTemporaryDir casa;
};

// The environment is set before the settings are touched, so that forgetting the folder and
// clearing the settings act on the test's own files and not on those of whoever runs the tests.
// Only settings and trash are cleared here: a test that creates the teacher's own folder has to
// remove it at its end.
void ProvaFinestra::init()
{
    // The teacher's own folder and the desktop's trash, in the test's own place.
    qputenv("XDG_DATA_HOME", QFile::encodeName(casa.path()));
    // Points to a folder that is not created, so that no data installed on the machine is found
    // through this variable.
    qputenv("XDG_DATA_DIRS", QFile::encodeName(casa.path() + QStringLiteral("/nessuna")));
    // The tool's own settings too; each test starts with no folder remembered.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(casa.path() + QStringLiteral("/config")));
    SfogliaFoto::RicordaCartella(QString());
    // Nor a window's size, which a test that closes the window leaves behind.
    ImpostazioniAutore().clear();
    // A save puts the files it replaces in the trash: each test starts with it empty.
    QDir(casa.path() + QStringLiteral("/Trash")).removeRecursively();
}

void ProvaFinestra::partPreviewMarksWordsThatAreCutOff_data()
{
    // dimensione is the menu font's size in points. ridotto says that the tile had to make the
    // letters smaller, tagliato that some words are still left out. The two are independent: at 14
    // points the medium text is only reduced and the long one reduced and cut, while at 9 points
    // the long text is cut without being reduced.
    QTest::addColumn<QString>("brano");
    QTest::addColumn<int>("dimensione");
    QTest::addColumn<bool>("ridotto");
    QTest::addColumn<bool>("tagliato");
    const QString media = QStringLiteral("C'era una volta un lupo che viveva nel bosco fitto e scuro, dove ogni "
                                         "mattina andava a cercare da mangiare.");
    QTest::newRow("short at 9") << "C'era una volta" << 9 << false << false;
    QTest::newRow("medium at 9") << media << 9 << false << false;
    QTest::newRow("medium at 14, made smaller") << media << 14 << true << false;
    QTest::newRow("long at 9") << media + media + media << 9 << false << true;
    QTest::newRow("long at 14, smallest and cut") << media + media + media << 14 << true << true;
    QTest::newRow("one word wider than the tile")
        << "Supercalifragilistichespiralidosoeanchedipiùancora" << 9 << false << true;
}

// The preview is the games' own tile at the menu's font, made to fit as the games make it, and the
// mark shows with the cut.
void ProvaFinestra::partPreviewMarksWordsThatAreCutOff()
{
    QFETCH(QString, brano);
    QFETCH(int, dimensione);
    QFETCH(bool, ridotto);
    QFETCH(bool, tagliato);
    AmbienteProva ambiente;
    // The font dialog's answer waits in the queue until ScegliFont asks for it. The first value
    // says that the dialog was accepted.
    ambiente.dialoghi.font.push_back({true, QStringLiteral("arial"), double(dimensione)});
    Banco banco(ambiente);
    // The window has to be shown, because the mark is searched further down with isVisible, which
    // is false for a label inside a hidden window.
    banco.finestra.show();
    banco.finestra.ScegliFont();
    banco.Scheda().CampoBrano(2)->setPlainText(brano);
    const auto* anteprima = qobject_cast<const TesseraFrase*>(banco.Scheda().Anteprima(2));
    QVERIFY(anteprima);
    QCOMPARE(anteprima->Frase(), brano);
    // A reduced tile goes no lower than seven tenths of the chosen size. At 14 points the font
    // must end up under 14 and not under 9.8; the 0.005 leaves room for rounding of the point
    // size. A tile that is not reduced keeps the chosen size exactly, even when the text is cut.
    if (ridotto) {
        QVERIFY(anteprima->font().pointSizeF() < dimensione);
        QVERIFY(anteprima->font().pointSizeF() >= dimensione * 0.7 - 0.005);
    } else {
        QCOMPARE(anteprima->font().pointSizeF(), double(dimensione));
    }
    // The design's font hides the last words as designed; any other ends them with "…".
    const bool puntini = tagliato && dimensione != 9;
    QCOMPARE(anteprima->text().endsWith(QStringLiteral("…")), puntini);
    if (!puntini)
        QCOMPARE(anteprima->text(), brano);
    // The tile's size is the same in every row, so a longer text or a larger font never stretches
    // it.
    QCOMPARE(anteprima->size(), QSize(167, 87));
    QCOMPARE(banco.Scheda().BranoTagliato(2), tagliato);
    // Searches the labels by their first words, so changing the wording of the warning means
    // changing it here too. A label that exists but is hidden does not count as a mark.
    const QList<QLabel*> segni = banco.Scheda().findChildren<QLabel*>();
    const bool segnato = std::any_of(segni.cbegin(), segni.cend(), [](const QLabel* segno) {
        return segno->isVisible() && segno->text().startsWith(QStringLiteral("✂ Non entra nella tessera"));
    });
    QCOMPARE(segnato, tagliato);
    // Part 1 was left empty: the cut found in part 3 must not mark another part.
    QVERIFY(!banco.Scheda().BranoTagliato(0));
}

void ProvaFinestra::identicalPartsAreWarnedAbout()
{
    AmbienteProva ambiente;
    Banco banco(ambiente);
    SchedaFiaba& scheda = banco.Scheda();
    const char* parti[6] = {"Uno", "Due", "Tre", "Quattro", "Cinque", "Sei"};
    for (int k = 0; k < 6; ++k)
        scheda.CampoBrano(k)->setPlainText(QLatin1String(parti[k]));
    // Collects the six warnings afresh at each call, in part order, so that one comparison also
    // proves that the other parts stayed without one.
    const auto avvisi = [&] {
        QStringList tutti;
        for (int k = 0; k < 6; ++k)
            tutti << scheda.AvvisoBrano(k)->text();
        return tutti;
    };
    // A list of six empty strings, what avvisi gives when no part has a warning.
    const QStringList nessuno(6);
    QCOMPARE(avvisi(), nessuno);
    // Index 4 is the fifth part; the warning names parts counting from 1, so the twin at index 1
    // is "parte 2". The first four warnings must stay empty, the one beside the twin included.
    scheda.CampoBrano(4)->setPlainText(QStringLiteral("Due"));
    // Beside the later of the two parts.
    QVERIFY2(avvisi()[4].contains(QStringLiteral("uguale alla parte 2")), qPrintable(avvisi().join(u'|')));
    QCOMPARE(avvisi().mid(0, 4), nessuno.mid(0, 4));
    // A line break typed into a part becomes a space in the file: the tiles then show the same.
    scheda.CampoBrano(4)->setPlainText(QStringLiteral("Tre\nvolte"));
    scheda.CampoBrano(5)->setPlainText(QStringLiteral("Tre volte"));
    QVERIFY2(avvisi()[5].contains(QStringLiteral("uguale alla parte 5")), qPrintable(avvisi().join(u'|')));
    QCOMPARE(avvisi()[4], QString());
    // Empty parts are not the same text on two tiles to the check of identical parts.
    scheda.CampoBrano(4)->setPlainText(QString());
    // Both parts are now empty, and still no warning of equality appears. An empty part has a
    // message of its own when the tale is saved.
    scheda.CampoBrano(5)->setPlainText(QString());
    QCOMPARE(avvisi(), nessuno);
    // Typing is undone as in any editor.
    QTest::keyClicks(scheda.CampoBrano(5), QStringLiteral("Sette"));
    QCOMPARE(scheda.CampoBrano(5)->toPlainText(), QStringLiteral("Sette"));
    QVERIFY(scheda.CampoBrano(5)->document()->isUndoAvailable());
    scheda.CampoBrano(5)->undo();
    QCOMPARE(scheda.CampoBrano(5)->toPlainText(), QString());
}

void ProvaFinestra::nameTakenByOtherFilesIsRefused_data()
{
    QTest::addColumn<QString>("titolo");
    QTest::addColumn<QString>("nome"); // typed over the one from the title; empty to keep it
    QTest::addColumn<QString>("motivo");
    // Three ways for a name to be taken. "Orso" gives ORSO.TXT, which differs from orso.TXT only
    // in case, and that is refused and not offered as a replacement. "Mare" would need pictures
    // MARE1 to MARE6, and mare3.jpg stands in the way of the third. "Valdorsa 2" runs into the
    // fallback photo. The last two rows are names that break the rule on their own: three letters,
    // and a space.
    QTest::newRow("another tale in another case") << "Orso" << QString() << "c'è già la fiaba \"orso.TXT\"";
    QTest::newRow("a puzzle picture") << "Mare" << QString() << "il disegno \"mare3.jpg\"";
    QTest::newRow("the fallback photo") << "Valdorsa 2" << QString() << "fotografia di riserva";
    QTest::newRow("typed too short") << "Il lupo"
                                     << "LUP.TXT"
                                     << "almeno quattro tra lettere";
    QTest::newRow("typed with a space") << "Il lupo"
                                        << "IL LUPO.TXT"
                                        << "almeno quattro tra lettere";
}

void ProvaFinestra::nameTakenByOtherFilesIsRefused()
{
    QFETCH(QString, titolo);
    QFETCH(QString, nome);
    QFETCH(QString, motivo);
    AmbienteProva ambiente;
    // The tale orso and the puzzle picture mare3.jpg are there in every row, so each row must be
    // refused for its own reason and not for the other's.
    ambiente.ScriviFiabaCompleta(QStringLiteral("orso"));
    ambiente.ScriviJpeg(QStringLiteral("immagini/mare3.jpg"), QSize(8, 6), Qt::blue);
    QTemporaryDir disegni;
    Banco banco(ambiente);
    banco.ScriviFiaba(ambiente, titolo, disegni);
    if (!nome.isEmpty())
        banco.Scheda().CampoNomeFile()->setText(nome);
    // The reason is already known to the page before any save; the save below must give the same
    // one.
    QVERIFY2(banco.Scheda().ProblemaNome().contains(motivo), qPrintable(banco.Scheda().ProblemaNome()));
    const QStringList prima = Istantanea(ambiente.Cartella());
    ambiente.dialoghi.messaggi.clear();
    // The window's Salva is called directly, without the bench's wait. A name that is refused must
    // be refused at once: one error box, and the window not busy even right after the call, since
    // no background work was begun.
    banco.finestra.Salva();
    QCOMPARE(ambiente.dialoghi.messaggi.size(), 1);
    QCOMPARE(ambiente.dialoghi.messaggi.constFirst().icona, IconaMessaggio::Errore);
    QVERIFY(ambiente.dialoghi.messaggi.constFirst().testo.contains(motivo));
    QVERIFY(!banco.finestra.Occupata());
    // The snapshot was taken after the tale was typed and before the save, so equality means that
    // the refused save left the folder as it found it.
    QCOMPARE(Istantanea(ambiente.Cartella()), prima);
}

void ProvaFinestra::newTaleIsSavedAndReadsBackThroughTheProgramsReader()
{
    AmbienteProva ambiente;
    QTemporaryDir disegni;
    Banco banco(ambiente);
    // Made before the save because the list is read again after it. Made after the bench, so the
    // first reading of the folder is not among the signals it records.
    QSignalSpy elenco(&banco.finestra, &FinestraAutore::ElencoAggiornato);
    banco.ScriviFiaba(ambiente, QStringLiteral("Il lupo e l'agnello"), disegni);
    QCOMPARE(banco.Scheda().CampoNomeFile()->text(), QStringLiteral("ILLUPOELAGNELLO.TXT"));
    QVERIFY(banco.Scheda().Modificata());
    QVERIFY2(banco.Salva(), banco.Ultimo(ambiente).constData());
    // Read with the reader the games use and not with the editor's own code: the two sides must
    // agree on the format of the file.
    const EsitoFiaba letta = LeggiFileFiaba(ambiente.Cartella() + QStringLiteral("/TESTI/ILLUPOELAGNELLO.TXT"));
    QVERIFY(letta.fiaba);
    QCOMPARE(letta.fiaba->titolo, QStringLiteral("Il lupo e l'agnello"));
    QCOMPARE(letta.fiaba->brani[3], QStringLiteral("Quattro"));
    // Files count pictures from 1, so place 5 becomes ILLUPOELAGNELLO6.jpg. The photos chosen were
    // 400 by 300; what is stored has the fixed size of a picture, and the author's photo its own
    // different size.
    QCOMPARE(QImage(ambiente.Cartella() + QStringLiteral("/immagini/ILLUPOELAGNELLO6.jpg")).size(), DimensioneDisegno);
    QCOMPARE(QImage(ambiente.Cartella() + QStringLiteral("/fotografie/ILLUPOELAGNELLO.jpg")).size(), DimensioneFoto);
    // After the save the page belongs to the file just written, so a further save replaces that
    // file without asking.
    QCOMPARE(banco.Scheda().TitoloFileAttuale(), QStringLiteral("ILLUPOELAGNELLO.TXT"));
    QVERIFY(!banco.Scheda().Modificata());
    // The save ends before the list is up to date. Counting the rows without this wait could meet
    // the list as it was before.
    QVERIFY(elenco.wait(Attesa));
    QCOMPARE(banco.finestra.ElencoFiabe()->count(), 1);
    QCOMPARE(banco.finestra.ElencoFiabe()->item(0)->data(Qt::UserRole).toString(),
             QStringLiteral("ILLUPOELAGNELLO.TXT"));
    // The row has a picture, so the list found the one saved along with the tale.
    QVERIFY(!banco.finestra.ElencoFiabe()->item(0)->icon().isNull());
}

void ProvaFinestra::savingOverAnotherTaleAsksFirst_data()
{
    RigheNoESi();
}

void ProvaFinestra::savingOverAnotherTaleAsksFirst()
{
    QFETCH(RispostaMessaggio, risposta);
    AmbienteProva ambiente;
    ambiente.ScriviFiabaCompleta(QStringLiteral("LUPO"));
    QTemporaryDir disegni;
    Banco banco(ambiente);
    banco.ScriviFiaba(ambiente, QStringLiteral("Lupo"), disegni);
    // Here the name is the same in every letter, case included. Such a name is no problem for the
    // page, and the choice is left to the question at saving; compare orso.TXT against ORSO.TXT in
    // nameTakenByOtherFilesIsRefused.
    QCOMPARE(banco.Scheda().CampoNomeFile()->text(), QStringLiteral("LUPO.TXT"));
    QCOMPARE(banco.Scheda().ProblemaNome(), QString());
    const QStringList prima = Istantanea(ambiente.Cartella());
    // The messages are cleared here so that constFirst below is the question of this save and
    // nothing said while the tale was being typed.
    ambiente.dialoghi.risposte = {risposta};
    ambiente.dialoghi.messaggi.clear();
    QCOMPARE(banco.Salva(), risposta == RispostaMessaggio::Si);
    QCOMPARE(ambiente.dialoghi.messaggi.constFirst().icona, IconaMessaggio::Domanda);
    // The question shows the title read from the tale already there, "Titolo di LUPO", and not the
    // one being saved, so that the teacher knows what would be lost.
    QVERIFY(ambiente.dialoghi.messaggi.constFirst().testo.startsWith(
        QStringLiteral("C'è già una fiaba \"Titolo di LUPO\". Vuoi sostituirla")));
    const EsitoFiaba letta = LeggiFileFiaba(ambiente.Cartella() + QStringLiteral("/TESTI/LUPO.TXT"));
    QVERIFY(letta.fiaba);
    // After No the folder is unchanged and the page still has unsaved work, so that nothing typed
    // is lost by declining.
    if (risposta == RispostaMessaggio::No) {
        QCOMPARE(Istantanea(ambiente.Cartella()), prima);
        QVERIFY(banco.Scheda().Modificata());
        // Said until she goes on, and not a moment after.
        QCOMPARE(banco.finestra.statusBar()->currentMessage(),
                 QStringLiteral("Non ho salvato: scegli un altro nome per la fiaba."));
        banco.Scheda().CampoNomeFile()->setText(QStringLiteral("LUPETTO.TXT"));
        QCOMPARE(banco.finestra.statusBar()->currentMessage(), QString());
        return;
    }
    QCOMPARE(letta.fiaba->autore, QStringLiteral("Maestra Anna"));
    QCOMPARE(QImage(ambiente.Cartella() + QStringLiteral("/immagini/LUPO1.jpg")).size(), DimensioneDisegno);
    // The tale is now the one opened: saving it again replaces its own files without asking.
    banco.Scheda().CampoAutore()->setText(QStringLiteral("Maestro Piero"));
    ambiente.dialoghi.messaggi.clear();
    QVERIFY2(banco.Salva(), banco.Ultimo(ambiente).constData());
    QCOMPARE(ambiente.dialoghi.messaggi.size(), 0);
    QCOMPARE(LeggiFileFiaba(ambiente.Cartella() + QStringLiteral("/TESTI/LUPO.TXT")).fiaba->autore,
             QStringLiteral("Maestro Piero"));
}

void ProvaFinestra::cropIsCentredAndFollowsTheTeacher_data()
{
    QTest::addColumn<QSize>("finestra");
    QTest::addColumn<bool>("compatto");
    // An invalid size leaves the window as it opens. The second row gives a laptop's room, where
    // the places take their compact form; the crop must come out the same in both.
    QTest::newRow("as the window opens") << QSize() << false;
    QTest::newRow("smaller, on a laptop") << QSize(1366, 706) << true;
}

// A portrait photo in a place of the tiles' shape: the middle band is kept at first, the teacher
// drags the crop up to the top band, and the stored picture is that part.
void ProvaFinestra::cropIsCentredAndFollowsTheTeacher()
{
    QFETCH(QSize, finestra);
    QFETCH(bool, compatto);
    AmbienteProva ambiente;
    QTemporaryDir disegni;
    Banco banco(ambiente);
    if (finestra.isValid())
        banco.finestra.setGeometry(QRect(QPoint(0, 0), finestra));
    banco.finestra.show();
    QVERIFY(QTest::qWaitForWindowExposed(&banco.finestra));
    banco.ScriviFiaba(ambiente, QStringLiteral("Il gufo"), disegni);
    PostoDisegno* posto = banco.Scheda().Posto(0);
    // Which form the places take is settled once the window has been laid out, so this waits for
    // it. Dragging before that would use a scale that is about to change.
    QTRY_COMPARE_WITH_TIMEOUT(posto->Compatto(), compatto, Attesa);
    posto->CaricaFile(ScriviBande(disegni, QStringLiteral("ritratto.jpg"), QSize(600, 1200)));
    QTRY_VERIFY_WITH_TIMEOUT(!posto->InLettura(), Attesa);
    // The photo is 600 by 1200 and the place four to three: the full width leaves 450 rows, and
    // 450 / 1200 is 0.375. Centred, it starts at (1 - 0.375) / 2 = 0.3125. That is rows 375 to
    // 825, nearly the same as the green band from 400 to 800, so the middle of the picture is
    // green.
    const QRectF centrato = posto->Ritaglio();
    QCOMPARE(centrato.width(), 1.0);
    QCOMPARE(centrato.height(), 0.375);
    QCOMPARE(centrato.y(), 0.3125);
    QVERIFY(Vicino(posto->ComeNeiGiochi().pixelColor(posto->ComeNeiGiochi().rect().center()), Qt::green));

    // Dragged with the mouse far past the top: the crop stops at the edge.
    banco.finestra.Scheda()->window()->raise();
    // Within the area of the photo in either form of the place.
    const QPoint presa(60, 60);
    // Pressing and moving are sent as separate events, so the crop can be looked at in the middle
    // of a drag. Moving the pointer up, from 60 to 50, lowers the crop's top: less than 0.3125 but
    // not yet 0 after ten pixels.
    QTest::mousePress(posto, Qt::LeftButton, {}, presa);
    // Half way up first: the crop follows the mouse, in the place's own scale.
    QTest::mouseMove(posto, QPoint(60, 50));
    QVERIFY2(posto->Ritaglio().y() < 0.3125 && posto->Ritaglio().y() > 0.0,
             qPrintable(QString::number(posto->Ritaglio().y())));
    // Goes on upwards to 400 pixels above the place's edge in steps of 40. The crop's top must
    // stop at exactly 0 and not turn negative, and the centre must not drift sideways.
    for (int y = 40; y >= -400; y -= 40)
        QTest::mouseMove(posto, QPoint(60, y));
    QTest::mouseRelease(posto, Qt::LeftButton, {}, QPoint(60, -400));
    QCOMPARE(posto->Ritaglio().y(), 0.0);
    QCOMPARE(posto->Centro().x(), 0.5);
    // The crop now covers rows 0 to 450: red down to 400, then green. A few rows from the top edge
    // the picture is red, a few from the bottom green, with no blue at all.
    const QImage comeNeiGiochi = posto->ComeNeiGiochi();
    QVERIFY(Vicino(comeNeiGiochi.pixelColor(comeNeiGiochi.width() / 2, 3), Qt::red));
    QVERIFY(Vicino(comeNeiGiochi.pixelColor(comeNeiGiochi.width() / 2, comeNeiGiochi.height() - 4), Qt::green));

    QVERIFY2(banco.Salva(), banco.Ultimo(ambiente).constData());
    const QImage salvato(ambiente.Cartella() + QStringLiteral("/immagini/ILGUFO1.jpg"));
    QCOMPARE(salvato.size(), DimensioneDisegno);
    // In the stored picture the change from red to green falls at 400 / 450 of the height, so row
    // 100 is red and row 560 green. The file holds the crop as dragged, not the centred one.
    QVERIFY(Vicino(salvato.pixelColor(400, 100), Qt::red));
    QVERIFY(Vicino(salvato.pixelColor(400, 560), Qt::green));
    // The others, of the place's shape already, are kept whole.
    const QImage secondo(ambiente.Cartella() + QStringLiteral("/immagini/ILGUFO2.jpg"));
    // The second picture is the one with its bands in plain order, 400 by 300 and so already four
    // to three: red near its top and blue near its bottom show that nothing was cut away.
    QVERIFY(Vicino(secondo.pixelColor(400, 20), Qt::red));
    QVERIFY(Vicino(secondo.pixelColor(400, 580), Qt::blue));
}

// Each photo chosen is kept upright at 2400 pixels at most with its cut, so that the cut can be
// moved after saving; it goes along with the tale to a new name and to the trash.
void ProvaFinestra::cropIsChangedAfterSavingFromThePhotoKept()
{
    AmbienteProva ambiente;
    QTemporaryDir disegni;
    const QString cartella = ambiente.Cartella();
    // Reads a file again from the tale's folder at each call, so the same name can be compared
    // before and after a save.
    const auto dati = [&](const char* relativo) {
        return Contenuto(cartella + QLatin1Char('/') + QLatin1String(relativo));
    };
    // The cut in a cut's file, its first line; the second names the picture it made.
    const auto ritaglio = [&](const QByteArray& relativo) {
        return Contenuto(cartella + QLatin1Char('/') + QString::fromUtf8(relativo)).split('\n').constFirst();
    };
    const auto disegno = [&](const char* relativo) {
        return QImage(cartella + QLatin1Char('/') + QLatin1String(relativo));
    };
    {
        // The bench is closed at the end of this block, so the one built later knows the photos
        // and cuts only from what was written to the folder.
        Banco banco(ambiente);
        banco.ScriviFiaba(ambiente, QStringLiteral("Il gufo"), disegni);
        // Standing up with its bands across, cut to the middle; the author's photo lying down.
        banco.ScegliAltrove(ambiente, 0, ScriviBande(disegni, QStringLiteral("alta.jpg"), QSize(3000, 4000)));
        QTRY_VERIFY_WITH_TIMEOUT(!banco.Scheda().InLettura(), Attesa);
        banco.ScegliAltrove(ambiente, 6, ScriviBande(disegni, QStringLiteral("larga.jpg"), QSize(4000, 3000)));
        QTRY_VERIFY_WITH_TIMEOUT(!banco.Scheda().InLettura(), Attesa);
        QVERIFY2(banco.Salva(), banco.Ultimo(ambiente).constData());
    }
    // The longer side is brought to 2400, so 3000 by 4000 becomes 1800 by 2400. The cut is written
    // as x, y, width and height in pixels of this kept photo: full width 1800, height 1800 * 3 / 4
    // = 1350, top at (2400 - 1350) / 2 = 525.
    QCOMPARE(disegno("originali/ILGUFO1.jpg").size(), QSize(1800, 2400));
    QCOMPARE(ritaglio("originali/ILGUFO1.ritaglio"), QByteArray("0 525 1800 1350"));
    // The author's photo, 4000 by 3000, becomes 2400 by 1800. Its place is 134 wide for 170 high,
    // so the full height 1800 takes a width of about 1419, and half of the 981 left over puts the
    // left edge at 491 after rounding.
    QCOMPARE(disegno("originali/ILGUFO.foto.jpg").size(), QSize(2400, 1800));
    QCOMPARE(ritaglio("originali/ILGUFO.foto.ritaglio"), QByteArray("491 0 1419 1800"));
    // A photo smaller than that is kept at its size, whole, since it has the place's shape.
    QCOMPARE(disegno("originali/ILGUFO2.jpg").size(), QSize(400, 300));
    QCOMPARE(ritaglio("originali/ILGUFO2.ritaglio"), QByteArray("0 0 400 300"));
    // The cut takes rows 525 to 1875 of bands 800 rows high, so some red is left at the top and
    // some blue at the bottom, with green between. Blue at row 560 is what tells this picture from
    // the one made after the cut is moved.
    QImage primo = disegno("immagini/ILGUFO1.jpg");
    QVERIFY(Vicino(primo.pixelColor(400, 40), Qt::red));
    QVERIFY(Vicino(primo.pixelColor(400, 560), Qt::blue));
    // A first save replaces no file, so nothing has gone to the trash. The later checks of the
    // trash count from here.
    QVERIFY(NelCestino(casa.path()).isEmpty());
    const QByteArray originale = dati("originali/ILGUFO1.jpg");

    // Opened again: the place shows the photo kept, with the cut where it was, and nothing to save.
    Banco banco(ambiente);
    emit banco.finestra.ElencoFiabe()->itemClicked(banco.finestra.ElencoFiabe()->item(0));
    PostoDisegno* posto = banco.Scheda().Posto(0);
    QTRY_VERIFY_WITH_TIMEOUT(posto->HaDisegno(), Attesa);
    // The cut read back is compared as a fraction of the kept photo, with a small tolerance: 525 /
    // 2400 is 0.21875 and 1350 / 2400 is 0.5625.
    QVERIFY2(std::abs(posto->Ritaglio().y() - 525.0 / 2400) < 0.005,
             qPrintable(QString::number(posto->Ritaglio().y())));
    QVERIFY2(std::abs(posto->Ritaglio().height() - 1350.0 / 2400) < 0.005,
             qPrintable(QString::number(posto->Ritaglio().height())));
    // No data to save: showing a kept photo again does not make the page believe that a new one
    // was chosen.
    QVERIFY(posto->Dati().isEmpty());
    QVERIFY(Vicino(posto->ComeNeiGiochi().pixelColor(posto->ComeNeiGiochi().rect().center()), Qt::green));

    // The cut moved to the top: the picture is cut again from the photo kept, which stays as it is.
    posto->SpostaCentro(QPointF(0.5, 0.0));
    QVERIFY(banco.Scheda().Modificata());
    QCOMPARE(posto->Origine(), OrigineDisegno::Originale);
    QVERIFY2(banco.Salva(), banco.Ultimo(ambiente).constData());
    primo = disegno("immagini/ILGUFO1.jpg");
    QCOMPARE(primo.size(), DimensioneDisegno);
    QVERIFY(Vicino(primo.pixelColor(400, 40), Qt::red));
    QVERIFY(Vicino(primo.pixelColor(400, 560), Qt::green));
    QCOMPARE(ritaglio("originali/ILGUFO1.ritaglio"), QByteArray("0 0 1800 1350"));
    // Byte for byte the same file: only the picture and the cut are written again, so moving the
    // cut many times does not wear the photo out by compressing it again.
    QCOMPARE(dati("originali/ILGUFO1.jpg"), originale);
    QMultiMap<QString, QString> cestino = NelCestino(casa.path());
    // Two files in the trash and no more, the picture and the cut that were replaced. The list
    // follows the multimap's order by path, so immagini stands before originali.
    QCOMPARE(cestino.keys(), (QStringList{cartella + QStringLiteral("/immagini/ILGUFO1.jpg"),
                                          cartella + QStringLiteral("/originali/ILGUFO1.ritaglio")}));
    // The trashed picture is opened from its place in the trash: the blue at row 560 proves it is
    // the one from before the cut was moved.
    const QImage vecchio(cestino.value(cartella + QStringLiteral("/immagini/ILGUFO1.jpg")));
    QVERIFY(Vicino(vecchio.pixelColor(400, 560), Qt::blue));
    QVERIFY(Contenuto(cestino.value(cartella + QStringLiteral("/originali/ILGUFO1.ritaglio")))
                .startsWith("0 525 1800 1350\n"));

    // Another photo chosen for the place: it is the one kept now, the one before in the trash.
    QTRY_VERIFY_WITH_TIMEOUT(posto->Origine() == OrigineDisegno::FileDellaFiaba && posto->HaDisegno(), Attesa);
    banco.ScegliAltrove(ambiente, 0, ScriviBande(disegni, QStringLiteral("nuova.jpg"), QSize(400, 300), 5));
    QTRY_VERIFY_WITH_TIMEOUT(!banco.Scheda().InLettura(), Attesa);
    QCOMPARE(posto->Origine(), OrigineDisegno::Scelto);
    QVERIFY2(banco.Salva(), banco.Ultimo(ambiente).constData());
    QCOMPARE(disegno("originali/ILGUFO1.jpg").size(), QSize(400, 300));
    cestino = NelCestino(casa.path());
    // The photo has been replaced once, so its path appears once in the trash; moving the cut
    // earlier did not put it there.
    QCOMPARE(cestino.count(cartella + QStringLiteral("/originali/ILGUFO1.jpg")), 1);
    QCOMPARE(Contenuto(cestino.value(cartella + QStringLiteral("/originali/ILGUFO1.jpg"))), originale);

    // Saved under another name: the photos kept go along, and the tale of the old name keeps its own.
    banco.Scheda().CampoNomeFile()->setText(QStringLiteral("CIVETTA.TXT"));
    QVERIFY2(banco.Salva(), banco.Ultimo(ambiente).constData());
    // One tile picture changed along the way, one never touched, and the author's photo: each must
    // be copied unchanged. The old file is checked for being there first, since two missing files
    // would compare as equal.
    for (const char* nome : {"1.jpg", "6.jpg", ".foto.jpg"}) {
        const QByteArray vecchia = dati(QByteArray("originali/ILGUFO") + nome);
        QVERIFY2(!vecchia.isEmpty(), nome);
        QVERIFY2(dati(QByteArray("originali/CIVETTA") + nome) == vecchia, nome);
    }
    for (const char* nome : {"1.ritaglio", "6.ritaglio", ".foto.ritaglio"})
        QCOMPARE(ritaglio(QByteArray("originali/CIVETTA") + nome), ritaglio(QByteArray("originali/ILGUFO") + nome));
    // Opened under its new name, the place shows the photo kept again.
    PostoDisegno* fotoAutore = banco.Scheda().Posto(6);
    // The author's photo is cut to 1419 of 2400, about 0.59 of its width, while a stored picture
    // shown by itself has a crop of width 1. A width under 0.9 therefore shows that the place went
    // back to the kept photo and its cut.
    QTRY_VERIFY_WITH_TIMEOUT(fotoAutore->HaDisegno() && fotoAutore->Ritaglio().width() < 0.9, Attesa);

    // Exported with them from the menu: they are in the archive.
    QAction* conOriginali = nullptr;
    // The menu entry is found by a word of its text, so renaming the entry breaks this search. The
    // check for null below reports that instead of crashing.
    for (QAction* azione : banco.finestra.findChildren<QAction*>())
        if (azione->text().contains(QStringLiteral("originali")))
            conOriginali = azione;
    QVERIFY(conOriginali);
    QTemporaryDir altrove;
    const QString archivio = altrove.filePath(QStringLiteral("civetta.fiaba"));
    ambiente.dialoghi.fileSalvati.push_back({archivio, QStringLiteral("civetta.fiaba")});
    QSignalSpy esportata(&banco.finestra, &FinestraAutore::EsportazioneFinita);
    conOriginali->trigger();
    QVERIFY(esportata.wait(Attesa));
    QVERIFY2(esportata.constFirst().constFirst().toBool(), banco.Ultimo(ambiente).constData());
    const EsitoLetturaArchivio letto = LeggiArchivio(Contenuto(archivio));
    QVERIFY2(letto.contenuto, qPrintable(letto.rifiuto));
    // The name is taken from the archive's own contents, less the four characters of ".TXT", and
    // the kept photo is looked for under it.
    const QString base = letto.contenuto->titoloFile.chopped(4);
    QVERIFY(std::any_of(letto.contenuto->file.cbegin(), letto.contenuto->file.cend(), [&](const FileArchivio& f) {
        return f.relativo == QStringLiteral("originali/%1.foto.jpg").arg(base);
    }));

    // Taken away: its photos kept go to the trash with it.
    const auto trovaCivetta = [&]() -> QListWidgetItem* {
        QListWidget* elenco = banco.finestra.ElencoFiabe();
        for (int i = 0; i < elenco->count(); ++i)
            if (elenco->item(i)->data(Qt::UserRole).toString() == QStringLiteral("CIVETTA.TXT"))
                return elenco->item(i);
        return nullptr;
    };
    QTRY_VERIFY_WITH_TIMEOUT(trovaCivetta(), Attesa);
    QListWidgetItem* civetta = trovaCivetta();
    QVERIFY(civetta);
    banco.finestra.ElencoFiabe()->setCurrentItem(civetta);
    ambiente.dialoghi.risposte = {RispostaMessaggio::Si};
    banco.finestra.EliminaFiaba();
    cestino = NelCestino(casa.path());
    // Each file must have left its folder and also have a note in the trash: gone but not in the
    // trash would mean deleted for good.
    for (const char* nome : {"1.jpg", "6.ritaglio", ".foto.jpg", ".foto.ritaglio"}) {
        const QString percorso = cartella + QStringLiteral("/originali/CIVETTA") + QLatin1String(nome);
        QVERIFY2(!QFileInfo::exists(percorso), nome);
        QVERIFY2(cestino.contains(percorso), nome);
    }
    QVERIFY(QFileInfo::exists(cartella + QStringLiteral("/originali/ILGUFO1.jpg")));

    // A picture put in place by hand since is what the place shows, not the photo it replaced.
    QVERIFY(QFile::remove(cartella + QStringLiteral("/immagini/ILGUFO1.jpg")));
    QVERIFY(QFile::copy(ScriviBande(disegni, QStringLiteral("a mano.jpg"), DimensioneDisegno, 1),
                        cartella + QStringLiteral("/immagini/ILGUFO1.jpg")));
    QListWidget* elenco = banco.finestra.ElencoFiabe();
    QTRY_VERIFY_WITH_TIMEOUT(elenco->count() == 1, Attesa);
    emit elenco->itemClicked(elenco->item(0));
    // Both conditions are needed: the place is the same object as before and may still show the
    // earlier tale's picture, so the page's file name is waited for too.
    QTRY_VERIFY_WITH_TIMEOUT(banco.Scheda().TitoloFileAttuale() == QStringLiteral("ILGUFO.TXT") && posto->HaDisegno(),
                             Attesa);
    // The cut's file also names the picture it produced, and the one put there by hand is another.
    // So the place takes the picture as it is, whole, and its middle is blue because order 1 is
    // red, blue, green.
    QCOMPARE(posto->Ritaglio(), QRectF(0, 0, 1, 1));
    QCOMPARE(posto->Origine(), OrigineDisegno::FileDellaFiaba);
    QVERIFY(Vicino(posto->ComeNeiGiochi().pixelColor(posto->ComeNeiGiochi().rect().center()), Qt::blue));
}

// A file dragged from the desktop onto a place: one local file is taken, anything else is not.
namespace {
// A phone's photo in three bands across, which the phone recorded as to be turned a quarter
// right: upright, red is at the top.
QString ScriviHeicGirata(const QTemporaryDir& cartella, const QString& nome)
{
    // The bands stand side by side, red at the left. Turned a quarter right, the left edge becomes
    // the top, so an upright reading is 300 by 400 with red above. A reader that ignored the turn
    // would give a picture wider than high, with red at the left. Returns an empty path when the
    // file cannot be written.
    QImage immagine(QSize(400, 300), QImage::Format_RGB32);
    QPainter pittore(&immagine);
    const QColor colori[3] = {Qt::red, Qt::green, Qt::blue};
    for (int k = 0; k < 3; ++k)
        pittore.fillRect(QRectF(400 * k / 3.0, 0, 400 / 3.0, 300), colori[k]);
    pittore.end();
    QFile file(cartella.filePath(nome));
    if (!file.open(QIODevice::WriteOnly) || file.write(CodificataHeif(immagine, false, 6)) <= 0)
        return {};
    return file.fileName();
}

void Invecchia(const QString& percorso, int ore)
{
    // Opened for writing, since the time is set through an open file. Tests need this because
    // files written one after the other may have the same time, and the order newest first would
    // then be left to chance.
    QFile file(percorso);
    if (file.open(QIODevice::ReadWrite))
        file.setFileTime(QDateTime::currentDateTime().addSecs(-3600 * ore), QFileDevice::FileModificationTime);
}
} // namespace

void ProvaFinestra::photoBrowserShowsThumbnailsNewestFirstAndRemembersTheFolder()
{
    AmbienteProva ambiente;
    QTemporaryDir telefono;
    const QString vecchia = ScriviBande(telefono, QStringLiteral("IMG_0001.JPG"), QSize(400, 300));
    const QString girata = ScriviHeicGirata(telefono, QStringLiteral("IMG_0002.HEIC"));
    // The first 80 bytes of a proper HEIC file: the name and the beginning are right but no
    // picture can be read from it. The browser has to list it all the same.
    QFile rotta(telefono.filePath(QStringLiteral("IMG_0003.HEIC")));
    QVERIFY(rotta.open(QIODevice::WriteOnly));
    rotta.write(CodificataHeif(QImage(64, 48, QImage::Format_RGB32)).first(80));
    rotta.close();
    const QString nuova = ScriviBande(telefono, QStringLiteral("IMG_0004.jpg"), QSize(300, 400));
    QFile appunti(telefono.filePath(QStringLiteral("appunti.txt")));
    QVERIFY(appunti.open(QIODevice::WriteOnly));
    appunti.write("latte");
    appunti.close();
    // Ages from four hours to one, with IMG_0004.jpg left as just written. The text file is newer
    // than three of the photos, so if it were not left out it would stand second in the list.
    Invecchia(vecchia, 4);
    Invecchia(girata, 3);
    Invecchia(rotta.fileName(), 2);
    Invecchia(appunti.fileName(), 1);
    Banco banco(ambiente);

    // With no folder remembered the browser opens elsewhere; the desktop's dialog is one button away.
    banco.ScegliAltrove(ambiente, 0, vecchia);
    QVERIFY(!ambiente.dialoghi.dialoghiFile.isEmpty());
    QVERIFY(ambiente.dialoghi.dialoghiFile.constLast().filtro.contains(QStringLiteral("*.heic")));
    QVERIFY(!banco.Sfoglia());
    QTRY_VERIFY_WITH_TIMEOUT(!banco.Scheda().InLettura(), Attesa);
    QVERIFY(banco.Scheda().Posto(0)->HaDisegno());

    // The next time, the photos of that folder, newest first, what is no photo left out.
    emit banco.Scheda().Posto(1)->SceltaChiesta();
    SfogliaFoto* sfoglia = banco.Sfoglia();
    QVERIFY(sfoglia);
    // Compared as files and not as strings, so another way of writing the same folder's path does
    // not fail the test.
    QCOMPARE(QFileInfo(sfoglia->Cartella()), QFileInfo(telefono.path()));
    QCOMPARE(sfoglia->Foto(), (QStringList{nuova, rotta.fileName(), girata, vecchia}));
    // Thumbnails are made in the background. The count reaches four with the unreadable photo
    // included, so a broken file does not keep the browser waiting.
    QTRY_COMPARE_WITH_TIMEOUT(sfoglia->MiniatureMostrate(), 4, Attesa);
    // The HEIC's thumbnail is upright: taller than wide on its card, red at the top.
    const QImage miniatura = sfoglia->Elenco()->item(2)->icon().pixmap(QSize(160, 120)).toImage();
    QCOMPARE(miniatura.pixelColor(5, 60).alpha(), 0);
    QVERIFY2(miniatura.pixelColor(80, 10).red() > 200 && miniatura.pixelColor(80, 10).blue() < 60,
             qPrintable(miniatura.pixelColor(80, 10).name()));
    QVERIFY2(miniatura.pixelColor(80, 110).blue() > 200 && miniatura.pixelColor(80, 110).red() < 60,
             qPrintable(miniatura.pixelColor(80, 110).name()));
    QVERIFY(sfoglia->Elenco()->item(1)->toolTip().contains(QStringLiteral("non riesco a leggerla")));

    // A HEIC that cannot be read: the teacher is told what to do on the phone.
    sfoglia->Elenco()->setCurrentRow(1);
    sfoglia->PulsanteUsa()->click();
    QTRY_VERIFY_WITH_TIMEOUT(!banco.Scheda().InLettura(), Attesa);
    QCOMPARE(ambiente.dialoghi.messaggi.size(), 1);
    QCOMPARE(ambiente.dialoghi.messaggi.constLast().testo,
             QStringLiteral("Non riesco a usare \"IMG_0003.HEIC\" per il disegno 2: è una foto HEIC che non riesco a "
                            "leggere. Sul telefono scegli di condividere la foto come JPEG, o scegli un altro file."));
    QVERIFY(!banco.Scheda().Posto(1)->HaDisegno());

    // Annulla leaves the place as it was; a double click takes the photo, upright.
    emit banco.Scheda().Posto(1)->SceltaChiesta();
    QVERIFY(banco.Sfoglia());
    // The button is found by its label and pressed with the mouse. The place must stay empty and
    // the browser must be gone after it.
    for (QPushButton* pulsante : banco.Sfoglia()->findChildren<QPushButton*>())
        if (pulsante->text() == QStringLiteral("Annulla"))
            QTest::mouseClick(pulsante, Qt::LeftButton);
    QVERIFY(!banco.Sfoglia());
    QVERIFY(!banco.Scheda().Posto(1)->HaDisegno());
    emit banco.Scheda().Posto(1)->SceltaChiesta();
    sfoglia = banco.Sfoglia();
    QVERIFY(sfoglia);
    // Activating a row is what a double click does: it takes the photo and closes the browser in
    // one step.
    emit sfoglia->Elenco()->itemActivated(sfoglia->Elenco()->item(2));
    QVERIFY(!banco.Sfoglia());
    QTRY_VERIFY_WITH_TIMEOUT(!banco.Scheda().InLettura(), Attesa);
    PostoDisegno* posto = banco.Scheda().Posto(1);
    QVERIFY(posto->HaDisegno());
    const QImage giochi = posto->ComeNeiGiochi();
    QVERIFY(giochi.pixelColor(giochi.width() / 2, 2).red() > 200);
    QVERIFY(giochi.pixelColor(giochi.width() / 2, giochi.height() - 3).blue() > 200);
    // Still the one dialog from the first choice: the photos taken since came from the browser
    // alone.
    QCOMPARE(ambiente.dialoghi.dialoghiFile.size(), 1);

    // A folder of more photos than the browser shows: the newest, and a line saying so.
    QTemporaryDir copiato;
    // The loop runs up to and including MassimoFoto, so it makes one file more than the browser
    // shows. The files are empty, as only names and times matter, and IMG_0000.JPG is made an hour
    // older so that it is the one to be left out.
    for (int k = 0; k <= SfogliaFoto::MassimoFoto; ++k) {
        QFile vuota(copiato.filePath(QStringLiteral("IMG_%1.JPG").arg(k, 4, 10, QLatin1Char('0'))));
        QVERIFY(vuota.open(QIODevice::WriteOnly));
        vuota.close();
        if (k == 0)
            Invecchia(vuota.fileName(), 1);
    }
    SfogliaFoto::RicordaCartella(copiato.path());
    emit banco.Scheda().Posto(2)->SceltaChiesta();
    sfoglia = banco.Sfoglia();
    QVERIFY(sfoglia);
    QCOMPARE(sfoglia->Foto().size(), SfogliaFoto::MassimoFoto);
    QVERIFY(!sfoglia->Foto().contains(copiato.filePath(QStringLiteral("IMG_0000.JPG"))));
    QCOMPARE(sfoglia->Intestazione(),
             QStringLiteral("Le 500 foto più recenti della cartella \"%1\"").arg(QFileInfo(copiato.path()).fileName()));
    // Every thumbnail is accounted for even though no file here holds a picture.
    QTRY_COMPARE_WITH_TIMEOUT(sfoglia->MiniatureMostrate(), SfogliaFoto::MassimoFoto, Attesa);
}

void ProvaFinestra::droppedFileIsTakenAsIfChosen()
{
    AmbienteProva ambiente;
    QTemporaryDir disegni;
    Banco banco(ambiente);
    PostoDisegno* posto = banco.Scheda().Posto(6);
    const QString foto = ScriviBande(disegni, QStringLiteral("ritratto.jpg"), QSize(300, 600));
    // Sends what a desktop sends: first the drag entering, and the drop only if the entering was
    // accepted. Returns whether the drop was taken, so a refusal at either step reads as false.
    // The events go straight to the place, with no window shown.
    const auto trascina = [&](const QList<QUrl>& indirizzi) {
        QMimeData dati;
        dati.setUrls(indirizzi);
        QDragEnterEvent entra(QPoint(50, 50), Qt::CopyAction, &dati, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(posto, &entra);
        if (!entra.isAccepted())
            return false;
        QDropEvent lascia(QPointF(50, 50), Qt::CopyAction, &dati, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(posto, &lascia);
        return lascia.isAccepted();
    };
    // Two files at once are refused even though both are good, and so is an address that is not a
    // local file. The place must hold no data after either.
    QVERIFY(!trascina({QUrl::fromLocalFile(foto), QUrl::fromLocalFile(foto)}));
    QVERIFY(!trascina({QUrl(QStringLiteral("https://valdorsa.it/lupo.jpg"))}));
    QVERIFY(posto->Dati().isEmpty());
    QVERIFY(trascina({QUrl::fromLocalFile(foto)}));
    QTRY_VERIFY_WITH_TIMEOUT(!posto->InLettura(), Attesa);
    QVERIFY(!posto->Dati().isEmpty());
    QVERIFY(banco.Scheda().Modificata());
    // Narrower than the photo's place: its whole width, and of its height what that shape takes.
    QCOMPARE(posto->Ritaglio().width(), 1.0);
    // The photo is 300 by 600 and the place 134 wide for 170 high: 300 * 170 / 134 is about 381
    // rows, or 0.634 of the height.
    QVERIFY2(std::abs(posto->Ritaglio().height() - 300.0 * 170 / 134 / 600) < 0.01,
             qPrintable(QString::number(posto->Ritaglio().height())));
}

void ProvaFinestra::removingATaleAsksThenMovesItsFilesToTheTrash_data()
{
    RigheNoESi();
}

void ProvaFinestra::removingATaleAsksThenMovesItsFilesToTheTrash()
{
    QFETCH(RispostaMessaggio, risposta);
    AmbienteProva ambiente;
    ambiente.ScriviFiabaCompleta(QStringLiteral("lupo"));
    ambiente.ScriviFiabaCompleta(QStringLiteral("orso"));
    Banco banco(ambiente);
    QCOMPARE(banco.finestra.ElencoFiabe()->count(), 2);
    // The rows are in order of file name, lupo before orso, and the bench has already waited for
    // the list, so index 1 can be used at once.
    QListWidgetItem* orso = banco.finestra.ElencoFiabe()->item(1);
    QCOMPARE(orso->data(Qt::UserRole).toString(), QStringLiteral("orso.TXT"));
    banco.finestra.ElencoFiabe()->setCurrentItem(orso);
    emit banco.finestra.ElencoFiabe()->itemClicked(orso);
    QCOMPARE(banco.Scheda().TitoloFileAttuale(), QStringLiteral("orso.TXT"));
    const QStringList prima = Istantanea(ambiente.Cartella());
    ambiente.dialoghi.risposte = {risposta};
    ambiente.dialoghi.messaggi.clear();
    banco.finestra.EliminaFiaba();
    QCOMPARE(ambiente.dialoghi.messaggi.size(), 1);
    // The question names the file, and its buttons have No as the default, so that pressing Enter
    // without reading keeps the tale.
    QVERIFY(ambiente.dialoghi.messaggi.constFirst().testo.contains(QStringLiteral("\"orso.TXT\"")));
    QCOMPARE(ambiente.dialoghi.messaggi.constFirst().pulsanti, PulsantiMessaggio::SiNoPredefinitoNo);
    const QString cestino = casa.path() + QStringLiteral("/Trash/files");
    if (risposta == RispostaMessaggio::No) {
        QCOMPARE(Istantanea(ambiente.Cartella()), prima);
        return;
    }
    // Samples of each kind of file the tale owns. The other tale must be untouched.
    for (const char* file : {"TESTI/orso.TXT", "immagini/orso1.jpg", "immagini/orso6.jpg", "fotografie/orso.jpg"})
        QVERIFY2(!QFileInfo::exists(ambiente.Cartella() + QLatin1Char('/') + QLatin1String(file)), file);
    QVERIFY(QFileInfo::exists(ambiente.Cartella() + QStringLiteral("/TESTI/lupo.TXT")));
    const QStringList cestinati = QDir(cestino).entryList(QDir::Files);
    // Eight files: the text, six pictures and the author's photo.
    QCOMPARE(cestinati.size(), 8);
    QVERIFY(cestinati.contains(QStringLiteral("orso.TXT")));
    // The removed tale was the open one, so the page no longer belongs to any file and a later
    // save cannot bring it back under its old name unasked.
    QCOMPARE(banco.Scheda().TitoloFileAttuale(), QString());
    QTRY_COMPARE_WITH_TIMEOUT(banco.finestra.ElencoFiabe()->count(), 1, Attesa);
    QDir(casa.path() + QStringLiteral("/Trash")).removeRecursively();
}

void ProvaFinestra::exportedTaleImportsBackAndAFileIsReplacedOnlyAfterAsking()
{
    AmbienteProva ambiente;
    ambiente.ScriviFiabaCompleta(QStringLiteral("orso"));
    Banco banco(ambiente);
    emit banco.finestra.ElencoFiabe()->itemClicked(banco.finestra.ElencoFiabe()->item(0));
    QTemporaryDir altrove;
    const QString archivio = altrove.filePath(QStringLiteral("orso.fiaba"));
    // One spy for every export in this test. Each wait below needs a new signal after the wait
    // begins, so the earlier ones left in the spy do no harm.
    QSignalSpy finita(&banco.finestra, &FinestraAutore::EsportazioneFinita);
    ambiente.dialoghi.fileSalvati.push_back({archivio, QStringLiteral("orso.fiaba")});
    banco.finestra.EsportaFiaba();
    QVERIFY(finita.wait(Attesa));
    QVERIFY(finita.constFirst().constFirst().toBool());
    QVERIFY(ambiente.dialoghi.propostiSalvando.constFirst().endsWith(QStringLiteral("/orso.fiaba")));

    // A file already there: No leaves it as it was, Yes replaces it.
    QFile vecchio(archivio);
    // The archive just written is overwritten with other words, so that a No which wrote anyway
    // would show in the contents.
    QVERIFY(vecchio.open(QIODevice::WriteOnly | QIODevice::Truncate));
    vecchio.write("un altro file");
    vecchio.close();
    // No comes first on purpose: its check needs the words still in the file, and Yes then
    // replaces them. After No the window must not be busy, as the question is asked before any
    // work starts.
    for (const RispostaMessaggio risposta : {RispostaMessaggio::No, RispostaMessaggio::Si}) {
        ambiente.dialoghi.fileSalvati.push_back({archivio, QStringLiteral("orso.fiaba")});
        ambiente.dialoghi.risposte = {risposta};
        ambiente.dialoghi.messaggi.clear();
        banco.finestra.EsportaFiaba();
        QCOMPARE(ambiente.dialoghi.messaggi.constFirst().icona, IconaMessaggio::Domanda);
        if (risposta == RispostaMessaggio::No) {
            QVERIFY(!banco.finestra.Occupata());
            QVERIFY(vecchio.open(QIODevice::ReadOnly));
            QCOMPARE(vecchio.readAll(), QByteArray("un altro file"));
            vecchio.close();
        } else {
            QVERIFY(finita.wait(Attesa));
        }
    }
    // Imported into a second, empty folder, so what is read there can have come only from the
    // archive.
    AmbienteProva altra;
    const EsitoArchivio importata = ImportaFiaba(altra.Cartella(), archivio, false);
    QVERIFY2(importata.riuscito, qPrintable(importata.messaggio));
    QCOMPARE(LeggiFileFiaba(altra.Cartella() + QStringLiteral("/TESTI/orso.TXT")).fiaba->titolo,
             LeggiFileFiaba(ambiente.Cartella() + QStringLiteral("/TESTI/orso.TXT")).fiaba->titolo);
}

void ProvaFinestra::folderNobodyMayWriteOffersTheTeachersOwnFolder()
{
    AmbienteProva installata;
    installata.ScriviFiabaCompleta(QStringLiteral("orso"));
    const QString installataPercorso = installata.Cartella();
    // Says no for the installed folder alone. The folder on disk can in fact be written, so the
    // test does not depend on permissions or on who runs it, and a stray write would succeed and
    // show in the snapshot.
    const auto soloLaPersonale = [installataPercorso](const QString& cartella) {
        return cartella != installataPercorso;
    };
    Banco banco(installata, soloLaPersonale);
    QVERIFY(!banco.finestra.Scrivibile());
    const QStringList prima = Istantanea(installata.Cartella());

    // Declined: the offer stays in the status line.
    installata.dialoghi.risposte = {RispostaMessaggio::No};
    // After a No the signal arrives during the call, so the spy is counted without a wait. After a
    // Yes the files are copied first, and the test has to wait.
    QSignalSpy pronta(&banco.finestra, &FinestraAutore::CartellaPronta);
    banco.finestra.PreparaCartella();
    QCOMPARE(pronta.size(), 1);
    const QString domanda = installata.dialoghi.messaggi.constFirst().testo;
    QCOMPARE(installata.dialoghi.messaggi.constFirst().icona, IconaMessaggio::Domanda);
    QVERIFY2(domanda.contains(QStringLiteral("la tua cartella personale delle fiabe")), qPrintable(domanda));
    // The question speaks of the teacher's own folder in words; the path itself must not appear in
    // it.
    QVERIFY2(!domanda.contains(CartellaPersonale()), qPrintable(domanda));
    QVERIFY(!banco.finestra.Scrivibile());
    auto* ancora = banco.finestra.findChild<QPushButton*>(QStringLiteral("creaCartella"));
    QVERIFY(ancora);
    QCOMPARE(ancora->text(), QStringLiteral("Crea la mia cartella delle fiabe"));
    // The window is never shown in this test, so isVisible would be false whatever the state.
    // isVisibleTo asks whether the button would show if the window did.
    QVERIFY(ancora->isVisibleTo(&banco.finestra));
    QCOMPARE(banco.finestra.statusBar()->currentMessage(),
             QStringLiteral("In questa cartella dei dati puoi guardare le fiabe, non salvarle."));

    installata.dialoghi.messaggi.clear();
    installata.dialoghi.risposte = {RispostaMessaggio::Si};
    // The button asks the same question again and does not create the folder by itself. Here the
    // answer is Yes.
    ancora->click();
    QVERIFY(pronta.wait(Attesa));
    QCOMPARE(installata.dialoghi.messaggi.constFirst().testo, domanda);
    QVERIFY(!installata.dialoghi.messaggi.constLast().testo.contains(CartellaPersonale()));
    // Waited for, because the button goes away a moment after the folder is ready.
    QTRY_VERIFY_WITH_TIMEOUT(!banco.finestra.findChild<QPushButton*>(QStringLiteral("creaCartella")), Attesa);
    QCOMPARE(banco.finestra.Cartella(), CartellaPersonale());
    QVERIFY(banco.finestra.Scrivibile());
    QCOMPARE(banco.finestra.statusBar()->currentMessage(), QString());
    // The tales of the installed folder were copied, not moved: the last picture has arrived, and
    // the installed folder is as it was before.
    QVERIFY(QFileInfo(CartellaPersonale() + QStringLiteral("/immagini/orso6.jpg")).isFile());
    QCOMPARE(Istantanea(installata.Cartella()), prima);
    QTRY_COMPARE_WITH_TIMEOUT(banco.finestra.ElencoFiabe()->count(), 1, Attesa);
    // Nothing in init clears this folder, and the following tests share the same home.
    QDir(CartellaPersonale()).removeRecursively();
}

void ProvaFinestra::puzzlePicturesAreAddedAndRemoved()
{
    AmbienteProva ambiente;
    ambiente.ScriviFiabaCompleta(QStringLiteral("lupo"));
    ambiente.ScriviJpeg(QStringLiteral("immagini/mare.jpg"), QSize(80, 60), Qt::blue);
    QTemporaryDir disegni;
    Banco banco(ambiente);
    QListWidget* elenco = banco.finestra.ElencoPuzzle();
    QCOMPARE(elenco->count(), 1);
    QCOMPARE(elenco->item(0)->text(), QStringLiteral("mare.jpg"));

    // A name ending in a digit would be taken for a tale's picture.
    const QString scelto = ScriviBande(disegni, QStringLiteral("Gita 2.jpg"), QSize(1200, 1600));
    ambiente.dialoghi.file.push_back({scelto, QStringLiteral("Gita 2.jpg")});
    QSignalSpy aggiornato(&banco.finestra, &FinestraAutore::PuzzleAggiornato);
    banco.finestra.AggiungiDisegnoPuzzle();
    QVERIFY(aggiornato.wait(Attesa));
    QCOMPARE(QImage(ambiente.Cartella() + QStringLiteral("/immagini/gita2x.jpg")).size(), DimensioneDisegno);
    QCOMPARE(elenco->count(), 2);

    // Not a picture: said so, nothing written.
    const QStringList prima = Istantanea(ambiente.Cartella());
    QFile testo(disegni.filePath(QStringLiteral("spesa.jpg")));
    QVERIFY(testo.open(QIODevice::WriteOnly));
    testo.write("pane, latte");
    testo.close();
    ambiente.dialoghi.file.push_back({testo.fileName(), QStringLiteral("spesa.jpg")});
    ambiente.dialoghi.messaggi.clear();
    banco.finestra.AggiungiDisegnoPuzzle();
    // The signal comes after a failure too, so this wait ends although nothing was added. It is
    // what tells the test that the error box has been shown.
    QVERIFY(aggiornato.wait(Attesa));
    QCOMPARE(ambiente.dialoghi.messaggi.size(), 1);
    QCOMPARE(ambiente.dialoghi.messaggi.constFirst().icona, IconaMessaggio::Errore);
    QCOMPARE(Istantanea(ambiente.Cartella()), prima);

    // The list is in order of name, so row 0 is gita2x.jpg, before mare.jpg.
    elenco->setCurrentRow(0);
    ambiente.dialoghi.risposte = {RispostaMessaggio::Si};
    banco.finestra.TogliDisegnoPuzzle();
    QVERIFY(aggiornato.wait(Attesa));
    QVERIFY(!QFileInfo::exists(ambiente.Cartella() + QStringLiteral("/immagini/gita2x.jpg")));
    QCOMPARE(elenco->count(), 1);
    QDir(casa.path() + QStringLiteral("/Trash")).removeRecursively();
}

void ProvaFinestra::checkPageShowsTheFindingsAndFollowsTheTeachersWork()
{
    AmbienteProva ambiente;
    ambiente.ScriviFiabaCompleta(QStringLiteral("lupo"));
    // The picture is taken away before the window opens, so that the first check of the folder
    // already has something to find.
    QFile::remove(ambiente.Cartella() + QStringLiteral("/immagini/lupo2.jpg"));
    Banco banco(ambiente);
    // Reads the window's findings at each call, so the same lambda serves before and after the
    // check has run again.
    const auto haRilievo = [&](const QString& file) {
        const QList<Rilievo>& rilievi = banco.finestra.Rilievi();
        return std::any_of(rilievi.cbegin(), rilievi.cend(), [&](const Rilievo& r) { return r.file == file; });
    };
    QVERIFY(haRilievo(QStringLiteral("immagini/lupo2.jpg")));
    const auto righe = [](const QList<Rilievo>& rilievi) {
        QStringList elenco;
        for (const Rilievo& rilievo : rilievi)
            elenco << RigaRilievo(rilievo);
        return elenco;
    };
    // The window's background check must give the same findings, in the same order, as a plain
    // call on the same folder. Comparing them as lines of text makes a difference readable in the
    // failure.
    QCOMPARE(righe(banco.finestra.Rilievi()), righe(ControllaCartella(ambiente.Cartella())));
    // The table took the findings one by one as they came, in their order.
    auto* tabella = banco.finestra.findChild<QTreeWidget*>(QStringLiteral("tabellaRilievi"));
    QVERIFY(tabella);
    QCOMPARE(tabella->topLevelItemCount(), int(banco.finestra.Rilievi().size()));
    for (int i = 0; i < tabella->topLevelItemCount(); ++i)
        QCOMPARE(tabella->topLevelItem(i)->toolTip(0), RigaRilievo(banco.finestra.Rilievi().at(i)));
    auto* barra = banco.finestra.findChild<QProgressBar*>(QStringLiteral("barraControllo"));
    QVERIFY(barra);
    // A finished check hides its bar and leaves it full, at 1 of 1.
    QVERIFY(barra->isHidden());
    QCOMPARE(barra->maximum(), 1);
    QCOMPARE(barra->value(), 1);

    // The tale mended in the window and saved: the check runs again and the finding is gone.
    emit banco.finestra.ElencoFiabe()->itemClicked(banco.finestra.ElencoFiabe()->item(0));
    QTemporaryDir disegni;
    // Place 1 is the second picture, the missing lupo2.jpg. Saving writes it, and that alone must
    // start the check again.
    banco.ScegliAltrove(ambiente, 1, ScriviBande(disegni, QStringLiteral("due.jpg"), QSize(400, 300)));
    QTRY_VERIFY_WITH_TIMEOUT(!banco.Scheda().InLettura(), Attesa);
    QSignalSpy controllata(&banco.finestra, &FinestraAutore::ControlloFinito);
    QVERIFY2(banco.Salva(), banco.Ultimo(ambiente).constData());
    QVERIFY(controllata.wait(Attesa));
    QVERIFY(!haRilievo(QStringLiteral("immagini/lupo2.jpg")));

    // A larger font in the menu cuts a part off: the check says so at once.
    ambiente.ScriviFile(QStringLiteral("TESTI/lupo.TXT"),
                        "Il lupo\r\nNonna\r\nC'era una volta un lupo che viveva nel bosco fitto e scuro, dove ogni "
                        "mattina andava a cercare da mangiare.\r\nDue\r\nTre\r\nQuattro\r\nCinque\r\nSei\r\n");
    ambiente.dialoghi.font.push_back({true, QStringLiteral("arial"), 16});
    banco.finestra.ScegliFont();
    QVERIFY(controllata.wait(Attesa));
    QVERIFY(haRilievo(QStringLiteral("TESTI/lupo.TXT")));
}

void ProvaFinestra::settingsPageShowsEveryKeyAndWritesWhatTheProgramReads()
{
    AmbienteProva ambiente;
    // The value has a decimal comma, which must be read as 0.5, and there is a key that the
    // program does not know beside it.
    ambiente.ScriviFile(NomeFileImpostazioni, "volume-voce=0,5\r\nchiave-sconosciuta=1\r\n");
    Banco banco(ambiente);
    PaginaImpostazioni* pagina = banco.finestra.Impostazioni();
    // The page's controls follow the program's own table, index by index, each named after its
    // key. A key added to the table without a control on the page fails here.
    for (int k = 0; k < int(TabellaImpostazioni.size()); ++k)
        QCOMPARE(pagina->Controllo(k)->objectName(), QString(TabellaImpostazioni[size_t(k)].chiave));
    auto* volume = pagina->findChild<QDoubleSpinBox*>(QStringLiteral("volume-voce"));
    QVERIFY(volume);
    QCOMPARE(volume->value(), 0.5);
    auto* leggi = pagina->findChild<QCheckBox*>(QStringLiteral("leggi-ad-alta-voce"));
    QVERIFY(leggi);
    QVERIFY(!leggi->isChecked());

    leggi->setChecked(true);
    auto* velocita = pagina->findChild<QDoubleSpinBox*>(QStringLiteral("velocita-voce"));
    velocita->setValue(-0.75);
    // Stands for the press on the page's save button. The file is read straight after, so the
    // writing has ended by the time the signal returns.
    emit pagina->SalvataggioChiesto();
    const Impostazioni lette =
        LeggiImpostazioni(ambiente.Cartella() + QLatin1Char('/') + NomeFileImpostazioni, {QStringLiteral("valdorsa")});
    // One setting switched on, one changed, and one only carried over: the volume came from the
    // file and must survive a save in which it was not touched. adattaSchermo shows that a box
    // left alone is not switched on.
    QVERIFY(lette.leggiAdAltaVoce);
    QVERIFY(!lette.adattaSchermo);
    QCOMPARE(lette.velocitaVoce, -0.75);
    QCOMPARE(lette.volumeVoce, 0.5);
}

void ProvaFinestra::taleListSaysWhyATaleIsListedByItsFileNameAndWithoutItsPicture()
{
    AmbienteProva ambiente;
    // Three lines cannot be a tale, which needs a title, an author and six parts. There is no
    // picture for it either, so the list has two separate things to explain.
    ambiente.ScriviFile(QStringLiteral("TESTI/ROTTA.TXT"), "Solo\r\ntre\r\nrighe\r\n");
    // Must be set up before the bench: the window reads the folder while the bench is being built,
    // and the messages would be gone by the end of it.
    const RegistroCatturato registro(true);
    Banco banco(ambiente);
    QTRY_COMPARE_WITH_TIMEOUT(banco.finestra.ElencoFiabe()->count(), 1, Attesa);
    // A row shows the title over the file name. With no title to read, the file name takes its
    // place and stands there twice.
    QCOMPARE(banco.finestra.ElencoFiabe()->item(0)->text(), QStringLiteral("ROTTA.TXT\nROTTA.TXT"));
    QVERIFY(banco.finestra.ElencoFiabe()->item(0)->icon().isNull());
    const QStringList righe = registro.Righe();
    QCOMPARE(righe.size(), 2);
    QVERIFY2(righe[0].startsWith(QStringLiteral("valdorsa.autore: tale ROTTA.TXT not read: "))
                 && righe[0].endsWith(QStringLiteral(" - listed by its file name")),
             qPrintable(righe[0]));
    QCOMPARE(righe[1],
             QStringLiteral("valdorsa.autore: picture %1/immagini/ROTTA1.jpg cannot be read or decoded: listed "
                            "without it")
                 .arg(ambiente.Cartella()));
}

namespace {
// The three ways to leave the page, as a column of the rows below: an empty tale, another tale
// from the list, closing the window.
enum class Uscita { Nuova, ApriAltra, Chiudi };
}
// Qt Test stores the values of its columns as QVariant, which needs the type declared. The
// declaration stands outside the unnamed namespace because the macro must be used at global scope.
Q_DECLARE_METATYPE(Uscita)

void ProvaFinestra::leavingUnsavedChangesAsksToSave_data()
{
    QTest::addColumn<Uscita>("uscita");
    QTest::addColumn<QString>("nome"); // typed as the file name; empty for the one from the title
    QTest::addColumn<QList<RispostaMessaggio>>("risposte"); // none: Enter
    QTest::addColumn<bool>("salvata");
    QTest::addColumn<bool>("lasciata");
    using R = RispostaMessaggio;
    // salvata says whether the tale must be on disk afterwards, lasciata whether the page was
    // left. Non salvare leaves without saving, Annulla does neither, and a save that is refused
    // also keeps the teacher on the page.
    QTest::newRow("new, Enter saves") << Uscita::Nuova << QString() << QList<R>{} << true << true;
    QTest::newRow("opening another, Enter saves") << Uscita::ApriAltra << QString() << QList<R>{} << true << true;
    QTest::newRow("closing, Enter saves") << Uscita::Chiudi << QString() << QList<R>{} << true << true;
    QTest::newRow("new, Non salvare") << Uscita::Nuova << QString() << QList<R>{R::NonSalvare} << false << true;
    QTest::newRow("closing, Non salvare") << Uscita::Chiudi << QString() << QList<R>{R::NonSalvare} << false << true;
    QTest::newRow("new, Annulla") << Uscita::Nuova << QString() << QList<R>{R::Annulla} << false << false;
    QTest::newRow("opening another, Annulla")
        << Uscita::ApriAltra << QString() << QList<R>{R::Annulla} << false << false;
    QTest::newRow("closing, Annulla") << Uscita::Chiudi << QString() << QList<R>{R::Annulla} << false << false;
    // A save that fails goes no further: the work is still there.
    QTest::newRow("new, Enter, name refused") << Uscita::Nuova << "LUP" << QList<R>{} << false << false;
    QTest::newRow("closing, Enter, name refused") << Uscita::Chiudi << "LUP" << QList<R>{} << false << false;
}

void ProvaFinestra::leavingUnsavedChangesAsksToSave()
{
    QFETCH(Uscita, uscita);
    QFETCH(QString, nome);
    QFETCH(QList<RispostaMessaggio>, risposte);
    QFETCH(bool, salvata);
    QFETCH(bool, lasciata);
    AmbienteProva ambiente;
    ambiente.ScriviFiabaCompleta(QStringLiteral("orso"));
    Banco banco(ambiente);
    // Shown, because the closing rows look at whether the window is still visible.
    banco.finestra.show();
    QVERIFY(QTest::qWaitForWindowExposed(&banco.finestra));
    QTemporaryDir disegni;
    banco.ScriviFiaba(ambiente, QStringLiteral("Veloce"), disegni);
    if (!nome.isEmpty())
        banco.Scheda().CampoNomeFile()->setText(nome);
    const QStringList prima = Istantanea(ambiente.Cartella());
    // With an empty list and premiInvio set, the dialogs answer with the default button, as if
    // Enter had been pressed. The rows without an answer thus prove that the default is to save.
    ambiente.dialoghi.risposte = {risposte.cbegin(), risposte.cend()};
    ambiente.dialoghi.premiInvio = true;

    bool chiusa = false;
    switch (uscita) {
    case Uscita::Nuova:
        banco.finestra.NuovaFiaba();
        break;
    case Uscita::ApriAltra:
        emit banco.finestra.ElencoFiabe()->itemClicked(banco.finestra.ElencoFiabe()->item(0));
        break;
    case Uscita::Chiudi:
        // close() says whether the window agreed to close, so its result must match lasciata:
        // false after Annulla or after a name that is refused.
        chiusa = banco.finestra.close();
        break;
    }
    QVERIFY(!ambiente.dialoghi.messaggi.isEmpty());
    const MessaggioMostrato domanda = ambiente.dialoghi.messaggi.constFirst();
    QCOMPARE(domanda.pulsanti, PulsantiMessaggio::SalvaNonSalvareAnnulla);
    QVERIFY2(domanda.testo.contains(QStringLiteral("non hai salvato")), qPrintable(domanda.testo));
    // A save begun by the answer may still be going on, and the file below is read only once it
    // has ended.
    QTRY_VERIFY_WITH_TIMEOUT(!banco.finestra.Occupata(), Attesa);

    const std::optional<Fiaba> scritta =
        LeggiFileFiaba(ambiente.Cartella() + QStringLiteral("/TESTI/VELOCE.TXT")).fiaba;
    QCOMPARE(bool(scritta), salvata);
    // The last part is looked at, so a file written only in part would not pass. When nothing was
    // to be saved, the whole folder must be as it was.
    if (salvata)
        QCOMPARE(scritta->brani[5], QStringLiteral("Sei"));
    else
        QCOMPARE(Istantanea(ambiente.Cartella()), prima);
    if (uscita == Uscita::Chiudi) {
        QCOMPARE(chiusa, lasciata);
        QCOMPARE(banco.finestra.isVisible(), !lasciata);
    }
    if (lasciata) {
        if (uscita == Uscita::Nuova)
            QCOMPARE(banco.Scheda().CampoTitolo()->text(), QString());
        if (uscita == Uscita::ApriAltra)
            QCOMPARE(banco.Scheda().CampoTitolo()->text(), QStringLiteral("Titolo di orso"));
    } else {
        // Staying on the page means staying with all the work: title, last part and the mark of
        // unsaved changes.
        QVERIFY(banco.Scheda().Modificata());
        QCOMPARE(banco.Scheda().CampoTitolo()->text(), QStringLiteral("Veloce"));
        QCOMPARE(banco.Scheda().CampoBrano(5)->toPlainText(), QStringLiteral("Sei"));
    }
}

void ProvaFinestra::enterNeverDestroysAnything_data()
{
    QTest::addColumn<QString>("domanda"); // a word of the question
    // Each text is a few words of the question expected. The row's tag also chooses the action in
    // the test below, so tags must be changed in both places together.
    QTest::newRow("saving over another tale") << "Vuoi sostituirla con questa";
    QTest::newRow("removing a tale") << "Vuoi togliere la fiaba";
    QTest::newRow("importing over a tale") << "andranno persi";
    QTest::newRow("exporting over a file") << "C'è già un file";
    QTest::newRow("replacing a puzzle picture") << "C'è già un disegno";
    QTest::newRow("removing a puzzle picture") << "Vuoi togliere il disegno";
}

void ProvaFinestra::enterNeverDestroysAnything()
{
    QFETCH(QString, domanda);
    AmbienteProva ambiente;
    ambiente.ScriviFiabaCompleta(QStringLiteral("orso"));
    ambiente.ScriviJpeg(QStringLiteral("immagini/mare.jpg"), QSize(80, 60), Qt::blue);
    QTemporaryDir altrove;
    const QString archivio = altrove.filePath(QStringLiteral("orso.fiaba"));
    ambiente.ScriviFiabaCompleta(QStringLiteral("VOLPE"));
    Banco banco(ambiente);
    QListWidget* elenco = banco.finestra.ElencoFiabe();
    // The tale is looked for by file name and not by position, as there are two tales in the list.
    for (int k = 0; k < elenco->count(); ++k)
        if (elenco->item(k)->data(Qt::UserRole).toString() == QLatin1String("orso.TXT"))
            emit elenco->itemClicked(elenco->item(k));
    QCOMPARE(banco.Scheda().TitoloFileAttuale(), QStringLiteral("orso.TXT"));
    QVERIFY(banco.Esporta(ambiente, archivio));
    // Its name leads to mare.jpg, the puzzle picture already there, so adding it has to ask.
    const QString mare = ScriviBande(altrove, QStringLiteral("mare.png"), QSize(400, 300));
    const auto archivioPrima = [&] {
        QFile file(archivio);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray esportatoPrima = archivioPrima();
    QVERIFY(!esportatoPrima.isEmpty());
    // Taken after the export, so the archive and the folder are in the state that Enter must leave
    // alone. The archive lies outside the data folder and is compared separately.
    const QStringList prima = Istantanea(ambiente.Cartella());
    ambiente.dialoghi.messaggi.clear();
    ambiente.dialoghi.premiInvio = true;

    const QString riga = QString::fromUtf8(QTest::currentDataTag());
    if (riga == QLatin1String("saving over another tale")) {
        // The open tale has no changes, so starting a new one asks nothing. The name typed,
        // volpe.txt, becomes VOLPE.TXT, exactly that of the other tale, which leads to the
        // question and not to a refusal.
        banco.finestra.NuovaFiaba();
        banco.ScriviFiaba(ambiente, QStringLiteral("Un altro"), altrove);
        banco.Scheda().CampoNomeFile()->setText(QStringLiteral("volpe.txt"));
        QVERIFY(!banco.Salva());
    } else if (riga == QLatin1String("removing a tale")) {
        banco.finestra.EliminaFiaba();
    } else if (riga == QLatin1String("importing over a tale")) {
        ambiente.dialoghi.file.push_back({archivio, QStringLiteral("orso.fiaba")});
        banco.finestra.ImportaFiaba();
        // The archive is read in the background before the question can be asked, so the test
        // waits for the message and not for the call to return.
        QTRY_VERIFY_WITH_TIMEOUT(!ambiente.dialoghi.messaggi.isEmpty(), Attesa);
    } else if (riga == QLatin1String("exporting over a file")) {
        ambiente.dialoghi.fileSalvati.push_back({archivio, QStringLiteral("orso.fiaba")});
        banco.finestra.EsportaFiaba();
    } else if (riga == QLatin1String("replacing a puzzle picture")) {
        ambiente.dialoghi.file.push_back({mare, QStringLiteral("mare.png")});
        banco.finestra.AggiungiDisegnoPuzzle();
    } else {
        banco.finestra.ElencoPuzzle()->setCurrentRow(0);
        banco.finestra.TogliDisegnoPuzzle();
    }
    QTRY_VERIFY_WITH_TIMEOUT(!banco.finestra.Occupata(), Attesa);
    // Exactly one box: the question itself. Declining must not lead to a second message.
    QCOMPARE(ambiente.dialoghi.messaggi.size(), 1);
    const MessaggioMostrato chiesto = ambiente.dialoghi.messaggi.constFirst();
    QVERIFY2(chiesto.testo.contains(domanda), qPrintable(chiesto.testo));
    QCOMPARE(chiesto.icona, IconaMessaggio::Domanda);
    // Checks the reason as well as the result: No is the button that Enter presses, and neither
    // the folder nor the archive has changed.
    QCOMPARE(RispostaPredefinita(chiesto.pulsanti), RispostaMessaggio::No);
    QCOMPARE(Istantanea(ambiente.Cartella()), prima);
    QCOMPARE(archivioPrima(), esportatoPrima);
}

void ProvaFinestra::newTaleEmptiesEveryPicturePlace_data()
{
    QTest::addColumn<bool>("mostrati"); // the tale's pictures already shown, or still being read
    QTest::addColumn<bool>("sceltoUno"); // a picture just chosen for place 5
    QTest::newRow("pictures shown") << true << false;
    QTest::newRow("pictures still being read") << false << false;
    QTest::newRow("a picture being chosen") << true << true;
}

void ProvaFinestra::newTaleEmptiesEveryPicturePlace()
{
    QFETCH(bool, mostrati);
    QFETCH(bool, sceltoUno);
    AmbienteProva ambiente;
    ambiente.ScriviFiabaCompleta(QStringLiteral("orso"));
    QTemporaryDir disegni;
    Banco banco(ambiente);
    emit banco.finestra.ElencoFiabe()->itemClicked(banco.finestra.ElencoFiabe()->item(0));
    QCOMPARE(banco.Scheda().TitoloFileAttuale(), QStringLiteral("orso.TXT"));
    // In the row where this is skipped, the new tale is started while the old one's pictures are
    // still on their way.
    if (mostrati)
        for (int k = 0; k < 7; ++k)
            QTRY_VERIFY_WITH_TIMEOUT(banco.Scheda().Posto(k)->HaDisegno(), Attesa);
    // Reading starts and is not waited for: the photo is still being read when the page is
    // emptied.
    if (sceltoUno)
        banco.Scheda().Posto(4)->CaricaFile(ScriviBande(disegni, QStringLiteral("nuovo.jpg"), QSize(400, 300)));
    // Used only if the window asks about unsaved changes.
    ambiente.dialoghi.risposte = {RispostaMessaggio::NonSalvare};
    banco.finestra.NuovaFiaba();
    // Every reading begun before has ended and been delivered.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::sendPostedEvents();
    QTRY_VERIFY_WITH_TIMEOUT(!banco.finestra.Occupata(), Attesa);
    // What an empty place shows in the games is plain white. The size comes from the first place,
    // and so the comparison covers only the six pictures, as the author's photo has another shape.
    QImage bianco(banco.Scheda().Posto(0)->ComeNeiGiochi().size(), QImage::Format_RGB32);
    bianco.fill(Qt::white);
    for (int k = 0; k < 7; ++k) {
        PostoDisegno* posto = banco.Scheda().Posto(k);
        QVERIFY2(!posto->HaDisegno(), qPrintable(QString::number(k + 1)));
        QVERIFY(posto->Dati().isEmpty());
        QVERIFY(!posto->InLettura());
        if (k < 6)
            QCOMPARE(posto->ComeNeiGiochi(), bianco);
    }
    QVERIFY(!banco.Scheda().Modificata());
    // The tale gathered for saving must have no author's photo either, which a place that only
    // looked empty might still give.
    QVERIFY(banco.Scheda().Raccogli().foto.isEmpty());
}

void ProvaFinestra::importingOverTheOpenTaleAsksAboutItsChanges_data()
{
    QTest::addColumn<RispostaMessaggio>("modifiche"); // the answer about the unsaved changes
    QTest::newRow("Non salvare") << RispostaMessaggio::NonSalvare;
    QTest::newRow("Annulla") << RispostaMessaggio::Annulla;
}

void ProvaFinestra::importingOverTheOpenTaleAsksAboutItsChanges()
{
    QFETCH(RispostaMessaggio, modifiche);
    AmbienteProva ambiente;
    ambiente.ScriviFiabaCompleta(QStringLiteral("orso"));
    Banco banco(ambiente);
    emit banco.finestra.ElencoFiabe()->itemClicked(banco.finestra.ElencoFiabe()->item(0));
    QTemporaryDir altrove;
    const QString archivio = altrove.filePath(QStringLiteral("orso.fiaba"));
    QVERIFY(banco.Esporta(ambiente, archivio));
    QTRY_VERIFY_WITH_TIMEOUT(!banco.finestra.Occupata(), Attesa);
    // Changed after the export, so the archive holds the old title and the page a new one that is
    // not saved anywhere.
    banco.Scheda().CampoTitolo()->setText(QStringLiteral("Cambiato"));
    const QStringList prima = Istantanea(ambiente.Cartella());

    ambiente.dialoghi.messaggi.clear();
    // Two answers, taken in order: Yes to replacing the tale in the folder, then the row's answer
    // about the changes on the page.
    ambiente.dialoghi.risposte = {RispostaMessaggio::Si, modifiche};
    ambiente.dialoghi.file.push_back({archivio, QStringLiteral("orso.fiaba")});
    banco.finestra.ImportaFiaba();
    QTRY_VERIFY_WITH_TIMEOUT(ambiente.dialoghi.messaggi.size() >= 2, Attesa);
    QTRY_VERIFY_WITH_TIMEOUT(!banco.finestra.Occupata(), Attesa);
    QCOMPARE(ambiente.dialoghi.messaggi.at(1).pulsanti, PulsantiMessaggio::SalvaNonSalvareAnnulla);
    // Annulla at the second question stops the import too, although the first was answered Yes: no
    // third message, nothing written, and the changed title still on the page.
    if (modifiche == RispostaMessaggio::Annulla) {
        QCOMPARE(ambiente.dialoghi.messaggi.size(), 2);
        QCOMPARE(Istantanea(ambiente.Cartella()), prima);
        QCOMPARE(banco.Scheda().CampoTitolo()->text(), QStringLiteral("Cambiato"));
        QVERIFY(banco.Scheda().Modificata());
        return;
    }
    // The import goes on in the background after the answers; the third message reports its end.
    QTRY_COMPARE_WITH_TIMEOUT(ambiente.dialoghi.messaggi.size(), 3, Attesa);
    QCOMPARE(ambiente.dialoghi.messaggi.constLast().icona, IconaMessaggio::Informazione);
    // The page shows the tale as imported, not the changes left behind.
    QCOMPARE(banco.Scheda().CampoTitolo()->text(), QStringLiteral("Titolo di orso"));
    QVERIFY(!banco.Scheda().Modificata());
}

void ProvaFinestra::typedFileNameBecomesTheFileTitle_data()
{
    QTest::addColumn<QString>("scritto");
    QTest::addColumn<QString>("titoloFile"); // empty: refused
    // Case, a missing extension and spaces around the name are put right by the page. A space
    // inside, an accent, fewer than four characters or another extension are not guessed at but
    // refused.
    QTest::newRow("small letters") << "veloce.txt"
                                   << "VELOCE.TXT";
    QTest::newRow("capital first") << "Veloce.TXT"
                                   << "VELOCE.TXT";
    QTest::newRow("small extension") << "VELOCE.txt"
                                     << "VELOCE.TXT";
    QTest::newRow("no extension") << "veloce"
                                  << "VELOCE.TXT";
    QTest::newRow("spaces around") << "  Veloce.Txt "
                                   << "VELOCE.TXT";
    QTest::newRow("digits") << "lupo2.txt"
                            << "LUPO2.TXT";
    QTest::newRow("already right") << "VELOCE.TXT"
                                   << "VELOCE.TXT";
    QTest::newRow("a space inside") << "la volpe.txt" << QString();
    QTest::newRow("an accent") << "perché.txt" << QString();
    QTest::newRow("too short") << "lup.txt" << QString();
    QTest::newRow("another extension") << "veloce.doc" << QString();
}

void ProvaFinestra::typedFileNameBecomesTheFileTitle()
{
    QFETCH(QString, scritto);
    QFETCH(QString, titoloFile);
    AmbienteProva ambiente;
    QTemporaryDir disegni;
    Banco banco(ambiente);
    banco.ScriviFiaba(ambiente, QStringLiteral("Il treno"), disegni);
    banco.Scheda().CampoNomeFile()->setText(scritto);
    // Collects the labels that would show on the page, by isVisibleTo, as the window itself is not
    // shown here. A message left in a hidden label does not count.
    const auto righe = [&] {
        QStringList testi;
        for (const QLabel* etichetta : banco.Scheda().findChildren<QLabel*>())
            if (etichetta->isVisibleTo(&banco.Scheda()))
                testi << etichetta->text();
        return testi;
    };
    if (titoloFile.isEmpty()) {
        // The same words must appear in three places: from ProblemaNome, on the page, and in the
        // box shown by a save.
        const QString rifiuto = banco.Scheda().ProblemaNome();
        // The rule stated whole: what may be in it, how many, and the extension.
        for (const char* parte : {"almeno quattro", "senza accenti", "senza spazi", ".TXT"})
            QVERIFY2(rifiuto.contains(QLatin1String(parte)), qPrintable(rifiuto));
        QVERIFY(righe().contains(rifiuto));
        ambiente.dialoghi.messaggi.clear();
        QVERIFY(!banco.Salva());
        QCOMPARE(ambiente.dialoghi.messaggi.constFirst().testo, rifiuto);
        return;
    }
    QCOMPARE(banco.Scheda().ProblemaNome(), QString());
    QCOMPARE(banco.Scheda().TitoloFileScelto(), std::optional<QString>(titoloFile));
    // The page announces the name only when it differs from what was typed: "veloce.txt" is told
    // that it becomes VELOCE.TXT, while "VELOCE.TXT" gets no note.
    QCOMPARE(righe().contains(QStringLiteral("Il file si chiamerà %1.").arg(titoloFile)), scritto != titoloFile);
    QVERIFY2(banco.Salva(), banco.Ultimo(ambiente).constData());
    // Looked up in the folder's listing, which gives the name with its real case. Asking whether
    // the file exists could say yes to another case on some file systems.
    QVERIFY(QDir(ambiente.Cartella() + QStringLiteral("/TESTI")).entryList(QDir::Files).contains(titoloFile));
    QCOMPARE(banco.Scheda().CampoNomeFile()->text(), titoloFile);
    QCOMPARE(banco.Scheda().TitoloFileAttuale(), titoloFile);
}

namespace {

// What a command-line tool prints, or nothing when it is not there or fails.
QString Esegui(const QString& programma, const QStringList& argomenti)
{
    // Not finding the program, running out of time, a crash and a failing exit code all give an
    // empty text. Only what goes to standard output is returned.
    QProcess processo;
    processo.start(programma, argomenti);
    if (!processo.waitForFinished(Attesa) || processo.exitStatus() != QProcess::NormalExit || processo.exitCode() != 0)
        return {};
    return QString::fromUtf8(processo.readAllStandardOutput());
}

} // namespace

void ProvaFinestra::teachersVoiceIsTakenFromAFileSavedAndTakenAway()
{
    AmbienteProva ambiente;
    ambiente.ScriviFiabaCompleta(QStringLiteral("orso"));
    Banco banco(ambiente);
    emit banco.finestra.ElencoFiabe()->itemClicked(banco.finestra.ElencoFiabe()->item(0));
    // Recordings count parts from 1: Voce(3) is part 3 and its file ends in 3. The text boxes and
    // picture places count from 0.
    PostoVoce* parte = banco.Scheda().Voce(3);
    QVERIFY(!parte->HaRegistrazione());

    // A phone's recording: a quiet voice between a second of silence before and after.
    CampioniVoce telefono{22050, {}};
    // Three and a half seconds in all: samples 22050 to 55124 hold a faint tone of 330 Hz, a
    // second and a half from second 1 to 2.5, with a second of silence on each side.
    for (int i = 0; i < 22050 * 7 / 2; ++i) {
        const bool voce = i >= 22050 && i < 22050 * 5 / 2;
        telefono.campioni.append(voce ? float(0.03 * std::sin(2 * 3.14159265 * 330 * i / 22050.0)) : 0.0f);
    }
    QTemporaryDir altrove;
    const QString file = altrove.filePath(QStringLiteral("registrazione.wav"));
    QFile scritto(file);
    QVERIFY(scritto.open(QIODevice::WriteOnly));
    scritto.write(WavDaCampioni(telefono));
    scritto.close();
    // Records the end of each piece of work on this part, good or bad, so the refused file further
    // down is waited for with the same spy.
    QSignalSpy pronta(parte, &PostoVoce::LavoroFinito);
    ambiente.dialoghi.file.push_back({file, QStringLiteral("registrazione.wav")});
    parte->PulsanteFile()->click();
    QVERIFY(pronta.wait(Attesa));
    QVERIFY2(parte->HaRegistrazione(), banco.Ultimo(ambiente).constData());
    QVERIFY(banco.Scheda().Modificata());
    QVERIFY2(banco.Salva(), banco.Ultimo(ambiente).constData());

    // Stored trimmed and at the one loudness, where the program looks for it.
    const QString salvata = ambiente.Cartella() + QStringLiteral("/voci/orso3.wav");
    QFile letta(salvata);
    QVERIFY(letta.open(QIODevice::ReadOnly));
    const std::optional<CampioniVoce> voce = CampioniDaWav(letta.readAll());
    letta.close();
    QVERIFY(voce);
    // The voice lasts 1.5 seconds. The range allows for a little silence kept around it, but not
    // for either full second of silence.
    QVERIFY2(voce->Secondi() > 1.45 && voce->Secondi() < 1.85, qPrintable(QString::number(voce->Secondi())));
    // The tone was recorded at an amplitude of 0.03; the stored volume must be within 1 of the
    // common value for recordings, so it was made louder.
    QVERIFY(std::abs(*Volume(*voce) - VolumeRegistrazioni) < 1.0);
    QVERIFY(parte->HaRegistrazione() && !parte->DaSalvare());

    // What is not a recording is refused, and the kept one stays.
    const QString testo = altrove.filePath(QStringLiteral("nota.mp3"));
    QFile nota(testo);
    QVERIFY(nota.open(QIODevice::WriteOnly));
    // Text under the name of an MP3: the contents decide, not the extension.
    nota.write("Ricordati di registrare la parte 4");
    nota.close();
    ambiente.dialoghi.messaggi.clear();
    ambiente.dialoghi.file.push_back({testo, QStringLiteral("nota.mp3")});
    parte->PulsanteFile()->click();
    QVERIFY(pronta.wait(Attesa));
    QCOMPARE(ambiente.dialoghi.messaggi.size(), 1);
    QVERIFY2(ambiente.dialoghi.messaggi.constFirst().testo.startsWith(
                 QStringLiteral("Non posso usare la registrazione della parte 3: il file \"nota.mp3\"")),
             banco.Ultimo(ambiente).constData());
    // The refused file leaves nothing to save, so the recording already stored is still the
    // part's.
    QVERIFY(!parte->DaSalvare());

    // Taken away: once saved, to the trash.
    parte->PulsanteTogli()->click();
    QVERIFY(banco.Scheda().Modificata());
    QVERIFY(banco.Salva());
    QVERIFY(!QFileInfo::exists(salvata));
    // Removing both succeeds only if they are there, so these two lines also prove that the
    // recording went to the trash with its note.
    QVERIFY(QFile::remove(casa.path() + QStringLiteral("/Trash/files/orso3.wav")));
    QVERIFY(QFile::remove(casa.path() + QStringLiteral("/Trash/info/orso3.wav.trashinfo")));
    QVERIFY(!parte->HaRegistrazione());
}

void ProvaFinestra::bookletHasACoverAndAPagePerPartWithItsPicture_data()
{
    QTest::addColumn<bool>("stampa");
    QTest::newRow("printed") << true;
    QTest::newRow("saved as a PDF file") << false;
}

void ProvaFinestra::bookletHasACoverAndAPagePerPartWithItsPicture()
{
    QFETCH(bool, stampa);
    // The pages are read back with two command-line tools. Without them the test is skipped and
    // not failed.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("poppler-utils is not installed");
    AmbienteProva ambiente;
    ambiente.ScriviFiabaCompleta(QStringLiteral("orso"));
    Banco banco(ambiente);
    emit banco.finestra.ElencoFiabe()->itemClicked(banco.finestra.ElencoFiabe()->item(0));
    QTRY_VERIFY_WITH_TIMEOUT(!banco.Scheda().InLettura(), Attesa);
    // Printed as the page shows it, unsaved changes included: a new photo for part 3, a new last part.
    QTemporaryDir altrove;
    const QString nuova = ScriviBande(altrove, QStringLiteral("nuova.jpg"), QSize(1600, 1200));
    // The new photo and the new last part are never saved, so finding them in the booklet shows
    // that it is made from the page and not from the file.
    banco.ScegliAltrove(ambiente, 2, nuova);
    QTRY_VERIFY_WITH_TIMEOUT(!banco.Scheda().InLettura(), Attesa);
    banco.Scheda().CampoBrano(5)->setPlainText(QStringLiteral("E vissero felici e contenti."));

    const QString pdf = altrove.filePath(QStringLiteral("orso.pdf"));
    if (stampa) {
        // Takes the place of the printer dialog: the printer is turned to write a PDF file, and
        // true means that the choice was confirmed. From here on both rows look at the same kind
        // of file.
        banco.finestra.sceltaStampante = [&pdf](QPrinter& stampante, QWidget*) {
            stampante.setOutputFormat(QPrinter::PdfFormat);
            stampante.setOutputFileName(pdf);
            return true;
        };
        banco.finestra.StampaFiaba();
    } else {
        ambiente.dialoghi.fileSalvati.push_back({pdf, QStringLiteral("orso.pdf")});
        banco.finestra.SalvaLibrettoPdf();
        QCOMPARE(ambiente.dialoghi.messaggi.constLast().icona, IconaMessaggio::Informazione);
        QVERIFY(ambiente.dialoghi.propostiSalvando.constLast().endsWith(QStringLiteral("/orso.pdf")));
    }
    QVERIFY2(QFileInfo(pdf).size() > 0, banco.Ultimo(ambiente).constData());

    // Up to page 1 only, which is the cover; the final dash sends the text to standard output,
    // where Esegui picks it up.
    const QString copertina =
        Esegui(QStringLiteral("pdftotext"), {QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
    QVERIFY2(copertina.contains(QStringLiteral("Titolo di orso"))
                 && copertina.contains(QStringLiteral("Autore di orso")),
             qPrintable(copertina));
    const QString ultima =
        Esegui(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QStringLiteral("7"), pdf, QStringLiteral("-")});
    QVERIFY2(ultima.contains(QStringLiteral("E vissero felici e contenti.")), qPrintable(ultima));
    // Asked to start from page 8 of a booklet of seven, the tool has nothing to give, or fails;
    // Esegui gives an empty text in both cases.
    QVERIFY(Esegui(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QStringLiteral("8"), pdf, QStringLiteral("-")})
                .isEmpty());

    const QString prefisso = altrove.filePath(QStringLiteral("pagina"));
    // Its pages as pictures, at a resolution that keeps the test quick.
    Esegui(QStringLiteral("pdftoppm"),
           {QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-png"), pdf, prefisso});
    // One picture per page, with the page number in its name. With seven pages the numbers have
    // one digit each, so order by name is order by page.
    QStringList pagine = QDir(altrove.path()).entryList({QStringLiteral("pagina-*.png")}, QDir::Files, QDir::Name);
    QCOMPARE(pagine.size(), 7);
    // Each part's picture fills the top of its page; the third is the new photo, green in its middle.
    const QColor attesi[6] = {Qt::red, Qt::green, Qt::green, Qt::yellow, Qt::magenta, Qt::cyan};
    for (int k = 0; k < 6; ++k) {
        const QImage pagina(altrove.filePath(pagine.at(k + 1)));
        // Page k + 1 is part k, as page 0 is the cover. A point at three tenths of the height lies
        // in the picture and one at eight tenths below it, among the words, where the picture's
        // colour must not be found.
        const QColor centro = pagina.pixelColor(pagina.width() / 2, int(pagina.height() * 0.3));
        QVERIFY2(Vicino(centro, attesi[k]), qPrintable(QStringLiteral("page %1: %2").arg(k + 2).arg(centro.name())));
        QVERIFY(!Vicino(pagina.pixelColor(pagina.width() / 2, int(pagina.height() * 0.8)), attesi[k]));
    }
    // The author's photo on the cover.
    const QImage prima(altrove.filePath(pagine.at(0)));
    bool foto = false;
    for (int y = 0; y < prima.height() && !foto; ++y)
        for (int x = 0; x < prima.width() && !foto; ++x)
            foto = Vicino(prima.pixelColor(x, y), Qt::darkGreen) && prima.pixelColor(x, y).green() > 90;
    QVERIFY(foto);
}

void ProvaFinestra::tryingInTheGamesStartsTheProgramOnTheSavedTale_data()
{
    QTest::addColumn<bool>("salvataPrima"); // the tale has been saved once
    QTest::addColumn<bool>("modificata");
    QTest::addColumn<RispostaMessaggio>("risposta"); // to the unsaved-changes question
    QTest::addColumn<bool>("parte"); // whether the program can be started
    QTest::addColumn<QString>("titoloProvato"); // empty: nothing started
    QTest::addColumn<QString>("errore");
    using R = RispostaMessaggio;
    // titoloProvato is the title that the program would find in the file when it is started. After
    // Salva it is the new one, "Lento"; after Non salvare the games get the tale as last saved,
    // "Veloce".
    QTest::newRow("saved") << true << false << R::Annulla << true << "Veloce"
                           << "";
    QTest::newRow("changed, saved first") << true << true << R::Salva << true << "Lento"
                                          << "";
    QTest::newRow("changed, tried as saved") << true << true << R::NonSalvare << true << "Veloce"
                                             << "";
    QTest::newRow("changed, cancelled") << true << true << R::Annulla << true << ""
                                        << "";
    QTest::newRow("never saved") << false << true << R::NonSalvare << true << ""
                                 << "Salva la fiaba, prima di provarla nei giochi.";
    QTest::newRow("program missing") << true << false << R::Annulla << false << ""
                                     << "Non riesco ad avviare i giochi";
}

void ProvaFinestra::tryingInTheGamesStartsTheProgramOnTheSavedTale()
{
    QFETCH(bool, salvataPrima);
    QFETCH(bool, modificata);
    QFETCH(RispostaMessaggio, risposta);
    QFETCH(bool, parte);
    QFETCH(QString, titoloProvato);
    QFETCH(QString, errore);
    AmbienteProva ambiente;
    Banco banco(ambiente);
    QTemporaryDir disegni;
    banco.ScriviFiaba(ambiente, QStringLiteral("Veloce"), disegni);
    if (salvataPrima)
        QVERIFY2(banco.Salva(), banco.Ultimo(ambiente).constData());
    if (modificata)
        banco.Scheda().CampoTitolo()->setText(QStringLiteral("Lento"));
    QList<QStringList> avviati;
    QString titoloLetto;
    // Replaces the real start of the program: it notes the command and gives back whether the
    // start succeeded, so no game is opened.
    banco.finestra.ImpostaAvvioGiochi([&](const QString& programma, const QStringList& argomenti) {
        avviati << (QStringList{programma} + argomenti);
        // What the program will read, read when it is started.
        if (const EsitoFiaba letta = LeggiFileFiaba(ambiente.Cartella() + QStringLiteral("/TESTI/VELOCE.TXT"));
            letta.fiaba)
            titoloLetto = letta.fiaba->titolo;
        return parte;
    });
    ambiente.dialoghi.messaggi.clear();
    ambiente.dialoghi.risposte = {risposta};
    banco.finestra.ProvaNeiGiochi();
    // A changed tale brings the unsaved-changes question, which is taken off the count. What is
    // left must be the one error expected, or nothing. The tale never saved gives two messages:
    // the question, then the request to save first.
    QCOMPARE(ambiente.dialoghi.messaggi.size() - (modificata ? 1 : 0), errore.isEmpty() ? 0 : 1);
    if (modificata)
        QCOMPARE(ambiente.dialoghi.messaggi.constFirst().pulsanti, PulsantiMessaggio::SalvaNonSalvareAnnulla);
    if (!errore.isEmpty())
        QVERIFY(ambiente.dialoghi.messaggi.constLast().testo.startsWith(errore));
    // A program that is missing still counts as one attempt: the window tried to start it and was
    // told no.
    const bool avviato = !titoloProvato.isEmpty() || !parte;
    QCOMPARE(avviati.size(), avviato ? 1 : 0);
    if (!avviato)
        return;
    // The program beside the tool, on the tool's data folder and the tale's file, each an argument of its own.
    QCOMPARE(avviati.constFirst(),
             (QStringList{QCoreApplication::applicationDirPath() + QStringLiteral("/valdorsa"),
                          QStringLiteral("--cartella=") + ambiente.Cartella(), QStringLiteral("--fiaba=VELOCE.TXT")}));
    if (parte)
        QCOMPARE(titoloLetto, titoloProvato);
}

void ProvaFinestra::programStartedAsTheToolStartsItReadsThatTaleOfThatFolder()
{
    AmbienteProva ambiente;
    // A tale the program cannot read says in the program's log which file of which folder it went to.
    const QString rotta = ambiente.ScriviFile(QStringLiteral("TESTI/ROTTA.TXT"), QByteArray("1\r\n2\r\n"));
    QProcess programma;
    QProcessEnvironment ambienteProcesso = QProcessEnvironment::systemEnvironment();
    // The program runs without a display, and the second variable turns on the warnings in which
    // it reports a tale it cannot read.
    ambienteProcesso.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    ambienteProcesso.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("valdorsa.dati.warning=true"));
    programma.setProcessEnvironment(ambienteProcesso);
    // The arguments come from the function the tool itself uses, so a change in either program's
    // idea of them fails here.
    programma.start(QStringLiteral(VALDORSA_PROGRAMMA),
                    ArgomentiProva(ambiente.Cartella(), QStringLiteral("ROTTA.TXT")));
    QVERIFY(programma.waitForStarted(Attesa));
    QByteArray registro;
    // What the program has written is added to the earlier output at each try, because a message
    // may arrive in pieces and a single reading might hold only half of it.
    QTRY_VERIFY_WITH_TIMEOUT((registro += programma.readAllStandardError()).contains("not read"), Attesa);
    QVERIFY2(registro.contains(QFile::encodeName(rotta)), registro.constData());
    // The program does not end by itself, so it is stopped once its log has been read, and waited
    // for so that no process is left behind.
    programma.kill();
    QVERIFY(programma.waitForFinished(Attesa));
}

void ProvaFinestra::taleTypedByHandOpensAsMeant_data()
{
    QTest::addColumn<QByteArray>("testo");
    QTest::addColumn<QStringList>("brani"); // as the page shows them
    QTest::addColumn<QStringList>("inPiu"); // the lines offered to add to a part
    QTest::addColumn<QString>("problema"); // part of what the panel says
    // Three ways a file typed by hand goes wrong: blank lines everywhere, a line too few, lines
    // too many. With seven lines the sixth part is shown empty, and in the last row "Sette" and
    // "Otto" are offered beside the page and not dropped.
    QTest::newRow("blank lines between the parts")
        << QByteArray("Il gatto\r\n\r\nMaestra Anna\r\n\r\nUno\r\n\r\nDue\r\n\r\nTre\r\n\r\nQuattro\r\n\r\nCinque\r\n"
                      "\r\nSei\r\n")
        << QStringList{"Uno", "Due", "Tre", "Quattro", "Cinque", "Sei"} << QStringList() << "righe vuote";
    QTest::newRow("seven lines") << QByteArray("Il gatto\nMaestra Anna\nUno\nDue\nTre\nQuattro\nCinque\n")
                                 << QStringList{"Uno", "Due", "Tre", "Quattro", "Cinque", ""} << QStringList()
                                 << "manca la parte 6";
    QTest::newRow("parts past the sixth, after blank lines")
        << QByteArray("Il gatto\nMaestra Anna\n\nUno\nDue\nTre\nQuattro\nCinque\nSei\n\nSette\nOtto\n")
        << QStringList{"Uno", "Due", "Tre", "Quattro", "Cinque", "Sei"} << QStringList{"Sette", "Otto"}
        << "ci sono ancora 2 righe";
}

// Every line of the file is on the page, in a part or offered to add to one; nothing is written
// until the teacher saves.
void ProvaFinestra::taleTypedByHandOpensAsMeant()
{
    QFETCH(QByteArray, testo);
    QFETCH(QStringList, brani);
    QFETCH(QStringList, inPiu);
    QFETCH(QString, problema);
    AmbienteProva ambiente;
    // The complete tale is written first for its pictures and photo, then its text is replaced, so
    // the panel has only the text to speak of.
    ambiente.ScriviFiabaCompleta(QStringLiteral("GATTO"));
    ambiente.ScriviFile(QStringLiteral("TESTI/GATTO.TXT"), testo);
    Banco banco(ambiente);
    const QStringList prima = Istantanea(ambiente.Cartella());
    emit banco.finestra.ElencoFiabe()->itemClicked(banco.finestra.ElencoFiabe()->item(0));
    QCOMPARE(banco.Scheda().TitoloFileAttuale(), QStringLiteral("GATTO.TXT"));
    // Opening such a tale shows no box: the panel on the page says what was found.
    QVERIFY2(ambiente.dialoghi.messaggi.isEmpty(), banco.Ultimo(ambiente).constData());
    PannelloRiparazione* riparo = banco.finestra.Riparazione();
    QVERIFY(!riparo->isHidden());
    QVERIFY2(riparo->Problemi()->text().contains(problema), qPrintable(riparo->Problemi()->text()));
    QCOMPARE(banco.Scheda().CampoTitolo()->text(), QStringLiteral("Il gatto"));
    QCOMPARE(banco.Scheda().CampoAutore()->text(), QStringLiteral("Maestra Anna"));
    for (int k = 0; k < 6; ++k)
        QCOMPARE(banco.Scheda().CampoBrano(k)->toPlainText(), brani[k]);
    QStringList offerte;
    for (int i = 0; i < riparo->RigheInPiu()->count(); ++i)
        offerte << riparo->RigheInPiu()->item(i)->text();
    QCOMPARE(offerte, inPiu);
    QCOMPARE(riparo->PulsanteAggiungi()->isVisibleTo(riparo), !inPiu.isEmpty());
    // The page counts as changed from the start, since what it shows is not what the file holds.
    // Leaving without saving will therefore ask.
    QVERIFY(banco.Scheda().Modificata());
    QCOMPARE(banco.Scheda().ProblemaNome(), QString());
    if (!inPiu.isEmpty()) {
        // Index 5 is the sixth part and row 1 the second line offered. "Otto" is added after a
        // space, giving "Sei Otto", and only "Sette" is left to place.
        riparo->ParteScelta()->setCurrentIndex(5);
        riparo->RigheInPiu()->setCurrentRow(1);
        QTest::mouseClick(riparo->PulsanteAggiungi(), Qt::LeftButton);
        QCOMPARE(banco.Scheda().CampoBrano(5)->toPlainText(), brani[5] + QLatin1Char(' ') + inPiu[1]);
        QCOMPARE(riparo->RigheLasciate(), int(inPiu.size()) - 1);
    }
    QCOMPARE(Istantanea(ambiente.Cartella()), prima);
}

// Saving a tale typed by hand with its pictures named in capitals: no refusal of its own name, the
// pictures get the names the program looks for, and every file replaced or renamed is in the trash.
void ProvaFinestra::sistemaLaFiabaRenamesThePicturesAndKeepsTheOldFiles()
{
    AmbienteProva ambiente;
    ambiente.ScriviFiabaCompleta(QStringLiteral("GATTO"));
    const QByteArray testo("Il gatto\r\n\r\nMaestra Anna\r\n\r\nUno\r\n\r\nDue\r\n\r\nTre\r\n\r\nQuattro\r\n\r\nCinque"
                           "\r\n\r\nSei\r\n");
    ambiente.ScriviFile(QStringLiteral("TESTI/GATTO.TXT"), testo);
    const QString cartella = ambiente.Cartella();
    // The second picture gets the extension jpeg and the others JPG, to cover both a different
    // spelling and a different case. The pictures themselves are not touched.
    for (int k = 1; k <= 6; ++k)
        QVERIFY(QFile::rename(cartella + QStringLiteral("/immagini/GATTO%1.jpg").arg(k),
                              cartella + QStringLiteral("/immagini/GATTO%1.%2").arg(k).arg(k == 2 ? "jpeg" : "JPG")));
    QVERIFY(QFile::rename(cartella + QStringLiteral("/fotografie/GATTO.jpg"),
                          cartella + QStringLiteral("/fotografie/gatto.JPG")));
    Banco banco(ambiente);
    emit banco.finestra.ElencoFiabe()->itemClicked(banco.finestra.ElencoFiabe()->item(0));
    PannelloRiparazione* riparo = banco.finestra.Riparazione();
    QVERIFY(
        riparo->Problemi()->text().contains(QStringLiteral("\"GATTO1.JPG\", ma il programma cerca \"GATTO1.jpg\"")));
    QVERIFY(riparo->Problemi()->text().contains(QStringLiteral("\"gatto.JPG\"")));
    // The pictures under the names typed show in their places.
    for (int k = 0; k < 7; ++k)
        QTRY_VERIFY_WITH_TIMEOUT(banco.Scheda().Posto(k)->HaDisegno(), Attesa);
    QCOMPARE(banco.Scheda().ProblemaNome(), QString());

    QSignalSpy finito(&banco.finestra, &FinestraAutore::SalvataggioFinito);
    // One press both repairs and saves, so the end of the save is what to wait for.
    QTest::mouseClick(riparo->PulsanteSistema(), Qt::LeftButton);
    QVERIFY(finito.wait(Attesa));
    QVERIFY2(finito.constFirst().constFirst().toBool(), banco.Ultimo(ambiente).constData());
    QVERIFY(riparo->isHidden());
    QVERIFY(!banco.Scheda().Modificata());
    // An exact list, so a file left behind under its old name beside the new one would fail.
    const QStringList immagini = QDir(cartella + QStringLiteral("/immagini")).entryList(QDir::Files, QDir::Name);
    QCOMPARE(immagini,
             (QStringList{"GATTO1.jpg", "GATTO2.jpg", "GATTO3.jpg", "GATTO4.jpg", "GATTO5.jpg", "GATTO6.jpg"}));
    QCOMPARE(QDir(cartella + QStringLiteral("/fotografie")).entryList(QDir::Files), QStringList{"GATTO.jpg"});
    const EsitoFiaba letta = LeggiFileFiaba(cartella + QStringLiteral("/TESTI/GATTO.TXT"));
    QVERIFY(letta.fiaba);
    QCOMPARE(letta.fiaba->autore, QStringLiteral("Maestra Anna"));
    QCOMPARE(letta.fiaba->brani[5], QStringLiteral("Sei"));
    // The pictures are the teacher's own, renamed, not made again.
    QCOMPARE(QImage(cartella + QStringLiteral("/immagini/GATTO2.jpg")).size(), QSize(80, 60));

    QStringList cestinati = QDir(casa.path() + QStringLiteral("/Trash/files")).entryList(QDir::Files, QDir::Name);
    // Each old file is in the trash under the name it had, capitals first in the order by name.
    // The text there must hold the same bytes as typed, blank lines included.
    QCOMPARE(cestinati, (QStringList{"GATTO.TXT", "GATTO1.JPG", "GATTO2.jpeg", "GATTO3.JPG", "GATTO4.JPG", "GATTO5.JPG",
                                     "GATTO6.JPG", "gatto.JPG"}));
    QFile vecchio(casa.path() + QStringLiteral("/Trash/files/GATTO.TXT"));
    QVERIFY(vecchio.open(QIODevice::ReadOnly));
    QCOMPARE(vecchio.readAll(), testo);
    QDir(casa.path() + QStringLiteral("/Trash")).removeRecursively();
}

void ProvaFinestra::savingWithProblemsListsThemFirst_data()
{
    // Each row carries a function that spoils a good tale in one way; it runs in the test, once
    // the tale has been typed.
    QTest::addColumn<std::function<void(Banco&, AmbienteProva&, const QTemporaryDir&)>>("guasto");
    QTest::addColumn<QString>("avviso"); // part of the box's text; no box when empty
    using Guasto = std::function<void(Banco&, AmbienteProva&, const QTemporaryDir&)>;
    // Makes the fault that sets one part's text. The part and the text are captured by value,
    // because the function is called after this one has returned.
    const auto parte = [](int k, const QString& testo) {
        return Guasto([=](Banco& banco, AmbienteProva&, const QTemporaryDir&) {
            banco.Scheda().CampoBrano(k)->setPlainText(testo);
        });
    };
    // Makes the fault that puts a given picture in one place. The file is written when the fault
    // runs, in the folder of the test that runs it, which does not exist yet here.
    const auto disegno = [](int k, const QImage& immagine) {
        return Guasto([=](Banco& banco, AmbienteProva&, const QTemporaryDir& disegni) {
            const QString percorso = disegni.filePath(QStringLiteral("altro%1.jpg").arg(k));
            immagine.save(percorso, "JPEG", 90);
            banco.Scheda().Posto(k)->CaricaFile(percorso);
        });
    };
    QImage scura(400, 300, QImage::Format_RGB32);
    // The same dark colour all over. It has no detail either, yet the test wants a single line in
    // the box, so it must be called dark and not blurred as well.
    scura.fill(QColor(10, 10, 14));
    QImage sfocata(400, 300, QImage::Format_RGB32);
    // Soft grey waves between about 28 and 228, with several hundred pixels to a wave. There is
    // plenty of light and dark, so it is not a dark picture, but no edge anywhere, which makes it
    // blurred.
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            sfocata.setPixelColor(x, y,
                                  QColor::fromHsv(0, 0, int(128 + 100 * std::sin(x / 64.0) * std::cos(y / 48.0))));
    QTest::newRow("nothing to say") << Guasto([](Banco&, AmbienteProva&, const QTemporaryDir&) {}) << QString();
    QTest::newRow("a cut-off part") << parte(2, QStringLiteral("C'era una volta un lupo che viveva nel bosco fitto e "
                                                               "scuro, dove ogni mattina andava a cercare da mangiare "
                                                               "per sé e per i suoi sette lupacchiotti, che lo "
                                                               "aspettavano nella tana sotto la grande quercia."))
                                    << "La parte 3 non entra nella sua tessera";
    QTest::newRow("an empty part") << parte(1, QString()) << "La parte 2 è vuota";
    QTest::newRow("identical parts") << parte(4, QStringLiteral("Due")) << "Le parti 2 e 5 sono uguali";
    // foto0.jpg is the file already chosen for the first picture; loaded again in the third place
    // it makes pictures 1 and 3 the same. The author's photo also matches picture 1 in content,
    // and the row with nothing to say shows that this pair is not reported.
    QTest::newRow("the same photo twice") << Guasto([](Banco& banco, AmbienteProva&, const QTemporaryDir& disegni) {
        banco.Scheda().Posto(2)->CaricaFile(disegni.filePath(QStringLiteral("foto0.jpg")));
    }) << "I disegni 1 e 3 sono la stessa fotografia";
    // No change at all: the tale is typed without its photo.
    QTest::newRow("no author photo") << Guasto() << "Manca la fotografia dell'autore";
    QTest::newRow("a very dark picture") << disegno(3, scura) << "Il disegno 4 è molto scuro";
    QTest::newRow("a very blurred photo") << disegno(6, sfocata) << "La fotografia dell'autore è molto sfocata";
}

// One box lists what the child would see go wrong; Enter goes back to the tale and writes nothing,
// "Salva lo stesso" saves.
void ProvaFinestra::savingWithProblemsListsThemFirst()
{
    QFETCH(std::function<void(Banco&, AmbienteProva&, const QTemporaryDir&)>, guasto);
    QFETCH(QString, avviso);
    AmbienteProva ambiente;
    QTemporaryDir disegni;
    Banco banco(ambiente);
    banco.ScriviFiaba(ambiente, QStringLiteral("Il lupo"), disegni, !guasto);
    if (guasto) {
        // A fault may start the reading of a picture, so the page must be done reading before it
        // is saved; the check would otherwise look at the picture from before.
        guasto(banco, ambiente, disegni);
        QTRY_VERIFY_WITH_TIMEOUT(!banco.Scheda().InLettura(), Attesa);
    }
    const QStringList prima = Istantanea(ambiente.Cartella());
    ambiente.dialoghi.premiInvio = true;
    if (avviso.isEmpty()) {
        QVERIFY2(banco.Salva(), banco.Ultimo(ambiente).constData());
        QCOMPARE(ambiente.dialoghi.messaggi.size(), 0);
        return;
    }
    // Enter takes the default button, which here goes back to the tale: the save counts as not
    // done and the folder is unchanged.
    QVERIFY(!banco.Salva());
    QCOMPARE(ambiente.dialoghi.messaggi.size(), 1);
    const MessaggioMostrato box = ambiente.dialoghi.messaggi.constFirst();
    QCOMPARE(box.pulsanti, PulsantiMessaggio::SalvaLoStessoTorna);
    QVERIFY2(box.testo.contains(avviso), qPrintable(box.testo));
    // Only what is wrong is listed.
    QCOMPARE(box.testo.count(QStringLiteral("•")), 1);
    QCOMPARE(Istantanea(ambiente.Cartella()), prima);
    QVERIFY(banco.Scheda().Modificata());

    // The answer queued now is taken before the default, and the same save goes through with the
    // problem still there.
    ambiente.dialoghi.risposte = {RispostaMessaggio::Salva};
    QVERIFY2(banco.Salva(), banco.Ultimo(ambiente).constData());
    QVERIFY(LeggiFileFiaba(ambiente.Cartella() + QStringLiteral("/TESTI/ILLUPO.TXT")).fiaba);
}

// A warning that comes while the teacher types stands beside its part: no part's box, preview or
// picture place moves.
void ProvaFinestra::warningsBesideThePartsMoveNothing()
{
    AmbienteProva ambiente;
    Banco banco(ambiente);
    banco.finestra.resize(1366, 768);
    banco.finestra.show();
    QVERIFY(QTest::qWaitForWindowExposed(&banco.finestra));
    SchedaFiaba& scheda = banco.Scheda();
    const char* parti[6] = {"Uno", "Due", "Tre", "Quattro", "Cinque", "Sei"};
    for (int k = 0; k < 6; ++k)
        scheda.CampoBrano(k)->setPlainText(QLatin1String(parti[k]));
    // Thirteen rectangles in the page's own coordinates: box and preview of each part, and the
    // first picture place. Both position and size are kept, so a box that shrinks to make room is
    // noticed too.
    const auto posizioni = [&] {
        QList<QRect> dove;
        for (int k = 0; k < 6; ++k)
            dove << QRect(scheda.CampoBrano(k)->mapTo(&scheda, QPoint()), scheda.CampoBrano(k)->size())
                 << QRect(scheda.Anteprima(k)->mapTo(&scheda, QPoint()), scheda.Anteprima(k)->size());
        dove << QRect(scheda.Posto(0)->mapTo(&scheda, QPoint()), scheda.Posto(0)->size());
        return dove;
    };
    // Lets the layout settle, so that the first measure is not taken from a page still being
    // arranged. The same is done before the second.
    QApplication::processEvents();
    const QList<QRect> prima = posizioni();
    QCOMPARE(scheda.AvvisoBrano(2)->text(), QString());
    // Typed key by key, the warning coming at some key along the way.
    for (int volta = 0; volta < 3; ++volta)
        QTest::keyClicks(scheda.CampoBrano(2), QStringLiteral(" e poi ancora tante e tante parole che non stanno "
                                                              "dentro la piccola tessera delle frasi dei giochi"));
    // A second kind of warning beside another part, equal text, so that two warnings are up when
    // the positions are compared.
    scheda.CampoBrano(4)->setPlainText(QStringLiteral("Due"));
    QApplication::processEvents();
    QVERIFY(scheda.AvvisoBrano(2)->text().startsWith(QStringLiteral("✂")));
    QVERIFY(scheda.AvvisoBrano(4)->text().contains(QStringLiteral("uguale alla parte 2")));
    QVERIFY(scheda.AvvisoBrano(2)->isVisible());
    QCOMPARE(posizioni(), prima);
}

void ProvaFinestra::windowFirstOpensAtTheScreensSize_data()
{
    QTest::addColumn<QRect>("libero");
    QTest::addColumn<QRect>("finestra");
    QTest::addColumn<bool>("massimizzata");
    // The window takes at most 1920 by 1080. A screen with no more room than that is filled and
    // the window maximized; a larger one gets a window of that size in the middle: (2560 - 1920) /
    // 2 is 320. On the second screen the screen's own corner is added: 1920 + (3840 - 1920) / 2 is
    // 2880.
    QTest::newRow("old school screen") << QRect(0, 0, 1024, 728) << QRect(0, 0, 1024, 728) << true;
    QTest::newRow("laptop, panel at the top") << QRect(0, 32, 1366, 736) << QRect(0, 32, 1366, 736) << true;
    QTest::newRow("full HD") << QRect(0, 0, 1920, 1080) << QRect(0, 0, 1920, 1080) << true;
    QTest::newRow("wider than full HD") << QRect(0, 0, 2560, 1080) << QRect(320, 0, 1920, 1080) << false;
    QTest::newRow("4K, second screen") << QRect(1920, 0, 3840, 2160) << QRect(2880, 540, 1920, 1080) << false;
}

void ProvaFinestra::windowFirstOpensAtTheScreensSize()
{
    QFETCH(QRect, libero);
    QFETCH(QRect, finestra);
    QFETCH(bool, massimizzata);
    // The size is worked out from the free area alone, so screens of any shape can be tried
    // without having one.
    const MisuraFinestra misura = MisuraIniziale(libero);
    QCOMPARE(misura.geometria, finestra);
    QCOMPARE(misura.massimizzata, massimizzata);
}

void ProvaFinestra::windowComesBackAsTheTeacherLeftIt()
{
    AmbienteProva ambiente;
    {
        Banco banco(ambiente);
        // No size is remembered at this point, because init has cleared the settings, so the first
        // window opens maximized.
        banco.finestra.MostraAMisura();
        QTRY_VERIFY_WITH_TIMEOUT(banco.finestra.isMaximized(), Attesa);
        banco.finestra.showNormal();
        // Back to a normal window first, then a size of its own. The size is waited for, as the
        // window system may apply it later, and closing is what makes the window remember it.
        banco.finestra.setGeometry(QRect(40, 50, 1000, 650));
        QTRY_COMPARE_WITH_TIMEOUT(banco.finestra.geometry().size(), QSize(1000, 650), Attesa);
        QVERIFY(banco.finestra.close());
    }
    {
        Banco banco(ambiente);
        banco.finestra.MostraAMisura();
        QVERIFY(QTest::qWaitForWindowExposed(&banco.finestra));
        // The second window must take the remembered size and not the one for a first opening.
        // Only the size is compared, not the position.
        QVERIFY(!banco.finestra.isMaximized());
        QCOMPARE(banco.finestra.geometry().size(), QSize(1000, 650));
        banco.finestra.showMaximized();
        QTRY_VERIFY_WITH_TIMEOUT(banco.finestra.isMaximized(), Attesa);
        QVERIFY(banco.finestra.close());
    }
    // The third window follows one that was closed maximized, and must open maximized again.
    Banco banco(ambiente);
    banco.finestra.MostraAMisura();
    QTRY_VERIFY_WITH_TIMEOUT(banco.finestra.isMaximized(), Attesa);
}

void ProvaFinestra::picturePlacesAreInViewBesideTheParts_data()
{
    QTest::addColumn<QSize>("finestra");
    QTest::addColumn<bool>("compatti");
    // Less a panel and the window's title bar.
    QTest::newRow("full HD") << QSize(1920, 1014) << false;
    QTest::newRow("laptop") << QSize(1366, 706) << true;
}

// Beside the parts and in view, on a laptop as on a wide screen, and never a page that scrolls
// sideways.
void ProvaFinestra::picturePlacesAreInViewBesideTheParts()
{
    QFETCH(QSize, finestra);
    QFETCH(bool, compatti);
    AmbienteProva ambiente;
    Banco banco(ambiente);
    banco.finestra.setGeometry(QRect(QPoint(0, 0), finestra));
    banco.finestra.show();
    QVERIFY(QTest::qWaitForWindowExposed(&banco.finestra));
    QTRY_COMPARE_WITH_TIMEOUT(banco.finestra.geometry().size(), finestra, Attesa);
    // A scroll area holds its page inside a viewport, so the page's grandparent is the scroll
    // area. If another widget were put between them the cast would give null, and the next line
    // would say so.
    auto* scorrimento = qobject_cast<QScrollArea*>(banco.Scheda().parentWidget()->parentWidget());
    QVERIFY(scorrimento);
    const QWidget* vista = scorrimento->viewport();
    QTRY_VERIFY_WITH_TIMEOUT(banco.Scheda().width() <= vista->width(), Attesa);
    QVERIFY(!scorrimento->horizontalScrollBar()->isVisible());
    // The part of the page that can be seen, in the window's coordinates, the same that the places
    // are measured in below.
    const QRect visibile(vista->mapTo(&banco.finestra, QPoint()), vista->size());
    // The rightmost edge among the text boxes and their warnings. A picture place must start there
    // or further right, or it would lie over a part or its warning.
    int destraParti = 0;
    for (int k = 0; k < 6; ++k)
        for (const QWidget* parte : {static_cast<QWidget*>(banco.Scheda().CampoBrano(k)),
                                     static_cast<QWidget*>(banco.Scheda().AvvisoBrano(k))})
            destraParti = std::max(destraParti, parte->mapTo(&banco.finestra, QPoint(parte->width(), 0)).x());
    for (int k = 0; k < 6; ++k) {
        const QWidget* posto = banco.Scheda().Posto(k);
        const QRect dove(posto->mapTo(&banco.finestra, QPoint()), posto->size());
        // Only for a failure's message: tells which place was out of view and where it stood.
        const QString quale = QStringLiteral("picture %1 at %2,%3").arg(k + 1).arg(dove.x()).arg(dove.y());
        // Each place must be in view whole and without scrolling, and to the right of the parts.
        // This is asked of the six pictures; the author's photo is checked only for its form.
        QVERIFY2(visibile.contains(dove), qPrintable(quale));
        QVERIFY2(dove.left() >= destraParti, qPrintable(quale));
    }
    for (int k = 0; k < 7; ++k)
        QCOMPARE(banco.Scheda().Posto(k)->Compatto(), compatti);
    // A narrower window has them below the parts, as large as on a wide screen.
    banco.finestra.setGeometry(QRect(QPoint(0, 0), QSize(1100, 700)));
    QTRY_VERIFY_WITH_TIMEOUT(!banco.Scheda().DisegniAccanto(), Attesa);
    QVERIFY(!banco.Scheda().Posto(0)->Compatto());
    QTRY_VERIFY_WITH_TIMEOUT(banco.Scheda().width() <= vista->width(), Attesa);
    QVERIFY(!scorrimento->horizontalScrollBar()->isVisible());
}

// Makes the main function, with the application object that widgets need, and runs the class. The
// moc file included after it is needed because the class with Q_OBJECT is defined in this source
// file and not in a header.
QTEST_MAIN(ProvaFinestra)
#include "test_editor.moc"
