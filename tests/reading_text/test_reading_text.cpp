// SPDX-License-Identifier: GPL-3.0-or-later
#include "authoring/editor_window.h"
#include "authoring/tale_form.h"
#include "platform/controls.h"
#include "platform/design_label.h"
#include "platform/reading_text.h"
#include "platform/screen_window.h"
#include "platform/sentence_tile.h"
#include "platform/speaker_mark.h"
#include "platform/syllables.h"
#include "platform/text_fit.h"
#include "shell/navigation.h"
#include "shell/services.h"
#include "tests/support/display.h"
#include "tests/support/environment.h"
#include "tests/support/zoomed_displays.h"

#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

namespace {
// How many of the picture's pixels are this colour, give or take the edges' smoothing.
int PixelDiColore(const QImage& immagine, QColor colore)
{
    // The three channel differences are added up and must come to less than 40: a pixel 13 off in
    // red, green and blue scores 39 and counts, one 14, 13 and 13 off scores 40 and doesn't. Alpha
    // plays no part.
    int quanti = 0;
    for (int y = 0; y < immagine.height(); ++y)
        for (int x = 0; x < immagine.width(); ++x) {
            const QColor pixel = immagine.pixelColor(x, y);
            if (std::abs(pixel.red() - colore.red()) + std::abs(pixel.green() - colore.green())
                    + std::abs(pixel.blue() - colore.blue())
                < 40)
                ++quanti;
        }
    return quanti;
}

// Starts from the support code's sample tale and replaces only the title, the author and the six
// parts. The digit makes each part distinct and comes through capitals and syllables unchanged, so
// a test can work out the text it expects on tile k.
FiabaLetta FiabaDiFrasi()
{
    FiabaLetta fiaba = AmbienteProva::FiabaDiProva(QStringLiteral("lupo"));
    fiaba.titolo = QStringLiteral("La città");
    fiaba.autore = QStringLiteral("Perché");
    for (int k = 0; k < 6; ++k)
        fiaba.brani[size_t(k)] = QStringLiteral("La casa %1 è nel bosco").arg(k);
    return fiaba;
}

// The test's tale loaded, its parts "La casa 0 è nel bosco" to 5, and the run's writing set.
void PreparaFiaba(AmbienteProva& ambiente, bool maiuscolo, bool sillabe)
{
    // The tale is written first, then loaded with the test's own sentences. Callers open their
    // screens after this, because a screen takes its writing from the settings at the time it is
    // built.
    ambiente.ScriviFiabaCompleta(QStringLiteral("lupo"));
    ambiente.CaricaFiaba(FiabaDiFrasi());
    Piattaforma().impostazioni.stampatoMaiuscolo = maiuscolo;
    Piattaforma().impostazioni.sillabe = sillabe;
}
} // namespace

// Capitals and syllables for beginning readers, written when a screen is built.
class ProvaScritturaLettura : public QObject
{
    Q_OBJECT
private slots:
    // First, while nothing in this run has split a word.
    void offEveryTextShowsAsWrittenAndNoPatternsAreRead();
    // Qt Test runs a slot ending in _data to fill a table, then runs the slot of the same name
    // once for each row.
    void capitalsAreItalian_data();
    void capitalsAreItalian();
    void syllableColoursReadOnTheirBackground_data();
    void syllableColoursReadOnTheirBackground();
    void eachWordsSyllablesTakeTheColoursInTurn();
    void aSentenceIsWrittenForEachWayAndBackgroundApart();
    void gameTilesShowCapitalsAndColouredSyllables();
    void aLockedTileLosesItsColoursAndKeepsItsDots();
    void colouredPiecesStandWhereTheWholeLineWould_data();
    void colouredPiecesStandWhereTheWholeLineWould();
    void aSentenceShownAgainIsPaintedInItsOwnFont();
    void zoomedTilesKeepEachLinesColours();
    void aVoiceReadsTheSentenceNotItsCapitalsAndDots();
    void tilesFitTheSentenceAsWrittenAndKeepItsColours();
    void readingScreenShowsCapitalsAndColouredSyllables();
    void menuCaptionsAndQuestionsAreInCapitals();
    void theToolsPreviewShowsThePartAsTheGamesDo();
    void theToolWritesThePreviewsAsTheFoldersSettingsDo();
};

