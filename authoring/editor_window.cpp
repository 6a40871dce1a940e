// SPDX-License-Identifier: GPL-3.0-or-later
#include "authoring/editor_window.h"

#include "authoring/audio_file.h"
#include "authoring/check_page.h"
#include "authoring/class_page.h"
#include "authoring/page_parts.h"
#include "authoring/picture_browser.h"
#include "authoring/picture_import.h"
#include "authoring/picture_original.h"
#include "authoring/picture_place.h"
#include "authoring/puzzle_page.h"
#include "authoring/record_page.h"
#include "authoring/repair_panel.h"
#include "authoring/save_warnings.h"
#include "authoring/settings_page.h"
#include "authoring/tale_form.h"
#include "authoring/tool_start.h"
#include "authoring/trash.h"
#include "authoring/voice_place.h"
#include "authoring/whole_files.h"
#include "platform/data_file.h"
#include "platform/dialogs.h"
#include "platform/error_reason.h"
#include "platform/log_categories.h"
#include "platform/parallel_work.h"
#include "platform/picture.h"
#include "platform/reading_text.h"
#include "platform/text_file.h"
#include "record/record_choice.h"
#include "record/record_store.h"
#include "record/school_record.h"
#include "tales/tale_reader.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPrintDialog>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QScrollArea>
#include <QSet>
#include <QSplitter>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtConcurrent>

#include <cerrno>
#include <optional>

namespace {
// Runs the teacher's editor window, with the list of tales beside the pages. Saving, copying,
// importing, exporting and reading the list run off the window's thread: a method calls Inizia and
// starts the work on copied values, then the watcher's finished signal leads to a slot that calls
// Finisci and shows the result. UsaCartella sets cartellaDati and scrivibile together, and the
// other methods rely on them. Opening another tale, starting a new one or closing first passes
// LasciaModifiche, which may save and wait for SalvataggioFinito.
constexpr QSize IconaElenco(80, 60);
constexpr QSize MassimaFinestra(1920, 1080);
// In the tool's own settings: the window as the teacher left it, maximised or not.
const QString ChiaveGeometria = QStringLiteral("finestra/geometria");
// Said in the status line until the teacher goes on: a new name typed, or the tale saved.
const QString NonSalvataConNome = QStringLiteral("Non ho salvato: scegli un altro nome per la fiaba.");

// The tales the chooser lists, each with its title and its first picture at the list's size.
QList<VoceFiaba> LeggiElenco(const QString& cartellaDati)
{
    // Runs on a worker thread, so it makes QImages only and leaves the QPixmaps to MostraElenco,
    // on the window's thread.
    QList<VoceFiaba> voci;
    for (const QString& titoloFile : FileDati::ElencaFiabe(cartellaDati)) {
        VoceFiaba voce{titoloFile, {}, {}};
        const EsitoFiaba letta = LeggiFileFiaba(FileDati::FileFiaba(titoloFile).In(cartellaDati));
        // A tale that cannot be read stays in the list with an empty title, for which MostraElenco
        // shows the file name.
        voce.titolo = letta.fiaba ? letta.fiaba->titolo : QString();
        if (!letta.fiaba)
            qCWarning(RegistroAutore).noquote()
                << "tale" << titoloFile << "not read:" << letta.errore << "- listed by its file name";
        if (const std::optional<QString> base = NomeBaseFiaba(titoloFile)) {
            const QString primo = FileDati::Disegno(*base, 1).In(cartellaDati);
            voce.primoDisegno = DecodificaFileStirato(primo, IconaElenco);
            if (voce.primoDisegno.isNull())
                qCWarning(RegistroAutore).noquote()
                    << "picture" << primo << "cannot be read or decoded: listed without it";
        }
        voci << voce;
    }
    return voci;
}

// The tale's files in the data folder, relative, with '/'.
QStringList FileDellaFiaba(const QString& titoloFile)
{
    // Names the files whether or not they exist: the text, six drawings counted from 1, the
    // photograph, seven voices counted from 0, which makes 15, and then the originals. When the
    // file name yields no base name, only the text is listed.
    QStringList file{FileDati::FileFiaba(titoloFile).Relativo()};
    if (const std::optional<QString> base = NomeBaseFiaba(titoloFile)) {
        for (int k = 1; k <= 6; ++k)
            file << FileDati::Disegno(*base, k).Relativo();
        file << FileDati::Fotografia(*base).Relativo();
        for (int k = 0; k <= 6; ++k)
            file << FileDati::Voce(*base, k).Relativo();
        file << OriginaliDellaFiaba(*base);
    }
    return file;
}
} // namespace

// Builds the parts, connects them and loads the folder last: UsaCartella touches the form, the
// pages and the actions, and starts work whose finished signal must already be connected. riparo
// is built from scheda, so scheda must stay declared before it in the class, as members are
// initialised in the order of their declaration.
FinestraAutore::FinestraAutore(const QString& cartella, Dialoghi& dialoghi,
                               std::function<bool(const QString&)> puoScrivere, QWidget* genitore)
    : QMainWindow(genitore),
      dialoghi(dialoghi),
      puoScrivere(std::move(puoScrivere)),
      scheda(new SchedaFiaba),
      riparo(new PannelloRiparazione(scheda)),
      elencoFiabe(new QListWidget),
      pagine(new QTabWidget),
      puzzle(new PaginaPuzzle(dialoghi)),
      paginaControllo(new PaginaControllo([this] { return scheda->Modificata(); })),
      impostazioni(new PaginaImpostazioni),
      barra(new QProgressBar),
      statoLavoro(new QLabel)
{
    setWindowIcon(
        QIcon::fromTheme(QStringLiteral("valdorsa-autore"), QIcon(QStringLiteral(":/assets/autore_icon_256.png"))));
    // A menu bar taken by a desktop's global menu would leave the window; the teacher looks here.
    menuBar()->setNativeMenuBar(false);

    CreaElencoFiabe();
    CreaPagine();
    auto* divisore = new QSplitter;
    divisore->addWidget(elencoFiabe);
    divisore->addWidget(pagine);
    // Index 1 is the pages: they take the extra width when the window grows, not the list.
    divisore->setStretchFactor(1, 1);
    setCentralWidget(divisore);
    CreaRigaStato();
    CreaAzioni();
    CollegaScheda();
    CollegaLavori();

    // A school's old screen may be smaller than the window would like.
    const QSize libero = screen()->availableGeometry().size();
    resize(std::min(1180, libero.width()), std::min(800, libero.height()));
    UsaCartella(cartella);
}

// A free area of 1366 by 768 is within the limit, so it is returned whole, to be maximised. One of
// 2560 by 1440 is cut to 1920 by 1080 and centred, with its corner at 320, 180, and is not
// maximised. Each side is limited on its own, so a wide but low screen keeps its full height.
MisuraFinestra MisuraIniziale(const QRect& libero)
{
    if (libero.width() <= MassimaFinestra.width() && libero.height() <= MassimaFinestra.height())
        return {libero, true};
    QRect centrata(QPoint(), libero.size().boundedTo(MassimaFinestra));
    centrata.moveCenter(libero.center());
    return {centrata, false};
}

