#include "shell/read_aloud.h"

#include "platform/speaker_mark.h"
#include "platform/voice.h"
#include "shell/services.h"

#include <QLabel>

Narratore* VoceAttiva()
{
    Narratore* voce = Piattaforma().voce;
    if (!Piattaforma().impostazioni.leggiAdAltaVoce || !voce || !voce->Disponibile())
        return nullptr;
    return voce;
}

void FermaVoce()
{
    if (Narratore* voce = Piattaforma().voce; voce && Piattaforma().impostazioni.leggiAdAltaVoce)
        voce->Ferma();
}

void AggiungiLetturaFrase(QLabel* frase)
{
    Narratore* voce = VoceAttiva();
    if (!voce)
        return;
    auto* segno = new SegnoAltoparlante(frase);
    // The text keeps clear of the mark's column.
    frase->setContentsMargins(0, 0, segno->width(), 0);
    QObject::connect(segno, &SegnoAltoparlante::Premuto, frase, [voce, frase] { voce->Leggi(frase->text()); });
}