// Slots run in the order they are declared, and the last check asks about the whole run, not about
// one screen. A test placed before this one that splits a word would make it fail.
void ProvaScritturaLettura::offEveryTextShowsAsWrittenAndNoPatternsAreRead()
{
    AmbienteProva ambiente;
    PreparaFiaba(ambiente, false, false);
    for (Schermo gioco : {Schermo::Gioco2, Schermo::Gioco3, Schermo::Gioco5}) {
        FinestraSchermo* schermo = ApriSchermo(gioco);
        for (int k = 0; k < 6; ++k) {
            auto* frase = schermo->findChild<QLabel*>(QStringLiteral("Label3_%1").arg(k));
            QCOMPARE(frase->text(), QStringLiteral("La casa %1 è nel bosco").arg(k));
            QVERIFY(MostraTestoComeScritto(frase));
        }
    }
    // The reading screen is built too before the patterns are asked about, so the check covers the
    // three games and the title alike.
    FinestraSchermo* lettura = ApriSchermo(Schermo::Lettura);
    auto* titolo = lettura->findChild<QLabel*>(QStringLiteral("Label1"));
    QCOMPARE(titolo->text(), QStringLiteral("La città\nPerché"));
    QVERIFY(MostraTestoComeScritto(titolo));
    QVERIFY(!TestoSillabato::ModelliLetti());
}

void ProvaScritturaLettura::capitalsAreItalian_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("maiuscolo");
    QTest::newRow("accented capitals") << QStringLiteral("è perché città più così")
                                       << QStringLiteral("È PERCHÉ CITTÀ PIÙ COSÌ");
    // An apostrophe typed for an accent is not turned into one: "e'" becomes "E'" and not "È". In
    // "po'" it marks a shortened word, where an accent would be wrong.
    QTest::newRow("an apostrophe for the accent stays")
        << QStringLiteral("e' vero, po' di pane") << QStringLiteral("E' VERO, PO' DI PANE");
    // Both the straight and the curly apostrophe are here, and each must come out as it went in,
    // like the quotes and the digit.
    QTest::newRow("elisions, quotes and digits")
        << QStringLiteral("«C'era l’orso 3 volte!»") << QStringLiteral("«C'ERA L’ORSO 3 VOLTE!»");
}

void ProvaScritturaLettura::capitalsAreItalian()
{
    QFETCH(QString, testo);
    QFETCH(QString, maiuscolo);
    // Maiuscolo and Scrivi must agree when only capitals are on. With capitals off, Maiuscolo
    // gives the text back as it is, even with syllables on: the dots are not its work.
    QCOMPARE(ScritturaLettura(true, false).Maiuscolo(testo), maiuscolo);
    QCOMPARE(ScritturaLettura(true, false).Scrivi(testo, Qt::white).testo, maiuscolo);
    QCOMPARE(ScritturaLettura(false, true).Maiuscolo(testo), testo);
}

void ProvaScritturaLettura::syllableColoursReadOnTheirBackground_data()
{
    QTest::addColumn<QColor>("sfondo");
    // Two light backgrounds and two dark ones, so that a pair of colours fixed for white paper
    // could not pass on every row.
    QTest::newRow("the tiles' white") << QColor(Qt::white);
    QTest::newRow("pale yellow") << QColor(0xFF, 0xFF, 0xC0);
    QTest::newRow("black") << QColor(Qt::black);
    QTest::newRow("navy") << QColor(0x00, 0x00, 0x80);
}

void ProvaScritturaLettura::syllableColoursReadOnTheirBackground()
{
    QFETCH(QColor, sfondo);
    const std::array<QColor, 2> colori = ScritturaLettura::ColoriSillabe(sfondo);
    // Each colour is held to the contrast on its own: a pair with one strong and one faint colour
    // fails.
    QVERIFY2(Contrasto(colori[0], sfondo) >= 4.5, qPrintable(colori[0].name()));
    QVERIFY2(Contrasto(colori[1], sfondo) >= 4.5, qPrintable(colori[1].name()));
    // Told apart by hue, not only by lightness.
    QVERIFY(std::abs(colori[0].hue() - colori[1].hue()) >= 90);
}

