// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/application.h"
#include "platform/reading_font.h"
#include "platform/screen_window.h"
#include "platform/sentence_tile.h"
#include "platform/text_fit.h"
#include "platform/zoom.h"
#include "shell/author_panel.h"
#include "shell/main_module.h"
#include "shell/navigation.h"
#include "shell/services.h"
#include "tales/tale_reader.h"
#include "tests/support/environment.h"
#include "tests/support/log_capture.h"
#include "tests/support/zoomed_displays.h"

#include <QDir>
#include <QFileInfo>
#include <QFontInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <algorithm>
#include <functional>

namespace {
const QList<Schermo> Giochi = {Schermo::Gioco2, Schermo::Gioco3, Schermo::Gioco4, Schermo::Gioco5};
const QString Puntini = QStringLiteral("…");

QList<FiabaLetta> FiabeCampione()
{
    QList<FiabaLetta> fiabe;
    const QDir testi(QStringLiteral(VALDORSA_DATI_CAMPIONE "/TESTI"));
    for (const QString& file : testi.entryList({QStringLiteral("*.TXT")}, QDir::Files, QDir::Name))
        if (const EsitoFiaba esito = LeggiFileFiaba(testi.filePath(file)); esito.fiaba)
            fiabe << FiabaLetta{*esito.fiaba, QFileInfo(file).completeBaseName()};
    return fiabe;
}

// The reading style of one test, given back at its end.
class StileDellaProva
{
public:
    explicit StileDellaProva(const StileLettura& stile) { ApplicaStileLettura(stile); }
    ~StileDellaProva() { ApplicaStileLettura({}); }
    StileDellaProva(const StileDellaProva&) = delete;
    StileDellaProva& operator=(const StileDellaProva&) = delete;
};

// Opens each game on each sample tale and hands over every sentence tile before the screen closes;
// returns how many tiles it handed over, or -1 where a game did not open.
int PerOgniTessera(const AmbienteProva& ambiente,
                   const std::function<void(const FiabaLetta&, const FinestraSchermo&, const TesseraFrase&)>& guarda)
{
    int tessere = 0;
    for (const FiabaLetta& fiaba : FiabeCampione()) {
        ambiente.CaricaFiaba(fiaba);
        for (Schermo gioco : Giochi) {
            FinestraSchermo* schermo = ApriSchermo(gioco);
            if (!schermo)
                return -1;
            for (const TesseraFrase* tessera : schermo->findChildren<TesseraFrase*>()) {
                ++tessere;
                guarda(fiaba, *schermo, *tessera);
            }
            ChiudiTuttiGliSchermi();
        }
    }
    return tessere;
}

// What is wrong with how one tile shows its sentence, measured on the lines the tile paints; empty
// when it shows it whole, or at the smallest size cut short with "…".
QString DifettoDi(const EtichettaDisegno& tessera, double chiesti)
{
    const QString frase = tessera.Frase();
    const double punti = tessera.font().pointSizeF();
    const double minimo = chiesti * RiduzioneMassima;
    if (punti > chiesti + 0.001 || punti < minimo - 0.01)
        return QStringLiteral("written at %1 pt, %2 asked").arg(punti).arg(chiesti);
    const QRectF riquadro = tessera.RiquadroTesto();
    for (const RigaTesto& riga : tessera.Righe())
        if (riga.riquadro.bottom() > riquadro.bottom() || riga.riquadro.right() > riquadro.right())
            return QStringLiteral("line \"%1\" cut at %2 pt")
                .arg(tessera.text().mid(riga.inizio, riga.lunghezza))
                .arg(punti);
    if (tessera.text() == frase)
        return {};
    if (!tessera.text().endsWith(Puntini) || !frase.startsWith(tessera.text().chopped(1)))
        return QStringLiteral("shows \"%1\"").arg(tessera.text());
    if (punti > minimo + 0.01)
        return QStringLiteral("cut at %1 pt, before the smallest size %2").arg(punti).arg(minimo);
    return {};
}
} // namespace

