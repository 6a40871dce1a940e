// SPDX-License-Identifier: GPL-3.0-or-later
#include "authoring/tale_form.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/screen_window.h"
#include "platform/sentence_tile.h"
#include "platform/zoom.h"
#include "shell/navigation.h"
#include "tales/tale_reader.h"
#include "tests/support/environment.h"

#include <QApplication>
#include <QDir>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {
// The displays the zoom is tried on, from a small netbook to a portrait monitor.
const QList<QSize> Risoluzioni = {QSize(1024, 600), QSize(1366, 768), QSize(1920, 1080), QSize(3840, 2160),
                                  QSize(1080, 1920)};

enum class Tipo { Form2, Form3, Form5, Anteprima };

// Every part of the sample tales, read as the program reads them, then texts of every length from
// one to three hundred characters cut from them.
QStringList Frasi()
{
    QStringList frasi;
    const QDir testi(QStringLiteral(VALDORSA_DATI_CAMPIONE "/TESTI"));
    for (const QString& file : testi.entryList({QStringLiteral("*.TXT")}, QDir::Files, QDir::Name)) {
        const EsitoFiaba esito = LeggiFileFiaba(testi.filePath(file));
        if (esito.fiaba)
            for (const QString& brano : esito.fiaba->brani)
                frasi << brano;
    }
    QString prosa = frasi.join(QLatin1Char(' '));
    while (!prosa.isEmpty() && prosa.size() < 300)
        prosa += QLatin1Char(' ') + prosa;
    for (int lunghezza = 1; lunghezza <= 300 && lunghezza <= prosa.size(); ++lunghezza)
        frasi << prosa.left(lunghezza);
    return frasi;
}

// The sentence tiles of one kind at the zoom now in force, with the font the child's run gives them.
// The screens stay open until the holder goes; the teachers' preview lives in the holder itself.
struct Tessere
{
    std::unique_ptr<SchedaFiaba> scheda;
    QList<TesseraFrase*> frasi;
};

Schermo SchermoDi(Tipo tipo)
{
    return tipo == Tipo::Form2 ? Schermo::Gioco2 : tipo == Tipo::Form3 ? Schermo::Gioco3 : Schermo::Gioco5;
}

Tessere TessereDi(Tipo tipo)
{
    Tessere tessere;
    if (tipo == Tipo::Anteprima) {
        tessere.scheda = std::make_unique<SchedaFiaba>();
        for (int k = 0; k < 6; ++k)
            tessere.frasi << qobject_cast<TesseraFrase*>(tessere.scheda->Anteprima(k));
    } else if (FinestraSchermo* schermo = ApriSchermo(SchermoDi(tipo)))
        tessere.frasi = schermo->findChildren<TesseraFrase*>();
    return tessere;
}

// How a tile shows one text: the characters of each line, and how many of them show whole.
struct Aspetto
{
    QList<QPair<int, int>> righe;
    int intere = 0;
};

Aspetto AspettoDi(TesseraFrase* tessera, const QString& testo)
{
    tessera->setText(testo);
    Aspetto aspetto;
    const QRectF riquadro = tessera->RiquadroTesto();
    for (const RigaFrase& riga : tessera->Righe()) {
        aspetto.righe << qMakePair(riga.inizio, riga.lunghezza);
        if (riga.riquadro.bottom() <= riquadro.bottom() && riga.riquadro.right() <= riquadro.right())
            ++aspetto.intere;
    }
    return aspetto;
}

QString Descrivi(const Aspetto& aspetto)
{
    QStringList righe;
    for (const auto& [inizio, lunghezza] : aspetto.righe)
        righe << QStringLiteral("%1+%2").arg(inizio).arg(lunghezza);
    return QStringLiteral("%1 whole of [%2]").arg(aspetto.intere).arg(righe.join(QLatin1Char(' ')));
}

// The zoom of one test, given back at its end.
class ZoomDellaProva
{
public:
    explicit ZoomDellaProva(double z) { ApplicaZoom(z); }
    ~ZoomDellaProva() { ApplicaZoom(1.0); }
    ZoomDellaProva(const ZoomDellaProva&) = delete;
    ZoomDellaProva& operator=(const ZoomDellaProva&) = delete;
};

