// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/game_screen.h"

#include "games/picture_tile.h"
#include "games/text_tile.h"
#include "platform/built_in_picture.h"
#include "platform/colors.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/keyboard_play.h"
#include "platform/parallel_work.h"
#include "platform/random_source.h"
#include "platform/reading_font.h"
#include "platform/tile_drag.h"
#include "platform/twips.h"
#include "platform/zoom.h"
#include "shell/author_panel.h"
#include "shell/feedback_cues.h"
#include "shell/game_record.h"
#include "shell/message_boxes.h"
#include "shell/read_aloud.h"
#include "shell/services.h"
#include "shell/shared_state.h"

#include <QAction>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include <limits>
#include <vector>

namespace {
// Builds and runs one board of six tiles, laid out by a VarianteGioco. The constructor creates the
// widgets; Attiva then resets the counts, gives the slots to tavola and deals. tavola holds
// positions and locks, and PosizionaTessere copies them to the widgets after a deal, a drop or an
// unlocking. A drop goes from gruppo to Tessere_DragDrop, which asks tavola for the outcome,
// answers with face, count, background and sound, and then checks whether the board is complete.
// The counts live in the shared Stato(), not in the form.
constexpr std::uint32_t Arancio = 0x000080FF;
constexpr std::uint32_t Nero = 0;

// Any type but Disegni gets the sentence name. The zoom bench looks up Image1_0 by this name, so
// the two must change together.
QString NomeGruppo(TipoElementi tipo, int k)
{
    return (tipo == TipoElementi::Disegni ? QStringLiteral("Image1_%1") : QStringLiteral("Label3_%1")).arg(k);
}

// Callers must rule out Nessuno first, since every value but Disegni makes a sentence tile here.
ElementoGioco* CreaElemento(TipoElementi tipo, int k, QWidget* genitore)
{
    ElementoGioco* elemento;
    if (tipo == TipoElementi::Disegni)
        elemento = new TesseraDisegno(genitore);
    else {
        auto* frase = new TesseraTesto(genitore);
        AggiungiLetturaFrase(frase);
        elemento = frase;
    }
    elemento->Widget()->setObjectName(NomeGruppo(tipo, k));
    return elemento;
}

// A sentence tile learns the design's size with its own, so that zoomed it keeps the design's lines.
void Dimensiona(ElementoGioco* elemento, QSize twip)
{
    if (auto* frase = qobject_cast<TesseraFrase*>(elemento->Widget()))
        frase->ImpostaMisuraTwip(twip);
    else
        elemento->Widget()->resize(Twip(twip.width()), Twip(twip.height()));
}

QLabel* CreaScritta(const QString& nome, const QString& testo, QPoint posto, QSize dimensione, double punti,
                    QWidget* genitore)
{
    auto* scritta = new QLabel(testo, genitore);
    scritta->setObjectName(nome);
    scritta->setGeometry(RettangoloTwip(posto.x(), posto.y(), dimensione.width(), dimensione.height()));
    scritta->setFont(FontLettura(FontDesign(QStringLiteral("Arial"), punti, true)));
    scritta->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A count is fitted for four digits, as many as the design's label shows whole.
    if (testo.isEmpty())
        scritta->setText(QStringLiteral("0000"));
    // The fitting needs the font, the box and the placeholder already in place; the next line then
    // puts back the real text, which for a count is empty.
    AdattaScritta(scritta);
    scritta->setText(testo);
    ImpostaColori(scritta, {{QPalette::WindowText, ColoreDaValore(ColoriSistema::TestoFinestra)}});
    return scritta;
}

QLabel* CreaIcona(const QString& nome, const QString& faccia, QPoint posto, QWidget* genitore)
{
    auto* icona = new QLabel(genitore);
    icona->setObjectName(nome);
    // Set before the picture is chosen, because the zoomed branch reads the box back: a 65x57 box
    // at a device pixel ratio of 2 asks for 130x114 pixels.
    icona->setGeometry(RettangoloTwip(posto.x(), posto.y(), 975, 855));
    icona->setScaledContents(true);
    // The small face is enlarged to its box as designed; zoomed, the large one is drawn down to it,
    // so that the face never shows blocky pixels.
    icona->setPixmap(ZoomAttivo() ? DisegnoRidotto(QStringLiteral(":/assets/%1_512.png").arg(faccia),
                                                   icona->size() * icona->devicePixelRatioF())
                                  : QPixmap(QStringLiteral(":/assets/%1.png").arg(faccia)));
    return icona;
}

// Stops at 32767, the largest qint16; one more step would wrap to -32768.
void Aumenta(qint16& contatore)
{
    // A child who plays long enough must never see a negative count.
    if (contatore < std::numeric_limits<qint16>::max())
        ++contatore;
}
} // namespace