class ProvaAdattaTesto : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The rows' factors are measured on the screens' areas.
        RegistraSchermi();
        QVERIFY(FiabeCampione().size() >= 4);
    }
    void cleanup() { ChiudiTuttiGliSchermi(); }

    void everyTileShowsItsSentenceWholeOrEndedWithAnEllipsis_data();
    void everyTileShowsItsSentenceWholeOrEndedWithAnEllipsis();
    void designFontUnzoomedShowsTheSentencesAsWritten();
    void ruleShrinksStepByStepAndCutsOnlyAtTheSmallestSize_data();
    void ruleShrinksStepByStepAndCutsOnlyAtTheSmallestSize();
    void missingReadingFontKeepsTheDesignsFontsWithOneWarning_data();
    void missingReadingFontKeepsTheDesignsFontsWithOneWarning();
    void readingFontReachesEveryTextAChildReads_data();
    void readingFontReachesEveryTextAChildReads();
    void spacingWidensLettersAndWordsByAShareOfTheEm();
};

void ProvaAdattaTesto::everyTileShowsItsSentenceWholeOrEndedWithAnEllipsis_data()
{
    QTest::addColumn<QString>("carattere");
    QTest::addColumn<int>("dimensione");
    QTest::addColumn<double>("spaziatura");
    QTest::addColumn<double>("z");
    const QList<QPair<const char*, double>> zoom = {
        {"unzoomed", 1.0},
        {"1366x768", ZoomDellaCorsa(true, QSize(1366, 768), AreeSchermi(Piattaforma().impostazioni))},
        {"3840x2160", ZoomDellaCorsa(true, QSize(3840, 2160), AreeSchermi(Piattaforma().impostazioni))}};
    for (const char* carattere : {"", "andika", "opendyslexic"})
        for (int dimensione : {9, 16, 24})
            for (double spaziatura : {0.0, 0.3})
                for (const auto& [display, z] : zoom) {
                    // The design's font unzoomed is the screen as designed, proven below.
                    if (!*carattere && dimensione == 9 && spaziatura == 0 && z == 1.0)
                        continue;
                    QTest::addRow("%s %d, spacing %.1f, %s", *carattere ? carattere : "design's font", dimensione,
                                  spaziatura, display)
                        << QString::fromLatin1(carattere) << dimensione << spaziatura << z;
                }
}

// Whatever the face, the size, the spacing and the zoom, every sentence of the sample tales on
// every tile and box of the four games, and every title over its author on the reading screen,
// shows whole, smaller where it must be, or at 70 % of its
// size with its last words given as "…"; never sliced.
void ProvaAdattaTesto::everyTileShowsItsSentenceWholeOrEndedWithAnEllipsis()
{
    QFETCH(QString, carattere);
    QFETCH(int, dimensione);
    QFETCH(double, spaziatura);
    QFETCH(double, z);
    AmbienteProva ambiente;
    const StileDellaProva stile({.famiglia = FamigliaLettura(carattere), .spaziatura = spaziatura});
    const ZoomDellaProva zoom(z);
    Stato().NomeFont = carattere.isEmpty() ? NomeFontTessere : FamigliaLettura(carattere);
    Stato().DimensioneFont = qint16(dimensione);
    const double chiesti = PuntiZoom(dimensione);
    QStringList difetti;
    const int tessere = PerOgniTessera(
        ambiente, [&](const FiabaLetta& fiaba, const FinestraSchermo& schermo, const TesseraFrase& tessera) {
            QString difetto = DifettoDi(tessera, chiesti);
            if (std::find(fiaba.brani.cbegin(), fiaba.brani.cend(), tessera.Frase()) == fiaba.brani.cend())
                difetto = QStringLiteral("not a part of the tale");
            if (!difetto.isEmpty())
                difetti << QStringLiteral("%1 %2, \"%3\": %4")
                               .arg(schermo.objectName(), tessera.objectName(), tessera.Frase(), difetto);
        });
    QVERIFY2(tessere >= FiabeCampione().size() * 3 * 6, qPrintable(QString::number(tessere)));
    // The reading screen's title and author, in their box at the tiles' size and four points more.
    for (const FiabaLetta& fiaba : FiabeCampione()) {
        ambiente.CaricaFiaba(fiaba);
        FinestraSchermo* lettura = ApriSchermo(Schermo::Lettura);
        QVERIFY(lettura);
        const auto* titolo = dynamic_cast<EtichettaDisegno*>(lettura->findChild<QLabel*>(QStringLiteral("Label1")));
        QVERIFY(titolo);
        QCOMPARE(titolo->Frase(), fiaba.titolo + QLatin1Char('\n') + fiaba.autore);
        if (const QString difetto = DifettoDi(*titolo, PuntiZoom(dimensione + 4)); !difetto.isEmpty())
            difetti << QStringLiteral("title \"%1\": %2").arg(titolo->Frase(), difetto);
        ChiudiTuttiGliSchermi();
    }
    QVERIFY2(difetti.isEmpty(), qPrintable(difetti.join(QLatin1Char('\n'))));
}

