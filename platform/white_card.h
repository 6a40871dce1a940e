// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// What stands where a picture cannot be read: a white card with the picture's file name, so that a
// teacher sees what to add. Drawn on the user-interface thread: text needs the application's fonts.
QImage CartoncinoBianco(QSize dimensione, const QString& nomeFile);
