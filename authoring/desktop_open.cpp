// SPDX-License-Identifier: GPL-3.0-or-later
#include "authoring/desktop_open.h"

#include "authoring/tale_archive.h"
#include "authoring/user_folder.h"
#include "platform/dialogs.h"

#include <QDir>
#include <QFileInfo>

// Settles a folder that can be written, then tries the import without replacing and lets the
// result decide whether to ask. Any answer but Yes, at either question, ends with 1 and no further
// box, while a failed copy or import is told before returning.
int ApriDalDesktop(const QString& percorsoArchivio, const QString& datiTrovati, bool scrivibile, Dialoghi& dialoghi)
{
    QString cartellaDati = datiTrovati;
    if (!scrivibile) {
        const QString domanda = DomandaCartellaPersonale(datiTrovati);
        if (dialoghi.MostraMessaggio(nullptr, domanda, QString(), IconaMessaggio::Domanda, PulsantiMessaggio::SiNo)
            != RispostaMessaggio::Si)
            return 1;
        const EsitoCopiaCartella copia = CreaCartellaPersonale(datiTrovati);
        if (!copia.riuscito) {
            dialoghi.MostraMessaggio(nullptr, copia.messaggio, QString(), IconaMessaggio::Errore,
                                     PulsantiMessaggio::Ok);
            return 1;
        }
        cartellaDati = CartellaPersonale();
    }
    EsitoArchivio esito = ImportaFiaba(cartellaDati, percorsoArchivio, false);
    // Only a refusal that names files already there leads to the question; other failures go
    // straight to the box at the end. The second try passes true, and its outcome takes the place
    // of the first.
    if (!esito.riuscito && !esito.esistenti.isEmpty()) {
        const QString domanda = DomandaSostituisciFiaba(cartellaDati, esito.esistenti, percorsoArchivio);
        if (dialoghi.MostraMessaggio(nullptr, domanda, QString(), IconaMessaggio::Domanda,
                                     PulsantiMessaggio::SiNoPredefinitoNo)
            != RispostaMessaggio::Si)
            return 1;
        esito = ImportaFiaba(cartellaDati, percorsoArchivio, true);
    }
    dialoghi.MostraMessaggio(nullptr, esito.messaggio, QString(),
                             esito.riuscito ? IconaMessaggio::Informazione : IconaMessaggio::Errore,
                             PulsantiMessaggio::Ok);
    return esito.riuscito ? 0 : 1;
}
