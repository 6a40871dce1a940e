// SPDX-License-Identifier: GPL-3.0-or-later
#include "authoring/class_page.h"
#include "authoring/editor_window.h"
#include "authoring/record_chart.h"
#include "authoring/record_page.h"
#include "record/record_store.h"
#include "record/school_record.h"
#include "tests/support/fakes.h"

#include <QChart>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QProcess>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <tuple>

// Drives the class page, the record page and the authoring window on record files in temporary
// folders, with fake dialogs giving the teacher's answers and keeping the messages shown. Rows
// built by Riga go straight into the file through RegistroDiProva, a page reads them back through
// the opener it was given, and the tests look at the filtered table, the chart, the exported files
// or the record reopened from disk. Reading ends with a signal, so a spy is set up before the page
// is shown and then waited on. Dialog answers have to be in place before the call that asks. The
// metatype declared here lets a data row carry a dialog answer.
Q_DECLARE_METATYPE(RispostaMessaggio)

namespace {

// One played game. The key is new at each call, so two games of the same child and tale stay
// separate rows. The file name comes from the first four characters of the title: "Cappuccetto
// Rosso" gives CAPP.TXT. Every row starts at the same moment, so a test that depends on dates must
// set inizio itself.
RigaRegistro Riga(const QString& bambino, const QString& fiaba, int esatti, int errati, double secondi, bool finita)
{
    return {.chiave = NuovaChiaveRiga(),
            .bambino = bambino,
            .titoloFiaba = fiaba,
            .fileFiaba = fiaba.left(4).toUpper() + QStringLiteral(".TXT"),
            .gioco = QStringLiteral("Form2"),
            .livello = 0,
            .esatti = esatti,
            .errati = errati,
            .secondi = secondi,
            .finita = finita,
            .inizio = QDateTime(QDate(2026, 10, 5), QTime(9, 0), Qt::UTC)};
}

// A record on a temporary file, opened on its thread the first time a page asks for it.
struct RegistroDiProva
{
    // The order of the members matters: the path is built from the folder, so the folder comes
    // first. Destruction runs the other way, closing the record before the folder and its files
    // are removed.
    QTemporaryDir cartella;
    QString percorso = cartella.filePath(QStringLiteral("registro.sqlite"));
    std::unique_ptr<RegistroScuola> registro;

    // Writes past the page, through an archive of its own that is closed on return. A failed
    // QVERIFY leaves only this helper: the test is marked as failed, but the caller goes on.
    void Scrivi(const QList<RigaRegistro>& righe)
    {
        ArchivioRegistro archivio(percorso);
        for (const RigaRegistro& riga : righe)
            QVERIFY(archivio.Scrivi(riga));
    }
    // The function returned keeps a pointer to this fixture, so the fixture must outlive the page
    // that holds it; the tests declare it before the page for that reason. Repeated calls give the
    // same record until registro is reset.
    std::function<RegistroScuola*()> Apri()
    {
        return [this] {
            if (!registro)
                registro = std::make_unique<RegistroScuola>(percorso, QString());
            return registro.get();
        };
    }
};

// Reads through the filter model and not the source model, so the cells come in the order shown
// and without the rows filtered out.
QStringList Colonna(const PaginaRegistro& pagina, int colonna)
{
    QStringList celle;
    for (int r = 0; r < pagina.Filtro()->rowCount(); ++r)
        celle << pagina.Filtro()->index(r, colonna).data().toString();
    return celle;
}

} // namespace

// QtTest runs the private slots as tests in the order declared. A slot ending in _data is not a
// test: it fills the table of rows for the test of the same name, so the two must be renamed
// together.
class ProvaRegistroStrumento : public QObject
{
    Q_OBJECT
private slots:
    void theClassIsListedWithPictogramsAndPhotos();
    void theTableSortsAndFilters();
    void hostileNamesAreShownAsWritten();
    void theExportOpensInAnItalianSpreadsheet();
    void thePdfPrintsTheRowsShownAsWritten();
    void aChildsWeeksAreChartedPerGame();
    void erasingAsksFirstAndNoKeepsEverything_data();
    void erasingAsksFirstAndNoKeepsEverything();
    void theToolOpensTheRecordOnlyWhenItsPagesAreShown();
    void theServerCheckSaysWhatIsWrongInItalian_data();
    void theServerCheckSaysWhatIsWrongInItalian();
};

