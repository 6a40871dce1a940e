#include "platform/deferred_sound.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QLibrary>
#include <QMetaObject>
#include <QWidget>

QString PercorsoModuloSuono()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(VALDORSA_MODULO_SUONO));
}

std::unique_ptr<Suono> CaricaModuloSuono(const QString& percorso)
{
    // Never unloaded: the service and the Qt objects it made live on code of the module until
    // the process ends.
    QLibrary modulo(percorso);
    if (!modulo.load())
        return nullptr;
    using Fabbrica = Suono* (*)();
    const auto fabbrica = reinterpret_cast<Fabbrica>(modulo.resolve(FabbricaModuloSuono));
    if (!fabbrica)
        return nullptr;
    return std::unique_ptr<Suono>(fabbrica());
}

SuonoDifferito::SuonoDifferito(Caricatore caricatore, std::function<void()> allarme)
    : caricatore(std::move(caricatore)),
      allarme(allarme ? std::move(allarme) : std::function<void()>(&QApplication::beep))
{
}

SuonoDifferito::~SuonoDifferito() = default;

void SuonoDifferito::Carica()
{
    if (provato)
        return;
    provato = true;
    vero = caricatore();
}

void SuonoDifferito::SuonaWav(const QString& percorso)
{
    Carica();
    if (vero)
        vero->SuonaWav(percorso);
    else
        allarme();
}

void SuonoDifferito::CaricaDopoPrimoDisegno(QWidget* finestra)
{
    finestra->installEventFilter(this);
}

bool SuonoDifferito::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (evento->type() == QEvent::Paint) {
        oggetto->removeEventFilter(this);
        // Queued behind the paint pass, which paints every widget of the window and flushes it to
        // the screen before control is back in the event loop.
        QMetaObject::invokeMethod(this, &SuonoDifferito::Carica, Qt::QueuedConnection);
    }
    return false;
}
