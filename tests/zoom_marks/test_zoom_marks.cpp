// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/application.h"
#include "platform/screen_window.h"
#include "platform/speaker_mark.h"
#include "platform/zoom.h"
#include "screens/tale_listening.h"
#include "shell/navigation.h"
#include "shell/services.h"
#include "tests/support/environment.h"
#include "tests/support/zoomed_displays.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

namespace {
// Each name fills the %1 in the path of a large menu drawing. The menu test accepts a button's
// picture if it equals any one of these drawings, reduced to size.
const char* const Pittogrammi[] = {"fiaba",        "leggi",  "abbina_immagini", "abbina_parole", "ordina_immagini",
                                   "ordina_testo", "puzzle", "carattere",       "informazioni",  "esci"};

QImage ComeRgb(const QImage& immagine)
{
    // QImage's equality takes the pixel format into account, and a pixmap turned into an image may
    // come back in another format than a loaded file. Both sides of a comparison therefore pass
    // through here first.
    return immagine.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The large drawing drawn down, smoothly, to the given pixels: what a sharp picture of that size is.
QImage Ridotto(const QString& risorsa, QSize pixel)
{
    // Premultiplying before the scaling keeps the colour of transparent pixels from bleeding into
    // the edges. Ignoring the aspect ratio gives exactly the size asked for, which the pixel
    // comparison needs.
    return ComeRgb(QImage(risorsa)
                       .convertToFormat(QImage::Format_ARGB32_Premultiplied)
                       .scaled(pixel, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

// The columns the label's text covers, in the label's own pixels; drawn alone on a clear image, so
// that nothing of the screen beneath is counted.
std::pair<int, int> ColonneInchiostro(QLabel* etichetta)
{
    // The image has a device pixel ratio of 1, so its columns are the label's logical ones and can
    // be added to the label's x().
    QImage immagine(etichetta->size(), QImage::Format_ARGB32_Premultiplied);
    immagine.fill(Qt::transparent);
    // The empty flags replace the default ones, which would also draw the window background and
    // the children; a painted background would count as ink.
    etichetta->render(&immagine, QPoint(), QRegion(), QWidget::RenderFlags());
    // The limits start crossed over, so the first inked pixel sets both. A label with no ink gives
    // its width and -1.
    int sinistra = immagine.width();
    int destra = -1;
    for (int y = 0; y < immagine.height(); ++y)
        for (int x = 0; x < immagine.width(); ++x)
            if (qAlpha(immagine.pixel(x, y)) > 0) {
                // Both ends are inclusive: ink in columns 5 to 9 of a label 20 wide gives 5 and 9.
                sinistra = std::min(sinistra, x);
                destra = std::max(destra, x);
            }
    return {sinistra, destra};
}

// The factor of a run with reading aloud on, whose areas hold the controls that reading adds.
double ZoomDellaRiga(QSize display, bool acceso)
{
    Impostazioni leggendo = Piattaforma().impostazioni;
    leggendo.leggiAdAltaVoce = true;
    // With zoom off the factor is 1.0 whatever the display.
    return acceso ? ZoomDellaCorsa(true, display, AreeSchermi(leggendo)) : 1.0;
}

// The screen with reading aloud on and a tale loaded, shown over the display.
FinestraSchermo* ApriLeggendo(AmbienteProva& ambiente, Schermo schermo, QSize display)
{
    // The tale has to be written before it can be loaded under the same name, and all of this
    // comes before the window opens, so that the screen is built with reading already on.
    ambiente.LeggiAdAltaVoce();
    ambiente.ScriviFiabaCompleta(QStringLiteral("lupo"));
    ambiente.CaricaFiaba(QStringLiteral("lupo"));
    return ApriSu(schermo, SchermoDi(display));
}

void RighePerDisplay()
{
    // QFETCH looks columns up by name and type, so these two must match the variables the tests
    // declare.
    QTest::addColumn<QSize>("display");
    QTest::addColumn<bool>("acceso");
    QTest::newRow("1920x1080 off") << QSize(1920, 1080) << false;
    for (const QSize& dimensione : RisoluzioniProva)
        QTest::addRow("%dx%d on", dimensione.width(), dimensione.height()) << dimensione << true;
}
} // namespace

// Qt Test runs each private slot once for every row its _data partner supplies. The tests share
// one course: fetch the row, fix the zoom factor, make a fresh environment, open the screen, then
// measure what is drawn. The zoom object is declared before the environment and so outlives it.
// Q_OBJECT in a source file is why the .moc is included at the end.
class ProvaSegniZoom : public QObject
{
    Q_OBJECT
private slots:
    // The _data suffix ties these rows to the test of the same name. All six tests share one
    // table, so a row added there reaches them all.
    void speakerMarksGrowWithTheirSentences_data() { RighePerDisplay(); }
    void speakerMarksGrowWithTheirSentences();
    void menuPictogramsGrowWithTheirButtonsFromTheLargeDrawings_data() { RighePerDisplay(); }
    void menuPictogramsGrowWithTheirButtonsFromTheLargeDrawings();
    void readingButtonSpeakerFillsItsButton_data() { RighePerDisplay(); }
    void readingButtonSpeakerFillsItsButton();
    void focusRingGrowsWithTheZoom_data() { RighePerDisplay(); }
    void focusRingGrowsWithTheZoom();
    void splashPictureIsTheLargeDrawingDrawnDownAtZoom_data() { RighePerDisplay(); }
    void splashPictureIsTheLargeDrawingDrawnDownAtZoom();
    void splashCaptionKeepsClearOfThePictureAndWhole_data() { RighePerDisplay(); }
    void splashCaptionKeepsClearOfThePictureAndWhole();
};

void ProvaSegniZoom::speakerMarksGrowWithTheirSentences()
{
    QFETCH(QSize, display);
    QFETCH(bool, acceso);
    const ZoomDellaProva zoom(ZoomDellaRiga(display, acceso));
    // Counted across all three screens, so a single screen may show no marks without failing the
    // row.
    int visti = 0;
    for (const Schermo schermo : {Schermo::Gioco2, Schermo::Gioco3, Schermo::Gioco5}) {
        // Made anew for each screen and destroyed at the end of the pass, before the next one
        // opens.
        AmbienteProva ambiente;
        FinestraSchermo* gioco = ApriLeggendo(ambiente, schermo, display);
        QVERIFY(QTest::qWaitForWindowExposed(gioco));
        for (SegnoAltoparlante* segno : gioco->findChildren<SegnoAltoparlante*>()) {
            if (!segno->isVisible())
                continue;
            ++visti;
            // The mark's parent is the sentence it belongs to. The mark's geometry is in the
            // parent's coordinates, so it can be held directly against the parent's rect.
            const QSize frase = segno->parentWidget()->size();
            const QString dove = QStringLiteral("%1 on %2x%3")
                                     .arg(segno->parentWidget()->objectName())
                                     .arg(frase.width())
                                     .arg(frase.height());
            QCOMPARE(segno->width(), segno->height());
            QVERIFY2(segno->parentWidget()->rect().contains(segno->geometry()), qPrintable(dove));
            if (!acceso) {
                QCOMPARE(segno->size(), QSize(22, 22));
                continue;
            }
            // At least an eighth of the sentence's shorter side, in whole numbers: a sentence of
            // 400 by 160 needs a mark 20 wide.
            QVERIFY2(segno->width() * 8 >= std::min(frase.width(), frase.height()), qPrintable(dove));
            QVERIFY2(segno->width() >= PixelZoom(22), qPrintable(dove));
        }
    }
    // Without this, a run in which no mark was visible would pass having checked nothing.
    QVERIFY(visti > 0);
}

void ProvaSegniZoom::menuPictogramsGrowWithTheirButtonsFromTheLargeDrawings()
{
    QFETCH(QSize, display);
    QFETCH(bool, acceso);
    const ZoomDellaProva zoom(ZoomDellaRiga(display, acceso));
    AmbienteProva ambiente;
    FinestraSchermo* menu = ApriLeggendo(ambiente, Schermo::Menu, display);
    const QList<QPushButton*> pulsanti = menu->Fondo()->findChildren<QPushButton*>();
    QCOMPARE(pulsanti.size(), 10);
    for (QPushButton* pulsante : pulsanti) {
        const QSize icona = pulsante->iconSize();
        // Three quarters of the height, rounded down: a button 97 high gives 72.
        const int lato = pulsante->height() * 3 / 4;
        if (!acceso) {
            // The small drawing, as the design has it.
            QCOMPARE(icona, QSize(lato, lato));
            // A single available size shows that the icon carries no larger drawing beside the
            // small one.
            QCOMPARE(pulsante->icon().availableSizes(), QList<QSize>{QSize(72, 72)});
            continue;
        }
        // Followed by the room before the caption that the style does not grow.
        QCOMPARE(icona, QSize(lato + PixelZoom(4) - 4, lato));
        const QImage mostrato = ComeRgb(pulsante->icon().pixmap(icona).toImage());
        QCOMPARE(mostrato.size(), icona * menu->devicePixelRatioF());
        // Image coordinates are device pixels, so the square is scaled by the window's ratio
        // before it is cut from the left of the picture.
        const QSize pixel = QSize(lato, lato) * menu->devicePixelRatioF();
        const QImage disegno = mostrato.copy(QRect(QPoint(), pixel));
        // A smooth reduction of one of the large drawings, never the small one blown up.
        bool trovato = false;
        // The match must be exact to the pixel. Once one is found, the short circuit spares
        // loading the remaining drawings.
        for (const char* nome : Pittogrammi)
            trovato = trovato
                      || disegno == Ridotto(QStringLiteral(":/assets/menu_%1_512.png").arg(QLatin1String(nome)), pixel);
        // The columns beyond the square must be wholly transparent. If PixelZoom(4) gives 8, the
        // icon has 4 such logical columns, more in device pixels at a higher ratio.
        for (int y = 0; y < mostrato.height(); ++y)
            for (int x = pixel.width(); x < mostrato.width(); ++x)
                QCOMPARE(qAlpha(mostrato.pixel(x, y)), 0);
        QVERIFY2(trovato, qPrintable(pulsante->objectName()));
    }
}

void ProvaSegniZoom::readingButtonSpeakerFillsItsButton()
{
    QFETCH(QSize, display);
    QFETCH(bool, acceso);
    const ZoomDellaProva zoom(ZoomDellaRiga(display, acceso));
    AmbienteProva ambiente;
    FinestraSchermo* lettura = ApriLeggendo(ambiente, Schermo::Lettura, display);
    auto* ascolto = lettura->findChild<ComandoAscolto*>();
    QVERIFY(ascolto);
    const QImage immagine = ascolto->grab().toImage();
    // The speaker's ink, in the colour it is drawn in.
    QRect inchiostro;
    // Only the exact colour counts, so blended edge pixels stay outside the box. The rectangle
    // starts null, and uniting it with the first matching pixel yields just that pixel.
    for (int y = 0; y < immagine.height(); ++y)
        for (int x = 0; x < immagine.width(); ++x)
            if (immagine.pixelColor(x, y) == QColor(0x20, 0x30, 0x60))
                inchiostro |= QRect(x, y, 1, 1);
    // The box must reach two fifths of this side both ways, somewhat under the drawn share: a side
    // of 100 needs 40 by 40.
    const int lato = std::min(ascolto->width(), ascolto->height()) * int(ascolto->devicePixelRatioF());
    // Its share of the button at every size: 0.55 by 0.48 of the button's side as drawn.
    QVERIFY2(inchiostro.width() * 5 >= lato * 2 && inchiostro.height() * 5 >= lato * 2,
             qPrintable(QStringLiteral("%1x%2 in %3").arg(inchiostro.width()).arg(inchiostro.height()).arg(lato)));
}

void ProvaSegniZoom::focusRingGrowsWithTheZoom()
{
    QFETCH(QSize, display);
    QFETCH(bool, acceso);
    const ZoomDellaProva zoom(ZoomDellaRiga(display, acceso));
    AmbienteProva ambiente;
    FinestraSchermo* menu = ApriSu(Schermo::Menu, SchermoDi(display));
    // Keyboard focus is only given to widgets of the active window.
    menu->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(menu));
    auto* esci = menu->findChild<QPushButton*>(QStringLiteral("Command1"));
    auto* seguente = menu->findChild<QPushButton*>(QStringLiteral("Command2"));
    // Reached by the keyboard, as the ring is only shown then.
    QTRY_COMPARE(QApplication::focusWidget(), esci);
    QTest::keyClick(esci, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), seguente);
    QTest::keyClick(seguente, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), esci);
    // Taken after focus has been to this button and left again, so the two pictures differ by the
    // focus alone.
    const QImage senza = seguente->grab().toImage();
    QTest::keyClick(esci, Qt::Key_Tab);
    const QImage fuoco = seguente->grab().toImage();
    // Across the middle of the button, the columns from its left edge that focus changes.
    const int y = fuoco.height() / 2;
    int anello = 0;
    // Counting stops at the first column that focus leaves alone: if columns 0 to 2 differ and 3
    // does not, the ring is 3 wide. The half-width bound ends the count even if the whole row
    // changed.
    while (anello < fuoco.width() / 2 && fuoco.pixel(anello, y) != senza.pixel(anello, y))
        ++anello;
    // One column more than this is also accepted, so an expected 2 passes with 2 or 3.
    const int atteso = acceso ? SpessoreZoom(2) : 1;
    QVERIFY2(anello >= atteso && anello <= atteso + 1,
             qPrintable(QStringLiteral("%1, want %2").arg(anello).arg(atteso)));
}

void ProvaSegniZoom::splashPictureIsTheLargeDrawingDrawnDownAtZoom()
{
    QFETCH(QSize, display);
    QFETCH(bool, acceso);
    const ZoomDellaProva zoom(ZoomDellaRiga(display, acceso));
    AmbienteProva ambiente;
    FinestraSchermo* avvio = ApriSu(Schermo::Avvio, SchermoDi(display));
    auto* immagine = avvio->findChild<QLabel*>(QStringLiteral("Image1"));
    const QImage mostrata = ComeRgb(immagine->pixmap().toImage());
    if (!acceso) {
        // Unzoomed, the label shows the small picture file pixel for pixel, with no scaling.
        QCOMPARE(mostrata, ComeRgb(QImage(QStringLiteral(":/assets/splash_pixels.png"))));
        return;
    }
    // The label's size is logical and the pixmap's image is in device pixels, hence the ratio.
    const QSize pixel = immagine->size() * avvio->devicePixelRatioF();
    QCOMPARE(mostrata.size(), pixel);
    QCOMPARE(mostrata, Ridotto(QStringLiteral(":/assets/splash_large.png"), pixel));
}

void ProvaSegniZoom::splashCaptionKeepsClearOfThePictureAndWhole()
{
    QFETCH(QSize, display);
    QFETCH(bool, acceso);
    const ZoomDellaProva zoom(ZoomDellaRiga(display, acceso));
    AmbienteProva ambiente;
    FinestraSchermo* avvio = ApriSu(Schermo::Avvio, SchermoDi(display));
    QVERIFY(QTest::qWaitForWindowExposed(avvio));
    auto* immagine = avvio->findChild<QLabel*>(QStringLiteral("Image1"));
    auto* nome = avvio->findChild<QLabel*>(QStringLiteral("Label1"));
    const auto [sinistra, destra] = ColonneInchiostro(nome);
    // QRect's right() is the last column inside the rectangle. A picture ending at 199 and ink
    // starting at 204 leave 204 - 199 - 1 = 4 clear columns.
    const QString misure = QStringLiteral("picture ends at %1, caption from %2 to %3 of %4")
                               .arg(immagine->geometry().right())
                               .arg(nome->x() + sinistra)
                               .arg(nome->x() + destra)
                               .arg(nome->geometry().right());
    // The label's last column must stay clear, since ink reaching it could be text cut off. In a
    // label 100 wide, ink may end at 98 but not at 99.
    QVERIFY2(destra < nome->width() - 1, qPrintable(misure));
    // The design has the caption begin on the picture's last column; zoomed, a clear band of
    // columns lies between them.
    if (acceso)
        QVERIFY2(nome->x() + sinistra - immagine->geometry().right() - 1 >= PixelZoom(2), qPrintable(misure));
    else
        QCOMPARE(nome->indent(), -1);
}

int main(int argc, char** argv)
{
    // Declared first so that the directory is removed only after the application is gone. The
    // displays are prepared before QApplication is constructed, because Qt loads its platform at
    // that point.
    QTemporaryDir cartella;
    if (!PreparaSchermiProva(cartella))
        return 1;
    QApplication applicazione(argc, argv);
    // The program's own style, whose focus ring is under test.
    PreparaApplicazione(applicazione);
    ProvaSegniZoom prova;
    // The result is the number of failed tests, so the process exits with zero only when all pass.
    return QTest::qExec(&prova, argc, argv);
}

#include "test_zoom_marks.moc"
