// SPDX-License-Identifier: GPL-3.0-or-later
#include "authoring/tale_form.h"

#include "authoring/picture_import.h"
#include "authoring/picture_place.h"
#include "authoring/tale_writer.h"
#include "authoring/tile_fit.h"
#include "authoring/voice_place.h"
#include "platform/data_file.h"
#include "platform/sentence_tile.h"
#include "platform/twips.h"
#include "tales/tale_reader.h"

#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The sentence tile in pixels. The text boxes, the warnings and the test for cut sentences share
// it, so they must keep using the same value.
const QSize Tessera(Twip(TesseraFrasiTwip.width()), Twip(TesseraFrasiTwip.height()));

// A red label for warnings. The text is plain because some warnings quote what the teacher typed,
// and a "<b>" in it must show as written.
QLabel* Avviso(QWidget* genitore)
{
    auto* avviso = new QLabel(genitore);
    avviso->setTextFormat(Qt::PlainText);
    avviso->setWordWrap(true);
    QPalette tavolozza = avviso->palette();
    tavolozza.setColor(QPalette::WindowText, QColor(0xB0, 0x00, 0x20));
    avviso->setPalette(tavolozza);
    return avviso;
}

} // namespace

// Builds the form with the pictures below the parts; DisponiDisegni moves them later. The order in
// colonna matters: the row affiancati at 0, the pictures at 1, the voices after them, and
// AffiancaDisegni puts the pictures back at 1. Nuova comes last because it needs every field and
// place to exist.
SchedaFiaba::SchedaFiaba(QWidget* genitore)
    : QWidget(genitore),
      font(FontTessere(QStringLiteral("arial"), 9)),
      titolo(new QLineEdit(this)),
      autore(new QLineEdit(this)),
      nomeFile(new QLineEdit(this)),
      avvisoNome(Avviso(this))
{
    colonna = new QVBoxLayout(this);
    auto* dati = new QFormLayout;
    dati->addRow(QStringLiteral("&Titolo:"), titolo);
    dati->addRow(QStringLiteral("&Autore:"), autore);
    dati->addRow(QStringLiteral("&Nome del file:"), nomeFile);
    dati->addRow(QString(), avvisoNome);
    nomeFile->setToolTip(QStringLiteral("Viene dal titolo; lo puoi cambiare. Almeno quattro lettere senza accenti o "
                                        "cifre, senza spazi; le maiuscole e .TXT li metto io. Dà il nome anche ai "
                                        "disegni e alla fotografia."));
    affiancati = new QHBoxLayout;
    testi = new QVBoxLayout;
    testi->addLayout(dati);
    testi->addWidget(CreaParti());
    testi->addStretch();
    affiancati->addLayout(testi, 1);
    colonna->addLayout(affiancati);
    gruppoDisegni = CreaDisegni();
    colonna->addWidget(gruppoDisegni);
    colonna->addWidget(CreaVoci());
    colonna->addStretch();

    // The file name follows the title until the teacher types a name of their own. While a tale is
    // loading the name is set separately, so it is left alone here.
    connect(titolo, &QLineEdit::textChanged, this, [this] {
        if (!nomeAMano && !caricando)
            nomeFile->setText(TitoloFileDaTitolo(titolo->text()));
        Segna();
    });
    connect(autore, &QLineEdit::textChanged, this, &SchedaFiaba::Segna);
    // textEdited comes only from typing, while textChanged also follows setText: a name derived
    // from the title therefore does not count as chosen by hand.
    connect(nomeFile, &QLineEdit::textEdited, this, [this] { nomeAMano = true; });
    connect(nomeFile, &QLineEdit::textChanged, this, [this] {
        AggiornaNome();
        Segna();
    });
    Nuova();
}

