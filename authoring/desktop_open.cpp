#include "authoring/desktop_open.h"

#include "authoring/tale_archive.h"
#include "platform/dialogs.h"

#include <QFileInfo>

int ApriDalDesktop(const QString& percorsoArchivio, const QString& cartellaDati, Dialoghi& dialoghi)
{
    EsitoArchivio esito = ImportaFiaba(cartellaDati, percorsoArchivio, false);
    if (!esito.riuscito && !esito.esistenti.isEmpty()) {
        const QString domanda =
            QStringLiteral("Nella cartella dei dati c'è già una fiaba con gli stessi file (%1).\r\n"
                           "Vuoi sostituirla con quella di \"%2\"? I file di adesso andranno persi.")
                .arg(esito.esistenti.join(QStringLiteral(", ")), QFileInfo(percorsoArchivio).fileName());
        if (dialoghi.MostraMessaggio(nullptr, domanda, QString(), IconaMessaggio::Domanda, PulsantiMessaggio::SiNo)
            != RispostaMessaggio::Si)
            return 1;
        esito = ImportaFiaba(cartellaDati, percorsoArchivio, true);
    }
    dialoghi.MostraMessaggio(nullptr, esito.messaggio, QString(),
                             esito.riuscito ? IconaMessaggio::Informazione : IconaMessaggio::Errore,
                             PulsantiMessaggio::Ok);
    return esito.riuscito ? 0 : 1;
}
