// SPDX-License-Identifier: GPL-3.0-or-later
#include "authoring/class_page.h"

#include "platform/dialogs.h"
#include "record/record_store.h"
#include "record/school_record.h"

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Keeps the teacher's list of the class on screen in step with the class record. The list is read
// when the page is first shown; adding or removing a child goes through Cambia, which alters the
// record and hands back the list as it then stands for Mostra to draw. A chosen photo is shrunk
// and held in the page until the next child is added. The record is reached through a function
// called at the moment of use, not while the page is being built.
constexpr int LatoFoto = 256;
const QSize IconaBambino(64, 64);

// The photo wins over the pictogram, which is used when there is no photo or its bytes don't
// decode. With neither, the icon is empty and the row shows just the name.
QIcon IconaDi(const BambinoClasse& bambino)
{
    QPixmap figura;
    if (!bambino.foto.isEmpty())
        figura.loadFromData(bambino.foto);
    if (figura.isNull() && !bambino.pittogramma.isEmpty())
        figura.load(QStringLiteral(":/assets/classe/%1.png").arg(bambino.pittogramma));
    return QIcon(figura);
}

// The photo drawn down to a card's size and kept as PNG: the record holds a small picture, never
// the phone's file.
QByteArray FotoRidotta(const QString& percorso)
{
    QImageReader lettore(percorso);
    // Phones often store a photo sideways with a note on how to turn it. The turn is applied to
    // the pixels here, so the PNG is upright by itself.
    lettore.setAutoTransform(true);
    const QSize originale = lettore.size();
    // Scaling while reading avoids holding the full picture in memory where the format allows it.
    // A photo of 4000 by 3000 becomes 256 by 192; one of 100 by 50 grows to 256 by 128.
    if (originale.isValid())
        lettore.setScaledSize(originale.scaled(LatoFoto, LatoFoto, Qt::KeepAspectRatio));
    const QImage immagine = lettore.read();
    // An empty result is how ScegliFoto learns that the file could not be read as a picture.
    if (immagine.isNull())
        return {};
    QByteArray dati;
    QBuffer buffer(&dati);
    buffer.open(QIODevice::WriteOnly);
    immagine.save(&buffer, "PNG");
    return dati;
}

QString SpiegazioneClasse(bool sulServer)
{
    return QStringLiteral("I bambini della classe compaiono come carte nella schermata \"Chi gioca?\" quando il "
                          "registro è acceso. ")
           + (sulServer ? QStringLiteral("L'elenco sta su questo computer e sul server della scuola, non nella "
                                         "cartella delle fiabe.")
                        : QStringLiteral("L'elenco resta su questo computer, non nella cartella delle fiabe."));
}

} // namespace

QStringList PaginaClasse::Pittogrammi()
{
    QStringList nomi = QDir(QStringLiteral(":/assets/classe")).entryList({QStringLiteral("*.png")}, QDir::Files);
    // Drops the four characters of ".png". The bare name is what a child's record keeps, and
    // IconaDi builds the resource path back from it.
    for (QString& nome : nomi)
        nome.chop(4);
    return nomi;
}

PaginaClasse::PaginaClasse(Dialoghi& dialoghi_, std::function<RegistroScuola*()> registro_, QWidget* genitore)
    : QWidget(genitore),
      dialoghi(dialoghi_),
      registro(std::move(registro_)),
      elenco(new QListWidget),
      campoNome(new QLineEdit),
      sceltaFigura(new QComboBox),
      anteprimaFoto(new QLabel),
      spiegazione(new QLabel(SpiegazioneClasse(false)))
{
    elenco->setObjectName(QStringLiteral("elencoBambini"));
    elenco->setIconSize(IconaBambino);
    campoNome->setObjectName(QStringLiteral("nomeBambino"));
    campoNome->setPlaceholderText(QStringLiteral("il nome, come lo legge il bambino"));
    sceltaFigura->setObjectName(QStringLiteral("figuraBambino"));
    sceltaFigura->setIconSize(QSize(32, 32));
    // The name is added twice, as the visible text and as the item's data, which Aggiungi reads
    // back.
    for (const QString& nome : Pittogrammi())
        sceltaFigura->addItem(QIcon(QStringLiteral(":/assets/classe/%1.png").arg(nome)), nome, nome);
    anteprimaFoto->setObjectName(QStringLiteral("anteprimaFoto"));
    anteprimaFoto->setFixedSize(IconaBambino);

    auto* sceltaFoto = new QPushButton(QStringLiteral("Usa una &foto..."));
    sceltaFoto->setObjectName(QStringLiteral("sceltaFoto"));
    auto* aggiungi = new QPushButton(QStringLiteral("&Aggiungi alla classe"));
    aggiungi->setObjectName(QStringLiteral("aggiungiBambino"));
    auto* togli = new QPushButton(QStringLiteral("&Togli dalla classe"));
    togli->setObjectName(QStringLiteral("togliBambino"));
    connect(sceltaFoto, &QPushButton::clicked, this, &PaginaClasse::ScegliFoto);
    connect(aggiungi, &QPushButton::clicked, this, &PaginaClasse::Aggiungi);
    connect(campoNome, &QLineEdit::returnPressed, this, &PaginaClasse::Aggiungi);
    connect(togli, &QPushButton::clicked, this, &PaginaClasse::Togli);

    auto* figura = new QHBoxLayout;
    figura->addWidget(sceltaFigura, 1);
    figura->addWidget(sceltaFoto);
    figura->addWidget(anteprimaFoto);
    auto* modulo = new QFormLayout;
    modulo->addRow(QStringLiteral("&Nome:"), campoNome);
    modulo->addRow(QStringLiteral("Fi&gura:"), figura);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(aggiungi);
    pulsanti->addStretch();
    pulsanti->addWidget(togli);
    spiegazione->setObjectName(QStringLiteral("spiegazioneClasse"));
    spiegazione->setWordWrap(true);
    auto* colonna = new QVBoxLayout(this);
    colonna->addWidget(spiegazione);
    colonna->addWidget(elenco, 1);
    colonna->addLayout(modulo);
    colonna->addLayout(pulsanti);
}