QGroupBox* SchedaFiaba::CreaParti()
{
    auto* gruppoParti = new QGroupBox(QStringLiteral("Le sei parti, come le vedrà il bambino nei giochi"), this);
    auto* griglia = new QGridLayout(gruppoParti);
    for (int k = 0; k < 6; ++k) {
        auto* etichetta = new QLabel(QStringLiteral("Parte &%1:").arg(k + 1), gruppoParti);
        brani[size_t(k)] = new QPlainTextEdit(gruppoParti);
        // Tab moves on to the next field instead of entering a tab character in the sentence.
        brani[size_t(k)]->setTabChangesFocus(true);
        brani[size_t(k)]->setFixedHeight(Tessera.height());
        etichetta->setBuddy(brani[size_t(k)]);
        auto* anteprima = new TesseraFrase(gruppoParti);
        anteprima->ImpostaMisuraTwip(TesseraFrasiTwip);
        anteprima->setFixedSize(anteprima->size());
        anteprime[size_t(k)] = anteprima;
        // Beside the preview and never taller than it: a warning that comes or goes while the
        // teacher types moves neither this part's box nor the next one.
        tagli[size_t(k)] = Avviso(gruppoParti);
        tagli[size_t(k)]->setFixedSize(Tessera.width() + Tessera.width() / 4, Tessera.height());
        tagli[size_t(k)]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        griglia->addWidget(etichetta, k, 0, Qt::AlignTop);
        griglia->addWidget(brani[size_t(k)], k, 1);
        griglia->addWidget(anteprime[size_t(k)], k, 2);
        griglia->addWidget(tagli[size_t(k)], k, 3);
        // The preview concerns this part alone, but the warnings are redone for all six, since a
        // change here can make a later part equal to this one or stop it being so.
        connect(brani[size_t(k)], &QPlainTextEdit::textChanged, this, [this, k] {
            AggiornaAnteprima(k);
            AggiornaAvvisi();
            Segna();
        });
    }
    griglia->setColumnStretch(1, 1);
    return gruppoParti;
}

// Places 0 to 5 are the pictures 1 to 6 and place 6 is the photo, an order that opening,
// collecting and laying out all rely on. In three columns, k = 4 goes to row 1, column 1, and the
// photo to row 2, column 0.
QGroupBox* SchedaFiaba::CreaDisegni()
{
    auto* gruppo = new QGroupBox(QStringLiteral("I disegni e la fotografia dell'autore"), this);
    auto* disegni = new QGridLayout(gruppo);
    grigliaDisegni = disegni;
    const QSize mostraDisegno(Twip(TesseraDisegniTwip.width()), Twip(TesseraDisegniTwip.height()));
    for (int k = 0; k < 7; ++k) {
        const bool foto = k == 6;
        posti[size_t(k)] = new PostoDisegno(
            foto ? QStringLiteral("la fotografia dell'autore") : QStringLiteral("il disegno %1").arg(k + 1),
            foto ? DimensioneFoto : DimensioneDisegno, foto ? DimensioneFoto : mostraDisegno, foto, gruppo);
        disegni->addWidget(posti[size_t(k)], k / 3, k % 3);
        connect(posti[size_t(k)], &PostoDisegno::SceltaChiesta, this, [this, k] { emit SceltaDisegno(k); });
        connect(posti[size_t(k)], &PostoDisegno::Cambiato, this, &SchedaFiaba::Segna);
        connect(posti[size_t(k)], &PostoDisegno::Rifiutato, this, &SchedaFiaba::Rifiutato);
        // Several places can be reading at once: the signal goes out only when neither a picture
        // nor a voice is still at work.
        connect(posti[size_t(k)], &PostoDisegno::LetturaFinita, this, [this] {
            if (!InLettura())
                emit LettureFinite();
        });
    }
    return gruppo;
}

// Here place 0 is the title with the author, and places 1 to 6 are the parts under their own
// numbers. The pictures count from zero instead, so the first part has picture place 0 but voice
// place 1.
QGroupBox* SchedaFiaba::CreaVoci()
{
    auto* gruppoVoci = new QGroupBox(QStringLiteral("La tua voce: il bambino sente te, dove hai registrato, invece "
                                                    "della voce del computer"),
                                     this);
    auto* righeVoci = new QFormLayout(gruppoVoci);
    for (int k = 0; k < 7; ++k) {
        voci[size_t(k)] = new PostoVoce(
            k == 0 ? QStringLiteral("il titolo e l'autore") : QStringLiteral("la parte %1").arg(k),
            k == 0 ? QStringLiteral("del titolo e dell'autore") : QStringLiteral("della parte %1").arg(k), gruppoVoci);
        righeVoci->addRow(k == 0 ? QStringLiteral("Titolo e autore:") : QStringLiteral("Parte %1:").arg(k),
                          voci[size_t(k)]);
        connect(voci[size_t(k)], &PostoVoce::Cambiato, this, &SchedaFiaba::Segna);
        connect(voci[size_t(k)], &PostoVoce::Rifiutato, this, &SchedaFiaba::Rifiutato);
        connect(voci[size_t(k)], &PostoVoce::SceltaFileChiesta, this, [this, k] { emit SceltaVoce(k); });
        connect(voci[size_t(k)], &PostoVoce::LavoroFinito, this, [this] {
            if (!InLettura())
                emit LettureFinite();
        });
    }
    return gruppoVoci;
}