void ProvaScritturaLettura::eachWordsSyllablesTakeTheColoursInTurn()
{
    const ScritturaLettura sillabe(false, true);
    // "Ca" and "sa" are two words here, so both take the first colour: the turn starts again at
    // each word. "l'or" is a single syllable, its apostrophe and the elided article included.
    const TestoColorato scritto = sillabe.Scrivi(QStringLiteral("Ca sa, l'orso 3 anatroccoli"), Qt::white);
    QCOMPARE(scritto.testo, QStringLiteral("Ca sa, l'or·so 3 a·na·troc·co·li"));
    const std::array<QColor, 2> colori = ScritturaLettura::ColoriSillabe(Qt::white);
    // Start, length and colour of each run; punctuation, digits and dots keep the text's colour.
    const QList<std::tuple<int, int, int>> attesi = {{0, 2, 0},  {3, 2, 0},  {7, 4, 0},  {12, 2, 1}, {17, 1, 0},
                                                     {19, 2, 1}, {22, 4, 0}, {27, 2, 1}, {30, 2, 0}};
    // The sizes are compared first, and a failed QCOMPARE leaves the test, so the loop can't read
    // past the end of either list. The positions count the dots: in "l'or·so" the first run starts
    // at 7 and is 4 long, the dot is at 11 and "so" starts at 12.
    QCOMPARE(scritto.formati.size(), attesi.size());
    for (qsizetype n = 0; n < attesi.size(); ++n) {
        const auto [inizio, lunghezza, colore] = attesi[n];
        QCOMPARE(scritto.formati[n].start, inizio);
        QCOMPARE(scritto.formati[n].length, lunghezza);
        QCOMPARE(scritto.formati[n].format.foreground().color(), colori[size_t(colore)]);
    }
    // Colora is given text that already has its dots, and must find the same nine runs in it.
    QCOMPARE(ScritturaLettura::Colora(scritto.testo, Qt::white).size(), attesi.size());
}

void ProvaScritturaLettura::aSentenceIsWrittenForEachWayAndBackgroundApart()
{
    // One sentence written every way in turn, as screens with other settings and backgrounds write
    // it one after the other: each as if it were the first.
    const QString frase = QStringLiteral("La lepre corre nel prato");
    // Two backgrounds, capitals off and on, syllables off and on: eight writings of one sentence
    // in a row.
    for (const QColor sfondo : {QColor(Qt::white), QColor(Qt::black)})
        for (const bool maiuscolo : {false, true})
            for (const bool sillabe : {false, true}) {
                // A new object each time, so whatever passed from one writing to the next could
                // only come from state the objects share.
                const ScritturaLettura scrittura(maiuscolo, sillabe);
                const TestoColorato scritto = scrittura.Scrivi(frase, sfondo);
                // Testo gives the characters without the colours; the two ways of asking must not
                // drift apart.
                QCOMPARE(scritto.testo, scrittura.Testo(frase));
                // With syllables off the list of runs must be empty, in capitals as well, rather
                // than hold runs in the text's own colour.
                QCOMPARE(scritto.formati,
                         sillabe ? ScritturaLettura::Colora(scritto.testo, sfondo) : QList<QTextLayout::FormatRange>());
            }
}

