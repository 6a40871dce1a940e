// SPDX-License-Identifier: GPL-3.0-or-later
#include "authoring/tale_form.h"

#include "authoring/picture_import.h"
#include "authoring/picture_place.h"
#include "authoring/tale_writer.h"
#include "authoring/tile_fit.h"
#include "platform/data_file.h"
#include "platform/sentence_tile.h"
#include "platform/twips.h"
#include "tales/tale_reader.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace {
const QSize Tessera(Twip(TesseraFrasiTwip.width()), Twip(TesseraFrasiTwip.height()));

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

SchedaFiaba::SchedaFiaba(QWidget* genitore)
    : QWidget(genitore),
      font(FontTessere(QStringLiteral("arial"), 9)),
      titolo(new QLineEdit(this)),
      autore(new QLineEdit(this)),
      nomeFile(new QLineEdit(this)),
      avvisoNome(Avviso(this)),
      avvisoParti(Avviso(this))
{
    auto* colonna = new QVBoxLayout(this);
    auto* dati = new QFormLayout;
    dati->addRow(QStringLiteral("&Titolo:"), titolo);
    dati->addRow(QStringLiteral("&Autore:"), autore);
    dati->addRow(QStringLiteral("&Nome del file:"), nomeFile);
    dati->addRow(QString(), avvisoNome);
    nomeFile->setToolTip(QStringLiteral("Viene dal titolo; lo puoi cambiare. Almeno quattro lettere senza accenti o "
                                        "cifre, senza spazi; le maiuscole e .TXT li metto io. Dà il nome anche ai "
                                        "disegni e alla fotografia."));
    colonna->addLayout(dati);

    auto* gruppoParti = new QGroupBox(QStringLiteral("Le sei parti, come le vedrà il bambino nei giochi"), this);
    auto* griglia = new QGridLayout(gruppoParti);
    for (int k = 0; k < 6; ++k) {
        auto* etichetta = new QLabel(QStringLiteral("Parte &%1:").arg(k + 1), gruppoParti);
        brani[size_t(k)] = new QPlainTextEdit(gruppoParti);
        brani[size_t(k)]->setTabChangesFocus(true);
        brani[size_t(k)]->setFixedHeight(Tessera.height());
        etichetta->setBuddy(brani[size_t(k)]);
        auto* anteprima = new TesseraFrase(gruppoParti);
        anteprima->ImpostaMisuraTwip(TesseraFrasiTwip);
        anteprima->setFixedSize(anteprima->size());
        anteprime[size_t(k)] = anteprima;
        tagli[size_t(k)] = Avviso(gruppoParti);
        tagli[size_t(k)]->setFixedWidth(Tessera.width());
        griglia->addWidget(etichetta, 2 * k, 0, Qt::AlignTop);
        griglia->addWidget(brani[size_t(k)], 2 * k, 1);
        griglia->addWidget(anteprime[size_t(k)], 2 * k, 2);
        griglia->addWidget(tagli[size_t(k)], 2 * k + 1, 2);
        connect(brani[size_t(k)], &QPlainTextEdit::textChanged, this, [this, k] {
            AggiornaAnteprima(k);
            AggiornaAvvisi();
            Segna();
        });
    }
    griglia->setColumnStretch(1, 1);
    griglia->addWidget(avvisoParti, 12, 0, 1, 3);
    colonna->addWidget(gruppoParti);

    auto* gruppoDisegni = new QGroupBox(QStringLiteral("I disegni e la fotografia dell'autore"), this);
    auto* disegni = new QGridLayout(gruppoDisegni);
    const QSize mostraDisegno(Twip(TesseraDisegniTwip.width()), Twip(TesseraDisegniTwip.height()));
    for (int k = 0; k < 7; ++k) {
        const bool foto = k == 6;
        posti[size_t(k)] = new PostoDisegno(
            foto ? QStringLiteral("la fotografia dell'autore") : QStringLiteral("il disegno %1").arg(k + 1),
            foto ? DimensioneFoto : DimensioneDisegno, foto ? DimensioneFoto : mostraDisegno, foto, gruppoDisegni);
        disegni->addWidget(posti[size_t(k)], k / 3, k % 3);
        connect(posti[size_t(k)], &PostoDisegno::SceltaChiesta, this, [this, k] { emit SceltaDisegno(k); });
        connect(posti[size_t(k)], &PostoDisegno::Cambiato, this, &SchedaFiaba::Segna);
        connect(posti[size_t(k)], &PostoDisegno::Rifiutato, this, &SchedaFiaba::Rifiutato);
        connect(posti[size_t(k)], &PostoDisegno::LetturaFinita, this, [this] {
            if (!InLettura())
                emit LettureFinite();
        });
    }
    colonna->addWidget(gruppoDisegni);
    colonna->addStretch();

    connect(titolo, &QLineEdit::textChanged, this, [this] {
        if (!nomeAMano && !caricando)
            nomeFile->setText(TitoloFileDaTitolo(titolo->text()));
        Segna();
    });
    connect(autore, &QLineEdit::textChanged, this, &SchedaFiaba::Segna);
    connect(nomeFile, &QLineEdit::textEdited, this, [this] { nomeAMano = true; });
    connect(nomeFile, &QLineEdit::textChanged, this, [this] {
        AggiornaNome();
        Segna();
    });
    Nuova();
}

void SchedaFiaba::ImpostaCartella(const QString& cartella)
{
    cartellaDati = cartella;
    AggiornaNome();
}

void SchedaFiaba::ImpostaFont(const QString& nome, int dimensione)
{
    font = FontTessere(nome, dimensione);
    adatta = FrasiDaAdattare(nome, dimensione);
    for (int k = 0; k < 6; ++k)
        AggiornaAnteprima(k);
}

