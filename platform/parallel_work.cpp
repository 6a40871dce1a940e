// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/parallel_work.h"

#include <QThread>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {
std::atomic<int> Fili{0};

struct Lotto
{
    const std::function<void(int)>* lavoro;
    int quanti;
    int prossimo = 0;
    int fatti = 0;
};

// Threads of our own rather than Qt's pool: Qt hands a task to its thread through locks the
// thread sanitizer cannot see, and every picture decoded would then look raced. They are made
// when first needed and wait, idle, until the end of the program.
class Vasca
{
public:
    ~Vasca()
    {
        {
            const std::lock_guard<std::mutex> chiave(serratura);
            chiusa = true;
        }
        pronto.notify_all();
        for (std::thread& filo : fili)
            filo.join();
    }

    void Esegui(int quanti, const std::function<void(int)>& lavoro, int aiutanti)
    {
        Lotto lotto{&lavoro, quanti};
        std::unique_lock<std::mutex> chiave(serratura);
        while (int(fili.size()) < aiutanti)
            fili.emplace_back([this] { Aiuta(); });
        const auto posto = lotti.insert(lotti.end(), &lotto);
        pronto.notify_all();
        // The caller works too: the batch ends even when every helper is busy with another.
        while (lotto.prossimo < lotto.quanti) {
            const int indice = lotto.prossimo++;
            chiave.unlock();
            lavoro(indice);
            chiave.lock();
            ++lotto.fatti;
        }
        finito.wait(chiave, [&] { return lotto.fatti == lotto.quanti; });
        lotti.erase(posto);
    }

private:
    void Aiuta()
    {
        std::unique_lock<std::mutex> chiave(serratura);
        while (true) {
            const auto aperto =
                std::find_if(lotti.begin(), lotti.end(), [](const Lotto* l) { return l->prossimo < l->quanti; });
            if (aperto == lotti.end()) {
                if (chiusa)
                    return;
                pronto.wait(chiave);
                continue;
            }
            Lotto* lotto = *aperto;
            const int indice = lotto->prossimo++;
            chiave.unlock();
            (*lotto->lavoro)(indice);
            chiave.lock();
            // The batch is still there: its caller waits for every call it handed out.
            if (++lotto->fatti == lotto->quanti)
                finito.notify_all();
        }
    }

    std::mutex serratura;
    std::condition_variable pronto;
    std::condition_variable finito;
    // The batches under way, each on the stack of the caller that waits for it.
    std::list<Lotto*> lotti;
    std::vector<std::thread> fili;
    bool chiusa = false;
};
} // namespace

int FiliParalleli()
{
    const int fili = Fili.load();
    return fili > 0 ? fili : QThread::idealThreadCount();
}

void ImpostaFiliParalleli(int fili)
{
    Fili.store(fili);
}

void EseguiInParallelo(int quanti, const std::function<void(int)>& lavoro)
{
    EseguiInParallelo(quanti, lavoro, FiliParalleli());
}

void EseguiInParallelo(int quanti, const std::function<void(int)>& lavoro, int fili)
{
    const int aiutanti = std::min({quanti, fili, FiliParalleli()}) - 1;
    if (aiutanti <= 0) {
        for (int k = 0; k < quanti; ++k)
            lavoro(k);
        return;
    }
    static Vasca vasca = [] {
#if defined(__GLIBC__)
        // Each thread allocates from a heap of its own, and glibc raises the size from which it
        // hands blocks straight back to the system to the largest block freed so far: a huge
        // picture's decoding buffer (25 MB for 20000 x 20000) would then stay in the heap of
        // whichever thread decoded it, once per thread. Held at glibc's own starting value, every
        // block above it goes back to the system when it is freed.
        mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
        return Vasca();
    }();
    vasca.Esegui(quanti, lavoro, aiutanti);
}