void FinestraAutore::MostraAMisura()
{
    // Nothing is remembered before the first close, and restoreGeometry can turn down what was
    // stored; both cases go on to the computed size. A geometry that is accepted brings the
    // maximised state back with it, so a plain show is enough.
    if (const QByteArray ricordata = ImpostazioniAutore().value(ChiaveGeometria).toByteArray();
        !ricordata.isEmpty() && restoreGeometry(ricordata)) {
        show();
        return;
    }
    const MisuraFinestra misura = MisuraIniziale(screen()->availableGeometry());
    setGeometry(misura.geometria);
    if (misura.massimizzata)
        showMaximized();
    else
        show();
}

// The waits block without running the event loop, so the slots for finished work do not run on a
// window that is being destroyed. lettoreElenco is not waited for: its work has its own copy of
// the folder path and touches nothing of the window.
FinestraAutore::~FinestraAutore()
{
    // A save under way finishes: its files are written whole or not at all either way, but the
    // teacher asked for it.
    salvataggio.waitForFinished();
    importazione.waitForFinished();
    esportazione.waitForFinished();
    copia.waitForFinished();
    // No resize of the tale page's view reaches a window being taken apart.
    vistaScheda->removeEventFilter(this);
}

void FinestraAutore::CreaElencoFiabe()
{
    elencoFiabe->setIconSize(IconaElenco);
    elencoFiabe->setMinimumWidth(200);
    elencoFiabe->setObjectName(QStringLiteral("elencoFiabe"));
    // itemActivated covers the keyboard, and on some desktops a click raises it as well as
    // itemClicked. Once the first call has opened the tale, the second finds it already on the
    // page and returns.
    connect(elencoFiabe, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* voce) { ApriDaElenco(voce->data(Qt::UserRole).toString()); });
    connect(elencoFiabe, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* voce) { ApriDaElenco(voce->data(Qt::UserRole).toString()); });
}

QWidget* FinestraAutore::CreaPaginaFiaba()
{
    // The repair panel goes above the scroll area, not inside it, so it stays in sight while the
    // form scrolls. The filter is on the viewport because its width is the room that the drawings
    // really have; eventFilter passes that width on to the form.
    auto* scorrimento = new QScrollArea;
    scorrimento->setWidget(scheda);
    scorrimento->setWidgetResizable(true);
    vistaScheda = scorrimento->viewport();
    vistaScheda->installEventFilter(this);
    auto* paginaFiaba = new QWidget;
    auto* colonnaFiaba = new QVBoxLayout(paginaFiaba);
    colonnaFiaba->setContentsMargins(0, 0, 0, 0);
    colonnaFiaba->addWidget(riparo);
    colonnaFiaba->addWidget(scorrimento, 1);
    connect(riparo, &PannelloRiparazione::SistemaChiesto, this, &FinestraAutore::Salva);
    return paginaFiaba;
}

// The tale's page must stay the first tab: NuovaFiaba and ApriDaElenco bring it forward by index
// 0.
void FinestraAutore::CreaPagine()
{
    // No mnemonic: Alt+F opens the Fiaba menu.
    pagine->addTab(CreaPaginaFiaba(), QStringLiteral("Fiaba"));
    pagine->addTab(puzzle, QStringLiteral("&Disegni del puzzle"));
    pagine->addTab(paginaControllo, QStringLiteral("&Controlla"));
    pagine->addTab(impostazioni, QStringLiteral("&Impostazioni"));
    // Made again when the teacher names another school server in the settings.
    const auto registro = [this] {
        const QString servizio = ServizioScuola(impostazioni->Scelte());
        // registroClasse owns the object and the next call may destroy it, so the pages are given
        // this function to ask again, not a pointer to keep.
        if (!registroClasse || registroClasse->Servizio() != servizio)
            registroClasse = std::make_unique<RegistroScuola>(PercorsoRegistro(), servizio);
        return registroClasse.get();
    };
    pagine->addTab(new PaginaClasse(dialoghi, registro), QStringLiteral("C&lasse"));
    pagine->addTab(new PaginaRegistro(dialoghi, registro, [this] { return impostazioni->Scelte().servizioRegistro; }),
                   QStringLiteral("&Registro"));
    connect(pagine, &QTabWidget::currentChanged, this, [this](int indice) {
        if (pagine->widget(indice) == paginaControllo)
            AggiornaControllo();
    });
    connect(impostazioni, &PaginaImpostazioni::SalvataggioChiesto, this, [this] {
        // Tested at each request and not when connecting, since scrivibile changes when the window
        // moves to another folder.
        if (!scrivibile)
            return MostraErrore(QStringLiteral("In questa cartella dei dati non si può scrivere."));
        if (const QString errore = impostazioni->Salva(); !errore.isEmpty()) {
            MostraErrore(errore);
        } else {
            statusBar()->showMessage(QStringLiteral("Ho salvato le impostazioni."), 8000);
            // Reached only when the settings were written: the form takes up the new way of
            // writing at once, without the folder being opened again.
            scheda->ImpostaScrittura(ScritturaLettura(impostazioni->Scelte()));
        }
    });

    connect(puzzle, &PaginaPuzzle::LavoroIniziato, this, &FinestraAutore::Inizia);
    connect(puzzle, &PaginaPuzzle::LavoroFinito, this, &FinestraAutore::Finisci);
    connect(puzzle, &PaginaPuzzle::Aggiornato, this, &FinestraAutore::PuzzleAggiornato);
    connect(puzzle, &PaginaPuzzle::CartellaCambiata, this, &FinestraAutore::AggiornaControllo);
    connect(paginaControllo, &PaginaControllo::LavoroIniziato, this, &FinestraAutore::Inizia);
    connect(paginaControllo, &PaginaControllo::LavoroFinito, this, &FinestraAutore::Finisci);
    connect(paginaControllo, &PaginaControllo::ControlloChiesto, this, &FinestraAutore::AggiornaControllo);
    connect(paginaControllo, &PaginaControllo::Finito, this, &FinestraAutore::ControlloFinito);
    connect(paginaControllo, &PaginaControllo::Contati, this, [this](int quanti) {
        pagine->setTabText(pagine->indexOf(paginaControllo),
                           quanti == 0 ? QStringLiteral("&Controlla") : QStringLiteral("&Controlla (%1)").arg(quanti));
    });
}

void FinestraAutore::CreaRigaStato()
{
    // An empty range makes Qt show a busy bar with no percentage, which suits work that does not
    // report how far it is.
    barra->setRange(0, 0);
    barra->setMaximumWidth(160);
    barra->hide();
    statusBar()->addPermanentWidget(statoLavoro);
    statusBar()->addPermanentWidget(barra);
}