void ProvaScritturaLettura::gameTilesShowCapitalsAndColouredSyllables()
{
    AmbienteProva ambiente;
    PreparaFiaba(ambiente, true, true);
    const std::array<QColor, 2> colori = ScritturaLettura::ColoriSillabe(Qt::white);
    for (Schermo gioco : {Schermo::Gioco2, Schermo::Gioco3, Schermo::Gioco5}) {
        FinestraSchermo* schermo = ApriSchermo(gioco);
        for (int k = 0; k < 6; ++k) {
            auto* frase = schermo->findChild<QLabel*>(QStringLiteral("Label3_%1").arg(k));
            // Words of one syllable get no dot, and the digit stays as it is: part 2 reads "LA
            // CA·SA 2 È NEL BO·SCO".
            QCOMPARE(frase->text(), QStringLiteral("LA CA·SA %1 È NEL BO·SCO").arg(k));
            // A voice reads the sentence, not its letters and dots.
            QCOMPARE(frase->accessibleName(), QStringLiteral("La casa %1 è nel bosco").arg(k));
            // Text and runs could be right and the painting still plain, so the tile's picture is
            // searched for both colours. More than 10 pixels are wanted, so a few stray pixels at
            // the letters' edges are not enough.
            const QImage scatto = frase->grab().toImage();
            QVERIFY2(PixelDiColore(scatto, colori[0]) > 10, qPrintable(schermo->objectName()));
            QVERIFY2(PixelDiColore(scatto, colori[1]) > 10, qPrintable(schermo->objectName()));
        }
    }
}

void ProvaScritturaLettura::aLockedTileLosesItsColoursAndKeepsItsDots()
{
    AmbienteProva ambiente;
    PreparaFiaba(ambiente, false, true);
    FinestraSchermo* schermo = ApriSchermo(Schermo::Gioco5);
    auto* frase = schermo->findChild<QLabel*>(QStringLiteral("Label3_0"));
    const std::array<QColor, 2> colori = ScritturaLettura::ColoriSillabe(Qt::white);
    // The colour must be there before the tile is locked, or finding none afterwards would prove
    // nothing.
    QVERIFY(PixelDiColore(frase->grab().toImage(), colori[1]) > 10);
    frase->setEnabled(false);
    const QImage spenta = frase->grab().toImage();
    // Not one pixel may come near either colour, though the dots stay in the text: locking changes
    // how the tile is painted, not what it says.
    QCOMPARE(PixelDiColore(spenta, colori[0]), 0);
    QCOMPARE(PixelDiColore(spenta, colori[1]), 0);
    QCOMPARE(frase->text(), QStringLiteral("La ca·sa 0 è nel bo·sco"));
    QVERIFY(MostraTestoComeScritto(frase));
    // Nothing sets the text again here, so the tile has to keep its runs while it is disabled.
    frase->setEnabled(true);
    QVERIFY(PixelDiColore(frase->grab().toImage(), colori[1]) > 10);
}

void ProvaScritturaLettura::colouredPiecesStandWhereTheWholeLineWould_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<bool>("centrata");
    QTest::newRow("a tile") << 1.0 << false;
    QTest::newRow("a centred title") << 1.0 << true;
    // Zooms that are not whole numbers put letters between pixels, where rounding each piece's
    // place on its own would show.
    QTest::newRow("a zoomed tile") << 2.3 << false;
    QTest::newRow("a zoomed centred title") << 1.7 << true;
}

void ProvaScritturaLettura::colouredPiecesStandWhereTheWholeLineWould()
{
    QFETCH(double, zoom);
    QFETCH(bool, centrata);
    // A named object, so the zoom lasts until the test returns and covers both tiles.
    const ZoomDellaProva zoomata(zoom);
    QWidget finestra;
    // Both tiles come from here, alike in size, font and alignment, so their pictures can differ
    // only by how the text was given. The window is their parent and deletes them.
    const auto tessera = [&] {
        auto* nuova = new TesseraFrase(&finestra);
        nuova->ImpostaMisuraTwip(QSize(2500, 1305));
        nuova->setFont(FontTessere(QStringLiteral("Arial"), 9));
        if (centrata)
            nuova->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        return nuova;
    };
    // Every syllable "coloured" in the text's own black: painted piece by piece, the tile must be
    // the very picture of the same tile painted line by line.
    const TestoColorato scritto =
        ScritturaLettura(false, true)
            .Scrivi(QStringLiteral("La tartaruga camminava piano piano verso il traguardo, «lontano lontano»!"),
                    Qt::white);
    TesseraFrase* aPezzi = tessera();
    QList<QTextLayout::FormatRange> neri = scritto.formati;
    for (QTextLayout::FormatRange& nero : neri)
        nero.format.setForeground(aPezzi->palette().color(QPalette::WindowText));
    aPezzi->ImpostaTestoColorato(scritto.testo, neri);
    TesseraFrase* intera = tessera();
    intera->setText(scritto.testo);
    // With a single line the comparison would say nothing about where the pieces of the following
    // lines stand.
    QVERIFY(aPezzi->Righe().size() >= 2);
    // The pictures must match pixel for pixel, with no tolerance: a piece moved by a fraction of a
    // pixel would smooth its edges differently.
    QCOMPARE(aPezzi->grab().toImage(), intera->grab().toImage());
    // And a colour does show where it is set.
    neri.first().format.setForeground(Qt::red);
    // The other half of the proof: a tile that ignored its runs would pass the comparison above,
    // but not this one.
    aPezzi->ImpostaTestoColorato(scritto.testo, neri);
    QVERIFY(aPezzi->grab().toImage() != intera->grab().toImage());
}

