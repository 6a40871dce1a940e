// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QString>

#include <memory>

class QSoundEffect;

// Starts a WAV file and returns at once; a new cue cuts off the one still playing. Where the
// file cannot be played the platform's alert sounds instead. Nothing is reported to the caller.
class Suono
{
public:
    virtual ~Suono() = default;
    virtual void SuonaWav(const QString& percorso) = 0;
    // Silences the sound now playing, if any: a reading played as a recording is stopped as the
    // synthetic voice is.
    virtual void Ferma() = 0;
};

class SuonoQt : public QObject, public Suono
{
    Q_OBJECT
    // The effect of the last cue, by name for code that links no Qt Multimedia of its own (the
    // first-cue benchmark reads its "playing" through it); null before the first cue.
    Q_PROPERTY(QObject* effettoInCorso READ EffettoInCorso)
public:
    explicit SuonoQt(QObject* genitore = nullptr);
    ~SuonoQt() override;
    void SuonaWav(const QString& percorso) override;
    void Ferma() override;
    QObject* EffettoInCorso() const;

private:
    struct Verifica
    {
        qint64 dimensione = -1;
        QDateTime modifica;
        bool riproducibile = false;
    };
    enum class Esito { Riproducibile, NonRiproducibile, Mancante, InRitardo };
    Esito Riproducibile(const QString& percorso);

    // One effect per file that is never played: it keeps the file's sound in Qt's sample cache, so
    // that the effect made for each cue finds it loaded and starting never waits for the disk.
    QHash<QString, QSoundEffect*> effetti;
    // What the check of each file found, kept while the file stays as it was.
    QHash<QString, Verifica> verifiche;
    // The cue now sounding, made for it alone. Qt 6.4 feeds each new stream of a reused effect the
    // buffer size the server granted the previous one; the grant shrinks with each start until the
    // stream can never fill its prebuffer and every later cue of that effect stays silent.
    std::unique_ptr<QSoundEffect> inCorso;
};