void FinestraAutore::CollegaScheda()
{
    connect(scheda, &SchedaFiaba::Modificato, this, &FinestraAutore::AggiornaTitolo);
    connect(scheda, &SchedaFiaba::Modificato, this, &FinestraAutore::TogliAvvisoSuperato);
    connect(scheda, &SchedaFiaba::SceltaDisegno, this, &FinestraAutore::SceltaDisegno);
    connect(scheda, &SchedaFiaba::SceltaVoce, this, [this](int k) {
        const SceltaFile scelta = this->dialoghi.ApriFile(this, FiltroFileAudio(), QDir::homePath());
        if (!scelta.percorso.isEmpty())
            scheda->Voce(k)->UsaFile(scelta.percorso);
    });
    connect(scheda, &SchedaFiaba::Rifiutato, this, &FinestraAutore::MostraErrore);
    connect(scheda, &SchedaFiaba::LettureFinite, this, [this] {
        // The second half of a save that Salva put off while pictures were being read. With no
        // save waiting, the end of a reading means nothing here. The flag is cleared before Salva
        // runs again, and Finisci answers the Inizia made when the save was put off.
        if (!salvaDopoLettura)
            return;
        salvaDopoLettura = false;
        Finisci();
        Salva();
    });
}

void FinestraAutore::CollegaLavori()
{
    // The watchers live on the window's thread and signal there, so these slots may touch widgets
    // although the work ran elsewhere.
    connect(&salvataggio, &QFutureWatcher<EsitoSalvataggio>::finished, this, &FinestraAutore::FineSalvataggio);
    connect(&lettoreElenco, &QFutureWatcher<QList<VoceFiaba>>::finished, this, &FinestraAutore::MostraElenco);
    connect(&copia, &QFutureWatcher<EsitoCopiaCartella>::finished, this, &FinestraAutore::FineCopia);
    connect(&importazione, &QFutureWatcher<EsitoArchivio>::finished, this, &FinestraAutore::FineImportazione);
    connect(&esportazione, &QFutureWatcher<EsitoArchivio>::finished, this, [this] {
        Finisci();
        const EsitoArchivio esito = esportazione.result();
        if (esito.riuscito)
            MostraInformazione(esito.messaggio);
        else
            MostraErrore(esito.messaggio);
        emit EsportazioneFinita(esito.riuscito);
    });
}

void FinestraAutore::MostraElenco()
{
    // Answers the Inizia made by AggiornaElenco.
    Finisci();
    elencoFiabe->clear();
    for (const VoceFiaba& voce : lettoreElenco.result()) {
        const QString titolo = voce.titolo.isEmpty() ? voce.titoloFile : voce.titolo;
        auto* riga = new QListWidgetItem(QStringLiteral("%1\n%2").arg(titolo, voce.titoloFile), elencoFiabe);
        riga->setData(Qt::UserRole, voce.titoloFile);
        if (!voce.primoDisegno.isNull())
            riga->setIcon(QIcon(QPixmap::fromImage(voce.primoDisegno)));
        // The list is built anew, so the tale on the page must be marked again. A new tale has an
        // empty file name and matches no row.
        if (voce.titoloFile == scheda->TitoloFileAttuale())
            elencoFiabe->setCurrentItem(riga);
    }
    emit ElencoAggiornato();
}

// On failure the old folder stays in use, and the button that offers the copy, if it is there,
// remains for another try. CartellaPronta is sent either way, so a listener is not left waiting.
// It can come twice: once when the offer is declined, and again after the button is used.
void FinestraAutore::FineCopia()
{
    Finisci();
    const EsitoCopiaCartella esito = copia.result();
    if (!esito.riuscito) {
        MostraErrore(esito.messaggio);
    } else {
        UsaCartella(CartellaPersonale());
        // "Puoi guardare, non salvare" is over.
        statusBar()->clearMessage();
        if (creaCartella) {
            statusBar()->removeWidget(creaCartella);
            creaCartella->deleteLater();
            creaCartella = nullptr;
        }
        MostraInformazione(AvvisoCartellaCreata(esito.fiabe));
    }
    emit CartellaPronta();
}

// One import can pass here twice. The first try does not replace anything; if it stops at files
// already there and the teacher agrees, a second one starts with true and ends in this same slot.
// The archive's path and the tale to show again travel between the two as properties of the
// watcher.
void FinestraAutore::FineImportazione()
{
    Finisci();
    const EsitoArchivio esito = importazione.result();
    if (!esito.riuscito && !esito.esistenti.isEmpty()) {
        // Asked only now: the archive is known sound, and these are the files it would replace.
        const QString percorso = importazione.property("percorso").toString();
        const QString aperta = scheda->TitoloFileAttuale();
        // Replacing the tale on the page is leaving it: its changes are asked about, and
        // the page shows the imported tale after.
        const bool sopraAperta = !aperta.isEmpty() && esito.esistenti.contains(FileDati::FileFiaba(aperta).Relativo());
        importazione.setProperty("riapri", sopraAperta ? aperta : QString());
        // The order matters: the unsaved changes are asked about only after a Yes to replacing,
        // and only when the tale on the page is among those replaced. A No to either leaves the
        // folder's tale as it was.
        if (ChiediSiPerdendo(DomandaSostituisciFiaba(cartellaDati, esito.esistenti, percorso))
            && (!sopraAperta || LasciaModifiche())) {
            Inizia(QStringLiteral("Importo la fiaba…"));
            const QString cartella = cartellaDati;
            // The :: picks the free function, as the method of the same name would only open the
            // file dialog again. The worker gets copies, because cartellaDati can change while it
            // runs.
            importazione.setFuture(
                QtConcurrent::run([cartella, percorso] { return ::ImportaFiaba(cartella, percorso, true); }));
        }
        return;
    }
    // The teacher may have gone to another tale while the import ran. The page is loaded again
    // only if it still shows the tale that was replaced; otherwise it would take away what she is
    // working on.
    if (const QString riapri = importazione.property("riapri").toString();
        esito.riuscito && !riapri.isEmpty() && riapri == scheda->TitoloFileAttuale()) {
        importazione.setProperty("riapri", QString());
        if (const QString errore = riparo->Apri(cartellaDati, riapri); !errore.isEmpty())
            MostraErrore(errore);
        AggiornaTitolo();
    }
    if (esito.riuscito)
        MostraInformazione(esito.messaggio);
    else
        MostraErrore(esito.messaggio);
    AggiornaTutto();
}

