// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/built_in_picture.h"
#include "platform/dialogs.h"
#include "shell/message_boxes.h"
#include "shell/services.h"
#include "tests/support/display.h"
#include "tests/support/environment.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>
#include <QTranslator>
#include <QtTest>

#include <functional>

namespace {
// Runs azione on the first modal widget of type Finestra to appear, then closes it unless
// azione did. Polls, so that a slow machine only makes the wait longer; a wait for something
// that never came ends with ambito.
template <typename Finestra> void QuandoAppare(QObject* ambito, std::function<void(Finestra&)> azione)
{
    // The timer is a child of ambito, so a wait tied to a dialog ends when that dialog is
    // destroyed.
    auto* attesa = new QTimer(ambito);
    attesa->setInterval(10);
    // Arm this before the call that opens the window: that call blocks in its own event loop,
    // which is what delivers these timeouts. The lambda holds its own copy of azione, but whatever
    // azione captures by reference must still be alive when the window appears.
    QObject::connect(attesa, &QTimer::timeout, attesa, [attesa, azione] {
        // A menu opened over a dialog is the popup; the dialog stays the modal widget.
        QWidget* attiva = QApplication::activePopupWidget();
        if (!attiva)
            attiva = QApplication::activeModalWidget();
        // The cast gives null both for no window and for a window of another type, so a wait for a
        // QMessageBox keeps polling while a QFileDialog is still the active modal widget.
        auto* finestra = qobject_cast<Finestra*>(attiva);
        if (!finestra)
            return;
        // Stopped before azione runs, because azione may spin the event loop itself (the QTRY
        // macros do) and a running timer would then enter it a second time. Deletion is deferred
        // because this lambda belongs to the timer's own connection.
        attesa->stop();
        attesa->deleteLater();
        azione(*finestra);
        // Closing lets the blocked call that opened the window return. An action that has already
        // accepted or answered the dialog leaves it hidden, and its result is kept.
        if (finestra->isVisible())
            finestra->close();
    });
    attesa->start();
}

// The file list the child sees (list or detail view, whichever is shown).
QAbstractItemView* VistaFile(QFileDialog& dialogo)
{
    // Both views can exist in the dialog at once, so being found is not enough: the hidden one is
    // passed over. With neither visible the result is null, which callers have to expect.
    for (const char* nome : {"listView", "treeView"})
        if (auto* vista = dialogo.findChild<QAbstractItemView*>(QLatin1String(nome)); vista && vista->isVisible())
            return vista;
    return nullptr;
}

// Selects the file in the dialog's list as a child would, once the list has read the folder.
void SelezionaFile(QFileDialog& dialogo, const QString& percorso, QModelIndex& indice)
{
    QAbstractItemView* vista = VistaFile(dialogo);
    // A failed QVERIFY returns from this helper alone, not from the test that called it. That is
    // why indice is an output parameter: callers check that it is valid before going on.
    QVERIFY(vista);
    auto* modello = qobject_cast<QFileSystemModel*>(vista->model());
    QVERIFY(modello);
    // The model reads the folder in the background, so the index is looked up again on each retry.
    // A valid index alone does not mean the view has laid out the row, hence the check on its
    // rectangle, which the right click later aims at.
    QTRY_VERIFY_WITH_TIMEOUT((indice = modello->index(percorso)).isValid() && vista->visualRect(indice).isValid(),
                             20000);
    // Keys reach the dialog's shortcuts only while it is the active window.
    dialogo.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialogo));
    vista->setFocus();
    vista->setCurrentIndex(indice);
}

QString SenzaAcceleratore(QString testo)
{
    // Mnemonic marks can fall anywhere in a label: "Ri&nomina" would not match a search for
    // "Rinomina" until the mark is gone.
    return testo.remove(QLatin1Char('&'));
}
} // namespace

