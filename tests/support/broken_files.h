#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QMetaType>
#include <QSize>
#include <QString>
#include <QStringList>

class AmbienteProva;

// Broken and unusual files a teacher's data folder may hold, for every test that walks one.

// What a teacher may have left where the program expects a picture.
enum class Forma {
    Mancante,
    SenzaCartella,
    Cartella,
    Fifo,
    Vuota,
    Testo,
    TroncataIntestazione,
    TroncataDati,
    PngConNomeJpg,
    Dichiara65000,
    Dichiara12000x9000,
    Vera6000x4500,
};
Q_DECLARE_METATYPE(Forma)

// The picture encoded in the given format.
QByteArray Codifica(const QImage& immagine, const char* formato, int qualita = 90);
// A JPEG of one plain colour.
QByteArray JpegTinta(QSize dimensione, QColor colore);
// A small real JPEG whose frame header claims another size, as a broken or hostile file does.
QByteArray JpegCheDichiara(QSize dichiarata);
// Made once: a real photo of 27 megapixels, about what a phone gives.
const QByteArray& JpegGrande();
// Puts the given form at relativo; a red picture of the given size where the form is a picture.
void ScriviDisegno(const AmbienteProva& ambiente, const QString& relativo, Forma forma, QSize dimensione);
// Every entry below the folder with its kind, size and modification time, to prove nothing was written.
QStringList Istantanea(const QString& cartella);
// A RIFF WAVE file of the given format tag; dichiaratiDati, when not 0, is what the data chunk claims.
QByteArray Wav(quint16 formato, quint16 canali, quint32 frequenza, quint16 bit, const QByteArray& campioni,
               const QByteArray& extra = {}, quint32 dichiaratiDati = 0);
QByteArray Silenzio(int byte);
