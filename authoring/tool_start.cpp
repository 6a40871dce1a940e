// SPDX-License-Identifier: GPL-3.0-or-later
#include "authoring/tool_start.h"

#include "platform/dialogs.h"

#include <QApplication>

// Sets up an application that already exists: Italian dialogs first, then the display name.
void PreparaStrumento(QApplication& applicazione)
{
    UsaDialoghiItaliani(applicazione);
    QApplication::setApplicationDisplayName(NomeStrumento);
}
