#include "tests/support/fakes.h"

RispostaMessaggio DialoghiFinti::MostraMessaggio(QWidget*, const QString& testo, const QString& titolo,
                                                 IconaMessaggio icona, PulsantiMessaggio pulsanti)
{
    const MessaggioMostrato messaggio{testo, titolo, icona, pulsanti};
    messaggi.append(messaggio);
    if (durante)
        durante(messaggio);
    if (pulsanti == PulsantiMessaggio::Ok)
        return RispostaMessaggio::Ok;
    if (risposte.empty())
        return RispostaMessaggio::No;
    const RispostaMessaggio risposta = risposte.front();
    risposte.pop_front();
    return risposta;
}

SceltaFile DialoghiFinti::ApriFile(QWidget*, const QString& filtro, const QString& cartellaIniziale)
{
    dialoghiFile.append({filtro, cartellaIniziale});
    if (file.empty())
        return {};
    const SceltaFile scelta = file.front();
    file.pop_front();
    return scelta;
}

SceltaFont DialoghiFinti::ScegliFont(QWidget*, const QString& nome, double dimensione)
{
    fontIniziali.append({nome, dimensione});
    if (font.empty())
        return {};
    const SceltaFont scelta = font.front();
    font.pop_front();
    return scelta;
}

double CasualeFinto::Estrai()
{
    ++contate;
    if (!estrazioni.empty()) {
        ultima = estrazioni.front();
        estrazioni.pop_front();
    }
    return ultima;
}

void SuonoFinto::SuonaWav(const QString& percorso)
{
    suonati.append(percorso);
    if (registro)
        registro->append(QStringLiteral("suona ") + percorso);
}

void NarratoreFinto::Leggi(const QString& testo)
{
    letture.append(testo);
    if (registro)
        registro->append(QStringLiteral("leggi ") + testo);
    parla = true;
    emit StatoCambiato(Stato::Parla);
}

void NarratoreFinto::Ferma()
{
    ++fermate;
    if (registro)
        registro->append(QStringLiteral("ferma"));
    if (!parla)
        return;
    parla = false;
    emit StatoCambiato(Stato::Pronta);
}

void NarratoreFinto::Finisci()
{
    if (!parla)
        return;
    parla = false;
    emit StatoCambiato(Stato::Pronta);
    emit Finita();
}
