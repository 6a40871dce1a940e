// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/spoken_text.h"
#include "tales/tale_reader.h"

#include <QDir>
#include <QRegularExpression>
#include <QtTest>

// Checks TestoDaLeggere in two ways. The first test compares its output with fixed pairs of
// written and spoken text. The second runs it on the title, author and parts of the sample tales
// that LeggiFileFiaba reads; having no expected text for those, it checks only properties that
// must hold for each. Qt Test calls a slot ending in _data first, then runs its namesake once per
// row, and QFETCH takes the columns by name, so names and types must agree in both.
class ProvaTestoDaLeggere : public QObject
{
    Q_OBJECT
private slots:
    void marksBecomeWhatAReaderSays_data();
    void marksBecomeWhatAReaderSays();
    void everySampleSentenceKeepsItsWordsAndIntonation_data();
    void everySampleSentenceKeepsItsWordsAndIntonation();
};

void ProvaTestoDaLeggere::marksBecomeWhatAReaderSays_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("detto");
    const auto riga = [](const char* nome, const char* testo, const char* detto) {
        QTest::newRow(nome) << QString::fromUtf8(testo) << QString::fromUtf8(detto);
    };
    riga("guillemets then the sentence goes on", "«Com'è brutto!» dissero tutti.", "Com'è brutto! dissero tutti.");
    riga("guillemets end the text", "e disse: «Nonna, che bocca grande hai!»", "e disse: Nonna, che bocca grande hai!");
    riga("stop after the closing mark", "«Che occhi grandi hai!».", "Che occhi grandi hai!");
    // After "!" or "?" the written comma or full stop goes, so that the voice meets a single
    // closing mark.
    riga("comma after the closing mark", "«Ciao!», disse il lupo.", "Ciao! disse il lupo.");
    riga("question then a new sentence", "«Dove vai?» chiese il lupo. «Dalla nonna!»",
         "Dove vai? chiese il lupo. Dalla nonna!");
    riga("mark touching the words", "disse:«Ciao»e andò", "disse: Ciao e andò");
    riga("straight double quotes", "Disse \"ciao\" e andò.", "Disse ciao e andò.");
    riga("English and German quotes", "“Uno” e „due“ e ‘tre’ e ‹quattro›.", "Uno e due e tre e quattro.");
    riga("straight single quotes", "'Vieni qui!' disse la mamma.", "Vieni qui! disse la mamma.");
    riga("apostrophes of Italian words", "C'era l'orso, un po' stanco, e C’era un po’ di sole.",
         "C'era l'orso, un po' stanco, e C’era un po’ di sole.");
    // Of the two marks after "po" the first belongs to the word and stays; the second closes the
    // quotation and goes.
    riga("apostrophe closing a word inside quotes", "'Dammene un po'' disse.", "Dammene un po' disse.");
    riga("en dashes around a phrase", "Il lupo – disse la nonna – era qui.", "Il lupo, disse la nonna, era qui.");
    riga("em dashes of dialogue", "— Vieni! — gridò.", "Vieni! gridò.");
    // Between words a spaced hyphen turns into a comma, but at the end of the text it vanishes,
    // leaving no comma behind.
    riga("hyphens used as dashes", "Il lupo - disse - era qui -", "Il lupo, disse, era qui");
    riga("double hyphen", "Il lupo--disse--era qui.", "Il lupo, disse, era qui.");
    // A hyphen stays inside a word, between figures or as a minus sign. An en dash between figures
    // becomes a plain hyphen, so "3–4" gives "3-4" and not "3, 4".
    riga("hyphens that stay", "Vento da nord-est, pagine 3-4, a -5 gradi e 3–4 ore.",
         "Vento da nord-est, pagine 3-4, a -5 gradi e 3-4 ore.");
    riga("ellipsis inside a sentence", "E poi… arrivò il lupo.", "E poi, arrivò il lupo.");
    // What follows decides the pause: a small letter makes the dots a comma, as in the row above,
    // and a capital makes them a full stop.
    riga("three dots before a new sentence", "Aspetta... Chi è?", "Aspetta. Chi è?");
    riga("ellipsis inside quotes", "«Ehm…» disse.", "Ehm, disse.");
    riga("ellipsis after a question", "Chi è?… Nessuno.", "Chi è? Nessuno.");
    riga("opening ellipsis", "...e vissero felici.", "e vissero felici.");
    riga("nothing to change", "La lepre corre, la tartaruga vince.", "La lepre corre, la tartaruga vince.");
    riga("empty", "", "");
}

