// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;
struct SceltaFile;

// "scegli fiaba": the file-open chooser in the data folder's TESTI folder (with reading aloud, the
// tales' cards, ScegliFile), then the reading of the chosen tale into the shared state. Errors are
// told to the user in a box over the given screen.
void ScegliFiaba(QWidget* schermo);

// How a tale that cannot be read is told: in a box over the screen, as after the chooser, or only
// in the log, for a tale that nobody chose.
enum class RifiutoFiaba { Mostrato, Registrato };

// What choosing that file in the chooser does, nothing chosen included; true once the tale is loaded.
bool CaricaFiabaScelta(QWidget* schermo, const SceltaFile& scelta, RifiutoFiaba rifiuto = RifiutoFiaba::Mostrato);

// The tale file of that title in the tales' folder, loaded as choosing it would. Only a name the
// chooser lists is looked for: another folder's file or a path is, like a missing file, not
// found, which changes nothing and is only logged.
bool CaricaFiabaPerNome(QWidget* schermo, const QString& titoloFile);

// The first tale in the chooser's order that can be read, loaded as choosing it would; the ones
// before it that cannot be read are only logged. With none, nothing is loaded.
bool CaricaPrimaFiaba();

// Reads the file named by PercorsoFiaba into the loaded tale, under the base name in NomeFiaba;
// FiabaCaricata becomes true only once all eight lines have been read. A file that cannot be
// read leaves the last tale whole.
void LeggiFiaba(QWidget* schermo, RifiutoFiaba rifiuto = RifiutoFiaba::Mostrato);
