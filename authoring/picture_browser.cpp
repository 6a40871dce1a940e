// SPDX-License-Identifier: GPL-3.0-or-later
#include "authoring/picture_browser.h"

#include "authoring/picture_import.h"
#include "platform/dialogs.h"
#include "platform/parallel_work.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPromise>
#include <QPushButton>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QStyle>
#include <QVBoxLayout>
#include <QtConcurrent>

#include <algorithm>
#include <utility>
#include <vector>

namespace {
constexpr QSize LatoMiniatura(160, 120);
constexpr QSize Casella(176, 150);
const QString ChiaveCartella = QStringLiteral("sfoglia/cartella");
constexpr qint64 MassimoByte = 256LL * 1024 * 1024;

QIcon Segnaposto()
{
    QPixmap vuota(LatoMiniatura);
    vuota.fill(QColor(230, 230, 230));
    return QIcon(vuota);
}

// The thumbnail centred on a card of the thumbnails' size, so that every item lines up.
QIcon IconaDi(const QImage& miniatura)
{
    QPixmap carta(LatoMiniatura);
    carta.fill(Qt::transparent);
    QPainter pittore(&carta);
    const QImage ridotta = miniatura.scaled(LatoMiniatura, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    pittore.drawImage(
        QPoint((LatoMiniatura.width() - ridotta.width()) / 2, (LatoMiniatura.height() - ridotta.height()) / 2),
        ridotta);
    pittore.end();
    return QIcon(carta);
}
} // namespace

QSettings ImpostazioniAutore()
{
    return QSettings(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                         + QStringLiteral("/valdorsa/valdorsa-autore.ini"),
                     QSettings::IniFormat);
}

SfogliaFoto::SfogliaFoto(Dialoghi& dialoghi, const QString& filtro, QWidget* genitore)
    : QDialog(genitore),
      dialoghi(dialoghi),
      filtro(filtro),
      dove(new QLabel(this)),
      nessuna(new QLabel(QStringLiteral("In questa cartella non ci sono foto. Scegline un'altra con \"Altre "
                                        "cartelle…\"."),
                         this)),
      elenco(new QListWidget(this)),
      altre(new QPushButton(QStringLiteral("&Altre cartelle…"), this)),
      usa(new QPushButton(QStringLiteral("Usa questa foto"), this))
{
    setWindowTitle(QStringLiteral("Scegli una foto"));
    dove->setTextFormat(Qt::PlainText);
    nessuna->setWordWrap(true);
    nessuna->hide();
    elenco->setViewMode(QListView::IconMode);
    elenco->setIconSize(LatoMiniatura);
    elenco->setGridSize(Casella);
    elenco->setResizeMode(QListView::Adjust);
    elenco->setMovement(QListView::Static);
    elenco->setUniformItemSizes(true);
    elenco->setWordWrap(true);
    elenco->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* annulla = new QPushButton(QStringLiteral("Annulla"), this);
    usa->setDefault(true);
    usa->setEnabled(false);
    elenco->setFocus();
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(altre);
    pulsanti->addStretch();
    pulsanti->addWidget(annulla);
    pulsanti->addWidget(usa);
    auto* colonna = new QVBoxLayout(this);
    colonna->addWidget(dove);
    colonna->addWidget(nessuna);
    colonna->addWidget(elenco, 1);
    colonna->addLayout(pulsanti);
    resize(5 * Casella.width() + 60, 3 * Casella.height() + 120);

    connect(annulla, &QPushButton::clicked, this, &QDialog::reject);
    connect(altre, &QPushButton::clicked, this, &SfogliaFoto::ScegliAltrove);
    connect(usa, &QPushButton::clicked, this, [this] {
        if (const QListWidgetItem* scelta = elenco->currentItem())
            Usa(scelta->data(Qt::UserRole).toString());
    });
    connect(elenco, &QListWidget::itemActivated, this,
            [this](const QListWidgetItem* scelta) { Usa(scelta->data(Qt::UserRole).toString()); });
    connect(elenco, &QListWidget::currentItemChanged, this,
            [this](const QListWidgetItem* scelta) { usa->setEnabled(scelta != nullptr); });
    connect(&lettura, &QFutureWatcher<Lotto>::resultReadyAt, this,
            [this](int indice) { MostraLotto(lettura.resultAt(indice)); });
    connect(&lettura, &QFutureWatcher<Lotto>::finished, this, [this] {
        if (!lettura.isCanceled())
            emit MiniatureFinite();
    });
}

SfogliaFoto::~SfogliaFoto()
{
    // Not waited for: the decoding holds nothing of the browser's, and ends after its batch.
    lettura.cancel();
}

QString SfogliaFoto::CartellaRicordata()
{
    const QString ricordata = ImpostazioniAutore().value(ChiaveCartella).toString();
    if (!ricordata.isEmpty() && QFileInfo(ricordata).isDir())
        return ricordata;
    const QString immagini = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return QFileInfo(immagini).isDir() ? immagini : QDir::homePath();
}

void SfogliaFoto::RicordaCartella(const QString& cartella)
{
    ImpostazioniAutore().setValue(ChiaveCartella, cartella);
}

QString SfogliaFoto::Intestazione() const
{
    return dove->text();
}

int SfogliaFoto::Schermata() const
{
    // From the list's own rectangle, which its layout sets before the browser is first shown too,
    // less a scroll bar; its viewport is sized only once it is shown.
    const QRect area = elenco->contentsRect();
    const int largo = area.width() - elenco->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, elenco);
    return std::max(1, largo / Casella.width())
           * std::max(1, (area.height() + Casella.height() - 1) / Casella.height());
}

