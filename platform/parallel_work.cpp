#include "platform/parallel_work.h"

#include <QThreadPool>

#include <algorithm>
#include <condition_variable>
#include <list>
#include <mutex>

namespace {
// Everything the helpers share goes through this lock, and pool tasks carry no data of their own:
// Qt hands a task to its thread in code the thread sanitizer does not see, while this lock it does.
std::mutex Serratura;
std::condition_variable Finito;

struct Lotto
{
    const std::function<void(int)>* lavoro;
    int quanti;
    int prossimo = 0;
    int fatti = 0;
};
// The batches under way, each on the stack of the caller that waits for it. Held under Serratura.
std::list<Lotto*> Lotti;

// A helper takes calls from any batch with calls left; one started after its batch was done finds
// nothing and ends at once.
void Aiuta()
{
    std::unique_lock<std::mutex> chiave(Serratura);
    while (true) {
        const auto aperto = std::find_if(Lotti.begin(), Lotti.end(), [](Lotto* l) { return l->prossimo < l->quanti; });
        if (aperto == Lotti.end())
            return;
        Lotto* lotto = *aperto;
        const int indice = lotto->prossimo++;
        chiave.unlock();
        (*lotto->lavoro)(indice);
        chiave.lock();
        // The batch is still there: its caller waits for every call handed out.
        if (++lotto->fatti == lotto->quanti)
            Finito.notify_all();
    }
}
} // namespace

void EseguiInParallelo(int quanti, const std::function<void(int)>& lavoro)
{
    QThreadPool* vasca = QThreadPool::globalInstance();
    const int aiutanti = std::min(quanti, vasca->maxThreadCount()) - 1;
    if (aiutanti <= 0) {
        for (int k = 0; k < quanti; ++k)
            lavoro(k);
        return;
    }
    Lotto lotto{&lavoro, quanti};
    std::unique_lock<std::mutex> chiave(Serratura);
    const auto posto = Lotti.insert(Lotti.end(), &lotto);
    chiave.unlock();
    for (int a = 0; a < aiutanti; ++a)
        vasca->start(Aiuta);
    // The caller works too, so that the batch ends even while the pool is busy with other tasks.
    chiave.lock();
    while (lotto.prossimo < lotto.quanti) {
        const int indice = lotto.prossimo++;
        chiave.unlock();
        lavoro(indice);
        chiave.lock();
        ++lotto.fatti;
    }
    Finito.wait(chiave, [&] { return lotto.fatti == lotto.quanti; });
    Lotti.erase(posto);
}
