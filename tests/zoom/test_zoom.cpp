// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/application.h"
#include "games/game_screen.h"
#include "games/game_variants.h"
#include "games/picture_tile.h"
#include "platform/colors.h"
#include "platform/screen_window.h"
#include "platform/settings.h"
#include "platform/speaker_mark.h"
#include "platform/twips.h"
#include "platform/zoom.h"
#include "puzzle/puzzle_screen.h"
#include "puzzle/tesselario/tesselario.h"
#include "shell/author_panel.h"
#include "shell/navigation.h"
#include "shell/services.h"
#include "shell/shared_state.h"
#include "tales/tale_chooser.h"
#include "tests/support/driving.h"
#include "tests/support/environment.h"
#include "tests/support/zoomed_displays.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <cmath>
#include <optional>

// Lets the test tables carry a screen as a column value.
Q_DECLARE_METATYPE(Schermo)

namespace {
// Another name for the shared list of display sizes, not a copy of it.
const QList<QSize>& Risoluzioni = RisoluzioniProva;

// Ties a screen to the name used in test rows, in the file names of the shots and in the headings
// of the recorded geometry. After a name is changed here, settingOffLeavesEveryScreenAsItWas no
// longer finds its section until the file is recorded anew.
struct VoceSchermo
{
    Schermo schermo;
    const char* nome;
};
// Tests look the recorded sections up by heading, so the order here may change; a screen added
// needs a section of its own in the recorded file.
const VoceSchermo Schermi[] = {{Schermo::Avvio, "FormAvvio"}, {Schermo::Menu, "FormMenu"},
                               {Schermo::Lettura, "Form1"},   {Schermo::Gioco2, "Form2"},
                               {Schermo::Gioco3, "Form3"},    {Schermo::Gioco4, "Form4"},
                               {Schermo::Gioco5, "Form5"},    {Schermo::Puzzle, "FormPuzzle"}};

// A sample tale of the data folder the program ships, so that the shots show real pictures.
void CaricaFiabaCampione(AmbienteProva& ambiente)
{
    // LeggiFiaba is given no path, so the folder and the tale's path and name are in place before
    // it is called.
    ambiente.cartella.percorso = QStringLiteral(VALDORSA_DATI_CAMPIONE);
    Stato().PercorsoFiaba = QStringLiteral(VALDORSA_DATI_CAMPIONE "/TESTI/CAPPUCCETTO.TXT");
    Stato().NomeFiaba = QStringLiteral("CAPPUCCETTO");
    LeggiFiaba(nullptr);
    Stato().PercorsoDisegno = QStringLiteral(VALDORSA_DATI_CAMPIONE "/immagini/puzzle_castello.jpg");
}

// Every widget of the screen as it is laid out: what "pixel for pixel" rests on.
QStringList Impronta(FinestraSchermo* finestra)
{
    // One line of text per widget, in the order of the widget tree. A control added, removed,
    // renamed or moved in the tree changes the list as surely as one that is shifted by a pixel.
    QStringList righe;
    QList<QWidget*> widget = finestra->findChildren<QWidget*>();
    // findChildren returns descendants only, so the window itself is put in front.
    widget.prepend(finestra);
    for (QWidget* w : widget) {
        const QRect g = w->geometry();
        // A label named Image10 at 10,20 and 134 by 170 pixels begins "QLabel Image10
        // 10,20,134,170", followed by its font's family and point size. Positions are relative to
        // the parent.
        QString riga = QStringLiteral("%1 %2 %3,%4,%5,%6 %7 %8")
                           .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())
                           .arg(g.x())
                           .arg(g.y())
                           .arg(g.width())
                           .arg(g.height())
                           .arg(w->font().family())
                           .arg(w->font().pointSizeF());
        // Labels are frames too, so their lines also carry the border widths.
        if (auto* cornice = qobject_cast<QFrame*>(w))
            riga += QStringLiteral(" bordo %1/%2").arg(cornice->lineWidth()).arg(cornice->frameWidth());
        righe << riga;
    }
    return righe;
}

QString ImprontaImmagine(const QImage& immagine)
{
    // One fixed format of four bytes a pixel, whatever the grab came in, so that equal pictures
    // give equal bytes.
    const QImage rgb = immagine.convertToFormat(QImage::Format_RGB32);
    QCryptographicHash hash(QCryptographicHash::Md5);
    // Row by row and only as far as the width, which keeps any padding at the end of a row out of
    // the hash.
    for (int y = 0; y < rgb.height(); ++y)
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(rgb.constScanLine(y)), rgb.width() * 4));
    return QString::fromLatin1(hash.result().toHex());
}

// The factor of a run with the zoom on and the settings the test has set.
double ZoomAccesoSu(QSize display)
{
    // AreeSchermi is handed the settings but no list of screens, so the screens are registered
    // before it is called.
    RegistraSchermi();
    // Only works the factor out. It takes effect when the caller builds a ZoomDellaProva with it.
    return ZoomDellaCorsa(true, display, AreeSchermi(Piattaforma().impostazioni));
}

// The design's controls: Fondo's children, but for what only follows the pointer.
QList<QWidget*> Controlli(FinestraSchermo* finestra)
{
    // Direct children only: what lies inside a control belongs to that control and is not measured
    // by itself.
    QList<QWidget*> controlli;
    for (QWidget* figlio : finestra->Fondo()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!figlio->testAttribute(Qt::WA_TransparentForMouseEvents))
            controlli << figlio;
    return controlli;
}

// The union of the controls' boxes in Fondo's coordinates, hidden controls included. It starts
// from a null rectangle, which adds nothing to a union, so the origin does not creep in.
QRect Ingombro(FinestraSchermo* finestra)
{
    QRect ingombro;
    for (QWidget* controllo : Controlli(finestra))
        ingombro |= controllo->geometry();
    return ingombro;
}

// The three settings that change what a screen shows or how large it is, as a run may combine them.
struct Combinazione
{
    // Runs at the zoom worked out for the display instead of at 1.
    bool adatta;
    // Turns reading aloud on before the screen is opened.
    bool lettura;
    // Goes into trascinaFigura: a dragged tile is followed by its picture rather than by an
    // outline.
    bool figura;
};

QList<Combinazione> Combinazioni()
{
    // All eight, the last setting changing fastest: first none, then figura alone, and the three
    // together at the end.
    QList<Combinazione> tutte;
    for (const bool adatta : {false, true})
        for (const bool lettura : {false, true})
            for (const bool figura : {false, true})
                tutte << Combinazione{adatta, lettura, figura};
    return tutte;
}

// Names the test row and the files of its shots. With adatta and figura on it gives
// "adatta-schermo+trascina-figura".
QString NomeCombinazione(const Combinazione& c)
{
    QStringList nomi;
    if (c.adatta)
        nomi << QStringLiteral("adatta-schermo");
    if (c.lettura)
        nomi << QStringLiteral("leggi-ad-alta-voce");
    if (c.figura)
        nomi << QStringLiteral("trascina-figura");
    return nomi.isEmpty() ? QStringLiteral("nessuna") : nomi.join(QLatin1Char('+'));
}

// The design's controls now shown.
QList<QWidget*> ControlliVisibili(FinestraSchermo* finestra)
{
    // isVisible also asks the parents, so before the window is shown this list is empty.
    QList<QWidget*> visibili;
    for (QWidget* controllo : Controlli(finestra))
        if (controllo->isVisible())
            visibili << controllo;
    return visibili;
}