void FinestraAutore::CreaAzioni()
{
    QMenu* fiaba = menuBar()->addMenu(QStringLiteral("&Fiaba"));
    QToolBar* strumenti = addToolBar(QStringLiteral("Fiaba"));
    strumenti->setObjectName(QStringLiteral("strumenti"));
    strumenti->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Makes a menu entry and returns it, so that the same action can also go on the toolbar or
    // into a member. metodo is generic because some entries pass a method and one passes a lambda.
    const auto azione = [&](QMenu* menu, const QString& testo, QIcon icona, auto metodo, QKeySequence tasti) {
        QAction* nuova = menu->addAction(icona, testo);
        nuova->setShortcut(tasti);
        connect(nuova, &QAction::triggered, this, metodo);
        return nuova;
    };
    strumenti->addAction(azione(fiaba, QStringLiteral("&Nuova"), IconaTema("document-new", QStyle::SP_FileIcon),
                                &FinestraAutore::NuovaFiaba, QKeySequence::New));
    strumenti->addAction(azione(fiaba, QStringLiteral("&Apri…"),
                                IconaTema("document-open", QStyle::SP_DialogOpenButton), &FinestraAutore::ApriFiaba,
                                QKeySequence::Open));
    // azioneSalva, azioneImporta and azioneElimina are kept in members because UsaCartella turns
    // them on or off with scrivibile.
    azioneSalva = azione(fiaba, QStringLiteral("&Salva"), IconaTema("document-save", QStyle::SP_DialogSaveButton),
                         &FinestraAutore::Salva, QKeySequence::Save);
    strumenti->addAction(azioneSalva);
    fiaba->addSeparator();
    azioneImporta =
        azione(fiaba, QStringLiteral("&Importa una fiaba da un file %1…").arg(EstensioneArchivio),
               IconaTema("document-import", QStyle::SP_ArrowDown), &FinestraAutore::ImportaFiaba, QKeySequence());
    // triggered carries a checked flag, which is false for an action that cannot be checked, and
    // EsportaFiaba receives it as conOriginali. This entry therefore exports without the
    // originals, and the next one needs a lambda to pass true.
    azioneEsporta =
        azione(fiaba, QStringLiteral("Es&porta la fiaba in un file %1…").arg(EstensioneArchivio),
               IconaTema("document-export", QStyle::SP_ArrowUp), &FinestraAutore::EsportaFiaba, QKeySequence());
    azione(
        fiaba, QStringLiteral("Esporta con gli &originali delle foto…"),
        IconaTema("document-export", QStyle::SP_ArrowUp), [this] { EsportaFiaba(true); }, QKeySequence());
    fiaba->addSeparator();
    azione(fiaba, QStringLiteral("S&tampa la fiaba…"), IconaTema("document-print", QStyle::SP_FileDialogContentsView),
           &FinestraAutore::StampaFiaba, QKeySequence::Print);
    azione(fiaba, QStringLiteral("Salva la fiaba come &PDF…"), IconaTema("x-office-document", QStyle::SP_FileIcon),
           &FinestraAutore::SalvaLibrettoPdf, QKeySequence());
    fiaba->addSeparator();
    azioneElimina = azione(fiaba, QStringLiteral("&Togli la fiaba…"), IconaTema("user-trash", QStyle::SP_TrashIcon),
                           &FinestraAutore::EliminaFiaba, QKeySequence());
    strumenti->addAction(azioneElimina);
    fiaba->addSeparator();
    strumenti->addAction(azione(fiaba, QStringLiteral("Pro&va nei giochi"),
                                IconaTema("media-playback-start", QStyle::SP_MediaPlay),
                                &FinestraAutore::ProvaNeiGiochi, QKeySequence()));
    fiaba->addSeparator();
    // Leaves through close, so closeEvent still asks about unsaved changes.
    azione(fiaba, QStringLiteral("&Esci"), IconaTema("application-exit", QStyle::SP_DialogCloseButton), &QWidget::close,
           QKeySequence::Quit);

    QMenu* giochi = menuBar()->addMenu(QStringLiteral("&Giochi"));
    azione(giochi, QStringLiteral("&Carattere dei giochi…"),
           IconaTema("preferences-desktop-font", QStyle::SP_FileDialogDetailedView), &FinestraAutore::ScegliFont,
           QKeySequence());
    azione(giochi, QStringLiteral("C&ontrolla la cartella"), IconaTema("view-refresh", QStyle::SP_BrowserReload),
           &FinestraAutore::AggiornaControllo, QKeySequence::Refresh);
}

// The one place where the window changes folder. The settings page is given the folder before its
// choices are read for the form, or the form would write by the former folder's settings. The
// refresh comes last, when all the parts agree on the folder.
void FinestraAutore::UsaCartella(const QString& cartella)
{
    cartellaDati = cartella;
    scrivibile = puoScrivere(cartella);
    scheda->ImpostaCartella(cartella);
    impostazioni->ImpostaCartella(cartella);
    scheda->ImpostaScrittura(ScritturaLettura(impostazioni->Scelte()));
    for (QAction* scrive : {azioneSalva, azioneElimina, azioneImporta})
        scrive->setEnabled(scrivibile);
    QString disegni = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // writableLocation may name a folder that does not exist, so the home folder stands in for it.
    if (!QFileInfo(disegni).isDir())
        disegni = QDir::homePath();
    puzzle->ImpostaCartella(cartella, scrivibile);
    puzzle->RicordaCartellaDisegni(disegni);
    AggiornaTitolo();
    AggiornaTutto();
}

// Makes sure that the teacher has been offered a folder she can write to. CartellaPronta is sent
// at once when the folder is writable or the offer is declined, and by FineCopia when a copy was
// started. The button in the status line calls this again, hence the test for a copy already
// running.
void FinestraAutore::PreparaCartella()
{
    if (copia.isRunning())
        return;
    if (scrivibile) {
        emit CartellaPronta();
        return;
    }
    if (!ChiediSi(DomandaCartellaPersonale(cartellaDati))) {
        statusBar()->showMessage(QStringLiteral("In questa cartella dei dati puoi guardare le fiabe, non salvarle."));
        // Saving stays grey until she has her own folder: the offer must stay within reach.
        if (!creaCartella) {
            creaCartella = new QPushButton(QStringLiteral("Crea la mia cartella delle fiabe"));
            creaCartella->setObjectName(QStringLiteral("creaCartella"));
            connect(creaCartella, &QPushButton::clicked, this, &FinestraAutore::PreparaCartella);
            statusBar()->addPermanentWidget(creaCartella);
        }
        emit CartellaPronta();
        return;
    }
    Inizia(QStringLiteral("Copio le fiabe nella tua cartella…"));
    const QString sorgente = cartellaDati;
    // Copies into the personal folder off the window's thread; FineCopia then moves the window
    // there.
    copia.setFuture(QtConcurrent::run([sorgente] { return CreaCartellaPersonale(sorgente); }));
}

void FinestraAutore::AggiornaTutto()
{
    AggiornaElenco();
    AggiornaPuzzle();
    AggiornaControllo();
}

void FinestraAutore::AggiornaElenco()
{
    // A reading still going is waited for, so that two do not run together. The wait holds up the
    // window for what is left of that reading.
    if (lettoreElenco.isRunning())
        lettoreElenco.waitForFinished();
    Inizia(QStringLiteral("Leggo le fiabe…"));
    // The worker takes this copy and not the member, which UsaCartella may change meanwhile.
    const QString cartella = cartellaDati;
    lettoreElenco.setFuture(QtConcurrent::run([cartella] { return LeggiElenco(cartella); }));
}

void FinestraAutore::AggiornaPuzzle()
{
    puzzle->Aggiorna();
}

void FinestraAutore::AggiornaControllo()
{
    // The font and the writing settings go along because the check has to judge the sentences as
    // the games will set them.
    paginaControllo->Controlla(cartellaDati,
                               OpzioniControllo{nomeFont, dimensioneFont, ScritturaLettura(impostazioni->Scelte())});
}

