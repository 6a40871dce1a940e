// SPDX-License-Identifier: GPL-3.0-or-later
#include "authoring/record_page.h"

#include "authoring/record_chart.h"
#include "platform/dialogs.h"
#include "record/record_store.h"
#include "record/school_record.h"
#include "record/server_sender.h"

#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPdfWriter>
#include <QPushButton>
#include <QSaveFile>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTableView>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QVBoxLayout>
#include <QtConcurrent>

namespace {

// Shows the class record as a table with a chart beneath it, exports the lines on show, erases
// data and tries the school's server. A summary asked of the archive comes back to Mostra, which
// stores it in righe and fills the source model; the filter model then stands between that and the
// view. Rows on screen are therefore not positions in righe, and the chart, the exports and the
// erase of one child all go back through the position kept in the row's first cell. An erase runs
// in the archive first, then refreshes the table and prompts the server's sender, if there is one.
const char* const Intestazioni[] = {"Bambino", "Fiaba", "File", "Partite", "Finite", "Esatti", "Errati", "Tempo"};

// Minutes and seconds, with no hours: 125.4 seconds give "2:05" and 3725 give "62:05". Rounding
// comes before the split, so that 59.6 becomes "1:00" and not "0:60".
QString Durata(double secondi)
{
    const qint64 tutti = qRound64(secondi);
    return QStringLiteral("%1:%2").arg(tutti / 60).arg(tutti % 60, 2, 10, QLatin1Char('0'));
}

// Makes a read-only cell with two values: the text shown, and under Qt::UserRole the value the
// filter model sorts by. Numbers thus sort as numbers, 9 before 10, and times by their seconds
// rather than by their text.
QStandardItem* Cella(const QString& testo, const QVariant& ordine)
{
    auto* cella = new QStandardItem(testo);
    cella->setData(ordine, Qt::UserRole);
    cella->setEditable(false);
    return cella;
}

// Quotes a field only when it holds a semicolon, a quote or a line break, which would otherwise
// split the line or the field. Quotes inside are doubled: Anna "Nina" becomes "Anna ""Nina""" with
// the outer quotes added.
QString CampoCsv(const QString& testo)
{
    if (!testo.contains(QLatin1Char(';')) && !testo.contains(QLatin1Char('"')) && !testo.contains(QLatin1Char('\n'))
        && !testo.contains(QLatin1Char('\r')))
        return testo;
    QString doppio = testo;
    doppio.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + doppio + QLatin1Char('"');
}

} // namespace

QByteArray TestoCsv(const QList<RiepilogoFiaba>& righe)
{
    QLocale italiano(QLocale::Italian, QLocale::Italy);
    // Without this, 1234.5 minutes would be written "1.234,5", with a dot between the thousands;
    // now it is "1234,5".
    italiano.setNumberOptions(QLocale::OmitGroupSeparator);
    QString testo = QStringLiteral("Bambino;Fiaba;File;Partite;Finite;Esatti;Errati;Minuti\r\n");
    // The fields must follow the order of the header line above. The time goes out as decimal
    // minutes, unlike the table's minutes and seconds: 90 seconds are written "1,5".
    for (const RiepilogoFiaba& riga : righe)
        testo += QStringList{CampoCsv(riga.bambino),       CampoCsv(riga.titoloFiaba),
                             CampoCsv(riga.fileFiaba),     QString::number(riga.partite),
                             QString::number(riga.finite), QString::number(riga.esatti),
                             QString::number(riga.errati), italiano.toString(riga.secondi / 60, 'f', 1)}
                     .join(QLatin1Char(';'))
                 + QStringLiteral("\r\n");
    return QByteArray("\xEF\xBB\xBF") + testo.toUtf8();
}

