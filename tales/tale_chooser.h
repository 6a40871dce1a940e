// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// "scegli fiaba": the file-open chooser in the data folder's TESTI folder (with reading aloud, the
// tales' cards, ScegliFile), then the reading of the chosen tale into the shared state. Errors are
// told to the user in a box over the given screen.
void ScegliFiaba(QWidget* schermo);

// Reads the file named by PercorsoFiaba into the loaded tale, under the base name in NomeFiaba;
// FiabaCaricata becomes true only once all eight lines have been read. A file that cannot be
// read leaves the last tale whole.
void LeggiFiaba(QWidget* schermo);