// The width needed to hold the pictures beside the parts, in the full or the compact layout. The
// pictures' share is measured once for each layout and kept, zero meaning not yet measured; the
// texts' share is read afresh each time.
int SchedaFiaba::LarghezzaAffiancata(bool compatti)
{
    int& disegni = larghezzeDisegni[compatti ? 1 : 0];
    if (disegni == 0) {
        // The size hint is known only for the layout in force, so the pictures are switched to the
        // one asked about, measured and switched back.
        const bool prima = posti[0]->Compatto();
        CompattaDisegni(compatti);
        disegni = gruppoDisegni->sizeHint().width();
        CompattaDisegni(prima);
    }
    const QMargins margini = colonna->contentsMargins();
    return testi->minimumSize().width() + affiancati->spacing() + disegni + margini.left() + margini.right();
}

// Tries full-size pictures beside the parts, then compact ones beside them, and otherwise puts
// them full size below. If the two layouts needed 1200 and 1000 pixels, a view of 1300 would get
// the first, 1100 the second and 900 the third.
void SchedaFiaba::DisponiDisegni(int larghezzaVista)
{
    const bool accanto = larghezzaVista >= LarghezzaAffiancata(false);
    const bool compatti = !accanto && larghezzaVista >= LarghezzaAffiancata(true);
    CompattaDisegni(compatti);
    AffiancaDisegni(accanto || compatti);
}

// The layout itself is the record of where the pictures are: indexOf gives -1 when the group is
// not in this row, so there is no separate flag to keep in step.
bool SchedaFiaba::DisegniAccanto() const
{
    return affiancati->indexOf(gruppoDisegni) >= 0;
}

void SchedaFiaba::AffiancaDisegni(bool accanto)
{
    if (accanto == DisegniAccanto())
        return;
    if (accanto) {
        colonna->removeWidget(gruppoDisegni);
        affiancati->addWidget(gruppoDisegni, 0, Qt::AlignTop);
    } else {
        affiancati->removeWidget(gruppoDisegni);
        // Position 1 is just under the row of the parts and above the voices, where the
        // constructor first put the group.
        colonna->insertWidget(1, gruppoDisegni);
    }
}

// Changes the size of all seven places and lays them out again. They always change together, so
// the first one answers for all.
void SchedaFiaba::CompattaDisegni(bool compatti)
{
    if (compatti == posti[0]->Compatto())
        return;
    for (PostoDisegno* posto : posti) {
        // Each place leaves the grid before it is added again, or it would keep its old cell too.
        grigliaDisegni->removeWidget(posto);
        posto->ImpostaCompatto(compatti);
    }
    // Smaller, the six pictures stand in two columns, three rows high, to sit in a laptop's view
    // beside the parts; the photo goes under them.
    const int colonne = compatti ? 2 : 3;
    // With k = 3, the fourth picture goes to row 1, column 1 when compact and to row 1, column 0
    // otherwise.
    for (int k = 0; k < 6; ++k)
        grigliaDisegni->addWidget(posti[size_t(k)], k / colonne, k % colonne);
    // Compact, the six pictures fill rows 0 to 2, so the photo takes row 3 across both columns;
    // otherwise they fill two rows and it starts the third.
    if (compatti)
        grigliaDisegni->addWidget(posti[6], 3, 0, 1, 2, Qt::AlignLeft);
    else
        grigliaDisegni->addWidget(posti[6], 2, 0);
    // LarghezzaAffiancata reads the group's size hint right after this call, so the grid must drop
    // the sizes it remembers.
    grigliaDisegni->invalidate();
}

// Whether a name is free depends on the folder, so it is checked again. The pictures on show are
// not reloaded: the folder has to be set before a tale is opened.
void SchedaFiaba::ImpostaCartella(const QString& cartella)
{
    cartellaDati = cartella;
    AggiornaNome();
}