void PaginaClasse::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // Showing the page again does not read the record again; later changes redraw the list through
    // Cambia.
    if (!letta)
        Aggiorna();
}

void PaginaClasse::Aggiorna()
{
    // Set before the answer arrives, so that hiding and showing the page meanwhile does not send a
    // second request.
    letta = true;
    // Whether there is a server is known only from the record, so the text set in the constructor
    // is corrected here.
    spiegazione->setText(SpiegazioneClasse(registro()->Server() != nullptr));
    registro()->ChiediBambini(this, [this](const QList<BambinoClasse>& bambini) { Mostra(bambini); });
}

void PaginaClasse::Mostra(const QList<BambinoClasse>& bambini)
{
    elenco->clear();
    for (const BambinoClasse& bambino : bambini) {
        auto* voce = new QListWidgetItem(IconaDi(bambino), bambino.nome, elenco);
        // The row carries the record's id because two children may have the same name; Togli
        // removes by id.
        voce->setData(Qt::UserRole, bambino.id);
    }
    emit ClasseLetta();
}

// A cancelled dialog or an unreadable file leaves the photo chosen earlier in place.
void PaginaClasse::ScegliFoto()
{
    const SceltaFile scelta = dialoghi.ApriFile(this, QStringLiteral("Foto (*.jpg *.jpeg *.png)"), QDir::homePath());
    if (scelta.percorso.isEmpty())
        return;
    const QByteArray ridotta = FotoRidotta(scelta.percorso);
    if (ridotta.isEmpty()) {
        dialoghi.MostraMessaggio(this, QStringLiteral("Non riesco ad aprire la foto \"%1\".").arg(scelta.titolo),
                                 QString(), IconaMessaggio::Errore, PulsantiMessaggio::Ok);
        return;
    }
    foto = ridotta;
    QPixmap anteprima;
    // The preview is decoded from the reduced PNG, so the teacher sees the picture that will be
    // stored.
    anteprima.loadFromData(foto);
    anteprimaFoto->setPixmap(anteprima.scaled(IconaBambino, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// A name of spaces alone counts as empty once trimmed. The form is cleared without waiting for the
// record, but the chosen pictogram stays selected for the next child.
void PaginaClasse::Aggiungi()
{
    const QString nome = campoNome->text().trimmed();
    if (nome.isEmpty()) {
        dialoghi.MostraMessaggio(this, QStringLiteral("Scrivi il nome del bambino."), QString(),
                                 IconaMessaggio::Informazione, PulsantiMessaggio::Ok);
        return;
    }
    const BambinoClasse bambino{
        .id = 0, .nome = nome, .pittogramma = sceltaFigura->currentData().toString(), .foto = foto, .chiave = {}};
    // The child is captured by value, so clearing the photo below cannot change what the record's
    // thread writes.
    Cambia([bambino](ArchivioRegistro& archivio, const QString& chiave) { archivio.AggiungiBambino(bambino, chiave); });
    campoNome->clear();
    foto.clear();
    anteprimaFoto->clear();
}

void PaginaClasse::Togli()
{
    QListWidgetItem* voce = elenco->currentItem();
    if (!voce)
        return;
    const RispostaMessaggio risposta = dialoghi.MostraMessaggio(
        this,
        QStringLiteral("Togliere \"%1\" dalla classe? Le sue partite restano nel registro finché non le cancelli.")
            .arg(voce->text()),
        QString(), IconaMessaggio::Domanda, PulsantiMessaggio::SiNoPredefinitoNo);
    if (risposta != RispostaMessaggio::Si)
        return;
    // The id is taken out now because Mostra deletes the rows when it redraws the list, so the
    // change must not hold on to the item.
    const qint64 id = voce->data(Qt::UserRole).toLongLong();
    Cambia([id](ArchivioRegistro& archivio, const QString& chiave) { archivio.TogliBambino(id, chiave); });
}

void PaginaClasse::Cambia(std::function<void(ArchivioRegistro&, const QString&)> cambio)
{
    RegistroScuola* scuola = registro();
    // The change and the reading of the class are one job on the archive, so the list that comes
    // back already includes the change. The key is fetched here, before the job is handed over,
    // and one key serves one change.
    scuola->Locale().Chiedi<QList<BambinoClasse>>(
        this,
        [cambio = std::move(cambio), chiave = scuola->ChiaveModifica()](ArchivioRegistro& archivio) {
            cambio(archivio, chiave);
            return archivio.Bambini();
        },
        [this](const QList<BambinoClasse>& bambini) {
            Mostra(bambini);
            // Sending comes after the local change has been made, and is skipped when the record
            // has no server.
            if (InviatoreServer* server = registro()->Server())
                server->Invia();
        });
}
