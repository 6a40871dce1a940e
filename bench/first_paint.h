// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>

// Ends the run right after the first paint pass of the window the predicate accepts, and tells
// the harness (bench_processi) how many nanoseconds after it spawned this process that was, and
// the peak resident memory by then. The
// bare window and the program use this same object, so that both stop at the same point.
class SegnaPrimoDisegno : public QObject
{
public:
    explicit SegnaPrimoDisegno(std::function<bool(const QWidget*)> accetta) : accetta(std::move(accetta)) {}

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (!visto && evento->type() == QEvent::Paint && oggetto->isWidgetType()
            && accetta(static_cast<QWidget*>(oggetto)->window())) {
            visto = true;
            // Queued behind the paint pass, which paints every dirty widget and flushes in one go.
            QTimer::singleShot(0, [] {
                timespec ora{};
                clock_gettime(CLOCK_MONOTONIC, &ora);
                const long long adesso = (long long)ora.tv_sec * 1000000000LL + ora.tv_nsec;
                if (const char* partenza = std::getenv("VALDORSA_BENCH_T0"))
                    std::printf("dipinto_ns=%lld\n", adesso - std::atoll(partenza));
                // The peak up to this moment: what the program loads once the window is on the
                // screen (the sound module) runs before the exit below and must not count here.
                if (FILE* stato = std::fopen("/proc/self/status", "r")) {
                    char riga[256];
                    long kb = 0;
                    while (std::fgets(riga, sizeof riga, stato))
                        if (std::sscanf(riga, "VmHWM: %ld kB", &kb) == 1)
                            std::printf("picco_kb=%ld\n", kb);
                    std::fclose(stato);
                }
                std::fflush(stdout);
                // exit() rather than quit(): quit() asks every window to close first, and a
                // screen of the program answers that with its own confirmation box.
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    std::function<bool(const QWidget*)> accetta;
    bool visto = false;
};