// With no reading style, the design's font and no zoom, the tiles are the designed ones: each
// sentence as written at the design's size, whatever fits.
void ProvaAdattaTesto::designFontUnzoomedShowsTheSentencesAsWritten()
{
    AmbienteProva ambiente;
    QVERIFY(!FrasiDaAdattare(Stato().NomeFont, Stato().DimensioneFont));
    const QFont disegno = FontTessere(NomeFontTessere, DimensioneFontTessere);
    int diverse = 0;
    const int tessere =
        PerOgniTessera(ambiente, [&](const FiabaLetta&, const FinestraSchermo&, const TesseraFrase& tessera) {
            if (tessera.text() != tessera.Frase() || tessera.font() != disegno)
                ++diverse;
        });
    QVERIFY(tessere > 0);
    QCOMPARE(diverse, 0);
}

void ProvaAdattaTesto::ruleShrinksStepByStepAndCutsOnlyAtTheSmallestSize_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<bool>("ridotta");
    QTest::addColumn<bool>("troncata");
    const QString frase = QStringLiteral("C'era una volta un lupo che viveva nel bosco fitto e scuro, dove ogni "
                                         "mattina andava a cercare da mangiare.");
    QTest::newRow("short, as it is") << QStringLiteral("Il lupo") << false << false;
    QTest::newRow("empty") << QString() << false << false;
    QTest::newRow("medium, smaller") << frase << true << false;
    QTest::newRow("long, cut after a word")
        << frase + QLatin1Char(' ') + frase + QLatin1Char(' ') + frase << true << true;
    QTest::newRow("one word wider than the tile")
        << QStringLiteral("Supercalifragilistichespiralidosoeanchedipiùancorapiùlungo") << true << true;
    QTest::newRow("a megabyte on one line") << QString(1'000'000, QLatin1Char('a')) << true << true;
    QTest::newRow("line feeds") << QStringLiteral("Uno\nDue\nTre\nQuattro\nCinque\nSei\nSette") << true << true;
}

// The rule on its own, on the games' smallest tile at 14 points: the largest size of its steps at
// which the text fits, and a cut only where even 70 % does not fit, after a whole word where there
// is one.
void ProvaAdattaTesto::ruleShrinksStepByStepAndCutsOnlyAtTheSmallestSize()
{
    QFETCH(QString, testo);
    QFETCH(bool, ridotta);
    QFETCH(bool, troncata);
    const QSize tessera(167, 87);
    const QFont font = FontTessere(NomeFontTessere, 14);
    const FraseAdattata adattata = AdattaFrase(testo, font, tessera);
    QCOMPARE(adattata.ridotta, ridotta);
    QCOMPARE(adattata.troncata, troncata);
    QVERIFY(TestoEntraInTessera(adattata.testo, adattata.font, tessera));
    QVERIFY(adattata.font.pointSizeF() >= 14 * RiduzioneMassima - 0.005);
    if (!troncata) {
        QCOMPARE(adattata.testo, testo);
        // A step larger would not have fitted.
        if (ridotta) {
            QFont maggiore = adattata.font;
            maggiore.setPointSizeF(adattata.font.pointSizeF() + 14 * 0.05);
            QVERIFY(!TestoEntraInTessera(testo, maggiore, tessera));
        }
        return;
    }
    QCOMPARE(adattata.font.pointSizeF(), 14 * RiduzioneMassima);
    QVERIFY(adattata.testo.endsWith(Puntini));
    const QString inizio = adattata.testo.chopped(1);
    QVERIFY(!inizio.isEmpty());
    QVERIFY(testo.startsWith(inizio));
    if (testo.contains(QLatin1Char(' ')))
        QVERIFY2(testo.at(inizio.size()).isSpace(), qPrintable(adattata.testo));
    // One word more would not have fitted.
    const qsizetype seguente = testo.indexOf(QLatin1Char(' '), inizio.size() + 1);
    if (testo.contains(QLatin1Char(' ')) && seguente > 0)
        QVERIFY(!TestoEntraInTessera(testo.left(seguente) + Puntini, adattata.font, tessera));
}

