// SPDX-License-Identifier: GPL-3.0-or-later
// The teachers' tool's Registro page on a school year of a lab, 100,000 rows: opened to its table
// shown, and a filter applied, each against the plain Qt SQL query that reads the same rows in the
// same run.

#include "authoring/record_page.h"
#include "bench/bench_support.h"
#include "record/record_store.h"
#include "record/school_record.h"
#include "tests/support/fakes.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <cstdio>
#include <memory>

namespace {

constexpr int Righe = 100000;
constexpr int Bambini = 25;
// Child and tale both come from the row number, and 25 and 12 share no factor, so every pairing
// turns up: 25 x 12 = 300 groups of 333 or 334 rows each. A change to either number changes how
// many lines the page has to show.
constexpr int Fiabe = 12;
constexpr int Giri = 7;
// The printed targets below spell out 1.3 themselves, so a new limit has to be written there too.
constexpr double Limite = 1.3;

// The rows made in one transaction: the fixture, not what is measured.
bool RiempiRegistro(const QString& percorso)
{
    {
        // Opened and closed in a block of its own: on the new file this leaves the partite table
        // ready for the INSERT below, with this object gone before the second connection starts.
        ArchivioRegistro archivio(percorso);
        if (!archivio.Errore().isEmpty())
            return false;
    }
    bool riuscito = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("riempi"));
        db.setDatabaseName(percorso);
        riuscito = db.open() && db.transaction();
        QSqlQuery domanda(db);
        // Each step runs only if the one before succeeded, so a failed open or prepare skips the
        // loop and the commit.
        riuscito = riuscito
                   && domanda.prepare(QStringLiteral(
                       "INSERT INTO partite (chiave, bambino, titolo_fiaba, file_fiaba, gioco, livello, "
                       "esatti, errati, secondi, finita, inizio) VALUES (?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?)"));
        for (int n = 0; riuscito && n < Righe; ++n) {
            // Values are bound by position, in the order of the column list; livello is the
            // literal 0 and takes none. After each exec() the binding starts again from the first
            // placeholder.
            domanda.addBindValue(NuovaChiaveRiga());
            domanda.addBindValue(QStringLiteral("Bambino %1").arg(n % Bambini));
            domanda.addBindValue(QStringLiteral("Fiaba %1").arg(n % Fiabe));
            domanda.addBindValue(QStringLiteral("FIABA%1.TXT").arg(n % Fiabe));
            domanda.addBindValue(QStringLiteral("Form%1").arg(2 + n % 4));
            domanda.addBindValue(n % 7);
            domanda.addBindValue(n % 5);
            domanda.addBindValue(30.0 + n % 200);
            domanda.addBindValue(n % 3 ? 1 : 0);
            // Rows lie 90 seconds apart, so the last starts a little over 104 days after the
            // first.
            domanda.addBindValue(QDateTime(QDate(2026, 9, 14), QTime(8, 0), Qt::UTC)
                                     .addSecs(qint64(n) * 90)
                                     .toString(Qt::ISODateWithMs));
            riuscito = domanda.exec();
        }
        riuscito = riuscito && db.commit();
    }
    // The connection can be removed only once the block above has destroyed the database handle
    // and the query; otherwise Qt warns that it is still in use.
    QSqlDatabase::removeDatabase(QStringLiteral("riempi"));
    return riuscito;
}

