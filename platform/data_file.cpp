// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/data_file.h"

#include <QDir>

#include <utility>

namespace {

// Builds the names of the data folder's folders and files, and compares names found there with
// them. Each file function takes its folder from the matching folder function and adds a name, so
// a folder's spelling stands in one place. A value with an empty name is the folder itself;
// Relativo, RelativoProgramma and In turn either kind into a path. The disk is read only by
// ElencaFiabe and ElencaDisegni.
const QString EstensioneSuono = QStringLiteral(".wav");
const QString EstensioneRitaglio = QStringLiteral(".ritaglio");

} // namespace

// In the initialisers the names in parentheses are the parameters, which hide the members, so each
// string is moved from its parameter.
FileDati::FileDati(QString cartella, QString nome) : cartella(std::move(cartella)), nome(std::move(nome)) {}

FileDati FileDati::Fiabe()
{
    return {QStringLiteral("TESTI"), {}};
}

FileDati FileDati::Disegni()
{
    return {QStringLiteral("immagini"), {}};
}

FileDati FileDati::Fotografie()
{
    return {QStringLiteral("fotografie"), {}};
}

FileDati FileDati::Suoni()
{
    return {QStringLiteral("suoni"), {}};
}

FileDati FileDati::Voci()
{
    return {QStringLiteral("voci"), {}};
}

QList<FileDati> FileDati::Cartelle()
{
    return {Fiabe(), Disegni(), Fotografie(), Suoni()};
}

FileDati FileDati::Originali()
{
    return {QStringLiteral("originali"), {}};
}

FileDati FileDati::FileFiaba(const QString& titoloFile)
{
    return {Fiabe().cartella, titoloFile};
}

FileDati FileDati::Disegno(const QString& base, int k)
{
    return {Disegni().cartella, base + QString::number(k) + EstensioneDisegno()};
}

FileDati FileDati::Fotografia(const QString& base)
{
    return {Fotografie().cartella, base + EstensioneDisegno()};
}

FileDati FileDati::Voce(const QString& base, int k)
{
    return {Voci().cartella, base + QString::number(k) + EstensioneSuono};
}

FileDati FileDati::Originale(const FileDati& disegno)
{
    // The name comes from RitaglioOriginale with its ending swapped, so that photo and cut file
    // share one base: "lupo.foto.ritaglio" loses 9 characters and becomes "lupo.foto.jpg".
    return {Originali().cartella,
            RitaglioOriginale(disegno).nome.chopped(EstensioneRitaglio.size()) + EstensioneDisegno()};
}

FileDati FileDati::RitaglioOriginale(const FileDati& disegno)
{
    // Only an exact ".jpg" is cut off; a name ending otherwise is kept whole, so "orso.JPG" gives
    // "orso.JPG.ritaglio".
    const QString senza =
        disegno.nome.endsWith(EstensioneDisegno()) ? disegno.nome.chopped(EstensioneDisegno().size()) : disegno.nome;
    const QString foto = disegno.cartella == Fotografie().cartella ? QStringLiteral(".foto") : QString();
    return {Originali().cartella, senza + foto + EstensioneRitaglio};
}

FileDati FileDati::FotografiaRiserva()
{
    return Fotografia(QStringLiteral("valdorsa2"));
}

FileDati FileDati::DisegnoPuzzle(const QString& nome)
{
    return {Disegni().cartella, nome};
}

FileDati FileDati::SuonoGiusto(int k)
{
    return {Suoni().cartella, QStringLiteral("si") + QString::number(k) + EstensioneSuono};
}

FileDati FileDati::SuonoSbagliato()
{
    return {Suoni().cartella, QStringLiteral("no") + EstensioneSuono};
}

QList<FileDati> FileDati::SuoniDelleRisposte()
{
    return {SuonoGiusto(1), SuonoGiusto(2), SuonoGiusto(3), SuonoGiusto(4), SuonoSbagliato()};
}

QString FileDati::EstensioneFiaba()
{
    return QStringLiteral(".TXT");
}

QString FileDati::EstensioneDisegno()
{
    return QStringLiteral(".jpg");
}

QString FileDati::SchemaFiabe()
{
    return QLatin1Char('*') + EstensioneFiaba();
}

QString FileDati::SchemaDisegni()
{
    return QLatin1Char('*') + EstensioneDisegno();
}

bool FileDati::NomeDiFiaba(const QString& nome)
{
    return nome.endsWith(EstensioneFiaba(), Qt::CaseInsensitive);
}

bool FileDati::StessoNomeSenzaMaiuscole(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool FileDati::NomeScrittoAMano(const QString& trovato, const QString& cercato)
{
    // The exact name has to be ruled out first, since the comparison below would accept it too.
    if (trovato == cercato)
        return false;
    if (StessoNomeSenzaMaiuscole(trovato, cercato))
        return true;
    // For "LUPO1.JPEG" against "lupo1.jpg", 5 and 4 characters are cut, leaving "LUPO1" and
    // "lupo1", which match. It works one way only: a ".jpg" found is no variant of a ".jpeg"
    // looked for.
    const QString lunga = QStringLiteral(".jpeg");
    return cercato.endsWith(EstensioneDisegno(), Qt::CaseInsensitive) && trovato.endsWith(lunga, Qt::CaseInsensitive)
           && StessoNomeSenzaMaiuscole(trovato.chopped(lunga.size()), cercato.chopped(EstensioneDisegno().size()));
}

QStringList FileDati::ElencaFiabe(const QString& cartellaDati)
{
    // A name filter ignores case unless told otherwise, so lupo.txt is listed beside LUPO.TXT.
    return QDir(Fiabe().In(cartellaDati)).entryList({SchemaFiabe()}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

QStringList FileDati::ElencaDisegni(const QString& cartellaDati)
{
    // The filter lets "lupo1.JPG" through but not "lupo1.jpeg"; a missing folder gives an empty
    // list.
    return QDir(Disegni().In(cartellaDati)).entryList({SchemaDisegni()}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

QString FileDati::Relativo() const
{
    return cartella + QLatin1Char('/') + nome;
}

QString FileDati::RelativoProgramma() const
{
    return QLatin1Char('\\') + cartella + QLatin1Char('\\') + nome;
}

QString FileDati::In(const QString& cartellaDati) const
{
    // Relativo would end a folder in "/", so a folder is joined by its own name alone.
    return QDir(cartellaDati).filePath(nome.isEmpty() ? cartella : Relativo());
}
