#include "platform/dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>

RispostaMessaggio DialoghiQt::MostraMessaggio(QWidget* genitore, const QString& testo, const QString& titolo,
                                              IconaMessaggio icona, PulsantiMessaggio pulsanti)
{
    QMessageBox box(genitore);
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowTitle(titolo.isNull() ? QApplication::applicationDisplayName() : titolo);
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
    if (pulsanti == PulsantiMessaggio::SiNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        // Closing the box without an answer must not count as Yes.
        box.setEscapeButton(QMessageBox::No);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
    }
    const int risposta = box.exec();
    if (pulsanti == PulsantiMessaggio::Ok)
        return RispostaMessaggio::Ok;
    return risposta == QMessageBox::Yes ? RispostaMessaggio::Si : RispostaMessaggio::No;
}

SceltaFile DialoghiQt::ApriFile(QWidget* genitore, const QString& filtro, const QString& cartellaIniziale)
{
    QFileDialog dialogo(genitore);
    dialogo.setWindowModality(Qt::ApplicationModal);
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setAcceptMode(QFileDialog::AcceptOpen);
    dialogo.setFileMode(QFileDialog::ExistingFile);
    dialogo.setDirectory(cartellaIniziale);
    dialogo.setNameFilter(filtro);
    // A teacher's files are named lupo.txt as often as LUPO.TXT; both must be listed.
    dialogo.setFilter(dialogo.filter() & ~QDir::CaseSensitive);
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
    QFontDialog dialogo(iniziale, genitore);
    dialogo.setWindowModality(Qt::ApplicationModal);
    dialogo.setOption(QFontDialog::DontUseNativeDialog);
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
