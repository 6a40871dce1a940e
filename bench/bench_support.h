// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/random_source.h"
#include "platform/sound.h"
#include "tests/support/fakes.h"

#include <QApplication>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

// Milliseconds on the monotonic clock.
double OraMs();
// Milliseconds of processor time this thread has used: its own work, whatever else the machine runs.
double CpuFiloMs();

// Resident memory of this process in kB, now and at its peak since the last reset.
qint64 RssKb();
qint64 PiccoRssKb();
// Lowers the recorded peak to the memory resident now, so that the next peak belongs to what
// follows alone. False where the kernel does not allow it.
bool AzzeraPiccoRss();

// Drops the file's pages from the page cache, so that the next read goes to the disk, as on a
// school PC's first run of the day. Returns the pages still cached after it (0 when it worked).
qint64 TogliDallaCache(const QString& percorso);

double Mediana(QList<double> valori);
double Percentile(QList<double> valori, double quota);
double Massimo(const QList<double>& valori);

// One line of the summary that run.sh gathers: target number, what was measured, the figure,
// the baseline, their ratio, the bound and the verdict.
enum class Verdetto { Pass, Miss, Info };
void StampaRisultato(int obiettivo, const QString& cosa, const QString& figura, const QString& base,
                     const QString& rapporto, const QString& limite, Verdetto verdetto);
QString Ms(double ms);
QString Mb(double kb);
QString Volte(double rapporto);

// Times, from outside every handler, how long each event sent to a receiver takes to be
// handled, nested sends included: the UI thread's whole work on that event.
class ApplicazioneBanco : public QApplication
{
public:
    struct Consegna
    {
        int tipo;
        double ms;
        double cpuMs;
    };

    ApplicazioneBanco(int& argc, char** argv);
    bool notify(QObject* ricevente, QEvent* evento) override;

    void Registra(bool si);
    const std::vector<Consegna>& Consegne() const { return consegne; }
    // Sum of the recorded deliveries of one event type, in wall-clock time and in the
    // UI thread's processor time.
    double TotaleMs(int tipo) const;
    double TotaleCpuMs(int tipo) const;

private:
    int profondita = 0;
    bool registra = false;
    std::vector<Consegna> consegne;
};

// Notes every window that has finished a paint pass: the paint events are seen on their way in,
// the pass is over once control is back in the event loop.
class OsservaDisegni : public QObject
{
public:
    OsservaDisegni();
    ~OsservaDisegni() override;
    void Dimentica();
    bool Dipinta(const QWidget* finestra) const;
    double OraUltimoDisegno(const QWidget* finestra) const;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    QSet<const QWidget*> inCorso;
    QHash<const QWidget*, double> finite;
    bool segnalato = false;
};

// Runs the action, then the event loop until the window the action returns has been painted
// once; returns the milliseconds from the start of the action to the end of that paint pass,
// or a negative value when no paint came within the time allowed.
double MisuraFinoAlDisegno(const std::function<QWidget*()>& azione, int attesaMassimaMs = 20000);

// Runs the event loop for a while and deletes what waits to be deleted.
void Assesta(int ms = 0);

// The real sound, with the time each start takes on the caller's thread.
class SuonoCronometrato : public Suono
{
public:
    struct Avvio
    {
        double ms;
        double cpuMs;
        // The first start of this file in the run: its effect is made and its file starts loading.
        bool primoDelFile;
        // Times the thread gave up the processor during the call: waiting on something (a lock, a
        // file), or taken off it by the system for another process.
        long attese;
        long prelazioni;
    };

    void SuonaWav(const QString& percorso) override;
    void Ferma() override { vero.Ferma(); }

    SuonoQt vero;
    QList<Avvio> avvii;

private:
    QSet<QString> sentiti;
};

// The seams as a benchmark needs them: choosers and boxes that answer at once, the real sound
// timed, the real random source, the data folder given.
struct ServiziBanco
{
    explicit ServiziBanco(const QString& cartellaDati);
    ~ServiziBanco();

    DialoghiPronti dialoghi;
    SuonoCronometrato suono;
    CasualeUniforme casuale;
    CartellaFinta cartella;
};
