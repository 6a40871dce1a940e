// SPDX-License-Identifier: GPL-3.0-or-later
#include "authoring/check_page.h"

#include "authoring/page_parts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtConcurrent>

// Runs the folder check on a worker thread and shows its findings while they are still coming in.
// The constructor ties the future watcher's signals to the table, the bar and the closing step, so
// each later run needs only a new future. A run goes from Controlla through MostraRilievi, called
// for each batch of results, to Concludi, which writes the summary and starts the check again if
// one was asked for meanwhile.
PaginaControllo::PaginaControllo(std::function<bool()> modificheNonSalvate, QWidget* genitore)
    : QWidget(genitore),
      modificheNonSalvate(std::move(modificheNonSalvate)),
      sintesi(new QLabel),
      tabella(new QTreeWidget),
      barra(new QProgressBar)
{
    auto* colonna = new QVBoxLayout(this);
    sintesi->setWordWrap(true);
    colonna->addWidget(sintesi);
    tabella->setObjectName(QStringLiteral("tabellaRilievi"));
    tabella->setHeaderLabels(
        {QStringLiteral("File"), QStringLiteral("Che cosa vedrà il bambino"), QStringLiteral("Che cosa fare")});
    tabella->setRootIsDecorated(false);
    tabella->setWordWrap(true);
    tabella->header()->setSectionResizeMode(QHeaderView::Interactive);
    tabella->setColumnWidth(0, 200);
    tabella->setColumnWidth(1, 420);
    colonna->addWidget(tabella);
    barra->setObjectName(QStringLiteral("barraControllo"));
    barra->setFormat(QStringLiteral("Controllo le fiabe: %v di %m"));
    barra->hide();
    colonna->addWidget(barra);
    auto* rifai =
        new QPushButton(IconaTema("view-refresh", QStyle::SP_BrowserReload), QStringLiteral("Controlla di &nuovo"));
    connect(rifai, &QPushButton::clicked, this, &PaginaControllo::ControlloChiesto);
    auto* riga = new QHBoxLayout;
    riga->addWidget(rifai);
    riga->addStretch();
    colonna->addLayout(riga);

    connect(&controllo, &QFutureWatcher<Rilievo>::resultsReadyAt, this, &PaginaControllo::MostraRilievi);
    connect(&controllo, &QFutureWatcher<Rilievo>::progressRangeChanged, barra, &QProgressBar::setRange);
    connect(&controllo, &QFutureWatcher<Rilievo>::progressValueChanged, barra, &QProgressBar::setValue);
    connect(&controllo, &QFutureWatcher<Rilievo>::finished, this, &PaginaControllo::Concludi);
}

// Folder and options are stored even while a check runs, so the repeat started by Concludi uses
// the latest request. Several requests during one run leave a single repeat.
void PaginaControllo::Controlla(const QString& cartella, const OpzioniControllo& opzioni_)
{
    cartellaDati = cartella;
    opzioni = opzioni_;
    if (controllo.isRunning()) {
        daRifare = true;
        return;
    }
    emit LavoroIniziato(QStringLiteral("Controllo la cartella…"));
    tabella->clear();
    // An empty range makes the bar show activity without a count until the worker reports how many
    // tales there are.
    barra->setRange(0, 0);
    barra->show();
    // The worker gets its own copy, because a later call may overwrite the member while the check
    // is still running.
    const OpzioniControllo scelte = opzioni;
    controllo.setFuture(QtConcurrent::run([cartella, scelte](QPromise<Rilievo>& promessa) {
        ControllaCartella(
            cartella, scelte, [&promessa](const Rilievo& rilievo) { promessa.addResult(rilievo); },
            [&promessa](int fatte, int tutte) {
                // The total arrives with the first tale, and the range must be set before the
                // value. With 12 tales the first call sets 0 to 12, then 1, and the bar reads "1
                // di 12".
                if (fatte == 1)
                    promessa.setProgressRange(0, tutte);
                promessa.setProgressValue(fatte);
            });
    }));
}

// The second index is one past the last: a call with 3 and 5 adds findings 3 and 4.
void PaginaControllo::MostraRilievi(int primo, int dopoUltimo)
{
    for (int i = primo; i < dopoUltimo; ++i) {
        const Rilievo rilievo = controllo.resultAt(i);
        auto* riga = new QTreeWidgetItem(tabella, {rilievo.file, rilievo.problema, rilievo.rimedio});
        for (int colonna = 0; colonna < 3; ++colonna)
            riga->setToolTip(colonna, RigaRilievo(rilievo));
    }
}

void PaginaControllo::Concludi()
{
    emit LavoroFinito();
    barra->hide();
    rilievi = controllo.future().results();
    QString testo = rilievi.isEmpty()     ? QStringLiteral("La cartella è a posto.")
                    : rilievi.size() == 1 ? QStringLiteral("Un problema da sistemare.")
                                          : QStringLiteral("%1 problemi da sistemare.").arg(rilievi.size());
    // The function may be empty, and calling an empty one would throw, so it is tested first.
    if (modificheNonSalvate && modificheNonSalvate())
        testo += QStringLiteral(" Le modifiche non ancora salvate non sono controllate.");
    sintesi->setText(testo);
    emit Contati(int(rilievi.size()));
    // The flag is cleared before the restart; left set, it would make each check start another
    // when it ends. Finito is held back until a run ends with no repeat pending.
    if (daRifare) {
        daRifare = false;
        Controlla(cartellaDati, opzioni);
        return;
    }
    emit Finito();
}
