// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QApplication;

// The tool's name, which titles its window and every box it shows, whichever way it was started.
inline const QString NomeStrumento = QStringLiteral("Fiabe di Valdorsa");

// What every form of the tool that opens a window or a box needs first: Qt's dialogs in Italian
// and the tool's name on them.
void PreparaStrumento(QApplication& applicazione);
