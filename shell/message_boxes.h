// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class FinestraSchermo;
class QWidget;

// The one title of every box that has a title of its own.
inline const QString TitoloComune = QStringLiteral("Le rerov di Valdorsa");

QString TestoInformazioni();
void MostraInformazioni(QWidget* genitore);
// On Yes the program ends at once.
void ChiediUscita(QWidget* genitore);
// On Yes a fresh main menu is shown, then the calling screen is closed.
void ChiediRitornoMenu(FinestraSchermo* chiamante);
// An OK box with the error icon and the common title.
void MostraErrore(QWidget* genitore, const QString& testo);
// The games' completion box; where the voice is on it begins with a word of praise drawn at random,
// and shows the laughing face large.
void MostraCompletamento(QWidget* genitore);
// A chosen picture that cannot be shown, named so that a teacher knows which file to mend.
void MostraDisegnoIllegibile(QWidget* genitore, const QString& percorso, const QString& motivo);
