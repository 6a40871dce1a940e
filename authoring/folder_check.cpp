// SPDX-License-Identifier: GPL-3.0-or-later
#include "authoring/folder_check.h"

#include "authoring/photo_measure.h"
#include "authoring/tile_fit.h"
#include "platform/data_file.h"
#include "platform/picture.h"
#include "platform/picture_guards.h"
#include "platform/sentence_tile.h"
#include "platform/text_file.h"
#include "platform/twips.h"
#include "platform/wav_check.h"
#include "tales/tale_reader.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QSet>

#include <algorithm>
#include <array>

namespace {

// Checks a data folder of tales for anything the program could not use or show well, and hands
// each problem to a callback as a file, a problem and a remedy. Esegui drives the run: first the
// root, then the four subfolders with the spare photo and the sounds, then each tale, and last the
// pictures for "gioca" and the recordings. A tale that can be read leads on to its text, its six
// pictures and its author's photo. The last two steps need the base names gathered from the tales,
// so they must follow them. Findings are counted as they are told, and the count is the result.
constexpr int RigheFiaba = 8;
// How far past the eighth line the check looks for text the program would leave out.
constexpr int RigheGuardate = 200;

// Picks the remedy from the reason for the refusal. ControllaFiaba words RigheSbagliate by itself
// after the first reading, so the default branch serves whatever reasons are left.
QString ConsiglioRifiuto(RifiutoTesto rifiuto)
{
    switch (rifiuto) {
    case RifiutoTesto::TroppoGrande:
        return QStringLiteral("Lascia nel file solo le otto righe della fiaba.");
    case RifiutoTesto::Illeggibile:
        return QStringLiteral("Controlla che il file si apra e che sia permesso leggerlo.");
    default:
        return QStringLiteral("Mettici al suo posto il file della fiaba.");
    }
}
// The size of the author's photo place. ControllaFoto scales to it before judging the look and
// compares the real size with it. The Italian messages spell out 134 x 170 as plain text, so a
// change here must be made there too.
const QSize PostoFoto(134, 170);

// One run over one folder. The counter starts at zero and is never reset, and the folder listings
// are kept once read, so an object is good for a single call of Esegui.
class Controllo
{
public:
    Controllo(const QString& cartella, const OpzioniControllo& opzioni, const SuRilievo& suRilievo,
              const SuAvanzamento& suAvanzamento)
        : radice(cartella), opzioni(opzioni), suRilievo(suRilievo), suAvanzamento(suAvanzamento)
    {
    }

    int Esegui();

private:
    // The one way a finding leaves this class, which keeps the count and the calls in step. The
    // callback is called without testing it, so it must be callable. The problem is passed without
    // a closing full stop, because RigaRilievo adds one; the remedy brings its own.
    void Aggiungi(const QString& file, const QString& problema, const QString& rimedio)
    {
        ++rilievi;
        suRilievo({file, problema, rimedio});
    }
    bool Cartella(const FileDati& cartella, const QString& problema);
    // The name of a file beside file that differs from its name only in its letters' case.
    QString AltreMaiuscole(const FileDati& file);
    bool ControllaAspetto(const QString& relativo, const QString& cosa, const QImage& immagine, bool foto);
    void ControllaFiaba(const QFileInfo& info);
    void ControllaTesto(const QString& file, const Fiaba& fiaba, const QStringList& righe);
    void ControllaDisegni(const QString& file, const QString& base);
    void ControllaFoto(const QString& file, const QString& base);
    void ControllaFotoRiserva();
    void ControllaSuoni();
    void ControllaDisegniGioca(const QStringList& basi);
    void ControllaVoci(const QHash<QString, QString>& fiabe);
    void ControllaVoce(const QFileInfo& info, int k, const QString& fiaba);

