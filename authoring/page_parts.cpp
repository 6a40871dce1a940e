// SPDX-License-Identifier: GPL-3.0-or-later
#include "authoring/page_parts.h"

#include "platform/dialogs.h"

#include <QApplication>

// Stateless helpers for icons, a file filter and message boxes; the two box helpers show their
// text through the Dialoghi passed in, over the given widget.
QIcon IconaTema(const char* nome, QStyle::StandardPixmap riserva)
{
    return QIcon::fromTheme(QLatin1String(nome), QApplication::style()->standardIcon(riserva));
}

QString FiltroDisegni()
{
    return QStringLiteral("Disegni e foto (*.jpg *.jpeg *.png *.bmp *.gif *.webp *.tif *.tiff *.heic *.heif *.avif)");
}

void MostraErrore(Dialoghi& dialoghi, QWidget* genitore, const QString& testo)
{
    dialoghi.MostraMessaggio(genitore, testo, QString(), IconaMessaggio::Errore, PulsantiMessaggio::Ok);
}

bool ChiediSiPerdendo(Dialoghi& dialoghi, QWidget* genitore, const QString& domanda)
{
    // Only an explicit Si gives true, so any other answer leaves things as they are.
    return dialoghi.MostraMessaggio(genitore, domanda, QString(), IconaMessaggio::Domanda,
                                    PulsantiMessaggio::SiNoPredefinitoNo)
           == RispostaMessaggio::Si;
}
