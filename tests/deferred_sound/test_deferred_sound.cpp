// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/deferred_sound.h"
#include "tests/support/fakes.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

#include <memory>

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
};

namespace {
// Makes a scripted sound service and counts the loads and the alerts.
struct Banco
{
    int caricamenti = 0;
    int allarmi = 0;
    SuonoFinto* caricato = nullptr;
    // Set by the loader to what the watched window had done by then.
    bool dipintaAlCaricamento = false;
    const bool* dipinta = nullptr;
    bool moduloMancante = false;

    SuonoDifferito Crea()
    {
        return SuonoDifferito(
            [this]() -> std::unique_ptr<Suono> {
                ++caricamenti;
                dipintaAlCaricamento = dipinta && *dipinta;
                if (moduloMancante)
                    return nullptr;
                auto suono = std::make_unique<SuonoFinto>();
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
    bool dipinta = false;

protected:
    void paintEvent(QPaintEvent*) override { dipinta = true; }
};

// As a screen is made: a background entirely covered by an opaque child, so that the window
// itself gets no paint event.
class FinestraDipinta : public Dipinto
{
public:
    FinestraDipinta() : copertura(new Dipinto(this))
    {
        copertura->setAutoFillBackground(true);
        resize(200, 100);
        copertura->setGeometry(rect());
    }
    Dipinto* copertura;
};
} // namespace

void ProvaSuonoDifferito::cuesReachTheServiceLoadedOnceAtTheFirstCue()
{
    Banco banco;
    SuonoDifferito suono = banco.Crea();
    QCOMPARE(banco.caricamenti, 0);
    QCOMPARE(suono.Caricato(), nullptr);
    suono.SuonaWav(QStringLiteral("/dati/suoni/si1.wav"));
    suono.SuonaWav(QStringLiteral("/dati/suoni/no.wav"));
    QCOMPARE(banco.caricamenti, 1);
    QVERIFY(banco.caricato);
    QCOMPARE(suono.Caricato(), banco.caricato);
    QCOMPARE(banco.caricato->suonati,
             QStringList({QStringLiteral("/dati/suoni/si1.wav"), QStringLiteral("/dati/suoni/no.wav")}));
    QCOMPARE(banco.allarmi, 0);
}

void ProvaSuonoDifferito::loadWaitsForTheWindowsFirstPaint()
{
    Banco banco;
    FinestraDipinta finestra;
    banco.dipinta = &finestra.copertura->dipinta;
    SuonoDifferito suono = banco.Crea();
    suono.CaricaDopoPrimoDisegno(&finestra);
    finestra.show();
    QCOMPARE(banco.caricamenti, 0);
    QTRY_COMPARE_WITH_TIMEOUT(banco.caricamenti, 1, 20000);
    QVERIFY(banco.dipintaAlCaricamento);
    // Later paints load nothing more.
    finestra.copertura->dipinta = false;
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
    suono.SuonaWav(QStringLiteral("/dati/suoni/si3.wav"));
    QCOMPARE(banco.caricamenti, 1);
    QCOMPARE(banco.caricato->suonati, QStringList{QStringLiteral("/dati/suoni/si3.wav")});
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
    suono.Carica();
    suono.SuonaWav(QStringLiteral("/dati/suoni/si1.wav"));
    suono.SuonaWav(QStringLiteral("/dati/suoni/si1.wav"));
    suono.SuonaWav(QStringLiteral("/dati/suoni/no.wav"));
    QCOMPARE(banco.caricamenti, 1);
    QCOMPARE(banco.allarmi, 3);
    QCOMPARE(suono.Caricato(), nullptr);
}

void ProvaSuonoDifferito::loaderRefusesWhatIsNotTheSoundModule_data()
{
    QTest::addColumn<QString>("percorso");
    QTest::addColumn<QByteArray>("contenuto");
    QTest::addColumn<bool>("esiste");
    QTest::newRow("missing file") << QStringLiteral("manca/libvaldorsa_suono.so") << QByteArray() << false;
    QTest::newRow("text file under the module's name")
        << QStringLiteral("libvaldorsa_suono.so") << QByteArray("non una libreria\n") << true;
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
    if (QDir::isRelativePath(percorso))
        percorso = cartella.filePath(percorso);
    if (!contenuto.isEmpty()) {
        QFile file(percorso);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contenuto);
    }
    QCOMPARE(QFile::exists(percorso), esiste);
    QCOMPARE(CaricaModuloSuono(percorso), nullptr);
}

void ProvaSuonoDifferito::builtModuleGivesTheQtSound()
{
    const std::unique_ptr<Suono> suono = CaricaModuloSuono(QStringLiteral(VALDORSA_MODULO_COSTRUITO));
    QVERIFY(suono);
    const auto* oggetto = dynamic_cast<const QObject*>(suono.get());
    QVERIFY(oggetto);
    QCOMPARE(oggetto->metaObject()->className(), "SuonoQt");
}

QTEST_MAIN(ProvaSuonoDifferito)
#include "test_deferred_sound.moc"
