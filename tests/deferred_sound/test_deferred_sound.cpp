// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/deferred_sound.h"
#include "platform/log_categories.h"
#include "platform/module_search.h"
#include "platform/sound.h"
#include "tests/support/fakes.h"
#include "tests/support/log_capture.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

#include <memory>

// Checks how the sound service is loaded late and what happens when it can't be. SuonoDifferito is
// given a loader and an alert: the loader runs once, at the first cue or after the window's first
// paint, whichever comes first, and later cues go to the loaded service or, without one, to the
// alert. Most of those tests use a scripted service; others try the real module search, the module
// loader and SuonoQt. Wherever something falls back, the captured log lines are compared, so
// changing a message means changing it here too.
class ProvaSuonoDifferito : public QObject
{
    Q_OBJECT
private slots:
    void cuesReachTheServiceLoadedOnceAtTheFirstCue();
    void loadWaitsForTheWindowsFirstPaint();
    void cueBeforeThePaintLoadsAtOnceAndThePaintLoadsNothingMore();
    void withoutTheModuleEveryCueGivesTheAlertAndTheLoadIsNotRetried();
    void loaderRefusesWhatIsNotTheSoundModule_data();
    void loaderRefusesWhatIsNotTheSoundModule();
    void builtModuleGivesTheQtSound();
    void moduleIsLookedForBesideTheExecutableThenWhereThePackageInstallsIt_data();
    void moduleIsLookedForBesideTheExecutableThenWhereThePackageInstallsIt();
    void cueTheServiceWillNotPlayBeepsAndSaysWhy_data();
    void cueTheServiceWillNotPlayBeepsAndSaysWhy();
    void fallbacksPrintNothingUntilTheirCategoryIsTurnedOn();
};

namespace {
// Makes a scripted sound service and counts the loads and the alerts.
struct Banco
{
    // Counts calls to the loader, including those that give no service.
    int caricamenti = 0;
    int allarmi = 0;
    // Only borrowed: the SuonoDifferito that received the service owns it, so this pointer is good
    // only while that object lives.
    SuonoFinto* caricato = nullptr;
    // Set by the loader to what the watched window had done by then.
    bool dipintaAlCaricamento = false;
    // Points to the flag of the widget being watched, or stays null when a test does not care
    // about painting.
    const bool* dipinta = nullptr;
    // Must be set before the first load, because the loader reads it when it runs.
    bool moduloMancante = false;

    // Both functions keep a pointer to this Banco, which must therefore stay in place and outlive
    // the object returned. The tests declare it first, so it is destroyed last.
    SuonoDifferito Crea()
    {
        return SuonoDifferito(
            [this]() -> std::unique_ptr<Suono> {
                // Counted before the check for a missing module, so that a retry after a failure
                // would show.
                ++caricamenti;
                // The flag is read at the moment of loading. Read after the test's wait, it would
                // be true even if the load had come before the paint.
                dipintaAlCaricamento = dipinta && *dipinta;
                if (moduloMancante)
                    return nullptr;
                auto suono = std::make_unique<SuonoFinto>();
                // The plain pointer is taken before ownership passes to the caller.
                caricato = suono.get();
                return suono;
            },
            [this] { ++allarmi; });
    }
};

// Notes its own paint.
class Dipinto : public QWidget
{
public:
    using QWidget::QWidget;
    // A test may set it back to false to wait for a further paint.
    bool dipinta = false;

protected:
    // Only records that the event came; nothing is drawn.
    void paintEvent(QPaintEvent*) override { dipinta = true; }
};

// As a screen is made: a background entirely covered by an opaque child, so that the window
// itself gets no paint event.
class FinestraDipinta : public Dipinto
{
public:
    // The child is given this window as its parent, so Qt deletes it along with the window.
    FinestraDipinta() : copertura(new Dipinto(this))
    {
        // Filling its own background makes the child opaque, which lets Qt skip painting the
        // window beneath it.
        copertura->setAutoFillBackground(true);
        resize(200, 100);
        // Comes after the resize, so that the child covers the full 200 by 100 area.
        copertura->setGeometry(rect());
    }
    // The tests watch this child's flag, since the window's own would stay false.
    Dipinto* copertura;
};
} // namespace

