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
