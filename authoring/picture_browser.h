// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QFutureWatcher>
#include <QImage>
#include <QList>
#include <QSettings>
#include <QSize>
#include <QString>
#include <QStringList>

class Dialoghi;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// The tool's own settings, apart from the data folder's, which the program reads. Named by its
// path: the program sends Qt's own settings files nowhere, and a test that starts it in the same
// process must not send the tool's there too.
QSettings ImpostazioniAutore();

// The tool's own chooser of a photo: a folder's photos as thumbnails, the newest first, so that
// IMG_0001 to IMG_0006 can be told apart at a glance. The thumbnails are decoded at their small
// size off the window's thread, a screenful first; the folder is remembered in the tool's own
// settings, and the desktop's file dialog is one button away for any other folder.
class SfogliaFoto : public QDialog
{
    Q_OBJECT
public:
    // filtro: the file dialog's filter, whose patterns also say which files are photos here.
    SfogliaFoto(Dialoghi& dialoghi, const QString& filtro, QWidget* genitore = nullptr);

    // At most the newest photos of a folder are shown: a phone's folder copied whole holds
    // thousands, whose thumbnails would take a third of a gigabyte.
    static constexpr int MassimoFoto = 500;
    ~SfogliaFoto() override;

    // The folder the browser opens on: the last one a photo was chosen from, else the pictures folder.
    static QString CartellaRicordata();
    static void RicordaCartella(const QString& cartella);

    void MostraCartella(const QString& cartella);
    const QString& Cartella() const { return cartella; }
    // What the browser says above the photos.
    QString Intestazione() const;
    // The photos as listed, their full paths, the newest first.
    const QStringList& Foto() const { return foto; }
    // How many thumbnails are decoded and shown so far.
    int MiniatureMostrate() const { return mostrate; }
    // How many thumbnails fill the list as it is now laid out.
    int Schermata() const;

    QListWidget* Elenco() const { return elenco; }
    QPushButton* PulsanteAltreCartelle() const { return altre; }
    QPushButton* PulsanteUsa() const { return usa; }

    // The thumbnail of one photo at the size the browser shows it, upright; null when it cannot
    // be read. Safe to call from any thread.
    static QImage Miniatura(const QString& percorso);

signals:
    void FotoScelta(const QString& percorso);
    void PrimaSchermataMostrata();
    void MiniatureFinite();

private:
    struct Lotto
    {
        int primo = 0;
        QList<QImage> miniature;
    };
    void AvviaMiniature();
    void MostraLotto(const Lotto& lotto);
    void Usa(const QString& percorso);
    void ScegliAltrove();

    Dialoghi& dialoghi;
    QString filtro;
    QString cartella;
    QStringList foto;
    int mostrate = 0;
    int primaSchermata = 0;
    QFutureWatcher<Lotto> lettura;
    QLabel* dove;
    QLabel* nessuna;
    QListWidget* elenco;
    QPushButton* altre;
    QPushButton* usa;
};