void ProvaSuonoDifferito::cuesReachTheServiceLoadedOnceAtTheFirstCue()
{
    Banco banco;
    SuonoDifferito suono = banco.Crea();
    // Making the object must not load anything yet.
    QCOMPARE(banco.caricamenti, 0);
    QCOMPARE(suono.Caricato(), nullptr);
    suono.SuonaWav(QStringLiteral("/dati/suoni/si1.wav"));
    suono.SuonaWav(QStringLiteral("/dati/suoni/no.wav"));
    QCOMPARE(banco.caricamenti, 1);
    // Stops the test here if nothing was loaded, before the pointer is used below.
    QVERIFY(banco.caricato);
    QCOMPARE(suono.Caricato(), banco.caricato);
    // The first cue, which caused the load, must be played as well and not lost.
    QCOMPARE(banco.caricato->suonati,
             QStringList({QStringLiteral("/dati/suoni/si1.wav"), QStringLiteral("/dati/suoni/no.wav")}));
    QCOMPARE(banco.allarmi, 0);
}

void ProvaSuonoDifferito::loadWaitsForTheWindowsFirstPaint()
{
    Banco banco;
    FinestraDipinta finestra;
    // Lets the loader note whether the covering child had been painted by then.
    banco.dipinta = &finestra.copertura->dipinta;
    SuonoDifferito suono = banco.Crea();
    // Asked for before the window is shown, so that its first paint cannot be missed.
    suono.CaricaDopoPrimoDisegno(&finestra);
    finestra.show();
    // Showing the window must not load by itself; the load belongs to the event loop, which has
    // not run yet.
    QCOMPARE(banco.caricamenti, 0);
    // Runs the event loop until the load happens, for at most 20 seconds, to allow for a slow
    // machine.
    QTRY_COMPARE_WITH_TIMEOUT(banco.caricamenti, 1, 20000);
    QVERIFY(banco.dipintaAlCaricamento);
    // Later paints load nothing more.
    finestra.copertura->dipinta = false;
    // This only schedules a paint, so the next line runs the event loop until it has taken place.
    finestra.copertura->update();
    QTRY_VERIFY(finestra.copertura->dipinta);
    suono.SuonaWav(QStringLiteral("/dati/suoni/si2.wav"));
    QCOMPARE(banco.caricamenti, 1);
    QCOMPARE(banco.caricato->suonati, QStringList{QStringLiteral("/dati/suoni/si2.wav")});
}

void ProvaSuonoDifferito::cueBeforeThePaintLoadsAtOnceAndThePaintLoadsNothingMore()
{
    Banco banco;
    FinestraDipinta finestra;
    SuonoDifferito suono = banco.Crea();
    suono.CaricaDopoPrimoDisegno(&finestra);
    // The window is not shown yet, so no paint can have started the load: the cue has to do it
    // within this call.
    suono.SuonaWav(QStringLiteral("/dati/suoni/si3.wav"));
    QCOMPARE(banco.caricamenti, 1);
    QCOMPARE(banco.caricato->suonati, QStringList{QStringLiteral("/dati/suoni/si3.wav")});
    // The request to load after the paint is still standing, and must now find the service already
    // there.
    finestra.show();
    QTRY_VERIFY_WITH_TIMEOUT(finestra.copertura->dipinta, 20000);
    // Whatever the paint queued has run once the loop has turned again.
    QCoreApplication::processEvents();
    QCOMPARE(banco.caricamenti, 1);
    QCOMPARE(banco.allarmi, 0);
}

void ProvaSuonoDifferito::withoutTheModuleEveryCueGivesTheAlertAndTheLoadIsNotRetried()
{
    Banco banco;
    banco.moduloMancante = true;
    SuonoDifferito suono = banco.Crea();
    const RegistroCatturato registro(true);
    // A load asked for in advance fails without an alert: the three cues that follow account for
    // all three alerts, and the count of loads stays at 1.
    suono.Carica();
    suono.SuonaWav(QStringLiteral("/dati/suoni/si1.wav"));
    suono.SuonaWav(QStringLiteral("/dati/suoni/si1.wav"));
    suono.SuonaWav(QStringLiteral("/dati/suoni/no.wav"));
    QCOMPARE(banco.caricamenti, 1);
    QCOMPARE(banco.allarmi, 3);
    QCOMPARE(suono.Caricato(), nullptr);
    // Every cue writes its own line, even when the same file is asked for twice.
    QCOMPARE(registro.Righe(), QStringList({
                                   QStringLiteral("valdorsa.suono: cue /dati/suoni/si1.wav beeps: no sound module"),
                                   QStringLiteral("valdorsa.suono: cue /dati/suoni/si1.wav beeps: no sound module"),
                                   QStringLiteral("valdorsa.suono: cue /dati/suoni/no.wav beeps: no sound module"),
                               }));
}

