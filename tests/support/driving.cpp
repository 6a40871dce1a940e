// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/driving.h"

#include "games/game_screen.h"
#include "platform/screen_window.h"
#include "puzzle/puzzle_screen.h"
#include "puzzle/tesselario/tesselario.h"
#include "tests/support/environment.h"

#include <QAbstractButton>
#include <QAction>
#include <QtTest>

// Drives screens as a user would, finding buttons, menu entries and tiles by object name. Clicca
// sends its click straight to the button, while drags and puzzle clicks go through the window
// handle, so Qt itself picks the widget under the point. Those helpers therefore need a window
// that already has its native handle.
FinestraSchermo* SoloSchermo()
{
    const QList<FinestraSchermo*> schermi = SchermiVisibili();
    return schermi.size() == 1 ? schermi.constFirst() : nullptr;
}

void Clicca(FinestraSchermo* schermo, const char* nome)
{
    auto* pulsante = schermo->findChild<QAbstractButton*>(QString::fromLatin1(nome));
    // By default a failure returns from this function only; the calling test goes on unless it
    // checks for itself.
    QVERIFY2(pulsante, nome);
    QTest::mouseClick(pulsante, Qt::LeftButton);
}

void Scegli(FinestraSchermo* schermo, const char* voce)
{
    auto* azione = schermo->findChild<QAction*>(QString::fromLatin1(voce));
    QVERIFY2(azione, voce);
    azione->trigger();
}

QWidget* TesseraDi(QWidget* gioco, int k)
{
    const QString schermo = gioco->objectName();
    const bool disegni = schermo == QLatin1String("Form2") || schermo == QLatin1String("Form4");
    // With k = 3 this looks for "Image1_3" on Form2 and for "Label3_3" on Form3.
    return gioco->findChild<QWidget*>((disegni ? QStringLiteral("Image1_%1") : QStringLiteral("Label3_%1")).arg(k));
}

QPoint CentroInFinestra(QWidget* finestra, QWidget* elemento)
{
    return elemento->mapTo(finestra, elemento->rect().center());
}

void Trascina(QWidget* finestra, QPoint da, QPoint a, const std::function<void()>& primaDelRilascio)
{
    QWindow* handle = finestra->windowHandle();
    QTest::mousePress(handle, Qt::LeftButton, {}, da);
    // The halfway step gives the drag a movement before it reaches its goal: from (10,10) to
    // (110,50) it passes (60,30).
    QTest::mouseMove(handle, (da + a) / 2);
    QTest::mouseMove(handle, a);
    if (primaDelRilascio)
        primaDelRilascio();
    QTest::mouseRelease(handle, Qt::LeftButton, {}, a);
}

void TrascinaTessera(FormGioco* gioco, int sorgente, QWidget* bersaglio, const std::function<void()>& primaDelRilascio)
{
    Trascina(gioco, CentroInFinestra(gioco, TesseraDi(gioco, sorgente)), CentroInFinestra(gioco, bersaglio),
             primaDelRilascio);
}

void CliccaNellaFinestra(FormPuzzle* puzzle, QWidget* dove, QPoint punto)
{
    QTest::mouseClick(puzzle->windowHandle(), Qt::LeftButton, {}, dove->mapTo(puzzle, punto));
}

void RisolviScambiando(FormPuzzle* puzzle)
{
    Tesselario* componente = puzzle->Componente();
    for (int posto = 0; posto < componente->disposizione().size(); ++posto) {
        // Finds where the piece numbered posto lies now, read afresh because each exchange alters
        // the arrangement. From [2,0,1] the first exchange gives [0,2,1] and the second [0,1,2].
        // Places already passed are not touched again.
        const qsizetype dove = componente->disposizione().indexOf(posto);
        if (dove == posto)
            continue;
        CliccaNellaFinestra(puzzle, componente, componente->rettangoloPosto(posto).center());
        CliccaNellaFinestra(puzzle, componente, componente->rettangoloPosto(int(dove)).center());
    }
}