// Builds a text document in memory with the title and one table, then prints it to the PDF writer,
// which splits it into pages.
QString ScriviPdf(const QString& percorso, const QList<RiepilogoFiaba>& righe)
{
    QPdfWriter scrittore(percorso);
    scrittore.setPageSize(QPageSize(QPageSize::A4));
    scrittore.setTitle(QStringLiteral("Registro della classe"));
    QTextDocument documento;
    QTextCursor cursore(&documento);
    // Plain text in every cell: a name is printed as written, never read as markup.
    cursore.insertText(QStringLiteral("Registro della classe"));
    QTextTableFormat formato;
    // A header row declared to the format is repeated at the top of each page the table runs on
    // to.
    formato.setHeaderRowCount(1);
    formato.setCellPadding(3);
    formato.setBorderCollapse(true);
    // One row more than the lines, for the header: line r goes into table row r + 1.
    QTextTable* tabella = cursore.insertTable(int(righe.size()) + 1, PaginaRegistro::NumeroColonne, formato);
    for (int c = 0; c < PaginaRegistro::NumeroColonne; ++c)
        tabella->cellAt(0, c).firstCursorPosition().insertText(QString::fromLatin1(Intestazioni[c]));
    for (int r = 0; r < righe.size(); ++r) {
        const RiepilogoFiaba& riga = righe.at(r);
        // The order must be that of the Colonna enum and of Intestazioni, since the loop below
        // places the cells by column number alone.
        const QString celle[] = {riga.bambino,
                                 riga.titoloFiaba,
                                 riga.fileFiaba,
                                 QString::number(riga.partite),
                                 QString::number(riga.finite),
                                 QString::number(riga.esatti),
                                 QString::number(riga.errati),
                                 Durata(riga.secondi)};
        for (int c = 0; c < PaginaRegistro::NumeroColonne; ++c)
            tabella->cellAt(r + 1, c).firstCursorPosition().insertText(celle[c]);
    }
    documento.print(&scrittore);
    // Printing returns no result, so the outcome is judged from the file itself: a missing or
    // empty one is reported as a failure.
    QFile scritto(percorso);
    if (!scritto.exists() || scritto.size() == 0)
        return QStringLiteral("Non riesco a scrivere \"%1\".").arg(QFileInfo(percorso).fileName());
    return {};
}

// Wires the source model, the filter model and the view together, then lays out the page. The
// record and the service name come in as functions, so that each use asks for the current one
// instead of keeping what was there when the page was made. The widgets created without a parent
// get one when the layouts and the splitter take them in.
PaginaRegistro::PaginaRegistro(Dialoghi& dialoghi_, std::function<RegistroScuola*()> registro_,
                               std::function<QString()> servizio_, QWidget* genitore)
    : QWidget(genitore),
      dialoghi(dialoghi_),
      registro(std::move(registro_)),
      servizio(std::move(servizio_)),
      modello(new QStandardItemModel(0, NumeroColonne, this)),
      filtro(new QSortFilterProxyModel(this)),
      tabella(new QTableView),
      campoFiltro(new QLineEdit),
      grafico(new GraficoSettimane)
{
    for (int c = 0; c < NumeroColonne; ++c)
        modello->setHeaderData(c, Qt::Horizontal, QString::fromLatin1(Intestazioni[c]));
    filtro->setSourceModel(modello);
    filtro->setSortRole(Qt::UserRole);
    // Column -1 makes the filter look in every column, so a word may match a child, a tale or a
    // file, and digits may match a count.
    filtro->setFilterKeyColumn(-1);
    filtro->setFilterCaseSensitivity(Qt::CaseInsensitive);
    tabella->setObjectName(QStringLiteral("tabellaRegistro"));
    tabella->setModel(filtro);
    tabella->setSortingEnabled(true);
    tabella->sortByColumn(Bambino, Qt::AscendingOrder);
    tabella->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabella->setSelectionMode(QAbstractItemView::SingleSelection);
    tabella->horizontalHeader()->setStretchLastSection(true);
    campoFiltro->setObjectName(QStringLiteral("filtroRegistro"));
    campoFiltro->setPlaceholderText(QStringLiteral("un nome o una fiaba"));
    campoFiltro->setClearButtonEnabled(true);
    connect(campoFiltro, &QLineEdit::textChanged, filtro, &QSortFilterProxyModel::setFilterFixedString);
    // The view gets a new selection model when its model is set, so this connection has to come
    // after setModel.
    connect(
        tabella->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& attuale) {
            // The current row turns invalid when the table is emptied for a refresh, and then the
            // chart is left as it is. Otherwise the row on screen is turned into a position in
            // righe to find the child.
            if (attuale.isValid())
                MostraGrafico(righe.at(filtro->index(attuale.row(), Bambino).data(Qt::UserRole + 1).toInt()).bambino);
        });

    auto* aggiorna = new QPushButton(QStringLiteral("A&ggiorna"));
    auto* esporta = new QPushButton(QStringLiteral("&Esporta per un foglio di calcolo..."));
    esporta->setObjectName(QStringLiteral("esportaCsv"));
    auto* cancellaBambino = new QPushButton(QStringLiteral("Cancella i dati di un bambino"));
    cancellaBambino->setObjectName(QStringLiteral("cancellaBambino"));
    auto* cancellaTutto = new QPushButton(QStringLiteral("Cancella tutto"));
    cancellaTutto->setObjectName(QStringLiteral("cancellaTutto"));
    connect(aggiorna, &QPushButton::clicked, this, &PaginaRegistro::Aggiorna);
    connect(esporta, &QPushButton::clicked, this, &PaginaRegistro::Esporta);
    auto* esportaPdf = new QPushButton(QStringLiteral("Esporta in P&DF..."));
    esportaPdf->setObjectName(QStringLiteral("esportaPdf"));
    connect(esportaPdf, &QPushButton::clicked, this, &PaginaRegistro::EsportaPdf);
    connect(cancellaBambino, &QPushButton::clicked, this, &PaginaRegistro::CancellaBambino);
    connect(cancellaTutto, &QPushButton::clicked, this, &PaginaRegistro::CancellaTutto);
    auto* provaServer = new QPushButton(QStringLiteral("&Prova il server della scuola"));
    provaServer->setObjectName(QStringLiteral("provaServer"));
    connect(provaServer, &QPushButton::clicked, this, &PaginaRegistro::ProvaServer);

    auto* cerca = new QHBoxLayout;
    cerca->addWidget(new QLabel(QStringLiteral("Cerca:")));
    cerca->addWidget(campoFiltro, 1);
    cerca->addWidget(aggiorna);
    // Two rows, so that the page asks the window for no more width than the other pages do.
    auto* pulsanti = new QGridLayout;
    pulsanti->addWidget(esporta, 0, 0);
    pulsanti->addWidget(esportaPdf, 0, 1);
    pulsanti->addWidget(provaServer, 1, 0);
    // The empty third column takes the spare width, which pushes the two erase buttons to the
    // right, apart from the others.
    pulsanti->setColumnStretch(2, 1);
    pulsanti->addWidget(cancellaBambino, 0, 3);
    pulsanti->addWidget(cancellaTutto, 1, 3);
    auto* colonna = new QVBoxLayout(this);
    colonna->addLayout(cerca);
    auto* divisione = new QSplitter(Qt::Vertical);
    divisione->addWidget(tabella);
    divisione->addWidget(grafico);
    colonna->addWidget(divisione, 1);
    colonna->addLayout(pulsanti);
}

