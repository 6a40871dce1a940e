// SPDX-License-Identifier: GPL-3.0-or-later
#include "authoring/tale_writer.h"

#include "platform/data_file.h"
#include "platform/text_file.h"
#include "tales/tale_reader.h"

#include <QDir>
#include <QHash>
#include <QStringEncoder>

#include <algorithm>
#include <array>

namespace {

// Turns a tale into the bytes of its file and settles the name it can be stored under.
// ScriviTestoFiaba flattens the texts to eight lines, encodes them in Windows-1252 and reads the
// result back before accepting it, with UTF-8 as the other way out. The two title functions build
// a file title from a tale's title or from a typed name, and ConflittoNome looks through the data
// folder for files that a base name would clash with. The folder is only listed here; nothing is
// written to disk.
constexpr int RigheFiaba = 8;

// Windows-1252 as the program's reader decodes it, turned round: each character a single byte
// decodes to, and that byte.
const QHash<char16_t, char>& DaCarattereAByte()
{
    // Filled once, at the first call, by asking the reader's own decoder about each byte from 0x80
    // up, so writer and reader cannot disagree on a character. Bytes below 0x80 are left out
    // because ScriviTestoFiaba copies those straight through.
    static const QHash<char16_t, char> tabella = [] {
        QHash<char16_t, char> t;
        for (int b = 0x80; b <= 0xFF; ++b) {
            const QString c = DecodificaTesto8Bit(QByteArray(1, char(b)));
            if (c.size() == 1)
                t.insert(c.at(0).unicode(), char(b));
        }
        return t;
    }();
    return tabella;
}

QString UnaRiga(QString testo)
{
    // The pair goes first so that it becomes one space: "a\r\nb" gives "a b", where replacing the
    // two characters singly would give two spaces.
    testo.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    testo.replace(QLatin1Char('\r'), QLatin1Char(' '));
    testo.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return testo;
}

// Compares with the flattened lines, not with the tale's own texts, since a line break already
// turned into a space cannot come back. The order is that of the file: 0 the title, 1 the author,
// 2 to 7 the parts.
bool StesseRighe(const QByteArray& byte, const std::array<QString, RigheFiaba>& righe)
{
    const EsitoFiaba letta = LeggiFiabaDaByte(byte);
    if (!letta.fiaba || letta.fiaba->titolo != righe[0] || letta.fiaba->autore != righe[1])
        return false;
    for (int k = 0; k < 6; ++k)
        if (letta.fiaba->brani[k] != righe[2 + k])
            return false;
    return true;
}

} // namespace

TestoFiaba ScriviTestoFiaba(const Fiaba& fiaba)
{
    std::array<QString, RigheFiaba> righe{UnaRiga(fiaba.titolo), UnaRiga(fiaba.autore)};
    for (int k = 0; k < 6; ++k)
        righe[2 + k] = UnaRiga(fiaba.brani[k]);

    TestoFiaba testo;
    QByteArray windows;
    for (const QString& riga : righe) {
        for (const QChar c : riga) {
            if (c.unicode() < 0x80) {
                windows += char(c.unicode());
            } else if (const auto trovato = DaCarattereAByte().constFind(c.unicode());
                       trovato != DaCarattereAByte().cend()) {
                windows += *trovato;
            } else if (!testo.fuoriWindows1252.contains(c)) {
                // The character is missing from the Windows-1252 bytes from here on, which does no
                // harm: a single entry in this list is enough to have them dropped for UTF-8.
                testo.fuoriWindows1252 += c;
            }
        }
        windows += "\r\n";
    }
    // Accented capitals next to certain signs can make Windows-1252 bytes that also read as UTF-8
    // ("Ã©"); the reader would then take them for UTF-8, so such a file is written as UTF-8 too.
    if (testo.fuoriWindows1252.isEmpty() && StesseRighe(windows, righe)) {
        testo.byte = windows;
        return testo;
    }
    QString tutto;
    for (const QString& riga : righe)
        tutto += riga + QStringLiteral("\r\n");
    testo.byte = QStringEncoder(QStringEncoder::Utf8, QStringEncoder::Flag::WriteBom)(tutto);
    testo.utf8 = true;
    return testo;
}