// Area takes the variant as an argument and needs no form, so it can serve the base class before
// the members exist. Fondo() is usable for gruppo because the base is built first.
FormGioco::FormGioco(const VarianteGioco& variante_, QWidget* genitore)
    : FinestraSchermo(Arancio, Area(variante_), genitore),
      variante(variante_),
      gruppo(new GruppoTrascinabile(Fondo(), Piattaforma().impostazioni.trascinaFigura))
{
    setObjectName(QString::fromLatin1(variante.nomeSchermo));
    connect(AggiungiVoceMenu(QStringLiteral("MenuInformazioni"),
                             QStringLiteral("Autore") + QString(variante.spaziAutore, QLatin1Char(' '))),
            &QAction::triggered, this, [this] { frame1->MostraAutore(); });
    connect(AggiungiVoceMenu(QStringLiteral("MenuAzzera"),
                             QStringLiteral("Azzera conteggio") + QString(10, QLatin1Char(' '))),
            &QAction::triggered, this, &FormGioco::AzzeraPunteggi);
    connect(AggiungiVoceMenu(QStringLiteral("mnuEsci"), QStringLiteral("Esci")), &QAction::triggered, this,
            [this] { ChiediRitornoMenu(this); });

    for (int k = 0; k < TavolaTessere::NumeroTessere; ++k) {
        // Fixed elements get their place here for good, while tiles get only a size, as each deal
        // moves them. With Nessuno no fixed element is created, so code that uses fissi must test
        // the variant first.
        if (variante.fissi != TipoElementi::Nessuno) {
            fissi[k] = CreaElemento(variante.fissi, k, Fondo());
            fissi[k]->Widget()->move(PuntoTwip(variante.postiFissi[k].x(), variante.postiFissi[k].y()));
            Dimensiona(fissi[k], variante.dimensioniFissi[k]);
        }
        tessere[k] = CreaElemento(variante.tessere, k, Fondo());
        Dimensiona(tessere[k], variante.dimensioniTessere[k]);
        // The index given to the group is the one used in tessere and tavola, so a drop's indices
        // can be used in all three without translation.
        gruppo->Aggiungi(tessere[k]->Widget(), k);
    }
    connect(gruppo, &GruppoTrascinabile::Rilasciata, this, &FormGioco::Tessere_DragDrop);
    // A positive scansione is enough to create the keyboard play, even with giocaConTastiera off.
    // Later uses test tastiera for null.
    if (Piattaforma().impostazioni.giocaConTastiera || Piattaforma().impostazioni.scansione > 0)
        tastiera = new GiocoConTastiera(gruppo, Fondo(), Piattaforma().impostazioni.scansione);

    command1 = new QPushButton(QStringLiteral("Riprova"), Fondo());
    command1->setObjectName(QStringLiteral("Command1"));
    command1->setGeometry(RettangoloTwip(variante.riprova.x(), variante.riprova.y(), 1335, 1335));
    command1->setFont(FontDesign(QStringLiteral("MS Sans Serif"), 13.5, true));
    connect(command1, &QPushButton::clicked, this, &FormGioco::Command1_Click);

    // Both faces show at opening, one over the other: the laughing one on top greets the child.
    comandoIconaNo = CreaIcona(QStringLiteral("ComandoIconaNo"), QStringLiteral("face_sad"), variante.icone, Fondo());
    comandoIconaSi = CreaIcona(QStringLiteral("ComandoIconaSi"), QStringLiteral("face_happy"), variante.icone, Fondo());
    CreaScritta(QStringLiteral("DidascaliaEsatti"), QStringLiteral("Esatti"), variante.didascaliaEsatti,
                QSize(735, 375), 12, Fondo());
    CreaScritta(QStringLiteral("DidascaliaErrati"), QStringLiteral("Errati"), variante.didascaliaErrati,
                QSize(735, 495), 12, Fondo());
    // The empty text makes CreaScritta fit the label for four digits; AzzeraPunteggi writes the
    // first "0" when the form is activated.
    etichettaEsatti = CreaScritta(QStringLiteral("EtichettaEsatti"), QString(), variante.etichettaEsatti,
                                  QSize(975, 615), 18, Fondo());
    etichettaErrati = CreaScritta(QStringLiteral("EtichettaErrati"), QString(), variante.etichettaErrati,
                                  QSize(855, 615), 18, Fondo());

    // Last, so that it lies above the board when shown.
    frame1 = new PannelloAutore(variante.pannello.x(), variante.pannello.y(), Fondo());
    partita = new PartitaRegistrata(QString::fromLatin1(variante.nomeSchermo), this);
}

