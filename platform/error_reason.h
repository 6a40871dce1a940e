// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFileDevice>
#include <QString>

// Why a read or a write failed, in words a teacher reads inside an Italian sentence ("Non posso
// scrivere \"x\" (il disco è pieno)."). The system's own texts are English, and Qt's file errors
// say only which step failed, so the reason comes from errno, taken right after the failing call.
QString MotivoItaliano(int numeroErrore);

// The same for a Qt file: errno when the failing call left one, else what Qt's coarse error says.
QString MotivoItaliano(QFileDevice::FileError errore, int numeroErrore);
