// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/error_reason.h"

#include <cerrno>

// Turns a system error number or a Qt file error into a short Italian clause with no capital or
// full stop. The overload that takes both hands a non-zero number to the one that takes only the
// number, and falls back on the kind of Qt error when the number is 0. Neither keeps state, and
// both switches end in a default, so an unlisted value still gives some text.
QString MotivoItaliano(int numeroErrore)
{
    switch (numeroErrore) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("il disco è pieno");
    case EACCES:
    case EPERM:
        return QStringLiteral("non hai il permesso");
    case EROFS:
        return QStringLiteral("il file system è di sola lettura");
    case ENOENT:
        return QStringLiteral("il file non esiste");
    case ENOTDIR:
        return QStringLiteral("la cartella non esiste");
    case EISDIR:
        return QStringLiteral("è una cartella, non un file");
    case EEXIST:
        return QStringLiteral("il file esiste già");
    case EIO:
        return QStringLiteral("il disco non risponde bene");
    case ENAMETOOLONG:
        return QStringLiteral("il nome è troppo lungo");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("ci sono troppi file aperti");
    case ENOMEM:
        return QStringLiteral("la memoria non basta");
    case EFBIG:
        return QStringLiteral("il file è troppo grande");
    case ETXTBSY:
    case EBUSY:
        return QStringLiteral("il file è in uso");
    case ENODEV:
    case ENXIO:
        return QStringLiteral("il dispositivo non c'è");
    // ESTALE, a network file handle the server no longer recognises, belongs with the timeouts and
    // unreachable hosts.
    case ETIMEDOUT:
    case EHOSTUNREACH:
    case ENETUNREACH:
    case ECONNRESET:
    case ESTALE:
        return QStringLiteral("la cartella di rete non risponde");
    case ELOOP:
        return QStringLiteral("i collegamenti girano in tondo");
    default:
        // The number stays in the text so that an unlisted error can be looked up: EBADF, 9 on
        // Linux, gives "errore del sistema numero 9".
        return QStringLiteral("errore del sistema numero %1").arg(numeroErrore);
    }
}

QString MotivoItaliano(QFileDevice::FileError errore, int numeroErrore)
{
    // A non-zero number wins whatever errore says, even NoError, so a stale one gives a wrong
    // reason. WriteError with ENOSPC gives "il disco è pieno"; with 0, "il file non si scrive".
    if (numeroErrore != 0)
        return MotivoItaliano(numeroErrore);
    switch (errore) {
    case QFileDevice::NoError:
        return QStringLiteral("nessun errore");
    case QFileDevice::PermissionsError:
        return QStringLiteral("non hai il permesso");
    case QFileDevice::ResourceError:
        return QStringLiteral("mancano le risorse: il disco o la memoria sono pieni");
    case QFileDevice::OpenError:
        return QStringLiteral("il file non si apre");
    case QFileDevice::ReadError:
        return QStringLiteral("il file non si legge");
    case QFileDevice::WriteError:
        return QStringLiteral("il file non si scrive");
    case QFileDevice::RenameError:
        return QStringLiteral("il file non si può rinominare");
    case QFileDevice::RemoveError:
        return QStringLiteral("il file non si può togliere");
    case QFileDevice::CopyError:
        return QStringLiteral("il file non si può copiare");
    default:
        return QStringLiteral("errore sconosciuto");
    }
}