void SfogliaFoto::MostraCartella(const QString& nuova)
{
    lettura.cancel();
    cartella = nuova;
    // By the filter's extensions, compared as words: Qt's own name filters are a pattern match each,
    // which costs more than the listing on a phone's folder of thousands.
    QSet<QString> estensioni;
    for (const QString& modello : filtro.section(QLatin1Char('('), 1).section(QLatin1Char(')'), 0, 0).split(u' '))
        if (modello.startsWith(QStringLiteral("*.")))
            estensioni.insert(modello.mid(2).toLower());
    // Each time read once: a file's time comes as local time, whose making costs more than the stat.
    std::vector<std::pair<qint64, QFileInfo>> trovati;
    for (const QFileInfo& file : QDir(cartella).entryInfoList(QDir::Files | QDir::Readable, QDir::NoSort))
        if (estensioni.contains(file.suffix().toLower()))
            trovati.emplace_back(file.lastModified().toMSecsSinceEpoch(), file);
    std::sort(trovati.begin(), trovati.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second.fileName() < b.second.fileName();
    });
    const bool troppe = trovati.size() > size_t(MassimoFoto);
    if (troppe)
        trovati.resize(size_t(MassimoFoto));
    foto.clear();
    for (const auto& [tempo, trovato] : trovati)
        foto << trovato.absoluteFilePath();
    elenco->clear();
    mostrate = 0;
    dove->setText(troppe ? QStringLiteral("Le %1 foto più recenti della cartella \"%2\"")
                               .arg(MassimoFoto)
                               .arg(QFileInfo(cartella).fileName())
                         : QStringLiteral("Foto nella cartella \"%1\"").arg(QFileInfo(cartella).fileName()));
    nessuna->setVisible(foto.isEmpty());
    usa->setEnabled(false);
    // The decoding first, so that it runs while the list is filled and first painted.
    AvviaMiniature();
    const QIcon vuota = Segnaposto();
    for (const auto& [tempo, trovato] : trovati) {
        auto* voce = new QListWidgetItem(vuota, trovato.fileName(), elenco);
        voce->setData(Qt::UserRole, trovato.absoluteFilePath());
        voce->setToolTip(trovato.fileName());
    }
}

QImage SfogliaFoto::Miniatura(const QString& percorso)
{
    QFile file(percorso);
    // Read whole: nothing larger is a photo the tool would take, and a film named .jpg can be gigabytes.
    if (file.size() > MassimoByte || !file.open(QIODevice::ReadOnly))
        return {};
    return PreparaAnteprima(file.readAll(), LatoMiniatura).immagine;
}

void SfogliaFoto::AvviaMiniature()
{
    layout()->activate();
    primaSchermata = std::min<int>(Schermata(), int(foto.size()));
    if (foto.isEmpty())
        return;
    // A screenful first, all of it side by side, then the rest in batches that keep every thread
    // busy; each batch is shown as it is done.
    lettura.setFuture(QtConcurrent::run([percorsi = foto, prima = primaSchermata](QPromise<Lotto>& promessa) {
        // One thread fewer than the machine has, where it has more than two: the window's own
        // thread paints the browser meanwhile, and would otherwise hold up one decode of each round.
        const int fili = FiliParalleli() > 2 ? FiliParalleli() - 1 : FiliParalleli();
        const int passo = std::max(2 * FiliParalleli(), 8);
        for (int primo = 0; primo < percorsi.size() && !promessa.isCanceled();) {
            const int quanti = std::min<int>(primo == 0 ? std::max(prima, 1) : passo, int(percorsi.size()) - primo);
            QList<QImage> fatte(quanti);
            QImage* posti = fatte.data();
            EseguiInParallelo(
                quanti, [&](int k) { posti[k] = Miniatura(percorsi.at(primo + k)); }, fili);
            promessa.addResult(Lotto{primo, std::move(fatte)});
            primo += quanti;
        }
    }));
}

void SfogliaFoto::MostraLotto(const Lotto& lotto)
{
    for (qsizetype k = 0; k < lotto.miniature.size(); ++k) {
        QListWidgetItem* voce = elenco->item(int(lotto.primo + k));
        if (!voce)
            continue;
        if (lotto.miniature[k].isNull())
            voce->setToolTip(QStringLiteral("%1: non riesco a leggerla").arg(voce->text()));
        else
            voce->setIcon(IconaDi(lotto.miniature[k]));
    }
    const int prima = mostrate;
    mostrate += int(lotto.miniature.size());
    if (prima < primaSchermata && mostrate >= primaSchermata)
        emit PrimaSchermataMostrata();
}

void SfogliaFoto::Usa(const QString& percorso)
{
    // Return on the list both activates its item and presses the default button.
    if (!isVisible())
        return;
    RicordaCartella(QFileInfo(percorso).absolutePath());
    emit FotoScelta(percorso);
    accept();
}

void SfogliaFoto::ScegliAltrove()
{
    const SceltaFile scelta = dialoghi.ApriFile(this, filtro, cartella);
    if (!scelta.percorso.isEmpty())
        Usa(scelta.percorso);
}
