// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>

#include <functional>

class FinestraSchermo;
class FormGioco;
class FormPuzzle;
class QWidget;

// Real input, as the platform delivers it, for the screens of one test.

// The one screen on display, or null when there is none or more than one.
FinestraSchermo* SoloSchermo();

// Clicks the named button (QVERIFY fails the test when there is none).
void Clicca(FinestraSchermo* schermo, const char* nome);
// Chooses the named menu-bar entry.
void Scegli(FinestraSchermo* schermo, const char* voce);

// Tile k of a game screen, found as a child sees it, by its name: the pictures of Form2 and Form4
// are Image1_0..5, the sentences of Form3 and Form5 Label3_0..5. Null when there is none.
QWidget* TesseraDi(QWidget* gioco, int k);

QPoint CentroInFinestra(QWidget* finestra, QWidget* elemento);
// Press, move in steps and release, through the window; the hook runs just before the button is
// let go.
void Trascina(QWidget* finestra, QPoint da, QPoint a, const std::function<void()>& primaDelRilascio = {});
// Drags tile sorgente of a game onto the middle of the given widget.
void TrascinaTessera(FormGioco* gioco, int sorgente, QWidget* bersaglio,
                     const std::function<void()>& primaDelRilascio = {});

// A click as the platform delivers it: pressed and released over the widget, through the puzzle's window.
void CliccaNellaFinestra(FormPuzzle* puzzle, QWidget* dove, QPoint punto);
// Puts every piece of the puzzle home by exchanging pairs with clicks on the component.
void RisolviScambiando(FormPuzzle* puzzle);
