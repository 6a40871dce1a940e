// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/record_row.h"

#include <QUuid>

// Takes a fresh random UUID, written without braces, as the key.
QString NuovaChiaveRiga()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}
