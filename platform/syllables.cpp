// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/syllables.h"

#include "platform/parallel_work.h"

#include <QLoggingCategory>

#include <hyphen.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <iterator>
#include <memory>
#include <string_view>
#include <vector>

namespace {
// The data category of the program's logging, which the core cannot include: the same name, so that
// the same rule turns both on, and off by default as that one is.
Q_LOGGING_CATEGORY(RegistroSillabe, "valdorsa.dati", QtCriticalMsg)

// Debian's hyphen-it patterns.
constexpr const char* FileModelli = "/usr/share/hyphen/hyph_it_IT.dic";
// The longest Italian words have under thirty letters; a longer run of letters is no word to split.
constexpr qsizetype LettereMassime = 64;
// Far more words than a class's tales hold, far fewer than would weigh on memory.
constexpr size_t ParoleRicordate = 50'000;
// A text longer than this is split in pieces of about this many characters, side by side.
constexpr qsizetype PezzoLungo = 64 * 1024;

std::atomic<bool> modelliLetti = false;

struct LiberaModelli
{
    void operator()(HyphenDict* modelli) const { hnj_hyphen_free(modelli); }
};

// Read at the first word split, once per run, from any thread; null where they cannot be read,
// and then every word is left whole.
const HyphenDict* Modelli()
{
    static const std::unique_ptr<HyphenDict, LiberaModelli> modelli = [] {
        modelliLetti = true;
        std::unique_ptr<HyphenDict, LiberaModelli> letti(hnj_hyphen_load(FileModelli));
        if (!letti)
            qCWarning(RegistroSillabe) << "Italian hyphenation patterns not readable, words stay whole:" << FileModelli;
        return letti;
    }();
    return modelli.get();
}

bool Forte(char16_t c)
{
    switch (c) {
    case u'a':
    case u'e':
    case u'o':
    case u'à':
    case u'á':
    case u'è':
    case u'é':
    case u'ò':
    case u'ó':
        return true;
    default:
        return false;
    }
}

bool DeboleAccentata(char16_t c)
{
    switch (c) {
    case u'ì':
    case u'í':
    case u'î':
    case u'ù':
    case u'ú':
        return true;
    default:
        return false;
    }
}

bool Vocale(char16_t c)
{
    return Forte(c) || DeboleAccentata(c) || c == u'i' || c == u'u' || c == u'ï' || c == u'ü';
}

// The letters of an Italian word, in lower case; foreign Latin letters count as consonants.
bool LetteraItaliana(char16_t c)
{
    return (c >= u'a' && c <= u'z') || Vocale(c);
}

// Whether an Italian word may begin with these two consonants: s before any, a consonant before an
// r or l that makes one sound with it, the digraphs.
bool Iniziale(char16_t prima, char16_t seconda)
{
    if (prima == u's' && seconda != u's')
        return true;
    if (seconda == u'r')
        return QStringView(u"bcdfgptv").contains(QChar(prima));
    if (seconda == u'l')
        return QStringView(u"bcfgp").contains(QChar(prima));
    return (seconda == u'h' && (prima == u'c' || prima == u'g')) || (prima == u'g' && seconda == u'n');
}

bool Apostrofo(QChar c)
{
    return c == u'\'' || c == u'\u2019';
}

// Words whose i or u is stressed before or after another vowel, which no written accent tells:
// only a list can split them as a school does, each with its syllables.
constexpr std::array<std::pair<std::u16string_view, std::u16string_view>, 46> IatiNascosti = {{
    {u"allegria", u"al-le-gri-a"},
    {u"baule", u"ba-u-le"},
    {u"bauli", u"ba-u-li"},
    {u"bue", u"bu-e"},
    {u"bugia", u"bu-gi-a"},
    {u"bugie", u"bu-gi-e"},
    {u"compagnia", u"com-pa-gni-a"},
    {u"dio", u"di-o"},
    {u"due", u"du-e"},
    {u"fantasia", u"fan-ta-si-a"},
    {u"farmacia", u"far-ma-ci-a"},
    {u"fattoria", u"fat-to-ri-a"},
    {u"fattorie", u"fat-to-ri-e"},
    {u"follia", u"fol-li-a"},
    {u"galleria", u"gal-le-ri-a"},
    {u"gelosia", u"ge-lo-si-a"},
    {u"io", u"i-o"},
    {u"magia", u"ma-gi-a"},
    {u"malinconia", u"ma-lin-co-ni-a"},
    {u"mia", u"mi-a"},
    {u"mie", u"mi-e"},
    {u"mio", u"mi-o"},
    {u"paura", u"pa-u-ra"},
    {u"paure", u"pa-u-re"},
    {u"pigolio", u"pi-go-li-o"},
    {u"pizzeria", u"piz-ze-ri-a"},
    {u"poesia", u"po-e-si-a"},
    {u"poesie", u"po-e-si-e"},
    {u"scia", u"sci-a"},
    {u"sciare", u"sci-a-re"},
    {u"sciatore", u"sci-a-to-re"},
    {u"spia", u"spi-a"},
    {u"sua", u"su-a"},
    {u"sue", u"su-e"},
    {u"suo", u"su-o"},
    {u"tua", u"tu-a"},
    {u"tue", u"tu-e"},
    {u"tuo", u"tu-o"},
    {u"via", u"vi-a"},
    {u"vie", u"vi-e"},
    {u"zia", u"zi-a"},
    {u"zie", u"zi-e"},
    {u"zii", u"zi-i"},
    {u"zio", u"zi-o"},
    {u"fruscio", u"fru-sci-o"},
    {u"brusio", u"bru-si-o"},
}};

// The boundaries of one word of Italian letters in lower case: taglio[i] when a syllable begins at
// letter i. False where the word is left whole.
bool TagliParola(std::u16string_view parola, std::array<bool, LettereMassime>& taglio)
{
    const qsizetype n = qsizetype(parola.size());
    std::fill(taglio.begin(), taglio.begin() + n, false);
    // Only a word with an i or u beside another vowel can be in the list.
    bool iato = false;
    for (size_t i = 1; !iato && i < parola.size(); ++i)
        iato = Vocale(parola[i - 1]) && Vocale(parola[i])
               && (parola[i - 1] == u'i' || parola[i - 1] == u'u' || parola[i] == u'i' || parola[i] == u'u');
    const auto noto = iato ? std::find_if(IatiNascosti.begin(), IatiNascosti.end(),
                                          [parola](const auto& voce) { return voce.first == parola; })
                           : IatiNascosti.end();
    if (noto != IatiNascosti.end()) {
        qsizetype lettera = 0;
        for (char16_t c : noto->second) {
            if (c == u'-')
                taglio[size_t(lettera)] = true;
            else
                ++lettera;
        }
        return true;
    }
    const HyphenDict* modelli = Modelli();
    if (!modelli)
        return false;

    // The hyphenator reads UTF-8; every Italian letter takes one or two bytes.
    std::array<char, 2 * LettereMassime + 1> utf8{};
    int byte = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = parola[size_t(i)];
        if (c < 0x80) {
            utf8[size_t(byte++)] = char(c);
        } else {
            utf8[size_t(byte++)] = char(0xC0 | (c >> 6));
            utf8[size_t(byte++)] = char(0x80 | (c & 0x3F));
        }
    }
    std::array<char, 2 * LettereMassime + 5> trattini{};
    char** sostituzioni = nullptr;
    int* posizioni = nullptr;
    int* tagliati = nullptr;
    hnj_hyphen_hyphenate3(const_cast<HyphenDict*>(modelli), utf8.data(), byte, trattini.data(), nullptr, &sostituzioni,
                          &posizioni, &tagliati, 1, 1, 1, 1);
    // Italian patterns change no letters at a break; were any to, the break is kept and the
    // change not.
    if (sostituzioni) {
        for (int b = 0; b < byte; ++b)
            free(sostituzioni[b]);
        free(sostituzioni);
        free(posizioni);
        free(tagliati);
    }
    // With UTF-8 patterns the hyphenator gives its breaks by letter, not by byte: a mark after
    // letter k is a syllable beginning at letter k + 1 ("pèr-di-ta").
    for (qsizetype k = 1; k < n; ++k)
        if (trattini[size_t(k - 1)] & 1)
            taglio[size_t(k)] = true;