// The record is read the first time the page is shown, not when it is built. Later showings keep
// the lines already read until something calls Aggiorna.
void PaginaRegistro::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    if (!letto)
        Aggiorna();
}

void PaginaRegistro::Aggiorna()
{
    // Set when the request is made and not when the answer arrives, so that showing the page again
    // in the meantime does not ask a second time.
    letto = true;
    registro()->Locale().Chiedi<QList<RiepilogoFiaba>>(
        this, [](ArchivioRegistro& archivio) { return archivio.Riepilogo(); },
        [this](const QList<RiepilogoFiaba>& lette) { Mostra(lette); });
}

// Replaces righe and the model's rows together. They must always change as a pair, because each
// row holds a position in righe.
void PaginaRegistro::Mostra(const QList<RiepilogoFiaba>& lette)
{
    righe = lette;
    modello->removeRows(0, modello->rowCount());
    for (int k = 0; k < righe.size(); ++k) {
        const RiepilogoFiaba& riga = righe.at(k);
        QList<QStandardItem*> celle = {Cella(riga.bambino, riga.bambino.toCaseFolded()),
                                       Cella(riga.titoloFiaba, riga.titoloFiaba.toCaseFolded()),
                                       Cella(riga.fileFiaba, riga.fileFiaba.toCaseFolded()),
                                       Cella(QString::number(riga.partite), riga.partite),
                                       Cella(QString::number(riga.finite), riga.finite),
                                       Cella(QString::number(riga.esatti), riga.esatti),
                                       Cella(QString::number(riga.errati), riga.errati),
                                       Cella(Durata(riga.secondi), riga.secondi)};
        // The position in righe travels with the row's first cell, whatever the sorting and the
        // filter do to the row. The other methods read it back under this same role, Qt::UserRole
        // + 1.
        celle.at(0)->setData(k, Qt::UserRole + 1);
        modello->appendRow(celle);
    }
    emit RegistroLetto();
}