// The widget's whole box in the window's coordinates, whether or not a parent cuts it.
// ParteVisibile gives what is left after the cutting.
QRect InFinestra(QWidget* w, FinestraSchermo* finestra)
{
    return QRect(w->mapTo(finestra, QPoint(0, 0)), w->size());
}

// What of the widget can be seen: every parent up to the window clips it.
QRect ParteVisibile(QWidget* w, FinestraSchermo* finestra)
{
    QRect visibile = InFinestra(w, finestra);
    // A control 100 pixels wide that starts at 50 in a parent 120 wide keeps 70 of them. A control
    // is whole when this result equals InFinestra.
    for (QWidget* sopra = w->parentWidget(); sopra && sopra != finestra; sopra = sopra->parentWidget())
        visibile &= InFinestra(sopra, finestra);
    return visibile & finestra->rect();
}

// The pairs of visible controls whose boxes overlap, by name.
QSet<QString> Sovrapposti(FinestraSchermo* finestra)
{
    // Each pair is named once, in the order of the widget tree. Two openings of one screen
    // therefore spell a pair the same way, which lets one set be looked up in the other.
    QSet<QString> coppie;
    const QList<QWidget*> visibili = ControlliVisibili(finestra);
    // Boxes that only touch along an edge share no pixel and are not counted as overlapping.
    for (qsizetype i = 0; i < visibili.size(); ++i)
        for (qsizetype j = i + 1; j < visibili.size(); ++j)
            if (visibili[i]->geometry().intersects(visibili[j]->geometry()))
                coppie << visibili[i]->objectName() + QLatin1Char('/') + visibili[j]->objectName();
    return coppie;
}

// The control drawn alone on the screen's colour, as the window would show it uncut and uncovered.
QImage DisegnatoDaSolo(QWidget* controllo, FinestraSchermo* finestra)
{
    // As many pixels as the display would use. With the ratio set on the image, drawing still
    // works in the widget's own units.
    QImage immagine(controllo->size() * finestra->devicePixelRatioF(), QImage::Format_RGB32);
    immagine.setDevicePixelRatio(finestra->devicePixelRatioF());
    immagine.fill(ColoreDaValore(finestra->Sfondo()));
    // DrawChildren without the window background flag leaves the screen's colour where the control
    // paints nothing, and brings in what lies on the control, such as its speaker mark.
    controllo->render(&immagine, QPoint(), QRegion(), QWidget::DrawChildren);
    return immagine;
}

// Pixels of two pictures of one size that differ by more than the last bit or two that
// antialiased text may take from where it is drawn.
int PixelDiversi(const QImage& a, const QImage& b)
{
    // Pictures of different sizes cannot be matched pixel by pixel, so all pixels of the first
    // count as different.
    if (a.size() != b.size())
        return a.width() * a.height();
    const QImage ra = a.convertToFormat(QImage::Format_RGB32);
    const QImage rb = b.convertToFormat(QImage::Format_RGB32);
    int diversi = 0;
    for (int y = 0; y < ra.height(); ++y) {
        const auto* riga = reinterpret_cast<const QRgb*>(ra.constScanLine(y));
        const auto* altra = reinterpret_cast<const QRgb*>(rb.constScanLine(y));
        for (int x = 0; x < ra.width(); ++x) {
            const QRgb pa = riga[x];
            const QRgb pb = altra[x];
            // The channel that differs most decides, and alpha is left out. Green 200 against 176
            // is a difference of 24 and passes; against 175 the pixel is counted.
            if (std::max(
                    {std::abs(qRed(pa) - qRed(pb)), std::abs(qGreen(pa) - qGreen(pb)), std::abs(qBlue(pa) - qBlue(pb))})
                > 24)
                ++diversi;
        }
    }
    return diversi;
}

// A gap between two neighbouring controls: across (the second to the right of the first) or down.
struct Intervallo
{
    // The two object names joined by a slash, the left or upper control first.
    QString tra;
    bool orizzontale;
    // Always above zero, in the unit of the rectangles given: twips or pixels.
    int misura;
};

// Each visible control and its nearest neighbour to the right and below, among those beside it.
QList<Intervallo> Intervalli(const QHash<QString, QRect>& posti)
{
    // Compares each control with all the others, once across and once down, and keeps the nearest
    // in each direction. A control with nothing beside it in a direction adds no entry, so there
    // are at most two per control.
    QList<Intervallo> intervalli;
    for (auto a = posti.begin(); a != posti.end(); ++a)
        for (const bool orizzontale : {true, false}) {
            std::optional<Intervallo> vicino;
            for (auto b = posti.begin(); b != posti.end(); ++b) {
                const QRect& p = a.value();
                const QRect& q = b.value();
                // Beside each other means sharing at least one row of pixels when looking across,
                // or one column when looking down.
                const bool accanto = orizzontale ? p.top() <= q.bottom() && q.top() <= p.bottom()
                                                 : p.left() <= q.right() && q.left() <= p.right();
                // QRect's right and bottom are the last pixel inside, hence the added 1: a box at
                // 10 that is 30 wide ends at 39, and a neighbour at 45 leaves a gap of 5.
                const int misura = orizzontale ? q.left() - (p.right() + 1) : q.top() - (p.bottom() + 1);
                // Touching and overlapping controls have no gap and are passed over. So is the
                // control itself, whose distance comes out as minus its own size.
                if (accanto && misura > 0 && (!vicino || misura < vicino->misura))
                    vicino = Intervallo{a.key() + QLatin1Char('/') + b.key(), orizzontale, misura};
            }
            if (vicino)
                intervalli << *vicino;
        }
    return intervalli;
}

QHash<QString, QRect> PostiControlli(FinestraSchermo* finestra)
{
    // Keyed by object name, so the controls shown on a screen need names that differ; a second one
    // of the same name would replace the first.
    QHash<QString, QRect> posti;
    for (QWidget* controllo : ControlliVisibili(finestra))
        posti.insert(controllo->objectName(), controllo->geometry());
    return posti;
}

// Within the half pixel that rounding a zoomed twip may cost.
bool ComeDisegnato(int pixel, int twip, double z)
{
    // 360 twips at zoom 2.1 are 50.4 pixels: 50 is accepted, 51 is not. The tiny addition keeps an
    // exact half from failing on floating-point error.
    return std::abs(pixel - twip * z / TwipPerPixel) <= 0.5 + 1e-9;
}

QString CartellaSchermate()
{
    // mkpath also succeeds when the folder is already there, so each test may ask for it.
    QDir().mkpath(QStringLiteral(VALDORSA_SCHERMATE));
    return QStringLiteral(VALDORSA_SCHERMATE);
}

const VarianteGioco& VarianteDi(Schermo schermo)
{
    // Meant for the four game screens only. Gioco2 has no case of its own and is served by the
    // default, as any other screen would be.
    switch (schermo) {
    case Schermo::Gioco3:
        return VarianteForm3;
    case Schermo::Gioco4:
        return VarianteForm4;
    case Schermo::Gioco5:
        return VarianteForm5;
    default:
        return VarianteForm2;
    }
}