    // The patterns may put a group of consonants that no Italian word begins with wholly into the
    // next syllable ("ri-tmo"); a school splits it after its first consonant ("rit-mo", "at-le-ta").
    for (qsizetype a = 1; a + 2 < n; ++a)
        if (taglio[size_t(a)] && Vocale(parola[size_t(a - 1)]) && !Vocale(parola[size_t(a)])
            && !Vocale(parola[size_t(a + 1)]) && !Iniziale(parola[size_t(a)], parola[size_t(a + 1)])) {
            taglio[size_t(a)] = false;
            taglio[size_t(a + 1)] = true;
        }

    const auto consonante = [&](qsizetype i) { return i >= 0 && i < n && !Vocale(parola[size_t(i)]); };
    const auto vocale = [&](qsizetype i) { return i >= 0 && i < n && Vocale(parola[size_t(i)]); };
    for (qsizetype i = 1; i < n; ++i) {
        const char16_t prima = parola[size_t(i - 1)];
        const char16_t questa = parola[size_t(i)];
        // Two of a, e, o side by side are two syllables ("ma-e-stra", "po-e-ta"), and so is a
        // vowel beside an i or u that carries the stress ("pa-ù-ra").
        if (vocale(i - 1) && vocale(i)
            && ((Forte(prima) && (Forte(questa) || DeboleAccentata(questa))) || DeboleAccentata(prima)))
            taglio[size_t(i)] = true;
        // A consonant alone between two vowels begins the second's syllable ("au-to", "lo-go").
        if (consonante(i) && vocale(i - 1) && vocale(i + 1))
            taglio[size_t(i)] = true;
        // An i between a, e or o and another vowel begins the second's syllable ("ma-ia-le", "gio-ia").
        if (questa == u'i' && i > 0 && Forte(prima) && vocale(i + 1))
            taglio[size_t(i)] = true;
        // A double consonant, or "cq", is split between two vowels ("ec-co", "ac-qua").
        if (consonante(i - 1) && consonante(i) && vocale(i - 2) && vocale(i + 1)
            && (prima == questa || (prima == u'c' && questa == u'q')))
            taglio[size_t(i)] = true;
    }
    return true;
}
// Words split before, each kept as the bits of its cuts: their letters in one buffer and an open
// table over them, so that looking a word up or keeping it takes no allocation of its own.
class ParoleDivise
{
public:
    size_t Quante() const { return quante; }
    void Svuota()
    {
        voci.assign(voci.size(), Voce{});
        lettere.clear();
        quante = 0;
    }
    // The cuts of a word of Italian letters in lower case, as bits from its second letter: those
    // kept, or those it is split into now and kept.
    quint64 Tagli(std::u16string_view parola, std::array<bool, LettereMassime>& taglio)
    {
        if (2 * (quante + 1) > voci.size())
            Cresci();
        quint32 impronta = 2166136261u;
        for (char16_t c : parola)
            impronta = (impronta ^ c) * 16777619u;
        const size_t maschera = voci.size() - 1;
        size_t posto = impronta & maschera;
        for (;; posto = (posto + 1) & maschera) {
            const Voce& voce = voci[posto];
            if (voce.lunghezza == 0)
                break;
            if (voce.impronta == impronta && voce.lunghezza == parola.size()
                && std::u16string_view(lettere.data() + voce.inizio, voce.lunghezza) == parola)
                return voce.tagli;
        }
        quint64 bit = 0;
        if (TagliParola(parola, taglio))
            for (size_t k = 1; k < parola.size(); ++k)
                bit |= taglio[k] ? quint64(1) << k : 0;
        voci[posto] = {
            .tagli = bit, .impronta = impronta, .inizio = quint32(lettere.size()), .lunghezza = quint32(parola.size())};
        lettere.insert(lettere.end(), parola.begin(), parola.end());
        ++quante;
        return bit;
    }

private:
    struct Voce
    {
        quint64 tagli = 0;
        quint32 impronta = 0;
        quint32 inizio = 0;
        // None for a free place: every word kept has two letters or more.
        quint32 lunghezza = 0;
    };