// Both the font and whether sentences may shrink to fit decide what a tile shows, so every preview
// and warning is redone.
void SchedaFiaba::ImpostaFont(const QString& nome, int dimensione)
{
    font = FontTessere(nome, dimensione);
    adatta = FrasiDaAdattare(nome, dimensione);
    for (int k = 0; k < 6; ++k)
        AggiornaAnteprima(k);
    AggiornaAvvisi();
}

QLabel* SchedaFiaba::Anteprima(int k) const
{
    return anteprime[size_t(k)];
}

// The way of writing changes how much room a sentence takes, so a part that fitted may now be cut,
// and the reverse.
void SchedaFiaba::ImpostaScrittura(const ScritturaLettura& scrittura_)
{
    scrittura = scrittura_;
    for (int k = 0; k < 6; ++k)
        AggiornaAnteprima(k);
    AggiornaAvvisi();
}

// Empties the form for a new tale. caricando stays set while the fields change, so that Segna
// ignores their signals and the form does not end up marked as modified.
void SchedaFiaba::Nuova()
{
    caricando = true;
    titoloFileAttuale.clear();
    nomeAMano = false;
    titolo->setText(QString());
    autore->setText(QString());
    // Set here because the title's own handler leaves the name alone during loading.
    nomeFile->setText(TitoloFileDaTitolo(QString()));
    for (QPlainTextEdit* brano : brani)
        brano->setPlainText(QString());
    for (PostoDisegno* posto : posti)
        posto->MostraFileAttuale(QString());
    for (PostoVoce* voce : voci)
        voce->MostraFileAttuale(QString());
    caricando = false;
    modificata = false;
    // Needed even though the name field has its own handler: setText with the text already there
    // sends no signal, and an old warning would stay.
    AggiornaNome();
}

// Opens a tale from the data folder. The file is read before any field is touched, so on failure
// the form keeps what it had and the message is returned; an empty string means success.
QString SchedaFiaba::Apri(const QString& titoloFile)
{
    const EsitoFiaba letta = LeggiFileFiaba(FileDati::FileFiaba(titoloFile).In(cartellaDati));
    if (!letta.fiaba)
        return QStringLiteral("Non riesco ad aprire la fiaba \"%1\": %2.").arg(titoloFile, letta.errore);
    Apri(titoloFile, *letta.fiaba, {}, false);
    return {};
}

// Fills the form from a text already read. fileTrovati holds, for the six pictures and then the
// photo, paths relative to the data folder to show in place of the tale's own files; an empty one
// leaves that place as it is. cambiata says whether the form starts out as modified.
void SchedaFiaba::Apri(const QString& titoloFile, const Fiaba& testo, const std::array<QString, 7>& fileTrovati,
                       bool cambiata)
{
    caricando = true;
    titoloFileAttuale = titoloFile;
    // An opened tale keeps its name, whatever its title becomes: its pictures are named after it.
    nomeAMano = true;
    titolo->setText(testo.titolo);
    autore->setText(testo.autore);
    nomeFile->setText(titoloFile);
    for (int k = 0; k < 6; ++k)
        brani[size_t(k)]->setPlainText(testo.brani[size_t(k)]);
    // Uses titoloFileAttuale, set above, and fills every place; the files of fileTrovati must come
    // after it or they would be overwritten.
    MostraDisegni();
    for (int k = 0; k < 7; ++k)
        if (!fileTrovati[size_t(k)].isEmpty())
            posti[size_t(k)]->MostraFileAttuale(QDir(cartellaDati).filePath(fileTrovati[size_t(k)]));
    caricando = false;
    modificata = cambiata;
    AggiornaNome();
    // Segna kept quiet during loading, so the signal for a form that starts modified is sent here.
    if (cambiata)
        emit Modificato();
}

// Points every place at the files of the current tale. When its name gives no base, as after
// Nuova, the paths are all empty. Pictures are numbered from one, so k = 0 asks for picture 1 and
// k = 6 for the photo, while voices use k as it is.
void SchedaFiaba::MostraDisegni()
{
    const std::optional<QString> base = NomeBaseFiaba(titoloFileAttuale);
    for (int k = 0; k < 7; ++k) {
        const FileDati disegno = !base   ? FileDati()
                                 : k < 6 ? FileDati::Disegno(*base, k + 1)
                                         : FileDati::Fotografia(*base);
        posti[size_t(k)]->MostraFileAttuale(base ? disegno.In(cartellaDati) : QString(),
                                            base ? FileDati::Originale(disegno).In(cartellaDati) : QString(),
                                            base ? FileDati::RitaglioOriginale(disegno).In(cartellaDati) : QString());
    }
    for (int k = 0; k < 7; ++k)
        voci[size_t(k)]->MostraFileAttuale(base ? FileDati::Voce(*base, k).In(cartellaDati) : QString());
}