// What a drop left behind: the counts, the background and where every tile stands, in twips.
struct EsitoTrascinamento
{
    qint16 esatti;
    qint16 errati;
    // The window's background after the drop. The test compares only whether it is zero, not the
    // colour itself.
    std::uint32_t sfondo;
    // Six points, in the order of the tiles and not of the slots.
    QList<QPoint> posti;
};

// Deals tile 5 into slot 0 and tiles 0..4 into slots 1..5, then drags tile sorgente from its middle
// and lets it go at a point of the design, given in twips.
EsitoTrascinamento Trascinamento(double z, Schermo schermo, int sorgente, QPoint twip)
{
    // In force before the screen is opened, so the game is built at this zoom.
    const ZoomDellaProva zoom(z);
    AmbienteProva ambiente;
    ambiente.ScriviFiabaCompleta(QStringLiteral("lupo"));
    ambiente.CaricaFiaba(QStringLiteral("lupo"));
    // The largest double below 1, given at each draw, so the deal is the same at every zoom.
    ambiente.casuale.ultima = std::nextafter(1.0, 0.0);
    // The cast is unchecked: schermo has to be one of the game screens.
    auto* gioco = static_cast<FormGioco*>(ApriSu(schermo, SchermoDi(QSize(1920, 1080))));
    if (!QTest::qWaitForWindowExposed(gioco))
        return {};
    // From the design to the window: 9900 twips at zoom 2 are 1320 pixels from Fondo's left edge,
    // to which mapTo adds Fondo's own place in the window.
    const QPoint punto = gioco->Fondo()->mapTo(
        gioco, QPoint(int(std::lround(twip.x() * z / TwipPerPixel)), int(std::lround(twip.y() * z / TwipPerPixel))));
    Trascina(gioco, CentroInFinestra(gioco, TesseraDi(gioco, sorgente)), punto);
    EsitoTrascinamento esito{Stato().ContaEsatti, Stato().ContaErrati, gioco->Sfondo(), {}};
    // Taken from the board in twips rather than from the widgets in pixels, so that runs at
    // different zooms can be compared exactly.
    for (int k = 0; k < 6; ++k)
        esito.posti << QPoint(gioco->Tavola().LeggiTessera(k).left, gioco->Tavola().LeggiTessera(k).top);
    return esito;
}

// Writes what settingOffLeavesEveryScreenAsItWas compares with, from the screens as they are now;
// run once on the code before a change that must leave them alone.
int RegistraGeometrie(const QString& destinazione)
{
    // For each screen a heading "== name", the lines of Impronta and one line with the hash of the
    // picture. settingOffLeavesEveryScreenAsItWas builds the same lines, so a change of format has
    // to be made in both.
    QStringList righe;
    for (const VoceSchermo& voce : Schermi) {
        AmbienteProva ambiente;
        CaricaFiabaCampione(ambiente);
        FinestraSchermo* finestra = ApriSu(voce.schermo, SchermoDi(QSize(1920, 1080)));
        // The result is the exit code of the program, 1 for failure.
        if (!QTest::qWaitForWindowExposed(finestra))
            return 1;
        righe << QStringLiteral("== %1").arg(QString::fromLatin1(voce.nome)) << Impronta(finestra)
              << QStringLiteral("grab %1").arg(ImprontaImmagine(finestra->grab().toImage()));
    }
    // Opened only after all the screens have been read, so a run that fails on the way leaves an
    // earlier recording as it was.
    QFile file(destinazione);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write(righe.join(QLatin1Char('\n')).toUtf8() + '\n');
    return 0;
}

// The puzzle dealt by the scripted draws, then one move by the mouse between the middles of two
// places as drawn: a drag, or a click on each.
QList<int> MossaPuzzle(double z, int da, int a, bool trascinando)
{
    // Each call deals the puzzle afresh and makes a single move, so results depend on the
    // arguments alone and not on earlier calls.
    const ZoomDellaProva zoom(z);
    AmbienteProva ambiente;
    Stato().PercorsoDisegno = ambiente.ScriviJpeg(QStringLiteral("immagini/p.jpg"), QSize(400, 300), Qt::red);
    // The same value for each draw, hence the same deal in each call.
    ambiente.casuale.ultima = 0.37;
    auto* puzzle = static_cast<FormPuzzle*>(ApriSu(Schermo::Puzzle, SchermoDi(QSize(1920, 1080))));
    // An empty list tells the caller that the window never appeared; a puzzle that was dealt gives
    // a list with entries.
    if (!QTest::qWaitForWindowExposed(puzzle))
        return {};
    Tesselario* tesselario = puzzle->Componente();
    // The places are asked of the component as it is now drawn, so the move is between the same
    // two places at any zoom.
    const QPoint partenza = tesselario->mapTo(puzzle, tesselario->rettangoloPosto(da).center());
    const QPoint arrivo = tesselario->mapTo(puzzle, tesselario->rettangoloPosto(a).center());
    if (trascinando) {
        Trascina(puzzle, partenza, arrivo);
    } else {
        // Sent to the native window, not to the component, so the click has to find its target
        // through the layout as a real one would.
        QTest::mouseClick(puzzle->windowHandle(), Qt::LeftButton, {}, partenza);
        QTest::mouseClick(puzzle->windowHandle(), Qt::LeftButton, {}, arrivo);
    }
    return tesselario->disposizione();
}
} // namespace

// Most tests open real screens on simulated displays. Each sets the zoom and the environment
// before it opens a screen, and those that judge a game or puzzle move repeat it at zoom 1 to have
// something to compare with.
class TestZoom : public QObject
{
    Q_OBJECT
private slots:
    void settingOffLeavesEveryScreenAsItWas();
    void designAreaIsTheBoundingBoxOfTheControls_data();
    void designAreaIsTheBoundingBoxOfTheControls();
    void tilesAreZTimesTheDesignedOnesAt1920_data();
    void tilesAreZTimesTheDesignedOnesAt1920();
    void dropAtZoomIsJudgedAsAtOne_data();
    void dropAtZoomIsJudgedAsAtOne();
    void authorPhotoIsEnlargedToItsEdges_data();
    void authorPhotoIsEnlargedToItsEdges();
    void pieceMovesAtZoomAreJudgedAsAtOne_data();
    void pieceMovesAtZoomAreJudgedAsAtOne();
    void dragOutlineFollowsTheZoomOverTheWholeWindow_data();
    void dragOutlineFollowsTheZoomOverTheWholeWindow();
    void facesAreNeverEnlargedBeyondTheirDrawingAtZoom_data();
    void facesAreNeverEnlargedBeyondTheirDrawingAtZoom();
    void everyScreenFillsEveryDisplayCentred_data();
    void everyScreenFillsEveryDisplayCentred();
    void settingsTogetherKeepEveryControlWholeAndApart_data();
    void settingsTogetherKeepEveryControlWholeAndApart();
    void gapsEqualInTheDesignAreEqualAtZoom_data();
    void gapsEqualInTheDesignAreEqualAtZoom();
};