// Tells whether the tale on the page may be left. True when nothing has changed or the teacher
// chooses not to save; false when she cancels; after Save, the result of that save. Callers must
// stop at false and leave the page alone.
bool FinestraAutore::LasciaModifiche()
{
    if (salvataggio.isRunning()) {
        // The save under way ends first, with any question it brings.
        QEventLoop attesa;
        // FineSalvataggio sends this signal at the true end only. If it asks about replacing and
        // starts again, nothing is sent in between, so this loop also covers the second save.
        connect(this, &FinestraAutore::SalvataggioFinito, &attesa, &QEventLoop::quit);
        attesa.exec();
    }
    if (!scheda->Modificata())
        return true;
    const RispostaMessaggio risposta =
        dialoghi.MostraMessaggio(this, QStringLiteral("La fiaba ha modifiche che non hai salvato. Vuoi salvarle?"),
                                 QString(), IconaMessaggio::Domanda, PulsantiMessaggio::SalvaNonSalvareAnnulla);
    if (risposta == RispostaMessaggio::NonSalvare)
        return true;
    if (risposta != RispostaMessaggio::Salva)
        return false;
    if (!scrivibile) {
        MostraErrore(QStringLiteral("In questa cartella dei dati non si può salvare: la fiaba resta aperta. Scegli "
                                    "\"Non salvare\" per lasciare le modifiche."));
        return false;
    }
    return SalvaEAspetta();
}

bool FinestraAutore::SalvaEAspetta()
{
    std::optional<bool> riuscito;
    QEventLoop attesa;
    // Salva can refuse and send the signal before it returns. The result is kept in riuscito,
    // because a quit that comes before exec would have no effect and the loop would then wait for
    // a signal already gone.
    const QMetaObject::Connection fine = connect(this, &FinestraAutore::SalvataggioFinito, &attesa, [&](bool esito) {
        riuscito = esito;
        attesa.quit();
    });
    Salva();
    // Salva refuses before starting only after telling why, and then sends nothing.
    if (!riuscito && (salvataggio.isRunning() || salvaDopoLettura))
        attesa.exec();
    // The lambda holds two locals by reference, so the connection must not outlive this method.
    disconnect(fine);
    // No signal at all, as when Salva returns at its first test, counts as not saved.
    return riuscito.value_or(false);
}

void FinestraAutore::NuovaFiaba()
{
    if (!LasciaModifiche())
        return;
    // A save still waiting for pictures is dropped along with the tale it was for; left pending,
    // it would run on the empty page. Finisci answers the Inizia that Salva made for it.
    if (salvaDopoLettura) {
        salvaDopoLettura = false;
        Finisci();
    }
    scheda->Nuova();
    riparo->Nascondi();
    elencoFiabe->clearSelection();
    pagine->setCurrentIndex(0);
    AggiornaTitolo();
}

void FinestraAutore::ApriFiaba()
{
    const QString testi = FileDati::Fiabe().In(cartellaDati);
    const SceltaFile scelta = dialoghi.ApriFile(this, QStringLiteral("Fiabe (%1)").arg(FileDati::SchemaFiabe()), testi);
    if (scelta.percorso.isEmpty())
        return;
    // ApriDaElenco takes a bare file name and looks for it in cartellaDati, so a file chosen
    // elsewhere would open another tale of the same name, or none.
    if (QFileInfo(scelta.percorso).absoluteDir() != QDir(testi)) {
        MostraErrore(QStringLiteral("\"%1\" non è nella cartella TESTI della cartella dei dati (\"%2\"): il programma "
                                    "non la troverebbe. Per una fiaba condivisa in un file %3 usa \"Importa\".")
                         .arg(scelta.titolo, QDir::toNativeSeparators(testi), EstensioneArchivio));
        return;
    }
    ApriDaElenco(scelta.titolo);
}

void FinestraAutore::ApriDaElenco(const QString& titoloFile)
{
    // The name is compared first, so clicking the tale already on the page neither asks about its
    // changes nor loads it again.
    if (titoloFile == scheda->TitoloFileAttuale() || !LasciaModifiche())
        return;
    if (const QString errore = riparo->Apri(cartellaDati, titoloFile); !errore.isEmpty()) {
        MostraErrore(errore);
        return;
    }
    // ApriFiaba also comes here, without any click on the list, so the row is marked by hand.
    // Setting the row from code raises neither itemClicked nor itemActivated, so the tale is not
    // opened twice.
    for (int k = 0; k < elencoFiabe->count(); ++k)
        if (elencoFiabe->item(k)->data(Qt::UserRole).toString() == titoloFile)
            elencoFiabe->setCurrentRow(k);
    pagine->setCurrentIndex(0);
    AggiornaTitolo();
}

void FinestraAutore::SceltaDisegno(int posto)
{
    // Open beside the window rather than in a loop of its own, so that the window goes on
    // painting while the thumbnails come in.
    auto* sfoglia = new SfogliaFoto(dialoghi, FiltroDisegni(), this);
    // open returns at once, so the dialog has to be on the heap and delete itself when closed. The
    // slot below copies posto for the same reason: by then this method has ended.
    sfoglia->setAttribute(Qt::WA_DeleteOnClose);
    connect(sfoglia, &SfogliaFoto::FotoScelta, this, [this, posto](const QString& percorso) {
        puzzle->RicordaCartellaDisegni(QFileInfo(percorso).absolutePath());
        scheda->Posto(posto)->CaricaFile(percorso);
    });
    // The thumbnails are being decoded while the browser is first shown.
    sfoglia->MostraCartella(SfogliaFoto::CartellaRicordata());
    sfoglia->open();
}

// Goes through everything that can stop a save, then starts it. The name, the warnings and the
// renaming each send SalvataggioFinito(false) when they stop it, for whoever waits in
// SalvaEAspetta. The first return sends nothing, and a save put off for pictures sends its result
// later, when LettureFinite calls this again.
void FinestraAutore::Salva()
{
    if (salvataggio.isRunning() || !scrivibile)
        return;
    // Saving ends a recording still going: what was read so far is kept with the tale.
    scheda->FermaRegistrazioni();
    if (scheda->InLettura()) {
        // Saved as soon as the pictures just chosen are read, which a large photo makes a moment.
        salvaDopoLettura = true;
        Inizia(QStringLiteral("Leggo i disegni, poi salvo…"));
        return;
    }
    if (const QString problema = scheda->ProblemaNome(); !problema.isEmpty()) {
        MostraErrore(problema);
        emit SalvataggioFinito(false);
        return;
    }
    if (!SalvaNonostanteAvvisi()) {
        emit SalvataggioFinito(false);
        return;
    }
    // Last of the checks, so that a bad name or a refusal at the warnings returns before this has
    // run.
    if (const QString errore = riparo->RinominaPrimaDiSalvare(cartellaDati); !errore.isEmpty()) {
        MostraErrore(errore);
        emit SalvataggioFinito(false);
        return;
    }
    TogliAvvisoSuperato();
    AvviaSalvataggio(false);
}

void FinestraAutore::TogliAvvisoSuperato()
{
    // Compares the text, so that only this hint is removed and another message, such as the one
    // about a save, keeps its time.
    if (statusBar()->currentMessage() == NonSalvataConNome)
        statusBar()->clearMessage();
}

