// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/environment.h"

#include "app/application.h"
#include "platform/screen_window.h"
#include "shell/services.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPointer>

// Builds the surroundings of one test and takes them down again. The constructor points the global
// services at this object's own fakes and resets the shared state, so two environments must not
// live at once. The writing methods fill the temporary data folder, while CaricaFiaba sets the
// shared state without touching the disk. The destructor closes the screens first and clears the
// services after.
AmbienteProva::AmbienteProva()
{
    static bool preparata = false;
    // The application is prepared once per process, however many environments follow. qApp must
    // already exist, as it is dereferenced here.
    if (!preparata) {
        preparata = true;
        PreparaApplicazione(*qApp);
    }
    cartella.percorso = cartellaDati.path();
    Servizi& servizi = Piattaforma();
    servizi.dialoghi = &dialoghi;
    servizi.suono = &suono;
    servizi.casuale = &casuale;
    servizi.cartella = &cartella;
    servizi.voce = &voce;
    // Sound and voice share one log, so a test can check the order of calls across both.
    suono.registro = &registro;
    voce.registro = &registro;
    servizi.termina = [this] { ++terminazioni; };
    Stato() = StatoCondiviso{};
    Stato().NomeFont = QStringLiteral("arial");
    Stato().DimensioneFont = 9;
    RegistraSchermi();
}

AmbienteProva::~AmbienteProva()
{
    // Screens go while the services still point at living fakes. The reset that follows drops
    // those pointers, and the termina hook that captured this, before the members are destroyed.
    ChiudiTuttiGliSchermi();
    Piattaforma() = Servizi{};
}

QString AmbienteProva::ScriviFile(const QString& relativo, const QByteArray& contenuto) const
{
    const QString percorso = cartellaDati.filePath(relativo);
    QDir().mkpath(QFileInfo(percorso).path());
    QFile file(percorso);
    if (file.open(QIODevice::WriteOnly))
        file.write(contenuto);
    return percorso;
}

QString AmbienteProva::ScriviJpeg(const QString& relativo, QSize dimensione, QColor colore) const
{
    const QString percorso = cartellaDati.filePath(relativo);
    QDir().mkpath(QFileInfo(percorso).path());
    QImage immagine(dimensione, QImage::Format_RGB32);
    immagine.fill(colore);
    // JPEG is lossy even at quality 95, so a colour read back may differ slightly from the one
    // given.
    immagine.save(percorso, "JPEG", 95);
    return percorso;
}

QString AmbienteProva::ScriviJpegGirato(const QString& relativo, QSize dimensione) const
{
    QImage disteso(dimensione, QImage::Format_RGB32);
    disteso.fill(Qt::red);
    for (int y = 0; y < dimensione.height(); ++y)
        for (int x = 0; x < dimensione.width() / 2; ++x)
            disteso.setPixelColor(x, y, Qt::blue);
    QBuffer jpeg;
    jpeg.open(QIODevice::WriteOnly);
    disteso.save(&jpeg, "JPEG", 95);
    // An APP1 segment right after the start marker: Exif, a little-endian TIFF header and one
    // entry, Orientation (0x0112) = 6.
    const QByteArray exif("\xFF\xE1\x00\x22"
                          "Exif\0\0"
                          "II*\0\x08\0\0\0"
                          "\x01\0"
                          "\x12\x01\x03\0\x01\0\0\0\x06\0\0\0"
                          "\0\0\0\0",
                          36);
    // The first two bytes are the start marker, and the segment goes right behind it. Its length
    // field, 0x22 = 34, counts itself but not its own two-byte marker, hence 36 bytes in all.
    return ScriviFile(relativo, jpeg.data().left(2) + exif + jpeg.data().mid(2));
}

FiabaLetta AmbienteProva::FiabaDiProva(const QString& nomeBase)
{
    FiabaLetta fiaba;
    fiaba.titolo = QStringLiteral("Titolo di ") + nomeBase;
    fiaba.autore = QStringLiteral("Autore di ") + nomeBase;
    for (int k = 0; k < 6; ++k)
        fiaba.brani[k] = QStringLiteral("Parte %1 della fiaba").arg(k);
    fiaba.nomeBase = nomeBase;
    return fiaba;
}

QString AmbienteProva::ScriviFiabaCompleta(const QString& nomeBase) const
{
    const FiabaLetta fiaba = FiabaDiProva(nomeBase);
    // One line each for title, author and the six parts, ended by CR LF and stored as Latin-1.
    QString testo = fiaba.titolo + QStringLiteral("\r\n") + fiaba.autore + QStringLiteral("\r\n");
    for (const QString& brano : fiaba.brani)
        testo += brano + QStringLiteral("\r\n");
    static const QColor colori[6] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::magenta, Qt::cyan};
    // Picture files count from 1, "lupo1.jpg" to "lupo6.jpg", while parts and colours count from
    // 0.
    for (int k = 1; k <= 6; ++k)
        ScriviJpeg(QStringLiteral("immagini/%1%2.jpg").arg(nomeBase).arg(k), QSize(80, 60), colori[k - 1]);
    ScriviJpeg(QStringLiteral("fotografie/%1.jpg").arg(nomeBase), QSize(134, 170), Qt::darkGreen);
    return ScriviFile(QStringLiteral("TESTI/%1.TXT").arg(nomeBase), testo.toLatin1());
}

void AmbienteProva::CaricaFiaba(const QString& nomeBase) const
{
    CaricaFiaba(FiabaDiProva(nomeBase));
}

void AmbienteProva::CaricaFiaba(const FiabaLetta& fiaba) const
{
    StatoCondiviso& stato = Stato();
    // Only the path is set. A test that needs the file itself must also call ScriviFiabaCompleta.
    stato.PercorsoFiaba = cartellaDati.filePath(QStringLiteral("TESTI/%1.TXT").arg(fiaba.nomeBase));
    stato.NomeFiaba = fiaba.nomeBase;
    stato.ImpostaFiaba(fiaba);
    stato.FiabaCaricata = true;
}

void AmbienteProva::LeggiAdAltaVoce(bool conVoceItaliana)
{
    // The setting lives in the global services, so the destructor's reset ends it with this
    // environment.
    Piattaforma().impostazioni.leggiAdAltaVoce = true;
    voce.disponibile = conVoceItaliana;
}

QList<FinestraSchermo*> SchermiVisibili()
{
    QList<FinestraSchermo*> schermi;
    for (QWidget* finestra : QApplication::topLevelWidgets())
        if (auto* schermo = qobject_cast<FinestraSchermo*>(finestra); schermo && schermo->isVisible())
            schermi.append(schermo);
    return schermi;
}

void ChiudiTuttiGliSchermi()
{
    // Deleting a screen deletes the windows it owns, so the list is taken before anything goes.
    QList<QPointer<FinestraSchermo>> schermi;
    // Hidden screens are taken too, unlike in SchermiVisibili.
    for (QWidget* finestra : QApplication::topLevelWidgets())
        if (auto* schermo = qobject_cast<FinestraSchermo*>(finestra))
            schermi.append(schermo);
    // A screen already deleted along with its owner leaves a null QPointer, and deleting null does
    // nothing.
    for (const QPointer<FinestraSchermo>& schermo : schermi)
        delete schermo.data();
}
