// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/application.h"
#include "authoring/tale_form.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/screen_window.h"
#include "platform/sentence_tile.h"
#include "platform/zoom.h"
#include "shell/navigation.h"
#include "shell/services.h"
#include "tales/tale_reader.h"
#include "tests/support/environment.h"
#include "tests/support/zoomed_displays.h"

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

// The kinds of label under test. A value picks both the screen to open, in SchermoDi, and the way
// the labels are found on it, in TessereDi, so a new kind needs a look at both.
enum class Tipo { Form2, Form3, Form5, Anteprima, Titolo, Autore };

// Every part, title and author of the sample tales, read as the program reads them, the title
// over the author as the reading screen shows them, then texts of every length from one to three
// hundred characters cut from the parts.
QStringList Frasi()
{
    QStringList frasi;
    QStringList intestazioni;
    const QDir testi(QStringLiteral(VALDORSA_DATI_CAMPIONE "/TESTI"));
    for (const QString& file : testi.entryList({QStringLiteral("*.TXT")}, QDir::Files, QDir::Name)) {
        const EsitoFiaba esito = LeggiFileFiaba(testi.filePath(file));
        // A file that gives no tale adds nothing and does not stop the run.
        if (!esito.fiaba)
            continue;
        for (const QString& brano : esito.fiaba->brani)
            frasi << brano;
        // The joined text carries a forced line break, so breaking at a newline is tried as well
        // as breaking at words.
        intestazioni << esito.fiaba->titolo << esito.fiaba->autore
                     << esito.fiaba->titolo + QLatin1Char('\n') + esito.fiaba->autore;
    }
    QString prosa = frasi.join(QLatin1Char(' '));
    // Each pass takes a length of n to 2n + 1: 100 characters become 201, then 403. The test for
    // emptiness keeps a run without sample tales from growing a text of nothing but spaces.
    while (!prosa.isEmpty() && prosa.size() < 300)
        prosa += QLatin1Char(' ') + prosa;
    // Prefixes one character apart make the last word reach the edge of a line at every possible
    // point, which is where two layouts are likeliest to differ.
    for (int lunghezza = 1; lunghezza <= 300 && lunghezza <= prosa.size(); ++lunghezza)
        frasi << prosa.left(lunghezza);
    // A carriage return of its own is written as a space.
    return frasi << intestazioni << QStringLiteral("Il lupo\rcattivo");
}

// The word-wrapped labels of one kind at the zoom now in force, with the font the child's run gives
// them. The screens stay open until the holder goes; the teachers' preview lives in the holder.
struct Tessere
{
    std::unique_ptr<SchedaFiaba> scheda;
    // Pointers that own nothing. An entry is null where a cast failed, so a caller checks each one
    // before using it.
    QList<EtichettaDisegno*> frasi;
};

// Titolo is looked for on the reading screen, while Autore shares Gioco2 with Form2 through the
// default. Anteprima would land there too, but TessereDi deals with it before asking for a screen.
Schermo SchermoDi(Tipo tipo)
{
    switch (tipo) {
    case Tipo::Form3:
        return Schermo::Gioco3;
    case Tipo::Form5:
        return Schermo::Gioco5;
    case Tipo::Titolo:
        return Schermo::Lettura;
    default:
        return Schermo::Gioco2;
    }
}

Tessere TessereDi(Tipo tipo)
{
    Tessere tessere;
    if (tipo == Tipo::Anteprima) {
        tessere.scheda = std::make_unique<SchedaFiaba>();
        // A preview that is missing or of another class goes in as null instead of being left out,
        // so the caller's check fails on it and the indexes stay put.
        for (int k = 0; k < 6; ++k)
            tessere.frasi << qobject_cast<TesseraFrase*>(tessere.scheda->Anteprima(k));
    } else if (FinestraSchermo* schermo = ApriSchermo(SchermoDi(tipo))) {
        // The title and the author's name are found by object name, the sentences by class. If no
        // screen opens, the list stays empty, and the test refuses an empty list.
        if (tipo == Tipo::Titolo || tipo == Tipo::Autore)
            tessere.frasi << dynamic_cast<EtichettaDisegno*>(schermo->findChild<QLabel*>(
                tipo == Tipo::Titolo ? QStringLiteral("Label1") : QStringLiteral("Label2")));
        else
            for (TesseraFrase* frase : schermo->findChildren<TesseraFrase*>())
                tessere.frasi << frase;
    }
    return tessere;
}

// How a label shows one text: the characters of each line, and how many of them show whole.
struct Aspetto
{
    QList<QPair<int, int>> righe;
    int intere = 0;
};