void TestZoom::settingOffLeavesEveryScreenAsItWas()
{
    // Default settings, as in a run where nobody has turned the zoom on.
    PreparaZoom(Impostazioni{});
    QCOMPARE(FattoreZoom(), 1.0);

    // Recorded from the screens as they were built before the zoom existed.
    QFile registrate(QStringLiteral(VALDORSA_GEOMETRIE_DESIGN));
    QVERIFY(registrate.open(QIODevice::ReadOnly));
    const QStringList righe = QString::fromUtf8(registrate.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const VoceSchermo& voce : Schermi) {
        // The whole line has to match, so FormMenu cannot be mistaken for a longer name that
        // begins the same.
        const qsizetype inizio = righe.indexOf(QStringLiteral("== %1").arg(QString::fromLatin1(voce.nome)));
        QVERIFY(inizio >= 0);
        // A section runs to the next heading, or to the end of the file for the last one.
        qsizetype fine = inizio + 1;
        while (fine < righe.size() && !righe[fine].startsWith(QLatin1String("== ")))
            ++fine;
        const QStringList attese = righe.mid(inizio + 1, fine - inizio - 1);

        AmbienteProva ambiente;
        CaricaFiabaCampione(ambiente);
        FinestraSchermo* finestra = ApriSu(voce.schermo, SchermoDi(QSize(1920, 1080)));
        QVERIFY(QTest::qWaitForWindowExposed(finestra));
        // The hash goes last, as in the recording. Where a layout line differs the comparison
        // stops there first, and says more than a different hash would.
        const QStringList viste = Impronta(finestra)
                                  << QStringLiteral("grab %1").arg(ImprontaImmagine(finestra->grab().toImage()));
        QCOMPARE(viste, attese);
    }
}

void TestZoom::designAreaIsTheBoundingBoxOfTheControls_data()
{
    QTest::addColumn<Schermo>("schermo");
    QTest::addColumn<bool>("lettura");
    // Sixteen rows, each screen with and without reading aloud, since that setting can add to what
    // a screen holds.
    for (const bool lettura : {false, true})
        for (const VoceSchermo& voce : Schermi)
            QTest::addRow("%s%s", voce.nome, lettura ? ", leggi-ad-alta-voce" : "") << voce.schermo << lettura;
}

void TestZoom::designAreaIsTheBoundingBoxOfTheControls()
{
    QFETCH(Schermo, schermo);
    QFETCH(bool, lettura);
    AmbienteProva ambiente;
    // Before the screen is opened, so that the screen is built with what reading aloud adds.
    if (lettura)
        ambiente.LeggiAdAltaVoce();
    CaricaFiabaCampione(ambiente);
    FinestraSchermo* finestra = ApriSu(schermo, SchermoDi(QSize(1920, 1080)));
    // A left margin of 24 pixels and a last control that ends at 616 ask for an area 640 pixels
    // wide, or 9600 twips. The same sum is made for the height.
    const QRect ingombro = Ingombro(finestra);
    const QSize area = finestra->Area().twip;
    QVERIFY(area.isValid());
    // The margins at the left and top, kept at the right and bottom; a pixel either way is rounding.
    QVERIFY2(std::abs(ingombro.right() + 1 + ingombro.left() - Twip(area.width())) <= 1,
             qPrintable(QStringLiteral("%1 px wide, its area says %2")
                            .arg(ingombro.right() + 1 + ingombro.left())
                            .arg(Twip(area.width()))));
    QVERIFY2(std::abs(ingombro.bottom() + 1 + ingombro.top() - Twip(area.height())) <= 1,
             qPrintable(QStringLiteral("%1 px high, its area says %2")
                            .arg(ingombro.bottom() + 1 + ingombro.top())
                            .arg(Twip(area.height()))));
    // The area has to say there is a menu bar exactly when the window has one.
    QCOMPARE(finestra->Area().barraMenu, finestra->menuWidget() != nullptr);
}

void TestZoom::tilesAreZTimesTheDesignedOnesAt1920_data()
{
    QTest::addColumn<Schermo>("schermo");
    QTest::newRow("Form2") << Schermo::Gioco2;
    QTest::newRow("Form3") << Schermo::Gioco3;
    QTest::newRow("Form4") << Schermo::Gioco4;
    QTest::newRow("Form5") << Schermo::Gioco5;
}

void TestZoom::tilesAreZTimesTheDesignedOnesAt1920()
{
    QFETCH(Schermo, schermo);
    const double z = ZoomAccesoSu(QSize(1920, 1080));
    // Makes sure that the test really runs enlarged: at a factor near 1 most of the checks below
    // would pass without any zoom.
    QVERIFY(z > 2);
    const ZoomDellaProva zoom(z);
    AmbienteProva ambiente;
    CaricaFiabaCampione(ambiente);
    auto* gioco = static_cast<FormGioco*>(ApriSu(schermo, SchermoDi(QSize(1920, 1080))));
    QVERIFY(QTest::qWaitForWindowExposed(gioco));
    const VarianteGioco& variante = VarianteDi(schermo);
    for (int k = 0; k < 6; ++k) {
        const QRect disegnata = TesseraDi(gioco, k)->geometry();
        const StatoTessera& tessera = gioco->Tavola().LeggiTessera(k);
        QVERIFY(ComeDisegnato(disegnata.x(), tessera.left, z));
        QVERIFY(ComeDisegnato(disegnata.y(), tessera.top, z));
        // The size is held to the design by itself, apart from the position, because a tile keeps
        // one size in whichever slot it stands.
        QVERIFY(ComeDisegnato(disegnata.width(), variante.dimensioniTessere[k].width(), z));
        QVERIFY(ComeDisegnato(disegnata.height(), variante.dimensioniTessere[k].height(), z));
        auto* cornice = static_cast<QFrame*>(TesseraDi(gioco, k));
        // The border is one pixel in the design, so it becomes the factor rounded to a whole
        // pixel: 2 at a zoom of 2.25.
        QCOMPARE(cornice->lineWidth(), int(std::lround(z)));
        if (auto* disegno = qobject_cast<TesseraDisegno*>(TesseraDi(gioco, k))) {
            // Decoded at the pixels shown inside the border, neither stretched nor resampled when drawn.
            QCOMPARE(disegno->Disegno()->size(), disegno->contentsRect().size() * gioco->devicePixelRatioF());
        } else {
            // Tiles that hold text have no drawing to compare; there the size of the letters has
            // to grow with the zoom.
            QCOMPARE(TesseraDi(gioco, k)->font().pointSizeF(), Stato().DimensioneFont * z);
        }
    }
}

