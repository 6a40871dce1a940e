// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The text as a reader says it, for the voice: quotation marks of every kind, dashes and ellipses
// are not read out as words but become the pauses they stand for, and a "!" or "?" inside quotes
// stays where the voice takes its intonation from (followed by a space or the end). Apostrophes
// inside or at the end of a word (C'era, l'orso, po') stay as they are.
QString TestoDaLeggere(const QString& testo);