// Called with the name the tale was saved under. The form takes it as the current one, so the name
// is no longer reported as taken by another tale, and the places are pointed at the files now in
// the folder.
void SchedaFiaba::Salvata(const QString& titoloFile)
{
    caricando = true;
    titoloFileAttuale = titoloFile;
    nomeAMano = true;
    nomeFile->setText(titoloFile);
    MostraDisegni();
    caricando = false;
    modificata = false;
    AggiornaNome();
}

// Gathers the form for saving without judging it. The parts are passed as typed, line breaks
// included. origini has the photo last, at 6, while voci has the title first, at 0.
FiabaDaSalvare SchedaFiaba::Raccogli() const
{
    FiabaDaSalvare fiaba;
    // A name that cannot be used is passed on as typed, so having a result here does not mean the
    // name is good: ProblemaNome tells that.
    fiaba.titoloFile = TitoloFileScelto().value_or(nomeFile->text().trimmed());
    fiaba.testo.titolo = titolo->text();
    fiaba.testo.autore = autore->text();
    for (int k = 0; k < 6; ++k) {
        fiaba.testo.brani[size_t(k)] = brani[size_t(k)]->toPlainText();
        fiaba.disegni[size_t(k)] = posti[size_t(k)]->Dati();
        fiaba.centri[size_t(k)] = posti[size_t(k)]->Centro();
    }
    fiaba.foto = posti[6]->Dati();
    fiaba.centroFoto = posti[6]->Centro();
    for (int k = 0; k < 7; ++k)
        fiaba.origini[size_t(k)] = posti[size_t(k)]->Origine();
    for (int k = 0; k < 7; ++k)
        fiaba.voci[size_t(k)] = voci[size_t(k)]->DaSalvare();
    return fiaba;
}

void SchedaFiaba::FermaRegistrazioni()
{
    // RegistraOFerma switches between the two states, so it is called only on a place that is
    // recording; on an idle one it would start a recording.
    for (PostoVoce* voce : voci)
        if (voce->Registra())
            voce->RegistraOFerma();
}

// Empty when the typed name cannot be used. The current name goes along because the opened tale
// bears on how the typed one is read.
std::optional<QString> SchedaFiaba::TitoloFileScelto() const
{
    return TitoloFileDaNomeScritto(nomeFile->text(), titoloFileAttuale);
}

bool SchedaFiaba::InLettura() const
{
    return std::any_of(posti.cbegin(), posti.cend(), [](const PostoDisegno* posto) { return posto->InLettura(); })
           || std::any_of(voci.cbegin(), voci.cend(), [](const PostoVoce* voce) { return voce->InLavoro(); });
}

// Why the name cannot be used, or an empty string. The form of the name is checked first, since
// the later checks build paths from it; without a data folder there is nothing to compare it with.
QString SchedaFiaba::ProblemaNome() const
{
    const std::optional<QString> scelto = TitoloFileScelto();
    if (!scelto)
        return QStringLiteral("Il nome del file \"%1\" non si può usare: ci vogliono almeno quattro tra lettere "
                              "senza accenti (dalla A alla Z) e cifre, senza spazi né altri segni; .TXT lo aggiungo "
                              "io. Per esempio LUPO o LUPO.TXT.")
            .arg(nomeFile->text().trimmed());
    const QString titoloFile = *scelto;
    if (cartellaDati.isEmpty())
        return {};
    // A tale of exactly this name is asked about when saving; one that differs only in case, or
    // a picture or photo with the name, would be taken over silently.
    const bool stessaFiaba = QFileInfo(FileDati::FileFiaba(titoloFile).In(cartellaDati)).isFile();
    // chopped(4) takes off the ".TXT", so LUPO.TXT is checked as LUPO. When a tale of this name is
    // on disk, it is passed as the last argument instead of the opened one, which leaves the
    // matter to the question asked on saving.
    const QString conflitto =
        ConflittoNome(cartellaDati, titoloFile.chopped(4), stessaFiaba ? titoloFile : titoloFileAttuale);
    if (!conflitto.isEmpty())
        return QStringLiteral("Questo nome non si può usare: %1. Scegli un altro nome.").arg(conflitto);
    return {};
}

