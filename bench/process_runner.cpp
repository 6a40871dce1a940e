// SPDX-License-Identifier: GPL-3.0-or-later
// Starts the bare window and the program as separate processes, alternately, and compares the
// time from spawn to the first paint and the peak resident memory of each. Plain C++ with no
// Qt, so that the harness adds nothing to what the children measure.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

// Starts each executable in turn as a child, reads the figures it prints on its standard output as
// key=value text, and reports medians and worst cases as lines split by bars. Esegui makes one
// Corsa out of one child, Serie gathers the runs of one program and counts the failed ones, and
// Stampa sets the program's median against the bare window's. The child learns its start time from
// an environment variable, so environ is copied and extended for each spawn. After the warm-up
// pairs main counts the runs, and its exit code tells of failed runs, not of missed bounds.
extern char** environ;

namespace {
// The monotonic clock reads the same in the processes of one machine, so a child can subtract the
// start it was handed from its own reading. The seconds are widened before the multiplication to
// keep it from overflowing.
long long OraNs()
{
    timespec ora{};
    clock_gettime(CLOCK_MONOTONIC, &ora);
    return (long long)ora.tv_sec * 1000000000LL + ora.tv_nsec;
}

// A time of -1 means the child did not print it. A fresh Corsa counts as failed, so Esegui can
// return it as it is when the pipe or the spawn fails.
struct Corsa
{
    double totaleMs = 0;
    double dipintoMs = -1;
    double piccoKb = 0;
    bool riuscita = false;
    // The first cue's figures, from the end of the splash's paint pass (bench_primo_suono).
    double chiamataMs = -1;
    double suonatoMs = -1;
};

// Turns printed nanoseconds into milliseconds: "dipinto_ns=84500000" gives 84.5. The key is
// searched for anywhere in the text, so no key may be the tail of another one printed before it.
double Valore(const std::string& uscita, const std::string& chiave)
{
    const size_t posto = uscita.find(chiave + "=");
    return posto == std::string::npos ? -1 : std::atof(uscita.c_str() + posto + chiave.size() + 1) / 1e6;
}

Corsa Esegui(const std::string& eseguibile, const std::string& argomento = {}, const std::string& valore = {})
{
    Corsa corsa;
    int tubo[2];
    if (pipe(tubo) != 0)
        return corsa;
    posix_spawn_file_actions_t azioni;
    posix_spawn_file_actions_init(&azioni);
    posix_spawn_file_actions_adddup2(&azioni, tubo[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&azioni, tubo[0]);

    std::vector<std::string> ambiente;
    // A start time inherited from the caller is left out, so that the child finds a single entry,
    // the one added below. 18 is the length of the prefix.
    for (char** voce = environ; *voce; ++voce)
        if (std::strncmp(*voce, "VALDORSA_BENCH_T0=", 18) != 0)
            ambiente.emplace_back(*voce);
    const long long inizio = OraNs();
    ambiente.push_back("VALDORSA_BENCH_T0=" + std::to_string(inizio));
    // Pointers are taken once ambiente has its last entry: another push_back could move the
    // strings and leave them dangling.
    std::vector<char*> puntatori;
    for (std::string& voce : ambiente)
        puntatori.push_back(voce.data());
    puntatori.push_back(nullptr);
    std::string nome = eseguibile;
    std::string primo = argomento, secondo = valore;
    // An empty argomento puts the null first and ends the list there, so valore is not passed on
    // either; with "subito" the child therefore gets no arguments.
    char* argomenti[] = {nome.data(), argomento.empty() ? nullptr : primo.data(), secondo.data(), nullptr};

    pid_t figlio = 0;
    const int errore = posix_spawn(&figlio, eseguibile.c_str(), &azioni, nullptr, argomenti, puntatori.data());
    posix_spawn_file_actions_destroy(&azioni);
    // While the parent holds a writing end, read never reports the end of the output and the loop
    // below would wait for ever.
    close(tubo[1]);
    if (errore != 0) {
        close(tubo[0]);
        return corsa;
    }
    std::string uscita;
    char blocco[4096];
    // The output is drained before the wait, as a child blocked on a full pipe would never exit.
    for (ssize_t letti; (letti = read(tubo[0], blocco, sizeof blocco)) > 0;)
        uscita.append(blocco, size_t(letti));
    close(tubo[0]);
    int stato = 0;
    rusage uso{};
    // wait4 gives the usage of this one child, where getrusage would give the largest peak among
    // the children waited for so far.
    wait4(figlio, &stato, 0, &uso);
    corsa.totaleMs = double(OraNs() - inizio) / 1e6;
    // The peak by the first paint where the child tells it, else the peak of its whole life.
    const size_t picco = uscita.find("picco_kb=");
    // Both sources are in kilobytes, as Linux counts ru_maxrss; 9 is the length of the key.
    corsa.piccoKb = picco != std::string::npos ? std::atof(uscita.c_str() + picco + 9) : double(uso.ru_maxrss);
    corsa.dipintoMs = Valore(uscita, "dipinto_ns");
    corsa.chiamataMs = Valore(uscita, "chiamata_ns");
    corsa.suonatoMs = Valore(uscita, "suonato_ns");
    // Either figure is enough, a paint or a cue, but the child must also have exited by itself
    // with code 0.
    corsa.riuscita = WIFEXITED(stato) && WEXITSTATUS(stato) == 0 && (corsa.dipintoMs > 0 || corsa.suonatoMs > 0);
    if (const size_t posto = uscita.find("errore="); posto != std::string::npos)
        std::fprintf(stderr, "%s: %s", eseguibile.c_str(), uscita.c_str() + posto + 7);
    return corsa;
}

// Takes a copy because it sorts. An even count gives the mean of the two middle values: 1, 2, 3
// and 10 give 2.5.
double Mediana(std::vector<double> valori)
{
    if (valori.empty())
        return 0;
    std::sort(valori.begin(), valori.end());
    const size_t n = valori.size();
    return n % 2 ? valori[n / 2] : (valori[n / 2 - 1] + valori[n / 2]) / 2;
}

double Massimo(const std::vector<double>& valori)
{
    return valori.empty() ? 0 : *std::max_element(valori.begin(), valori.end());
}

struct Serie
{
    std::vector<double> dipinto, totale, picco, chiamata, suonato;
    int fallite = 0;
    void Aggiungi(const Corsa& c)
    {
        if (!c.riuscita) {
            ++fallite;
            // A cue timed before the process failed on its way out still counts as a cue.
            if (c.suonatoMs > 0) {
                chiamata.push_back(c.chiamataMs);
                suonato.push_back(c.suonatoMs);
            }
            return;
        }
        dipinto.push_back(c.dipintoMs);
        totale.push_back(c.totaleMs);
        picco.push_back(c.piccoKb);
        chiamata.push_back(c.chiamataMs);
        suonato.push_back(c.suonatoMs);
    }
};

// Sizes arrive in kilobytes and are shown in megabytes, times stay in milliseconds. A limite of 0
// means no bound and prints "info"; with 1.15, 110 against 100 passes and 120 misses.
void Stampa(const char* piattaforma, const std::string& cosa, double figura, double base, const char* unita,
            double limite)
{
    const double rapporto = base > 0 ? figura / base : 0;
    char fig[64], bas[64], rap[32], lim[32];
    if (std::strcmp(unita, "MB") == 0) {
        std::snprintf(fig, sizeof fig, "%.1f MB", figura / 1024);
        std::snprintf(bas, sizeof bas, "bare window %.1f MB", base / 1024);
    } else {
        std::snprintf(fig, sizeof fig, "%.1f ms", figura);
        std::snprintf(bas, sizeof bas, "bare window %.1f ms", base);
    }
    std::snprintf(rap, sizeof rap, "%.2f x", rapporto);
    if (limite > 0)
        std::snprintf(lim, sizeof lim, "<= %.2f x", limite);
    else
        lim[0] = '\0';
    std::printf("RISULTATO|1|%s (%s)|%s|%s|%s|%s|%s\n", cosa.c_str(), piattaforma, fig, bas, rap, lim,
                limite > 0 ? (rapporto <= limite ? "PASS" : "MISS") : "info");
}
} // namespace

int main(int argc, char** argv)
{
    int volte = 30;
    std::string piattaforma = "?", base, programma, cosa, suono;
    // Options come in pairs: an unknown key is skipped with its value, and a last key without one
    // is not read.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string chiave = argv[i];
        if (chiave == "--volte")
            volte = std::atoi(argv[i + 1]);
        else if (chiave == "--piattaforma")
            piattaforma = argv[i + 1];
        else if (chiave == "--base")
            base = argv[i + 1];
        else if (chiave == "--programma")
            programma = argv[i + 1];
        else if (chiave == "--cosa")
            cosa = argv[i + 1];
        else if (chiave == "--suono")
            suono = argv[i + 1];
    }
    if (base.empty() || programma.empty()) {
        std::fprintf(stderr,
                     "uso: %s --volte N --piattaforma NOME --base ESEGUIBILE --programma ESEGUIBILE [--cosa TESTO | "
                     "--suono subito|MS]\n",
                     argv[0]);
        return 2;
    }
    // The first cue's program is told when its drop comes: right after the splash, or MS later.
    const std::string argomento = suono.empty() || suono == "subito" ? "" : "--dopo";
    // The first runs fill the page cache and fontconfig's cache; they are not counted.
    for (int i = 0; i < 3; ++i) {
        Esegui(base);
        Esegui(programma, argomento, suono);
    }
    Serie nuda, avvio;
    for (int i = 0; i < volte; ++i) {
        // Alternated, so that a slow moment of the machine falls on both alike.
        nuda.Aggiungi(Esegui(base));
        avvio.Aggiungi(Esegui(programma, argomento, suono));
    }
    if (!suono.empty()) {
        const std::string quando = argomento.empty() ? "right after the splash" : suono + " ms after the splash";
        std::printf("%s: %d runs each; failed runs: bare %d, program %d\n", piattaforma.c_str(), volte, nuda.fallite,
                    avvio.fallite);
        std::printf("  cue call returned %.1f ms (median), %.1f ms (worst) after its drop\n", Mediana(avvio.chiamata),
                    Massimo(avvio.chiamata));
        constexpr double LimiteMs = 30;
        const double peggiore = Massimo(avvio.suonato);
        // Massimo gives 0 for an empty series, which would meet the bound, so a PASS also asks for
        // at least one cue.
        std::printf("RISULTATO|1|first cue after start-up, drop %s, playing (median / worst) (%s)|%.1f / %.1f ms|||"
                    "<= %.0f ms|%s\n",
                    quando.c_str(), piattaforma.c_str(), Mediana(avvio.suonato), peggiore, LimiteMs,
                    !avvio.suonato.empty() && peggiore <= LimiteMs ? "PASS" : "MISS");
        // Where the sound libraries' memory went: after the splash, which the start-up figure stops at.
        std::printf("RISULTATO|1|peak RSS once the sound module is loaded and the cue plays (%s)|%.1f MB|bare window "
                    "%.1f MB|%.2f x||info\n",
                    piattaforma.c_str(), Mediana(avvio.picco) / 1024, Mediana(nuda.picco) / 1024,
                    Mediana(nuda.picco) > 0 ? Mediana(avvio.picco) / Mediana(nuda.picco) : 0);
        return nuda.fallite || avvio.fallite ? 1 : 0;
    }
    std::printf("%s: %d runs each; failed runs: bare %d, program %d\n", piattaforma.c_str(), volte, nuda.fallite,
                avvio.fallite);
    std::printf("  bare window: first paint %.1f ms (median), whole process %.1f ms, peak RSS %.1f MB\n",
                Mediana(nuda.dipinto), Mediana(nuda.totale), Mediana(nuda.picco) / 1024);
    std::printf("  program:     first paint %.1f ms (median), whole process %.1f ms, peak RSS %.1f MB\n",
                Mediana(avvio.dipinto), Mediana(avvio.totale), Mediana(avvio.picco) / 1024);
    if (!cosa.empty()) {
        // A comparison that explains a figure rather than one with a bound of its own.
        Stampa(piattaforma.c_str(), cosa + ", first paint", Mediana(avvio.dipinto), Mediana(nuda.dipinto), "ms", 0);
        Stampa(piattaforma.c_str(), cosa + ", peak RSS", Mediana(avvio.picco), Mediana(nuda.picco), "MB", 0);
    } else {
        Stampa(piattaforma.c_str(), "start-up to splash painted", Mediana(avvio.dipinto), Mediana(nuda.dipinto), "ms",
               1.15);
        Stampa(piattaforma.c_str(), "start-up peak RSS, up to splash painted", Mediana(avvio.picco),
               Mediana(nuda.picco), "MB", 1.15);
        Stampa(piattaforma.c_str(), "whole process, start to exit", Mediana(avvio.totale), Mediana(nuda.totale), "ms",
               0);
    }
    return nuda.fallite || avvio.fallite ? 1 : 0;
}