// A label set up as the sentence tiles were before they laid their text out themselves.
void PreparaComeEtichetta(QLabel* etichetta)
{
    etichetta->setFrameStyle(QFrame::Box | QFrame::Plain);
    etichetta->setLineWidth(1);
    etichetta->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    etichetta->setWordWrap(true);
    etichetta->setTextFormat(Qt::PlainText);
    etichetta->setAutoFillBackground(true);
    ImpostaColori(etichetta, {{QPalette::Window, Qt::white}});
}
} // namespace

Q_DECLARE_METATYPE(Tipo)

class ProvaTestoZoomato : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { UsaDialoghiItaliani(*qApp); }
    void cleanup() { ChiudiTuttiGliSchermi(); }

    void unzoomedTileIsPaintedAsTheLabelWas_data();
    void unzoomedTileIsPaintedAsTheLabelWas();
    void zoomedTileKeepsTheLinesOfTheDesign_data();
    void zoomedTileKeepsTheLinesOfTheDesign();
    void fontChooserShowsItsSampleAndWholeCaptionsAtEveryZoom_data();
    void fontChooserShowsItsSampleAndWholeCaptionsAtEveryZoom();
};

void ProvaTestoZoomato::unzoomedTileIsPaintedAsTheLabelWas_data()
{
    QTest::addColumn<QSize>("dimensione");
    QTest::addColumn<int>("punti");
    QTest::addColumn<bool>("bloccata");
    QTest::newRow("small tile") << QSize(167, 87) << 9 << false;
    QTest::newRow("small tile, locked") << QSize(167, 87) << 9 << true;
    QTest::newRow("small tile, large font") << QSize(167, 87) << 14 << false;
    QTest::newRow("square tile") << QSize(167, 167) << 9 << false;
    QTest::newRow("square tile, large font, locked") << QSize(167, 167) << 16 << true;
}

// Unzoomed, the lines the tile reports are those it paints, and it paints them as the label did,
// pixel for pixel.
void ProvaTestoZoomato::unzoomedTileIsPaintedAsTheLabelWas()
{
    QFETCH(QSize, dimensione);
    QFETCH(int, punti);
    QFETCH(bool, bloccata);
    QWidget finestra;
    TesseraFrase tessera(&finestra);
    QLabel etichetta(&finestra);
    PreparaComeEtichetta(&etichetta);
    for (QLabel* l : {static_cast<QLabel*>(&tessera), &etichetta}) {
        l->resize(dimensione);
        l->setFont(FontTessere(QStringLiteral("arial"), punti));
        l->setEnabled(!bloccata);
    }
    for (const QString& frase : Frasi()) {
        tessera.setText(frase);
        etichetta.setText(frase);
        QVERIFY2(tessera.grab().toImage() == etichetta.grab().toImage(), qPrintable(frase));
    }
}

void ProvaTestoZoomato::zoomedTileKeepsTheLinesOfTheDesign_data()
{
    QTest::addColumn<Tipo>("tipo");
    QTest::addColumn<double>("z");
    const QList<QPair<const char*, Tipo>> tipi = {{"sentences under the pictures", Tipo::Form2},
                                                  {"sentences over the pictures", Tipo::Form3},
                                                  {"sentences alone", Tipo::Form5},
                                                  {"teachers' preview", Tipo::Anteprima}};
    for (const auto& [nome, tipo] : tipi)
        for (const QSize& display : Risoluzioni)
            QTest::addRow("%s, %dx%d", nome, display.width(), display.height())
                << tipo << ZoomDellaCorsa(true, display);
}

