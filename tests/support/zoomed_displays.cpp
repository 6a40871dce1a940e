// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/zoomed_displays.h"

#include "platform/screen_window.h"
#include "platform/zoom.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>

// Sets up offscreen displays of fixed sizes, finds one by its size and opens a screen on it, and
// holds a zoom for the length of a scope. The list here feeds the Qt configuration, so a size
// looked up later has to be in it.
const QList<QSize> RisoluzioniProva = {QSize(1024, 600), QSize(1366, 768), QSize(1920, 1080), QSize(3840, 2160),
                                       QSize(1080, 1920)};

bool PreparaSchermiProva(const QTemporaryDir& cartella)
{
    QString schermi;
    int x = 0;
    for (const QSize& dimensione : RisoluzioniProva) {
        if (!schermi.isEmpty())
            schermi += QLatin1Char(',');
        schermi += QStringLiteral(R"({"name":"%1x%2","x":%3,"y":0,"width":%1,"height":%2,)"
                                  R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1})")
                       .arg(dimensione.width())
                       .arg(dimensione.height())
                       .arg(x);
        // The next display starts where this one ends, so they do not overlap: the second is at x
        // 1024, the third at 1024 + 1366 = 2390.
        x += dimensione.width();
    }
    QFile configurazione(cartella.filePath(QStringLiteral("schermi.json")));
    if (!configurazione.open(QIODevice::WriteOnly))
        return false;
    configurazione.write(QStringLiteral(R"({"screens":[%1]})").arg(schermi).toUtf8());
    configurazione.close();
    // Qt chooses its platform when the application object is made, so this variable must be set
    // before that.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + configurazione.fileName().toLocal8Bit());
    return true;
}

QScreen* SchermoDi(QSize dimensione)
{
    for (QScreen* schermo : QGuiApplication::screens())
        if (schermo->size() == dimensione)
            return schermo;
    return nullptr;
}

FinestraSchermo* ApriSu(Schermo schermo, QScreen* display)
{
    FinestraSchermo* finestra = ApriSchermo(schermo);
    finestra->setScreen(display);
    finestra->Mostra();
    return finestra;
}

ZoomDellaProva::ZoomDellaProva(double z)
{
    ApplicaZoom(z);
}

ZoomDellaProva::~ZoomDellaProva()
{
    ApplicaZoom(1.0);
}