bool FinestraAutore::SalvaNonostanteAvvisi()
{
    const std::optional<QString> base = NomeBaseFiaba(scheda->TitoloFileAttuale());
    // Place 6 is the author's photograph, after the drawings at 0 to 5. It counts as present if
    // the repair panel found a file for it or if it is in the folder under its regular name.
    const bool foto =
        !riparo->FileTrovato(6).isEmpty() || (base && QFileInfo(FileDati::Fotografia(*base).In(cartellaDati)).isFile());
    const QStringList avvisi = AvvisiPrimaDiSalvare(*scheda, foto, riparo->RigheLasciate());
    if (avvisi.isEmpty())
        return true;
    QString testo = QStringLiteral("Prima di salvare, guarda che cosa vedrebbe il bambino:");
    for (const QString& avviso : avvisi)
        testo += QStringLiteral("\n• ") + avviso;
    // Only the explicit answer to save goes on; any other result takes the teacher back to the
    // page.
    return dialoghi.MostraMessaggio(this, testo, QString(), IconaMessaggio::Domanda,
                                    PulsantiMessaggio::SalvaLoStessoTorna)
           == RispostaMessaggio::Salva;
}

void FinestraAutore::AvviaSalvataggio(bool sostituisciAltra)
{
    // The form is read here, on the window's thread, into a value that the worker can use without
    // touching a widget.
    FiabaDaSalvare fiaba = scheda->Raccogli();
    fiaba.vecchioNelCestino = riparo->SostituisceFile(fiaba.titoloFile);
    const QString attuale = scheda->TitoloFileAttuale();
    const QString cartella = cartellaDati;
    Inizia(QStringLiteral("Salvo la fiaba…"));
    // The form stays off until FineSalvataggio: a change typed meanwhile would not be in the copy
    // being written, yet the page would then be marked as saved.
    scheda->setEnabled(false);
    azioneSalva->setEnabled(false);
    // mutable lets the worker fill gaps in its own copy of the tale; the one outside is not
    // touched.
    salvataggio.setFuture(QtConcurrent::run([cartella, fiaba, attuale, sostituisciAltra]() mutable {
        // A tale saved under a new name takes its pictures along; the old one stays as it was.
        const std::optional<QString> vecchia = NomeBaseFiaba(attuale);
        if (vecchia && fiaba.titoloFile != attuale) {
            const auto leggi = [&](const FileDati& daLeggere, QByteArray& dove) {
                QFile file(daLeggere.In(cartella));
                // Only an empty place is filled, so a picture chosen on the page wins over the old
                // tale's. A file that is missing or cannot be opened leaves the place empty.
                if (dove.isEmpty() && file.open(QIODevice::ReadOnly))
                    dove = file.readAll();
            };
            // Places count from 0 and files from 1: place 0 takes drawing 1.
            for (int k = 0; k < 6; ++k)
                leggi(FileDati::Disegno(*vecchia, k + 1), fiaba.disegni[size_t(k)]);
            leggi(FileDati::Fotografia(*vecchia), fiaba.foto);
        }
        EsitoSalvataggio esito = SalvaFiaba(cartella, fiaba, attuale, sostituisciAltra);
        return esito;
    }));
    // Kept with the work because the form still has the former name until Salvata. Setting it
    // after the start is in time, since finished is delivered only once control is back in the
    // event loop.
    salvataggio.setProperty("titoloFile", fiaba.titoloFile);
}

// Ends a save, or asks and starts it over. When the name belongs to another tale and the teacher
// agrees, AvviaSalvataggio(true) runs and this returns without a signal; the second pass sends it.
// On every other way out SalvataggioFinito is sent exactly once and last, when the page is already
// in its final state.
void FinestraAutore::FineSalvataggio()
{
    Finisci();
    scheda->setEnabled(true);
    azioneSalva->setEnabled(scrivibile);
    const EsitoSalvataggio esito = salvataggio.result();
    const QString titoloFile = salvataggio.property("titoloFile").toString();
    if (!esito.riuscito && esito.esisteGia) {
        // The teacher knows her tales by their titles; a file name is the last resort.
        const EsitoRighe prima = LeggiRigheFile(FileDati::FileFiaba(titoloFile).In(cartellaDati), 1);
        const QString titolo = prima.letto && !prima.righe.isEmpty() ? prima.righe.constFirst().trimmed() : QString();
        if (ChiediSiPerdendo(
                QStringLiteral("C'è già una fiaba \"%1\". Vuoi sostituirla con questa? La fiaba di adesso, i suoi "
                               "disegni e la sua fotografia andranno persi.")
                    .arg(titolo.isEmpty() ? titoloFile : titolo))) {
            AvviaSalvataggio(true);
            return;
        }
        statusBar()->showMessage(NonSalvataConNome);
        emit SalvataggioFinito(false);
        return;
    }
    if (!esito.riuscito) {
        MostraErrore(esito.messaggio);
        emit SalvataggioFinito(false);
        return;
    }
    // Comes before AggiornaTitolo, which reads the file name and the modified mark from the form.
    scheda->Salvata(titoloFile);
    riparo->Nascondi();
    statusBar()->showMessage(esito.messaggio, 8000);
    // Only the encoding needs telling: the rest is plain in the window.
    if (esito.messaggio.contains(QStringLiteral("UTF-8")))
        MostraInformazione(esito.messaggio);
    AggiornaTitolo();
    AggiornaTutto();
    emit SalvataggioFinito(true);
}

QString FinestraAutore::Cestina(const QStringList& relativi)
{
    return MettiNelCestino(cartellaDati, relativi);
}

void FinestraAutore::EliminaFiaba()
{
    QString titoloFile = scheda->TitoloFileAttuale();
    // The row selected in the list wins over the tale on the page. A row can stay current after
    // NuovaFiaba has cleared the selection, so isSelected is tested too; without it, the tale last
    // marked would be removed.
    if (QListWidgetItem* scelta = elencoFiabe->currentItem(); scelta && scelta->isSelected())
        titoloFile = scelta->data(Qt::UserRole).toString();
    if (titoloFile.isEmpty()) {
        MostraErrore(QStringLiteral("Scegli prima dall'elenco la fiaba da togliere."));
        return;
    }
    if (!ChiediSiPerdendo(
            QStringLiteral("Vuoi togliere la fiaba \"%1\" con i suoi disegni e la sua fotografia?\r\nI file "
                           "vanno nel cestino, da dove li puoi ancora riprendere.")
                .arg(titoloFile)))
        return;
    const QString errore = Cestina(FileDellaFiaba(titoloFile));
    if (!errore.isEmpty())
        MostraErrore(errore);
    if (titoloFile == scheda->TitoloFileAttuale()) {
        scheda->Nuova();
        riparo->Nascondi();
    }
    AggiornaTitolo();
    AggiornaTutto();
}