// Shows one message at most, the gravest first: a name that cannot be used, then a tale that would
// be replaced, then the name the file will really get. Each is tried only if the one before left
// nothing to say.
void SchedaFiaba::AggiornaNome()
{
    QString avviso = ProblemaNome();
    const QString titoloFile = TitoloFileScelto().value_or(QString());
    // The opened tale's own name is left out: saving over itself needs no notice.
    if (avviso.isEmpty() && titoloFile != titoloFileAttuale && !cartellaDati.isEmpty()
        && QFileInfo(FileDati::FileFiaba(titoloFile).In(cartellaDati)).isFile())
        avviso = QStringLiteral("C'è già una fiaba con questo nome: prima di salvare ti chiederò se sostituirla.");
    // Typing "lupo" gives LUPO.TXT, which differs from the field, so the teacher is told. An
    // unusable name never gets here, because its problem has already filled avviso.
    if (avviso.isEmpty() && titoloFile != nomeFile->text())
        avviso = QStringLiteral("Il file si chiamerà %1.").arg(titoloFile);
    avvisoNome->setText(avviso);
    avvisoNome->setVisible(!avviso.isEmpty());
}

// The previews, the test for cut sentences and the search for equal parts all use this form, so
// "un" and "lupo" on two lines count as equal to "un lupo" on one.
QString SchedaFiaba::TestoBrano(int k) const
{
    // Saved as one line of the tale file, as the writer joins it.
    return brani[size_t(k)]->toPlainText().replace(QLatin1Char('\n'), QLatin1Char(' '));
}

// Takes the same text, writing, font and fitting as AggiornaAnteprima; a setting given to one must
// go to the other, or the warning and the preview would disagree.
bool SchedaFiaba::BranoTagliato(int k) const
{
    return FraseTagliata(TestoBrano(k), scrittura, font, Tessera, adatta);
}

void SchedaFiaba::AggiornaAnteprima(int k)
{
    anteprime[size_t(k)]->MostraFrase(TestoBrano(k), scrittura, font, adatta);
}

// Looks only at the parts before k, so of two equal parts the later one carries the warning. If
// parts 2 and 5 match, k = 4 stops at a = 1 and names part 2, while k = 1 finds nothing. Empty
// parts are never reported, or a new tale would be full of warnings.
QString SchedaFiaba::UgualeA(int k) const
{
    if (TestoBrano(k).isEmpty())
        return {};
    for (int a = 0; a < k; ++a)
        if (TestoBrano(a) == TestoBrano(k))
            return QStringLiteral("= È uguale alla parte %1: nei giochi le due tessere si possono scambiare.")
                .arg(a + 1);
    return {};
}

void SchedaFiaba::AggiornaAvvisi()
{
    for (int k = 0; k < 6; ++k) {
        QStringList avvisi;
        // The advice depends on whether the sentence may shrink: if so, even the smallest size was
        // not enough and the end becomes "…"; if not, the last words are simply hidden.
        if (BranoTagliato(k))
            avvisi << (TesseraFrase::SiAdatta(scrittura, adatta)
                           ? QStringLiteral("✂ Non entra nella tessera nemmeno con il carattere più piccolo: "
                                            "le ultime parole diventano «…». Accorcia la parte.")
                           : QStringLiteral(
                               "✂ Non entra nella tessera: le ultime parole restano nascoste. Accorcia la parte."));
        if (const QString uguale = UgualeA(k); !uguale.isEmpty())
            avvisi << uguale;
        tagli[size_t(k)]->setText(avvisi.join(QLatin1Char('\n')));
        // The label has a fixed size and two warnings may not fit in it, so the tooltip repeats
        // the whole text.
        tagli[size_t(k)]->setToolTip(avvisi.join(QLatin1Char('\n')));
    }
}

// Every change made by the teacher ends here. During loading it does nothing, because the fields
// are then being filled by the program. modificata is set before the signal, so whoever receives
// it finds the form already marked.
void SchedaFiaba::Segna()
{
    if (caricando)
        return;
    modificata = true;
    AggiornaNome();
    emit Modificato();
}