void ProvaSuonoDifferito::loaderRefusesWhatIsNotTheSoundModule_data()
{
    QTest::addColumn<QString>("percorso");
    QTest::addColumn<QByteArray>("contenuto");
    QTest::addColumn<bool>("esiste");
    QTest::newRow("missing file") << QStringLiteral("manca/libvaldorsa_suono.so") << QByteArray() << false;
    QTest::newRow("text file under the module's name")
        << QStringLiteral("libvaldorsa_suono.so") << QByteArray("non una libreria\n") << true;
    // The literal is split after \x7f because a hex escape takes in every hex digit that follows,
    // and the E of ELF is one.
    QTest::newRow("truncated ELF") << QStringLiteral("libvaldorsa_suono.so")
                                   << QByteArray("\x7f"
                                                 "ELF\x02\x01\x01")
                                   << true;
    // A real library, but not ours: it has no factory.
    QTest::newRow("library without the factory")
        << QLibraryInfo::path(QLibraryInfo::LibrariesPath) + QStringLiteral("/libQt6Test.so.6") << QByteArray() << true;
}

void ProvaSuonoDifferito::loaderRefusesWhatIsNotTheSoundModule()
{
    QFETCH(QString, percorso);
    QFETCH(QByteArray, contenuto);
    QFETCH(bool, esiste);
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    // Relative names are placed in the temporary folder, while the Qt library's absolute path is
    // used as it is.
    if (QDir::isRelativePath(percorso))
        percorso = cartella.filePath(percorso);
    // Empty contents mean that nothing is written: the file is either meant to be missing or is
    // the real library, which must not be touched.
    if (!contenuto.isEmpty()) {
        // The file is closed at the end of this block, so its contents are on disk before the
        // loader opens it.
        QFile file(percorso);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contenuto);
    }
    // Checks the row's own premise. If the Qt library were not at that path, its row would pass
    // merely as another missing file.
    QCOMPARE(QFile::exists(percorso), esiste);
    const RegistroCatturato registro(true);
    QCOMPARE(CaricaModuloSuono(percorso), nullptr);
    const QStringList righe = registro.Righe();
    // One refusal gives one line, and the size is checked before the first line is read.
    QCOMPARE(righe.size(), 1);
    // The reason in the middle differs from row to row, so only the start, with the path, and the
    // ending are compared.
    QVERIFY2(righe[0].startsWith(QStringLiteral("valdorsa.suono: module %1 ").arg(percorso))
                 && righe[0].endsWith(QStringLiteral(" - running without it")),
             qPrintable(righe[0]));
}

void ProvaSuonoDifferito::builtModuleGivesTheQtSound()
{
    // The path of the built module comes from a macro that the build has to define as a string
    // literal.
    const std::unique_ptr<Suono> suono = CaricaModuloSuono(QStringLiteral(VALDORSA_MODULO_COSTRUITO));
    QVERIFY(suono);
    // The loader gives back a plain Suono. The cast reaches its QObject side, whose meta-object
    // tells the real class name, and gives null if there is none.
    const auto* oggetto = dynamic_cast<const QObject*>(suono.get());
    QVERIFY(oggetto);
    QCOMPARE(oggetto->metaObject()->className(), "SuonoQt");
}

void ProvaSuonoDifferito::moduleIsLookedForBesideTheExecutableThenWhereThePackageInstallsIt_data()
{
    QTest::addColumn<bool>("accanto");
    QTest::addColumn<bool>("installato");
    QTest::addColumn<QString>("trovato");
    // With the module in both places, the folder beside the executable wins.
    QTest::newRow("in both") << true << true << QStringLiteral("accanto");
    QTest::newRow("beside the executable only") << true << false << QStringLiteral("accanto");
    QTest::newRow("installed only") << false << true << QStringLiteral("installato");
    // An empty expected name marks the row where nothing is found.
    QTest::newRow("in neither") << false << false << QString();
}

