// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/application.h"

#include "games/game_screen.h"
#include "platform/app_folder.h"
#include "platform/data_folder.h"
#include "platform/deferred_sound.h"
#include "platform/deferred_voice.h"
#include "platform/dialogs.h"
#include "platform/random_source.h"
#include "platform/reading_font.h"
#include "platform/screen_style.h"
#include "platform/screen_window.h"
#include "platform/settings.h"
#include "platform/zoom.h"
#include "puzzle/puzzle_screen.h"
#include "record/record_choice.h"
#include "screens/child_chooser.h"
#include "screens/main_menu.h"
#include "screens/reading_screen.h"
#include "screens/splash_screen.h"
#include "shell/main_module.h"
#include "shell/message_boxes.h"
#include "shell/navigation.h"
#include "shell/services.h"
#include "shell/stall_notice.h"
#include "shell/teacher_voice.h"
#include "tales/tale_chooser.h"

#include <QApplication>
#include <QScreen>
#include <QSettings>

#include <cstdio>
#include <cstdlib>
#include <memory>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

void PreparaApplicazione(QApplication& applicazione)
{
    UsaDialoghiItaliani(applicazione);
    // On a desktop with a global menu a menu bar would leave its window for the desktop's panel,
    // which a full-screen screen covers: the child would have no "Esci". Set before any screen
    // makes its bar, so that none is ever handed to the desktop.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication::setApplicationName(QStringLiteral("valdorsa"));
    QApplication::setApplicationDisplayName(TitoloComune);
    // The quit confirmation is the only way out. Left to itself Qt would try to quit when the
    // menu closes under the puzzle screen, which as a tool window does not count, and would send
    // that screen a close request.
    QApplication::setQuitOnLastWindowClosed(false);
    // The program writes no file: whatever Qt would keep in a settings file (the file dialog's
    // history) goes to a folder that cannot exist.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("/dev/null/valdorsa"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("/dev/null/valdorsa"));
    QApplication::setStyle(new StileTavolozzeCondivise(QApplication::style()->name()));
}

void PreparaZoom(const Impostazioni& impostazioni)
{
    // Off, nothing is touched, not even the application's font: the screens stay as designed.
    if (!impostazioni.adattaSchermo)
        return;
    const QScreen* schermo = QGuiApplication::primaryScreen();
    ApplicaZoom(ZoomDellaCorsa(true, schermo ? schermo->size() : QSize(), AreeSchermi(impostazioni)));
}

namespace {
// A screen's class says how large it is; the navigation keeps that beside how it is built.
template <typename Classe> void RegistraClasse(Schermo schermo)
{
    RegistraSchermo(
        schermo, [] { return new Classe; }, &Classe::Area);
}

void RegistraGioco(Schermo schermo, const VarianteGioco& variante)
{
    const VarianteGioco* v = &variante;
    RegistraSchermo(
        schermo, [v] { return new FormGioco(*v); }, [v](const Impostazioni&) { return FormGioco::Area(*v); });
}
} // namespace

void RegistraSchermi()
{
    RegistraClasse<FormAvvio>(Schermo::Avvio);
    RegistraClasse<FormMenu>(Schermo::Menu);
    RegistraClasse<Form1>(Schermo::Lettura);
    RegistraGioco(Schermo::Gioco2, VarianteForm2);
    RegistraGioco(Schermo::Gioco3, VarianteForm3);
    RegistraGioco(Schermo::Gioco4, VarianteForm4);
    RegistraGioco(Schermo::Gioco5, VarianteForm5);
    RegistraClasse<FormPuzzle>(Schermo::Puzzle);
    RegistraClasse<FormChiGioca>(Schermo::ChiGioca);
}

void AvviaSchermi(const QStringList& argomenti)
{
    Main();
    const std::optional<QString> fiaba = ValoreOpzione(argomenti, OpzioneFiaba);
    if (!fiaba) {
        if (Piattaforma().impostazioni.primaFiaba)
            CaricaPrimaFiaba();
        return;
    }
    // Shown before the splash is ever painted, so that the teacher trying a tale lands on the games.
    FinestraSchermo* avvio = nullptr;
    for (QWidget* finestra : QApplication::topLevelWidgets())
        if (auto* schermo = qobject_cast<FormAvvio*>(finestra); schermo && schermo->isVisible())
            avvio = schermo;
    CaricaFiabaPerNome(ApriSchermo(Schermo::Menu, avvio), *fiaba);
}