void ProvaTestoDaLeggere::marksBecomeWhatAReaderSays()
{
    QFETCH(QString, testo);
    QFETCH(QString, detto);
    QCOMPARE(TestoDaLeggere(testo), detto);
}

void ProvaTestoDaLeggere::everySampleSentenceKeepsItsWordsAndIntonation_data()
{
    QTest::addColumn<QString>("testo");
    const QDir testi(QStringLiteral(VALDORSA_CARTELLA_DATI "/TESTI"));
    const QStringList file = testi.entryList({QStringLiteral("*.TXT")}, QDir::Files, QDir::Name);
    // Stops with a failure when the folder holds no tale, since without rows no sample sentence
    // would be checked.
    QVERIFY(!file.isEmpty());
    for (const QString& titoloFile : file) {
        const EsitoFiaba esito = LeggiFileFiaba(testi.filePath(titoloFile));
        // Must come before the rows below, which dereference esito.fiaba. A failure leaves this
        // function and prints the reader's own error.
        QVERIFY2(esito.fiaba, qPrintable(esito.errore));
        QTest::addRow("%s title", qPrintable(titoloFile)) << esito.fiaba->titolo;
        QTest::addRow("%s author", qPrintable(titoloFile)) << esito.fiaba->autore;
        for (std::size_t k = 0; k < esito.fiaba->brani.size(); ++k)
            QTest::addRow("%s part %d", qPrintable(titoloFile), int(k + 1)) << esito.fiaba->brani[k];
    }
}

// Each sentence read as the tale reader gives it: no mark the voice would name is left, not a
// word is lost or added, and every "!" and "?" stays where the voice ends a sentence on it.
void ProvaTestoDaLeggere::everySampleSentenceKeepsItsWordsAndIntonation()
{
    QFETCH(QString, testo);
    const QString detto = TestoDaLeggere(testo);

    // A hyphen counts only at the start or end of the text or next to a space, so "nord-est"
    // passes. An apostrophe counts only when no word character stands before it, so "l'orso" and
    // "po'" pass too.
    static const QRegularExpression segniNominati(
        QStringLiteral("[\"«»“”„‟‹›‚‘–—―‒…]|\\.\\.\\.|(^|\\s)-|-(\\s|$)|(^|[^\\w])['’]"));
    QVERIFY2(!segniNominati.match(detto).hasMatch(), qPrintable(detto));

    // Apostrophes count as part of a word, so "po'" has to come back with its mark. Dashes, dots
    // and guillemets fall among the separators and may change freely.
    static const QRegularExpression nonParola(QStringLiteral("[^\\w'’]+"));
    QCOMPARE(detto.split(nonParola, Qt::SkipEmptyParts), testo.split(nonParola, Qt::SkipEmptyParts));

    QCOMPARE(detto.count(u'!'), testo.count(u'!'));
    QCOMPARE(detto.count(u'?'), testo.count(u'?'));
    // Only a space, another "!" or "?", or the end may follow these marks: "Ciao!, disse" would
    // fail at "!,".
    static const QRegularExpression intonazionePersa(QStringLiteral("[!?][^\\s!?]"));
    QVERIFY2(!intonazionePersa.match(detto).hasMatch(), qPrintable(detto));
}

// The guiless main starts a QCoreApplication, which is enough for text and files and needs no
// display.
QTEST_GUILESS_MAIN(ProvaTestoDaLeggere)
#include "test_spoken_text.moc"