QString TitoloFileDaTitolo(const QString& titolo)
{
    QString base;
    // Form KD splits "ò" into "o" and a combining accent, and the test below 0x80 then drops the
    // accent: "Però" gives "PERO".
    for (const QChar c : titolo.normalized(QString::NormalizationForm_KD))
        if (c.unicode() < 0x80 && c.isLetterOrNumber())
            base += c.toUpper();
    // "Re" becomes "REFIABA", and a title with no usable character becomes plain "FIABA", so the
    // result always has the four characters a file title needs.
    if (base.size() < 4)
        base += QStringLiteral("FIABA");
    return base + FileDati::EstensioneFiaba();
}

std::optional<QString> TitoloFileDaNomeScritto(const QString& scritto, const QString& titoloFileAttuale)
{
    const QString nome = scritto.trimmed();
    // Comes before the checks, so a tale already stored under a name that breaks the rule can
    // still be saved under it.
    if (!titoloFileAttuale.isEmpty() && nome == titoloFileAttuale)
        return nome;
    const QString estensione = FileDati::EstensioneFiaba();
    // Only the tale extension is cut off. With any other ending the dot stays in the base and
    // fails the test below, so "lupo.doc" is refused.
    const QString base = nome.endsWith(estensione, Qt::CaseInsensitive) ? nome.chopped(estensione.size()) : nome;
    if (base.size() < 4
        || !std::all_of(base.cbegin(), base.cend(), [](QChar c) { return c.unicode() < 0x80 && c.isLetterOrNumber(); }))
        return std::nullopt;
    return base.toUpper() + estensione;
}

// Takes the base name without extension and returns the first clash found, as a piece of a
// sentence for the caller to build on. Tales are looked at first, then pictures, the fallback
// photo and the other photos.
QString ConflittoNome(const QString& cartellaDati, const QString& base, const QString& titoloFileAttuale)
{
    const auto elenco = [&](const FileDati& sottocartella) {
        return QDir(sottocartella.In(cartellaDati)).entryList(QDir::Files | QDir::Hidden | QDir::System);
    };
    // With no value here, as the two tests further down show, no picture or photo counts as the
    // tale's own.
    const std::optional<QString> baseAttuale = NomeBaseFiaba(titoloFileAttuale);
    for (const QString& fiaba : elenco(FileDati::Fiabe())) {
        if (fiaba == titoloFileAttuale)
            continue;
        const std::optional<QString> altra = NomeBaseFiaba(fiaba);
        if (altra && FileDati::StessoNomeSenzaMaiuscole(*altra, base))
            return QStringLiteral("c'è già la fiaba \"%1\", che usa gli stessi disegni").arg(fiaba);
    }
    // The tale's own pictures, under their names or as a teacher typed them by hand ("LUPO1.JPG"),
    // which saving the tale renames.
    const auto proprio = [&](const QString& nome) {
        if (!baseAttuale)
            return false;
        for (int k = 1; k <= 6; ++k) {
            const QString suo = FileDati::Disegno(*baseAttuale, k).Nome();
            if (nome == suo || FileDati::NomeScrittoAMano(nome, suo))
                return true;
        }
        return false;
    };
    // The tale's own pictures are passed over before the names are compared; otherwise a tale
    // saved again under its present name would clash with itself.
    for (const QString& disegno : elenco(FileDati::Disegni())) {
        if (proprio(disegno))
            continue;
        for (int k = 1; k <= 6; ++k)
            if (FileDati::StessoNomeSenzaMaiuscole(disegno, FileDati::Disegno(base, k).Nome()))
                return QStringLiteral("il disegno \"%1\" della cartella immagini ha il nome del disegno %2 di "
                                      "questa fiaba")
                    .arg(disegno)
                    .arg(k);
    }
    // Judged by name alone, without looking in the folder, so the name stays reserved even where
    // the fallback photo is absent.
    const QString riserva = FileDati::FotografiaRiserva().Nome();
    if (FileDati::StessoNomeSenzaMaiuscole(FileDati::Fotografia(base).Nome(), riserva))
        return QStringLiteral("\"%1\" è il nome della fotografia di riserva").arg(riserva);
    for (const QString& foto : elenco(FileDati::Fotografie()))
        if (FileDati::StessoNomeSenzaMaiuscole(foto, FileDati::Fotografia(base).Nome())
            && !(baseAttuale
                 && (foto == FileDati::Fotografia(*baseAttuale).Nome()
                     || FileDati::NomeScrittoAMano(foto, FileDati::Fotografia(*baseAttuale).Nome()))))
            return QStringLiteral("c'è già la fotografia \"%1\", di un'altra fiaba").arg(foto);
    return {};
}
