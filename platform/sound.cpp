// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sound.h"

#include "platform/disk_wait.h"
#include "platform/log_categories.h"
#include "platform/wav_check.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

#include <memory>
#include <vector>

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

SuonoQt::Esito SuonoQt::Riproducibile(const QString& percorso)
{
    // Only the file's size and time are looked at on each cue, off the user-interface thread: a
    // slow school share would otherwise hold up the answer to the drop, and a stalled one the
    // whole screen. The header is read again only when the file has changed.
    const Verifica nota = verifiche.value(percorso);
    auto letta = std::make_shared<Verifica>();
    auto esiste = std::make_shared<bool>(false);
    LetturaDisco lettura{
        .leggi =
            [percorso, nota, letta, esiste](AttesaDisco& attesa) {
                const AttesaDisco::Misura misura(&attesa);
                const QFileInfo info(percorso);
                *esiste = info.exists();
                letta->dimensione = info.size();
                letta->modifica = info.lastModified();
                letta->riproducibile = letta->dimensione == nota.dimensione && letta->modifica == nota.modifica
                                           ? nota.riproducibile
                                           : *esiste && WavRiproducibile(percorso);
            },
        .arrivataTardi = {},
    };
    // What a late check finds is kept for the next cue of the file.
    QPointer<SuonoQt> suono(this);
    lettura.arrivataTardi = [suono, percorso, letta] {
        if (suono)
            suono->verifiche.insert(percorso, *letta);
    };
    std::vector<LetturaDisco> letture;
    letture.push_back(std::move(lettura));
    // On a share that is only slow every look at the file comes late: what was found when it last
    // answered still holds, and the sound service has the file loaded already.
    if (!LeggiSenzaBloccare(std::move(letture)).front())
        return nota.riproducibile ? Esito::Riproducibile : Esito::InRitardo;
    verifiche.insert(percorso, *letta);
    if (letta->riproducibile)
        return Esito::Riproducibile;
    return *esiste ? Esito::NonRiproducibile : Esito::Mancante;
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
    switch (Riproducibile(percorso)) {
    case Esito::Riproducibile:
        break;
    case Esito::NonRiproducibile:
        qCWarning(RegistroSuono).noquote()
            << "cue" << percorso << "beeps: not a PCM WAV file of 8 or 16 bits in one or two channels";
        QApplication::beep();
        return;
    case Esito::Mancante:
        qCWarning(RegistroSuono).noquote() << "cue" << percorso << "beeps: no such file";
        QApplication::beep();
        return;
    case Esito::InRitardo:
        qCWarning(RegistroSuono).noquote() << "cue" << percorso << "beeps: the data folder did not answer in time";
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