// Qt Test runs the private slots as tests, except that a slot ending in _data fills the table for
// the test of the same name, which then runs once per row. The tests share a pattern: arm
// QuandoAppare, make the blocking dialog call, let the callback record what it sees in locals, and
// check those locals after the call returns. Checks inside a callback leave only the callback, so
// a result that was never recorded must make a later check fail.
class ProvaDialoghi : public QObject
{
    Q_OBJECT
private slots:
    void fileChooserOffersNothingThatChangesAFile();
    void fileChoosersNameEachKindOfRowInItalian_data();
    void fileChoosersNameEachKindOfRowInItalian();
    void keysInFileChooserLeaveTheFile_data();
    void keysInFileChooserLeaveTheFile();
    void messageBoxShowsAQuotedFileNameAsWritten_data();
    void messageBoxShowsAQuotedFileNameAsWritten();
    void enterInABoxGivesItsDefaultAnswer_data();
    void enterInABoxGivesItsDefaultAnswer();
    void boxShowsTickCrossAndDrawingOnlyWhereAsked_data();
    void boxShowsTickCrossAndDrawingOnlyWhereAsked();
    void fontChooserOpensOnFaceAndSizeInRegularStyle_data();
    void fontChooserOpensOnFaceAndSizeInRegularStyle();
};

void ProvaDialoghi::fileChooserOffersNothingThatChangesAFile()
{
    AmbienteProva ambiente;
    const QString fiaba = ambiente.ScriviFiabaCompleta(QStringLiteral("lupo"));
    QStringList voci;
    QStringList pulsanti;
    QuandoAppare<QFileDialog>(this, [&](QFileDialog& dialogo) {
        QModelIndex indice;
        SelezionaFile(dialogo, fiaba, indice);
        QVERIFY(indice.isValid());
        for (QToolButton* pulsante : dialogo.findChildren<QToolButton*>())
            if (pulsante->isVisible())
                pulsanti << pulsante->toolTip();
        // A second wait, owned by the dialog and armed before the click, since an open menu may
        // run its own event loop. The helper closes the menu once its entries are copied.
        QuandoAppare<QMenu>(&dialogo, [&](QMenu& menu) {
            for (QAction* voce : menu.actions())
                if (voce->isVisible() && !voce->isSeparator())
                    voci << SenzaAcceleratore(voce->text());
        });
        // A right click through the window, as the platform delivers it, opens the context menu.
        QAbstractItemView* vista = VistaFile(dialogo);
        // visualRect is in viewport coordinates, while the click below goes to the top-level
        // window, so the point is mapped to the dialog first.
        const QPoint punto = vista->viewport()->mapTo(&dialogo, vista->visualRect(indice).center());
        QTest::mouseClick(dialogo.windowHandle(), Qt::RightButton, {}, punto);
        // Keeps this callback running until the menu has been read; returning earlier would let
        // the helper close the dialog under it.
        QTRY_VERIFY_WITH_TIMEOUT(!voci.isEmpty(), 20000);
    });
    DialoghiQt().ApriFile(nullptr, QStringLiteral("*.TXT"), ambiente.Cartella() + QStringLiteral("/TESTI/"));

    // An empty list would pass the loop below without checking anything.
    QVERIFY2(!voci.isEmpty(), "no context menu");
    for (const QString& voce : voci)
        for (const char* vietata : {"Rinomina", "Elimina", "Nuova cartella", "Cancella"})
            QVERIFY2(!voce.contains(QLatin1String(vietata), Qt::CaseInsensitive), qPrintable(voci.join(u'|')));
    QVERIFY(!pulsanti.isEmpty());
    // A tooltip fails only when it holds both words: "Cartella superiore" would pass, "Crea nuova
    // cartella" would not.
    for (const QString& pulsante : pulsanti)
        QVERIFY2(!pulsante.contains(QLatin1String("cartella"), Qt::CaseInsensitive)
                     || !pulsante.contains(QLatin1String("nuova"), Qt::CaseInsensitive),
                 qPrintable(pulsanti.join(u'|')));
    QVERIFY(QFile::exists(fiaba));
}

void ProvaDialoghi::fileChoosersNameEachKindOfRowInItalian_data()
{
    QTest::addColumn<bool>("salvando");
    QTest::newRow("open") << false;
    QTest::newRow("save") << true;
}