// A sentence breaks into the same lines zoomed as on the designed tile, and every line that shows
// whole there shows whole here: no last words sliced off at the bottom or at the right.
void ProvaTestoZoomato::zoomedTileKeepsTheLinesOfTheDesign()
{
    QFETCH(Tipo, tipo);
    QFETCH(double, z);
    QVERIFY(z != 1.0);
    const QStringList frasi = Frasi();
    QVERIFY(frasi.size() > 300);

    AmbienteProva ambiente;
    ambiente.ScriviFiabaCompleta(QStringLiteral("lupo"));
    ambiente.CaricaFiaba(QStringLiteral("lupo"));
    QList<QList<Aspetto>> disegnati;
    {
        Tessere tessere = TessereDi(tipo);
        QCOMPARE(tessere.frasi.size(), 6);
        for (TesseraFrase* tessera : tessere.frasi) {
            QVERIFY(tessera);
            disegnati.append(QList<Aspetto>());
            for (const QString& frase : frasi)
                disegnati.last() << AspettoDi(tessera, frase);
        }
        ChiudiTuttiGliSchermi();
    }

    const ZoomDellaProva zoom(z);
    Tessere tessere = TessereDi(tipo);
    QCOMPARE(tessere.frasi.size(), 6);
    for (qsizetype k = 0; k < tessere.frasi.size(); ++k) {
        TesseraFrase* tessera = tessere.frasi[k];
        QVERIFY(tessera);
        const QList<Aspetto>& attesi = disegnati[k];
        QCOMPARE(tessera->font().pointSizeF(), PuntiZoom(9));
        for (qsizetype n = 0; n < frasi.size(); ++n) {
            const Aspetto zoomato = AspettoDi(tessera, frasi[n]);
            QVERIFY2(zoomato.righe == attesi[n].righe && zoomato.intere >= attesi[n].intere,
                     qPrintable(QStringLiteral("tile %1, \"%2\": %3 unzoomed, %4 zoomed")
                                    .arg(k)
                                    .arg(frasi[n], Descrivi(attesi[n]), Descrivi(zoomato))));
            // The box the lines keep to lies inside the tile's border.
            QVERIFY(tessera->contentsRect().contains(tessera->RiquadroTesto()));
        }
    }
}

void ProvaTestoZoomato::fontChooserShowsItsSampleAndWholeCaptionsAtEveryZoom_data()
{
    QTest::addColumn<double>("z");
    QTest::newRow("unzoomed") << 1.0;
    for (const QSize& display : Risoluzioni)
        QTest::addRow("%dx%d", display.width(), display.height()) << ZoomDellaCorsa(true, display);
}

// Every caption shows whole inside the dialog, and the sample's box is tall enough for its line.
void ProvaTestoZoomato::fontChooserShowsItsSampleAndWholeCaptionsAtEveryZoom()
{
    QFETCH(double, z);
    const ZoomDellaProva zoom(z);
    QStringList difetti;
    bool visto = false;
    auto* attesa = new QTimer(this);
    attesa->setInterval(10);
    connect(attesa, &QTimer::timeout, attesa, [&, attesa] {
        auto* dialogo = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
        if (!dialogo)
            return;
        attesa->stop();
        attesa->deleteLater();
        visto = true;
        const QRect finestra = dialogo->rect();
        for (QLabel* etichetta : dialogo->findChildren<QLabel*>()) {
            if (!etichetta->isVisible())
                continue;
            const QRect posto(etichetta->mapTo(dialogo, QPoint(0, 0)), etichetta->size());
            if (etichetta->width() < etichetta->sizeHint().width()
                || etichetta->height() < etichetta->sizeHint().height() || !finestra.contains(posto))
                difetti << QStringLiteral("caption \"%1\" cut").arg(etichetta->text());
        }
        for (QGroupBox* gruppo : dialogo->findChildren<QGroupBox*>())
            if (gruppo->isVisible() && gruppo->width() < gruppo->minimumSizeHint().width())
                difetti << QStringLiteral("box \"%1\" cut").arg(gruppo->title());
        auto* esempio = dialogo->findChild<QLineEdit*>(QStringLiteral("qt_fontDialog_sampleEdit"));
        if (!esempio || !esempio->isVisible() || esempio->text().isEmpty())
            difetti << QStringLiteral("no sample");
        else if (esempio->height() < esempio->sizeHint().height()
                 || !QRect(QPoint(0, 0), esempio->parentWidget()->size()).contains(esempio->geometry()))
            difetti << QStringLiteral("sample %1 px high, its line needs %2")
                           .arg(esempio->height())
                           .arg(esempio->sizeHint().height());
        dialogo->reject();
    });
    attesa->start();
    DialoghiQt().ScegliFont(nullptr, QStringLiteral("arial"), 9);
    QVERIFY(visto);
    QVERIFY2(difetti.isEmpty(), qPrintable(difetti.join(QLatin1String("; "))));
}

QTEST_MAIN(ProvaTestoZoomato)

#include "test_zoom_text.moc"
