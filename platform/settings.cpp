// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/settings.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

#include <optional>

// Turns the settings file and the command line into one Impostazioni, driven by this table: a row
// ties a key to the field it sets and to the range or words it takes. LeggiImpostazioni starts
// from the defaults and passes them through LeggiFile, then LeggiArgomenti; both find the row with
// Voce and hand the typed text to Applica. Applica chooses LeggiSiNo, LeggiNumero or LeggiParola
// by the field's type and writes only what that reader accepted, so a bad value leaves the field
// as it stood.
const std::array<VoceImpostazione, 15> TabellaImpostazioni = {{
    {.chiave = QLatin1StringView("adatta-schermo"),
     .campo = &Impostazioni::adattaSchermo,
     .descrizione = "Adatta allo schermo: ogni schermata si ingrandisce fino a riempire lo schermo"},
    {.chiave = QLatin1StringView("leggi-ad-alta-voce"),
     .campo = &Impostazioni::leggiAdAltaVoce,
     .descrizione = "Leggi ad alta voce: il programma legge le fiabe e le frasi per chi non sa ancora leggere"},
    {.chiave = QLatin1StringView("velocita-voce"),
     .campo = &Impostazioni::velocitaVoce,
     .minimo = -1,
     .massimo = 1,
     .descrizione = "Velocità della voce, da -1 (lentissima) a 1 (velocissima); 0 è la velocità normale"},
    {.chiave = QLatin1StringView("volume-voce"),
     .campo = &Impostazioni::volumeVoce,
     .minimo = 0,
     .massimo = 1,
     .descrizione = "Volume della voce, da 0 (muta) a 1 (piena)"},
    {.chiave = QLatin1StringView("trascina-figura"),
     .campo = &Impostazioni::trascinaFigura,
     .descrizione =
         "Trascina la figura: chi sposta una tessera vede la tessera stessa, trasparente, al posto del contorno"},
    {.chiave = QLatin1StringView("prima-fiaba"),
     .campo = &Impostazioni::primaFiaba,
     .descrizione = "Prima fiaba: il programma parte con la prima fiaba della cartella già scelta"},
    {.chiave = QLatin1StringView("stampato-maiuscolo"),
     .campo = &Impostazioni::stampatoMaiuscolo,
     .descrizione = "Stampato maiuscolo: ogni testo che il bambino legge è scritto in lettere maiuscole"},
    {.chiave = QLatin1StringView("sillabe"),
     .campo = &Impostazioni::sillabe,
     .descrizione = "Sillabe: le parole sono divise in sillabe di due colori"},
    {.chiave = QLatin1StringView("carattere-lettura"),
     .campo = &Impostazioni::carattereLettura,
     .descrizione = "Carattere per leggere: quello del programma, Andika (per chi impara a leggere), "
                    "OpenDyslexic oppure Arial",
     .valori = QLatin1StringView("|andika|opendyslexic|arial")},
    {.chiave = QLatin1StringView("spaziatura"),
     .campo = &Impostazioni::spaziatura,
     .minimo = 0,
     .massimo = 0.3,
     .descrizione = "Spaziatura: spazio in più tra le lettere e tra le parole, da 0 a 0,3"},
    {.chiave = QLatin1StringView("gioca-con-tastiera"),
     .campo = &Impostazioni::giocaConTastiera,
     .descrizione = "Gioca con la tastiera: nei quattro giochi le frecce spostano la cornice, Spazio o Invio "
                    "prende e lascia la tessera"},
    {.chiave = QLatin1StringView("scansione"),
     .campo = &Impostazioni::scansione,
     .minimo = 0,
     .massimo = 30,
     .descrizione = "Scansione: ogni quanti secondi la cornice si sposta da sola, per giocare con un solo "
                    "tasto (0: mai)"},
    {.chiave = QLatin1StringView("risposta-gentile"),
     .campo = &Impostazioni::rispostaGentile,
     .descrizione = "Risposta gentile: una risposta sbagliata non fa diventare nero lo schermo e i colori "
                    "sono più tenui"},
    {.chiave = QLatin1StringView("registro"),
     .campo = &Impostazioni::registro,
     .descrizione = "Registro della classe: no, sì (su questo computer) oppure postgresql (sul server della "
                    "scuola)",
     .valori = QLatin1StringView("no|sì|postgresql")},
    {.chiave = QLatin1StringView("servizio-registro"),
     .campo = &Impostazioni::servizioRegistro,
     .descrizione = "Servizio del registro: il nome del servizio PostgreSQL della scuola nel file "
                    ".pg_service.conf"},
}};