void TestZoom::dropAtZoomIsJudgedAsAtOne_data()
{
    QTest::addColumn<Schermo>("schermo");
    QTest::addColumn<int>("sorgente");
    QTest::addColumn<QPoint>("twip");
    // How many drops the game counts, right and wrong together: 1 when the tile lands on another
    // tile, 0 when it lands elsewhere.
    QTest::addColumn<int>("contate");
    const Posto slot0 = VarianteForm2.posti[0];
    const Posto slot1 = VarianteForm2.posti[1];
    const QSize lato = VarianteForm2.dimensioniTessere[0];
    // The middle of slot 0, which is the place of tile 0. Tile 5 lies there after the deal and
    // tile 0 starts in slot 1.
    const QPoint centro(slot0.left + lato.width() / 2, slot0.top + lato.height() / 2);
    QTest::newRow("right drop on the middle") << Schermo::Gioco2 << 0 << centro << 1;
    // Three pixels of the design inside the target's corner.
    QTest::newRow("right drop just inside the corner")
        << Schermo::Gioco2 << 0 << QPoint(slot0.left + 45, slot0.top + 45) << 1;
    QTest::newRow("wrong drop") << Schermo::Gioco2 << 1 << centro << 1;
    // Halfway between the right edge of slot 0 and the left edge of slot 1, at the height of the
    // middle.
    QTest::newRow("drop in the gap between two tiles")
        << Schermo::Gioco2 << 0 << QPoint((slot0.left + lato.width() + slot1.left) / 2, centro.y()) << 0;
    QTest::newRow("drop on a caption") << Schermo::Gioco2 << 0 << VarianteForm2.didascaliaEsatti + QPoint(150, 150)
                                       << 0;
    // In twips of the design: 660 by about 433 pixels at zoom 1.
    QTest::newRow("drop on the background right of the board") << Schermo::Gioco2 << 0 << QPoint(9900, 6500) << 0;
    const Posto testo0 = VarianteForm3.posti[0];
    // Well inside the sentence's box, about 83 pixels from its left and 43 from its top.
    const QPoint centroTesto(testo0.left + 1250, testo0.top + 650);
    QTest::newRow("right drop of a sentence") << Schermo::Gioco3 << 0 << centroTesto << 1;
    QTest::newRow("wrong drop of a sentence") << Schermo::Gioco3 << 2 << centroTesto << 1;
}

void TestZoom::dropAtZoomIsJudgedAsAtOne()
{
    QFETCH(Schermo, schermo);
    QFETCH(int, sorgente);
    QFETCH(QPoint, twip);
    QFETCH(int, contate);
    const EsitoTrascinamento uno = Trascinamento(1.0, schermo, sorgente, twip);
    // The run at zoom 1 is held to the expected count first. Without this, two runs that both
    // failed to deliver the drop would agree and pass.
    QCOMPARE(uno.esatti + uno.errati, contate);
    const EsitoTrascinamento zoomato = Trascinamento(ZoomAccesoSu(QSize(1920, 1080)), schermo, sorgente, twip);
    QCOMPARE(zoomato.esatti, uno.esatti);
    QCOMPARE(zoomato.errati, uno.errati);
    QCOMPARE(zoomato.sfondo == 0, uno.sfondo == 0);
    // Exact, with no tolerance: the board keeps twips, so a tile must not drift by the rounding of
    // the zoom.
    QCOMPARE(zoomato.posti, uno.posti);
}

void TestZoom::authorPhotoIsEnlargedToItsEdges_data()
{
    QTest::addColumn<QSize>("display");
    QTest::addColumn<QSize>("foto");
    for (const QSize& dimensione : Risoluzioni)
        QTest::addRow("%dx%d", dimensione.width(), dimensione.height()) << dimensione << QSize(134, 170);
    // Far larger than the frame: only what the frame shows is enlarged.
    QTest::newRow("3840x2160, a phone photo") << QSize(3840, 2160) << QSize(1200, 1600);
}

void TestZoom::authorPhotoIsEnlargedToItsEdges()
{
    QFETCH(QSize, display);
    QFETCH(QSize, foto);
    const ZoomDellaProva zoom(ZoomAccesoSu(display));
    AmbienteProva ambiente;
    ambiente.ScriviFiabaCompleta(QStringLiteral("lupo"));
    ambiente.CaricaFiaba(QStringLiteral("lupo"));
    // Written under the tale's name and before the panel is opened, so that the panel finds this
    // photo.
    ambiente.ScriviJpeg(QStringLiteral("fotografie/lupo.jpg"), foto, Qt::darkGreen);
    FinestraSchermo* gioco = ApriSu(Schermo::Gioco2, SchermoDi(display));
    Scegli(gioco, "MenuInformazioni");
    auto* pannello = gioco->findChild<PannelloAutore*>();
    auto* image10 = pannello->findChild<QLabel*>(QStringLiteral("Image10"));
    // The enlarged photo cut to the panel. At zoom 2 a photo of 134 by 170 takes 268 by 340 and
    // fits, while one of 1200 by 1600 shows only the part inside the panel.
    const QRect mostrata =
        QRect(image10->pos(), QSize(PixelZoom(foto.width()), PixelZoom(foto.height()))).intersected(pannello->rect());
    QCOMPARE(image10->geometry(), mostrata);
    const QImage disegno = image10->pixmap().toImage();
    QCOMPARE(disegno.size(), mostrata.size() * gioco->devicePixelRatioF());
    // Every corner is the photo's own colour: nothing from beyond its edge was enlarged with it.
    for (const QPoint angolo : {QPoint(0, 0), QPoint(disegno.width() - 1, 0), QPoint(0, disegno.height() - 1),
                                QPoint(disegno.width() - 1, disegno.height() - 1)}) {
        // Qt's darkGreen has green 128 and no red. JPEG shifts colours slightly, so green may lie
        // between 105 and 151 and red below 24; a corner blended with something lighter would go
        // past that.
        const QColor colore = disegno.pixelColor(angolo);
        QVERIFY2(std::abs(colore.green() - QColor(Qt::darkGreen).green()) < 24 && colore.red() < 24,
                 qPrintable(QStringLiteral("%1,%2: %3").arg(angolo.x()).arg(angolo.y()).arg(colore.name())));
    }
}

void TestZoom::pieceMovesAtZoomAreJudgedAsAtOne_data()
{
    QTest::addColumn<int>("da");
    QTest::addColumn<int>("a");
    QTest::addColumn<bool>("trascinando");
    QTest::newRow("a piece dragged onto another") << 0 << 5 << true;
    QTest::newRow("a piece clicked, then another") << 2 << 7 << false;
}

void TestZoom::pieceMovesAtZoomAreJudgedAsAtOne()
{
    QFETCH(int, da);
    QFETCH(int, a);
    QFETCH(bool, trascinando);
    // Two clicks on one and the same place stand for no move at all. The result is the deal to
    // compare with.
    const QList<int> prima = MossaPuzzle(1.0, da, da, false);
    const QList<int> uno = MossaPuzzle(1.0, da, a, trascinando);
    QVERIFY(!uno.isEmpty());
    // Without a change there would be nothing to judge: a move that never reached the puzzle gives
    // the same list at any zoom.
    QVERIFY(uno != prima);
    QCOMPARE(MossaPuzzle(ZoomAccesoSu(QSize(1920, 1080)), da, a, trascinando), uno);
}

void TestZoom::dragOutlineFollowsTheZoomOverTheWholeWindow_data()
{
    QTest::addColumn<QSize>("display");
    QTest::addColumn<bool>("acceso");
    QTest::addColumn<bool>("figura");
    QTest::newRow("1920x1080 off") << QSize(1920, 1080) << false << false;
    QTest::newRow("1920x1080 on") << QSize(1920, 1080) << true << false;
    QTest::newRow("3840x2160 on") << QSize(3840, 2160) << true << false;
    QTest::newRow("3840x2160 on, trascina-figura") << QSize(3840, 2160) << true << true;
}