// Leaves the text set on the label. The lines and the box are read after setText, so both belong
// to this text.
Aspetto AspettoDi(EtichettaDisegno* tessera, const QString& testo)
{
    tessera->setText(testo);
    Aspetto aspetto;
    const QRectF riquadro = tessera->RiquadroTesto();
    for (const RigaTesto& riga : tessera->Righe()) {
        aspetto.righe << qMakePair(riga.inizio, riga.lunghezza);
        // An edge that just touches the box counts as inside. With a box ending at 85 and lines
        // ending at 28, 56, 84 and 112, three lines are whole.
        if (riga.riquadro.bottom() <= riquadro.bottom() && riga.riquadro.right() <= riquadro.right())
            ++aspetto.intere;
    }
    return aspetto;
}

// Gives the failure message its compact form: two lines, of 12 and 9 characters, with only the
// first whole, read "1 whole of [0+12 12+9]".
QString Descrivi(const Aspetto& aspetto)
{
    QStringList righe;
    for (const auto& [inizio, lunghezza] : aspetto.righe)
        righe << QStringLiteral("%1+%2").arg(inizio).arg(lunghezza);
    return QStringLiteral("%1 whole of [%2]").arg(aspetto.intere).arg(righe.join(QLatin1Char(' ')));
}

// A label set up as the sentence tiles were before they laid their text out themselves.
void PreparaComeEtichetta(QLabel* etichetta)
{
    etichetta->setFrameStyle(QFrame::Box | QFrame::Plain);
    etichetta->setLineWidth(1);
    etichetta->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    etichetta->setWordWrap(true);
    etichetta->setTextFormat(Qt::PlainText);
    // Without this the white set below as the Window colour would not be filled in behind the
    // text.
    etichetta->setAutoFillBackground(true);
    ImpostaColori(etichetta, {{QPalette::Window, Qt::white}});
}
} // namespace

// Lets the enum travel through the test tables' columns and QFETCH. It has to stand outside the
// unnamed namespace, at global scope.
Q_DECLARE_METATYPE(Tipo)

class ProvaTestoZoomato : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before any of the _data functions, so the screens are registered by the
    // time the rows work out their factors.
    void initTestCase()
    {
        UsaDialoghiItaliani(*qApp);
        // The rows' factors are measured on the screens' areas, before any test builds a screen.
        RegistraSchermi();
    }
    // Runs after each row, even one that a failed check ended early. The test function's locals,
    // its zoom included, are already gone by then.
    void cleanup() { ChiudiTuttiGliSchermi(); }

    void unzoomedLabelIsPaintedAsQtPaintsIt_data();
    void unzoomedLabelIsPaintedAsQtPaintsIt();
    void zoomedLabelKeepsTheLinesOfTheDesign_data();
    void zoomedLabelKeepsTheLinesOfTheDesign();
    void fontChooserShowsItsSampleAndWholeCaptionsAtEveryZoom_data();
    void fontChooserShowsItsSampleAndWholeCaptionsAtEveryZoom();
};

// The three Form kinds all lead to a TesseraFrase in this test, so their rows differ only in size,
// font and lock. Titolo and Autore lead to a bold, centred label, framed for the title alone.
void ProvaTestoZoomato::unzoomedLabelIsPaintedAsQtPaintsIt_data()
{
    QTest::addColumn<Tipo>("tipo");
    QTest::addColumn<QSize>("dimensione");
    QTest::addColumn<double>("punti");
    QTest::addColumn<bool>("bloccata");
    QTest::newRow("small tile") << Tipo::Form2 << QSize(167, 87) << 9.0 << false;
    QTest::newRow("small tile, locked") << Tipo::Form3 << QSize(167, 87) << 9.0 << true;
    QTest::newRow("small tile, large font") << Tipo::Form2 << QSize(167, 87) << 14.0 << false;
    QTest::newRow("square tile") << Tipo::Form5 << QSize(167, 167) << 9.0 << false;
    QTest::newRow("square tile, large font, locked") << Tipo::Form5 << QSize(167, 167) << 16.0 << true;
    QTest::newRow("title") << Tipo::Titolo << QSize(601, 73) << 13.0 << false;
    QTest::newRow("title, large font") << Tipo::Titolo << QSize(601, 73) << 24.0 << false;
    QTest::newRow("author's name") << Tipo::Autore << QSize(361, 41) << 9.75 << false;
}