void ProvaScritturaLettura::aSentenceShownAgainIsPaintedInItsOwnFont()
{
    // An underline takes no room: the same sentence, lines and colours, which a game shows again
    // and again, must still be painted in each tile's own font.
    QWidget finestra;
    const TestoColorato scritto =
        ScritturaLettura(true, true).Scrivi(QStringLiteral("La lepre e la tartaruga corrono nel prato"), Qt::white);
    // The text and runs are the very same for each tile, and only the underline changes.
    const auto tessera = [&](bool sottolineata) {
        auto* nuova = new TesseraFrase(&finestra);
        nuova->ImpostaMisuraTwip(QSize(2500, 1305));
        QFont font = FontTessere(QStringLiteral("Arial"), 9);
        font.setUnderline(sottolineata);
        nuova->setFont(font);
        nuova->ImpostaTestoColorato(scritto.testo, scritto.formati);
        return nuova;
    };
    TesseraFrase* semplice = tessera(false);
    TesseraFrase* sottolineata = tessera(true);
    // As many lines in both, so the difference in the pictures below is not a different wrapping.
    QCOMPARE(sottolineata->Righe().size(), semplice->Righe().size());
    // The order matters: plain, underlined, then a new plain tile. The second must not take over
    // the first one's look, nor the third the second's.
    const QImage primaSemplice = semplice->grab().toImage();
    QVERIFY(primaSemplice != sottolineata->grab().toImage());
    QCOMPARE(tessera(false)->grab().toImage(), primaSemplice);
}

void ProvaScritturaLettura::zoomedTilesKeepEachLinesColours()
{
    AmbienteProva ambiente;
    ambiente.ScriviFiabaCompleta(QStringLiteral("lupo"));
    FiabaLetta fiaba = FiabaDiFrasi();
    // Long enough to wrap at this zoom. Each of its words has a first syllable of two letters or
    // more, so the first two characters of any line share one colour.
    fiaba.brani[0] = QStringLiteral("Camminava piano piano verso il traguardo lontano lontano nella campagna");
    ambiente.CaricaFiaba(fiaba);
    Piattaforma().impostazioni.sillabe = true;
    // Set before the screen is opened, so its tiles are built at this zoom.
    const ZoomDellaProva zoom(2.3);
    FinestraSchermo* schermo = ApriSchermo(Schermo::Gioco5);
    auto* frase = static_cast<EtichettaDisegno*>(schermo->findChild<QLabel*>(QStringLiteral("Label3_0")));
    const QList<RigaTesto> righe = frase->Righe();
    // With three lines or more, a shift that grows by one character per line would show clearly.
    QVERIFY(righe.size() >= 3);
    const std::array<QColor, 2> colori = ScritturaLettura::ColoriSillabe(Qt::white);
    const QImage scatto = frase->grab().toImage();
    for (const RigaTesto& riga : righe) {
        // Every line begins with a word, whose first syllable takes the first colour: colours
        // moved by a character at a line's start would paint it in the second or the text's own.
        const QString inizio = frase->text().mid(riga.inizio, 2);
        QVERIFY2(inizio.at(0).isLetter() && inizio.at(1).isLetter(), qPrintable(inizio));
        // The line's rectangle has fractions; toAlignedRect widens it to whole pixels, so no edge
        // of the letters is left out of the copy.
        const QRect riquadro = riga.riquadro.toAlignedRect();
        const QRect primaLettera =
            QRect(riquadro.topLeft(), QSize(frase->fontMetrics().horizontalAdvance(inizio), riquadro.height()));
        const QImage lettera = scatto.copy(primaLettera);
        QVERIFY2(PixelDiColore(lettera, colori[0]) > 3, qPrintable(inizio));
        QCOMPARE(PixelDiColore(lettera, colori[1]), 0);
        // No black either: both letters must be coloured, not just one of them.
        QCOMPARE(PixelDiColore(lettera, Qt::black), 0);
    }
}