void ProvaRegistroStrumento::theClassIsListedWithPictogramsAndPhotos()
{
    QVERIFY(PaginaClasse::Pittogrammi().size() >= 30);
    RegistroDiProva prova;
    DialoghiFinti dialoghi;
    PaginaClasse pagina(dialoghi, prova.Apri());
    // The spy has to exist before show(): it counts only the signals emitted after it was made,
    // and showing the page is what leads to the reading.
    QSignalSpy letta(&pagina, &PaginaClasse::ClasseLetta);
    pagina.show();
    QTRY_COMPARE(letta.count(), 1);
    QCOMPARE(pagina.Elenco()->count(), 0);

    // No name, no child.
    pagina.Aggiungi();
    QCOMPARE(dialoghi.messaggi.size(), 1);
    QCOMPARE(dialoghi.messaggi.at(0).testo, QStringLiteral("Scrivi il nome del bambino."));

    // The spaces around the name are there on purpose: the list must show "Giulia" without them.
    pagina.CampoNome()->setText(QStringLiteral("  Giulia "));
    // The picture is looked up by the data of the entry, not by its label or position, so
    // reordering the choices does not disturb the test.
    pagina.SceltaFigura()->setCurrentIndex(pagina.SceltaFigura()->findData(QStringLiteral("volpe")));
    pagina.Aggiungi();
    QTRY_COMPARE(pagina.Elenco()->count(), 1);
    QCOMPARE(pagina.Elenco()->item(0)->text(), QStringLiteral("Giulia"));
    QVERIFY(!pagina.Elenco()->item(0)->icon().isNull());

    QImage foto(2000, 1500, QImage::Format_RGB32);
    foto.fill(Qt::darkGreen);
    const QString percorsoFoto = prova.cartella.filePath(QStringLiteral("marco.jpg"));
    QVERIFY(foto.save(percorsoFoto, "JPEG"));
    // The file the fake dialog will hand to ScegliFoto. The photo is chosen before the name is
    // typed, and Aggiungi has to put both on the same child.
    dialoghi.file = {{percorsoFoto, QStringLiteral("marco.jpg")}};
    pagina.ScegliFoto();
    pagina.CampoNome()->setText(QStringLiteral("Marco"));
    pagina.Aggiungi();
    QTRY_COMPARE(pagina.Elenco()->count(), 2);

    // Taken off only after a Yes.
    pagina.Elenco()->setCurrentRow(0);
    // The same row is tried with both answers. Had the No already taken Giulia off, the list would
    // not end with Marco alone, as the record read back below requires.
    dialoghi.risposte = {RispostaMessaggio::No};
    pagina.Togli();
    QCOMPARE(dialoghi.messaggi.last().pulsanti, PulsantiMessaggio::SiNoPredefinitoNo);
    dialoghi.risposte = {RispostaMessaggio::Si};
    pagina.Togli();
    QTRY_COMPARE(pagina.Elenco()->count(), 1);
    // The record is closed before the file is opened again, so that what follows checks what
    // reached the disk and not what the page holds in memory.
    prova.registro.reset();

    ArchivioRegistro archivio(prova.percorso);
    const QList<BambinoClasse> bambini = archivio.Bambini();
    QCOMPARE(bambini.size(), 1);
    QCOMPARE(bambini.at(0).nome, QStringLiteral("Marco"));
    // The photo is kept small, as a card shows it, not as the phone took it.
    QImage tenuta;
    QVERIFY(tenuta.loadFromData(bambini.at(0).foto));
    // The longer side becomes 256 and the proportions stay: 1500 * 256 / 2000 = 192.
    QCOMPARE(tenuta.size(), QSize(256, 192));
}

