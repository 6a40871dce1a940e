#include "authoring/command_line.h"
#include "authoring/folder_check.h"
#include "authoring/tile_fit.h"
#include "games/game_screen.h"
#include "platform/twips.h"
#include "shell/navigation.h"
#include "shell/shared_state.h"
#include "tests/support/broken_files.h"
#include "tests/support/environment.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTextStream>
#include <QtTest>

#include <sys/stat.h>

#include <functional>

using Guasto = std::function<void(const AmbienteProva&)>;
Q_DECLARE_METATYPE(Guasto)

namespace {

const QString DatiDiEsempio = QStringLiteral(VALDORSA_CARTELLA_DATI);

// A sound folder: one complete tale, the fallback photo and the five cues.
void ScriviCartellaSana(const AmbienteProva& ambiente)
{
    ambiente.ScriviFiabaCompleta(QStringLiteral("lupo"));
    ambiente.ScriviJpeg(QStringLiteral("fotografie/valdorsa2.jpg"), QSize(100, 120), Qt::yellow);
    for (const char* nome : {"si1", "si2", "si3", "si4", "no"})
        ambiente.ScriviFile(QStringLiteral("suoni/%1.wav").arg(QLatin1String(nome)),
                            Wav(1, 1, 44100, 16, Silenzio(4410 * 2)));
}

QByteArray Testo(const QList<QByteArray>& righe)
{
    return righe.join("\r\n") + "\r\n";
}

Guasto Fiaba(const QList<QByteArray>& righe)
{
    return [righe](const AmbienteProva& ambiente) { ambiente.ScriviFile(QStringLiteral("TESTI/lupo.TXT"), Testo(righe)); };
}

Guasto Disegno(const QString& relativo, Forma forma, QSize dimensione)
{
    return [=](const AmbienteProva& ambiente) { ScriviDisegno(ambiente, relativo, forma, dimensione); };
}

Guasto Rinomina(const QString& da, const QString& a)
{
    return [=](const AmbienteProva& ambiente) {
        QFile::rename(ambiente.Cartella() + QLatin1Char('/') + da, ambiente.Cartella() + QLatin1Char('/') + a);
    };
}

Guasto Scrivi(const QString& relativo, const QByteArray& contenuto)
{
    return [=](const AmbienteProva& ambiente) { ambiente.ScriviFile(relativo, contenuto); };
}

const QByteArray Lunga = "C'era una volta un lupo che viveva nel bosco fitto e scuro, dove ogni mattina andava a "
                         "cercare da mangiare per sé e per i suoi sette lupacchiotti, che lo aspettavano nella tana "
                         "sotto la grande quercia vicino al fiume.";

} // namespace

class ProvaAutore : public QObject
{
    Q_OBJECT
private slots:
    void sampleDataFolderIsSound();
    void brokenFolderGetsOneFindingPerFault_data();
    void brokenFolderGetsOneFindingPerFault();
    void partFitsWhereTheGamesTileShowsItWhole_data();
    void partFitsWhereTheGamesTileShowsItWhole();
    void largerFontCutsOffAPartThatFitsAtNine();
    void commandLineCheckPrintsOneLinePerFindingAndExitStatus();
};

void ProvaAutore::sampleDataFolderIsSound()
{
    const QList<Rilievo> rilievi = ControllaCartella(DatiDiEsempio);
    QStringList righe;
    for (const Rilievo& rilievo : rilievi)
        righe << RigaRilievo(rilievo);
    QVERIFY2(rilievi.isEmpty(), qPrintable(righe.join(u'\n')));
}