void ProvaSuonoDifferito::moduleIsLookedForBesideTheExecutableThenWhereThePackageInstallsIt()
{
    QFETCH(bool, accanto);
    QFETCH(bool, installato);
    QFETCH(QString, trovato);
    // The program's own order, with its folders standing in for them.
    const QStringList cartelleVere = CartelleModuli();
    // The size is checked before the two entries are read by index.
    QCOMPARE(cartelleVere.size(), 2);
    QCOMPARE(cartelleVere[0], QCoreApplication::applicationDirPath() + QStringLiteral("/moduli"));
    // The installation prefix may vary, so only an absolute path and its fixed ending are
    // required.
    QVERIFY2(QDir::isAbsolutePath(cartelleVere[1]) && cartelleVere[1].endsWith(QStringLiteral("/lib/valdorsa/moduli")),
             qPrintable(cartelleVere[1]));

    QTemporaryDir radice;
    QVERIFY(radice.isValid());
    const QString nome = QStringLiteral("libvaldorsa_suono.so");
    for (const auto& [cartella, presente] :
         {std::pair{QStringLiteral("accanto"), accanto}, std::pair{QStringLiteral("installato"), installato}}) {
        // Both folders are made in every row; only the module file may be missing from them.
        QVERIFY(QDir(radice.path()).mkpath(cartella));
        QFile modulo(radice.filePath(cartella + u'/' + nome));
        // Opening for writing creates an empty file, which is enough for a test of the search,
        // since the found module is not loaded here.
        if (presente)
            QVERIFY(modulo.open(QIODevice::WriteOnly));
    }
    const QStringList cartelle = {radice.filePath(QStringLiteral("accanto")),
                                  radice.filePath(QStringLiteral("installato"))};

    const RegistroCatturato registro(true);
    const QString percorso = CercaModulo(nome, cartelle, RegistroSuono());
    if (trovato.isEmpty()) {
        // A failed search gives an empty path and one line naming every folder tried, in order.
        QCOMPARE(percorso, QString());
        QCOMPARE(registro.Righe(),
                 QStringList(QStringLiteral("valdorsa.suono: module %1 is in none of %2, %3 - running "
                                            "without it")
                                 .arg(nome, cartelle[0], cartelle[1])));
        // And the program then runs on the alert, with nothing more said of the module.
        QCOMPARE(CaricaModuloSuono(percorso), nullptr);
        // The loader takes the empty path quietly. The search has already explained the absence,
        // so a second line would only repeat it.
        QCOMPARE(registro.Righe().size(), 1);
        return;
    }
    QCOMPARE(percorso, radice.filePath(trovato + u'/' + nome));
    // Finding the module is the normal case and leaves no line.
    QCOMPARE(registro.Righe(), QStringList());
}

void ProvaSuonoDifferito::cueTheServiceWillNotPlayBeepsAndSaysWhy_data()
{
    QTest::addColumn<QByteArray>("contenuto");
    QTest::addColumn<QString>("perche");
    // With empty contents the file is not created at all.
    QTest::newRow("missing file") << QByteArray() << QStringLiteral("no such file");
    // The file exists under a .wav name, so it has to be refused by what it contains.
    QTest::newRow("not a WAV file") << QByteArray("ID3 non un suono")
                                    << QStringLiteral("not a PCM WAV file of 8 or 16 bits in one or two channels");
}

void ProvaSuonoDifferito::cueTheServiceWillNotPlayBeepsAndSaysWhy()
{
    QFETCH(QByteArray, contenuto);
    QFETCH(QString, perche);
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const QString percorso = cartella.filePath(QStringLiteral("si1.wav"));
    if (!contenuto.isEmpty()) {
        QFile file(percorso);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contenuto);
    }
    // The Qt service is made directly, without the module or the deferred loading.
    SuonoQt suono;
    const RegistroCatturato registro(true);
    suono.SuonaWav(percorso);
    // The second call shows that a refused cue is reported each time and not just once.
    suono.SuonaWav(percorso);
    const QString riga = QStringLiteral("valdorsa.suono: cue %1 beeps: %2").arg(percorso, perche);
    QCOMPARE(registro.Righe(), QStringList({riga, riga}));
    // A refused cue must leave no effect in progress.
    QCOMPARE(suono.EffettoInCorso(), nullptr);
}

void ProvaSuonoDifferito::fallbacksPrintNothingUntilTheirCategoryIsTurnedOn()
{
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    // The false here, against true in the other tests, leaves the category off. Each fallback is
    // then tried once: the search, the module loader, the deferred service and the Qt service.
    const RegistroCatturato registro(false);
    QCOMPARE(CercaModulo(QStringLiteral("libvaldorsa_suono.so"), {cartella.path()}, RegistroSuono()), QString());
    QCOMPARE(CaricaModuloSuono(cartella.filePath(QStringLiteral("libvaldorsa_suono.so"))), nullptr);
    Banco banco;
    banco.moduloMancante = true;
    SuonoDifferito differito = banco.Crea();
    differito.SuonaWav(cartella.filePath(QStringLiteral("si1.wav")));
    SuonoQt suono;
    suono.SuonaWav(cartella.filePath(QStringLiteral("si1.wav")));
    // Only the log is silent: the alert must still be given for the cue that could not be played.
    QCOMPARE(banco.allarmi, 1);
    QCOMPARE(registro.Righe(), QStringList());
}

// Some tests show widgets and wait for paint events, so this program needs a full application
// object, unlike one that only handles files.
QTEST_MAIN(ProvaSuonoDifferito)
#include "test_deferred_sound.moc"