void ProvaRegistroStrumento::theTableSortsAndFilters()
{
    RegistroDiProva prova;
    // Four games make three lines, since the page adds up the games of one child on one tale.
    // Marco is written first but must be listed last, so the order shown cannot be the order of
    // writing.
    prova.Scrivi({Riga(QStringLiteral("Marco"), QStringLiteral("Cappuccetto Rosso"), 5, 12, 100, true),
                  Riga(QStringLiteral("Giulia"), QStringLiteral("Cappuccetto Rosso"), 6, 1, 60, true),
                  Riga(QStringLiteral("Giulia"), QStringLiteral("Cappuccetto Rosso"), 2, 3, 30.5, false),
                  Riga(QStringLiteral("Giulia"), QStringLiteral("La lepre"), 6, 0, 45, true)});
    DialoghiFinti dialoghi;
    PaginaRegistro pagina(dialoghi, prova.Apri(), [] { return QString(); });
    QSignalSpy letto(&pagina, &PaginaRegistro::RegistroLetto);
    pagina.show();
    QTRY_COMPARE(letto.count(), 1);
    QCOMPARE(Colonna(pagina, PaginaRegistro::Bambino),
             (QStringList{QStringLiteral("Giulia"), QStringLiteral("Giulia"), QStringLiteral("Marco")}));
    const QList<RiepilogoFiaba> mostrate = pagina.Mostrate();
    // Giulia's two games of Cappuccetto Rosso added up: one finished out of two, 6 + 2 = 8 right
    // and 1 + 3 = 4 wrong. The unfinished game counts in the totals too.
    QCOMPARE(mostrate.at(0).partite, 2);
    QCOMPARE(mostrate.at(0).finite, 1);
    QCOMPARE(mostrate.at(0).esatti, 8);
    QCOMPARE(mostrate.at(0).errati, 4);
    // 60 + 30.5 = 90.5 seconds, shown rounded to 91, that is 1:31. Cutting off the half would give
    // 1:30.
    QCOMPARE(Colonna(pagina, PaginaRegistro::Tempo).at(0), QStringLiteral("1:31"));

    // By number, not by text: 12 comes after 4.
    pagina.Tabella()->sortByColumn(PaginaRegistro::Errati, Qt::DescendingOrder);
    QCOMPARE(Colonna(pagina, PaginaRegistro::Errati),
             (QStringList{QStringLiteral("12"), QStringLiteral("4"), QStringLiteral("0")}));

    // Typed in capitals to check that the filter ignores case. It looks at the tale as well as at
    // the child: no child here has "lepre" in the name.
    QTest::keyClicks(pagina.CampoFiltro(), QStringLiteral("LEPRE"));
    QCOMPARE(Colonna(pagina, PaginaRegistro::Fiaba), QStringList{QStringLiteral("La lepre")});
    pagina.CampoFiltro()->clear();
    QCOMPARE(pagina.Filtro()->rowCount(), 3);
}

void ProvaRegistroStrumento::hostileNamesAreShownAsWritten()
{
    // Each name tries a different way of being spoiled: SQL quoting, sheer length, characters
    // outside the basic plane with a skin tone modifier, right-to-left text with direction
    // controls, and HTML tags with an entity.
    const QStringList nomi = {QStringLiteral("Bobby'); DROP TABLE partite; --"), QString(10000, QChar(u'è')),
                              QStringLiteral("Zoe 🦊👧🏽"), QStringLiteral("مريم \u202Eàtrebil\u202C"),
                              QStringLiteral("<b>Gigi</b> &amp;")};
    RegistroDiProva prova;
    QList<RigaRegistro> righe;
    for (const QString& nome : nomi)
        righe << Riga(nome, nome, 1, 1, 10, true);
    prova.Scrivi(righe);
    DialoghiFinti dialoghi;
    PaginaRegistro pagina(dialoghi, prova.Apri(), [] { return QString(); });
    QSignalSpy letto(&pagina, &PaginaRegistro::RegistroLetto);
    pagina.show();
    QTRY_COMPARE(letto.count(), 1);
    QStringList mostrati = Colonna(pagina, PaginaRegistro::Bambino);
    QStringList attesi = nomi;
    // Both lists are sorted the same way because only the text matters here, not where the page
    // places such names.
    mostrati.sort();
    attesi.sort();
    QCOMPARE(mostrati, attesi);
    QCOMPARE(Colonna(pagina, PaginaRegistro::Fiaba).size(), nomi.size());
}