// Unzoomed, the lines a label reports are those it paints, and it paints them as Qt's label does,
// pixel for pixel.
void ProvaTestoZoomato::unzoomedLabelIsPaintedAsQtPaintsIt()
{
    QFETCH(Tipo, tipo);
    QFETCH(QSize, dimensione);
    QFETCH(double, punti);
    QFETCH(bool, bloccata);
    // Declared before the two labels so that it is destroyed after them. A parent that went first
    // would delete its children, and their owners here would then delete them again.
    QWidget finestra;
    std::unique_ptr<EtichettaDisegno> nostra;
    QLabel etichetta(&finestra);
    QFont font(QStringLiteral("arial"));
    font.setPointSizeF(punti);
    if (tipo == Tipo::Titolo || tipo == Tipo::Autore) {
        nostra = std::make_unique<EtichettaDisegno>(&finestra);
        font.setBold(true);
        // Both labels get the same settings, so a differing pixel can only come from the way they
        // lay out and paint.
        for (QLabel* l : {static_cast<QLabel*>(nostra.get()), &etichetta}) {
            if (tipo == Tipo::Titolo) {
                l->setFrameStyle(QFrame::Box | QFrame::Plain);
                l->setLineWidth(1);
            }
            l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            l->setWordWrap(true);
            l->setTextFormat(Qt::PlainText);
        }
    } else {
        // The tile gets no settings here: what its own constructor sets up must match the plain
        // label prepared next to it.
        nostra = std::make_unique<TesseraFrase>(&finestra);
        PreparaComeEtichetta(&etichetta);
    }
    for (QLabel* l : {static_cast<QLabel*>(nostra.get()), &etichetta}) {
        l->resize(dimensione);
        l->setFont(font);
        l->setEnabled(!bloccata);
    }
    for (const QString& frase : Frasi()) {
        nostra->setText(frase);
        etichetta.setText(frase);
        // grab paints a widget that was never shown, so no window has to open. The text that
        // differs is the failure message.
        QVERIFY2(nostra->grab().toImage() == etichetta.grab().toImage(), qPrintable(frase));
    }
}

void ProvaTestoZoomato::zoomedLabelKeepsTheLinesOfTheDesign_data()
{
    QTest::addColumn<Tipo>("tipo");
    QTest::addColumn<double>("z");
    const QList<QPair<const char*, Tipo>> tipi = {{"sentences under the pictures", Tipo::Form2},
                                                  {"sentences over the pictures", Tipo::Form3},
                                                  {"sentences alone", Tipo::Form5},
                                                  {"teachers' preview", Tipo::Anteprima},
                                                  {"reading screen's title", Tipo::Titolo},
                                                  {"author panel's name", Tipo::Autore}};
    // Six kinds on five displays make thirty rows, named like "sentences alone, 1920x1080".
    for (const auto& [nome, tipo] : tipi)
        for (const QSize& display : Risoluzioni)
            QTest::addRow("%s, %dx%d", nome, display.width(), display.height())
                << tipo << ZoomDellaCorsa(true, display, AreeSchermi(Piattaforma().impostazioni));
}

// A text breaks into the same lines zoomed as at the design's size, and every line that shows
// whole there shows whole here: no last words sliced off at the bottom or at the right.
void ProvaTestoZoomato::zoomedLabelKeepsTheLinesOfTheDesign()
{
    QFETCH(Tipo, tipo);
    QFETCH(double, z);
    // At a factor of 1 the two passes would be the same and the comparison would prove nothing.
    QVERIFY(z != 1.0);
    const QStringList frasi = Frasi();
    // The prefixes alone make 300 texts, so a smaller total means the sample tales were not found
    // or not read.
    QVERIFY(frasi.size() > 300);

    // Stays alive through both passes, so the screens opened before and after the zoom show the
    // same tale.
    AmbienteProva ambiente;
    ambiente.ScriviFiabaCompleta(QStringLiteral("lupo"));
    ambiente.CaricaFiaba(QStringLiteral("lupo"));
    // Indexed by label, then by text: disegnati[k][n] is how label k showed text n at the design's
    // size.
    QList<QList<Aspetto>> disegnati;
    QList<double> punti;
    {
        // The block ends the unzoomed pass completely: its screens are closed and its preview form
        // destroyed before the zoom is set.
        Tessere tessere = TessereDi(tipo);
        QVERIFY(!tessere.frasi.isEmpty());
        for (EtichettaDisegno* tessera : tessere.frasi) {
            QVERIFY(tessera);
            punti << tessera->font().pointSizeF();
            disegnati.append(QList<Aspetto>());
            for (const QString& frase : frasi)
                disegnati.last() << AspettoDi(tessera, frase);
        }
        ChiudiTuttiGliSchermi();
    }

    // Has to come before TessereDi, which builds the labels at the zoom then in force.
    const ZoomDellaProva zoom(z);
    Tessere tessere = TessereDi(tipo);
    // Guards the index below, and the pairing of label k with the label k measured before, which
    // relies on both passes listing them in the same order.
    QCOMPARE(tessere.frasi.size(), disegnati.size());
    for (qsizetype k = 0; k < tessere.frasi.size(); ++k) {
        EtichettaDisegno* tessera = tessere.frasi[k];
        QVERIFY(tessera);
        const QList<Aspetto>& attesi = disegnati[k];
        // A 9 point font at a factor of 1.5 must come out at 13.5; the comparison leaves room only
        // for rounding.
        QVERIFY(qFuzzyCompare(tessera->font().pointSizeF(), punti[k] * z));
        for (qsizetype n = 0; n < frasi.size(); ++n) {
            const Aspetto zoomato = AspettoDi(tessera, frasi[n]);
            // The line breaks must be identical, but more whole lines are allowed: where three
            // showed, four pass and two fail. The texts go into the message through a single arg
            // call, so a percent sign inside one is not taken for a placeholder.
            QVERIFY2(zoomato.righe == attesi[n].righe && zoomato.intere >= attesi[n].intere,
                     qPrintable(QStringLiteral("label %1, \"%2\": %3 unzoomed, %4 zoomed")
                                    .arg(k)
                                    .arg(frasi[n], Descrivi(attesi[n]), Descrivi(zoomato))));
            // The box the lines keep to lies inside the label's border.
            QVERIFY(tessera->contentsRect().contains(tessera->RiquadroTesto()));
        }
    }
}

