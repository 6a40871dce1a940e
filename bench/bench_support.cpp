// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/bench_support.h"

#include "app/application.h"
#include "shell/services.h"
#include "shell/shared_state.h"

#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

// The steady clock never steps back, so a difference between two readings cannot be negative. Its
// starting point is arbitrary: one reading alone means nothing.
double OraMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// Two readings can be subtracted only when both come from the same thread, as each thread has its
// own count.
double CpuFiloMs()
{
    timespec ora{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ora);
    return double(ora.tv_sec) * 1e3 + double(ora.tv_nsec) / 1e6;
}

namespace {
// Takes the number out of a line such as "VmRSS:   1234 kB": the key goes, the blanks around the
// rest are trimmed, and the first word, 1234, is converted. Gives -1 if the file does not open or
// has no such line.
qint64 CampoStatus(const char* nome)
{
    QFile stato(QStringLiteral("/proc/self/status"));
    if (!stato.open(QIODevice::ReadOnly))
        return -1;
    // With the colon in the key, a field whose name merely begins with this one does not match.
    const QByteArray chiave = QByteArray(nome) + ':';
    for (const QByteArray& riga : stato.readAll().split('\n')) {
        if (riga.startsWith(chiave))
            return riga.mid(chiave.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}
} // namespace

qint64 RssKb()
{
    return CampoStatus("VmRSS");
}

qint64 PiccoRssKb()
{
    return CampoStatus("VmHWM");
}

bool AzzeraPiccoRss()
{
    // Writing 5 to clear_refs resets the peak resident size (Linux 4.0 and later); it touches no
    // file on disk.
    QFile azzera(QStringLiteral("/proc/self/clear_refs"));
    if (!azzera.open(QIODevice::WriteOnly))
        return false;
    return azzera.write("5") == 1;
}

qint64 TogliDallaCache(const QString& percorso)
{
    const QByteArray nome = QFile::encodeName(percorso);
    const int fd = ::open(nome.constData(), O_RDONLY);
    if (fd < 0)
        return -1;
    // Written pages must reach the disk before the kernel lets them go.
    ::fdatasync(fd);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    // Stays -1 when the file is empty or when its size, mapping or page residency cannot be had,
    // so 0 means that the pages were really counted.
    qint64 residenti = -1;
    struct stat info
    {
    };
    if (::fstat(fd, &info) == 0 && info.st_size > 0) {
        // The mapping exists only because mincore works on mapped addresses; its bytes are not
        // read here, which would bring the pages back into the cache.
        void* mappa = ::mmap(nullptr, size_t(info.st_size), PROT_READ, MAP_SHARED, fd, 0);
        if (mappa != MAP_FAILED) {
            const long pagina = ::sysconf(_SC_PAGESIZE);
            // One byte per page, rounded up: with 4096-byte pages a 4097-byte file needs 2.
            std::vector<unsigned char> vettore(size_t((info.st_size + pagina - 1) / pagina));
            if (::mincore(mappa, size_t(info.st_size), vettore.data()) == 0)
                residenti = std::count_if(vettore.begin(), vettore.end(), [](unsigned char v) { return v & 1; });
            ::munmap(mappa, size_t(info.st_size));
        }
    }
    ::close(fd);
    return residenti;
}

double Mediana(QList<double> valori)
{
    return Percentile(std::move(valori), 0.5);
}

// Interpolates between the two nearest sorted values. For 10, 20, 40 and a quota of 0.9 the
// position is 1.8, so the result is 20 + (40 - 20) * 0.8 = 36. The quota must lie between 0 and 1;
// an empty list gives 0.
double Percentile(QList<double> valori, double quota)
{
    if (valori.isEmpty())
        return 0;
    std::sort(valori.begin(), valori.end());
    const double posto = quota * double(valori.size() - 1);
    const auto sotto = static_cast<qsizetype>(posto);
    // At quota 1 the lower index is already the last, and one more would run past the end.
    const qsizetype sopra = std::min(sotto + 1, valori.size() - 1);
    return valori[sotto] + (valori[sopra] - valori[sotto]) * (posto - double(sotto));
}

double Massimo(const QList<double>& valori)
{
    return valori.isEmpty() ? 0 : *std::max_element(valori.begin(), valori.end());
}

QString Ms(double ms)
{
    return ms < 1 ? QStringLiteral("%1 ms").arg(ms, 0, 'f', 3) : QStringLiteral("%1 ms").arg(ms, 0, 'f', 1);
}

QString Mb(double kb)
{
    return QStringLiteral("%1 MB").arg(kb / 1024.0, 0, 'f', 1);
}

QString Volte(double rapporto)
{
    return QStringLiteral("%1 x").arg(rapporto, 0, 'f', 2);
}

void StampaRisultato(int obiettivo, const QString& cosa, const QString& figura, const QString& base,
                     const QString& rapporto, const QString& limite, Verdetto verdetto)
{
    const char* esito = verdetto == Verdetto::Pass ? "PASS" : verdetto == Verdetto::Miss ? "MISS" : "info";
    // The fields are split by "|" and not escaped, so no text passed in may contain that
    // character.
    std::printf("RISULTATO|%d|%s|%s|%s|%s|%s|%s\n", obiettivo, qUtf8Printable(cosa), qUtf8Printable(figura),
                qUtf8Printable(base), qUtf8Printable(rapporto), qUtf8Printable(limite), esito);
    std::fflush(stdout);
}

ApplicazioneBanco::ApplicazioneBanco(int& argc, char** argv) : QApplication(argc, argv) {}

bool ApplicazioneBanco::notify(QObject* ricevente, QEvent* evento)
{
    // Only outermost deliveries are recorded, since their time already holds the nested ones. The
    // depth is counted even while recording is off, so switching it on inside a handler records
    // nothing until that handler's outermost delivery has returned.
    if (profondita > 0 || !registra) {
        ++profondita;
        const bool esito = QApplication::notify(ricevente, evento);
        --profondita;
        return esito;
    }
    const int tipo = evento->type();
    ++profondita;
    const double inizioCpu = CpuFiloMs();
    const double inizio = OraMs();
    const bool esito = QApplication::notify(ricevente, evento);
    const double fine = OraMs();
    const double fineCpu = CpuFiloMs();
    --profondita;
    consegne.push_back({tipo, fine - inizio, fineCpu - inizioCpu});
    return esito;
}

void ApplicazioneBanco::Registra(bool si)
{
    // The list is emptied on starting and kept on stopping, so the deliveries can be read after
    // Registra(false).
    registra = si;
    if (si)
        consegne.clear();
}

double ApplicazioneBanco::TotaleMs(int tipo) const
{
    double totale = 0;
    for (const Consegna& c : consegne)
        if (c.tipo == tipo)
            totale += c.ms;
    return totale;
}

double ApplicazioneBanco::TotaleCpuMs(int tipo) const
{
    double totale = 0;
    for (const Consegna& c : consegne)
        if (c.tipo == tipo)
            totale += c.cpuMs;
    return totale;
}

OsservaDisegni::OsservaDisegni()
{
    qApp->installEventFilter(this);
}

OsservaDisegni::~OsservaDisegni()
{
    qApp->removeEventFilter(this);
}

void OsservaDisegni::Dimentica()
{
    inCorso.clear();
    finite.clear();
}

bool OsservaDisegni::Dipinta(const QWidget* finestra) const
{
    return finite.contains(finestra);
}

double OsservaDisegni::OraUltimoDisegno(const QWidget* finestra) const
{
    return finite.value(finestra, -1);
}

bool OsservaDisegni::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (evento->type() == QEvent::Paint && oggetto->isWidgetType()) {
        // Paint events reach child widgets too; window() gathers them under their top-level
        // window.
        inCorso.insert(static_cast<QWidget*>(oggetto)->window());
        if (!segnalato) {
            segnalato = true;
            // Queued behind the paint pass, which paints every dirty widget and flushes in one go.
            QTimer::singleShot(0, this, [this] {
                // Cleared first, so that the next paint queues a timer for its own pass.
                segnalato = false;
                const double ora = OraMs();
                for (const QWidget* finestra : std::as_const(inCorso))
                    finite.insert(finestra, ora);
                inCorso.clear();
            });
        }
    }
    return false;
}

double MisuraFinoAlDisegno(const std::function<QWidget*()>& azione, int attesaMassimaMs)
{
    // Must exist before the action runs, or a paint during the action would be missed.
    OsservaDisegni osserva;
    const double inizio = OraMs();
    QWidget* finestra = azione();
    if (!finestra)
        return -1;
    const QWidget* cima = finestra->window();
    QEventLoop ciclo;
    QTimer controllo;
    // Only ends the wait: the figure is the time the paint pass itself noted.
    controllo.setTimerType(Qt::PreciseTimer);
    controllo.setInterval(1);
    QObject::connect(&controllo, &QTimer::timeout, &ciclo, [&] {
        if (osserva.Dipinta(cima) || OraMs() - inizio > attesaMassimaMs)
            ciclo.quit();
    });
    controllo.start();
    // An action that runs events itself may have had its window painted already. The time allowed
    // counts from before the action, and is checked only at the timer's ticks.
    if (!osserva.Dipinta(cima))
        ciclo.exec();
    if (!osserva.Dipinta(cima))
        return -1;
    return osserva.OraUltimoDisegno(cima) - inizio;
}

// With 0 the body still runs once.
void Assesta(int ms)
{
    const double fine = OraMs() + ms;
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // processEvents can leave deferred deletions queued, so they are sent explicitly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } while (OraMs() < fine);
}

void SuonoCronometrato::SuonaWav(const QString& percorso)
{
    // The switch counters are read outside the two clocks, so that their own cost stays out of the
    // times.
    rusage prima{};
    getrusage(RUSAGE_THREAD, &prima);
    const double inizioCpu = CpuFiloMs();
    const double inizio = OraMs();
    vero.SuonaWav(percorso);
    const double ms = OraMs() - inizio;
    const double cpuMs = CpuFiloMs() - inizioCpu;
    rusage dopo{};
    getrusage(RUSAGE_THREAD, &dopo);
    avvii.append(
        {ms, cpuMs, !sentiti.contains(percorso), dopo.ru_nvcsw - prima.ru_nvcsw, dopo.ru_nivcsw - prima.ru_nivcsw});
    // Added only after the record is made, or no start would count as the file's first.
    sentiti.insert(percorso);
}

ServiziBanco::ServiziBanco(const QString& cartellaDati)
{
    cartella.percorso = cartellaDati;
    // A fixed seed, so that each run draws from the same sequence.
    casuale.Semina(20240611);
    // The shared services point at this object's members, so it must outlive every use of them.
    Servizi& servizi = Piattaforma();
    servizi.dialoghi = &dialoghi;
    servizi.suono = &suono;
    servizi.casuale = &casuale;
    servizi.cartella = &cartella;
    servizi.termina = [] {};
    Stato() = StatoCondiviso{};
    Stato().NomeFont = QStringLiteral("arial");
    Stato().DimensioneFont = 9;
    RegistraSchermi();
}

ServiziBanco::~ServiziBanco()
{
    // The windows are deleted while the services still stand; only then are the pointers to this
    // object's members cleared.
    for (QWidget* finestra : QApplication::topLevelWidgets())
        finestra->deleteLater();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Piattaforma() = Servizi{};
}