// The type column, which Qt's Italian catalogue leaves in English.
void ProvaDialoghi::fileChoosersNameEachKindOfRowInItalian()
{
    QFETCH(bool, salvando);
    AmbienteProva ambiente;
    // One sample for each kind of row: a picture, a text file, a name with no extension, and a
    // folder reached through the file inside it.
    ambiente.ScriviJpeg(QStringLiteral("foto.jpeg"), QSize(8, 6), Qt::red);
    ambiente.ScriviFile(QStringLiteral("nota.txt"), "pane");
    ambiente.ScriviFile(QStringLiteral("LEGGIMI"), "pane");
    ambiente.ScriviFile(QStringLiteral("TESTI/LUPO.TXT"), "lupo");
    QMap<QString, QString> tipi;
    QuandoAppare<QFileDialog>(this, [&](QFileDialog& dialogo) {
        auto* modello = dialogo.findChild<QFileSystemModel*>();
        QVERIFY(modello);
        for (const char* nome : {"TESTI", "foto.jpeg", "nota.txt", "LEGGIMI"}) {
            const QString percorso = ambiente.Cartella() + QLatin1Char('/') + QLatin1String(nome);
            // Column 2 of QFileSystemModel is the type. It stays empty until the folder has been
            // read, so the test waits for text before recording it.
            QTRY_VERIFY_WITH_TIMEOUT(!modello->index(percorso, 2).data().toString().isEmpty(), 20000);
            tipi.insert(QLatin1String(nome), modello->index(percorso, 2).data().toString());
        }
    });
    if (salvando)
        DialoghiQt().SalvaFile(nullptr, QStringLiteral("Tutti (*)"), ambiente.Cartella() + QStringLiteral("/nuovo"));
    else
        DialoghiQt().ApriFile(nullptr, QStringLiteral("Tutti (*)"), ambiente.Cartella());
    const QMap<QString, QString> attesi{{QStringLiteral("TESTI"), QStringLiteral("Cartella")},
                                        {QStringLiteral("foto.jpeg"), QStringLiteral("File JPEG")},
                                        {QStringLiteral("nota.txt"), QStringLiteral("File TXT")},
                                        {QStringLiteral("LEGGIMI"), QStringLiteral("File")}};
    // Comparing the whole map also catches a dialog that never appeared or a row that never
    // loaded, since its entry would be missing from tipi.
    QCOMPARE(tipi, attesi);
}

void ProvaDialoghi::keysInFileChooserLeaveTheFile_data()
{
    QTest::addColumn<QKeySequence>("tasti");
    QTest::addColumn<QString>("scritto");
    QTest::newRow("Delete") << QKeySequence(Qt::Key_Delete) << QString();
    QTest::newRow("F2 and a new name") << QKeySequence(Qt::Key_F2) << "rinominata.TXT";
}

