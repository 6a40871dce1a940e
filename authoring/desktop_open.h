// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class Dialoghi;

// A .fiaba file opened from the desktop: the tale is imported into the data folder, a tale already
// there is replaced only after a Yes, and the outcome is told in a box. When the data folder cannot
// be written (the one installed with the program), the tool first offers to make the teacher's own
// folder with a copy of the tales there now. Returns the exit status: 0 when the tale was
// imported, 1 otherwise.
int ApriDalDesktop(const QString& percorsoArchivio, const QString& cartellaDati, bool scrivibile, Dialoghi& dialoghi);