    QDir radice;
    OpzioniControllo opzioni;
    // Both flags are set by Esegui before the first tale is checked. Where a folder is missing,
    // that is told once and the flag stays false, so the tales do not repeat it for every picture
    // and photo they lack.
    bool conImmagini = false;
    bool conFotografie = false;
    // Both callbacks are held by reference, not copied: what the caller passed must outlive this
    // object. ControllaCartella meets this by using a temporary that ends with the call.
    const SuRilievo& suRilievo;
    const SuAvanzamento& suAvanzamento;
    int rilievi = 0;
    // Each folder's names by their case-folded form, listed once: a folder of thousands of pictures
    // is asked about for every missing file of every tale.
    QHash<QString, QHash<QString, QStringList>> nomiSenzaMaiuscole;
};

// Tells whether the subfolder is there and reports it if not, so the caller only has to skip what
// depends on it. A plain file with the folder's name counts as missing too, since isDir is false
// for it.
bool Controllo::Cartella(const FileDati& cartella, const QString& problema)
{
    const QString nome = cartella.Cartella();
    if (QFileInfo(radice.filePath(nome)).isDir())
        return true;
    Aggiungi(nome, problema, QStringLiteral("Crea la cartella \"%1\" dentro la cartella dei dati.").arg(nome));
    return false;
}

// Looks the name up by its case-folded form in the folder's listing, then lets NomeScrittoAMano
// decide which of the candidates counts. The first accepted one is returned, and an empty string
// when there is none, which callers read as simply missing.
QString Controllo::AltreMaiuscole(const FileDati& file)
{
    // The listing is read at the first question about a folder and then reused for the whole run,
    // so files added or renamed meanwhile are not noticed. A folder without entries is remembered
    // as well, as an empty table.
    auto cartella = nomiSenzaMaiuscole.find(file.Cartella());
    if (cartella == nomiSenzaMaiuscole.end()) {
        QHash<QString, QStringList> nomi;
        // Names that differ only in case share one key, so each key holds a list: "Lupo.TXT" and
        // "LUPO.txt" both end up under "lupo.txt".
        for (const QString& voce :
             QDir(radice.filePath(file.Cartella())).entryList(QDir::Files | QDir::Hidden | QDir::System))
            nomi[voce.toCaseFolded()].append(voce);
        // insert returns an iterator to the new entry, so from here on a fresh listing and a
        // remembered one are used in the same way.
        cartella = nomiSenzaMaiuscole.insert(file.Cartella(), nomi);
    }
    const QString nome = file.Nome();
    QStringList simili = cartella->value(nome.toCaseFolded());
    // A picture saved with the longer ending .jpeg would not be found by folding case alone, so
    // the name is also tried with that ending in place of the usual one.
    if (nome.endsWith(FileDati::EstensioneDisegno()))
        simili += cartella->value(
            (nome.chopped(FileDati::EstensioneDisegno().size()) + QStringLiteral(".jpeg")).toCaseFolded());
    for (const QString& voce : simili)
        if (FileDati::NomeScrittoAMano(voce, nome))
            return voce;
    return {};
}

QString ComeLoCerca(const QString& altro, const QString& nome)
{
    return FileDati::StessoNomeSenzaMaiuscole(altro, nome) ? QStringLiteral("con queste maiuscole e minuscole")
                                                           : QStringLiteral("scritto esattamente così");
}

// A tale's picture or photo as the child sees it: light enough and sharp enough (MisuraFoto).
// Whether there was something to say.
bool Controllo::ControllaAspetto(const QString& relativo, const QString& cosa, const QImage& immagine, bool foto)
{
    // Both callers pass the image already brought to the size of its place, 167 x 133 for a
    // picture and 134 x 170 for a photo, so the measure judges those pixels and not the file's
    // own.
    const MisuraFoto misura = MisuraImmagine(immagine);
    const QString rimedio = foto ? QStringLiteral("Scegli una fotografia più chiara e nitida nello strumento.")
                                 : QStringLiteral("Scegli un disegno o una fotografia più chiara e nitida nello "
                                                  "strumento.");
    // The wording follows Italian gender: "fotografia" takes "la", "scura" and "sfocata", while
    // "disegno" takes "lo", "scuro" and "sfocato".
    const QLatin1String pronome(foto ? "la" : "lo");
    // Darkness is asked first and blur only if the image is not too dark, so one image gets at
    // most one of the two findings.
    if (misura.MoltoScura())
        Aggiungi(relativo,
                 QStringLiteral("%1 è molto %2: il bambino %3 vede appena")
                     .arg(cosa, QLatin1String(foto ? "scura" : "scuro"), pronome),
                 rimedio);
    else if (misura.MoltoSfocata())
        Aggiungi(relativo,
                 QStringLiteral("%1 è molto %2: il bambino non %3 riconosce bene")
                     .arg(cosa, QLatin1String(foto ? "sfocata" : "sfocato"), pronome),
                 rimedio);
    else
        return false;
    return true;
}

int Controllo::Esegui()
{
    // Without the root every later check would fail for the same reason, so this is told alone and
    // the run ends with a count of one.
    if (!radice.exists()) {
        Aggiungi(QStringLiteral("."), QStringLiteral("la cartella dei dati \"%1\" non esiste").arg(radice.path()),
                 QStringLiteral("Controlla il nome della cartella."));
        return rilievi;
    }
    // A missing subfolder does not stop the run: each result only switches off the checks that
    // need that folder, and the others still go on.
    const bool conTesti =
        Cartella(FileDati::Fiabe(), QStringLiteral("manca la cartella TESTI: non c'è nessuna fiaba da scegliere"));
    conImmagini = Cartella(FileDati::Disegni(),
                           QStringLiteral("manca la cartella immagini: nei giochi al posto dei disegni compaiono "
                                          "cartoncini bianchi e \"gioca\" non ha disegni da offrire"));
    conFotografie = Cartella(FileDati::Fotografie(),
                             QStringLiteral("manca la cartella fotografie: il riquadro dell'autore resta senza "
                                            "fotografia"));
    if (conFotografie)
        ControllaFotoRiserva();
    if (Cartella(FileDati::Suoni(), QStringLiteral("manca la cartella suoni: al posto di ogni suono si sente "
                                                   "il segnale del computer")))
        ControllaSuoni();

    // Wider than fiabe below: it takes each file that NomeBaseFiaba gives a base name for, even
    // one the chooser does not list. ControllaDisegniGioca uses it to tell the tales' pictures
    // from the others.
    QStringList basi;
    // Each tale the chooser lists, by its base name: the file its recordings belong to.
    QHash<QString, QString> fiabe;
    if (conTesti) {
        const QFileInfoList voci =
            QDir(radice.filePath(FileDati::Fiabe().Cartella()))
                .entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
        const int tutte = int(voci.size());
        int fatte = 0;
        for (const QFileInfo& info : voci) {
            // Counted before the folder test, so that subfolders, which are not checked, still
            // move the progress on and the last call reports fatte equal to tutte.
            ++fatte;
            if (!info.isDir()) {
                ControllaFiaba(info);
                if (const std::optional<QString> base = NomeBaseFiaba(info.fileName())) {
                    basi.append(*base);
                    // A hidden file, or one whose name NomeDiFiaba refuses, cannot be chosen, so
                    // recordings named after it are treated as having no tale.
                    if (FileDati::NomeDiFiaba(info.fileName()) && !info.fileName().startsWith(QLatin1Char('.')))
                        fiabe.insert(*base, FileDati::FileFiaba(info.fileName()).Relativo());
                }
            }
            // Progress is optional, so an empty callback is simply skipped. It is told after the
            // entry's findings, and not at all when the TESTI folder is missing.
            if (suAvanzamento)
                suAvanzamento(fatte, tutte);
        }
        // Asked only inside the branch where the folder exists, so a missing TESTI folder is not
        // followed by a second finding that says there are no tales.
        if (basi.isEmpty())
            Aggiungi(FileDati::Fiabe().Cartella(), QStringLiteral("non c'è nessuna fiaba"),
                     QStringLiteral("Metti nella cartella TESTI almeno un file di fiaba, con il nome che finisce "
                                    "con .TXT."));
    }
    if (conImmagini)
        ControllaDisegniGioca(basi);
    // Runs even when there are no tales. The table is then empty, no recording finds its tale, and
    // each entry in the folder is told as unused.
    ControllaVoci(fiabe);
    return rilievi;
}

// A row of gates, from the name to the content, where each failure returns. One file thus gets a
// single reason why it cannot be used, and its text, pictures and photo are checked only once the
// tale is known to open.
void Controllo::ControllaFiaba(const QFileInfo& info)
{
    const QString nome = info.fileName();
    const QString file = FileDati::FileFiaba(nome).Relativo();
    // Comes before the test on the ending, so a hidden file with a wrong ending is told only that
    // it is hidden.
    if (nome.startsWith(QLatin1Char('.'))) {
        Aggiungi(file, QStringLiteral("il file è nascosto e non compare tra le fiabe da scegliere"),
                 QStringLiteral("Togli il punto all'inizio del nome."));
        return;
    }
    if (!FileDati::NomeDiFiaba(nome)) {
        Aggiungi(file,
                 QStringLiteral("il nome non finisce con .TXT, perciò il file non compare tra le fiabe da scegliere"),
                 QStringLiteral("Se è una fiaba, rinominala \"%1.TXT\"; se non lo è, toglila dalla cartella TESTI.")
                     .arg(info.completeBaseName()));
        return;
    }
    // The tale as the program reads it: its own reader decides the encoding on the first eight lines.
    const EsitoFiaba esito = LeggiFileFiaba(info.filePath());
    if (!esito.fiaba) {
        // Only this refusal means that the file was read but its lines do not make a tale, so it
        // gets the advice to write the missing lines. The other reasons go through
        // ConsiglioRifiuto.
        if (esito.rifiuto == RifiutoTesto::RigheSbagliate)
            Aggiungi(file,
                     esito.errore
                         + QStringLiteral(": il titolo, l'autore e sei parti. Il programma non la apre e dice che "
                                          "non riesce a leggerla"),
                     QStringLiteral("Scrivi le righe che mancano, una parte per riga."));
        else
            Aggiungi(file, esito.errore + QStringLiteral("; il programma non riesce a leggerlo"),
                     ConsiglioRifiuto(esito.rifiuto));
        return;
    }
    // A second reading, for up to 8 + 200 = 208 lines. The tale's own reader gives only the title,
    // the author and the parts, while ControllaTesto also needs the raw lines after them to find
    // text the program leaves out.
    EsitoRighe letto = LeggiRigheFile(info.filePath(), RigheFiaba + RigheGuardate);
    // TroppoGrande is let through because the tale itself has already been read above; any other
    // failure here ends the check of this file.
    if (!letto.letto && letto.rifiuto != RifiutoTesto::TroppoGrande) {
        Aggiungi(file, letto.errore + QStringLiteral("; il programma non riesce a leggerlo"),
                 ConsiglioRifiuto(letto.rifiuto));
        return;
    }
    // The lines after the tale run on past the reading limit: the program never reads them, so
    // the tale alone is checked.
    if (!letto.letto) {
        // Rebuilds the eight lines from the tale, two plus the six parts. Nothing then lies past
        // the eighth line, and ControllaTesto reports no extra text.
        letto.righe = QStringList{esito.fiaba->titolo, esito.fiaba->autore};
        for (const QString& brano : esito.fiaba->brani)
            letto.righe.append(brano);
    }
    // The optional is read without a test. This relies on NomeBaseFiaba giving a value for each
    // name that NomeDiFiaba accepted above, so the two rules must stay in agreement.
    const QString base = *NomeBaseFiaba(nome);
    ControllaTesto(file, *esito.fiaba, letto.righe);
    if (conImmagini)
        ControllaDisegni(file, base);
    if (conFotografie)
        ControllaFoto(file, base);
}

// Uses two views of the same file: fiaba for the title, author and parts as the program has them,
// and righe only to see whether text goes on after the eighth line.
void Controllo::ControllaTesto(const QString& file, const Fiaba& fiaba, const QStringList& righe)
{
    // A line of spaces only counts as empty too, since it would show nothing.
    const auto vuota = [](const QString& testo) { return testo.trimmed().isEmpty(); };
    if (vuota(fiaba.titolo))
        Aggiungi(file, QStringLiteral("manca il titolo (riga 1): sulla pagina di lettura non compare"),
                 QStringLiteral("Scrivi il titolo nella prima riga."));
    if (vuota(fiaba.autore))
        Aggiungi(file, QStringLiteral("manca l'autore (riga 2): nel riquadro dell'autore non compare nessun nome"),
                 QStringLiteral("Scrivi il nome dell'autore nella seconda riga."));

    QList<int> vuote;
    for (int k = 0; k < 6; ++k)
        if (vuota(fiaba.brani[k]))
            vuote.append(k);
    // The start is capped at the size, so a shorter list gives an empty range and not an iterator
    // past its end. Only lines with text count: blank lines at the end of the file are harmless
    // and are not told.
    const bool testoOltre = std::any_of(righe.cbegin() + std::min<qsizetype>(RigheFiaba, righe.size()), righe.cend(),
                                        [&](const QString& riga) { return !vuota(riga); });
    if (!vuote.isEmpty() && testoOltre) {
        Aggiungi(file,
                 vuote.size() > 1
                     ? QStringLiteral("tra le parti ci sono righe vuote: spingono le ultime parti oltre l'ottava riga, "
                                      "che il programma non legge più, e nei giochi lasciano tessere vuote che non si "
                                      "possono mai sistemare")
                     : QStringLiteral("tra le parti c'è una riga vuota: spinge l'ultima parte oltre l'ottava riga, che "
                                      "il programma non legge più, e nei giochi lascia una tessera vuota"),
                 QStringLiteral("Togli le righe vuote: le otto righe vanno una sotto l'altra, senza righe vuote in "
                                "mezzo. Lo fa anche \"Sistema la fiaba\", aprendo la fiaba nello strumento."));
    } else {
        // No text was pushed further down here, so each empty part is a part never written and is
        // told with its own line number.
        for (const int k : vuote)
            Aggiungi(file,
                     QStringLiteral("la parte %1 (riga %2) è vuota: nei giochi la sua tessera resta bianca")
                         .arg(k + 1)
                         .arg(k + 3),
                     QStringLiteral("Scrivi la parte %1 nella riga %2.").arg(k + 1).arg(k + 3));
        // In this branch extra text can only occur when no part is empty, so these are truly lines
        // beyond a complete tale.
        if (testoOltre)
            Aggiungi(file,
                     QStringLiteral("ha più di otto righe: il programma legge solo le prime otto e il resto non "
                                    "compare"),
                     QStringLiteral("Togli le righe dopo l'ottava, o mettile in un'altra fiaba."));
    }
    // With text past the eighth line, the finding on blank lines already says that the tiles
    // cannot be put in order, hence the second condition. A single empty part does not get this
    // finding, because there is no other empty tile to confuse it with.
    if (vuote.size() > 1 && !testoOltre)
        Aggiungi(file,
                 QStringLiteral("più parti sono vuote: nei giochi le loro tessere vuote non si possono mai "
                                "sistemare e il gioco non finisce"),
                 QStringLiteral("Scrivi tutte e sei le parti."));

    // Compares each part with the ones after it, letter for letter. Empty parts are left out, as
    // they have been told above and would all match one another.
    for (int a = 0; a < 6; ++a) {
        if (vuote.contains(a))
            continue;
        for (int b = a + 1; b < 6; ++b)
            if (fiaba.brani[a] == fiaba.brani[b]) {
                Aggiungi(file,
                         QStringLiteral("le parti %1 e %2 sono uguali: nei giochi uno spostamento tra le loro tessere "
                                        "non conta, così possono restare scambiate e il gioco non finisce")
                             .arg(a + 1)
                             .arg(b + 1),
                         QStringLiteral("Scrivi due parti diverse."));
                // Stops at the first match, so three equal parts 1, 2 and 3 are told as 1 with 2
                // and 2 with 3, without a third finding for 1 with 3.
                break;
            }
    }

    const QFont font = FontTessere(opzioni.nomeFont, opzioni.dimensioneFont);
    // Tile sizes are kept in twips and turned into pixels here, so that the text is measured
    // against the tile in the same unit as the font.
    const QSize tessera(Twip(TesseraFrasiTwip.width()), Twip(TesseraFrasiTwip.height()));
    // The games make a part fit with any font but the design's, and wherever they write it in capitals
    // or syllables: only what they still cut is told.
    const bool adatta =
        TesseraFrase::SiAdatta(opzioni.scrittura, FrasiDaAdattare(opzioni.nomeFont, opzioni.dimensioneFont));
    for (int k = 0; k < 6; ++k) {
        if (vuote.contains(k))
            continue;
        // The same adatta value goes into the measure and into the message: when the games shrink
        // the text, what is still too long ends in «…», otherwise the last words are just hidden.
        if (FraseTagliata(fiaba.brani[k], opzioni.scrittura, font, tessera, adatta))
            Aggiungi(file,
                     QStringLiteral("la parte %1 non entra nelle tessere delle frasi dei giochi (carattere %2 %3)%4")
                         .arg(k + 1)
                         .arg(opzioni.nomeFont)
                         .arg(opzioni.dimensioneFont)
                         .arg(adatta ? QStringLiteral(" nemmeno con il carattere più piccolo: le ultime parole "
                                                      "diventano «…»")
                                     : QStringLiteral(": le ultime parole restano nascoste")),
                     QStringLiteral("Accorcia la parte %1 (riga %2).").arg(k + 1).arg(k + 3));
    }
}

// Goes through the six pictures one by one, keeps each that can be decoded, and then compares them
// in pairs. A missing or unreadable picture gets one finding and does not stop the others.
void Controllo::ControllaDisegni(const QString& file, const QString& base)
{
    // Slot k - 1 belongs to picture k. A picture that is missing or cannot be read leaves its slot
    // as a null image.
    std::array<QImage, 6> mostrati;
    for (int k = 1; k <= 6; ++k) {
        const FileDati disegno = FileDati::Disegno(base, k);
        const QString nome = disegno.Nome();
        const QString relativo = disegno.Relativo();
        const QString segnaposto = QStringLiteral("nei giochi al suo posto compare un cartoncino bianco con il nome "
                                                  "del file");
        if (!QFileInfo::exists(radice.filePath(relativo))) {
            // A file under a similar name turns "missing" into advice to rename it, which is less
            // work for the user than looking for the picture again.
            if (const QString altro = AltreMaiuscole(disegno); !altro.isEmpty())
                Aggiungi(relativo,
                         QStringLiteral("manca il disegno %1 di \"%2\": c'è \"%3\", ma il programma cerca \"%4\" %5; "
                                        "%6")
                             .arg(k)
                             .arg(file, altro, nome, ComeLoCerca(altro, nome), segnaposto),
                         QStringLiteral("Rinomina \"%1\" in \"%2\", o apri la fiaba nello strumento e scegli "
                                        "\"Sistema la fiaba\".")
                             .arg(altro, nome));
            else
                Aggiungi(relativo, QStringLiteral("manca il disegno %1 di \"%2\": %3").arg(k).arg(file, segnaposto),
                         QStringLiteral("Metti il disegno nella cartella immagini con il nome \"%1\".").arg(nome));
            continue;
        }
        const EsitoDisegno esito = CaricaDisegno(radice.filePath(relativo));
        // Decoded straight to the stretched 167 x 133 size, which serves both the look and the
        // comparison. Loading can succeed and decoding still fail, so a null image is checked
        // apart and gets its own reason, as there is no error text for it.
        const QImage mostrato = esito.disegno ? esito.disegno->DecodificaStirato(QSize(167, 133)) : QImage();
        const QString motivo = !esito.disegno      ? esito.errore
                               : mostrato.isNull() ? QStringLiteral("non si riesce a leggerlo")
                                                   : QString();
        if (!motivo.isEmpty()) {
            Aggiungi(
                relativo,
                QStringLiteral("il disegno %1 di \"%2\" non si vede (%3): %4").arg(k).arg(file, motivo, segnaposto),
                QStringLiteral("Salvalo di nuovo come JPEG, per esempio di 800 x 600 punti."));
            continue;
        }
        // The result is ignored on purpose here: a dark or blurred picture is still kept, so it
        // can also be told as a double of another.
        ControllaAspetto(relativo, QStringLiteral("il disegno %1 di \"%2\"").arg(k).arg(file), mostrato, false);
        mostrati[size_t(k - 1)] = mostrato;
    }
    // The later picture is the outer loop, so the finding falls on it and the earlier one can
    // stay. The break limits it to one finding: if 2, 4 and 5 are the same, 4 is told against 2
    // and 5 against 2.
    for (int b = 1; b < 6; ++b)
        for (int a = 0; a < b; ++a)
            if (StessaFoto({}, mostrati[size_t(a)], {}, mostrati[size_t(b)])) {
                Aggiungi(FileDati::Disegno(base, b + 1).Relativo(),
                         QStringLiteral("i disegni %1 e %2 di \"%3\" sono la stessa fotografia: nei giochi il bambino "
                                        "non li distingue")
                             .arg(a + 1)
                             .arg(b + 1)
                             .arg(file),
                         QStringLiteral("Scegli per il disegno %1 un'altra fotografia.").arg(b + 1));
                break;
            }
}

// Checks in order that the photo exists, that it can be decoded, that it looks good and that it
// fits its place, and stops at the first that fails. One tale's photo thus gives at most one
// finding.
void Controllo::ControllaFoto(const QString& file, const QString& base)
{
    const FileDati fotografia = FileDati::Fotografia(base);
    const QString nome = fotografia.Nome();
    const QString relativo = fotografia.Relativo();
    const QString riserva =
        QStringLiteral("al suo posto compare la fotografia di riserva %1").arg(FileDati::FotografiaRiserva().Nome());
    const QString rimedio =
        QStringLiteral("Metti la fotografia nella cartella fotografie con il nome \"%1\", di 134 x 170 punti.")
            .arg(nome);
    if (!QFileInfo::exists(radice.filePath(relativo))) {
        if (const QString altro = AltreMaiuscole(fotografia); !altro.isEmpty())
            Aggiungi(relativo,
                     QStringLiteral("manca la fotografia dell'autore di \"%1\": c'è \"%2\", ma il programma cerca "
                                    "\"%3\" %4; %5")
                         .arg(file, altro, nome, ComeLoCerca(altro, nome), riserva),
                     QStringLiteral("Rinomina \"%1\" in \"%2\", o apri la fiaba nello strumento e scegli \"Sistema "
                                    "la fiaba\".")
                         .arg(altro, nome));
        else
            Aggiungi(relativo, QStringLiteral("manca la fotografia dell'autore di \"%1\": %2").arg(file, riserva),
                     rimedio);
        return;
    }
    const EsitoDisegno esito = CaricaDisegno(radice.filePath(relativo));
    // Decoded at its natural size, unlike the pictures, because the last check needs the file's
    // real width and height.
    const QImage foto = esito.disegno ? esito.disegno->DecodificaNaturale() : QImage();
    if (foto.isNull()) {
        const QString motivo = esito.disegno ? QStringLiteral("il disegno è troppo grande da leggere") : esito.errore;
        Aggiungi(relativo,
                 QStringLiteral("la fotografia dell'autore di \"%1\" non si vede (%2): %3").arg(file, motivo, riserva),
                 rimedio);
        return;
    }
    // The photo is stretched to its place only for this judgement. If it is dark or blurred the
    // size is not mentioned, since the remedy is to choose another photo anyway.
    if (ControllaAspetto(relativo, QStringLiteral("la fotografia dell'autore di \"%1\"").arg(file),
                         foto.scaled(PostoFoto, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), true))
        return;
    // Either side being too long is enough: 134 x 200 is told for its height. A photo smaller than
    // its place, such as 100 x 150, gives no finding.
    if (foto.width() > PostoFoto.width() || foto.height() > PostoFoto.height())
        Aggiungi(relativo,
                 QStringLiteral("la fotografia è di %1 x %2 punti, più grande del suo posto di 134 x 170: se ne vede "
                                "solo la parte in alto a sinistra")
                     .arg(foto.width())
                     .arg(foto.height()),
                 QStringLiteral("Rimpiccioliscila a 134 x 170 punti."));
}

// Runs once for the folder, not once for each tale, since all authors share this photo. Only its
// presence and whether it can be decoded are checked, not its look or size.
void Controllo::ControllaFotoRiserva()
{
    const FileDati fotografia = FileDati::FotografiaRiserva();
    const QString relativo = fotografia.Relativo();
    const QString conseguenza = QStringLiteral("quando manca la fotografia di un autore, il suo riquadro resta senza "
                                               "fotografia");
    const QString rimedio =
        QStringLiteral("Rimetti la fotografia di riserva \"%1\" nella cartella fotografie.").arg(fotografia.Nome());
    if (!QFileInfo::exists(radice.filePath(relativo))) {
        Aggiungi(relativo, QStringLiteral("manca la fotografia di riserva: ") + conseguenza, rimedio);
        return;
    }
    const EsitoDisegno esito = CaricaDisegno(radice.filePath(relativo));
    if (!esito.disegno || esito.disegno->DecodificaNaturale().isNull())
        Aggiungi(relativo,
                 QStringLiteral("la fotografia di riserva non si vede (%1): %2")
                     .arg(esito.disegno ? QStringLiteral("il disegno è troppo grande da leggere") : esito.errore,
                          conseguenza),
                 rimedio);
}

// Goes through the fixed set of answer sounds, so other files in the folder are never mentioned. A
// sound that is there but cannot be played has the same effect as a missing one, and both findings
// say so.
void Controllo::ControllaSuoni()
{
    for (const FileDati& suono : FileDati::SuoniDelleRisposte()) {
        const QString nome = suono.Nome();
        const QString relativo = suono.Relativo();
        const QString segnale = QStringLiteral("al suo posto si sente il segnale del computer");
        if (!QFileInfo::exists(radice.filePath(relativo))) {
            if (const QString altro = AltreMaiuscole(suono); !altro.isEmpty())
                Aggiungi(relativo,
                         QStringLiteral("manca il suono: c'è \"%1\", ma il programma cerca \"%2\" con queste "
                                        "maiuscole e minuscole; %3")
                             .arg(altro, nome, segnale),
                         QStringLiteral("Rinomina \"%1\" in \"%2\".").arg(altro, nome));
            else
                Aggiungi(relativo, QStringLiteral("manca il suono: ") + segnale,
                         QStringLiteral("Metti nella cartella suoni un file WAV con il nome \"%1\".").arg(nome));
            continue;
        }
        if (!WavRiproducibile(radice.filePath(relativo)))
            Aggiungi(relativo,
                     QStringLiteral("il suono non si può suonare, perché non è un WAV PCM semplice a 8 o 16 bit: ")
                         + segnale,
                     QStringLiteral("Convertilo in WAV PCM a 16 bit, per esempio con "
                                    "\"sox vecchio.wav -b 16 -e signed %1\".")
                         .arg(nome));
    }
}

// Checks only the pictures that belong to no tale, because those of the tales are looked at by
// ControllaDisegni. Nothing is said about their look: the question is only whether "gioca" can
// open them.
void Controllo::ControllaDisegniGioca(const QStringList& basi)
{
    // Holds exact names, while the filter below ignores case, as QDir does by default. A picture
    // whose capitals differ from those its tale asks for is therefore not skipped here and is
    // checked like any other.
    QSet<QString> diFiabe;
    for (const QString& base : basi)
        for (int k = 1; k <= 6; ++k)
            diFiabe.insert(FileDati::Disegno(base, k).Nome());
    // The chooser of "gioca" offers every entry named like a picture, FIFOs and folders too, and the
    // program refuses what is no file: the check names them as well.
    const QStringList nomi =
        QDir(radice.filePath(FileDati::Disegni().Cartella()))
            .entryList({FileDati::SchemaDisegni()}, QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot,
                       QDir::Name | QDir::IgnoreCase);
    for (const QString& nome : nomi) {
        if (diFiabe.contains(nome))
            continue;
        const QString relativo = FileDati::DisegnoPuzzle(nome).Relativo();
        if (const QString errore = ControllaFileDisegno(radice.filePath(relativo)); !errore.isEmpty()) {
            Aggiungi(relativo,
                     QStringLiteral("il disegno non si apre per \"gioca\" (%1): il programma dice che non riesce ad "
                                    "aprirlo")
                         .arg(errore),
                     QStringLiteral("Salvalo di nuovo come JPEG, oppure toglilo dalla cartella immagini."));
            continue;
        }
    }
}

// k is the number in the recording's name: 0 stands for title and author read together, 1 to 6 for
// the parts. The phrase begins a sentence in several findings, so it carries its own article.
QString CosaRegistra(int k, const QString& fiaba)
{
    return k == 0 ? QStringLiteral("la registrazione del titolo e dell'autore di \"%1\"").arg(fiaba)
                  : QStringLiteral("la registrazione della parte %1 di \"%2\"").arg(k).arg(fiaba);
}

const QString VoceDelComputer = QStringLiteral("al suo posto legge la voce del computer");
// The remedy for recordings that are empty, cut short or without sound, where converting the file
// could not bring back what is not in it.
const QString RegistraDiNuovo = QStringLiteral("Registrala di nuovo nello strumento, aprendo la fiaba.");

// The recordings are optional: the folder is looked at only where it is there, and every entry in it
// is told that the program would refuse or never look for.
void Controllo::ControllaVoci(const QHash<QString, QString>& fiabe)
{
    const QString cartella = FileDati::Voci().Cartella();
    const QFileInfo infoCartella(radice.filePath(cartella));
    // exists() follows links, so it is false for a link that leads nowhere. Asking isSymLink as
    // well keeps such an entry from passing as "no folder", and the next test reports it.
    if (!infoCartella.exists() && !infoCartella.isSymLink())
        return;
    if (!infoCartella.isDir()) {
        Aggiungi(cartella,
                 QStringLiteral("voci non è una cartella: il programma non trova nessuna registrazione e legge "
                                "tutto con la voce del computer"),
                 QStringLiteral("Togli il file \"voci\" e crea al suo posto la cartella delle registrazioni."));
        return;
    }
    // Recording k of each tale, by its name and by its case-folded name.
    QHash<QString, std::pair<QString, int>> cercate;
    QHash<QString, QString> perMinuscole;
    for (auto fiaba = fiabe.cbegin(); fiaba != fiabe.cend(); ++fiaba)
        for (int k = 0; k <= 6; ++k) {
            const QString nome = FileDati::Voce(fiaba.key(), k).Nome();
            cercate.insert(nome, {fiaba.value(), k});
            perMinuscole.insert(nome.toCaseFolded(), nome);
        }
    const QFileInfoList voci =
        QDir(infoCartella.filePath())
            .entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    // Filled before the main loop because a name with other capitals is a mistake only if the
    // right one is nowhere in the folder, and that may come later in the listing.
    QSet<QString> presenti;
    for (const QFileInfo& info : voci)
        presenti.insert(info.fileName());
    for (const QFileInfo& info : voci) {
        const QString nome = info.fileName();
        const QString relativo = cartella + QLatin1Char('/') + nome;
        // The exact name is tried first; only these entries are opened and examined as sound.
        if (const auto cercata = cercate.constFind(nome); cercata != cercate.cend()) {
            ControllaVoce(info, cercata->second, cercata->first);
            continue;
        }
        const QString cercato = perMinuscole.value(nome.toCaseFolded());
        // For a tale "Lupo", a lone "LUPO0.wav" is told as a wrong spelling of "Lupo0.wav". If
        // both are there, the right one is used and the other goes on to the findings below as a
        // file the program does not use.
        if (!cercato.isEmpty() && !presenti.contains(cercato)) {
            const auto [fiaba, k] = cercate.value(cercato);
            // Filed under the name the program looks for, not the one found, as is done for
            // missing pictures and sounds.
            Aggiungi(cartella + QLatin1Char('/') + cercato,
                     QStringLiteral("%1 non si sente: c'è \"%2\", ma il programma cerca \"%3\" con queste maiuscole "
                                    "e minuscole; %4")
                         .arg(CosaRegistra(k, fiaba), nome, cercato, VoceDelComputer),
                     QStringLiteral("Rinomina \"%1\" in \"%2\".").arg(nome, cercato));
            continue;
        }
        // A name as the tool gives recordings, NAME0.wav to NAME6.wav, of a tale that is not there.
        const QString estensione = QStringLiteral(".wav");
        const QString senza =
            nome.endsWith(estensione, Qt::CaseInsensitive) ? nome.chopped(estensione.size()) : QString();
        // At least one character must stand before the digit. "Lupo3.wav" leaves "Lupo3" and is
        // told as a recording of the tale "Lupo"; "3.wav" leaves only "3", and "Lupo7.wav" ends in
        // a digit out of range, so both get the general finding.
        if (senza.size() > 1 && senza.back() >= QLatin1Char('0') && senza.back() <= QLatin1Char('6'))
            Aggiungi(relativo,
                     QStringLiteral("è la registrazione di una fiaba che non c'è nella cartella TESTI (\"%1%2\"): "
                                    "il programma non la usa mai")
                         .arg(senza.chopped(1), FileDati::EstensioneFiaba()),
                     QStringLiteral("Rimetti la fiaba nella cartella TESTI, oppure togli la registrazione."));
        else
            Aggiungi(relativo,
                     QStringLiteral("il programma non usa questo file: una registrazione si chiama come la sua fiaba, "
                                    "seguita da un numero da 0 a 6 e da .wav"),
                     QStringLiteral("Rinominalo come la registrazione che è, oppure toglilo dalla cartella voci."));
    }
}

// First asks the folder entry, then the WAV content. Each refusal returns, so a recording that
// cannot be heard gets one reason; one that plays can still get up to two remarks, on its format
// and on its length.
void Controllo::ControllaVoce(const QFileInfo& info, int k, const QString& fiaba)
{
    const QString relativo = FileDati::Voci().Cartella() + QLatin1Char('/') + info.fileName();
    const QString cosa = CosaRegistra(k, fiaba);
    // Gives all the refusals the same sentence and the same consequence, so each case below
    // supplies only the reason and the remedy.
    const auto rifiutata = [&](const QString& perche, const QString& rimedio) {
        Aggiungi(relativo, QStringLiteral("%1 non si sente (%2): %3").arg(cosa, perche, VoceDelComputer), rimedio);
    };
    // Asked of the entry before anything opens it: a FIFO would never end a read.
    if (info.isSymLink() && !info.exists()) {
        rifiutata(QStringLiteral("è un collegamento che non porta a nessun file"),
                  QStringLiteral("Togli il collegamento e metti al suo posto la registrazione."));
        return;
    }
    if (info.isDir()) {
        rifiutata(QStringLiteral("è una cartella, non un file"),
                  QStringLiteral("Togli la cartella e metti al suo posto la registrazione."));
        return;
    }
    // What is left after links and folders are ruled out, such as a FIFO, a socket or a device,
    // stops here and never reaches EsaminaWav.
    if (!info.isFile()) {
        rifiutata(QStringLiteral("non è un file normale"),
                  QStringLiteral("Togli questa voce dalla cartella e metti al suo posto la registrazione."));
        return;
    }
    if (info.size() == 0) {
        rifiutata(QStringLiteral("il file è vuoto"), RegistraDiNuovo);
        return;
    }
    const QString converti =
        QStringLiteral("Convertila in WAV PCM a 16 bit, per esempio con \"sox vecchia.wav -b 16 -e signed %1\", o "
                       "registrala di nuovo nello strumento.")
            .arg(info.fileName());
    const EsameWav esame = EsaminaWav(info.filePath());
    // Only Riproducibile goes on past the switch; the other outcomes report and return.
    switch (esame.esito) {
    case EsameWav::Esito::NonWav:
        rifiutata(QStringLiteral("non è un file WAV"), converti);
        return;
    case EsameWav::Esito::NonPcm: {
        // Tested from the most general cause down, so the first wrong value gives the reason:
        // format 1 is plain PCM in a WAV header, then come channels, bits and frequency. A mono
        // PCM file at 24 bit passes the first two and is told "è a 24 bit". If all four are fine,
        // the declared sample size is what remains.
        const QString perche = esame.formato != 1 ? QStringLiteral("è compressa: non è un WAV PCM semplice")
                               : esame.canali != 1 && esame.canali != 2
                                   ? QStringLiteral("ha %1 canali: una registrazione è mono o stereo").arg(esame.canali)
                               : esame.bit != 8 && esame.bit != 16
                                   ? QStringLiteral("è a %1 bit: una registrazione è a 16 bit").arg(esame.bit)
                               : esame.frequenza < 1000 || esame.frequenza > 192000
                                   ? QStringLiteral("dichiara una frequenza sbagliata, %1 Hz").arg(esame.frequenza)
                                   : QStringLiteral("dichiara una dimensione dei campioni sbagliata");
        rifiutata(perche, converti);
        return;
    }
    case EsameWav::Esito::Troncato:
        rifiutata(QStringLiteral("il file è troncato: dichiara più suono di quanto ne contenga"), RegistraDiNuovo);
        return;
    case EsameWav::Esito::SenzaSuono:
        rifiutata(QStringLiteral("il file non contiene suono"), RegistraDiNuovo);
        return;
    case EsameWav::Esito::Riproducibile:
        break;
    }
    // The program plays these, so this is a remark and not a refusal, and the length is still
    // checked after it. Both limits are allowed: 16 bit at 16000 Hz says nothing, while 11025 Hz
    // or 8 bit is told.
    if (esame.bit != 16 || esame.frequenza < 16000 || esame.frequenza > 48000)
        Aggiungi(relativo,
                 QStringLiteral("%1 è a %2 bit e %3 Hz: il programma la suona, ma una registrazione va a 16 bit, da "
                                "16000 a 48000 Hz, perché si senta come le altre")
                     .arg(cosa)
                     .arg(esame.bit)
                     .arg(esame.frequenza),
                 QStringLiteral("Convertila, per esempio con \"sox vecchia.wav -b 16 -e signed -r 44100 %1\", o "
                                "registrala di nuovo nello strumento.")
                     .arg(info.fileName()));
    constexpr qint64 DueMinutiMs = 2 * 60 * 1000;
    // Exactly 120000 ms is still accepted. Whole division gives the figures: for 125500 ms, 125500
    // / 60000 = 2 minutes and 125 % 60 = 5 seconds, with the half second dropped.
    if (esame.durataMs > DueMinutiMs)
        Aggiungi(relativo,
                 QStringLiteral("%1 dura %2 minuti e %3 secondi, più di due minuti: il bambino la ascolta tutta prima "
                                "di passare alla parte dopo")
                     .arg(cosa)
                     .arg(esame.durataMs / 60000)
                     .arg(esame.durataMs / 1000 % 60),
                 k == 0 ? QStringLiteral("Registra solo il titolo e l'autore.")
                        : QStringLiteral("Registra solo la parte %1.").arg(k));
}

} // namespace

// Gathers the findings in a list, in the order they are told, by passing a collecting callback to
// the other overload. The returned count is not needed, since it equals the size of the list.
QList<Rilievo> ControllaCartella(const QString& cartella, const OpzioniControllo& opzioni)
{
    QList<Rilievo> rilievi;
    ControllaCartella(cartella, opzioni, [&rilievi](const Rilievo& rilievo) { rilievi.append(rilievo); });
    return rilievi;
}

// Tells the findings while the check runs and returns how many there were. The callbacks are used
// only during this call, on the caller's thread, so they need not live any longer.
int ControllaCartella(const QString& cartella, const OpzioniControllo& opzioni, const SuRilievo& suRilievo,
                      const SuAvanzamento& suAvanzamento)
{
    return Controllo(cartella, opzioni, suRilievo, suAvanzamento).Esegui();
}

QString RigaRilievo(const Rilievo& rilievo)
{
    // The three texts are put in by one call of arg, not by a chain, so a "%1" inside a file name
    // stays as it is and is not taken for a place to fill.
    return QStringLiteral("%1: %2. %3").arg(rilievo.file, rilievo.problema, rilievo.rimedio);
}
