// SPDX-License-Identifier: GPL-3.0-or-later
// A school's share under load, for tests and benchmarks: serves a folder read-only and makes every
// call wait a set time before it answers, or stop answering altogether while told to.
//
//   valdorsa_cartella_lenta SOURCE MOUNTPOINT MILLISECONDS
//
// SIGUSR1 stops every call where it stands (a share that no longer answers); SIGUSR2 lets them go
// on. Each is acknowledged with one byte on standard output, "F" or "R". It runs in the foreground until it is
// unmounted (fusermount3 -u -z MOUNTPOINT) or ends.
#define FUSE_USE_VERSION 31

#include <fuse.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <thread>
#include <unistd.h>

namespace {
std::string sorgente;
int ritardoMs = 0;
std::atomic<bool> fermo{false};

// Each says on standard output that it has taken effect, so that a caller knows that every call
// from then on stalls, or goes on.
void FermaCartella(int)
{
    fermo.store(true);
    [[maybe_unused]] const ssize_t scritti = write(STDOUT_FILENO, "F", 1);
}

void RiprendiCartella(int)
{
    fermo.store(false);
    [[maybe_unused]] const ssize_t scritti = write(STDOUT_FILENO, "R", 1);
}

// Every call waits here first, in small steps: a stalled call looks again every few
// milliseconds (the signal handlers may not wake a condition variable), and gives up when the
// kernel says its caller is gone. A network share lets a killed program go the same way; without
// this, a program whose thread waits here could not end until the share answered.
int Aspetta()
{
    const auto fine = std::chrono::steady_clock::now() + std::chrono::milliseconds(ritardoMs);
    while (std::chrono::steady_clock::now() < fine || fermo.load()) {
        if (fuse_interrupted())
            return -EINTR;
        std::this_thread::sleep_for(std::chrono::milliseconds(std::clamp(ritardoMs, 1, 5)));
    }
    return 0;
}

std::string Vero(const char* percorso)
{
    return sorgente + percorso;
}

void* Inizia(fuse_conn_info*, fuse_config* configurazione)
{
    // Nothing kept by the kernel: every stat, lookup and read comes here and waits.
    configurazione->entry_timeout = 0;
    configurazione->attr_timeout = 0;
    configurazione->negative_timeout = 0;
    configurazione->direct_io = 1;
    configurazione->use_ino = 0;
    return nullptr;
}

int Attributi(const char* percorso, struct stat* attributi, fuse_file_info*)
{
    if (const int interrotta = Aspetta())
        return interrotta;
    return lstat(Vero(percorso).c_str(), attributi) == -1 ? -errno : 0;
}

int Accesso(const char* percorso, int modo)
{
    if (const int interrotta = Aspetta())
        return interrotta;
    if (modo & W_OK)
        return -EROFS;
    return access(Vero(percorso).c_str(), modo) == -1 ? -errno : 0;
}

int Collegamento(const char* percorso, char* destinazione, size_t dimensione)
{
    if (const int interrotta = Aspetta())
        return interrotta;
    const ssize_t letti = readlink(Vero(percorso).c_str(), destinazione, dimensione - 1);
    if (letti == -1)
        return -errno;
    destinazione[letti] = '\0';
    return 0;
}

int Elenca(const char* percorso, void* buffer, fuse_fill_dir_t riempi, off_t, fuse_file_info*, fuse_readdir_flags)
{
    if (const int interrotta = Aspetta())
        return interrotta;
    DIR* cartella = opendir(Vero(percorso).c_str());
    if (!cartella)
        return -errno;
    while (const dirent* voce = readdir(cartella)) {
        struct stat attributi
        {
        };
        attributi.st_ino = voce->d_ino;
        attributi.st_mode = mode_t(voce->d_type) << 12;
        if (riempi(buffer, voce->d_name, &attributi, 0, fuse_fill_dir_flags(0)) != 0)
            break;
    }
    closedir(cartella);
    return 0;
}

int Apri(const char* percorso, fuse_file_info* file)
{
    if (const int interrotta = Aspetta())
        return interrotta;
    if ((file->flags & O_ACCMODE) != O_RDONLY)
        return -EROFS;
    const int descrittore = open(Vero(percorso).c_str(), file->flags);
    if (descrittore == -1)
        return -errno;
    file->fh = static_cast<uint64_t>(descrittore);
    return 0;
}

int Leggi(const char*, char* buffer, size_t dimensione, off_t posizione, fuse_file_info* file)
{
    if (const int interrotta = Aspetta())
        return interrotta;
    const ssize_t letti = pread(static_cast<int>(file->fh), buffer, dimensione, posizione);
    return letti == -1 ? -errno : static_cast<int>(letti);
}

int Rilascia(const char*, fuse_file_info* file)
{
    close(static_cast<int>(file->fh));
    return 0;
}

int Spazio(const char* percorso, struct statvfs* spazio)
{
    if (const int interrotta = Aspetta())
        return interrotta;
    return statvfs(Vero(percorso).c_str(), spazio) == -1 ? -errno : 0;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s SOURCE MOUNTPOINT MILLISECONDS\n", argv[0]);
        return 2;
    }
    char* assoluto = realpath(argv[1], nullptr);
    if (!assoluto) {
        std::perror(argv[1]);
        return 2;
    }
    sorgente = assoluto;
    std::free(assoluto);
    ritardoMs = std::atoi(argv[3]);
    std::signal(SIGUSR1, FermaCartella);
    std::signal(SIGUSR2, RiprendiCartella);

    fuse_operations operazioni{};
    operazioni.init = Inizia;
    operazioni.getattr = Attributi;
    operazioni.access = Accesso;
    operazioni.readlink = Collegamento;
    operazioni.readdir = Elenca;
    operazioni.open = Apri;
    operazioni.read = Leggi;
    operazioni.release = Rilascia;
    operazioni.statfs = Spazio;

    // Foreground, so that the caller holds the process; many threads, so that one stalled call
    // does not hold back the others' delays.
    char nome[] = "valdorsa_cartella_lenta";
    char primoPiano[] = "-f";
    char opzioni[] = "-oro,default_permissions,fsname=cartella_lenta";
    char* argomenti[] = {nome, primoPiano, opzioni, argv[2], nullptr};
    return fuse_main(4, argomenti, &operazioni, nullptr);
}
