// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "authoring/folder_check.h"
#include "authoring/game_trial.h"
#include "authoring/tale_archive.h"
#include "authoring/tale_booklet.h"
#include "authoring/tale_saver.h"
#include "authoring/user_folder.h"

#include <QFutureWatcher>
#include <QImage>
#include <QList>
#include <QMainWindow>
#include <QPrinter>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class Dialoghi;
class QAction;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTabWidget;
class RegistroScuola;
class PaginaControllo;
class PaginaImpostazioni;
class PaginaPuzzle;
class PannelloRiparazione;
class SchedaFiaba;

// A tale of the data folder as the list shows it.
struct VoceFiaba
{
    QString titoloFile;
    QString titolo;
    QImage primoDisegno;
};

// How the window opens the first time on a screen with that free area.
struct MisuraFinestra
{
    QRect geometria;
    bool massimizzata = false;
};
// Maximised on a screen up to 1920 x 1080; on a larger one, that size in its middle, since
// lines of a tale as long as a wall are no easier to write.
MisuraFinestra MisuraIniziale(const QRect& libero);

// The teachers' tool: a desktop window over one data folder, with the list of its tales, the
// page of the tale being written, the puzzle pictures and the folder check. Anything that reads
// or writes more than a file runs off the user-interface thread while a bar in the status line
// moves.
class FinestraAutore : public QMainWindow
{
    Q_OBJECT
public:
    // puoScrivere tells whether the tool may write into a data folder (CartellaScrivibile).
    FinestraAutore(const QString& cartellaDati, Dialoghi& dialoghi,
                   std::function<bool(const QString&)> puoScrivere = CartellaScrivibile, QWidget* genitore = nullptr);
    ~FinestraAutore() override;

    // On first use, when the data folder cannot be written: offers to make the teacher's own
    // folder with a copy of the tales. CartellaPronta follows, at once or once the copy is done.
    void PreparaCartella();
    // Shows the window at the size and place it had when last closed, or at MisuraIniziale.
    void MostraAMisura();

    void NuovaFiaba();
    void ApriFiaba();
    void Salva();
    void EliminaFiaba();
    void ImportaFiaba();
    // With the originals the pictures were cut from when conOriginali is set.
    void EsportaFiaba(bool conOriginali = false);
    // The tale on the page as a booklet: on a printer chosen in the print dialog, or as a PDF file.
    void StampaFiaba();
    void SalvaLibrettoPdf();
    void ScegliFont();
    void AggiungiDisegnoPuzzle();
    void TogliDisegnoPuzzle();
    void AggiornaControllo();
    // Starts the children's program on the tale being written, as it is saved.
    void ProvaNeiGiochi();
    // How ProvaNeiGiochi starts the program; a test looks instead.
    void ImpostaAvvioGiochi(AvvioProgramma avvio) { avvioGiochi = std::move(avvio); }

    QString Cartella() const { return cartellaDati; }
    bool Scrivibile() const { return scrivibile; }
    SchedaFiaba* Scheda() const { return scheda; }
    PannelloRiparazione* Riparazione() const { return riparo; }
    QListWidget* ElencoFiabe() const { return elencoFiabe; }
    QListWidget* ElencoPuzzle() const;
    PaginaPuzzle* Puzzle() const { return puzzle; }
    PaginaControllo* Controllo() const { return paginaControllo; }
    QTabWidget* Pagine() const { return pagine; }
    PaginaImpostazioni* Impostazioni() const { return impostazioni; }
    const QList<Rilievo>& Rilievi() const;
    bool Occupata() const { return lavori > 0; }

    // Shows the print dialog for the printer; whether the teacher chose to print. A test puts a
    // printer of its own here.
    std::function<bool(QPrinter&, QWidget*)> sceltaStampante;

signals:
    void CartellaPronta();
    void SalvataggioFinito(bool riuscito);
    void ControlloFinito();
    void ElencoAggiornato();
    void EsportazioneFinita(bool riuscita);
    void PuzzleAggiornato();

protected:
    void closeEvent(QCloseEvent* evento) override;
    // Where the tale page's view changes width, its pictures go beside or below its parts.
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void CreaAzioni();
    void CreaElencoFiabe();
    QWidget* CreaPaginaFiaba();
    void CreaPagine();
    void CreaRigaStato();
    void CollegaScheda();
    void CollegaLavori();
    void MostraElenco();
    void FineCopia();
    void FineImportazione();
    void UsaCartella(const QString& cartella);
    void AggiornaTutto();
    void AggiornaElenco();
    void AggiornaPuzzle();
    void AvviaSalvataggio(bool sostituisci);
    void FineSalvataggio();
    void ApriDaElenco(const QString& titoloFile);
    // Asks what to do with unsaved changes: whether the teacher may go on.
    bool LasciaModifiche();
    // Saves, answers included: whether the tale was saved.
    bool SalvaEAspetta();
    void SceltaDisegno(int posto);
    // The problems a child would see, in one box: whether the teacher saves all the same.
    bool SalvaNonostanteAvvisi();
    void Inizia(const QString& cosa);
    void Finisci();
    void AggiornaTitolo();
    // Clears a status line's refusal the teacher has since acted on.
    void TogliAvvisoSuperato();
    void MostraErrore(const QString& testo);
    std::optional<Libretto> LibrettoDellaScheda();
    void MostraInformazione(const QString& testo);
    bool ChiediSi(const QString& domanda);
    // For a question whose Yes destroys something: Enter answers No.
    bool ChiediSiPerdendo(const QString& domanda);
    // Moves the files to the desktop's trash; what could not be moved, in Italian.
    QString Cestina(const QStringList& relativi);

    QString cartellaDati;
    Dialoghi& dialoghi;
    std::function<bool(const QString&)> puoScrivere;
    bool scrivibile = false;
    QString nomeFont = QStringLiteral("arial");
    int dimensioneFont = 9;
    int lavori = 0;
    bool salvaDopoLettura = false;

    SchedaFiaba* scheda;
    PannelloRiparazione* riparo;
    QWidget* vistaScheda = nullptr;
    QListWidget* elencoFiabe;
    QTabWidget* pagine;
    PaginaPuzzle* puzzle;
    PaginaControllo* paginaControllo;
    PaginaImpostazioni* impostazioni;
    // Opened when the Classe or Registro page is first shown: a tool that never shows them makes no file.
    std::unique_ptr<RegistroScuola> registroClasse;
    QProgressBar* barra;
    QLabel* statoLavoro;
    QPushButton* creaCartella = nullptr;
    QAction* azioneSalva = nullptr;
    QAction* azioneElimina = nullptr;
    QAction* azioneImporta = nullptr;
    QAction* azioneEsporta = nullptr;
    AvvioProgramma avvioGiochi = AvviaStaccato;

    QFutureWatcher<EsitoSalvataggio> salvataggio;
    QFutureWatcher<QList<VoceFiaba>> lettoreElenco;
    QFutureWatcher<EsitoCopiaCartella> copia;
    QFutureWatcher<EsitoArchivio> importazione;
    QFutureWatcher<EsitoArchivio> esportazione;
};