void ProvaTestoZoomato::fontChooserShowsItsSampleAndWholeCaptionsAtEveryZoom_data()
{
    QTest::addColumn<double>("z");
    QTest::newRow("unzoomed") << 1.0;
    for (const QSize& display : Risoluzioni)
        QTest::addRow("%dx%d", display.width(), display.height())
            << ZoomDellaCorsa(true, display, AreeSchermi(Piattaforma().impostazioni));
}

// Every caption shows whole inside the dialog, and the sample's box is tall enough for its line.
void ProvaTestoZoomato::fontChooserShowsItsSampleAndWholeCaptionsAtEveryZoom()
{
    QFETCH(double, z);
    const ZoomDellaProva zoom(z);
    // Faults are gathered here and judged at the end, since a failed QVERIFY inside the lambda
    // would leave only the lambda, with the dialog still open.
    QStringList difetti;
    bool visto = false;
    // ScegliFont does not return while its dialog is open, so the checks run from a timer, started
    // beforehand, that fires inside the dialog's own event loop.
    auto* attesa = new QTimer(this);
    attesa->setInterval(10);
    connect(attesa, &QTimer::timeout, attesa, [&, attesa] {
        auto* dialogo = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
        // Until the font dialog is the active modal window, the timer just tries again 10 ms
        // later.
        if (!dialogo)
            return;
        attesa->stop();
        // Deletion is put off because the timer is still delivering the signal that runs this
        // code.
        attesa->deleteLater();
        visto = true;
        const QRect finestra = dialogo->rect();
        for (QLabel* etichetta : dialogo->findChildren<QLabel*>()) {
            if (!etichetta->isVisible())
                continue;
            // The label's position is relative to its own parent, so it is mapped to the dialog
            // before being compared with the dialog's rectangle.
            const QRect posto(etichetta->mapTo(dialogo, QPoint(0, 0)), etichetta->size());
            if (etichetta->width() < etichetta->sizeHint().width()
                || etichetta->height() < etichetta->sizeHint().height() || !finestra.contains(posto))
                difetti << QStringLiteral("caption \"%1\" cut").arg(etichetta->text());
        }
        for (QGroupBox* gruppo : dialogo->findChildren<QGroupBox*>())
            if (gruppo->isVisible() && gruppo->width() < gruppo->minimumSizeHint().width())
                difetti << QStringLiteral("box \"%1\" cut").arg(gruppo->title());
        // This is the object name Qt itself gives the sample field. If it is not found, the result
        // is reported as "no sample".
        auto* esempio = dialogo->findChild<QLineEdit*>(QStringLiteral("qt_fontDialog_sampleEdit"));
        if (!esempio || !esempio->isVisible() || esempio->text().isEmpty())
            difetti << QStringLiteral("no sample");
        else if (esempio->height() < esempio->sizeHint().height()
                 || !QRect(QPoint(0, 0), esempio->parentWidget()->size()).contains(esempio->geometry()))
            difetti << QStringLiteral("sample %1 px high, its line needs %2")
                           .arg(esempio->height())
                           .arg(esempio->sizeHint().height());
        // Closes the dialog so that ScegliFont returns and the test can go on.
        dialogo->reject();
    });
    attesa->start();
    DialoghiQt().ScegliFont(nullptr, QStringLiteral("arial"), 9);
    // Without this, a dialog that was never examined would pass with an empty list of faults.
    QVERIFY(visto);
    QVERIFY2(difetti.isEmpty(), qPrintable(difetti.join(QLatin1String("; "))));
}

QTEST_MAIN(ProvaTestoZoomato)

#include "test_zoom_text.moc"
