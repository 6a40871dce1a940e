// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// Moves files of the data folder (relative, with '/') to the desktop's trash, from where the
// teacher can take them back; a file that is not there is passed over. What could not be moved,
// in Italian with what to do; empty when everything went.
QString MettiNelCestino(const QString& cartellaDati, const QStringList& relativi);
