#include "platform/sound.h"

#include <QApplication>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

SuonoQt::SuonoQt(QObject* genitore) : QObject(genitore) {}

SuonoQt::~SuonoQt() = default;

QSoundEffect* SuonoQt::EffettoPer(const QString& percorso)
{
    if (QSoundEffect* esistente = effetti.value(percorso)) {
        // A file that failed once is tried afresh, so a teacher can mend the folder during a run.
        if (esistente->status() != QSoundEffect::Error)
            return esistente;
        effetti.remove(percorso);
        if (inCorso == esistente)
            inCorso = nullptr;
        esistente->deleteLater();
    }
    auto* effetto = new QSoundEffect(this);
    // The alert replaces a cue whose file is missing or is not plain PCM; the error arrives
    // asynchronously, right after play().
    connect(effetto, &QSoundEffect::statusChanged, this, [this, effetto] {
        if (effetto->status() == QSoundEffect::Error && inCorso == effetto)
            QApplication::beep();
    });
    effetto->setSource(QUrl::fromLocalFile(percorso));
    effetti.insert(percorso, effetto);
    return effetto;
}

void SuonoQt::SuonaWav(const QString& percorso)
{
    if (inCorso)
        inCorso->stop();
    if (!QFileInfo(percorso).isFile()) {
        inCorso = nullptr;
        QApplication::beep();
        return;
    }
    inCorso = EffettoPer(percorso);
    inCorso->play();
}
