// SPDX-License-Identifier: GPL-3.0-or-later
#include "authoring/tale_archive.h"

#include "authoring/picture_original.h"
#include "authoring/trash.h"
#include "authoring/whole_files.h"
#include "platform/data_file.h"
#include "platform/error_reason.h"
#include "platform/picture.h"
#include "platform/wav_check.h"
#include "tales/tale_reader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

#include <zip.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <vector>

namespace {
// libzip's own texts are English: a teacher reads the system's reason where there is one, and
// otherwise that the archive is damaged.
QString MotivoZip(zip_error_t* errore)
{
    if (zip_error_system_type(errore) == ZIP_ET_SYS)
        return MotivoItaliano(zip_error_code_system(errore));
    return QStringLiteral("l'archivio è guasto");
}

QString MegaByte(qint64 byte)
{
    return QStringLiteral("%1 MB")
        .arg(double(byte) / (1024 * 1024), 0, 'f', 1)
        .replace(QLatin1Char('.'), QLatin1Char(','));
}

// An exported tale is a few megabytes; these leave room for large photos and stop an archive
// that would fill the disk or the memory.
constexpr qint64 MassimoArchivio = 160LL * 1024 * 1024;
constexpr qint64 MassimoTesto = 1024 * 1024;
constexpr qint64 MassimoDisegno = 24LL * 1024 * 1024;
constexpr qint64 MassimoTotale = 128LL * 1024 * 1024;
// A cut is one line of four numbers.
constexpr qint64 MassimoRitaglio = 256;
// Eight files, the seven recordings of the teacher's voice, the seven originals with their cuts
// and the five folders they go in.
constexpr zip_int64_t MassimoVoci = 34;
// The reader builds and checks every entry of the directory as it opens the archive, tens of
// seconds and megabytes for a hundred thousand, so a count past this is refused from the
// directory's end record first.
constexpr quint64 MassimoVociDichiarate = 1000;

struct ChiudiArchivio
{
    void operator()(zip_t* archivio) const { zip_discard(archivio); }
};
using Archivio = std::unique_ptr<zip_t, ChiudiArchivio>;

struct ChiudiFileArchivio
{
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

struct LiberaSorgente
{
    void operator()(zip_source_t* sorgente) const { zip_source_free(sorgente); }
};

EsitoLetturaArchivio Rifiuta(const QString& perche)
{
    return {std::nullopt, perche};
}

QString NonArchivio()
{
    return QStringLiteral("il file non è una fiaba in un file solo (non è un archivio ZIP leggibile)");
}

QString TroppeVoci(quint64 voci)
{
    return QStringLiteral("l'archivio ha %1 voci, ma una fiaba ne ha al massimo %2 (i suoi file e le loro cartelle)")
        .arg(voci)
        .arg(MassimoVoci);
}

// The most entries any end record of the directory in the archive's tail claims, taking the 64-bit
// record where one stands before it. Every record whose directory would fit before it counts, as
// the reader may take any of them.
quint64 VociDichiarate(const QByteArray& dati)
{
    constexpr qsizetype Fine = 22; // the end record without its comment
    constexpr qsizetype Localizzatore = 20; // the record before it that says where the 64-bit one is
    constexpr qsizetype Fine64 = 56;
    constexpr quint64 Segnaposto = 0xFFFF; // "see the 64-bit record"
    if (dati.size() < Fine)
        return 0;
    const auto u16 = [&](qsizetype i) { return quint64(qFromLittleEndian<quint16>(dati.constData() + i)); };
    const auto u32 = [&](qsizetype i) { return quint64(qFromLittleEndian<quint32>(dati.constData() + i)); };
    const auto u64 = [&](qsizetype i) { return qFromLittleEndian<quint64>(dati.constData() + i); };
    const auto firma = [&](qsizetype i, const char* quale) { return dati.mid(i, 4) == QByteArrayView(quale, 4); };
    quint64 voci = 0;
    const qsizetype primo = std::max<qsizetype>(0, dati.size() - Fine - 0xFFFF);
    for (qsizetype i = dati.lastIndexOf("PK\x05\x06", dati.size() - Fine); i >= primo;
         i = i > 0 ? dati.lastIndexOf("PK\x05\x06", i - 1) : -1) {
        const qsizetype l = i - Localizzatore;
        bool con64 = false;
        if (l >= Fine64 && firma(l, "PK\x06\x07")) {
            const quint64 dove = u64(l + 8);
            con64 = dove <= quint64(l - Fine64) && firma(qsizetype(dove), "PK\x06\x06");
            if (con64)
                voci = std::max(voci, u64(qsizetype(dove) + 32));
        }
        if ((!con64 || u16(i + 10) != Segnaposto) && u32(i + 16) + u32(i + 12) <= quint64(i))
            voci = std::max(voci, u16(i + 10));
    }
    return voci;
}

QString NomeVoce(const char* nome)
{
    return QString::fromUtf8(nome);
}

// Only the folders the entries go in may stand as entries of their own.
bool CartellaAmmessa(const QString& nome)
{
    return nome == FileDati::Fiabe().Relativo() || nome == FileDati::Disegni().Relativo()
           || nome == FileDati::Fotografie().Relativo() || nome == FileDati::Voci().Relativo()
           || nome == FileDati::Originali().Relativo();
}

bool VoceDiRitaglio(const QString& nome)
{
    return nome.startsWith(FileDati::Originali().Relativo()) && !nome.endsWith(FileDati::EstensioneDisegno());
}

// Whether the entry goes in the tales' folder.
bool VoceDiFiaba(const QString& nome)
{
    return nome.startsWith(FileDati::Fiabe().Relativo());
}

// Why the entry's name can never be written safely; empty when it can be looked at further.
QString MotivoNome(const QString& nome)
{
    if (nome.isEmpty())
        return QStringLiteral("l'archivio ha un file senza nome");
    if (nome.startsWith(QLatin1Char('/')) || (nome.size() > 1 && nome.at(1) == QLatin1Char(':')))
        return QStringLiteral("il file \"%1\" dell'archivio ha un percorso assoluto").arg(nome);
    if (nome.contains(QLatin1Char('\\')))
        return QStringLiteral(
                   "il file \"%1\" dell'archivio ha nel nome una barra rovesciata, come i percorsi di Windows")
            .arg(nome);
    const QStringList pezzi = nome.split(QLatin1Char('/'));
    for (const QString& pezzo : pezzi)
        if (pezzo == QLatin1String("..") || pezzo == QLatin1String("."))
            return QStringLiteral("il file \"%1\" dell'archivio esce dalla sua cartella con \"..\" o \".\"").arg(nome);
    if (nome.contains(QChar(0)) || std::any_of(nome.cbegin(), nome.cend(), [](QChar c) { return c.unicode() < 0x20; }))
        return QStringLiteral("il file \"%1\" dell'archivio ha caratteri di controllo nel nome").arg(nome);
    return {};
}

// Why the entry is not a plain file; empty when it is. Only a Unix maker records the kind of file.
QString MotivoTipo(zip_t* archivio, zip_uint64_t indice, const QString& nome)
{
    zip_uint8_t sistema = 0;
    zip_uint32_t attributi = 0;
    if (zip_file_get_external_attributes(archivio, indice, 0, &sistema, &attributi) != 0)
        return QStringLiteral("non riesco a leggere che tipo di file è \"%1\" nell'archivio").arg(nome);
    if (sistema != ZIP_OPSYS_UNIX)
        return {};
    const mode_t modo = static_cast<mode_t>(attributi >> 16);
    const mode_t tipo = modo & S_IFMT;
    // A folder is judged by its name, as every other entry is.
    if (tipo == 0 || tipo == S_IFREG || tipo == S_IFDIR)
        return {};
    if (tipo == S_IFLNK)
        return QStringLiteral("il file \"%1\" dell'archivio è un collegamento a un altro file").arg(nome);
    return QStringLiteral("il file \"%1\" dell'archivio è un file di dispositivo, non un file normale").arg(nome);
}

// An entry of the archive as its directory describes it.
struct VoceArchivio
{
    zip_uint64_t indice = 0;
    QString nome;
    zip_uint64_t dimensione = 0;
};

// Opens the archive over dati, which must outlive it. Why it cannot be opened, or nothing.
QString ApriArchivio(const QByteArray& dati, Archivio& archivio)
{
    if (dati.size() > MassimoArchivio)
        return QStringLiteral("il file è troppo grande per essere una fiaba (più di %1 MB)")
            .arg(MassimoArchivio / (1024 * 1024));
    if (const quint64 voci = VociDichiarate(dati); voci > MassimoVociDichiarate)
        return TroppeVoci(voci);
    zip_error_t errore;
    zip_error_init(&errore);
    // The buffer is read in place.
    std::unique_ptr<zip_source_t, LiberaSorgente> sorgente(
        zip_source_buffer_create(dati.constData(), zip_uint64_t(dati.size()), 0, &errore));
    if (!sorgente) {
        zip_error_fini(&errore);
        return NonArchivio();
    }
    archivio.reset(zip_open_from_source(sorgente.get(), ZIP_RDONLY | ZIP_CHECKCONS, &errore));
    const int codice = zip_error_code_zip(&errore);
    zip_error_fini(&errore);
    if (!archivio) {
        // The reader refuses these two as it opens the archive.
        if (codice == ZIP_ER_INCONS)
            return QStringLiteral("l'archivio è incoerente: le sue voci dicono di sé cose diverse in punti "
                                  "diversi (nomi, dimensioni)");
        if (codice == ZIP_ER_EXISTS)
            return QStringLiteral("nell'archivio lo stesso nome compare due volte");
        return NonArchivio();
    }
    // From here the archive owns the source.
    sorgente.release();
    return {};
}

// Looks at entry indice by its directory alone: why it can never be part of a tale, or nothing.
// A folder the entries may go in is left with a name ending in '/'.
QString GuardaVoce(zip_t* archivio, zip_uint64_t indice, VoceArchivio& voce)
{
    zip_stat_t stato;
    zip_stat_init(&stato);
    if (zip_stat_index(archivio, indice, 0, &stato) != 0 || !(stato.valid & ZIP_STAT_NAME)
        || !(stato.valid & ZIP_STAT_SIZE))
        return NonArchivio();
    const QString nome = NomeVoce(stato.name);
    if (const QString motivo = MotivoNome(nome); !motivo.isEmpty())
        return motivo;
    if (const QString motivo = MotivoTipo(archivio, indice, nome); !motivo.isEmpty())
        return motivo;
    if ((stato.valid & ZIP_STAT_ENCRYPTION_METHOD) && stato.encryption_method != ZIP_EM_NONE)
        return QStringLiteral("il file \"%1\" dell'archivio è protetto da una password").arg(nome);
    voce = {indice, nome, stato.size};
    if (nome.endsWith(QLatin1Char('/')))
        return CartellaAmmessa(nome) ? QString()
                                     : QStringLiteral("la cartella \"%1\" non fa parte di una fiaba").arg(nome);
    const qint64 massimo = VoceDiFiaba(nome) ? MassimoTesto : VoceDiRitaglio(nome) ? MassimoRitaglio : MassimoDisegno;
    if (stato.size > zip_uint64_t(massimo))
        return QStringLiteral("il file \"%1\" dell'archivio è troppo grande (%2, al massimo %3)")
            .arg(nome, MegaByte(qint64(std::min<zip_uint64_t>(stato.size, zip_uint64_t(INT64_MAX)))),
                 MegaByte(massimo));
    return {};
}

// The file entries of the archive, names first: the tale file gives the base name every other
// entry must carry. Why the archive is refused, or nothing.
QString ElencaVoci(zip_t* archivio, QList<VoceArchivio>& file)
{
    const zip_int64_t voci = zip_get_num_entries(archivio, 0);
    if (voci <= 0)
        return QStringLiteral("l'archivio è vuoto");
    if (voci > MassimoVoci)
        return TroppeVoci(quint64(voci));
    qint64 totale = 0;
    for (zip_int64_t i = 0; i < voci; ++i) {
        VoceArchivio voce;
        if (const QString motivo = GuardaVoce(archivio, zip_uint64_t(i), voce); !motivo.isEmpty())
            return motivo;
        if (voce.nome.endsWith(QLatin1Char('/')))
            continue;
        totale += qint64(voce.dimensione);
        if (totale > MassimoTotale)
            return QStringLiteral("l'archivio diventerebbe più grande di %1 MB").arg(MassimoTotale / (1024 * 1024));
        file.append(voce);
    }
    return {};
}

// The file title of the archive's one tale file. Why there is not exactly one, or nothing.
QString TrovaTitoloFile(const QList<VoceArchivio>& file, QString& titoloFile)
{
    const qsizetype cartella = FileDati::Fiabe().Relativo().size();
    for (const VoceArchivio& voce : file) {
        if (!VoceDiFiaba(voce.nome))
            continue;
        const QString titolo = voce.nome.mid(cartella);
        if (!titoloFile.isEmpty())
            return QStringLiteral("l'archivio contiene più di una fiaba");
        if (titolo.contains(QLatin1Char('/')) || titolo.startsWith(QLatin1Char('.')) || !FileDati::NomeDiFiaba(titolo)
            || titolo.size() <= 4)
            return QStringLiteral("il file \"%1\" dell'archivio non è un file di fiaba che il programma elencherebbe")
                .arg(voce.nome);
        titoloFile = titolo;
    }
    if (titoloFile.isEmpty())
        return QStringLiteral("nell'archivio non c'è nessun file di fiaba nella cartella TESTI");
    return {};
}

// The bytes of the entry, which must be as many as its directory says. Why they cannot be had, or nothing.
QString LeggiVoce(zip_t* archivio, const VoceArchivio& voce, QByteArray& byte)
{
    // One byte more than the entry claims: an entry that holds more is caught without reading it all.
    std::unique_ptr<zip_file_t, ChiudiFileArchivio> letto(zip_fopen_index(archivio, voce.indice, 0));
    if (!letto)
        return QStringLiteral("non riesco a leggere il file \"%1\" dell'archivio (%2)")
            .arg(voce.nome, MotivoZip(zip_get_error(archivio)));
    byte = QByteArray(qsizetype(voce.dimensione) + 1, Qt::Uninitialized);
    qint64 presi = 0;
    while (presi < byte.size()) {
        const zip_int64_t n = zip_fread(letto.get(), byte.data() + presi, zip_uint64_t(byte.size() - presi));
        if (n < 0)
            return QStringLiteral("il file \"%1\" dell'archivio è guasto (%2)")
                .arg(voce.nome, MotivoZip(zip_file_get_error(letto.get())));
        if (n == 0)
            break;
        presi += n;
    }
    if (presi != qint64(voce.dimensione))
        return QStringLiteral("il file \"%1\" dell'archivio è più corto di quanto l'archivio dice").arg(voce.nome);
    byte.truncate(presi);
    return {};
}

// Why the bytes of the entry are not what the program can show, or nothing.
QString MotivoContenuto(const QString& nome, const QString& titoloFile, bool eFiaba, const QByteArray& byte)
{
    if (nome.startsWith(FileDati::Voci().Relativo()))
        return WavRiproducibile(byte) ? QString()
                                      : QStringLiteral("la registrazione \"%1\" non è un file WAV che il programma sa "
                                                       "suonare (PCM a 8 o 16 bit, mono o stereo)")
                                            .arg(nome);
    if (VoceDiRitaglio(nome))
        return LeggiRitaglio(byte, QSize(LatoOriginale, LatoOriginale))
                   ? QString()
                   : QStringLiteral("il file \"%1\" dell'archivio "
                                    "non dice che parte della foto "
                                    "tenere")
                         .arg(nome);
    if (eFiaba)
        return LeggiFiabaDaByte(byte).fiaba ? QString()
                                            : QStringLiteral("la fiaba \"%1\" non ha le otto righe di una fiaba: il "
                                                             "titolo, l'autore e sei parti")
                                                  .arg(titoloFile);
    const EsitoDisegno disegno = CaricaDisegnoDaByte(nome, byte);
    if (!disegno.disegno)
        return QStringLiteral("il disegno \"%1\" non si può mostrare: %2").arg(nome, disegno.errore);
    if (DisegnoTroncato(*disegno.disegno))
        return QStringLiteral("il disegno \"%1\" è tagliato: il file finisce prima della fine del disegno, che "
                              "nei giochi si vedrebbe in parte grigio")
            .arg(nome);
    return {};
}

// Why the originals of an archive cannot be kept, or nothing: each must come with its cut, and the
// cut must lie inside it. In pairs, as OriginaliDellaFiaba names them.
QString ControllaOriginali(const QList<FileArchivio>& originali)
{
    for (qsizetype i = 0; i + 1 < originali.size(); i += 2) {
        const FileArchivio& foto = originali[i];
        const FileArchivio& ritaglio = originali[i + 1];
        if (foto.relativo.isEmpty() && ritaglio.relativo.isEmpty())
            continue;
        if (foto.relativo.isEmpty() || ritaglio.relativo.isEmpty())
            return QStringLiteral("nell'archivio c'è \"%1\" senza il file che lo accompagna")
                .arg(foto.relativo.isEmpty() ? ritaglio.relativo : foto.relativo);
        const EsitoDisegno letta = CaricaDisegnoDaByte(foto.relativo, foto.dati);
        if (!letta.disegno || !LeggiRitaglio(ritaglio.dati, letta.disegno->Dimensione()))
            return QStringLiteral("il file \"%1\" dell'archivio dice di tenere una parte che non sta nella foto "
                                  "\"%2\"")
                .arg(ritaglio.relativo, foto.relativo);
    }
    return {};
}

// Reads every file entry of the tale titoloFile into contenuto, the tale file first, then the six
// pictures in order, then the photo, the recordings and the originals. Why the archive is refused,
// or nothing.
QString RaccogliFile(zip_t* archivio, const QList<VoceArchivio>& file, const QString& titoloFile,
                     ContenutoArchivio& contenuto)
{
    const QString base = *NomeBaseFiaba(titoloFile);
    QStringList attesi;
    for (int k = 1; k <= 6; ++k)
        attesi << FileDati::Disegno(base, k).Relativo();
    const QString foto = FileDati::Fotografia(base).Relativo();
    const QString fiaba = FileDati::FileFiaba(titoloFile).Relativo();
    QStringList registrazioni;
    for (int k = 0; k <= 6; ++k)
        registrazioni << FileDati::Voce(base, k).Relativo();
    const QStringList originali = OriginaliDellaFiaba(base);

    contenuto.titoloFile = titoloFile;
    QList<FileArchivio> disegni(6);
    QList<FileArchivio> voci(7);
    QList<FileArchivio> tenuti(originali.size());
    std::optional<FileArchivio> fotografia;
    for (const VoceArchivio& voce : file) {
        const qsizetype posto = attesi.indexOf(voce.nome);
        const qsizetype registrata = registrazioni.indexOf(voce.nome);
        const qsizetype originale = originali.indexOf(voce.nome);
        const bool eFiaba = voce.nome == fiaba;
        if (posto < 0 && registrata < 0 && originale < 0 && voce.nome != foto && !eFiaba)
            return QStringLiteral(
                       "il file \"%1\" dell'archivio non è un file che il programma cerca per la fiaba \"%2\"")
                .arg(voce.nome, titoloFile);
        if ((posto >= 0 && !disegni[posto].relativo.isEmpty()) || (voce.nome == foto && fotografia)
            || (registrata >= 0 && !voci[registrata].relativo.isEmpty())
            || (originale >= 0 && !tenuti[originale].relativo.isEmpty()))
            return QStringLiteral("il file \"%1\" dell'archivio compare due volte").arg(voce.nome);
        QByteArray byte;
        if (const QString motivo = LeggiVoce(archivio, voce, byte); !motivo.isEmpty())
            return motivo;
        if (const QString motivo = MotivoContenuto(voce.nome, titoloFile, eFiaba, byte); !motivo.isEmpty())
            return motivo;
        if (eFiaba)
            contenuto.file.append({voce.nome, byte});
        else if (posto >= 0)
            disegni[posto] = {voce.nome, byte};
        else if (registrata >= 0)
            voci[registrata] = {voce.nome, byte};
        else if (originale >= 0)
            tenuti[originale] = {voce.nome, byte};
        else
            fotografia = FileArchivio{voce.nome, byte};
    }
    for (int k = 0; k < 6; ++k)
        if (disegni[k].relativo.isEmpty())
            return QStringLiteral("nell'archivio manca il disegno \"%1\"").arg(attesi.at(k));
    contenuto.file += disegni;
    if (fotografia)
        contenuto.file.append(*fotografia);
    if (const QString motivo = ControllaOriginali(tenuti); !motivo.isEmpty())
        return motivo;
    for (const QList<FileArchivio>* altri : {&voci, &tenuti})
        for (const FileArchivio& altro : *altri)
            if (!altro.relativo.isEmpty())
                contenuto.file.append(altro);
    return {};
}

// The originals of the tale's pictures and photo that are kept with their cuts, in pairs.
QList<FileDati> OriginaliDaEsportare(const QString& cartellaDati, const QString& base)
{
    QList<FileDati> coppie;
    QList<FileDati> disegni;
    for (int k = 1; k <= 6; ++k)
        disegni << FileDati::Disegno(base, k);
    disegni << FileDati::Fotografia(base);
    for (const FileDati& disegno : disegni) {
        const FileDati originale = FileDati::Originale(disegno);
        const FileDati ritaglio = FileDati::RitaglioOriginale(disegno);
        if (QFileInfo(originale.In(cartellaDati)).isFile() && QFileInfo(ritaglio.In(cartellaDati)).isFile())
            coppie << originale << ritaglio;
    }
    return coppie;
}

// Reads the tale file, the six pictures and, when there is one, the photo of the tale titoloFile,
// and checks that a colleague's program can show them. Why the tale cannot go out, or nothing.
QString LeggiDaEsportare(const QString& cartellaDati, const QString& titoloFile, bool conOriginali,
                         QList<FileArchivio>& file)
{
    const std::optional<QString> base = NomeBaseFiaba(titoloFile);
    const FileDati fiaba = FileDati::FileFiaba(titoloFile);
    if (!base || titoloFile.contains(QLatin1Char('/')) || !QFileInfo(fiaba.In(cartellaDati)).isFile())
        return QStringLiteral("Non trovo la fiaba \"%1\" nella cartella TESTI.").arg(titoloFile);
    QList<FileDati> daLeggere{fiaba};
    for (int k = 1; k <= 6; ++k)
        daLeggere << FileDati::Disegno(*base, k);
    if (const FileDati foto = FileDati::Fotografia(*base); QFileInfo(foto.In(cartellaDati)).isFile())
        daLeggere << foto;
    // The teacher's recordings travel with the tale, those she made.
    for (int k = 0; k <= 6; ++k)
        if (const FileDati voce = FileDati::Voce(*base, k); QFileInfo(voce.In(cartellaDati)).isFile())
            daLeggere << voce;
    if (conOriginali)
        daLeggere << OriginaliDaEsportare(cartellaDati, *base);

    for (const FileDati& letto : daLeggere) {
        QFile f(letto.In(cartellaDati));
        errno = 0;
        if (!f.open(QIODevice::ReadOnly))
            return QStringLiteral("Non esporto \"%1\": non riesco a leggere \"%2\" (%3). Controlla la "
                                  "cartella con valdorsa-autore --controlla.")
                .arg(titoloFile, letto.Relativo(), MotivoItaliano(f.error(), errno));
        file.append({letto.Relativo(), f.readAll()});
    }
    // Only what a colleague's program can show goes out.
    if (!LeggiFiabaDaByte(file.constFirst().dati).fiaba)
        return QStringLiteral("Non esporto \"%1\": non ha le otto righe di una fiaba.").arg(titoloFile);
    for (qsizetype i = 1; i < file.size(); ++i) {
        // An original goes out as it is kept: the import checks it against its cut.
        if (file[i].relativo.startsWith(FileDati::Originali().Relativo()))
            continue;
        if (file[i].relativo.startsWith(FileDati::Voci().Relativo())) {
            if (!WavRiproducibile(file[i].dati))
                return QStringLiteral("Non esporto \"%1\": la registrazione \"%2\" non è un file WAV che il "
                                      "programma sa suonare.")
                    .arg(titoloFile, file[i].relativo);
            continue;
        }
        if (const EsitoDisegno d = CaricaDisegnoDaByte(file[i].relativo, file[i].dati); !d.disegno)
            return QStringLiteral("Non esporto \"%1\": il disegno \"%2\" non si può mostrare (%3).")
                .arg(titoloFile, file[i].relativo, d.errore);
    }
    return {};
}

// Adds the files to the archive, each a plain file; the buffers in file must live until the archive
// is closed. What went wrong, or nothing.
QString AggiungiFile(zip_t* archivio, const QList<FileArchivio>& file)
{
    for (const FileArchivio& f : file) {
        zip_source_t* dati = zip_source_buffer(archivio, f.dati.constData(), zip_uint64_t(f.dati.size()), 0);
        const zip_int64_t indice =
            dati ? zip_file_add(archivio, f.relativo.toUtf8().constData(), dati, ZIP_FL_ENC_UTF_8) : -1;
        if (indice < 0) {
            if (dati)
                zip_source_free(dati);
            return QStringLiteral("Non riesco a mettere \"%1\" nell'archivio (%2).")
                .arg(f.relativo, MotivoZip(zip_get_error(archivio)));
        }
        zip_file_set_external_attributes(archivio, zip_uint64_t(indice), 0, ZIP_OPSYS_UNIX,
                                         zip_uint32_t(S_IFREG | 0644) << 16);
        // Pictures are JPEG already: deflating them again only costs time.
        if (!VoceDiFiaba(f.relativo))
            zip_set_file_compression(archivio, zip_uint64_t(indice), ZIP_CM_STORE, 0);
    }
    return {};
}

// The whole archive just written into memoria. What went wrong, or nothing.
QString LeggiMemoria(zip_source_t* memoria, QByteArray& byte)
{
    const QString nonLetto = QStringLiteral("Non riesco a leggere l'archivio appena fatto.");
    zip_stat_t stato;
    zip_stat_init(&stato);
    if (zip_source_stat(memoria, &stato) != 0 || !(stato.valid & ZIP_STAT_SIZE) || zip_source_open(memoria) != 0)
        return nonLetto;
    byte.resize(qsizetype(stato.size));
    const zip_int64_t letti = zip_source_read(memoria, byte.data(), zip_uint64_t(byte.size()));
    zip_source_close(memoria);
    return letti == qint64(byte.size()) ? QString() : nonLetto;
}

// Makes the archive of the files in memory. What went wrong, or nothing.
QString CreaArchivio(const QList<FileArchivio>& file, QByteArray& byte)
{
    const QString nonPreparato = QStringLiteral("Non riesco a preparare l'archivio.");
    zip_error_t errore;
    zip_error_init(&errore);
    zip_source_t* memoria = zip_source_buffer_create(nullptr, 0, 0, &errore);
    zip_error_fini(&errore);
    if (!memoria)
        return nonPreparato;
    // Kept past zip_close, which writes the archive into it.
    zip_source_keep(memoria);
    std::unique_ptr<zip_source_t, LiberaSorgente> custode(memoria);
    zip_error_init(&errore);
    zip_t* archivio = zip_open_from_source(memoria, ZIP_TRUNCATE, &errore);
    zip_error_fini(&errore);
    if (!archivio)
        return nonPreparato;
    if (const QString motivo = AggiungiFile(archivio, file); !motivo.isEmpty()) {
        zip_discard(archivio);
        return motivo;
    }
    if (zip_close(archivio) != 0) {
        const QString motivo =
            QStringLiteral("Non riesco a chiudere l'archivio (%1).").arg(MotivoZip(zip_get_error(archivio)));
        zip_discard(archivio);
        return motivo;
    }
    return LeggiMemoria(memoria, byte);
}

// Writes the archive whole to destinazione, or leaves it as it was. What went wrong, or nothing.
QString ScriviArchivio(const QString& destinazione, const QByteArray& byte)
{
    QSaveFile uscita(destinazione);
    errno = 0;
    // Flushed first: commit() does not report a full disk met while emptying Qt's buffer, and
    // would put an empty archive in place.
    if (!uscita.open(QIODevice::WriteOnly) || uscita.write(byte) != byte.size() || !uscita.flush() || !uscita.commit())
        return QStringLiteral("Non posso scrivere \"%1\" (%2). Controlla di poter scrivere in quella "
                              "cartella e che il disco non sia pieno.")
            .arg(QDir::toNativeSeparators(destinazione), MotivoItaliano(uscita.error(), errno));
    return {};
}

// The folders the files would go in that are not there yet, the deepest first.
QStringList CartelleMancanti(const QDir& cartella, const QList<FileArchivio>& file)
{
    QStringList mancanti;
    const QString radice = QDir::cleanPath(cartella.absolutePath());
    for (const FileArchivio& f : file) {
        for (QString dove = QFileInfo(cartella.absoluteFilePath(f.relativo)).path(); dove.size() > radice.size();
             dove = QFileInfo(dove).path()) {
            const QFileInfo info(dove);
            if (!info.exists() && !info.isSymLink() && !mancanti.contains(dove))
                mancanti << dove;
        }
    }
    std::sort(mancanti.begin(), mancanti.end(),
              [](const QString& a, const QString& b) { return a.count(QLatin1Char('/')) > b.count(QLatin1Char('/')); });
    return mancanti;
}

// Removes those of the folders an import made that it left empty. A folder holding anything, or
// that is now a link, stays: rmdir takes neither.
void TogliCartelleVuote(const QStringList& cartelle)
{
    for (const QString& dove : cartelle)
        QDir().rmdir(dove);
}

// Why the files cannot be written where they go, or nothing: what stands there must be a file,
// and no name may differ from one there only in case. The files there already in esistenti.
QString FileInIngombro(const QDir& cartella, const QString& nome, const QList<FileArchivio>& file,
                       QStringList& esistenti)
{
    for (const FileArchivio& f : file) {
        const QFileInfo dove(cartella.filePath(f.relativo));
        if (dove.exists() || dove.isSymLink()) {
            if (!dove.isFile() || dove.isSymLink())
                return QStringLiteral("Non importo \"%1\": al posto di \"%2\" c'è qualcosa che non è un file. Non ho "
                                      "scritto niente.")
                    .arg(nome, f.relativo);
            esistenti << f.relativo;
            continue;
        }
        // On a school's FAT stick or a Windows share LUPO1.jpg and lupo1.jpg are one file.
        const QStringList vicini = QDir(dove.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
        for (const QString& vicino : vicini)
            if (FileDati::StessoNomeSenzaMaiuscole(vicino, dove.fileName()))
                return QStringLiteral("Non importo \"%1\": nella cartella c'è già \"%2\", che si distingue da \"%3\" "
                                      "solo per le maiuscole. Rinomina uno dei due. Non ho scritto niente.")
                    .arg(nome, vicino, dove.fileName());
    }
    return {};
}

// The originals of the tale that the archive does not bring: left, they would stand beside
// pictures that are not cut from them.
QStringList OriginaliCheNonArrivano(const ContenutoArchivio& contenuto)
{
    QStringList mancanti;
    for (const QString& relativo : OriginaliDellaFiaba(*NomeBaseFiaba(contenuto.titoloFile)))
        if (std::none_of(contenuto.file.cbegin(), contenuto.file.cend(),
                         [&](const FileArchivio& f) { return f.relativo == relativo; }))
            mancanti << relativo;
    return mancanti;
}

} // namespace

EsitoLetturaArchivio LeggiArchivio(const QByteArray& dati)
{
    Archivio archivio;
    if (const QString motivo = ApriArchivio(dati, archivio); !motivo.isEmpty())
        return Rifiuta(motivo);
    QList<VoceArchivio> file;
    if (const QString motivo = ElencaVoci(archivio.get(), file); !motivo.isEmpty())
        return Rifiuta(motivo);
    QString titoloFile;
    if (const QString motivo = TrovaTitoloFile(file, titoloFile); !motivo.isEmpty())
        return Rifiuta(motivo);
    ContenutoArchivio contenuto;
    if (const QString motivo = RaccogliFile(archivio.get(), file, titoloFile, contenuto); !motivo.isEmpty())
        return Rifiuta(motivo);
    return {std::move(contenuto), {}};
}

EsitoArchivio ImportaFiaba(const QString& cartellaDati, const QString& percorsoArchivio, bool sovrascrivi)
{
    EsitoArchivio esito;
    const QString nome = QFileInfo(percorsoArchivio).fileName();
    const QFileInfo info(percorsoArchivio);
    if (!info.isFile()) {
        esito.messaggio =
            QStringLiteral("Non trovo la fiaba \"%1\": %2.")
                .arg(nome, info.exists() ? QStringLiteral("non è un file") : QStringLiteral("non esiste"));
        return esito;
    }
    if (info.size() > MassimoArchivio) {
        esito.messaggio = QStringLiteral("Non importo \"%1\": il file è troppo grande per essere una fiaba.").arg(nome);
        return esito;
    }
    QFile file(percorsoArchivio);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        esito.messaggio =
            QStringLiteral("Non riesco ad aprire \"%1\" (%2).").arg(nome, MotivoItaliano(file.error(), errno));
        return esito;
    }
    const EsitoLetturaArchivio letto = LeggiArchivio(file.read(MassimoArchivio + 1));
    if (!letto.contenuto) {
        esito.messaggio = QStringLiteral("Non importo \"%1\": %2. Non ho scritto niente.").arg(nome, letto.rifiuto);
        return esito;
    }
    const QDir cartella(cartellaDati);
    if (!cartella.exists()) {
        esito.messaggio = QStringLiteral("La cartella dei dati \"%1\" non esiste.").arg(cartellaDati);
        return esito;
    }
    QStringList esistenti;
    if (const QString motivo = FileInIngombro(cartella, nome, letto.contenuto->file, esistenti); !motivo.isEmpty()) {
        esito.messaggio = motivo;
        return esito;
    }
    if (!esistenti.isEmpty() && !sovrascrivi) {
        esito.esistenti = esistenti;
        esito.messaggio =
            QStringLiteral("Non importo \"%1\": nella cartella dei dati ci sono già %2. Per sostituirli "
                           "importala di nuovo scegliendo di sostituirli (--sostituisci). Non ho scritto niente.")
                .arg(nome, esistenti.join(QStringLiteral(", ")));
        return esito;
    }
    if (const QString errore = MettiNelCestino(cartellaDati, OriginaliCheNonArrivano(*letto.contenuto));
        !errore.isEmpty()) {
        esito.messaggio = QStringLiteral("Non importo \"%1\": %2").arg(nome, errore);
        return esito;
    }
    const QStringList nuove = CartelleMancanti(cartella, letto.contenuto->file);
    const EsitoScrittura scrittura = ScriviFileInteri(cartellaDati, letto.contenuto->file);
    EsitoArchivio scritto{scrittura.riuscito, scrittura.messaggio, scrittura.scritti, {}};
    if (!scritto.riuscito) {
        TogliCartelleVuote(nuove);
        scritto.messaggio = QStringLiteral("Non ho potuto importare \"%1\": %2 %3")
                                .arg(nome, scritto.messaggio, ConsiglioScrittura(cartellaDati));
        if (!scritto.scritti.isEmpty())
            scritto.messaggio +=
                QStringLiteral(" Erano già al loro posto: %1.").arg(scritto.scritti.join(QStringLiteral(", ")));
        return scritto;
    }
    scritto.messaggio = QStringLiteral("Ho importato la fiaba \"%1\" nella cartella dei dati \"%2\".")
                            .arg(letto.contenuto->titoloFile, QDir::toNativeSeparators(cartellaDati));
    return scritto;
}

EsitoArchivio EsportaFiaba(const QString& cartellaDati, const QString& titoloFile, const QString& destinazione,
                           bool sovrascrivi, bool conOriginali)
{
    EsitoArchivio esito;
    QList<FileArchivio> file;
    esito.messaggio = LeggiDaEsportare(cartellaDati, titoloFile, conOriginali, file);
    if (!esito.messaggio.isEmpty())
        return esito;
    if (QFileInfo::exists(destinazione) && !sovrascrivi) {
        esito.messaggio =
            QStringLiteral("Il file \"%1\" esiste già: per sostituirlo scegli di sostituirlo (--sostituisci).")
                .arg(QDir::toNativeSeparators(destinazione));
        return esito;
    }
    QByteArray byte;
    esito.messaggio = CreaArchivio(file, byte);
    if (esito.messaggio.isEmpty())
        esito.messaggio = ScriviArchivio(destinazione, byte);
    if (!esito.messaggio.isEmpty())
        return esito;
    esito.riuscito = true;
    esito.scritti << QFileInfo(destinazione).fileName();
    esito.messaggio = QStringLiteral("Ho esportato la fiaba \"%1\" in \"%2\".")
                          .arg(titoloFile, QDir::toNativeSeparators(destinazione));
    return esito;
}

QString DomandaSostituisciFiaba(const QString& cartellaDati, const QStringList& esistenti, const QString& archivio)
{
    // The teacher knows her tale by its title; eight paths say nothing to her.
    QString presente;
    for (const QString& relativo : esistenti) {
        const QString nome = QFileInfo(relativo).fileName();
        if (FileDati::FileFiaba(nome).Relativo() != relativo)
            continue;
        const EsitoFiaba letta = LeggiFileFiaba(FileDati::FileFiaba(nome).In(cartellaDati));
        presente = letta.fiaba && !letta.fiaba->titolo.trimmed().isEmpty()
                       ? QStringLiteral("la fiaba \"%1\" (%2)").arg(letta.fiaba->titolo.trimmed(), nome)
                       : QStringLiteral("la fiaba %1").arg(nome);
    }
    if (presente.isEmpty())
        presente = QStringLiteral("una fiaba con gli stessi disegni (%1)").arg(esistenti.join(QStringLiteral(", ")));
    return QStringLiteral("Nella cartella dei dati c'è già %1.\r\nVuoi sostituirla con quella di \"%2\"? La fiaba di "
                          "adesso, i suoi disegni e la sua fotografia andranno persi.")
        .arg(presente, QFileInfo(archivio).fileName());
}