void ProvaScritturaLettura::aVoiceReadsTheSentenceNotItsCapitalsAndDots()
{
    AmbienteProva ambiente;
    ambiente.LeggiAdAltaVoce();
    PreparaFiaba(ambiente, true, true);
    FinestraSchermo* schermo = ApriSchermo(Schermo::Gioco5);
    auto* frase = schermo->findChild<QLabel*>(QStringLiteral("Label3_2"));
    // The click goes to the mark inside the tile, not to the tile itself.
    QTest::mouseClick(frase->findChild<SegnoAltoparlante*>(), Qt::LeftButton);
    // The whole list is compared, so a second reading would fail as well as a wrong one.
    QCOMPARE(ambiente.voce.letture, QStringList{QStringLiteral("La casa 2 è nel bosco")});
}

void ProvaScritturaLettura::tilesFitTheSentenceAsWrittenAndKeepItsColours()
{
    AmbienteProva ambiente;
    ambiente.LeggiAdAltaVoce();
    ambiente.ScriviFiabaCompleta(QStringLiteral("lupo"));
    FiabaLetta fiaba = FiabaDiFrasi();
    // As many words as fit a tile as typed: in capitals with their syllable dots they take more room.
    const QSize tessera = ApriSchermo(Schermo::Gioco5)->findChild<QLabel*>(QStringLiteral("Label3_1"))->size();
    const QFont disegno = FontTessere(NomeFontTessere, DimensioneFontTessere);
    QString media;
    const QString parole = QStringLiteral("la piccola volpe rossa corre veloce nel bosco verde vicino alla casa "
                                          "della nonna che prepara una torta di mele per tutti");
    // Words are added one at a time until the next would no longer fit at the design font. The
    // first round starts from an empty text, and trimmed() takes away the space that would lead
    // it. The words are repeated four times so that they don't run out first.
    for (const QString& parola : QString(parole + QLatin1Char(' ')).repeated(4).split(QLatin1Char(' ')))
        if (const QString prova = (media + QLatin1Char(' ') + parola).trimmed();
            TestoEntraInTessera(prova, disegno, tessera))
            media = prova;
        else
            break;
    // Does not fit even at the smallest size: cut with "…".
    const QString lunga = QString(media + QLatin1Char(' ')).repeated(4).trimmed();
    fiaba.brani[1] = media;
    fiaba.brani[2] = lunga;
    // The first screen served only to measure a tile. The tale and the settings change now, and
    // the screen opened below is the one tested.
    ambiente.CaricaFiaba(fiaba);
    Piattaforma().impostazioni.stampatoMaiuscolo = true;
    Piattaforma().impostazioni.sillabe = true;
    const std::array<QColor, 2> colori = ScritturaLettura::ColoriSillabe(Qt::white);

    FinestraSchermo* schermo = ApriSchermo(Schermo::Gioco5);
    for (const QString& brano : {media, lunga}) {
        auto* frase = schermo->findChild<EtichettaDisegno*>(QStringLiteral("Label3_%1").arg(brano == media ? 1 : 2));
        const QString scritto = ScritturaLettura(true, true).Testo(brano);
        if (brano == media) {
            // The written form does not fit at the design font, yet must show whole: together with
            // the fitting check below, which uses the tile's own font, this means the tile had to
            // make its text smaller.
            QVERIFY(!TestoEntraInTessera(scritto, disegno, frase->size()));
            QCOMPARE(frase->text(), scritto);
        } else {
            // Without its last character, the "…", the text must be a beginning of the full
            // written form, so the cut text still has its capitals and dots.
            QVERIFY(frase->text().endsWith(QStringLiteral("…")));
            QVERIFY(scritto.startsWith(frase->text().chopped(1)));
        }
        // What shows is what was fitted, the colours drawn on it, and the tale's sentence kept.
        QVERIFY2(TestoEntraInTessera(frase->text(), frase->font(), frase->size()), qPrintable(frase->text()));
        const QImage scatto = frase->grab().toImage();
        QVERIFY(PixelDiColore(scatto, colori[0]) > 10);
        QVERIFY(PixelDiColore(scatto, colori[1]) > 10);
        QCOMPARE(frase->Frase(), brano);
        QCOMPARE(frase->accessibleName(), brano);
        // Readings add up in the list; emptied here, it holds only this tile's when it is
        // compared.
        ambiente.voce.letture.clear();
        QTest::mouseClick(frase->findChild<SegnoAltoparlante*>(), Qt::LeftButton);
        QCOMPARE(ambiente.voce.letture, QStringList{brano});
    }
}

