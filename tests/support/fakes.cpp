// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/fakes.h"

namespace {
// The next scripted answer, or the empty one when the script is done.
template <typename T> T Prossima(std::deque<T>& copione)
{
    // An empty script gives a value-initialised T instead of calling front() on an empty deque,
    // which is undefined.
    if (copione.empty())
        return {};
    T prossima = std::move(copione.front());
    copione.pop_front();
    return prossima;
}
} // namespace

RispostaMessaggio DialoghiFinti::MostraMessaggio(QWidget* genitore, const QString& testo, const QString& titolo,
                                                 IconaMessaggio icona, PulsantiMessaggio pulsanti)
{
    // Forwards with an empty figure, so both kinds of message end up in the same list and follow
    // the same script.
    return MostraMessaggioFigurato(genitore, testo, titolo, icona, pulsanti, {});
}

RispostaMessaggio DialoghiFinti::MostraMessaggioFigurato(QWidget*, const QString& testo, const QString& titolo,
                                                         IconaMessaggio icona, PulsantiMessaggio pulsanti,
                                                         const FiguraMessaggio& figura)
{
    const MessaggioMostrato messaggio{testo, titolo, icona, pulsanti, figura};
    messaggi.append(messaggio);
    // The hook runs after the message is recorded and before an answer is chosen, so it can still
    // add one to risposte.
    if (durante)
        durante(messaggio);
    // A message with only Ok uses up no scripted answer; risposte holds replies to real questions
    // alone.
    if (pulsanti == PulsantiMessaggio::Ok)
        return RispostaMessaggio::Ok;
    if (risposte.empty() && premiInvio)
        return RispostaPredefinita(pulsanti);
    // With no script and premiInvio off, the answer is the refusing one: Annulla for the two sets
    // of buttons named here, No for the others.
    if (risposte.empty())
        return pulsanti == PulsantiMessaggio::SalvaNonSalvareAnnulla
                       || pulsanti == PulsantiMessaggio::SalvaLoStessoTorna
                   ? RispostaMessaggio::Annulla
                   : RispostaMessaggio::No;
    const RispostaMessaggio risposta = risposte.front();
    risposte.pop_front();
    return risposta;
}

SceltaFile DialoghiFinti::ApriFile(QWidget*, const QString& filtro, const QString& cartellaIniziale)
{
    dialoghiFile.append({filtro, cartellaIniziale});
    return Prossima(file);
}

SceltaFile DialoghiFinti::SalvaFile(QWidget*, const QString&, const QString& proposto)
{
    propostiSalvando.append(proposto);
    if (fileSalvati.empty())
        return {};
    const SceltaFile scelta = fileSalvati.front();
    fileSalvati.pop_front();
    return scelta;
}

SceltaFont DialoghiFinti::ScegliFont(QWidget*, const QString& nome, double dimensione)
{
    fontIniziali.append({nome, dimensione});
    return Prossima(font);
}

RispostaMessaggio DialoghiPronti::MostraMessaggio(QWidget*, const QString&, const QString&, IconaMessaggio,
                                                  PulsantiMessaggio pulsanti)
{
    ++messaggi;
    // Answers without a script, so that a run never waits: changes are dropped at the first save
    // question, saved at the second, and other questions get Si.
    switch (pulsanti) {
    case PulsantiMessaggio::Ok:
        return RispostaMessaggio::Ok;
    case PulsantiMessaggio::SalvaNonSalvareAnnulla:
        return RispostaMessaggio::NonSalvare;
    case PulsantiMessaggio::SalvaLoStessoTorna:
        return RispostaMessaggio::Salva;
    default:
        return RispostaMessaggio::Si;
    }
}

SceltaFile DialoghiPronti::ApriFile(QWidget* genitore, const QString& filtro, const QString& cartellaIniziale)
{
    // When a real chooser is set it takes precedence, and the scripted files stay unused.
    if (sceglitoreVero)
        return sceglitoreVero->ApriFile(genitore, filtro, cartellaIniziale);
    return Prossima(file);
}

SceltaFont DialoghiPronti::ScegliFont(QWidget*, const QString&, double)
{
    return {};
}

void SuonoFinto::SuonaWav(const QString& percorso)
{
    suonati.append(percorso);
    // The shared log is optional; without it only the fake's own list is kept.
    if (registro)
        registro->append(QStringLiteral("suona ") + percorso);
}

void SuonoFinto::Ferma()
{
    ++fermati;
    if (registro)
        registro->append(QStringLiteral("ferma suono"));
}

void NarratoreFinto::Leggi(const QString& testo)
{
    letture.append(testo);
    if (registro)
        registro->append(QStringLiteral("leggi ") + testo);
    // The flag changes before the signal, so a slot that calls Ferma straight away finds a reading
    // to stop.
    parla = true;
    emit StatoCambiato(Stato::Parla);
}

void NarratoreFinto::Ferma()
{
    ++fermate;
    if (registro)
        registro->append(QStringLiteral("ferma"));
    // Each call is counted and logged, even in silence, but the state signal goes out only when a
    // reading was really cut short.
    if (!parla)
        return;
    parla = false;
    emit StatoCambiato(Stato::Pronta);
}

// Plays the part of a reading that reaches its end. Pronta is announced first and Finita after it;
// Ferma never emits Finita, which is how a listener tells an end from an interruption.
void NarratoreFinto::Finisci()
{
    if (!parla)
        return;
    parla = false;
    emit StatoCambiato(Stato::Pronta);
    emit Finita();
}