    void Cresci()
    {
        std::vector<Voce> vecchie(std::max<size_t>(1024, 2 * voci.size()));
        vecchie.swap(voci);
        const size_t maschera = voci.size() - 1;
        for (const Voce& voce : vecchie) {
            if (voce.lunghezza == 0)
                continue;
            size_t posto = voce.impronta & maschera;
            while (voci[posto].lunghezza != 0)
                posto = (posto + 1) & maschera;
            voci[posto] = voce;
        }
    }

    std::vector<Voce> voci;
    std::vector<char16_t> lettere;
    size_t quante = 0;
};

// Letters cost the most to tell apart outside ASCII, where every Italian text has nearly all of
// them: the common case is settled here, the rest by Qt.
char16_t Minuscola(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return u >= u'A' && u <= u'Z' ? char16_t(u | 0x20) : u;
    return c.toLower().unicode();
}

bool Segno(QChar c)
{
    // No combining mark comes before U+0300.
    return c.unicode() >= 0x300 && c.isMark();
}

// The cuts of the words of testo[da, a), in order; a must end a word (or the text).
void DividiTratto(QStringView testo, qsizetype da, qsizetype a, ParoleDivise& divise, QList<qsizetype>& tagli)
{
    std::array<char16_t, LettereMassime> minuscole{};
    std::array<bool, LettereMassime> taglio{};
    const qsizetype n = testo.size();
    qsizetype i = da;
    while (i < a) {
        if (!testo[i].isLetter()) {
            ++i;
            continue;
        }
        // A word: letters and the marks on them, joined by apostrophes ("l'orso", "po'").
        qsizetype fine = i;
        bool segni = false;
        while (fine < n) {
            const QChar c = testo[fine];
            if (c.isLetter()) {
                ++fine;
            } else if (Segno(c)) {
                segni = true;
                ++fine;
            } else if (Apostrofo(c) && fine + 1 < n && testo[fine + 1].isLetter()) {
                ++fine;
            } else {
                break;
            }
        }
        // What an elided article or preposition leans on is split ("l'or-so", "c'e-ra"); the
        // elided part stays with the first syllable.
        qsizetype inizio = i;
        for (qsizetype k = i; k < fine; ++k)
            if (Apostrofo(testo[k]))
                inizio = k + 1;
        const qsizetype lunghezza = fine - inizio;
        bool italiana = !segni && lunghezza > 1 && lunghezza <= LettereMassime;
        for (qsizetype k = 0; italiana && k < lunghezza; ++k) {
            minuscole[size_t(k)] = Minuscola(testo[inizio + k]);
            italiana = LetteraItaliana(minuscole[size_t(k)]);
        }
        if (italiana) {
            const quint64 bit = divise.Tagli(std::u16string_view(minuscole.data(), size_t(lunghezza)), taglio);
            for (qsizetype k = 1; k < lunghezza; ++k)
                if (bit & (quint64(1) << k))
                    tagli.append(inizio + k);
        }
        i = fine;
    }
}