void ProvaScritturaLettura::readingScreenShowsCapitalsAndColouredSyllables()
{
    AmbienteProva ambiente;
    PreparaFiaba(ambiente, true, true);
    FinestraSchermo* lettura = ApriSchermo(Schermo::Lettura);
    auto* titolo = lettura->findChild<QLabel*>(QStringLiteral("Label1"));
    // Title and author share one label; the line break between them stays, and each word is split
    // on its own.
    QCOMPARE(titolo->text(), QStringLiteral("LA CIT·TÀ\nPER·CHÉ"));
    const std::array<QColor, 2> colori = ScritturaLettura::ColoriSillabe(Qt::white);
    const QImage scattoTitolo = titolo->grab().toImage();
    QVERIFY(PixelDiColore(scattoTitolo, colori[0]) > 10);
    QVERIFY(PixelDiColore(scattoTitolo, colori[1]) > 10);

    auto* testo = lettura->findChild<CasellaTesto*>(QStringLiteral("Text1"));
    const QTextBlock primo = testo->document()->firstBlock();
    QCOMPARE(primo.text(), QStringLiteral("LA CA·SA 0 È NEL BO·SCO"));
    const QList<QTextLayout::FormatRange> formati = primo.layout()->formats();
    // Seven runs: LA, CA, SA, È, NEL, BO and SCO; the digit has none. Run 1 is "CA", starting at 3
    // after "LA ", and run 2 is "SA", which takes the second colour.
    QCOMPARE(formati.size(), 7);
    QCOMPARE(formati[1].start, 3);
    QCOMPARE(formati[1].format.foreground().color(), colori[0]);
    QCOMPARE(formati[2].format.foreground().color(), colori[1]);
    lettura->show();
    QVERIFY(QTest::qWaitForWindowExposed(lettura));
    const QImage scattoTesto = testo->viewport()->grab().toImage();
    QVERIFY(PixelDiColore(scattoTesto, colori[0]) > 10);
    QVERIFY(PixelDiColore(scattoTesto, colori[1]) > 10);
    // What the child types is coloured as it is typed.
    QTextCursor cursore(testo->document());
    // A new cursor stands at the start of the document, so "CA" becomes the first run of the first
    // block.
    cursore.insertText(QStringLiteral("CA·NE "));
    QCOMPARE(testo->document()->firstBlock().layout()->formats().constFirst().format.foreground().color(), colori[0]);
}

