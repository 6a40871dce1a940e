// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/stall_notice.h"

#include "platform/disk_wait.h"
#include "platform/log_categories.h"
#include "shell/message_boxes.h"

#include <QApplication>
#include <QMessageBox>

namespace {
// How long the folder may keep a read waiting before the teacher is told.
constexpr std::chrono::milliseconds SogliaAvviso{2000};
} // namespace

// Turns late reads of the data folder into one box per stall. A late read starts the timer, and
// each tick runs Controlla. That stops the timer once no read is late, or shows the box when the
// longest delay has reached SogliaAvviso.
AvvisoCartellaFerma::AvvisoCartellaFerma(QObject* genitore) : QObject(genitore)
{
    controllo.setInterval(250);
    connect(&controllo, &QTimer::timeout, this, &AvvisoCartellaFerma::Controlla);
    QuandoLetturaInRitardo([this] {
        // Starting a running timer again would begin its 250 ms anew, so frequent late reads could
        // put the check off.
        if (!controllo.isActive())
            controllo.start();
    });
}

AvvisoCartellaFerma::~AvvisoCartellaFerma()
{
    // The callback holds this, so it is replaced before the object goes.
    QuandoLetturaInRitardo({});
    // Null if the box was closed and deleted itself, and then nothing happens.
    delete avviso;
}

void AvvisoCartellaFerma::Controlla()
{
    if (LettureInRitardo() == 0) {
        controllo.stop();
        return;
    }
    if (StalloDetto() || RitardoPiuLungo() < SogliaAvviso)
        return;
    SegnaStalloDetto();
    qCWarning(RegistroDati) << "the data folder has not answered for" << RitardoPiuLungo().count() << "ms";
    avviso = new QMessageBox(QMessageBox::Warning, TitoloComune, TestoCartellaFerma, QMessageBox::Ok,
                             QApplication::activeWindow());
    avviso->setObjectName(QLatin1String(NomeAvviso));
    avviso->setWindowModality(Qt::NonModal);
    avviso->setAttribute(Qt::WA_DeleteOnClose);
    avviso->show();
}
