// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

// A built-in PNG read by Qt's own PNG reader alone; with a size, drawn down to it. Left to find a
// reader itself, Qt loads every image plugin to ask it about the file first, and the JPEG one brings
// the JPEG library: over half a megabyte of the start-up's peak memory, for pictures that are all PNG.
QPixmap DisegnoPng(const QString& risorsa, QSize pixel = {});

// A built-in large drawing drawn down to the pixels it is shown at, so that a zoomed screen never
// shows a small picture blown up. Kept for the run, since every opening of a run shows it at the
// same size.
QPixmap DisegnoRidotto(const QString& risorsa, QSize pixel);
