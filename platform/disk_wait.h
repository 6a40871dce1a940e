// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

// How long one read has waited for the disk so far: kept by the thread that reads, looked at by
// the one that waits for the read. Only the calls that may wait for the disk are counted (stat,
// open, read), never decoding, so that a large picture on a local disk is never taken for a
// slow share.
class AttesaDisco
{
public:
    // One call that may wait for the disk, for as long as it lives; nothing with a null AttesaDisco.
    class Misura
    {
    public:
        explicit Misura(AttesaDisco* attesa);
        ~Misura();
        Misura(const Misura&) = delete;
        Misura& operator=(const Misura&) = delete;

    private:
        AttesaDisco* attesa;
    };

    // The calls already made and the one under way.
    std::chrono::nanoseconds Totale() const;

private:
    std::atomic<std::int64_t> accumulata{0};
    // When the call under way began, in the steady clock's nanoseconds; 0 between calls.
    std::atomic<std::int64_t> inizio{0};
};

// A read of the data folder for a screen or a chooser.
struct LetturaDisco
{
    // On a thread of its own: it touches only what it owns (no widget, no shared state) and
    // leaves its result where the caller reads it once the read has ended.
    std::function<void(AttesaDisco&)> leggi;
    // For a read that came too late: called on the user-interface thread once it has ended
    // after all, so that the screen may show what it read in place of its placeholder.
    std::function<void()> arrivataTardi;
};

// The reason a screen gives for a file the data folder did not give in time.
inline const QString CartellaNonRisponde = QStringLiteral("la cartella delle fiabe non risponde");

// What the teacher is told when the data folder keeps a read waiting for seconds.
inline const QString TestoCartellaFerma = QStringLiteral(
    "La cartella delle fiabe non risponde: forse la rete della scuola è lenta. Aspetta un momento e riprova.");

// How long a read may wait for the disk before its screen goes on without it.
inline constexpr std::chrono::milliseconds PazienzaDisco{100};

// Runs the reads side by side, each on a thread of its own and never on the decode pool's (a
// stalled share would hold those threads and starve the games), and returns once each has ended
// or has waited for the disk longer than pazienza: true for those that ended. A late read goes
// on by itself; the caller shows its placeholder. While many reads are already late, a new one
// is not started at all and counts as late. allaVolta, when above 0, is how many run at once,
// the late ones not counted.
std::vector<bool> LeggiSenzaBloccare(std::vector<LetturaDisco> letture,
                                     std::chrono::milliseconds pazienza = PazienzaDisco, int allaVolta = 0);

// How long a read that someone asked for may take, such as the tale just chosen: as long as the
// teacher is left before she is told that the folder does not answer.
inline constexpr std::chrono::milliseconds PazienzaChiesta{2000};

// One read that a child or a teacher asked for, with its answer awaited: it is read as by
// LeggiSenzaBloccare, and where it is late the window goes on painting, answering the desktop and
// running its timers until it ends or pazienza has passed (input waits until then, so nothing new
// starts meanwhile); whether it ended in time. A share that is only slow so still gives the file.
bool LeggiAspettando(LetturaDisco lettura, std::chrono::milliseconds pazienza = PazienzaChiesta);

// Whether a folder answers a look at it within pazienza, looked at on a thread of its own.
bool CartellaRisponde(const QString& percorso, std::chrono::milliseconds pazienza);

// The reads left late that have not ended yet, and how long the oldest of them has waited.
int LettureInRitardo();
std::chrono::milliseconds RitardoPiuLungo();

// Whether the teacher has been told of the stall under way, so that one stall is told once
// whoever tells it; a stall ends when its last late read does.
bool StalloDetto();
void SegnaStalloDetto();

// Called whenever LeggiSenzaBloccare leaves a read late: on the caller's thread when that is the
// application's, else on the application's thread soon after.
void QuandoLetturaInRitardo(std::function<void()> avviso);