// A tile taken near the window's corner, far beyond the zoomed design area: what follows the
// pointer stays in sight there, drawn with the zoom's line or at the tile's size as drawn.
void TestZoom::dragOutlineFollowsTheZoomOverTheWholeWindow()
{
    QFETCH(QSize, display);
    QFETCH(bool, acceso);
    QFETCH(bool, figura);
    const ZoomDellaProva zoom(acceso ? ZoomAccesoSu(display) : 1.0);
    AmbienteProva ambiente;
    // Set before the game is opened, so that the drag below finds it in place.
    Piattaforma().impostazioni.trascinaFigura = figura;
    ambiente.ScriviFiabaCompleta(QStringLiteral("lupo"));
    ambiente.CaricaFiaba(QStringLiteral("lupo"));
    FinestraSchermo* gioco = ApriSu(Schermo::Gioco2, SchermoDi(display));
    QVERIFY(QTest::qWaitForWindowExposed(gioco));
    QWidget* tessera = TesseraDi(gioco, 0);
    // Four pixels inside the window's last corner, so most of what follows the pointer hangs over
    // the edge.
    const QPoint angolo(gioco->width() - 4, gioco->height() - 4);
    // With the zoom on, the corner has to lie outside Fondo, or the test would not show that the
    // follower leaves the design area. Fondo's geometry is relative to its parent, hence the
    // mapping. Without the zoom this is not asked.
    QVERIFY(!gioco->Fondo()->geometry().contains(gioco->Fondo()->parentWidget()->mapFrom(gioco, angolo)) || !acceso);
    // Set at the end of the callback. A failed check in there leaves only the callback, and if the
    // callback were not run at all the test would otherwise pass without having looked.
    bool visto = false;
    Trascina(gioco, CentroInFinestra(gioco, tessera), angolo, [&] {
        // One or the other follower, depending on the setting; both are found by object name.
        QWidget* seguace = gioco->findChild<QWidget*>(figura ? QStringLiteral("FiguraTrascinamento")
                                                             : QStringLiteral("SagomaTrascinamento"));
        QVERIFY(seguace && seguace->isVisible());
        QCOMPARE(seguace->size(), tessera->size());
        const QRect inFinestra(seguace->mapTo(gioco, QPoint(0, 0)), seguace->size());
        QVERIFY(inFinestra.contains(angolo));
        if (figura) {
            const auto* etichetta = static_cast<QLabel*>(seguace);
            // As many pixels as the tile takes on the display, so the picture is not stretched
            // while it is dragged.
            QCOMPARE(etichetta->pixmap().size(), tessera->size() * gioco->devicePixelRatioF());
        }
        // Seen in the window's own picture, not only placed: a follower cut at the design area's
        // edge would leave the corner plain background.
        const QImage visto_ = gioco->grab().toImage();
        // Dark means that all three channels are below 48, which leaves some room for a line that
        // is not pure black.
        const auto scura = [](QRgb c) { return qRed(c) < 0x30 && qGreen(c) < 0x30 && qBlue(c) < 0x30; };
        if (!figura) {
            int linea = 0;
            // Down the left side only, below the top side's dashes.
            for (int y = inFinestra.top() + inFinestra.height() / 4; y < gioco->height(); ++y) {
                // Counts the dark pixels from the outline's left edge inwards. Rows that fall
                // between two dashes give 0, so the widest row is taken as the thickness of the
                // line.
                int corsa = 0;
                while (scura(visto_.pixel(inFinestra.left() + corsa, y)))
                    ++corsa;
                linea = std::max(linea, corsa);
            }
            QCOMPARE(linea, SpessoreZoom(3));
        } else {
            // Two pixels inside the follower's corner the window has to show something other than
            // its plain background.
            QVERIFY(visto_.pixel(inFinestra.topLeft() + QPoint(2, 2)) != ColoreDaValore(gioco->Sfondo()).rgb());
        }
        visto = true;
    });
    QVERIFY(visto);
    // The settings belong to the platform object that the tests share, so the value is put back
    // for those that follow.
    Piattaforma().impostazioni.trascinaFigura = false;
}

void TestZoom::facesAreNeverEnlargedBeyondTheirDrawingAtZoom_data()
{
    QTest::addColumn<QSize>("display");
    QTest::addColumn<bool>("acceso");
    QTest::newRow("1920x1080 off") << QSize(1920, 1080) << false;
    for (const QSize& dimensione : Risoluzioni)
        QTest::addRow("%dx%d on", dimensione.width(), dimensione.height()) << dimensione << true;
}

void TestZoom::facesAreNeverEnlargedBeyondTheirDrawingAtZoom()
{
    QFETCH(QSize, display);
    QFETCH(bool, acceso);
    const ZoomDellaProva zoom(acceso ? ZoomAccesoSu(display) : 1.0);
    AmbienteProva ambiente;
    ambiente.ScriviFiabaCompleta(QStringLiteral("lupo"));
    ambiente.CaricaFiaba(QStringLiteral("lupo"));
    FinestraSchermo* gioco = ApriSu(Schermo::Gioco4, SchermoDi(display));
    for (const char* nome : {"ComandoIconaSi", "ComandoIconaNo"}) {
        auto* faccia = gioco->findChild<QLabel*>(QString::fromLatin1(nome));
        QVERIFY(faccia);
        // The size of the drawing as stored, before the label fits it to its box.
        const QSize disegno = faccia->pixmap().size();
        if (!acceso) {
            // The small drawing enlarged to its box, as designed.
            QCOMPARE(disegno, QSize(32, 32));
            continue;
        }
        // The box in pixels of the display. A drawing at least this large is only ever shrunk,
        // which keeps its edges sharp.
        const QSize mostrata = faccia->size() * gioco->devicePixelRatioF();
        QVERIFY2(disegno.width() >= mostrata.width() && disegno.height() >= mostrata.height(),
                 qPrintable(QStringLiteral("%1: %2x%3 shown at %4x%5")
                                .arg(QString::fromLatin1(nome))
                                .arg(disegno.width())
                                .arg(disegno.height())
                                .arg(mostrata.width())
                                .arg(mostrata.height())));
    }
}

void TestZoom::everyScreenFillsEveryDisplayCentred_data()
{
    QTest::addColumn<QSize>("display");
    QTest::addColumn<bool>("acceso");
    for (const QSize& dimensione : Risoluzioni)
        QTest::addRow("%dx%d on", dimensione.width(), dimensione.height()) << dimensione << true;
    QTest::newRow("1920x1080 off") << QSize(1920, 1080) << false;
}

