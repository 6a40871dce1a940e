// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sound.h"

#include "platform/log_categories.h"
#include "platform/wav_check.h"

#include <QApplication>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

SuonoQt::SuonoQt(QObject* genitore) : QObject(genitore) {}

SuonoQt::~SuonoQt()
{
    inCorso.reset();
    qDeleteAll(effetti);
    effetti.clear();
    // Each effect leaves its audio output to deleteLater(); once the event loop has ended nothing
    // would delete it, and its stream would outlive the application.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QObject* SuonoQt::EffettoInCorso() const
{
    return inCorso.get();
}

bool SuonoQt::Riproducibile(const QString& percorso)
{
    // Only the file's size and time are looked at on each cue: reading its header from a slow
    // school disk would hold up the answer to the drop.
    const QFileInfo info(percorso);
    Verifica& verifica = verifiche[percorso];
    if (verifica.dimensione != info.size() || verifica.modifica != info.lastModified() || !info.exists()) {
        verifica.dimensione = info.size();
        verifica.modifica = info.lastModified();
        verifica.riproducibile = WavRiproducibile(percorso);
    }
    return verifica.riproducibile;
}

void SuonoQt::Ferma()
{
    inCorso.reset();
}

void SuonoQt::SuonaWav(const QString& percorso)
{
    inCorso.reset();
    // Checked again whenever the file changes, so a teacher can mend it during a run. A file the service cannot
    // play is never handed to it: Qt's sound cache would keep that file loading for ever, and a
    // stuck load blocks the release of every other sound when the program ends.
    if (!Riproducibile(percorso)) {
        if (QFileInfo::exists(percorso))
            qCWarning(RegistroSuono).noquote()
                << "cue" << percorso << "beeps: not a PCM WAV file of 8 or 16 bits in one or two channels";
        else
            qCWarning(RegistroSuono).noquote() << "cue" << percorso << "beeps: no such file";
        QApplication::beep();
        return;
    }
    QSoundEffect* caricato = effetti.value(percorso);
    if (!caricato) {
        caricato = new QSoundEffect(this);
        caricato->setSource(QUrl::fromLocalFile(percorso));
        effetti.insert(percorso, caricato);
    } else if (caricato->status() == QSoundEffect::Error) {
        // Another effect for a file whose load failed would never leave its loading state.
        qCWarning(RegistroSuono).noquote() << "cue" << percorso << "beeps: the sound service failed to load it";
        QApplication::beep();
        return;
    }
    inCorso = std::make_unique<QSoundEffect>();
    QSoundEffect* effetto = inCorso.get();
    // The error of a file that passed the check arrives asynchronously, right after play().
    connect(effetto, &QSoundEffect::statusChanged, this, [effetto, percorso] {
        if (effetto->status() != QSoundEffect::Error)
            return;
        qCWarning(RegistroSuono).noquote() << "cue" << percorso << "beeps: the sound service failed to play it";
        QApplication::beep();
    });
    effetto->setSource(QUrl::fromLocalFile(percorso));
    effetto->play();
}