void FinestraAutore::ProvaNeiGiochi()
{
    // The games read the tale from its file: what they show is what is saved.
    if (!LasciaModifiche())
        return;
    const QString titoloFile = scheda->TitoloFileAttuale();
    // Still empty when the teacher chose not to save a tale that has no file yet: there is nothing
    // for the games to read.
    if (titoloFile.isEmpty()) {
        MostraErrore(QStringLiteral("Salva la fiaba, prima di provarla nei giochi."));
        return;
    }
    if (!avvioGiochi(ProgrammaDeiGiochi(), ArgomentiProva(cartellaDati, titoloFile)))
        MostraErrore(QStringLiteral("Non riesco ad avviare i giochi: il programma dei bambini dovrebbe essere accanto "
                                    "a questo, ma non c'è o non parte. Prova a installarli di nuovo."));
}

void FinestraAutore::ImportaFiaba()
{
    const SceltaFile scelta =
        dialoghi.ApriFile(this, QStringLiteral("Fiabe condivise (*%1)").arg(EstensioneArchivio), QDir::homePath());
    // The watcher holds one import at a time, so a second request during the first is dropped.
    if (scelta.percorso.isEmpty() || importazione.isRunning())
        return;
    Inizia(QStringLiteral("Importo la fiaba…"));
    importazione.setProperty("percorso", scelta.percorso);
    // Clears what an earlier question may have left when it was declined, so that FineImportazione
    // does not load the page again for this import.
    importazione.setProperty("riapri", QString());
    const QString cartella = cartellaDati;
    const QString percorso = scelta.percorso;
    importazione.setFuture(
        QtConcurrent::run([cartella, percorso] { return ::ImportaFiaba(cartella, percorso, false); }));
}

void FinestraAutore::EsportaFiaba(bool conOriginali)
{
    QString titoloFile = scheda->TitoloFileAttuale();
    // Chosen as in EliminaFiaba: a selected row first, otherwise the tale on the page.
    if (QListWidgetItem* scelta = elencoFiabe->currentItem(); scelta && scelta->isSelected())
        titoloFile = scelta->data(Qt::UserRole).toString();
    if (titoloFile.isEmpty()) {
        MostraErrore(QStringLiteral("Salva la fiaba, o sceglila dall'elenco, prima di metterla in un file."));
        return;
    }
    // The export reads the saved files, so the question matters only when the chosen tale is the
    // one on the page and has changes.
    if (titoloFile == scheda->TitoloFileAttuale() && scheda->Modificata()
        && !ChiediSi(QStringLiteral("Le modifiche che non hai salvato non andranno nel file: ci va la fiaba come è "
                                    "salvata adesso. Vuoi continuare?")))
        return;
    if (esportazione.isRunning())
        return;
    QString documenti = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QFileInfo(documenti).isDir())
        documenti = QDir::homePath();
    // Proposes the base name with the archive's extension, or the whole file name with it when no
    // base name can be taken from it.
    const QString proposto =
        QDir(documenti).filePath(NomeBaseFiaba(titoloFile).value_or(titoloFile) + EstensioneArchivio);
    const SceltaFile scelta =
        dialoghi.SalvaFile(this, QStringLiteral("Fiabe condivise (*%1)").arg(EstensioneArchivio), proposto);
    if (scelta.percorso.isEmpty())
        return;
    // Looked up before the question and passed on with the work: false means that no file was
    // there, so the teacher has not agreed to replace one.
    const bool sostituisci = QFileInfo::exists(scelta.percorso);
    if (sostituisci
        && !ChiediSiPerdendo(
            QStringLiteral("C'è già un file \"%1\". Vuoi sostituirlo con questa fiaba?").arg(scelta.titolo)))
        return;
    Inizia(QStringLiteral("Metto la fiaba in un file…"));
    const QString cartella = cartellaDati;
    const QString destinazione = scelta.percorso;
    esportazione.setFuture(QtConcurrent::run([cartella, titoloFile, destinazione, sostituisci, conOriginali] {
        return ::EsportaFiaba(cartella, titoloFile, destinazione, sostituisci, conOriginali);
    }));
}

namespace {

bool DialogoStampa(QPrinter& stampante, QWidget* genitore)
{
    QPrintDialog dialogo(&stampante, genitore);
    dialogo.setWindowTitle(QStringLiteral("Stampa la fiaba"));
    return dialogo.exec() == QDialog::Accepted;
}

} // namespace

// The tale as it stands on the page, saved or not: what the teacher sees is what is printed. The
// pictures at the size they are stored at, from the photo chosen or from the tale's file.
std::optional<Libretto> FinestraAutore::LibrettoDellaScheda()
{
    // A photo still being read has no data yet, and the booklet would come out without it.
    if (scheda->InLettura()) {
        MostraErrore(QStringLiteral("Aspetta che i disegni che hai scelto siano pronti, poi riprova."));
        return std::nullopt;
    }
    const FiabaDaSalvare fiaba = scheda->Raccogli();
    Libretto libretto;
    libretto.titolo = fiaba.testo.titolo.trimmed();
    libretto.autore = fiaba.testo.autore.trimmed();
    // A title or one part is enough to print. Blanks are trimmed first, so a part made of spaces
    // counts as empty, and an author's name or pictures alone do not count.
    bool scritta = !libretto.titolo.isEmpty();
    for (size_t k = 0; k < 6; ++k) {
        libretto.brani[k] = fiaba.testo.brani[k].trimmed();
        scritta |= !libretto.brani[k].isEmpty();
    }
    if (!scritta) {
        MostraErrore(QStringLiteral("La fiaba è ancora vuota: scrivi il titolo e le parti, poi stampala."));
        return std::nullopt;
    }
    const std::optional<QString> base = NomeBaseFiaba(scheda->TitoloFileAttuale());
    const QString cartella = cartellaDati;
    // The pointers are collected here, on the window's thread, before the parallel part, which
    // then only reads from them.
    std::array<PostoDisegno*, 7> posti{};
    for (int k = 0; k < 7; ++k)
        posti[size_t(k)] = scheda->Posto(k);
    std::array<QImage, 7> immagini;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Each run writes its own element of immagini, so no lock is needed. The work must be over
    // when the call returns, as the images are read just below.
    EseguiInParallelo(7, [&](int k) {
        const PostoDisegno* posto = posti[size_t(k)];
        const QSize misura = k < 6 ? DimensioneDisegno : DimensioneFoto;
        // A photo chosen on the page comes first and goes through PreparaDisegno, to print as it
        // would be stored. Otherwise the tale's file is used, if the place still shows a picture
        // and the tale has a base name: place 0 reads drawing 1 and place 6 the photograph. With
        // neither, the image stays null.
        if (!posto->Dati().isEmpty())
            immagini[size_t(k)] = QImage::fromData(PreparaDisegno(posto->Dati(), misura, posto->Centro()).jpeg);
        else if (posto->HaDisegno() && base)
            immagini[size_t(k)] = DecodificaFileStirato(
                (k < 6 ? FileDati::Disegno(*base, k + 1) : FileDati::Fotografia(*base)).In(cartella), misura);
    });
    QApplication::restoreOverrideCursor();
    for (size_t k = 0; k < 6; ++k)
        libretto.disegni[k] = immagini[k];
    libretto.foto = immagini[6];
    return libretto;
}