AreaDisegno FormGioco::Area(const VarianteGioco& variante)
{
    return {.twip = variante.area, .barraMenu = true};
}

// The slots must be set before PreparaGioco shuffles the tiles into them, and the keyboard play
// starts last, on tiles already in place.
void FormGioco::Attiva()
{
    AzzeraPunteggi();
    // The sentence boxes under the pictures are filled once per opening, before the slots.
    if (variante.fissi == TipoElementi::Testi)
        CaricaParti(fissi);
    tavola.ImpostaPosti(variante.posti);
    PreparaGioco();
    if (tastiera)
        tastiera->Inizia();
}

void FormGioco::RichiestaChiusura()
{
    ChiediRitornoMenu(this);
}

// Shared by the opening and by Riprova. It leaves the counts alone, so they run on from one round
// to the next until AzzeraPunteggi.
void FormGioco::PreparaGioco()
{
    partita->Inizia();
    command1->hide();
    CaricaParti(tessere);
    // The fixed pictures are loaded again on every deal, the fixed sentences only once.
    if (variante.fissi == TipoElementi::Disegni)
        CaricaParti(fissi);
    ScombiccheraPosti();
}

void FormGioco::CaricaParti(const Elementi& elementi)
{
    // The two lists grow together, so chiLegge[i] is the element that asked for letture[i].
    // Elements with nothing to read are in neither: if only parts 0 and 2 read, inTempo[1] speaks
    // of part 2.
    std::vector<LetturaDisco> letture;
    std::vector<ElementoGioco*> chiLegge;
    for (int k = 0; k < TavolaTessere::NumeroTessere; ++k) {
        elementi[k]->PreparaParte(k);
        if (LetturaDisco lettura = elementi[k]->LetturaParte(); lettura.leggi) {
            letture.push_back(std::move(lettura));
            chiLegge.push_back(elementi[k]);
        }
    }
    // Decoded on as many threads as the machine's parallel work may take.
    const std::vector<bool> inTempo = LeggiSenzaBloccare(std::move(letture), PazienzaDisco, FiliParalleli());
    // Elements that gave no read get no MostraParte call, so they must be complete after
    // PreparaParte.
    for (std::size_t i = 0; i < chiLegge.size(); ++i)
        chiLegge[i]->MostraParte(inTempo[i]);
}

void FormGioco::ScombiccheraPosti()
{
    // The board draws its numbers through this callback, so the source held by the platform
    // decides the deal.
    tavola.ScombiccheraPosti([] { return Piattaforma().casuale->Estrai(); });
    PosizionaTessere();
}

