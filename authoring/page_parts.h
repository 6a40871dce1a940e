// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QString>
#include <QStyle>

class Dialoghi;
class QWidget;

// What the pages of the tool's window share.

// The desktop theme's icon of that name, or Qt's own where the theme has none.
QIcon IconaTema(const char* nome, QStyle::StandardPixmap riserva);

// The file dialog's filter for a picture or a photo: every kind the tool reads.
QString FiltroDisegni();

// An error box over that page, with Ok alone.
void MostraErrore(Dialoghi& dialoghi, QWidget* genitore, const QString& testo);
// A question whose Yes destroys something: Enter answers No. Whether the answer was Yes.
bool ChiediSiPerdendo(Dialoghi& dialoghi, QWidget* genitore, const QString& domanda);