void ProvaDialoghi::keysInFileChooserLeaveTheFile()
{
    QFETCH(QKeySequence, tasti);
    QFETCH(QString, scritto);
    AmbienteProva ambiente;
    const QString fiaba = ambiente.ScriviFiabaCompleta(QStringLiteral("lupo"));
    // Set at the end of the callback. Without it the test would pass when no key was ever pressed,
    // because the file would be untouched then too.
    bool premuto = false;
    QuandoAppare<QFileDialog>(this, [&](QFileDialog& dialogo) {
        QModelIndex indice;
        SelezionaFile(dialogo, fiaba, indice);
        QVERIFY(indice.isValid());
        // A child who presses keys answers yes to whatever is asked next.
        QuandoAppare<QMessageBox>(&dialogo, [](QMessageBox& domanda) {
            // A box without a Yes button gives null here; the helper then closes it unanswered.
            if (QAbstractButton* si = domanda.button(QMessageBox::Yes))
                si->click();
        });
        QAbstractItemView* vista = VistaFile(dialogo);
        QTest::keySequence(vista, tasti);
        if (!scritto.isEmpty()) {
            // Typed into the name editor, should one have opened.
            QWidget* editore = QApplication::focusWidget();
            // Selecting everything first makes the typed name replace the old one, extension
            // included, instead of being inserted into it.
            QTest::keyClick(editore, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(editore, scritto);
            QTest::keyClick(editore, Qt::Key_Return);
        }
        premuto = true;
    });
    DialoghiQt().ApriFile(nullptr, QStringLiteral("*.TXT"), ambiente.Cartella() + QStringLiteral("/TESTI/"));
    QVERIFY(premuto);
    QVERIFY(QFile::exists(fiaba));
    // The exact listing catches what the existence check cannot, such as an extra file left beside
    // the original.
    QCOMPARE(QDir(ambiente.Cartella() + QStringLiteral("/TESTI")).entryList(QDir::Files), QStringList{"lupo.TXT"});
}

void ProvaDialoghi::messageBoxShowsAQuotedFileNameAsWritten_data()
{
    QTest::addColumn<QString>("nome");
    // Each name would be at risk if the label guessed at rich text: the tag in the first would
    // vanish, and the entities in the second would turn into the characters they stand for.
    QTest::newRow("bold tag") << "<b>lupo.jpg";
    QTest::newRow("entities") << "&lt;gatto&gt; &amp; volpe.jpg";
    QTest::newRow("lone angle brackets") << "a < b e c > d.jpg";
}

void ProvaDialoghi::messageBoxShowsAQuotedFileNameAsWritten()
{
    QFETCH(QString, nome);
    AmbienteProva ambiente;
    DialoghiQt veri;
    // The function under test takes no dialog object, so the real implementation has to be put in
    // place before it is called.
    Piattaforma().dialoghi = &veri;
    QString mostrato;
    bool comeScritto = false;
    QuandoAppare<QMessageBox>(this, [&](QMessageBox& box) {
        if (auto* testo = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            mostrato = testo->text();
            // QLabel::text() returns the source string even when the label renders it as markup,
            // so comparing the text is not enough; this records how it is displayed. It stays
            // false if the label is not found.
            comeScritto = MostraTestoComeScritto(testo);
        }
    });
    MostraDisegnoIllegibile(nullptr, ambiente.Cartella() + QStringLiteral("/immagini/") + nome,
                            QStringLiteral("il file non esiste"));
    QCOMPARE(mostrato, QStringLiteral("Non riesco ad aprire il disegno \"%1\": il file non esiste.").arg(nome));
    QVERIFY(comeScritto);
}

void ProvaDialoghi::fontChooserOpensOnFaceAndSizeInRegularStyle_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<double>("dimensione");
    QTest::newRow("start-up arial 9") << "arial" << 9.0;
    QTest::newRow("Comic Sans MS 16") << "Comic Sans MS" << 16.0;
    QTest::newRow("a face whose first style is oblique") << "DejaVu Sans" << 12.0;
    QTest::newRow("a face that falls back") << "MS Sans Serif" << 8.0;
}

void ProvaDialoghi::fontChooserOpensOnFaceAndSizeInRegularStyle()
{
    QFETCH(QString, nome);
    QFETCH(double, dimensione);
    AmbienteProva ambiente;
    QFont mostrato;
    // Starts as true so that a dialog without the sample field fails the check at the end.
    bool anteprimaGrassetto = true;
    // Gathers the text of each visible control the dialog should not offer; the test wants it
    // empty, and prints it if it is not.
    QStringList altro;
    QuandoAppare<QFontDialog>(this, [&](QFontDialog& dialogo) {
        mostrato = dialogo.currentFont();
        if (auto* anteprima = dialogo.findChild<QLineEdit*>(QStringLiteral("qt_fontDialog_sampleEdit")))
            anteprimaGrassetto = QFontInfo(anteprima->font()).bold();
        for (QCheckBox* effetto : dialogo.findChildren<QCheckBox*>())
            if (effetto->isVisible())
                altro << SenzaAcceleratore(effetto->text());
        for (QComboBox* scelta : dialogo.findChildren<QComboBox*>())
            if (scelta->isVisible())
                altro << scelta->currentText();
        // Only groups that contain check boxes count, so other frames in the dialog may stay
        // visible.
        for (QGroupBox* gruppo : dialogo.findChildren<QGroupBox*>())
            if (gruppo->isVisible() && gruppo->findChild<QCheckBox*>())
                altro << gruppo->title();
        // A caption left without the box it names.
        for (QLabel* etichetta : dialogo.findChildren<QLabel*>())
            if (etichetta->isVisible() && etichetta->buddy() && !etichetta->buddy()->isVisible())
                altro << etichetta->text();
        // Accepted here because the helper's close() would count as a cancel, and confermata is
        // expected to be true.
        dialogo.accept();
    });
    const SceltaFont scelta = DialoghiQt().ScegliFont(nullptr, nome, dimensione);

    // The requested face may not be installed, so the expected name is whatever the font system
    // resolves it to on this machine, not the name in the row.
    const QString faccia = QFontInfo(QFont(nome)).family();
    QCOMPARE(mostrato.family(), faccia);
    QCOMPARE(mostrato.pointSizeF(), dimensione);
    QCOMPARE(mostrato.weight(), QFont::Normal);
    QCOMPARE(mostrato.style(), QFont::StyleNormal);
    // Weight and slant can look regular while the font still carries a named style, so the style
    // name is checked as well.
    QVERIFY2(!mostrato.styleName().contains(QLatin1String("Oblique")), qPrintable(mostrato.styleName()));
    QVERIFY(!anteprimaGrassetto);
    QVERIFY2(altro.isEmpty(), qPrintable(altro.join(u'|')));
    QVERIFY(scelta.confermata);
    QCOMPARE(scelta.nome, faccia);
    QCOMPARE(scelta.dimensione, dimensione);
}