// Asks the archive for the child's weeks and draws them when they arrive. The name is captured by
// value, because both functions may run after this call has returned.
void PaginaRegistro::MostraGrafico(const QString& bambino)
{
    registro()->Locale().Chiedi<QList<SettimanaGioco>>(
        this, [bambino](ArchivioRegistro& archivio) { return archivio.Settimane(bambino); },
        [this, bambino](const QList<SettimanaGioco>& settimane) {
            grafico->Mostra(bambino, settimane);
            emit GraficoMostrato();
        });
}

// Walks the filter model rather than righe, so that the exports follow the search word and the
// sorting. If two rows are left, holding positions 4 and 1, the result is righe[4] and then
// righe[1].
QList<RiepilogoFiaba> PaginaRegistro::Mostrate() const
{
    QList<RiepilogoFiaba> mostrate;
    for (int r = 0; r < filtro->rowCount(); ++r)
        mostrate << righe.at(filtro->index(r, Bambino).data(Qt::UserRole + 1).toInt());
    return mostrate;
}

void PaginaRegistro::Esporta()
{
    const SceltaFile scelta =
        dialoghi.SalvaFile(this, QStringLiteral("Foglio di calcolo (*.csv)"), QStringLiteral("registro.csv"));
    // An empty path means that no file was chosen, so the method ends without a message.
    if (scelta.percorso.isEmpty())
        return;
    // QSaveFile writes to a temporary file and puts it in place only at commit, so a failed export
    // leaves an existing file as it was. The conditions below stop at the first step that fails.
    QSaveFile file(scelta.percorso);
    if (!file.open(QIODevice::WriteOnly) || file.write(TestoCsv(Mostrate())) < 0 || !file.commit())
        dialoghi.MostraMessaggio(
            this, QStringLiteral("Non riesco a scrivere \"%1\": %2.").arg(scelta.titolo, file.errorString()), QString(),
            IconaMessaggio::Errore, PulsantiMessaggio::Ok);
}

void PaginaRegistro::EsportaPdf()
{
    const SceltaFile scelta =
        dialoghi.SalvaFile(this, QStringLiteral("Documento PDF (*.pdf)"), QStringLiteral("registro.pdf"));
    if (scelta.percorso.isEmpty())
        return;
    if (const QString errore = ScriviPdf(scelta.percorso, Mostrate()); !errore.isEmpty())
        dialoghi.MostraMessaggio(this, errore, QString(), IconaMessaggio::Errore, PulsantiMessaggio::Ok);
}

// The selected row only serves to name the child: the erase covers all of that child's data, not
// just the tale on that row. Without a current row the teacher is asked to choose one.
void PaginaRegistro::CancellaBambino()
{
    const QModelIndex scelta = tabella->currentIndex();
    if (!scelta.isValid()) {
        dialoghi.MostraMessaggio(this, QStringLiteral("Scegli nella tabella una riga del bambino."), QString(),
                                 IconaMessaggio::Informazione, PulsantiMessaggio::Ok);
        return;
    }
    const QString nome = righe.at(filtro->index(scelta.row(), Bambino).data(Qt::UserRole + 1).toInt()).bambino;
    Cancella(QStringLiteral("Cancellare tutti i dati di \"%1\"? Le sue partite e il suo posto nella classe non si "
                            "potranno più recuperare.")
                 .arg(nome),
             QStringLiteral("i dati di \"%1\"").arg(nome), [nome](ArchivioRegistro& archivio, const QString& chiave) {
                 return archivio.CancellaBambino(nome, chiave);
             });
}

void PaginaRegistro::CancellaTutto()
{
    Cancella(QStringLiteral("Cancellare tutto il registro? Tutte le partite e l'elenco della classe non si potranno "
                            "più recuperare."),
             QStringLiteral("tutto il registro"),
             [](ArchivioRegistro& archivio, const QString& chiave) { return archivio.CancellaTutto(chiave); });
}

