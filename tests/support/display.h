// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QLabel;

// True when the label draws its text exactly as a plain-text label of the same look would:
// every character shown as written, line breaks kept, nothing read as markup.
bool MostraTestoComeScritto(QLabel* etichetta);