void ProvaAutore::brokenFolderGetsOneFindingPerFault_data()
{
    QTest::addColumn<Guasto>("guasto");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("problema"); // part of the one finding expected; none when empty

    const QList<QByteArray> otto = {"Il lupo", "Nonna Ada", "Uno", "Due", "Tre", "Quattro", "Cinque", "Sei"};
    const QString fiaba = QStringLiteral("TESTI/lupo.TXT");
    const auto con = [&](int riga, const QByteArray& testo) {
        QList<QByteArray> righe = otto;
        righe[riga] = testo;
        return righe;
    };

    QTest::newRow("nothing wrong") << Guasto([](const AmbienteProva&) {}) << QString() << QString();
    QTest::newRow("seven lines") << Fiaba(otto.mid(0, 7)) << fiaba << "ha 7 righe, ma una fiaba ne ha otto";
    QTest::newRow("ten lines") << Fiaba(otto + QList<QByteArray>{"Sette", "Otto"}) << fiaba
                               << "ha più di otto righe: il programma legge solo le prime otto";
    QTest::newRow("blank lines typed between the parts")
        << Fiaba({"Il lupo", "Nonna Ada", "Uno", "", "Due", "", "Tre", "", "Quattro", "", "Cinque", "", "Sei"}) << fiaba
        << "nei giochi lasciano tessere vuote che non si possono mai sistemare";
    QTest::newRow("trailing blank lines are no fault") << Scrivi(fiaba, Testo(otto) + "\r\n\r\n  \r\n") << QString()
                                                        << QString();
    QTest::newRow("an empty part") << Fiaba(con(3, "")) << fiaba << "la parte 2 (riga 4) è vuota";
    QTest::newRow("a part of blanks only") << Fiaba(con(7, "   ")) << fiaba << "la parte 6 (riga 8) è vuota";
    QTest::newRow("no title") << Fiaba(con(0, "")) << fiaba << "manca il titolo";
    QTest::newRow("two identical parts") << Fiaba(con(6, "Due")) << fiaba << "le parti 2 e 5 sono uguali";
    QTest::newRow("a part too long for the tile") << Fiaba(con(2, Lunga)) << fiaba << "la parte 1 non entra";
    QTest::newRow("a word too long for the tile")
        << Fiaba(con(4, "Supercalifragilistichespiralidosoeanchedipiùancoraeancora")) << fiaba
        << "la parte 3 non entra";
    QTest::newRow("a name the chooser does not list") << Scrivi(QStringLiteral("TESTI/lupo2.doc"), Testo(otto))
                                                      << "TESTI/lupo2.doc" << "il nome non finisce con .TXT";
    QTest::newRow("a file title under four characters") << Scrivi(QStringLiteral("TESTI/a.T"), Testo(otto))
                                                        << "TESTI/a.T" << "il nome non finisce con .TXT";
    QTest::newRow("a hidden tale") << Scrivi(QStringLiteral("TESTI/.bozza.TXT"), Testo(otto)) << "TESTI/.bozza.TXT"
                                   << "il file è nascosto";
    QTest::newRow("a pipe named as a tale") << Guasto([](const AmbienteProva& ambiente) {
        ::mkfifo(QFile::encodeName(ambiente.Cartella() + QStringLiteral("/TESTI/tubo.TXT")).constData(), 0644);
    }) << "TESTI/tubo.TXT" << "non è un file normale";

    QTest::newRow("a missing picture") << Disegno(QStringLiteral("immagini/lupo3.jpg"), Forma::Mancante, {})
                                       << "immagini/lupo3.jpg" << "manca il disegno 3 di \"TESTI/lupo.TXT\"";
    QTest::newRow("a picture in capitals") << Rinomina(QStringLiteral("immagini/lupo1.jpg"),
                                                       QStringLiteral("immagini/LUPO1.JPG"))
                                           << "immagini/lupo1.jpg" << "c'è \"LUPO1.JPG\", ma il programma cerca";
    QTest::newRow("a picture with a capital extension")
        << Rinomina(QStringLiteral("immagini/lupo6.jpg"), QStringLiteral("immagini/lupo6.JPG"))
        << "immagini/lupo6.jpg" << "c'è \"lupo6.JPG\"";
    QTest::newRow("an empty picture") << Disegno(QStringLiteral("immagini/lupo2.jpg"), Forma::Vuota, {80, 60})
                                      << "immagini/lupo2.jpg" << "non si vede (non è un disegno)";
    QTest::newRow("text named as a picture") << Disegno(QStringLiteral("immagini/lupo2.jpg"), Forma::Testo, {80, 60})
                                             << "immagini/lupo2.jpg" << "non si vede (non è un disegno)";
    QTest::newRow("a directory named as a picture")
        << Disegno(QStringLiteral("immagini/lupo2.jpg"), Forma::Cartella, {80, 60}) << "immagini/lupo2.jpg"
        << "non si vede (non è un file)";
    QTest::newRow("a header claiming 65000x65000")
        << Disegno(QStringLiteral("immagini/lupo4.jpg"), Forma::Dichiara65000, {80, 60}) << "immagini/lupo4.jpg"
        << "non si vede (il disegno è troppo grande da leggere)";
    QTest::newRow("a picture cut in its data still shows")
        << Disegno(QStringLiteral("immagini/lupo4.jpg"), Forma::TroncataDati, {80, 60}) << QString() << QString();
    QTest::newRow("a PNG named .jpg still shows")
        << Disegno(QStringLiteral("immagini/lupo4.jpg"), Forma::PngConNomeJpg, {80, 60}) << QString() << QString();
    QTest::newRow("a broken puzzle picture") << Disegno(QStringLiteral("immagini/mare.jpg"), Forma::Testo, {80, 60})
                                             << "immagini/mare.jpg" << "il disegno non si apre per \"gioca\"";

    QTest::newRow("a missing photo") << Disegno(QStringLiteral("fotografie/lupo.jpg"), Forma::Mancante, {})
                                     << "fotografie/lupo.jpg" << "al suo posto compare la fotografia di riserva";
    QTest::newRow("a photo larger than its place")
        << Disegno(QStringLiteral("fotografie/lupo.jpg"), Forma::TroncataDati, {300, 400}) << "fotografie/lupo.jpg"
        << "la fotografia è di 300 x 400 punti, più grande del suo posto";
    QTest::newRow("a phone photo") << Disegno(QStringLiteral("fotografie/lupo.jpg"), Forma::Vera6000x4500, {})
                                   << "fotografie/lupo.jpg" << "la fotografia è di 6000 x 4500 punti";
    QTest::newRow("a photo too large to read at its size")
        << Disegno(QStringLiteral("fotografie/lupo.jpg"), Forma::Dichiara12000x9000, {}) << "fotografie/lupo.jpg"
        << "non si vede (il disegno è troppo grande da leggere): al suo posto compare la fotografia di riserva";
    QTest::newRow("no fallback photo") << Disegno(QStringLiteral("fotografie/valdorsa2.jpg"), Forma::Mancante, {})
                                       << "fotografie/valdorsa2.jpg" << "manca la fotografia di riserva";

    QTest::newRow("a missing sound") << Disegno(QStringLiteral("suoni/si3.wav"), Forma::Mancante, {})
                                     << "suoni/si3.wav" << "manca il suono: al suo posto si sente il segnale";
    QTest::newRow("a sound in capitals") << Rinomina(QStringLiteral("suoni/no.wav"), QStringLiteral("suoni/NO.WAV"))
                                         << "suoni/no.wav" << "c'è \"NO.WAV\"";
    QTest::newRow("an ADPCM sound")
        << Scrivi(QStringLiteral("suoni/no.wav"),
                  Wav(0x11, 1, 44100, 4, Silenzio(256 * 40), QByteArray("\x02\x00\xF9\x01", 4)))
        << "suoni/no.wav" << "non è un WAV PCM semplice";
    QTest::newRow("a 32-bit float sound") << Scrivi(QStringLiteral("suoni/si1.wav"),
                                                    Wav(3, 1, 44100, 32, Silenzio(44100 * 4)))
                                          << "suoni/si1.wav" << "non è un WAV PCM semplice";
    QTest::newRow("no sounds folder") << Guasto([](const AmbienteProva& ambiente) {
        QDir(ambiente.Cartella() + QStringLiteral("/suoni")).removeRecursively();
    }) << "suoni" << "manca la cartella suoni";
}

