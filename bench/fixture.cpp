// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/fixture.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>

#include <atomic>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {
// Writes the folders that the benchmarks run on: tales as text, photos drawn from seeded random
// numbers, and files copied from a sample folder. PreparaCartellaDati has to run first, since
// PreparaCartelleScelta and PreparaCartellaSchede link to the photos it makes;
// PreparaCartellaTanteSchede needs text alone. The tales all take their layout from Fiaba. A false
// result means a step failed, and what was written by then stays on disk.
class Xorshift
{
public:
    // A state of zero would stay zero under shifts and XOR, so a zero seed is replaced.
    explicit Xorshift(quint32 seme) : stato(seme ? seme : 0x9E3779B9u) {}
    quint32 operator()()
    {
        stato ^= stato << 13;
        stato ^= stato >> 17;
        stato ^= stato << 5;
        return stato;
    }
    // Both ends are included and massimo must not be below minimo: Tra(-4, 3) takes a remainder of
    // 0 to 7 and gives -4 to 3.
    int Tra(int minimo, int massimo) { return minimo + int((*this)() % quint32(massimo - minimo + 1)); }

private:
    quint32 stato;
};

bool ScriviTesto(const QString& percorso, const QByteArray& contenuto)
{
    QFile file(percorso);
    return file.open(QIODevice::WriteOnly) && file.write(contenuto) == contenuto.size();
}

// A hard link is a full-size picture file at no cost in disk space.
bool Collega(const QString& foto, const QString& copia)
{
    // Both calls refuse a name that already exists, so the target has to be free. The copy serves
    // where linking fails, for instance across file systems.
    return ::link(QFile::encodeName(foto).constData(), QFile::encodeName(copia).constData()) == 0
           || QFile::copy(foto, copia);
}

QByteArray Fiaba(const QByteArray& titolo, const QByteArray& primoBrano)
{
    // Makes eight lines if primoBrano holds no line break: title, author, the first passage and
    // five more that name parts 2 to 6.
    QByteArray testo = titolo + "\r\nAutore di " + titolo + "\r\n" + primoBrano + "\r\n";
    for (int k = 1; k < 6; ++k)
        testo += "Poi il lupo cammin\xF2 nel bosco per la parte " + QByteArray::number(k + 1) + " della fiaba.\r\n";
    return testo;
}

bool CopiaCartella(const QString& da, const QString& a)
{
    QDir().mkpath(a);
    const QDir sorgente(da);
    for (const QString& nome : sorgente.entryList(QDir::Files)) {
        // QFile::copy doesn't overwrite, so an earlier copy is removed first. Subfolders are not
        // followed.
        QFile::remove(a + QLatin1Char('/') + nome);
        if (!QFile::copy(sorgente.filePath(nome), a + QLatin1Char('/') + nome))
            return false;
    }
    return true;
}
} // namespace