QStringList ValoriAmmessi(const VoceImpostazione& voce)
{
    // Splitting an empty string would give a list of one empty word, and LeggiParola tells a name
    // key by its empty list.
    if (voce.valori.isEmpty())
        return {};
    // The view carries the literal's bytes, and "sì" takes two of them for its accent, hence UTF-8
    // here. Empty parts are kept: "|andika|opendyslexic|arial" gives four words, the first empty.
    return QString::fromUtf8(voce.valori.data(), voce.valori.size()).split(QLatin1Char('|'));
}

namespace {

// A settings file is a few lines; anything larger is not one, and is not read whole.
constexpr qint64 DimensioneMassimaFile = 64 * 1024;

std::optional<double> LeggiNumero(QString testo, double minimo, double massimo)
{
    // Italian writes a decimal comma.
    testo = testo.trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
    // Text with both separators fails: "1.000,5" has become "1.000.5", which is no number.
    bool buono = false;
    const double valore = testo.toDouble(&buono);
    if (!buono || !(valore >= minimo && valore <= massimo))
        return std::nullopt;
    return valore;
}

std::optional<QString> LeggiParola(const QString& testo, const VoceImpostazione& voce)
{
    const QString parola = testo.trimmed();
    const QStringList valori = ValoriAmmessi(voce);
    if (valori.isEmpty()) {
        // A name goes into a connection string; nothing but a plain name gets there.
        static const QRegularExpression nome(QStringLiteral("^[A-Za-z0-9._-]{0,63}$"));
        // An empty name matches, so a name can be cleared. The trim above matters: "$" also
        // matches before a final newline.
        if (nome.match(parola).hasMatch())
            return parola;
        return std::nullopt;
    }
    // Returns the table's spelling, not the typed one: "Andika" is stored as "andika", so later
    // comparisons can be exact.
    for (const QString& valore : valori)
        if (parola.compare(valore, Qt::CaseInsensitive) == 0)
            return valore;
    // "registro=vero" means the same as "registro=sì".
    if (const std::optional<bool> siNo = LeggiSiNo(parola)) {
        // Only a key whose list holds the word takes it: "1" gives "sì" for registro, but nothing
        // for carattere-lettura.
        const QString scritto = *siNo ? QStringLiteral("sì") : QStringLiteral("no");
        if (valori.contains(scritto))
            return scritto;
    }
    return std::nullopt;
}

// Sets the key's field from a typed value; a value not of the key's kind changes nothing.
void Applica(Impostazioni& impostazioni, const VoceImpostazione& voce, const QString& testo)
{
    // The member pointer's type decides how the text is read. A refused value keeps what was there
    // before, which may come from the file: volume-voce=0,5 there and --volume-voce=2 on the
    // command line leave 0.5.
    if (const auto* campo = std::get_if<bool Impostazioni::*>(&voce.campo)) {
        if (const std::optional<bool> valore = LeggiSiNo(testo))
            impostazioni.*(*campo) = *valore;
    } else if (const auto* campo = std::get_if<double Impostazioni::*>(&voce.campo)) {
        if (const std::optional<double> valore = LeggiNumero(testo, voce.minimo, voce.massimo))
            impostazioni.*(*campo) = *valore;
    } else if (const auto* campo = std::get_if<QString Impostazioni::*>(&voce.campo)) {
        if (const std::optional<QString> valore = LeggiParola(testo, voce))
            impostazioni.*(*campo) = *valore;
    }
}

const VoceImpostazione* Voce(QStringView chiave)
{
    // The pointer returned leads into the constant table, so nobody frees it; null means an
    // unknown key.
    for (const VoceImpostazione& voce : TabellaImpostazioni)
        if (chiave.compare(voce.chiave, Qt::CaseInsensitive) == 0)
            return &voce;
    return nullptr;
}

void LeggiFile(Impostazioni& impostazioni, const QString& percorsoFile)
{
    const QFileInfo info(percorsoFile);
    // A missing file ends here as well, with the settings untouched. The size is checked before
    // QSettings is given the file to parse.
    if (!info.isFile() || !info.isReadable() || info.size() > DimensioneMassimaFile)
        return;
    const QSettings file(percorsoFile, QSettings::IniFormat);
    // The key is what follows the last "/": "classe/sillabe" gives "sillabe". Without a heading
    // lastIndexOf returns -1, and the cut starts at 0, keeping the whole key.
    for (const QString& chiave : file.allKeys()) {
        // A teacher may put the keys under a heading of their own: the heading is not part of the key.
        const VoceImpostazione* voce = Voce(QStringView(chiave).mid(chiave.lastIndexOf(QLatin1Char('/')) + 1));
        if (!voce)
            continue;
        // QSettings reads "0,5" as a list of two values; the teacher meant one number.
        const QVariant valore = file.value(chiave);
        // Joining the list puts the comma back: "0" and "5" become "0,5", which LeggiNumero reads
        // as 0.5.
        Applica(impostazioni, *voce,
                valore.typeId() == QMetaType::QStringList ? valore.toStringList().join(QLatin1Char(','))
                                                          : valore.toString());
    }
}

void LeggiArgomenti(Impostazioni& impostazioni, const QStringList& argomenti)
{
    // Starts at 1 because the first argument is the program itself. Later options overwrite
    // earlier ones.
    for (qsizetype i = 1; i < argomenti.size(); ++i) {
        const QString& argomento = argomenti.at(i);
        if (!argomento.startsWith(QLatin1String("--")))
            continue;
        // The folder that follows "--cartella", and the tale that follows "--fiaba", are names,
        // whatever they look like.
        if (argomento == QLatin1String("--cartella") || argomento == QLatin1String("--fiaba")) {
            // Steps over the name, so a folder called "--sillabe" does not turn syllables on. If
            // no name follows, the index passes the end and the loop stops.
            ++i;
            continue;
        }
        const qsizetype uguale = argomento.indexOf(QLatin1Char('='));
        // In "--volume-voce=0,5" the "=" is at 13, so 11 characters are taken from position 2:
        // "volume-voce". With no "=", -1 takes the rest.
        const QStringView chiave = QStringView(argomento).mid(2, uguale < 0 ? -1 : uguale - 2);
        const VoceImpostazione* voce = Voce(chiave);
        if (!voce)
            continue;
        // A yes-or-no key alone never takes the next argument: "--sillabe no" turns syllables on
        // and passes over "no". A number or word key without "=" consumes the next argument,
        // whatever it looks like, and is ignored when it comes last.
        if (uguale >= 0)
            Applica(impostazioni, *voce, argomento.mid(uguale + 1));
        else if (std::holds_alternative<bool Impostazioni::*>(voce->campo))
            Applica(impostazioni, *voce, QStringLiteral("sì"));
        else if (i + 1 < argomenti.size())
            Applica(impostazioni, *voce, argomenti.at(++i));
    }
}

} // namespace

std::optional<bool> LeggiSiNo(const QString& testo)
{
    static const QStringList si = {QStringLiteral("sì"), QStringLiteral("si"),   QStringLiteral("vero"),
                                   QStringLiteral("1"),  QStringLiteral("true"), QStringLiteral("on"),
                                   QStringLiteral("yes")};
    static const QStringList no = {QStringLiteral("no"), QStringLiteral("falso"), QStringLiteral("0"),
                                   QStringLiteral("false"), QStringLiteral("off")};
    // Trimmed and lowered first, so the lists need only lower-case forms: " Vero " is found as
    // "vero".
    const QString parola = testo.trimmed().toLower();
    if (si.contains(parola))
        return true;
    if (no.contains(parola))
        return false;
    // Neither yes nor no, an empty text included: Applica then changes nothing, and LeggiParola
    // refuses the word.
    return std::nullopt;
}

Impostazioni LeggiImpostazioni(const QString& percorsoFile, const QStringList& argomenti)
{
    Impostazioni impostazioni;
    // The file goes first: the arguments, applied over it, win only where they give an accepted
    // value.
    LeggiFile(impostazioni, percorsoFile);
    LeggiArgomenti(impostazioni, argomenti);
    return impostazioni;
}