void FinestraAutore::StampaFiaba()
{
    const std::optional<Libretto> libretto = LibrettoDellaScheda();
    if (!libretto)
        return;
    QPrinter stampante(QPrinter::HighResolution);
    stampante.setDocName(libretto->titolo);
    stampante.setPageSize(QPageSize(QPageSize::A4));
    // sceltaStampante, when set, takes the place of the system's print dialog. False from either
    // one means that printing was called off, and nothing is said.
    if (!(sceltaStampante ? sceltaStampante : DialogoStampa)(stampante, this))
        return;
    if (!DisegnaLibretto(stampante, *libretto))
        MostraErrore(QStringLiteral("Non ho potuto stampare la fiaba: la stampante non ha accettato il lavoro. "
                                    "Controlla che sia accesa e collegata, poi riprova."));
}

void FinestraAutore::SalvaLibrettoPdf()
{
    const std::optional<Libretto> libretto = LibrettoDellaScheda();
    if (!libretto)
        return;
    QString documenti = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QFileInfo(documenti).isDir())
        documenti = QDir::homePath();
    const QString nome = NomeBaseFiaba(scheda->TitoloFileAttuale()).value_or(QStringLiteral("fiaba"));
    const SceltaFile scelta = dialoghi.SalvaFile(this, QStringLiteral("Documenti PDF (*.pdf)"),
                                                 QDir(documenti).filePath(nome + QStringLiteral(".pdf")));
    if (scelta.percorso.isEmpty())
        return;
    if (QFileInfo::exists(scelta.percorso)
        && !ChiediSiPerdendo(
            QStringLiteral("C'è già un file \"%1\". Vuoi sostituirlo con questa fiaba?").arg(scelta.titolo)))
        return;
    const QByteArray pdf = LibrettoPdf(*libretto);
    // QSaveFile writes to a temporary file and puts it in place at commit, so a PDF already there
    // survives a failed write. Returning without commit discards the temporary one.
    QSaveFile file(scelta.percorso);
    const bool scritto =
        !pdf.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(pdf) == pdf.size() && file.flush();
    // errno is copied at once because later calls may change it, and it has a meaning only after a
    // failure. After a commit that worked it is set to 0, or a value left from earlier would count
    // as an error below. An empty pdf fails through scritto, whatever errno holds.
    int numeroErrore = errno;
    if (scritto && !file.commit())
        numeroErrore = errno;
    else if (scritto)
        numeroErrore = 0;
    if (numeroErrore != 0 || !scritto) {
        MostraErrore(QStringLiteral("Non ho potuto salvare il file \"%1\" (%2).")
                         .arg(scelta.titolo, MotivoItaliano(file.error(), numeroErrore)));
        return;
    }
    MostraInformazione(QStringLiteral("Ho salvato la fiaba nel file \"%1\", pronta da stampare.").arg(scelta.titolo));
}

void FinestraAutore::ScegliFont()
{
    const SceltaFont scelta = dialoghi.ScegliFont(this, nomeFont, dimensioneFont);
    if (!scelta.confermata)
        return;
    nomeFont = scelta.nome;
    // The dialog may give a fraction: 10.5 becomes 11, and 0.3 would round to 0, so the size is
    // kept at 1 or more.
    dimensioneFont = std::max(1, qRound(scelta.dimensione));
    scheda->ImpostaFont(nomeFont, dimensioneFont);
    statusBar()->showMessage(
        QStringLiteral("Le anteprime e il controllo usano il carattere %1 %2.").arg(nomeFont).arg(dimensioneFont));
    // A change of font can change what fits, so the findings are worked out again.
    AggiornaControllo();
}

void FinestraAutore::AggiungiDisegnoPuzzle()
{
    puzzle->AggiungiDisegno();
}

void FinestraAutore::TogliDisegnoPuzzle()
{
    puzzle->TogliDisegno();
}

QListWidget* FinestraAutore::ElencoPuzzle() const
{
    return puzzle->Elenco();
}

const QList<Rilievo>& FinestraAutore::Rilievi() const
{
    return paginaControllo->Rilievi();
}

// Counts the work under way, since several kinds can overlap. Each call needs one Finisci, on the
// failing paths too, or the bar stays. With the list and the check both running lavori is 2, the
// first end leaves 1 and the bar, and the second hides it. The text is that of the work started
// last.
void FinestraAutore::Inizia(const QString& cosa)
{
    ++lavori;
    statoLavoro->setText(cosa);
    barra->show();
}

void FinestraAutore::Finisci()
{
    if (--lavori > 0)
        return;
    // Brings the count back to 0 if there was one Finisci too many, so that the next Inizia starts
    // from 1.
    lavori = 0;
    statoLavoro->clear();
    barra->hide();
}

// Reads the form and the folder as they are now, so it is called after they change, not before.
void FinestraAutore::AggiornaTitolo()
{
    const QString fiaba =
        scheda->TitoloFileAttuale().isEmpty() ? QStringLiteral("Nuova fiaba") : scheda->TitoloFileAttuale();
    setWindowTitle(QStringLiteral("%1%2 - %3 - %4")
                       .arg(fiaba, scheda->Modificata() ? QStringLiteral(" *") : QString(),
                            QDir::toNativeSeparators(cartellaDati), NomeStrumento));
}

// The :: reaches the free function of the same name; without it this method would be found first.
void FinestraAutore::MostraErrore(const QString& testo)
{
    ::MostraErrore(dialoghi, this, testo);
}

void FinestraAutore::MostraInformazione(const QString& testo)
{
    dialoghi.MostraMessaggio(this, testo, QString(), IconaMessaggio::Informazione, PulsantiMessaggio::Ok);
}

bool FinestraAutore::ChiediSi(const QString& domanda)
{
    return dialoghi.MostraMessaggio(this, domanda, QString(), IconaMessaggio::Domanda, PulsantiMessaggio::SiNo)
           == RispostaMessaggio::Si;
}

// For questions whose Yes replaces or removes files. ChiediSi serves those that destroy nothing on
// disk.
bool FinestraAutore::ChiediSiPerdendo(const QString& domanda)
{
    return ::ChiediSiPerdendo(dialoghi, this, domanda);
}

bool FinestraAutore::eventFilter(QObject* oggetto, QEvent* evento)
{
    // Only the width is needed, to lay out the drawings again. The event still goes on to the base
    // class, so the viewport handles its own resize as usual.
    if (oggetto == vistaScheda && evento->type() == QEvent::Resize)
        scheda->DisponiDisegni(vistaScheda->width());
    return QMainWindow::eventFilter(oggetto, evento);
}

void FinestraAutore::closeEvent(QCloseEvent* evento)
{
    // LasciaModifiche may run a whole save before it answers. Ignoring the event keeps the window
    // open when the teacher cancels or the save fails.
    if (!LasciaModifiche()) {
        evento->ignore();
        return;
    }
    // Stored only when the window really closes; MostraAMisura reads it back at the next start,
    // with the maximised state included.
    ImpostazioniAutore().setValue(ChiaveGeometria, saveGeometry());
    evento->accept();
}