void ProvaDialoghi::enterInABoxGivesItsDefaultAnswer_data()
{
    QTest::addColumn<PulsantiMessaggio>("pulsanti");
    QTest::addColumn<RispostaMessaggio>("invio");
    QTest::addColumn<RispostaMessaggio>("chiusa"); // the box closed with Esc
    QTest::addColumn<QStringList>("testi");
    using P = PulsantiMessaggio;
    using R = RispostaMessaggio;
    QTest::newRow("Ok") << P::Ok << R::Ok << R::Ok << QStringList{"OK"};
    QTest::newRow("Yes first") << P::SiNo << R::Si << R::No << QStringList{"Sì", "No"};
    // Here Enter and Esc both give No, whereas in the row above Enter gives Si and Esc gives No.
    QTest::newRow("Yes destroys") << P::SiNoPredefinitoNo << R::No << R::No << QStringList{"Sì", "No"};
    QTest::newRow("unsaved work") << P::SalvaNonSalvareAnnulla << R::Salva << R::Annulla
                                  << QStringList{"Salva", "Non salvare", "Annulla"};
    QTest::newRow("saving with problems")
        << P::SalvaLoStessoTorna << R::Annulla << R::Annulla << QStringList{"Salva lo stesso", "Torna alla fiaba"};
}