void ProvaAutore::brokenFolderGetsOneFindingPerFault()
{
    QFETCH(Guasto, guasto);
    QFETCH(QString, file);
    QFETCH(QString, problema);
    AmbienteProva ambiente;
    ScriviCartellaSana(ambiente);
    guasto(ambiente);
    const QStringList prima = Istantanea(ambiente.Cartella());

    const QList<Rilievo> rilievi = ControllaCartella(ambiente.Cartella());
    QStringList righe;
    for (const Rilievo& rilievo : rilievi)
        righe << RigaRilievo(rilievo);
    QCOMPARE(rilievi.size(), problema.isEmpty() ? 0 : 1);
    if (!problema.isEmpty()) {
        QCOMPARE(rilievi.constFirst().file, file);
        QVERIFY2(rilievi.constFirst().problema.contains(problema), qPrintable(righe.join(u'\n')));
        QVERIFY(!rilievi.constFirst().rimedio.isEmpty());
    }
    QCOMPARE(Istantanea(ambiente.Cartella()), prima);
}

void ProvaAutore::partFitsWhereTheGamesTileShowsItWhole_data()
{
    QTest::addColumn<QString>("brano");
    QTest::newRow("short") << "C'era una volta";
    QTest::newRow("long") << QString::fromUtf8(Lunga);
    QTest::newRow("long word") << "Supercalifragilistichespiralidosoeanchedipiùancoraeancora";
    QTest::newRow("about the limit") << QString::fromUtf8(Lunga.left(140));
    QTest::newRow("just under the limit") << QString::fromUtf8(Lunga.left(110));
    QTest::newRow("a sample tale's longest part")
        << "Il lupo chiuse la nonna nell'armadio e si infilò nel letto con la sua cuffia. Cappuccetto Rosso "
           "entrò e disse: «Nonna, che bocca grande hai!»";
}