void TestZoom::everyScreenFillsEveryDisplayCentred()
{
    QFETCH(QSize, display);
    QFETCH(bool, acceso);
    QScreen* schermo = SchermoDi(display);
    QVERIFY(schermo);
    const double z = acceso ? ZoomAccesoSu(display) : 1.0;
    const ZoomDellaProva zoom(z);
    // The start of each shot's path, for example 1920x1080_acceso_ inside the folder; the name of
    // the screen completes it.
    const QString prefisso = QStringLiteral("%1/%2x%3_%4_")
                                 .arg(CartellaSchermate())
                                 .arg(display.width())
                                 .arg(display.height())
                                 .arg(acceso ? QStringLiteral("acceso") : QStringLiteral("spento"));
    // The largest part of the width or height that any screen takes up, gathered over the whole
    // loop and judged after it.
    double pieno = 0;
    for (const VoceSchermo& voce : Schermi) {
        AmbienteProva ambiente;
        CaricaFiabaCampione(ambiente);
        FinestraSchermo* finestra = ApriSu(voce.schermo, schermo);
        QVERIFY(QTest::qWaitForWindowExposed(finestra));
        QCOMPARE(finestra->geometry(), schermo->geometry());
        QWidget* fondo = finestra->Fondo();
        // A control that reached over the edge of Fondo would be cut there, since a parent clips
        // its children.
        for (QWidget* controllo : Controlli(finestra))
            QVERIFY2(fondo->rect().contains(controllo->geometry()), qPrintable(controllo->objectName()));
        if (acceso) {
            const QSize area = finestra->Area().twip;
            QCOMPARE(fondo->size(), QSize(Twip(area.width()), Twip(area.height())));
            const QRect intorno = fondo->parentWidget()->rect();
            const QRect g = fondo->geometry();
            QVERIFY(intorno.contains(g));
            // An odd number of spare pixels cannot be halved: 479 are split into 239 and 240, so
            // the two margins may differ by one.
            QVERIFY(std::abs(g.left() - (intorno.right() - g.right())) <= 1);
            QVERIFY(std::abs(g.top() - (intorno.bottom() - g.bottom())) <= 1);
            pieno = std::max({pieno, double(g.width()) / intorno.width(), double(g.height()) / intorno.height()});
        }
        const QImage immagine = finestra->grab().toImage();
        // The picture has exactly the display's pixels, neither scaled nor short of an edge.
        QCOMPARE(immagine.size(), display);
        QVERIFY(immagine.save(prefisso + QString::fromLatin1(voce.nome) + QStringLiteral(".png")));

        // The author's panel is opened after the screen's own shot has been saved, so it appears
        // only in the second one.
        if (auto* gioco = qobject_cast<FormGioco*>(finestra); gioco && voce.schermo == Schermo::Gioco2) {
            Scegli(gioco, "MenuInformazioni");
            auto* pannello = gioco->findChild<PannelloAutore*>();
            QVERIFY(pannello->isVisible());
            // The sample author photo is 134 x 170 and shows whole, at the display's pixels.
            const QPixmap foto = pannello->findChild<QLabel*>(QStringLiteral("Image10"))->pixmap();
            QCOMPARE(foto.size(), QSize(PixelZoom(134), PixelZoom(170)) * gioco->devicePixelRatioF());
            QVERIFY(gioco->grab().toImage().save(prefisso + QStringLiteral("Form2_autore.png")));
        }
        // Only a screen that has this button goes in; elsewhere findChild gives null. The icon is
        // 48 pixels in the design.
        if (auto* avvio = finestra->findChild<QToolButton*>(QStringLiteral("BottoneAvvio"))) {
            QCOMPARE(avvio->iconSize(), QSize(PixelZoom(48), PixelZoom(48)));
            QCOMPARE(avvio->icon().pixmap(avvio->iconSize()).size(), avvio->iconSize() * finestra->devicePixelRatioF());
        }
        if (auto* puzzle = qobject_cast<FormPuzzle*>(finestra)) {
            // The design places it at 360,240 twips, 3300 wide and 3240 high. At zoom 2 the left
            // edge is at 48 pixels and the right one at 3660 twips, or 488 pixels.
            const QRect tesselario = puzzle->Componente()->geometry();
            // Each edge where the design puts it; the size is what lies between them.
            QVERIFY(ComeDisegnato(tesselario.left(), 360, z));
            QVERIFY(ComeDisegnato(tesselario.top(), 240, z));
            QVERIFY(ComeDisegnato(tesselario.right() + 1, 360 + 3300, z));
            QVERIFY(ComeDisegnato(tesselario.bottom() + 1, 240 + 3240, z));
        }
    }
    // The factor is the largest that fits: some screen reaches the display's edge.
    if (acceso)
        QVERIFY2(pieno > 0.98, qPrintable(QString::number(pieno)));
}

void TestZoom::settingsTogetherKeepEveryControlWholeAndApart_data()
{
    QTest::addColumn<QSize>("display");
    QTest::addColumn<bool>("adatta");
    QTest::addColumn<bool>("lettura");
    QTest::addColumn<bool>("figura");
    // Eight rows for each display, one for each combination of settings.
    for (const QSize& dimensione : Risoluzioni)
        for (const Combinazione& c : Combinazioni())
            QTest::addRow("%dx%d %s", dimensione.width(), dimensione.height(), qPrintable(NomeCombinazione(c)))
                << dimensione << c.adatta << c.lettura << c.figura;
}

// Whatever the settings add, every control is inside the window and drawn there whole, and no two
// controls overlap that the design does not lay one over the other.
void TestZoom::settingsTogetherKeepEveryControlWholeAndApart()
{
    QFETCH(QSize, display);
    QFETCH(bool, adatta);
    QFETCH(bool, lettura);
    QFETCH(bool, figura);
    QScreen* schermo = SchermoDi(display);
    QVERIFY(schermo);
    const QString prefisso = QStringLiteral("%1/%2x%3_%4_")
                                 .arg(CartellaSchermate())
                                 .arg(display.width())
                                 .arg(display.height())
                                 .arg(NomeCombinazione({adatta, lettura, figura}));
    for (const VoceSchermo& voce : Schermi) {
        // Taken from the same screen with plain settings. The inner block ends that environment
        // before the one under test is set up.
        QSet<QString> sovrappostiNelDisegno;
        {
            AmbienteProva ambiente;
            CaricaFiabaCampione(ambiente);
            FinestraSchermo* disegno = ApriSu(voce.schermo, SchermoDi(QSize(1920, 1080)));
            sovrappostiNelDisegno = Sovrapposti(disegno);
        }
        AmbienteProva ambiente;
        if (lettura)
            ambiente.LeggiAdAltaVoce();
        Piattaforma().impostazioni.trascinaFigura = figura;
        CaricaFiabaCampione(ambiente);
        // Without adatta the factor is 1.0 on every display, so the large ones are also checked
        // with the design at its own size.
        const ZoomDellaProva zoom(adatta ? ZoomAccesoSu(display) : 1.0);
        FinestraSchermo* finestra = ApriSu(voce.schermo, schermo);
        QVERIFY(QTest::qWaitForWindowExposed(finestra));
        // One picture for all the controls below, in the same format as the one DisegnatoDaSolo
        // makes.
        const QImage visto = finestra->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QVERIFY(visto.save(prefisso + QString::fromLatin1(voce.nome) + QStringLiteral(".png")));

        const QList<QWidget*> visibili = ControlliVisibili(finestra);
        for (QWidget* controllo : visibili) {
            const QString nome = QString::fromLatin1(voce.nome) + QLatin1Char(' ') + controllo->objectName();
            // The two rectangles are equal only when neither a parent nor the window cuts anything
            // off.
            QVERIFY2(ParteVisibile(controllo, finestra) == InFinestra(controllo, finestra), qPrintable(nome));
            for (auto* segno : controllo->findChildren<SegnoAltoparlante*>())
                QVERIFY2(controllo->rect().contains(segno->geometry()), qPrintable(nome + QStringLiteral(" mark")));
            // An icon larger than its button would be drawn cut.
            if (auto* pulsante = qobject_cast<QAbstractButton*>(controllo); pulsante && !pulsante->icon().isNull())
                QVERIFY2(pulsante->iconSize().height() <= pulsante->height()
                             && pulsante->iconSize().width() <= pulsante->width(),
                         qPrintable(nome + QStringLiteral(" icon")));
            // Seen in the window's picture as drawn alone: cut at an edge, or under another control,
            // it would differ. Controls the design lays over others are covered on purpose.
            const bool libero = std::none_of(visibili.begin(), visibili.end(), [&](QWidget* altro) {
                return altro != controllo && altro->geometry().intersects(controllo->geometry());
            });
            if (libero) {
                const QRect posto = InFinestra(controllo, finestra);
                // The grab is in pixels of the display and the widgets' places are not, so both
                // corner and size are multiplied by the ratio.
                const QRect pixel(posto.topLeft() * finestra->devicePixelRatioF(),
                                  posto.size() * finestra->devicePixelRatioF());
                QVERIFY2(PixelDiversi(visto.copy(pixel), DisegnatoDaSolo(controllo, finestra)) == 0,
                         qPrintable(nome + QStringLiteral(" not drawn whole")));
            }
        }
        // An overlap is accepted only if the plain screen has the same pair, by name. Any new one
        // means that a setting has pushed two controls together.
        const QSet<QString> sovrapposti = Sovrapposti(finestra);
        for (const QString& coppia : sovrapposti)
            QVERIFY2(sovrappostiNelDisegno.contains(coppia),
                     qPrintable(QString::fromLatin1(voce.nome) + QLatin1Char(' ') + coppia));
        // Put back at the end of each round, so that the plain screen of the next one is opened
        // without it.
        Piattaforma().impostazioni.trascinaFigura = false;
    }
}