int AvviaProgramma(int argc, char** argv)
{
    QApplication applicazione(argc, argv);
    PreparaApplicazione(applicazione);

    DialoghiQt dialoghi;
    SuonoDifferito suono([] { return CaricaModuloSuono(PercorsoModuloSuono()); });
    CasualeUniforme casuale;
    const CartellaDati dati = TrovaCartellaDati(CartellaDaArgomenti(QCoreApplication::arguments()),
                                                CartellaDaAmbiente(), CartellaEseguibile().Percorso());
    CartellaScelta cartella(dati.percorso);
    Servizi& servizi = Piattaforma();
    servizi.dialoghi = &dialoghi;
    servizi.suono = &suono;
    servizi.casuale = &casuale;
    servizi.cartella = &cartella;
    servizi.impostazioni =
        LeggiImpostazioni(dati.percorso + QLatin1Char('/') + NomeFileImpostazioni, QCoreApplication::arguments());
    ApplicaStileLettura({.famiglia = FamigliaLettura(servizi.impostazioni.carattereLettura),
                         .spaziatura = servizi.impostazioni.spaziatura});
    // Made only where a teacher turned reading aloud on, on a thread of its own: with the setting
    // off no speech library is ever read.
    std::unique_ptr<NarratoreDifferito> voce;
    std::unique_ptr<NarratoreMaestra> maestra;
    if (servizi.impostazioni.leggiAdAltaVoce) {
        const double velocita = servizi.impostazioni.velocitaVoce;
        const double volume = servizi.impostazioni.volumeVoce;
        voce = std::make_unique<NarratoreDifferito>(
            [velocita, volume] { return CaricaModuloVoce(PercorsoModuloVoce(), velocita, volume); });
        voce->Avvia();
        // The teacher's recordings of a tale, where she made them, before the synthetic voice.
        maestra = std::make_unique<NarratoreMaestra>(voce.get(), &suono);
        servizi.voce = maestra.get();
    }
    // Opened only where a teacher turned the class record on: with it off no file is made.
    const std::unique_ptr<RegistroClasse> registro = ApriRegistro(servizi.impostazioni);
    servizi.registro = registro.get();
    servizi.termina = [] {
        for (QWidget* finestra : QApplication::topLevelWidgets())
            finestra->hide();
        QCoreApplication::exit(0);
    };

    const AvvisoCartellaFerma avvisoCartella;

    // Registered before the zoom is measured: the factor fits every screen's area.
    RegistraSchermi();
    PreparaZoom(servizi.impostazioni);
    // Told before the splash, so that a teacher sees at once which folder the tales come from.
    for (const QString& rifiuto : dati.rifiuti)
        MostraErrore(nullptr, rifiuto);
    AvviaSchermi(QCoreApplication::arguments());
    // The first screen needs no sound: the sound libraries are read once it is on the screen, so
    // that they add nothing to the wait for it. A cue that comes sooner loads them itself.
    for (QWidget* finestra : QApplication::topLevelWidgets())
        if (auto* schermo = qobject_cast<FinestraSchermo*>(finestra); schermo && schermo->isVisible())
            suono.CaricaDopoPrimoDisegno(schermo);
    const int esito = QApplication::exec();
    // A game still open is recorded as left as its screen goes, before the record closes.
    qDeleteAll(QApplication::topLevelWidgets());
    servizi.voce = nullptr;
    servizi.registro = nullptr;
    return esito;
}

void TerminaProcesso(int esito)
{
    std::fflush(nullptr);
#if defined(__SANITIZE_ADDRESS__)
    // The leak check a sanitizer build makes at exit would be skipped with the exit handlers.
    __lsan_do_leak_check();
#endif
    std::_Exit(esito);
}