// The common path of both erases: ask, prepare to hear from the server, run lavoro in the archive,
// show what is left, then have the sender pass the erase on. lavoro receives the key that ties the
// server's answer to this request.
void PaginaRegistro::Cancella(const QString& domanda, const QString& fatto,
                              std::function<bool(ArchivioRegistro&, const QString&)> lavoro)
{
    // Any answer but yes stops here, before a key is taken or anything is queued; the button
    // preselected is No.
    if (dialoghi.MostraMessaggio(this, domanda, QString(), IconaMessaggio::Domanda,
                                 PulsantiMessaggio::SiNoPredefinitoNo)
        != RispostaMessaggio::Si)
        return;
    RegistroScuola* scuola = registro();
    // The key goes to the archive with the erase and is compared with the one ModificaEseguita
    // reports, so both must use this same value.
    const QString chiave = scuola->ChiaveModifica();
    if (InviatoreServer* server = scuola->Server()) {
        // Listened for before the erase is queued, so that a round of the sender that carries it out
        // at once is not missed. The first news is told, once.
        auto* attesa = new QObject(this);
        // deleteLater does not act at once, so another signal can still arrive before attesa is
        // gone. The flag stops a second message; it is shared because each listener holds its own
        // copy of Di.
        auto detta = std::make_shared<bool>(false);
        const auto Di = [this, attesa, fatto, detta](const QString& dove) {
            if (*detta)
                return;
            *detta = true;
            attesa->deleteLater();
            dialoghi.MostraMessaggio(this, QStringLiteral("Ho cancellato %1 %2").arg(fatto, dove), QString(),
                                     IconaMessaggio::Informazione, PulsantiMessaggio::Ok);
            emit CancellazioneDetta();
        };
        connect(server, &InviatoreServer::ModificaEseguita, attesa, [Di, chiave](const QString& eseguita) {
            // The sender may report other changes as well; only the one with this erase's key
            // counts as its completion.
            if (eseguita == chiave)
                Di(QStringLiteral("da questo computer e dal server della scuola."));
        });
        connect(server, &InviatoreServer::ServerNonRaggiunto, attesa,
                [Di] { Di(QStringLiteral("da questo computer; dal server della scuola lo farò appena risponde.")); });
    }
    // Erasing and reading again happen in one request, so the summary that comes back is taken
    // after the erase has run.
    scuola->Locale().Chiedi<QList<RiepilogoFiaba>>(
        this,
        [lavoro = std::move(lavoro), chiave](ArchivioRegistro& archivio) {
            lavoro(archivio, chiave);
            return archivio.Riepilogo();
        },
        [this](const QList<RiepilogoFiaba>& lette) {
            Mostra(lette);
            // The sender is started only once the archive has handled the erase, so that its round
            // can find the change.
            if (InviatoreServer* server = registro()->Server())
                server->Invia();
        });
}

// The connection is tried on a worker thread, as waiting for a server here would freeze the
// window. ServerProvato is emitted on every path, after the message, even when no service is set.
void PaginaRegistro::ProvaServer()
{
    const QString nome = servizio();
    if (nome.isEmpty()) {
        dialoghi.MostraMessaggio(
            this,
            QStringLiteral("Nelle impostazioni manca il servizio del registro: scrivi in "
                           "\"Servizio del registro\" il nome del servizio PostgreSQL della scuola."),
            QString(), IconaMessaggio::Informazione, PulsantiMessaggio::Ok);
        emit ServerProvato();
        return;
    }
    auto* attesa = new QFutureWatcher<QString>(this);
    // Connected before setFuture below, so that a very quick attempt cannot finish unheard. The
    // name is copied into both functions, which outlive this call.
    connect(attesa, &QFutureWatcher<QString>::finished, this, [this, attesa, nome] {
        const QString motivo = attesa->result();
        attesa->deleteLater();
        // An empty string from ProvaConnessione is taken as success; otherwise the text is shown
        // as the reason.
        if (motivo.isEmpty())
            dialoghi.MostraMessaggio(this,
                                     QStringLiteral("Il server del registro risponde (servizio \"%1\").").arg(nome),
                                     QString(), IconaMessaggio::Informazione, PulsantiMessaggio::Ok);
        else
            dialoghi.MostraMessaggio(this, motivo, QString(), IconaMessaggio::Errore, PulsantiMessaggio::Ok);
        emit ServerProvato();
    });
    attesa->setFuture(QtConcurrent::run([nome] { return ProvaConnessione(nome); }));
}