void TestZoom::gapsEqualInTheDesignAreEqualAtZoom_data()
{
    QTest::addColumn<QSize>("display");
    for (const QSize& dimensione : Risoluzioni)
        QTest::addRow("%dx%d", dimensione.width(), dimensione.height()) << dimensione;
}

// Measures the gaps first in exact twips and then as shown, and checks them in two ways: each gap
// against its own design measure, and all gaps of one measure against each other.
void TestZoom::gapsEqualInTheDesignAreEqualAtZoom()
{
    QFETCH(QSize, display);
    for (const VoceSchermo& voce : Schermi) {
        // At fifteen times, one twip is one pixel: the design's own measures, unrounded.
        QHash<QString, QRect> twip;
        {
            // Limited to this block, so that the exact factor is gone before the real one is set.
            const ZoomDellaProva esatto(TwipPerPixel);
            AmbienteProva ambiente;
            CaricaFiabaCampione(ambiente);
            twip = PostiControlli(ApriSu(voce.schermo, SchermoDi(display)));
        }
        // The factor that the zoom really uses on this display, seldom a whole number, which is
        // why rounding can make equal gaps differ.
        const double z = ZoomAccesoSu(display);
        const ZoomDellaProva zoom(z);
        AmbienteProva ambiente;
        CaricaFiabaCampione(ambiente);
        FinestraSchermo* finestra = ApriSu(voce.schermo, SchermoDi(display));
        const QHash<QString, QRect> pixel = PostiControlli(finestra);
        // The tiles keep one size in every slot, so that a picture decoded for a tile is drawn
        // unstretched wherever it is moved: only their gaps among like ones are held equal.
        QSet<QString> tessere;
        if (qobject_cast<FormGioco*>(finestra))
            for (int k = 0; k < 6; ++k)
                tessere << TesseraDi(finestra, k)->objectName();
        // Both openings have to show the same number of controls. A name missing from the second
        // would give an empty rectangle below and a gap that means nothing.
        QCOMPARE(pixel.keys().size(), twip.keys().size());
        // Shown, the gaps of one design measure lie within one pixel of each other.
        QHash<QPair<bool, int>, QPair<int, int>> estremi;
        // For the failure message only: each gap of one measure with the pixels it was shown at.
        QHash<QPair<bool, int>, QString> dove;
        // The neighbours are chosen from the design's measures and the same pairs are then
        // measured in pixels, so rounding cannot change who is next to whom.
        for (const Intervallo& intervallo : Intervalli(twip)) {
            // Takes apart the name that Intervalli put together, which works as long as no object
            // name contains a slash.
            const QStringList nomi = intervallo.tra.split(QLatin1Char('/'));
            const QRect a = pixel.value(nomi[0]);
            const QRect b = pixel.value(nomi[1]);
            const int mostrato = intervallo.orizzontale ? b.left() - (a.right() + 1) : b.top() - (a.bottom() + 1);
            // A gap beside a tile is held only to its like ones further down, not to its exact
            // measure, as the tile's fixed size shifts the rounding.
            const bool fisse = !tessere.contains(nomi[0]) && !tessere.contains(nomi[1]);
            // Both edges of a gap are rounded, each by up to half a pixel, which makes one in all.
            // 120 twips at zoom 2.25 are 18 pixels, so 17 to 19 pass.
            QVERIFY2(!fisse || std::abs(mostrato - intervallo.misura * z / TwipPerPixel) <= 1,
                     qPrintable(QStringLiteral("%1 at %2: %3 %4 px for %5 twips")
                                    .arg(QString::fromLatin1(voce.nome))
                                    .arg(z)
                                    .arg(intervallo.tra)
                                    .arg(mostrato)
                                    .arg(intervallo.misura)));
            // Direction and measure together: a gap of 120 twips across is not compared with one
            // of 120 down.
            const QPair<bool, int> chiave(intervallo.orizzontale, intervallo.misura);
            // For a measure met for the first time both ends start at the gap itself, so a single
            // gap has a spread of 0.
            auto [minimo, massimo] = estremi.value(chiave, {mostrato, mostrato});
            estremi.insert(chiave, {std::min(minimo, mostrato), std::max(massimo, mostrato)});
            dove[chiave] += intervallo.tra + QStringLiteral(" %1 px; ").arg(mostrato);
        }
        // Stricter than the check of each gap alone: 17 and 19 pixels may both be within one of
        // 18, but side by side they would look unequal.
        for (auto e = estremi.begin(); e != estremi.end(); ++e)
            QVERIFY2(e.value().second - e.value().first <= 1,
                     qPrintable(QStringLiteral("%1 at %2, %3 twips %4: %5")
                                    .arg(QString::fromLatin1(voce.nome))
                                    .arg(z)
                                    .arg(e.key().second)
                                    .arg(e.key().first ? QStringLiteral("across") : QStringLiteral("down"))
                                    .arg(dove.value(e.key()))));
    }
}

int main(int argc, char** argv)
{
    // Every display of the shots at once, side by side, on the offscreen platform.
    QTemporaryDir cartella;
    // Before the application is created, because Qt chooses its platform and reads the displays at
    // that moment. The folder lives until main returns.
    if (!PreparaSchermiProva(cartella))
        return 1;
    QApplication applicazione(argc, argv);
    // A caret that blinks would make two grabs of one screen differ.
    QApplication::setCursorFlashTime(0);
    // With this variable set the program runs no test: it writes the geometry of the screens to
    // the path given and ends. It needs the application above to open windows.
    if (const QByteArray destinazione = qgetenv("VALDORSA_REGISTRA_GEOMETRIE"); !destinazione.isEmpty())
        return RegistraGeometrie(QString::fromLocal8Bit(destinazione));
    TestZoom prova;
    return QTest::qExec(&prova, argc, argv);
}

#include "test_zoom.moc"
