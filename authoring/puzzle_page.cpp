// SPDX-License-Identifier: GPL-3.0-or-later
#include "authoring/puzzle_page.h"

#include "authoring/page_parts.h"
#include "authoring/picture_import.h"
#include "authoring/trash.h"
#include "platform/data_file.h"
#include "platform/dialogs.h"
#include "platform/error_reason.h"
#include "platform/picture.h"
#include "tales/tale_reader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>
#include <QtConcurrent>

#include <cerrno>

namespace {
// Shows the puzzle pictures that belong to no tale and lets the teacher add one or move one to the
// trash. Reading the folder and writing a picture run on pool threads, each with its own watcher,
// whose finished handler updates the page; removal runs at once on the calling thread.
// ImpostaCartella has to come before Aggiorna, as it only stores the folder. After an addition or
// a removal, failed or not, the list is read again and CartellaCambiata is emitted, so the page
// follows what is on disk.
constexpr QSize IconaPuzzle(120, 90);

// The picture made 800 x 600 and written into immagini under that name.
EsitoScrittura ScriviDisegnoPuzzle(const QString& cartella, const QString& percorso, const QString& nome)
{
    EsitoScrittura esito;
    QFile file(percorso);
    // Cleared so that an older error is not reported as the reason why this file did not open.
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        esito.messaggio =
            QStringLiteral("Non riesco a leggere \"%1\" (%2).").arg(percorso, MotivoItaliano(file.error(), errno));
        return esito;
    }
    const DisegnoPreparato preparato = PreparaDisegno(file.readAll(), DimensioneDisegno);
    if (preparato.jpeg.isEmpty()) {
        esito.messaggio = QStringLiteral("Non riesco a usare \"%1\": %2. %3")
                              .arg(QFileInfo(percorso).fileName(), preparato.errore, preparato.consiglio);
        return esito;
    }
    esito = ScriviFileInteri(cartella, {{FileDati::DisegnoPuzzle(nome).Relativo(), preparato.jpeg}});
    // A failed write keeps its own reason and gains advice that depends on the folder; the
    // failures above return earlier with complete messages.
    if (!esito.riuscito)
        esito.messaggio = QStringLiteral("Non ho potuto aggiungere il disegno: %1 %2")
                              .arg(esito.messaggio, ConsiglioScrittura(cartella));
    return esito;
}
} // namespace

// Tales and puzzle share one folder of pictures, so the names of the six pictures of each tale are
// gathered first and then left out. It runs on a pool thread, and for that reason gives images and
// not pixmaps.
QList<VoceDisegno> LeggiPuzzle(const QString& cartellaDati)
{
    QSet<QString> diFiabe;
    for (const QString& titoloFile : QDir(FileDati::Fiabe().In(cartellaDati)).entryList(QDir::Files))
        if (const std::optional<QString> base = NomeBaseFiaba(titoloFile))
            for (int k = 1; k <= 6; ++k)
                diFiabe.insert(FileDati::Disegno(*base, k).Nome());
    QList<VoceDisegno> voci;
    for (const QString& nome : QDir(FileDati::Disegni().In(cartellaDati))
                                   .entryList({FileDati::SchemaDisegni()}, QDir::Files, QDir::Name | QDir::IgnoreCase))
        if (!diFiabe.contains(nome))
            voci << VoceDisegno{nome,
                                DecodificaFileStirato(FileDati::DisegnoPuzzle(nome).In(cartellaDati), IconaPuzzle)};
    return voci;
}

// Makes a plain lower-case ASCII name from the chosen file's: "Il Gattò.png" gives "ilgatto" plus
// the extension. Different files can end up with the same name, so AggiungiDisegno checks for one
// already there.
QString NomeDisegnoPuzzle(const QString& percorso)
{
    QString base;
    // The KD form splits an accented letter into the letter and its mark; the mark is not ASCII
    // and is dropped, while the letter stays.
    for (const QChar c : QFileInfo(percorso).completeBaseName().normalized(QString::NormalizationForm_KD))
        if (c.unicode() < 0x80 && c.isLetterOrNumber())
            base += c.toLower();
    // Happens when nothing is left, as with a name all in Chinese characters; it also makes back()
    // valid below.
    if (base.isEmpty())
        base = QStringLiteral("disegno");
    // "Gatto 3.png" thus becomes "gatto3x" and never ends in a digit.
    if (base.back().isDigit())
        base += QLatin1Char('x');
    return base + FileDati::EstensioneDisegno();
}