void ProvaDialoghi::enterInABoxGivesItsDefaultAnswer()
{
    QFETCH(PulsantiMessaggio, pulsanti);
    QFETCH(RispostaMessaggio, invio);
    QFETCH(RispostaMessaggio, chiusa);
    QFETCH(QStringList, testi);
    // The function that reports the default must agree with what Enter really does in the box,
    // which the loop below tries.
    QCOMPARE(RispostaPredefinita(pulsanti), invio);
    QTranslator traduttore;
    // Button labels are compared in Italian, so Qt's own catalogue has to be installed before any
    // box is built.
    QVERIFY(traduttore.load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"), QStringLiteral("_"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    QApplication::installTranslator(&traduttore);
    for (const Qt::Key tasto : {Qt::Key_Return, Qt::Key_Escape}) {
        QStringList mostrati;
        QuandoAppare<QMessageBox>(this, [&](QMessageBox& box) {
            // Labels are read before the key is sent, because the key ends the box.
            for (QAbstractButton* pulsante : box.buttons())
                mostrati << pulsante->text().remove(QLatin1Char('&'));
            QTest::keyClick(&box, tasto);
        });
        const RispostaMessaggio risposta = DialoghiQt().MostraMessaggio(nullptr, QStringLiteral("Una domanda"),
                                                                        QString(), IconaMessaggio::Domanda, pulsanti);
        QCOMPARE(risposta, tasto == Qt::Key_Return ? invio : chiusa);
        // Button order varies with the platform's style, so both lists are sorted and only the set
        // of labels matters.
        mostrati.sort();
        testi.sort();
        QCOMPARE(mostrati, testi);
    }
    // Leaves later tests without this translation. If a check above fails and returns early, the
    // destructor of traduttore removes it instead.
    QApplication::removeTranslator(&traduttore);
}

void ProvaDialoghi::boxShowsTickCrossAndDrawingOnlyWhereAsked_data()
{
    QTest::addColumn<PulsantiMessaggio>("pulsanti");
    QTest::addColumn<bool>("segni");
    QTest::addColumn<QString>("disegno");
    const QString faccia = QStringLiteral(":/assets/face_happy_512.png");
    QTest::newRow("question, plain") << PulsantiMessaggio::SiNo << false << QString();
    QTest::newRow("question, tick and cross") << PulsantiMessaggio::SiNo << true << QString();
    QTest::newRow("OK, plain") << PulsantiMessaggio::Ok << false << QString();
    QTest::newRow("OK, drawing") << PulsantiMessaggio::Ok << false << faccia;
    QTest::newRow("question, both") << PulsantiMessaggio::SiNo << true << faccia;
}

void ProvaDialoghi::boxShowsTickCrossAndDrawingOnlyWhereAsked()
{
    QFETCH(PulsantiMessaggio, pulsanti);
    QFETCH(bool, segni);
    QFETCH(QString, disegno);
    QImage si;
    QImage no;
    QImage mostrato;
    QSize latoSi;
    int pulsantiConIcona = 0;
    QuandoAppare<QMessageBox>(this, [&](QMessageBox& box) {
        for (QAbstractButton* pulsante : box.buttons())
            pulsantiConIcona += pulsante->icon().isNull() ? 0 : 1;
        if (QAbstractButton* pulsante = box.button(QMessageBox::Yes); pulsante && !pulsante->icon().isNull()) {
            latoSi = pulsante->iconSize();
            // Rendered at the size the button itself uses, so the pixels checked later are those
            // of the icon as shown.
            si = pulsante->icon().pixmap(latoSi).toImage();
            no = box.button(QMessageBox::No)->icon().pixmap(latoSi).toImage();
        }
        mostrato = box.iconPixmap().toImage();
        QTest::keyClick(&box, Qt::Key_Return);
    });
    const RispostaMessaggio risposta =
        DialoghiQt().MostraMessaggioFigurato(nullptr, QStringLiteral("Una domanda"), QString(), IconaMessaggio::Domanda,
                                             pulsanti, {.segniSiNo = segni, .disegno = disegno});
    // The pictures change nothing of the answers.
    QCOMPARE(risposta, RispostaPredefinita(pulsanti));
    // Signs are expected only on a Yes/No box that asked for them, and then on both buttons, hence
    // the count of 2 below.
    const bool conSegni = segni && pulsanti == PulsantiMessaggio::SiNo;
    QCOMPARE(pulsantiConIcona, conSegni ? 2 : 0);
    if (conSegni) {
        QCOMPARE(latoSi, QSize(40, 40));
        QVERIFY(si != no);
        // Drawn, not blank: the stroke's colour is at the middle of the tick and of the cross.
        QVERIFY(qGreen(si.pixel(si.width() * 26 / 64, si.height() * 50 / 64)) > 150);
        // Positions are fractions of the image, so they hold if it is rendered larger. At 40 by 40
        // pixels the tick is sampled at (16, 31), since 40 * 26 / 64 and 40 * 50 / 64 round down,
        // and the cross at (20, 20).
        QVERIFY(qRed(no.pixel(no.width() / 2, no.height() / 2)) > 200);
    }
    if (disegno.isEmpty()) {
        // With no drawing asked for, a small standard icon or none at all (width 0) passes; the
        // 160-pixel drawing would not.
        QVERIFY(mostrato.width() < 100);
    } else {
        QCOMPARE(mostrato.size(), QSize(160, 160));
        // QImage equality also depends on the pixel format, so both sides are converted to the
        // same one before they are compared.
        QCOMPARE(mostrato.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 DisegnoPng(disegno, QSize(160, 160)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
}

// Supplies main() with a QApplication, which the widgets need. The moc output is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(ProvaDialoghi)
#include "test_dialogs.moc"