bool ScriviFotoRumorosa(const QString& percorso, QSize dimensione, quint32 seme)
{
    // The same seed and size repeat the same photo within one build; the order in which the
    // arguments of one call draw their numbers is left to the compiler.
    Xorshift caso(seme);
    // Broad areas of colour, as sky, walls and grass make.
    QImage piccola(48, 36, QImage::Format_RGB32);
    for (int y = 0; y < piccola.height(); ++y)
        for (int x = 0; x < piccola.width(); ++x)
            piccola.setPixel(x, y, QColor::fromHsv(caso.Tra(0, 359), caso.Tra(90, 255), caso.Tra(70, 255)).rgb());
    // RGB32 is restored because the noise loop reads each line as QRgb values.
    QImage foto = piccola.scaled(dimensione, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                      .convertToFormat(QImage::Format_RGB32);

    // Edges and shapes of every size.
    {
        QPainter pittore(&foto);
        pittore.setRenderHint(QPainter::Antialiasing);
        const int w = dimensione.width();
        const int h = dimensione.height();
        for (int i = 0; i < 600; ++i) {
            const QColor colore =
                QColor::fromHsv(caso.Tra(0, 359), caso.Tra(60, 255), caso.Tra(40, 255), caso.Tra(60, 220));
            // Tra needs w / 6 and h / 6 to be at least 8, so neither side of the photo may be
            // under 48 pixels.
            const int lato = caso.Tra(8, w / 6);
            const QRect dove(caso.Tra(-lato / 2, w), caso.Tra(-lato / 2, h), lato, caso.Tra(8, h / 6));
            switch (i % 3) {
            case 0:
                pittore.setPen(Qt::NoPen);
                pittore.setBrush(colore);
                pittore.drawEllipse(dove);
                break;
            case 1:
                pittore.setPen(QPen(colore, caso.Tra(1, 12)));
                pittore.drawLine(dove.topLeft(), dove.bottomRight());
                break;
            default: {
                QPainterPath via;
                via.moveTo(dove.topLeft());
                via.cubicTo(dove.topRight(), dove.bottomLeft(), dove.bottomRight());
                pittore.setPen(QPen(colore.darker(150), caso.Tra(1, 6)));
                pittore.setBrush(colore);
                pittore.drawPath(via);
            }
            }
        }
    }

    // Fine texture and sensor noise, which is what makes a photo's JPEG large and slow to decode.
    for (int y = 0; y < foto.height(); ++y) {
        auto* riga = reinterpret_cast<QRgb*>(foto.scanLine(y));
        int trama = 0;
        for (int x = 0; x < foto.width(); ++x) {
            const quint32 r = caso();
            // Three quarters of the last value carry over, so the texture runs along the row. From
            // 20, with low bits of 40, it becomes (60 + 40 - 32) / 4 = 17.
            trama = (trama * 3 + int(r & 63) - 32) / 4;
            const int grana = trama + int((r >> 8) & 15) - 8;
            const QRgb p = riga[x];
            const auto limita = [](int v) { return v < 0 ? 0 : v > 255 ? 255 : v; };
            // qRgb keeps only the low eight bits of a channel, so 260 would turn into 4 without
            // the clamp. Red and blue add noise of their own from other bits of r; green has just
            // the shared grain.
            riga[x] = qRgb(limita(qRed(p) + grana + int((r >> 12) & 7) - 4), limita(qGreen(p) + grana),
                           limita(qBlue(p) + grana + int((r >> 16) & 7) - 4));
        }
    }

    QImageWriter scrittore(percorso, "jpeg");
    scrittore.setQuality(90);
    return scrittore.write(foto);
}

bool PreparaCartellaDati(const QString& cartella, const QString& datiCampione)
{
    const QDir radice(cartella);
    for (const char* sotto : {"TESTI", "immagini", "suoni", "fotografie"})
        radice.mkpath(QString::fromLatin1(sotto));
    // After a failure the && chain skips the later copies and texts, though the photos are still
    // made.
    bool riuscito =
        CopiaCartella(datiCampione + QStringLiteral("/suoni"), radice.filePath(QStringLiteral("suoni")))
        && CopiaCartella(datiCampione + QStringLiteral("/fotografie"), radice.filePath(QStringLiteral("fotografie")));
    riuscito =
        riuscito
        && ScriviTesto(radice.filePath(QStringLiteral("TESTI/%1.TXT").arg(NomeFiabaBanco)),
                       Fiaba(NomeFiabaBanco.toLatin1(), "C'era una volta una bambina che viveva vicino al bosco."));
    QByteArray lungo;
    lungo.reserve(1 << 20);
    // The loop overshoots by part of a phrase and the cut below leaves 1,048,576 bytes without a
    // line break, so they stay one line of the tale.
    for (int k = 0; lungo.size() < (1 << 20); ++k)
        lungo += "la lepre corse per il prato " + QByteArray::number(k) + " volte, ";
    lungo.truncate(1 << 20);
    riuscito = riuscito
               && ScriviTesto(radice.filePath(QStringLiteral("TESTI/%1.TXT").arg(NomeFiabaLunga)),
                              Fiaba(NomeFiabaLunga.toLatin1(), lungo));

    // The six photos are made side by side: each is seconds of work.
    std::atomic<bool> fotoRiuscite{true};
    std::vector<std::thread> lavori;
    // k is copied because the loop moves on while the thread runs; the rest is shared by
    // reference, valid until the joins below. The flag is atomic as several threads may clear it.
    for (int k = 1; k <= 6; ++k)
        lavori.emplace_back([&, k] {
            const QString percorso = radice.filePath(QStringLiteral("immagini/%1%2.jpg").arg(NomeFiabaBanco).arg(k));
            if (!ScriviFotoRumorosa(percorso, DimensioneFoto, 7919u * quint32(k)))
                fotoRiuscite = false;
        });
    for (std::thread& lavoro : lavori)
        lavoro.join();
    return riuscito && fotoRiuscite;
}

bool PreparaCartelleScelta(const QString& cartella, const QString& cartellaDati)
{
    const QDir radice(cartella);
    for (const char* sotto : {"piena/TESTI", "piena/immagini", "vuota/TESTI", "vuota/immagini"})
        radice.mkpath(QString::fromLatin1(sotto));
    // The files must number exactly ContenutiScelta, the row count the chooser benchmark waits
    // for. The folders under vuota get none.
    for (int k = 1; k <= ContenutiScelta; ++k) {
        const QByteArray nome = "FIABA" + QByteArray::number(k).rightJustified(4, '0');
        if (!ScriviTesto(radice.filePath(QStringLiteral("piena/TESTI/%1.TXT").arg(QString::fromLatin1(nome))),
                         Fiaba(nome, "C'era una volta.")))
            return false;
        // Spreads the six photos over the files: k = 5 takes photo 6, k = 6 photo 1.
        const QString foto =
            QDir(cartellaDati).filePath(QStringLiteral("immagini/%1%2.jpg").arg(NomeFiabaBanco).arg(1 + k % 6));
        const QString copia =
            radice.filePath(QStringLiteral("piena/immagini/FOTO%1.jpg").arg(k, 4, 10, QLatin1Char('0')));
        if (!Collega(foto, copia))
            return false;
    }
    return true;
}

QString NomeScheda(int k)
{
    // 7 gives SCHEDA007; numbers from 1000 up just make the name longer.
    return QStringLiteral("SCHEDA%1").arg(k, 3, 10, QLatin1Char('0'));
}

bool PreparaCartellaSchede(const QString& cartella, const QString& cartellaDati)
{
    const QDir radice(cartella);
    for (const char* sotto : {"TESTI", "immagini"})
        radice.mkpath(QString::fromLatin1(sotto));
    for (int k = 1; k <= ContenutiSchede; ++k) {
        const QString nome = NomeScheda(k);
        if (!ScriviTesto(radice.filePath(QStringLiteral("TESTI/%1.TXT").arg(nome)),
                         Fiaba(nome.toLatin1(), "C'era una volta.")))
            return false;
        const QString foto =
            QDir(cartellaDati).filePath(QStringLiteral("immagini/%1%2.jpg").arg(NomeFiabaBanco).arg(1 + k % 6));
        const QString primo = radice.filePath(QStringLiteral("immagini/%1%2.jpg").arg(nome).arg(1));
        // Collega can't replace a file, so a picture from an earlier run goes first.
        QFile::remove(primo);
        if (!Collega(foto, primo))
            return false;
    }
    return true;
}

bool PreparaCartellaTanteSchede(const QString& cartella)
{
    const QDir radice(cartella);
    radice.mkpath(QStringLiteral("TESTI"));
    for (int k = 1; k <= TanteSchede; ++k) {
        // Padded to five digits, as in TANTE00007; these tales get no picture.
        const QByteArray nome = "TANTE" + QByteArray::number(k).rightJustified(5, '0');
        if (!ScriviTesto(radice.filePath(QStringLiteral("TESTI/%1.TXT").arg(QString::fromLatin1(nome))),
                         Fiaba(nome, "C'era una volta.")))
            return false;
    }
    return true;
}