PaginaPuzzle::PaginaPuzzle(Dialoghi& dialoghi, QWidget* genitore)
    : QWidget(genitore), dialoghi(dialoghi), elenco(new QListWidget)
{
    auto* colonna = new QVBoxLayout(this);
    auto* spiegazione =
        new QLabel(QStringLiteral("I disegni che il bambino può scegliere per il puzzle, oltre a quelli "
                                  "delle fiabe. Si salvano a 800 x 600, come i disegni delle fiabe."));
    spiegazione->setWordWrap(true);
    colonna->addWidget(spiegazione);
    elenco->setViewMode(QListView::IconMode);
    elenco->setIconSize(IconaPuzzle);
    elenco->setResizeMode(QListView::Adjust);
    elenco->setMovement(QListView::Static);
    colonna->addWidget(elenco);
    auto* pulsanti = new QHBoxLayout;
    auto* aggiungi =
        new QPushButton(IconaTema("list-add", QStyle::SP_FileDialogNewFolder), QStringLiteral("&Aggiungi…"));
    auto* togli = new QPushButton(IconaTema("list-remove", QStyle::SP_TrashIcon), QStringLiteral("&Togli…"));
    connect(aggiungi, &QPushButton::clicked, this, &PaginaPuzzle::AggiungiDisegno);
    connect(togli, &QPushButton::clicked, this, &PaginaPuzzle::TogliDisegno);
    pulsanti->addWidget(aggiungi);
    pulsanti->addWidget(togli);
    pulsanti->addStretch();
    colonna->addLayout(pulsanti);

    connect(&lettore, &QFutureWatcher<QList<VoceDisegno>>::finished, this, [this] {
        emit LavoroFinito();
        elenco->clear();
        for (const VoceDisegno& voce : lettore.result()) {
            // Pixmaps are made here, on the interface thread, from the images the reading
            // returned.
            auto* riga = new QListWidgetItem(QIcon(QPixmap::fromImage(voce.anteprima)), voce.nome, elenco);
            // TogliDisegno takes the file name from this data, not from the text displayed.
            riga->setData(Qt::UserRole, voce.nome);
        }
        emit Aggiornato();
    });
    connect(&scrittura, &QFutureWatcher<EsitoScrittura>::finished, this, [this] {
        // Announced before the error message, so the work is no longer shown as going on while the
        // teacher reads it.
        emit LavoroFinito();
        const EsitoScrittura esito = scrittura.result();
        if (!esito.riuscito)
            MostraErrore(this->dialoghi, this, esito.messaggio);
        Aggiorna();
        emit CartellaCambiata();
    });
}

// A reading under way is not waited for: its job holds just a copy of the folder's path.
PaginaPuzzle::~PaginaPuzzle()
{
    // A picture being written is finished: the teacher asked for it.
    scrittura.waitForFinished();
}

void PaginaPuzzle::ImpostaCartella(const QString& cartella, bool scrivibile_)
{
    cartellaDati = cartella;
    scrivibile = scrivibile_;
}

void PaginaPuzzle::Aggiorna()
{
    if (lettore.isRunning())
        lettore.waitForFinished();
    emit LavoroIniziato(QStringLiteral("Leggo i disegni del puzzle…"));
    // The job gets a copy, so a later ImpostaCartella cannot change the folder under it.
    const QString cartella = cartellaDati;
    lettore.setFuture(QtConcurrent::run([cartella] { return LeggiPuzzle(cartella); }));
}

void PaginaPuzzle::AggiungiDisegno()
{
    // One watcher follows one writing, so a second request is ignored until the first is done.
    if (!scrivibile || scrittura.isRunning())
        return;
    const SceltaFile scelta = dialoghi.ApriFile(this, FiltroDisegni(), ultimaCartellaDisegni);
    if (scelta.percorso.isEmpty())
        return;
    ultimaCartellaDisegni = QFileInfo(scelta.percorso).absolutePath();
    const QString nome = NomeDisegnoPuzzle(scelta.percorso);
    const QStringList presenti = QDir(FileDati::Disegni().In(cartellaDati)).entryList(QDir::Files);
    for (const QString& presente : presenti)
        if (FileDati::StessoNomeSenzaMaiuscole(presente, nome)
            && !ChiediSiPerdendo(dialoghi, this,
                                 QStringLiteral("C'è già un disegno \"%1\". Vuoi sostituirlo?").arg(presente)))
            return;
    emit LavoroIniziato(QStringLiteral("Preparo il disegno…"));
    const QString cartella = cartellaDati;
    const QString percorso = scelta.percorso;
    scrittura.setFuture(
        QtConcurrent::run([cartella, percorso, nome] { return ScriviDisegnoPuzzle(cartella, percorso, nome); }));
}

void PaginaPuzzle::TogliDisegno()
{
    QListWidgetItem* scelta = elenco->currentItem();
    if (!scelta || !scrivibile) {
        MostraErrore(dialoghi, this, QStringLiteral("Scegli prima il disegno da togliere."));
        return;
    }
    const QString nome = scelta->data(Qt::UserRole).toString();
    if (!ChiediSiPerdendo(
            dialoghi, this,
            QStringLiteral("Vuoi togliere il disegno \"%1\" dal puzzle?\r\nIl file va nel cestino, da dove lo "
                           "puoi ancora riprendere.")
                .arg(nome)))
        return;
    // An empty text means success. After an error the list is still read again, since it has to
    // show what the folder really holds.
    if (const QString errore = MettiNelCestino(cartellaDati, {FileDati::DisegnoPuzzle(nome).Relativo()});
        !errore.isEmpty())
        MostraErrore(dialoghi, this, errore);
    Aggiorna();
    emit CartellaCambiata();
}