void ProvaScritturaLettura::menuCaptionsAndQuestionsAreInCapitals()
{
    AmbienteProva ambiente;
    Piattaforma().impostazioni.stampatoMaiuscolo = true;
    FinestraSchermo* menu = ApriSchermo(Schermo::Menu);
    const auto* abbina = menu->findChild<QPushButton*>(QStringLiteral("Command4"));
    QCOMPARE(abbina->text(), QStringLiteral("ABBINA LE IMMAGINI ALLE PAROLE"));
    for (const QPushButton* pulsante : menu->findChildren<QPushButton*>()) {
        // A caption that equals its own upper case was written in capitals, whatever its words, so
        // a button added to the menu is checked without being listed here.
        QCOMPARE(pulsante->text(), pulsante->text().toUpper());
        // Inside the style's margins and frame.
        QVERIFY2(pulsante->fontMetrics().horizontalAdvance(pulsante->text()) + 16 <= pulsante->width(),
                 qPrintable(pulsante->text()));
    }
    // The answer has to be waiting before the click, since the question is asked while the click
    // is handled.
    ambiente.dialoghi.risposte.push_back(RispostaMessaggio::No);
    menu->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    QCOMPARE(ambiente.dialoghi.messaggi.constLast().testo, QStringLiteral("VUOI USCIRE DAL PROGRAMMA?"));
}

void ProvaScritturaLettura::theToolsPreviewShowsThePartAsTheGamesDo()
{
    SchedaFiaba scheda;
    scheda.CampoBrano(0)->setPlainText(QStringLiteral("La casa è nel bosco"));
    QLabel* anteprima = scheda.Anteprima(0);
    QCOMPARE(anteprima->text(), QStringLiteral("La casa è nel bosco"));
    QVERIFY(MostraTestoComeScritto(anteprima));

    // The field is not touched between the two checks: changing the writing must by itself write
    // the preview again from the text already typed.
    scheda.ImpostaScrittura(ScritturaLettura(true, true));
    QCOMPARE(anteprima->text(), QStringLiteral("LA CA·SA È NEL BO·SCO"));
    const std::array<QColor, 2> colori = ScritturaLettura::ColoriSillabe(Qt::white);
    const QImage scatto = anteprima->grab().toImage();
    QVERIFY(PixelDiColore(scatto, colori[0]) > 10);
    QVERIFY(PixelDiColore(scatto, colori[1]) > 10);
    // What the teacher types next is shown so too.
    scheda.CampoBrano(0)->setPlainText(QStringLiteral("Il lupo"));
    QCOMPARE(anteprima->text(), QStringLiteral("IL LU·PO"));
    // The accessible name holds the sentence as typed, because the label's own text now has
    // capitals and dots.
    QCOMPARE(anteprima->accessibleName(), QStringLiteral("Il lupo"));
    scheda.ImpostaScrittura(ScritturaLettura(false, false));
    QCOMPARE(anteprima->text(), QStringLiteral("Il lupo"));
    // With both settings off the label already shows the sentence as typed, and the name set
    // earlier must be cleared, not left behind.
    QVERIFY(anteprima->accessibleName().isEmpty());
    QVERIFY(MostraTestoComeScritto(anteprima));
}

void ProvaScritturaLettura::theToolWritesThePreviewsAsTheFoldersSettingsDo()
{
    AmbienteProva ambiente;
    // The bytes C3 AC are "ì" in UTF-8, so both settings read "sì". The file is written before the
    // window is made, which gets only the folder and must find the settings there.
    ambiente.ScriviFile(QStringLiteral("valdorsa.conf"), "stampato-maiuscolo=s\xC3\xAC\nsillabe=s\xC3\xAC\n");
    FinestraAutore finestra(ambiente.Cartella(), ambiente.dialoghi, [](const QString&) { return true; });
    finestra.Scheda()->CampoBrano(0)->setPlainText(QStringLiteral("La casa"));
    QCOMPARE(finestra.Scheda()->Anteprima(0)->text(), QStringLiteral("LA CA·SA"));
}

// Makes the QApplication that the widgets need and runs the slots. The class is declared in a
// source file, so its moc output is included here at the end.
QTEST_MAIN(ProvaScritturaLettura)
#include "test_reading_text.moc"
