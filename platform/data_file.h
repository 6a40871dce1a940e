// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One file or folder of the data folder, named by what it is for. This is the one place that knows
// the folder's layout: the program, the teachers' tool, the folder check and the archives all ask it.
//
// The letter-case rule: every name is built with its letters exactly as the program asks for it
// ("lupo1.jpg" for the tale lupo.TXT), and only that name is found on a case-sensitive file system;
// a tale file's ".TXT" alone may be written in any case. On a school's FAT stick or a Windows share
// two names that differ only in case are one file.
class FileDati
{
public:
    // Names nothing; the functions below name the files.
    FileDati() = default;

    // The folders, each with an empty Nome().
    static FileDati Fiabe();
    // The six pictures of every tale and, beside them, the puzzle pictures.
    static FileDati Disegni();
    static FileDati Fotografie();
    static FileDati Suoni();
    static FileDati Voci();
    // The folders every data folder has, in that order; the recordings' folder is optional.
    static QList<FileDati> Cartelle();
    // The teachers' tool's own folder, which the program never reads: the photos the pictures were
    // cut from, so that a cut can be changed later.
    static FileDati Originali();

    // The files of one tale, named after its file title ("lupo.TXT") or its base name ("lupo").
    static FileDati FileFiaba(const QString& titoloFile);
    // Picture k, 1 to 6, which belongs to part k.
    static FileDati Disegno(const QString& base, int k);
    static FileDati Fotografia(const QString& base);
    // Recording k, 0 to 6, of the tale read aloud.
    static FileDati Voce(const QString& base, int k);
    // The photo a tale's picture or author's photo was cut from, named after it, and the text
    // file saying where the cut is: "originali/lupo1.jpg" and "originali/lupo1.ritaglio" for
    // "immagini/lupo1.jpg"; "originali/lupo.foto.jpg" and "originali/lupo.foto.ritaglio" for
    // "fotografie/lupo.jpg", since a tale "lupo1" has the photo "fotografie/lupo1.jpg".
    static FileDati Originale(const FileDati& disegno);
    static FileDati RitaglioOriginale(const FileDati& disegno);

    // The files of the folder.
    static FileDati FotografiaRiserva();
    // A puzzle picture, by its file name.
    static FileDati DisegnoPuzzle(const QString& nome);
    // The right-answer cue k, 1 to 4.
    static FileDati SuonoGiusto(int k);
    static FileDati SuonoSbagliato();
    // The four right-answer cues, then the wrong one.
    static QList<FileDati> SuoniDelleRisposte();

    // How the names end: ".TXT" for a tale file as the tool writes it, ".jpg" for a picture or a photo.
    static QString EstensioneFiaba();
    static QString EstensioneDisegno();
    // The patterns the choosers offer: "*.TXT" in the tales' folder, "*.jpg" in the pictures'.
    static QString SchemaFiabe();
    static QString SchemaDisegni();
    // Whether the chooser offers a file of this name as a tale: one that ends in ".TXT", in any case.
    static bool NomeDiFiaba(const QString& nome);
    // Whether two names are one file where the file system ignores case.
    static bool StessoNomeSenzaMaiuscole(const QString& a, const QString& b);
    // Whether a name found in a folder is the name looked for as a teacher may have typed it by
    // hand: in other letters' case, or a picture's ".jpg" written ".jpeg" ("LUPO1.JPEG" for
    // "lupo1.jpg"). The name itself is not one of its variants.
    static bool NomeScrittoAMano(const QString& trovato, const QString& cercato);
    // The tale files of the data folder, in the chooser's order.
    static QStringList ElencaFiabe(const QString& cartellaDati);
    // The pictures the picture chooser offers, tale pictures and puzzle pictures alike, in its order.
    static QStringList ElencaDisegni(const QString& cartellaDati);

    // The folder the file is in ("immagini"), and its name ("lupo1.jpg").
    QString Cartella() const { return cartella; }
    QString Nome() const { return nome; }
    // Relative to the data folder with "/": "immagini/lupo1.jpg", a folder "immagini/". Archive
    // entries are named so.
    QString Relativo() const;
    // Relative to the data folder as the program builds its paths, beginning with the separator
    // and written with backslashes: "\immagini\lupo1.jpg", a folder "\immagini\".
    QString RelativoProgramma() const;
    // The full path in the data folder cartellaDati; a folder without a trailing separator.
    QString In(const QString& cartellaDati) const;

    bool operator==(const FileDati&) const = default;

private:
    FileDati(QString cartella, QString nome);

    QString cartella;
    QString nome;
};
