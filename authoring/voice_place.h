// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "authoring/voice_processing.h"
#include "authoring/voice_recorder.h"

#include <QBuffer>
#include <QByteArray>
#include <QFutureWatcher>
#include <QString>
#include <QWidget>

#include <functional>

#include <memory>
#include <optional>

class QAudioSink;
class QLabel;
class QProgressBar;
class QPushButton;

// The teacher's own voice for the title or one part: recorded at the microphone, or taken from an
// audio file, then heard back, recorded again or taken away. What is kept is trimmed and levelled
// off the window's thread, and written only when the tale is saved.
class PostoVoce : public QWidget
{
    Q_OBJECT
public:
    // cosa: what is read, "la parte 3"; diCosa: the same after "di", "della parte 3".
    PostoVoce(const QString& cosa, const QString& diCosa, QWidget* genitore = nullptr);
    ~PostoVoce() override;

    // The recording the tale has now (kept unless changed), or none.
    void MostraFileAttuale(const QString& percorso);
    // What saving does: nothing to keep the tale's file as it is, an empty array to take it away,
    // or the new recording's WAV file.
    std::optional<QByteArray> DaSalvare() const;
    bool HaRegistrazione() const;
    // Recording, or a recording or a file still being prepared.
    bool InLavoro() const;
    bool Registra() const { return registratore.Registra(); }

    void RegistraOFerma();
    void UsaFile(const QString& percorso);
    void Ascolta();
    void Togli();

    QPushButton* PulsanteRegistra() const { return registra; }
    QPushButton* PulsanteAscolta() const { return ascolta; }
    QPushButton* PulsanteTogli() const { return togli; }
    QPushButton* PulsanteFile() const { return daFile; }

signals:
    void Cambiato();
    void SceltaFileChiesta();
    void Rifiutato(const QString& messaggio);
    // A recording or a file has been prepared, or refused.
    void LavoroFinito();

private:
    enum class Stato { Nessuna, Attuale, Nuova, Tolta };
    void Prepara(std::function<RegistrazionePronta()> lavoro);
    void Aggiorna();
    QByteArray WavDaAscoltare() const;

    QString cosa;
    QString diCosa;
    Stato stato = Stato::Nessuna;
    QString percorsoAttuale;
    QByteArray nuova;
    RegistratoreVoce registratore;
    QFutureWatcher<RegistrazionePronta> preparazione;
    std::unique_ptr<QAudioSink> uscita;
    QByteArray suono;
    QBuffer lettore;
    QPushButton* registra;
    QPushButton* ascolta;
    QPushButton* togli;
    QPushButton* daFile;
    QProgressBar* livello;
    QLabel* descrizione;
};