void ProvaAdattaTesto::missingReadingFontKeepsTheDesignsFontsWithOneWarning_data()
{
    QTest::addColumn<QString>("carattere");
    QTest::addColumn<QString>("famiglia");
    QTest::newRow("Andika") << "andika"
                            << "Andika";
    QTest::newRow("OpenDyslexic") << "opendyslexic"
                                  << "OpenDyslexic";
}

void ProvaAdattaTesto::missingReadingFontKeepsTheDesignsFontsWithOneWarning()
{
    QFETCH(QString, carattere);
    QFETCH(QString, famiglia);
    {
        const RegistroCatturato registro(true);
        QCOMPARE(FamigliaLettura(carattere, [](const QString&) { return false; }), QString());
        QCOMPARE(registro.Righe().size(), 1);
        QVERIFY(registro.Righe().constFirst().contains(famiglia));
    }
    // Installed, as on this machine, it is taken without a word.
    const RegistroCatturato registro(true);
    QCOMPARE(FamigliaLettura(carattere), famiglia);
    QCOMPARE(QFontInfo(QFont(famiglia)).family(), famiglia);
    QVERIFY(registro.Righe().isEmpty());
    QCOMPARE(FamigliaLettura(QString()), QString());
}

void ProvaAdattaTesto::readingFontReachesEveryTextAChildReads_data()
{
    QTest::addColumn<QString>("carattere");
    QTest::addColumn<double>("spaziatura");
    QTest::newRow("Andika") << "andika" << 0.0;
    QTest::newRow("OpenDyslexic, spaced") << "opendyslexic" << 0.3;
    QTest::newRow("the design's fonts, spaced") << "" << 0.3;
}