void SchedaFiaba::Nuova()
{
    caricando = true;
    titoloFileAttuale.clear();
    nomeAMano = false;
    titolo->setText(QString());
    autore->setText(QString());
    nomeFile->setText(TitoloFileDaTitolo(QString()));
    for (QPlainTextEdit* brano : brani)
        brano->setPlainText(QString());
    for (PostoDisegno* posto : posti)
        posto->MostraFileAttuale(QString());
    caricando = false;
    modificata = false;
    AggiornaNome();
}

QString SchedaFiaba::Apri(const QString& titoloFile)
{
    const EsitoFiaba letta = LeggiFileFiaba(FileDati::FileFiaba(titoloFile).In(cartellaDati));
    if (!letta.fiaba)
        return QStringLiteral("Non riesco ad aprire la fiaba \"%1\": %2.").arg(titoloFile, letta.errore);
    caricando = true;
    titoloFileAttuale = titoloFile;
    // An opened tale keeps its name, whatever its title becomes: its pictures are named after it.
    nomeAMano = true;
    titolo->setText(letta.fiaba->titolo);
    autore->setText(letta.fiaba->autore);
    nomeFile->setText(titoloFile);
    for (int k = 0; k < 6; ++k)
        brani[size_t(k)]->setPlainText(letta.fiaba->brani[size_t(k)]);
    MostraDisegni();
    caricando = false;
    modificata = false;
    AggiornaNome();
    return {};
}

void SchedaFiaba::MostraDisegni()
{
    const std::optional<QString> base = NomeBaseFiaba(titoloFileAttuale);
    for (int k = 0; k < 7; ++k)
        posti[size_t(k)]->MostraFileAttuale(!base   ? QString()
                                            : k < 6 ? FileDati::Disegno(*base, k + 1).In(cartellaDati)
                                                    : FileDati::Fotografia(*base).In(cartellaDati));
}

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

FiabaDaSalvare SchedaFiaba::Raccogli() const
{
    FiabaDaSalvare fiaba;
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
    return fiaba;
}

std::optional<QString> SchedaFiaba::TitoloFileScelto() const
{
    return TitoloFileDaNomeScritto(nomeFile->text(), titoloFileAttuale);
}

bool SchedaFiaba::InLettura() const
{
    return std::any_of(posti.cbegin(), posti.cend(), [](const PostoDisegno* posto) { return posto->InLettura(); });
}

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
    const QString conflitto =
        ConflittoNome(cartellaDati, titoloFile.chopped(4), stessaFiaba ? titoloFile : titoloFileAttuale);
    if (!conflitto.isEmpty())
        return QStringLiteral("Questo nome non si può usare: %1. Scegli un altro nome.").arg(conflitto);
    return {};
}

void SchedaFiaba::AggiornaNome()
{
    QString avviso = ProblemaNome();
    const QString titoloFile = TitoloFileScelto().value_or(QString());
    if (avviso.isEmpty() && titoloFile != titoloFileAttuale && !cartellaDati.isEmpty()
        && QFileInfo(FileDati::FileFiaba(titoloFile).In(cartellaDati)).isFile())
        avviso = QStringLiteral("C'è già una fiaba con questo nome: prima di salvare ti chiederò se sostituirla.");
    if (avviso.isEmpty() && titoloFile != nomeFile->text())
        avviso = QStringLiteral("Il file si chiamerà %1.").arg(titoloFile);
    avvisoNome->setText(avviso);
    avvisoNome->setVisible(!avviso.isEmpty());
}

QString SchedaFiaba::TestoBrano(int k) const
{
    // Saved as one line of the tale file, as the writer joins it.
    return brani[size_t(k)]->toPlainText().replace(QLatin1Char('\n'), QLatin1Char(' '));
}

bool SchedaFiaba::BranoTagliato(int k) const
{
    return adatta ? AdattaFrase(TestoBrano(k), font, Tessera).troncata
                  : !TestoEntraInTessera(TestoBrano(k), font, Tessera);
}

void SchedaFiaba::AggiornaAnteprima(int k)
{
    anteprime[size_t(k)]->MostraFrase(TestoBrano(k), font, adatta);
    const bool tagliato = BranoTagliato(k);
    const QString taglio = adatta ? QStringLiteral("✂ Non entra nella tessera nemmeno con il carattere più piccolo: "
                                                   "le ultime parole diventano «…». Accorcia la parte.")
                                  : QStringLiteral("✂ Non entra nella tessera: le ultime parole restano nascoste. "
                                                   "Accorcia la parte.");
    tagli[size_t(k)]->setText(tagliato ? taglio : QString());
    tagli[size_t(k)]->setVisible(tagliato);
}

QString SchedaFiaba::AvvisoParti() const
{
    QStringList avvisi;
    for (int a = 0; a < 6; ++a) {
        if (TestoBrano(a).isEmpty())
            continue;
        for (int b = a + 1; b < 6; ++b)
            if (TestoBrano(a) == TestoBrano(b))
                avvisi << QStringLiteral("Le parti %1 e %2 sono uguali: nei giochi uno spostamento tra le loro "
                                         "tessere non conta, così possono restare scambiate e il gioco non finisce. "
                                         "Scrivi due parti diverse.")
                              .arg(a + 1)
                              .arg(b + 1);
    }
    return avvisi.join(QLatin1Char('\n'));
}

void SchedaFiaba::AggiornaAvvisi()
{
    const QString avviso = AvvisoParti();
    avvisoParti->setText(avviso);
    avvisoParti->setVisible(!avviso.isEmpty());
}

void SchedaFiaba::Segna()
{
    if (caricando)
        return;
    modificata = true;
    AggiornaNome();
    emit Modificato();
}