void FormGioco::PosizionaTessere()
{
    for (int k = 0; k < TavolaTessere::NumeroTessere; ++k) {
        const StatoTessera& tessera = tavola.LeggiTessera(k);
        tessere[k]->Widget()->move(Twip(tessera.left), Twip(tessera.top));
        // A locked tile becomes a disabled widget, which Qt gives no mouse or keyboard input.
        tessere[k]->Widget()->setEnabled(!tessera.bloccata);
    }
}

void FormGioco::Tessere_DragDrop(int bersaglio, QWidget* sorgente)
{
    // A negative index means the dropped widget is not one of this group's tiles; it must not
    // reach the array access below.
    const int indiceSorgente = gruppo->IndiceDi(sorgente);
    if (indiceSorgente < 0)
        return;
    // tavola is handed only indices, so it has to be told when two different tiles show the same
    // thing.
    const bool stessoContenuto = tessere[bersaglio]->StessoContenuto(*tessere[indiceSorgente]);
    const EsitoRilascio esito = tavola.Rilascia(bersaglio, indiceSorgente, stessoContenuto);
    if (esito == EsitoRilascio::Ignorato)
        return;
    // The tiles move before the answer and before Controlla, whose completion message would
    // otherwise appear over the old positions.
    PosizionaTessere();
    if (esito == EsitoRilascio::Giusto)
        RispostaGiusta();
    else
        RispostaSbagliata();
    Controlla();
}

// Runs after wrong drops as well as right ones, and does nothing until the board reports
// completion. Riprova is shown only here and hidden by PreparaGioco, so a new round can be asked
// for only once the current one is finished.
void FormGioco::Controlla()
{
    if (!tavola.Controlla())
        return;
    partita->Finita();
    MostraCompletamento(this);
    command1->show();
}

void FormGioco::Command1_Click()
{
    PreparaGioco();
    // PreparaGioco has already placed the tiles with whatever locks the board held then. The
    // second PosizionaTessere is needed to carry the unlocking over to the widgets.
    tavola.SbloccaTutte();
    PosizionaTessere();
    if (tastiera)
        tastiera->Inizia();
}

void FormGioco::RispostaGiusta()
{
    comandoIconaSi->show();
    comandoIconaNo->hide();
    Aumenta(Stato().ContaEsatti);
    partita->Rilascio(true);
    // The colour changes where a wrong answer left its mark: the black, or with gentler answers
    // (which leave the background as it is) the wrong answer itself.
    if (Sfondo() == Nero || dopoErrore)
        ImpostaSfondo(static_cast<std::uint32_t>(ColoreCasuale()));
    // Cleared so that only the first right answer after a mistake changes the colour: after wrong,
    // right, right, the second right leaves the background as it is.
    dopoErrore = false;
    etichettaEsatti->setText(QLatin1Char(' ') + QString::number(Stato().ContaEsatti));
    SuonoGiusto();
}

void FormGioco::RispostaSbagliata()
{
    comandoIconaNo->show();
    comandoIconaSi->hide();
    Aumenta(Stato().ContaErrati);
    partita->Rilascio(false);
    etichettaErrati->setText(QLatin1Char(' ') + QString::number(Stato().ContaErrati));
    // Gentler answers leave no black background for RispostaGiusta to recognise, so the flag
    // remembers the mistake instead.
    if (Piattaforma().impostazioni.rispostaGentile)
        dopoErrore = true;
    else
        ImpostaSfondo(Nero);
    SuonoSbagliato();
}

// Labels and shared counts are reset together, since the labels are otherwise rewritten only by an
// answer. The tiles and the background stay as they are, so the menu entry can be used in the
// middle of a round.
void FormGioco::AzzeraPunteggi()
{
    etichettaEsatti->setText(QStringLiteral("0"));
    etichettaErrati->setText(QStringLiteral("0"));
    Stato().ContaEsatti = 0;
    Stato().ContaErrati = 0;
}
