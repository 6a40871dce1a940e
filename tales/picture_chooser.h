// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/dialogs.h"
#include "tales/card_pages.h"
#include "tales/card_reader.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class QAbstractButton;
class SchedaScelta;

// Chooses a tale or a picture for the screen, and hands the choice to poi, empty when none was made.
// Without reading aloud (the setting off, or no Italian voice) it is the file-open chooser, and poi
// runs before this returns; with it, or on a folder that does not answer a look at once (a slow or
// stalled share), the cards of SceltaConDisegni cover the screen's window and poi runs once a card is
// chosen or the cards are left, never if the screen closes first.
void ScegliFile(QWidget* schermo, TipoScelta tipo, std::function<void(const SceltaFile&)> poi);

// The chooser for a child who cannot read: one large card for each tale or picture of the data folder,
// page by page, over the whole window of the screen that opened it. Nothing leads from it to another
// folder and it writes nothing. The folder is listed and the cards are read by a LettoreSchede, so it
// opens at once and fills in. Keys: the arrows move the bright frame, Enter chooses, Escape leaves.
class SceltaConDisegni : public QWidget
{
    Q_OBJECT
public:
    SceltaConDisegni(TipoScelta tipo, const QString& cartellaDati, QWidget* finestra);

    const PagineSchede& Pagine() const { return pagine; }
    int Pagina() const { return pagina; }
    // The card with the bright frame, -1 while there is none.
    int Attuale() const { return pagine.Quante() > 0 ? attuale : -1; }
    // Whether the folder has been listed.
    bool Elencata() const { return elencata; }

signals:
    // Once, for a card chosen or for the cards left (then empty).
    void Scelto(const SceltaFile& scelta);

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    bool focusNextPrevChild(bool avanti) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    void Disponi();
    void MostraPagina(int nuova);
    void Evidenzia(int indice);
    void MostraScheda(SchedaScelta* scheda);
    void ChiediSchede();
    void Ricevi(const ContenutoScheda& scheda);
    void Scegli(int indice);
    void Termina(const SceltaFile& scelta);

    TipoScelta tipo;
    QString cartellaDati;
    LettoreSchede* lettore;
    QAbstractButton* indietro;
    QAbstractButton* primaPagina;
    QAbstractButton* paginaDopo;
    QList<SchedaScelta*> schede;
    QStringList nomi;
    QHash<int, ContenutoScheda> lette;
    PagineSchede pagine;
    int pagina = 0;
    int attuale = 0;
    bool elencata = false;
    bool finita = false;
};
