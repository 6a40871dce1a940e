#pragma once

#include <QString>

class Dialoghi;

// A .fiaba file opened from the desktop: the tale is imported into the data folder, a tale already
// there is replaced only after a Yes, and the outcome is told in a box. Returns the exit status:
// 0 when the tale was imported, 1 otherwise.
int ApriDalDesktop(const QString& percorsoArchivio, const QString& cartellaDati, Dialoghi& dialoghi);
