// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text_file.h"
#include "tales/tale_reader.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

// Besides "no crash", three properties of the reader are checked on every input: a tale's texts
// hold no line end, the bytes after the eighth line end never change the tale, and reading the
// bytes from a file gives what reading them from memory gives. The file is an anonymous memory
// file, so nothing is written to disk, and it is read through its /proc path as any file is.

namespace {

constexpr int RigheFiaba = 8;
// LeggiRigheFile reads in pieces of this size; padding the front puts a piece boundary among
// the fuzzer's own bytes, where a CR LF split across two pieces can be tried.
constexpr qsizetype Pezzo = 64 * 1024;

int fileMemoria = -1;
QString percorsoMemoria;

[[noreturn]] void Fallisci(const char* perche)
{
    std::fprintf(stderr, "fuzz_tale_reader: %s\n", perche);
    std::abort();
}

bool Uguali(const EsitoFiaba& a, const EsitoFiaba& b)
{
    if (a.fiaba.has_value() != b.fiaba.has_value() || a.errore != b.errore)
        return false;
    if (!a.fiaba)
        return true;
    return a.fiaba->titolo == b.fiaba->titolo && a.fiaba->autore == b.fiaba->autore && a.fiaba->brani == b.fiaba->brani;
}

// Where the eighth line ends, counted independently of the reader: CR LF, CR, LF each end one.
// After a UTF-16 mark they are 16-bit units in the mark's byte order, and so are the characters.
qsizetype FineOttavaRiga(const QByteArray& dati)
{
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(dati[i]); };
    qsizetype passo = 1;
    bool piccolaPrima = false;
    if (dati.size() >= 2 && ((byte(0) == 0xFF && byte(1) == 0xFE) || (byte(0) == 0xFE && byte(1) == 0xFF))) {
        passo = 2;
        piccolaPrima = byte(0) == 0xFF;
    }
    const auto unita = [&](qsizetype i) -> unsigned {
        if (passo == 1)
            return byte(i);
        return piccolaPrima ? byte(i) | byte(i + 1) << 8 : byte(i) << 8 | byte(i + 1);
    };
    int finite = 0;
    for (qsizetype i = passo == 1 ? 0 : 2; i + passo <= dati.size(); i += passo) {
        const unsigned c = unita(i);
        if (c != '\r' && c != '\n')
            continue;
        if (c == '\r' && i + 2 * passo <= dati.size() && unita(i + passo) == '\n')
            i += passo;
        if (++finite == RigheFiaba)
            return i + passo;
    }
    return -1;
}

void ControllaTesti(const EsitoFiaba& esito)
{
    if (!esito.fiaba) {
        if (esito.errore.isEmpty())
            Fallisci("no tale and no reason");
        return;
    }
    if (!esito.errore.isEmpty())
        Fallisci("a tale and a reason");
    QStringList testi = {esito.fiaba->titolo, esito.fiaba->autore};
    for (const QString& brano : esito.fiaba->brani)
        testi.append(brano);
    for (const QString& testo : testi) {
        if (testo.contains(u'\r') || testo.contains(u'\n'))
            Fallisci("a line end inside a text");
    }
}

EsitoFiaba LeggiDaMemoriaComeFile(const QByteArray& dati)
{
    if (ftruncate(fileMemoria, 0) != 0)
        Fallisci("ftruncate");
    for (qsizetype scritti = 0; scritti < dati.size();) {
        const ssize_t n =
            pwrite(fileMemoria, dati.constData() + scritti, static_cast<size_t>(dati.size() - scritti), scritti);
        if (n <= 0)
            Fallisci("pwrite");
        scritti += n;
    }
    return LeggiFileFiaba(percorsoMemoria);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fileMemoria = memfd_create("fuzz_tale_reader", 0);
    if (fileMemoria < 0)
        Fallisci("memfd_create");
    percorsoMemoria = QStringLiteral("/proc/self/fd/%1").arg(fileMemoria);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray dati(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    const EsitoFiaba esito = LeggiFiabaDaByte(dati);
    ControllaTesti(esito);

    if (const qsizetype fine = FineOttavaRiga(dati); fine >= 0 && fine < dati.size()) {
        if (!Uguali(esito, LeggiFiabaDaByte(dati.left(fine))))
            Fallisci("bytes after the eighth line changed the tale");
    }

    // A first byte of 0xF0 or more asks for a padded first line, and the rest of the input is
    // then the content. Rare on purpose: a padded input is a hundred times slower.
    if (size == 0 || data[0] < 0xF0) {
        if (!Uguali(esito, LeggiDaMemoriaComeFile(dati)))
            Fallisci("the file reads differently from the same bytes in memory");
        return 0;
    }
    QByteArray lunghi(Pezzo - (data[0] & 0x0F), 'a');
    lunghi.append(dati.sliced(1));
    if (!Uguali(LeggiFiabaDaByte(lunghi), LeggiDaMemoriaComeFile(lunghi)))
        Fallisci("a line end at a piece boundary reads differently from a file");
    return 0;
}