// The page's own query, run and read on this thread with Qt SQL alone; the rows it gave.
double InterrogazioneSemplice(const QString& percorso, const QString& filtro, int* righe)
{
    // The clock also covers opening and removing the connection, not just the query.
    const double inizio = OraMs();
    int lette = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("base"));
        db.setDatabaseName(percorso);
        db.open();
        QSqlQuery domanda(db);
        // Rows are read once, in order, so Qt need not keep those already passed.
        domanda.setForwardOnly(true);
        domanda.prepare(QStringLiteral("SELECT bambino, titolo_fiaba, file_fiaba, count(*), sum(finita), sum(esatti), "
                                       "sum(errati), sum(secondi) FROM partite WHERE bambino LIKE ? OR titolo_fiaba "
                                       "LIKE ? GROUP BY bambino, titolo_fiaba, file_fiaba"));
        // One pattern for each LIKE. An empty filter gives %%, which matches any text.
        domanda.addBindValue(QLatin1Char('%') + filtro + QLatin1Char('%'));
        domanda.addBindValue(QLatin1Char('%') + filtro + QLatin1Char('%'));
        domanda.exec();
        // A group has at least one row, so its count is above zero and lette ends as the number of
        // groups: 300 without a filter.
        while (domanda.next())
            lette += domanda.value(3).toInt() > 0;
    }
    QSqlDatabase::removeDatabase(QStringLiteral("base"));
    *righe = lette;
    return OraMs() - inizio;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication applicazione(argc, argv);
    QTemporaryDir cartella;
    const QString percorso = cartella.filePath(QStringLiteral("registro.sqlite"));
    if (!RiempiRegistro(percorso)) {
        std::fprintf(stderr, "the fixture could not be written\n");
        return 1;
    }
    QList<double> aperture, basiApertura, filtri, basiFiltro;
    for (int volta = 0; volta < Giri; ++volta) {
        int righeBase = 0;
        basiApertura << InterrogazioneSemplice(percorso, QString(), &righeBase);

        DialoghiPronti dialoghi;
        // Declared before the page, so it outlives it: the page's callback refers to this pointer.
        // The record is made at the first call, inside the timed stretch.
        std::unique_ptr<RegistroScuola> registro;
        const double inizio = OraMs();
        PaginaRegistro pagina(
            dialoghi,
            [&] {
                if (!registro)
                    registro = std::make_unique<RegistroScuola>(percorso, QString());
                return registro.get();
            },
            [] { return QString(); });
        QSignalSpy letto(&pagina, &PaginaRegistro::RegistroLetto);
        pagina.show();
        while (letto.isEmpty())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // One more pass, so that work queued by the time the signal came, such as painting, is
        // counted too.
        QCoreApplication::processEvents();
        aperture << OraMs() - inizio;
        // Different line counts would mean the two times measure different work, so the run stops.
        if (pagina.Filtro()->rowCount() != righeBase) {
            std::fprintf(stderr, "the page shows %d lines, the query %d\n", pagina.Filtro()->rowCount(), righeBase);
            return 1;
        }

        int righeFiltrate = 0;
        // Matches Bambino 1 and Bambino 10 to 19, 11 children with 12 tales each: 132 groups. No
        // title contains it.
        basiFiltro << InterrogazioneSemplice(percorso, QStringLiteral("Bambino 1"), &righeFiltrate);
        const double filtra = OraMs();
        pagina.CampoFiltro()->setText(QStringLiteral("Bambino 1"));
        QCoreApplication::processEvents();
        filtri << OraMs() - filtra;
    }
    const double apertura = Mediana(aperture);
    const double baseApertura = Mediana(basiApertura);
    const double filtro = Mediana(filtri);
    const double baseFiltro = Mediana(basiFiltro);
    StampaRisultato(
        11, QStringLiteral("Registro page opened on %1 rows, table shown (median of %2)").arg(Righe).arg(Giri),
        Ms(apertura), QStringLiteral("plain Qt SQL query ") + Ms(baseApertura), Volte(apertura / baseApertura),
        QStringLiteral("<= 1.3 x"), apertura <= Limite * baseApertura ? Verdetto::Pass : Verdetto::Miss);
    StampaRisultato(11, QStringLiteral("Registro page filter applied on %1 rows (median of %2)").arg(Righe).arg(Giri),
                    Ms(filtro), QStringLiteral("plain Qt SQL query with the filter ") + Ms(baseFiltro),
                    Volte(filtro / baseFiltro), QStringLiteral("<= 1.3 x"),
                    filtro <= Limite * baseFiltro ? Verdetto::Pass : Verdetto::Miss);
    // A missed limit is only printed; the exit status is 1 just for a failed fixture or differing
    // line counts.
    return 0;
}
