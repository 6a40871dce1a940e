// SPDX-License-Identifier: GPL-3.0-or-later
// Shows a real game screen in the X server it is started in, with whatever background and
// counts it is told on standard input, so that the walk's count reader can be tried on the
// very pixels the program puts on screen.
//
// Each input line is "SCREEN VALUE ESATTI ERRATI": the screen's name (Form2..Form5), a colour
// written &H00BBGGRR as a hexadecimal number, and the two counts (-1 for the "0" of a reset).
// "pronto" is printed once the screen shows them; the end of input ends the program.

#include "games/game_screen.h"
#include "shell/navigation.h"
#include "tests/support/environment.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>

#include <iostream>
#include <string>

namespace {
// The text a count label shows: "0" after a reset, a blank and the digits after a drop.
QString TestoConteggio(int valore)
{
    return valore < 0 ? QStringLiteral("0") : QStringLiteral(" %1").arg(valore);
}

Schermo SchermoDiNome(const QString& nome)
{
    if (nome == QLatin1String("Form3"))
        return Schermo::Gioco3;
    if (nome == QLatin1String("Form4"))
        return Schermo::Gioco4;
    if (nome == QLatin1String("Form5"))
        return Schermo::Gioco5;
    return Schermo::Gioco2;
}
} // namespace

int main(int argc, char** argv)
{
    QApplication applicazione(argc, argv);
    AmbienteProva ambiente;
    ambiente.ScriviFiabaCompleta(QStringLiteral("conti"));
    ambiente.CaricaFiaba(QStringLiteral("conti"));

    QString nomeAperto;
    FormGioco* gioco = nullptr;
    std::string riga;
    while (std::getline(std::cin, riga)) {
        const QStringList parti = QString::fromStdString(riga).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (parti.size() != 4)
            break;
        if (parti[0] != nomeAperto) {
            if (gioco)
                gioco->Chiudi();
            gioco = static_cast<FormGioco*>(ApriSchermo(SchermoDiNome(parti[0])));
            nomeAperto = parti[0];
            // Until the X server has mapped the window, a paint reaches nothing on screen.
            if (!QTest::qWaitForWindowExposed(gioco, 60000)) {
                std::cout << "non mostrato" << std::endl;
                return 1;
            }
        }
        gioco->ImpostaSfondo(parti[1].toUInt(nullptr, 16));
        gioco->findChild<QLabel*>(QStringLiteral("EtichettaEsatti"))->setText(TestoConteggio(parti[2].toInt()));
        gioco->findChild<QLabel*>(QStringLiteral("EtichettaErrati"))->setText(TestoConteggio(parti[3].toInt()));
        gioco->repaint();
        QCoreApplication::processEvents();
        // A read of the screen is a round trip to the X server: once it returns, every paint
        // sent before it has reached the screen, and a screenshot by anyone sees it.
        gioco->screen()->grabWindow(0, 0, 0, 1, 1);
        std::cout << "pronto" << std::endl;
    }
    return 0;
}
