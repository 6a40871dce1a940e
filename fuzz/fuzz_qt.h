// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QGuiApplication>
#include <QImageReader>

// Qt as the harnesses that read pictures need it: the offscreen platform, and an application
// given its own arguments, since it would take out of libFuzzer's the ones it knows. Kept alive
// until the process ends: libFuzzer exits from inside its loop, and Qt's image plugins must
// outlive every reader.
inline void PreparaQtPerFuzz()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char nome[] = "fuzz";
    static char* argv[] = {nome, nullptr};
    static QGuiApplication* const applicazione = new QGuiApplication(argc, argv);
    Q_UNUSED(applicazione);
    // The program leaves the limit at Qt's default; set here so the environment cannot change it.
    QImageReader::setAllocationLimit(128);
}