void ProvaRegistroStrumento::theExportOpensInAnItalianSpreadsheet()
{
    const QList<RiepilogoFiaba> righe = {{.bambino = QStringLiteral("Giulia"),
                                          .titoloFiaba = QStringLiteral("Cappuccetto; il lupo"),
                                          .fileFiaba = QStringLiteral("CAPP.TXT"),
                                          .partite = 2,
                                          .finite = 1,
                                          .esatti = 8,
                                          .errati = 4,
                                          .secondi = 90},
                                         {.bambino = QStringLiteral("Dell'Acqua \"Gigi\""),
                                          .titoloFiaba = QStringLiteral("Città"),
                                          .fileFiaba = QStringLiteral("CITT.TXT"),
                                          .partite = 1,
                                          .finite = 1,
                                          .esatti = 6,
                                          .errati = 0,
                                          .secondi = 75000}};
    // The byte order mark tells a spreadsheet that the text is UTF-8, and the semicolon separates
    // fields because the comma is the Italian decimal sign. A field holding a semicolon or a quote
    // is quoted, with inner quotes doubled. Minutes are seconds / 60 with one decimal and no
    // thousands mark: 90 gives 1,5 and 75000 gives 1250,0. The literal is split after \xBF because
    // the "Ba" of "Bambino" would otherwise be read as more hex digits.
    QCOMPARE(TestoCsv(righe), QByteArray("\xEF\xBB\xBF"
                                         "Bambino;Fiaba;File;Partite;Finite;Esatti;Errati;Minuti\r\n"
                                         "Giulia;\"Cappuccetto; il lupo\";CAPP.TXT;2;1;8;4;1,5\r\n"
                                         "\"Dell'Acqua \"\"Gigi\"\"\";Citt\xC3\xA0;CITT.TXT;1;1;6;0;1250,0\r\n"));

    RegistroDiProva prova;
    prova.Scrivi({Riga(QStringLiteral("Giulia"), QStringLiteral("La lepre"), 6, 0, 45, true),
                  Riga(QStringLiteral("Marco"), QStringLiteral("La lepre"), 6, 2, 45, true)});
    DialoghiFinti dialoghi;
    PaginaRegistro pagina(dialoghi, prova.Apri(), [] { return QString(); });
    QSignalSpy letto(&pagina, &PaginaRegistro::RegistroLetto);
    pagina.show();
    QTRY_COMPARE(letto.count(), 1);
    QTest::keyClicks(pagina.CampoFiltro(), QStringLiteral("marco"));
    const QString csv = prova.cartella.filePath(QStringLiteral("classe.csv"));
    // The path the fake save dialog will return; it must be set before Esporta asks for it.
    dialoghi.fileSalvati = {{csv, QStringLiteral("classe.csv")}};
    pagina.Esporta();
    QFile file(csv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // What is shown is what is exported.
    QCOMPARE(file.readAll(), TestoCsv(pagina.Mostrate()));
    // Without this count the comparison above would also hold if the filter had done nothing and
    // both rows had been exported.
    QCOMPARE(pagina.Mostrate().size(), 1);
    QVERIFY(dialoghi.messaggi.isEmpty());
}

void ProvaRegistroStrumento::thePdfPrintsTheRowsShownAsWritten()
{
    // The text of the PDF is read back with an outside program. Where it is missing the test is
    // skipped, not failed.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    RegistroDiProva prova;
    // The name looks like markup and must be printed with its tags, not turned into bold type. The
    // 125 seconds are expected as 2:05.
    prova.Scrivi({Riga(QStringLiteral("<b>Gigi</b> & Zoe"), QStringLiteral("La lepre"), 6, 3, 125, true),
                  Riga(QStringLiteral("Marco"), QStringLiteral("Cappuccetto"), 6, 2, 45, true)});
    DialoghiFinti dialoghi;
    PaginaRegistro pagina(dialoghi, prova.Apri(), [] { return QString(); });
    QSignalSpy letto(&pagina, &PaginaRegistro::RegistroLetto);
    pagina.show();
    QTRY_COMPARE(letto.count(), 1);
    QTest::keyClicks(pagina.CampoFiltro(), QStringLiteral("lepre"));
    const QString pdf = prova.cartella.filePath(QStringLiteral("registro.pdf"));
    dialoghi.fileSalvati = {{pdf, QStringLiteral("registro.pdf")}};
    pagina.EsportaPdf();
    QVERIFY(dialoghi.messaggi.isEmpty());
    QProcess lettore;
    // The final dash sends the text to standard output, and -layout keeps the cells of a row on
    // one line.
    lettore.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY(lettore.waitForFinished(60000));
    const QString testo = QString::fromUtf8(lettore.readAllStandardOutput());
    QVERIFY2(testo.contains(QStringLiteral("<b>Gigi</b> & Zoe")), qPrintable(testo));
    QVERIFY(testo.contains(QStringLiteral("2:05")));
    QVERIFY(testo.contains(QStringLiteral("Esatti")));
    // Marco's row is hidden by the filter, so it must be missing from the print too.
    QVERIFY(!testo.contains(QStringLiteral("Marco")));
}

void ProvaRegistroStrumento::aChildsWeeksAreChartedPerGame()
{
    QList<RigaRegistro> righe;
    // Monday 5 and Sunday 11 October are one week; Monday 12 the next.
    for (const auto& [giorno, gioco, esatti, errati] :
         {std::tuple{5, "Form2", 6, 4}, std::tuple{11, "Form2", 6, 2}, std::tuple{12, "Form2", 6, 1},
          std::tuple{12, "FormPuzzle", 0, 0}}) {
        // All these games are Giulia's on one tale, so only the game and the day set them apart.
        RigaRegistro riga = Riga(QStringLiteral("Giulia"), QStringLiteral("La lepre"), esatti, errati, 60, true);
        riga.gioco = QString::fromLatin1(gioco);
        riga.inizio = QDateTime(QDate(2026, 10, giorno), QTime(10, 0), Qt::UTC);
        righe << riga;
    }
    // Marco plays in the same first week with 9 errors. If his game slipped into Giulia's chart,
    // the first point of the wrong answers would be 15 and not 6.
    righe << Riga(QStringLiteral("Marco"), QStringLiteral("La lepre"), 6, 9, 60, true);
    RegistroDiProva prova;
    prova.Scrivi(righe);
    DialoghiFinti dialoghi;
    PaginaRegistro pagina(dialoghi, prova.Apri(), [] { return QString(); });
    QSignalSpy letto(&pagina, &PaginaRegistro::RegistroLetto);
    QSignalSpy grafico(&pagina, &PaginaRegistro::GraficoMostrato);
    pagina.show();
    QTRY_COMPARE(letto.count(), 1);
    // Making a row current is what asks for the chart. Row 0 is Giulia's, and the chart arrives
    // later with its own signal.
    pagina.Tabella()->setCurrentIndex(pagina.Filtro()->index(0, PaginaRegistro::Bambino));
    QTRY_COMPARE(grafico.count(), 1);
    const QList<QAbstractSeries*> serie = pagina.Grafico()->Grafico()->series();
    // Two games with two lines each, right answers before wrong ones. The puzzle has its pair even
    // though both its counts are 0.
    QCOMPARE(serie.size(), 4);
    auto* giusti = qobject_cast<QLineSeries*>(serie.at(0));
    auto* sbagliati = qobject_cast<QLineSeries*>(serie.at(1));
    QCOMPARE(giusti->name(), QStringLiteral("abbina le immagini alle parole, giusti"));
    QCOMPARE(sbagliati->name(), QStringLiteral("abbina le immagini alle parole, sbagliati"));
    QCOMPARE(giusti->count(), 2);
    // The games of the 5th and the 11th fall in one point: 6 + 6 = 12 right and 4 + 2 = 6 wrong.
    // The game of the 12th stands alone in the second, with 1 wrong.
    QCOMPARE(giusti->at(0).y(), 12.0);
    QCOMPARE(sbagliati->at(0).y(), 6.0);
    QCOMPARE(sbagliati->at(1).y(), 1.0);
    // The x axis holds milliseconds since the epoch, so the value is turned back into a UTC date
    // before comparing.
    QCOMPARE(QDateTime::fromMSecsSinceEpoch(qint64(giusti->at(1).x()), Qt::UTC).date(), QDate(2026, 10, 12));
    QCOMPARE(qobject_cast<QLineSeries*>(serie.at(2))->name(), QStringLiteral("puzzle, giusti"));
    QVERIFY(pagina.Grafico()->Grafico()->title().startsWith(QStringLiteral("Giulia")));
}

void ProvaRegistroStrumento::erasingAsksFirstAndNoKeepsEverything_data()
{
    QTest::addColumn<bool>("tutto");
    QTest::addColumn<RispostaMessaggio>("risposta");
    // The children expected afterwards, both in the class list and among the games played.
    QTest::addColumn<QStringList>("restano");
    const QStringList entrambi = {QStringLiteral("Giulia"), QStringLiteral("Marco")};
    QTest::newRow("one child, No") << false << RispostaMessaggio::No << entrambi;
    QTest::newRow("one child, Yes") << false << RispostaMessaggio::Si << QStringList{QStringLiteral("Marco")};
    QTest::newRow("everything, No") << true << RispostaMessaggio::No << entrambi;
    QTest::newRow("everything, Yes") << true << RispostaMessaggio::Si << QStringList();
}

void ProvaRegistroStrumento::erasingAsksFirstAndNoKeepsEverything()
{
    QFETCH(bool, tutto);
    QFETCH(RispostaMessaggio, risposta);
    QFETCH(QStringList, restano);
    RegistroDiProva prova;
    prova.Scrivi({Riga(QStringLiteral("Giulia"), QStringLiteral("La lepre"), 6, 0, 45, true),
                  Riga(QStringLiteral("Giulia"), QStringLiteral("Cappuccetto"), 6, 0, 45, true),
                  Riga(QStringLiteral("Marco"), QStringLiteral("La lepre"), 6, 2, 45, true)});
    {
        // The children are added to the class apart from their games, so that the test can tell
        // whether erasing reaches both. The block closes this archive before the page opens the
        // record.
        ArchivioRegistro archivio(prova.percorso);
        archivio.AggiungiBambino(
            {.id = 0, .nome = QStringLiteral("Giulia"), .pittogramma = {}, .foto = {}, .chiave = {}});
        archivio.AggiungiBambino(
            {.id = 0, .nome = QStringLiteral("Marco"), .pittogramma = {}, .foto = {}, .chiave = {}});
    }
    DialoghiFinti dialoghi;
    PaginaRegistro pagina(dialoghi, prova.Apri(), [] { return QString(); });
    QSignalSpy letto(&pagina, &PaginaRegistro::RegistroLetto);
    pagina.show();
    QTRY_COMPARE(letto.count(), 1);
    // CancellaBambino works on the child of the current row; row 0 is one of Giulia's two.
    pagina.Tabella()->setCurrentIndex(pagina.Filtro()->index(0, PaginaRegistro::Bambino));
    dialoghi.risposte = {risposta};
    if (tutto)
        pagina.CancellaTutto();
    else
        pagina.CancellaBambino();
    QCOMPARE(dialoghi.messaggi.size(), 1);
    QCOMPARE(dialoghi.messaggi.at(0).pulsanti, PulsantiMessaggio::SiNoPredefinitoNo);
    // Only the shared beginning is compared, as one check serves both the question about a child
    // and the one about everything.
    QVERIFY(dialoghi.messaggi.at(0).testo.startsWith(QStringLiteral("Cancellare tutt")));
    // After a Yes the page reads the record again, and that second signal shows that the erasing
    // is over before the record is closed below. After a No there is no new reading to wait for.
    if (risposta == RispostaMessaggio::Si)
        QTRY_COMPARE(letto.count(), 2);
    prova.registro.reset();
    ArchivioRegistro archivio(prova.percorso);
    QStringList bambini;
    for (const BambinoClasse& bambino : archivio.Bambini())
        bambini << bambino.nome;
    QCOMPARE(bambini, restano);
    // A set, because Giulia has two games and would otherwise be counted twice.
    QSet<QString> conPartite;
    for (const RigaRegistro& riga : archivio.Righe())
        conPartite << riga.bambino;
    QCOMPARE(conPartite, QSet<QString>(restano.begin(), restano.end()));
}

void ProvaRegistroStrumento::theToolOpensTheRecordOnlyWhenItsPagesAreShown()
{
    QTemporaryDir dati;
    QTemporaryDir utente;
    const QByteArray prima = qgetenv("XDG_DATA_HOME");
    // On Linux, Qt takes the user's data folder from this variable. It is set before the window is
    // built, so that the record is looked for in the temporary folder and not in that of whoever
    // runs the tests.
    qputenv("XDG_DATA_HOME", QFile::encodeName(utente.path()));
    {
        DialoghiFinti dialoghi;
        FinestraAutore finestra(dati.path(), dialoghi, [](const QString&) { return true; });
        finestra.show();
        // Waiting until the window is idle gives the next check its worth: the file is still
        // missing after the opening work is done, not merely before it had time to appear.
        QTRY_VERIFY(!finestra.Occupata());
        QVERIFY(!QFile::exists(PercorsoRegistro()));
        auto* classe = finestra.Pagine()->findChild<PaginaClasse*>();
        QVERIFY(classe);
        QSignalSpy letta(classe, &PaginaClasse::ClasseLetta);
        finestra.Pagine()->setCurrentWidget(classe);
        QTRY_COMPARE(letta.count(), 1);
        QVERIFY(QFile::exists(PercorsoRegistro()));
        QVERIFY(PercorsoRegistro().startsWith(utente.path()));
    }
    // A null value means that the variable was not set at all, which differs from set but empty,
    // so it is removed and not set to nothing.
    if (prima.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", prima);
}

void ProvaRegistroStrumento::theServerCheckSaysWhatIsWrongInItalian_data()
{
    // Both cases are settled before any server is reached: in one there is no service to look up,
    // in the other the services file does not describe it.
    QTest::addColumn<QString>("servizio");
    QTest::addColumn<QString>("messaggio");
    QTest::newRow("no service set") << QString()
                                    << QStringLiteral("Nelle impostazioni manca il servizio del registro: scrivi in "
                                                      "\"Servizio del registro\" il nome del servizio PostgreSQL della "
                                                      "scuola.");
    QTest::newRow("unknown service") << QStringLiteral("nessuno")
                                     << QStringLiteral("Il servizio \"nessuno\" non è descritto nel file dei servizi "
                                                       "di PostgreSQL (~/.pg_service.conf o PGSERVICEFILE).");
}

void ProvaRegistroStrumento::theServerCheckSaysWhatIsWrongInItalian()
{
    QFETCH(QString, servizio);
    QFETCH(QString, messaggio);
    RegistroDiProva prova;
    const QString servizi = prova.cartella.filePath(QStringLiteral("servizi.conf"));
    QFile file(servizi);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file describes only "altro", so looking up "nessuno" finds the file but not the service.
    // A host that begins with a slash is a socket folder to libpq, so even this entry names no
    // machine on the network.
    file.write("[altro]\nhost=/nessuna/cartella\n");
    file.close();
    // libpq reads the services file from this variable, so it must be set before ProvaServer. It
    // is removed only once the answer has come, because the check may still need it until then.
    qputenv("PGSERVICEFILE", QFile::encodeName(servizi));
    DialoghiFinti dialoghi;
    PaginaRegistro pagina(dialoghi, prova.Apri(), [servizio] { return servizio; });
    QSignalSpy provato(&pagina, &PaginaRegistro::ServerProvato);
    // The page is not shown here, as the check does not depend on the table having been read.
    pagina.ProvaServer();
    QTRY_COMPARE(provato.count(), 1);
    qunsetenv("PGSERVICEFILE");
    QCOMPARE(dialoghi.messaggi.size(), 1);
    QCOMPARE(dialoghi.messaggi.at(0).testo, messaggio);
}

QTEST_MAIN(ProvaRegistroStrumento)
#include "test_record_tool.moc"
