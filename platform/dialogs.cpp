// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dialogs.h"

#include "platform/built_in_picture.h"
#include "platform/disk_wait.h"
#include "platform/file_icons.h"
#include "platform/zoom.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>
#include <QTranslator>

#include <algorithm>
#include <iterator>
#include <utility>

namespace {
// As long as a share may keep the chooser from opening before the teacher is told: a slow
// share answers within it, a stalled one never. Short, as it holds the window while it lasts;
// the program's choosers have looked at the folder already and come here only when it answered.
constexpr std::chrono::milliseconds AttesaPrimaDellaScelta{500};

// The family's upright face of regular weight. Qt's font dialog looks a font's style up by its
// translated name ("Normale"), which no face is called, and then selects the first face listed:
// often "Bold", while the tale's text will be regular.
QString StileNormale(const QString& famiglia)
{
    const QStringList stili = QFontDatabase::styles(famiglia);
    for (const char* nome : {"Regular", "Book", "Normal", "Roman"})
        for (const QString& stile : stili)
            if (stile.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0)
                return stile;
    // fontconfig reports some oblique faces as upright: the name tells.
    for (const QString& stile : stili)
        if (QFontDatabase::weight(famiglia, stile) == QFont::Normal && !QFontDatabase::italic(famiglia, stile)
            && !stile.contains(QLatin1String("Oblique"), Qt::CaseInsensitive)
            && !stile.contains(QLatin1String("Italic"), Qt::CaseInsensitive))
            return stile;
    return {};
}

// Only face, style, size and the sample stay: underline, strike-out and writing systems do not
// apply to a tale's text. Found by their kind, as Qt gives them no names. The sample's box took its
// height from the effects beside it, and keeps it: its line of text has none of its own to give.
void NascondiEffettiEScritture(QFontDialog& dialogo)
{
    int altezzaEffetti = 0;
    for (QGroupBox* gruppo : dialogo.findChildren<QGroupBox*>())
        if (gruppo->findChild<QCheckBox*>()) {
            altezzaEffetti = std::max(altezzaEffetti, gruppo->sizeHint().height());
            gruppo->hide();
        }
    if (auto* esempio = dialogo.findChild<QLineEdit*>(QStringLiteral("qt_fontDialog_sampleEdit")))
        if (auto* riquadro = qobject_cast<QGroupBox*>(esempio->parentWidget()))
            riquadro->setMinimumHeight(std::max(altezzaEffetti, riquadro->minimumSizeHint().height()));
    const QList<QLabel*> etichette = dialogo.findChildren<QLabel*>();
    for (QComboBox* scritture : dialogo.findChildren<QComboBox*>()) {
        scritture->hide();
        for (QLabel* etichetta : etichette)
            if (etichetta->buddy() == scritture)
                etichetta->hide();
    }
}

// In the design's pixels: a tick beside a caption, and the drawing in place of the icon.
constexpr int LatoSegno = 40;
constexpr int LatoDisegno = 160;

// A tick or a cross drawn as the menu's pictograms are, a bright stroke inside a dark outline, on
// a board of 64 scaled to the icon.
QIcon SegnoRisposta(bool si, int lato, qreal rapporto)
{
    QPixmap segno(QSize(lato, lato) * rapporto);
    segno.fill(Qt::transparent);
    segno.setDevicePixelRatio(rapporto);
    QPainter pittore(&segno);
    pittore.setRenderHint(QPainter::Antialiasing);
    pittore.scale(lato / 64.0, lato / 64.0);
    QPainterPath tratto;
    if (si) {
        tratto.moveTo(10, 34);
        tratto.lineTo(26, 50);
        tratto.lineTo(54, 14);
    } else {
        tratto.moveTo(14, 14);
        tratto.lineTo(50, 50);
        tratto.moveTo(50, 14);
        tratto.lineTo(14, 50);
    }
    const QColor colore = si ? QColor(0x57, 0xb0, 0x4a) : QColor(0xe0, 0x30, 0x2f);
    for (const auto& [tinta, spessore] : {std::pair{QColor(0x2b, 0x1a, 0x10), 17.0}, std::pair{colore, 9.0}})
        pittore.strokePath(tratto, QPen(tinta, spessore, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    return QIcon(segno);
}

void ApplicaFigura(QMessageBox& box, const FiguraMessaggio& figura)
{
    const qreal rapporto = box.devicePixelRatioF();
    if (figura.segniSiNo)
        for (const auto& [pulsante, si] : {std::pair{QMessageBox::Yes, true}, std::pair{QMessageBox::No, false}})
            if (QAbstractButton* risposta = box.button(pulsante)) {
                const int lato = PixelZoom(LatoSegno);
                risposta->setIcon(SegnoRisposta(si, lato, rapporto));
                risposta->setIconSize(QSize(lato, lato));
            }
    if (!figura.disegno.isEmpty()) {
        const int lato = PixelZoom(LatoDisegno);
        QPixmap disegno = DisegnoRidotto(figura.disegno, QSize(lato, lato) * rapporto);
        disegno.setDevicePixelRatio(rapporto);
        box.setIconPixmap(disegno);
    }
}

// Qt's buttons and the answers they give.
constexpr std::pair<QMessageBox::StandardButton, RispostaMessaggio> Pulsanti[] = {
    {QMessageBox::Ok, RispostaMessaggio::Ok},
    {QMessageBox::Yes, RispostaMessaggio::Si},
    {QMessageBox::No, RispostaMessaggio::No},
    {QMessageBox::Save, RispostaMessaggio::Salva},
    {QMessageBox::Discard, RispostaMessaggio::NonSalvare},
    {QMessageBox::Cancel, RispostaMessaggio::Annulla},
};
} // namespace

RispostaMessaggio Dialoghi::MostraMessaggioFigurato(QWidget* genitore, const QString& testo, const QString& titolo,
                                                    IconaMessaggio icona, PulsantiMessaggio pulsanti,
                                                    const FiguraMessaggio&)
{
    return MostraMessaggio(genitore, testo, titolo, icona, pulsanti);
}

RispostaMessaggio DialoghiQt::MostraMessaggio(QWidget* genitore, const QString& testo, const QString& titolo,
                                              IconaMessaggio icona, PulsantiMessaggio pulsanti)
{
    return MostraMessaggioFigurato(genitore, testo, titolo, icona, pulsanti, {});
}

RispostaMessaggio DialoghiQt::MostraMessaggioFigurato(QWidget* genitore, const QString& testo, const QString& titolo,
                                                      IconaMessaggio icona, PulsantiMessaggio pulsanti,
                                                      const FiguraMessaggio& figura)
{
    QMessageBox box(genitore);
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowTitle(titolo.isNull() ? QApplication::applicationDisplayName() : titolo);
    // A box may quote a file's name or a tale's line: "<b>" or "&lt;" in it are shown as written.
    box.setTextFormat(Qt::PlainText);
    box.setText(testo);
    switch (icona) {
    case IconaMessaggio::Nessuna:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case IconaMessaggio::Informazione:
        box.setIcon(QMessageBox::Information);
        break;
    case IconaMessaggio::Domanda:
        box.setIcon(QMessageBox::Question);
        break;
    case IconaMessaggio::Errore:
        box.setIcon(QMessageBox::Critical);
        break;
    }
    switch (pulsanti) {
    case PulsantiMessaggio::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case PulsantiMessaggio::SiNo:
    case PulsantiMessaggio::SiNoPredefinitoNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // Closing the box without an answer must not count as Yes.
        box.setEscapeButton(QMessageBox::No);
        break;
    case PulsantiMessaggio::SalvaNonSalvareAnnulla:
        box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        // Qt's Italian for Discard does not say what is thrown away.
        box.button(QMessageBox::Discard)->setText(QStringLiteral("&Non salvare"));
        // Closing the box leaves everything as it was.
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    case PulsantiMessaggio::SalvaLoStessoTorna:
        box.setStandardButtons(QMessageBox::Save | QMessageBox::Cancel);
        box.button(QMessageBox::Save)->setText(QStringLiteral("&Salva lo stesso"));
        box.button(QMessageBox::Cancel)->setText(QStringLiteral("&Torna alla fiaba"));
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    }
    const auto [predefinito, _] = *std::find_if(std::cbegin(Pulsanti), std::cend(Pulsanti), [&](const auto& coppia) {
        return coppia.second == RispostaPredefinita(pulsanti);
    });
    box.setDefaultButton(predefinito);
    ApplicaFigura(box, figura);
    const int risposta = box.exec();
    for (const auto& [pulsante, esito] : Pulsanti)
        if (risposta == pulsante)
            return esito;
    // Closed some other way: what leaves everything as it was.
    if (pulsanti == PulsantiMessaggio::Ok)
        return RispostaMessaggio::Ok;
    return pulsanti == PulsantiMessaggio::SalvaNonSalvareAnnulla || pulsanti == PulsantiMessaggio::SalvaLoStessoTorna
               ? RispostaMessaggio::Annulla
               : RispostaMessaggio::No;
}

RispostaMessaggio RispostaPredefinita(PulsantiMessaggio pulsanti)
{
    switch (pulsanti) {
    case PulsantiMessaggio::Ok:
        return RispostaMessaggio::Ok;
    case PulsantiMessaggio::SiNo:
        return RispostaMessaggio::Si;
    case PulsantiMessaggio::SiNoPredefinitoNo:
        return RispostaMessaggio::No;
    case PulsantiMessaggio::SalvaNonSalvareAnnulla:
        return RispostaMessaggio::Salva;
    case PulsantiMessaggio::SalvaLoStessoTorna:
        return RispostaMessaggio::Annulla;
    }
    return RispostaMessaggio::No;
}

SceltaFile DialoghiQt::ApriFile(QWidget* genitore, const QString& filtro, const QString& cartellaIniziale)
{
    // Qt's chooser lists in the background, but first looks at the folder and those above it on
    // this thread: a share that has stopped answering would hold the screen for as long as it
    // stalls. Nothing chosen, the caller goes on as after a cancelled chooser.
    if (!CartellaRisponde(cartellaIniziale, AttesaPrimaDellaScelta)) {
        if (!StalloDetto()) {
            SegnaStalloDetto();
            MostraMessaggio(genitore, TestoCartellaFerma, QString(), IconaMessaggio::Errore, PulsantiMessaggio::Ok);
        }
        return {};
    }
    // Outlives the dialog, which keeps a pointer to it.
    IconeFileItaliane icone;
    QFileDialog dialogo(genitore);
    dialogo.setWindowModality(Qt::ApplicationModal);
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setIconProvider(&icone);
    dialogo.setAcceptMode(QFileDialog::AcceptOpen);
    dialogo.setFileMode(QFileDialog::ExistingFile);
    dialogo.setDirectory(cartellaIniziale);
    dialogo.setNameFilter(filtro);
    // A teacher's files are named lupo.txt as often as LUPO.TXT; both must be listed.
    dialogo.setFilter(dialogo.filter() & ~QDir::CaseSensitive);
    // The program never changes a teacher's files. Read-only stops renaming, deleting and
    // dropping, but Qt still lists its entries, greyed, and keeps the new-folder button.
    dialogo.setOption(QFileDialog::ReadOnly);
    for (const char* nome : {"qt_rename_action", "qt_delete_action", "qt_new_folder_action"})
        if (auto* voce = dialogo.findChild<QAction*>(QLatin1String(nome)))
            voce->setVisible(false);
    // The context menu offers "new folder" only while this button is visible.
    if (auto* nuovaCartella = dialogo.findChild<QToolButton*>(QStringLiteral("newFolderButton")))
        nuovaCartella->hide();
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return {};
    const QString percorso = dialogo.selectedFiles().constFirst();
    return {percorso, QFileInfo(percorso).fileName()};
}

SceltaFile Dialoghi::SalvaFile(QWidget*, const QString&, const QString&)
{
    return {};
}

SceltaFile DialoghiQt::SalvaFile(QWidget* genitore, const QString& filtro, const QString& proposto)
{
    IconeFileItaliane icone;
    QFileDialog dialogo(genitore);
    dialogo.setWindowModality(Qt::ApplicationModal);
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setIconProvider(&icone);
    // The caller asks before replacing a file, in its own words.
    dialogo.setOption(QFileDialog::DontConfirmOverwrite);
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setFileMode(QFileDialog::AnyFile);
    dialogo.setNameFilter(filtro);
    const QString estensione = filtro.section(QStringLiteral("*."), 1).section(QLatin1Char(')'), 0, 0);
    dialogo.setDefaultSuffix(estensione);
    dialogo.setDirectory(QFileInfo(proposto).absolutePath());
    dialogo.selectFile(QFileInfo(proposto).fileName());
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return {};
    const QString percorso = dialogo.selectedFiles().constFirst();
    return {percorso, QFileInfo(percorso).fileName()};
}

SceltaFont DialoghiQt::ScegliFont(QWidget* genitore, const QString& nome, double dimensione)
{
    QFont iniziale(nome);
    // The dialog lists installed families only: "arial" is shown as the family it resolves to.
    iniziale.setFamily(QFontInfo(iniziale).family());
    if (dimensione > 0)
        iniziale.setPointSizeF(dimensione);
    if (const QString stile = StileNormale(iniziale.family()); !stile.isEmpty())
        iniziale.setStyleName(stile);
    QFontDialog dialogo(iniziale, genitore);
    dialogo.setWindowModality(Qt::ApplicationModal);
    dialogo.setOption(QFontDialog::DontUseNativeDialog);
    NascondiEffettiEScritture(dialogo);
    // Qt opens the dialog at a size fixed in pixels, too small once its font is zoomed.
    dialogo.resize((dialogo.size() * FattoreZoom()).expandedTo(dialogo.minimumSizeHint()));
    if (dialogo.exec() != QDialog::Accepted)
        return {};
    const QFont scelto = dialogo.selectedFont();
    return {true, scelto.family(), scelto.pointSizeF()};
}

void UsaDialoghiItaliani(QApplication& applicazione)
{
    // Native dialogs hang without a desktop and look different on every machine.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    auto* traduttore = new QTranslator(&applicazione);
    if (traduttore->load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(traduttore);
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
}