// Where a long text is cut into pieces split side by side: at the first space past each
// PezzoLungo characters, which no word runs over.
QList<qsizetype> Pezzi(QStringView testo)
{
    QList<qsizetype> confini = {0};
    for (qsizetype p = PezzoLungo; p < testo.size(); p += PezzoLungo) {
        while (p < testo.size() && !testo[p].isSpace())
            ++p;
        if (p < testo.size())
            confini.append(p);
    }
    confini.append(testo.size());
    return confini;
}
} // namespace

TestoSillabato::TestoSillabato(QString testo_) : testo(std::move(testo_))
{
    if (testo.size() <= PezzoLungo) {
        // A tale says its words many times over, and a screen shows its tale again and again: each
        // word is split once on each thread. Kept small, whatever a run reads.
        thread_local ParoleDivise divise;
        if (divise.Quante() > ParoleRicordate)
            divise.Svuota();
        DividiTratto(testo, 0, testo.size(), divise, tagli);
        return;
    }
    // A text this long is a broken file rather than a tale's sentence: its pieces are split side
    // by side, each with the words it repeats alone, none with those earlier texts left.
    const QList<qsizetype> confini = Pezzi(testo);
    QList<QList<qsizetype>> tagliDeiPezzi(confini.size() - 1);
    // Each piece writes its own list only, through a pointer taken before: the lists are not
    // detached from several threads.
    QList<qsizetype>* tagliDelPezzo = tagliDeiPezzi.data();
    EseguiInParallelo(int(tagliDeiPezzi.size()), [&](int pezzo) {
        ParoleDivise divise;
        DividiTratto(testo, confini[pezzo], confini[pezzo + 1], divise, tagliDelPezzo[pezzo]);
    });
    qsizetype quanti = 0;
    for (const QList<qsizetype>& parte : tagliDeiPezzi)
        quanti += parte.size();
    tagli.reserve(quanti);
    for (const QList<qsizetype>& parte : tagliDeiPezzi)
        tagli.append(parte);
}

QString TestoSillabato::Unito(QStringView separatore) const
{
    QString unito;
    unito.reserve(testo.size() + tagli.size() * separatore.size());
    qsizetype da = 0;
    for (qsizetype taglio : tagli) {
        unito += QStringView(testo).mid(da, taglio - da);
        unito += separatore;
        da = taglio;
    }
    unito += QStringView(testo).mid(da);
    return unito;
}

bool TestoSillabato::ModelliLetti()
{
    return modelliLetti;
}
