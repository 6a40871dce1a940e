// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "record/record_summary.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class ArchivioRegistro;
class Dialoghi;
class GraficoSettimane;
class QLineEdit;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTableView;
class RegistroScuola;

// "Registro": what each child did with each tale, sortable and filtered by a word, exported for a
// spreadsheet, and erased for one child or for everyone, on the school's server too when the record
// has one. The record is read on its own thread.
class PaginaRegistro : public QWidget
{
    Q_OBJECT
public:
    enum Colonna { Bambino, Fiaba, File, Partite, Finite, Esatti, Errati, Tempo, NumeroColonne };

    // servizio gives the school server's service name as the data folder's settings say now.
    PaginaRegistro(Dialoghi& dialoghi, std::function<RegistroScuola*()> registro, std::function<QString()> servizio,
                   QWidget* genitore = nullptr);

    void Aggiorna();
    void Esporta();
    void EsportaPdf();
    void CancellaBambino();
    void CancellaTutto();
    // Tries the school's server on another thread and says how it went.
    void ProvaServer();

    QTableView* Tabella() const { return tabella; }
    QLineEdit* CampoFiltro() const { return campoFiltro; }
    QSortFilterProxyModel* Filtro() const { return filtro; }
    GraficoSettimane* Grafico() const { return grafico; }
    // The lines shown, in the order shown.
    QList<RiepilogoFiaba> Mostrate() const;

signals:
    void RegistroLetto();
    void GraficoMostrato();
    void ServerProvato();
    // The teacher has been told where the erase reached.
    void CancellazioneDetta();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void Mostra(const QList<RiepilogoFiaba>& righe);
    void MostraGrafico(const QString& bambino);
    // fatto names what was erased, as in "Ho cancellato ... da questo computer".
    void Cancella(const QString& domanda, const QString& fatto,
                  std::function<bool(ArchivioRegistro&, const QString&)> lavoro);

    Dialoghi& dialoghi;
    std::function<RegistroScuola*()> registro;
    std::function<QString()> servizio;
    QList<RiepilogoFiaba> righe;
    QStandardItemModel* modello;
    QSortFilterProxyModel* filtro;
    QTableView* tabella;
    QLineEdit* campoFiltro;
    GraficoSettimane* grafico;
    bool letto = false;
};

// The lines as a printed table, one per row under a header, on as many A4 pages as they need.
// What went wrong, in Italian, or nothing.
QString ScriviPdf(const QString& percorso, const QList<RiepilogoFiaba>& righe);

// The lines as an Italian spreadsheet opens them: UTF-8 with a byte-order mark, semicolons,
// decimal commas, a header line.
QByteArray TestoCsv(const QList<RiepilogoFiaba>& righe);
