// SPDX-License-Identifier: GPL-3.0-or-later
// The real program, started by its own entry point and driven through its screens by real input, as a
// child would: the splash, a tale chosen in the chooser, drops in a game that play their cues, "Esci"
// and "Sì" back to the menu, "Esci" and "Sì" on the menu. The wait between the last drop and the
// quit comes from the command line, so that a run can end with a cue sounding or long after it.
#include "app/application.h"
#include "games/game_screen.h"
#include "platform/screen_window.h"
#include "tests/support/driving.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <cstdio>
#include <cstdlib>

namespace {
int attesaPrimaDiUscire = 0;

[[noreturn]] void Fallisci(const char* passo)
{
    std::fprintf(stderr, "pilota: %s\n", passo);
    std::fflush(nullptr);
    std::_Exit(3);
}

// Generous: a sanitizer build on a busy machine is slow to build a screen.
FinestraSchermo* AspettaSchermo(const char* nome)
{
    FinestraSchermo* schermo = nullptr;
    const bool visto = QTest::qWaitFor(
        [&] {
            schermo = SoloSchermo();
            return schermo && schermo->objectName() == QLatin1String(nome) && schermo->isVisible();
        },
        30000);
    if (!visto)
        Fallisci(nome);
    return schermo;
}

void Premi(FinestraSchermo* schermo, const char* nome)
{
    auto* pulsante = schermo->findChild<QAbstractButton*>(QString::fromLatin1(nome));
    if (!pulsante)
        Fallisci(nome);
    QTest::mouseClick(pulsante, Qt::LeftButton);
}

void ScegliVoce(FinestraSchermo* schermo, const char* voce)
{
    auto* azione = schermo->findChild<QAction*>(QString::fromLatin1(voce));
    if (!azione)
        Fallisci(voce);
    azione->trigger();
}

// Answers every question with "Sì" (or OK where that is all there is) and picks the first tale in the tale chooser, as
// the modal boxes come up.
void Rispondi()
{
    QWidget* modale = QApplication::activeModalWidget();
    if (auto* domanda = qobject_cast<QMessageBox*>(modale)) {
        QAbstractButton* risposta = domanda->button(QMessageBox::Yes);
        // A deal the drops happen to solve ends with the box that has only OK.
        if (!risposta)
            risposta = domanda->button(QMessageBox::Ok);
        if (risposta)
            QTest::mouseClick(risposta, Qt::LeftButton);
    } else if (auto* scelta = qobject_cast<QFileDialog*>(modale)) {
        const QStringList fiabe = scelta->directory().entryList({QStringLiteral("*.TXT")}, QDir::Files, QDir::Name);
        if (fiabe.isEmpty())
            Fallisci("no tale in the chooser");
        // The name is typed afresh each time: the open button follows the typing, and the folder's
        // listing, which it checks the name against, may arrive after the first try.
        auto* nome = scelta->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        auto* pulsanti = scelta->findChild<QDialogButtonBox*>();
        QPushButton* apri = pulsanti ? pulsanti->button(QDialogButtonBox::Open) : nullptr;
        if (!nome || !apri)
            Fallisci("the tale chooser has no name box or no open button");
        nome->clear();
        QTest::keyClicks(nome, fiabe.constFirst());
        if (apri->isEnabled())
            QTest::mouseClick(apri, Qt::LeftButton);
    }
}

void Guida()
{
    auto* risponditore = new QTimer(qApp);
    QObject::connect(risponditore, &QTimer::timeout, qApp, &Rispondi);
    risponditore->start(20);

    Premi(AspettaSchermo("FormAvvio"), "BottoneAvvio");
    Premi(AspettaSchermo("FormMenu"), "Command2");
    Premi(AspettaSchermo("FormMenu"), "Command7");
    auto* gioco = static_cast<FormGioco*>(AspettaSchermo("Form5"));
    // Right or wrong, each of these drops plays a cue; the next one cuts it off.
    for (const auto& [da, a] : {std::pair{0, 1}, std::pair{2, 3}, std::pair{4, 5}, std::pair{1, 0}}) {
        TrascinaTessera(gioco, da, TesseraDi(gioco, a));
        QTest::qWait(30);
    }
    QTest::qWait(attesaPrimaDiUscire);
    ScegliVoce(gioco, "mnuEsci");
    // The "Sì" ends the event loop; what is left is for the program to end itself.
    QTimer::singleShot(30000, qApp, [] { Fallisci("the program did not end after the quit question"); });
    Premi(AspettaSchermo("FormMenu"), "Command1");
}

void PreparaGuida()
{
    QTimer::singleShot(0, qApp, &Guida);
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(PreparaGuida)

int main(int argc, char** argv)
{
    if (argc > 1)
        attesaPrimaDiUscire = std::atoi(argv[1]);
    TerminaProcesso(AvviaProgramma(argc, argv));
}