// The check must agree with what the game screen draws: the tile's own label, made tall enough
// for any text at the same width, shows whether ink falls below the tile's bottom edge or reaches
// its right edge.
void ProvaAutore::partFitsWhereTheGamesTileShowsItWhole()
{
    QFETCH(QString, brano);
    AmbienteProva ambiente;
    ambiente.ScriviFiabaCompleta(QStringLiteral("lupo"));
    ambiente.CaricaFiaba(QStringLiteral("lupo"));
    Stato().Brani[0] = brano;
    auto* gioco = static_cast<FormGioco*>(ApriSchermo(Schermo::Gioco3));
    QVERIFY(gioco);
    auto* tessera = qobject_cast<QLabel*>(gioco->Tessera(0));
    QVERIFY(tessera);
    const QSize dimensione = tessera->size();
    QCOMPARE(dimensione, QSize(Twip(TesseraFrasiTwip.width()), Twip(TesseraFrasiTwip.height())));
    tessera->resize(dimensione.width(), 1000);
    const QImage disegnata = tessera->grab().toImage();
    const auto inchiostro = [&](int x, int y) { return qGray(disegnata.pixel(x, y)) < 160; };
    int fondo = 0;
    bool alMargineDestro = false;
    for (int y = 1; y < disegnata.height() - 1; ++y)
        for (int x = 1; x < disegnata.width() - 1; ++x)
            if (inchiostro(x, y)) {
                fondo = y;
                alMargineDestro |= x == disegnata.width() - 2;
            }
    const bool intera = fondo < dimensione.height() - 1 && !alMargineDestro;
    QCOMPARE(TestoEntraInTessera(brano, tessera->font(), dimensione), intera);
}

void ProvaAutore::largerFontCutsOffAPartThatFitsAtNine()
{
    AmbienteProva ambiente;
    ScriviCartellaSana(ambiente);
    ambiente.ScriviFile(QStringLiteral("TESTI/lupo.TXT"),
                        Testo({"Il lupo", "Nonna Ada", Lunga.left(90), "Due", "Tre", "Quattro", "Cinque", "Sei"}));
    QVERIFY(ControllaCartella(ambiente.Cartella()).isEmpty());
    const QList<Rilievo> rilievi = ControllaCartella(ambiente.Cartella(), {QStringLiteral("arial"), 14});
    QCOMPARE(rilievi.size(), 1);
    QVERIFY(rilievi.constFirst().problema.startsWith(QStringLiteral("la parte 1 non entra")));
    QVERIFY(rilievi.constFirst().problema.contains(QStringLiteral("carattere arial 14")));
}

void ProvaAutore::commandLineCheckPrintsOneLinePerFindingAndExitStatus()
{
    AmbienteProva ambiente;
    ScriviCartellaSana(ambiente);
    const auto esegui = [&](QString* uscita) {
        QString errori;
        QTextStream flussoUscita(uscita);
        QTextStream flussoErrori(&errori);
        return EseguiComando({QStringLiteral("valdorsa-autore"), QStringLiteral("--controlla"), ambiente.Cartella()},
                             flussoUscita, flussoErrori);
    };
    QString sana;
    QCOMPARE(esegui(&sana), std::optional<int>(0));
    QCOMPARE(sana, QString());

    QFile::remove(ambiente.Cartella() + QStringLiteral("/immagini/lupo2.jpg"));
    QFile::remove(ambiente.Cartella() + QStringLiteral("/suoni/no.wav"));
    QString guasta;
    QCOMPARE(esegui(&guasta), std::optional<int>(1));
    QStringList attese;
    for (const Rilievo& rilievo : ControllaCartella(ambiente.Cartella()))
        attese << RigaRilievo(rilievo);
    QCOMPARE(attese.size(), 2);
    QCOMPARE(guasta, attese.join(u'\n') + u'\n');
    QVERIFY(guasta.startsWith(QStringLiteral("suoni/no.wav: manca il suono")));

    QString niente;
    QString errori;
    QTextStream flussoUscita(&niente);
    QTextStream flussoErrori(&errori);
    QCOMPARE(EseguiComando({QStringLiteral("valdorsa-autore"), QStringLiteral("--controlla"), QStringLiteral("a"),
                            QStringLiteral("b")},
                           flussoUscita, flussoErrori),
             std::optional<int>(2));
}

QTEST_MAIN(ProvaAutore)
#include "test_authoring.moc"
