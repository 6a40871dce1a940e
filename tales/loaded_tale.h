// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tales/tale_reader.h"

#include <QString>

// The tale the program holds once a file has been read in full: its eight lines and the base
// name its pictures and author photo are found under. It is replaced whole or not at all, so
// its parts always come from one file.
struct FiabaLetta : Fiaba
{
    QString nomeBase;

    bool operator==(const FiabaLetta&) const = default;
};