// The menu's captions, the tiles and boxes, the counts, the reading screen's title and text, the
// author's name and the puzzle's options are written in the reading face, and the font chooser's
// choice starts there. The one-line captions of the menu, the games and the puzzle, which cannot
// wrap, are made to fit their buttons and labels; the author's name fits its place.
void ProvaAdattaTesto::readingFontReachesEveryTextAChildReads()
{
    QFETCH(QString, carattere);
    QFETCH(double, spaziatura);
    AmbienteProva ambiente;
    ambiente.ScriviFiabaCompleta(QStringLiteral("lupo"));
    const QString famiglia = FamigliaLettura(carattere);
    const StileDellaProva stile({.famiglia = famiglia, .spaziatura = spaziatura});
    Main();
    QCOMPARE(Stato().NomeFont, famiglia.isEmpty() ? NomeFontTessere : famiglia);
    ambiente.CaricaFiaba(QStringLiteral("lupo"));
    QStringList difetti;
    const auto controlla = [&](const QWidget* widget, bool unaRiga) {
        if (!widget) {
            difetti << QStringLiteral("missing");
            return;
        }
        if (!famiglia.isEmpty()
            && (widget->font().family() != famiglia || QFontInfo(widget->font()).family() != famiglia))
            difetti << QStringLiteral("%1 in %2").arg(widget->objectName(), QFontInfo(widget->font()).family());
        if (unaRiga && widget->sizeHint().width() > widget->width())
            difetti << QStringLiteral("%1 cut: %2 px wide in %3")
                           .arg(widget->objectName())
                           .arg(widget->sizeHint().width())
                           .arg(widget->width());
    };
    FinestraSchermo* menu = ApriSchermo(Schermo::Menu);
    QVERIFY(menu);
    const QList<QPushButton*> pulsanti = menu->findChildren<QPushButton*>();
    QCOMPARE(pulsanti.size(), 10);
    for (const QPushButton* pulsante : pulsanti)
        controlla(pulsante, true);
    for (Schermo gioco : Giochi) {
        FinestraSchermo* schermo = ApriSchermo(gioco);
        QVERIFY(schermo);
        for (const TesseraFrase* tessera : schermo->findChildren<TesseraFrase*>())
            controlla(tessera, false);
        for (const char* nome : {"DidascaliaEsatti", "DidascaliaErrati"})
            controlla(schermo->findChild<QLabel*>(QLatin1String(nome)), true);
        for (const char* nome : {"EtichettaEsatti", "EtichettaErrati"}) {
            auto* conteggio = schermo->findChild<QLabel*>(QLatin1String(nome));
            QVERIFY(conteggio);
            conteggio->setText(QStringLiteral("9999"));
            controlla(conteggio, true);
        }
    }
    FinestraSchermo* lettura = ApriSchermo(Schermo::Lettura);
    QVERIFY(lettura);
    controlla(lettura->findChild<QLabel*>(QStringLiteral("Label1")), false);
    controlla(lettura->findChild<QPlainTextEdit*>(QStringLiteral("Text1")), false);
    // The author's name under the photo, long enough to need two lines.
    FiabaLetta lunga = AmbienteProva::FiabaDiProva(QStringLiteral("lupo"));
    lunga.autore = QStringLiteral("Maria Antonietta Bernardini Castelfranchi di Roccaforte e Montebello Vicentino");
    ambiente.CaricaFiaba(lunga);
    PannelloAutore pannello(0, 0, lettura);
    pannello.MostraAutore();
    const auto* autore = dynamic_cast<EtichettaDisegno*>(pannello.findChild<QLabel*>(QStringLiteral("Label2")));
    QVERIFY(autore);
    controlla(autore, false);
    if (const QString difetto = DifettoDi(*autore, PuntiZoom(9.75)); !difetto.isEmpty())
        difetti << QStringLiteral("author's name: %1").arg(difetto);
    FinestraSchermo* puzzle = ApriSchermo(Schermo::Puzzle);
    QVERIFY(puzzle);
    const QList<QRadioButton*> opzioni = puzzle->findChildren<QRadioButton*>();
    QCOMPARE(opzioni.size(), 5);
    for (const QRadioButton* opzione : opzioni)
        controlla(opzione, true);
    QVERIFY2(difetti.isEmpty(), qPrintable(difetti.join(QLatin1String("; "))));
}

// Spacing of 0.3 em adds that much after every letter and every space, at the tile's own size.
void ProvaAdattaTesto::spacingWidensLettersAndWordsByAShareOfTheEm()
{
    const QString parola = QStringLiteral("casa mia");
    const QFont semplice = FontTessere(NomeFontTessere, 12);
    const StileDellaProva stile({.famiglia = QString(), .spaziatura = 0.3});
    const QFont spaziato = FontTessere(NomeFontTessere, 12);
    QCOMPARE(spaziato.pointSizeF(), semplice.pointSizeF());
    // The em in pixels, to the pixel the font is matched at.
    const int em = QFontInfo(semplice).pixelSize();
    const double aggiunta =
        QFontMetricsF(spaziato).horizontalAdvance(parola) - QFontMetricsF(semplice).horizontalAdvance(parola);
    // Eight characters and one space between words.
    QVERIFY2(aggiunta >= 9 * 0.3 * (em - 1) && aggiunta <= 9 * 0.3 * (em + 1), qPrintable(QString::number(aggiunta)));
}

QTEST_MAIN(ProvaAdattaTesto)

#include "test_text_fit.moc"
