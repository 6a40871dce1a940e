// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/deferred_sound.h"

#include "platform/log_categories.h"
#include "platform/module_search.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

QString PercorsoModuloSuono()
{
    return CercaModulo(QStringLiteral(VALDORSA_MODULO_SUONO), CartelleModuli(), RegistroSuono());
}

std::unique_ptr<Suono> CaricaModuloSuono(const QString& percorso)
{
    using Fabbrica = Suono* (*)();
    const auto fabbrica = reinterpret_cast<Fabbrica>(FabbricaModulo(percorso, FabbricaModuloSuono, RegistroSuono()));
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
    if (vero) {
        vero->SuonaWav(percorso);
        return;
    }
    qCWarning(RegistroSuono).noquote() << "cue" << percorso << "beeps: no sound module";
    allarme();
}

void SuonoDifferito::CaricaDopoPrimoDisegno(QWidget* finestra)
{
    // A screen's own background is covered by its children, so that the window itself may get no
    // paint event at all: any widget of it painted tells that the pass has begun.
    attesa = finestra;
    QCoreApplication::instance()->installEventFilter(this);
}

bool SuonoDifferito::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (evento->type() == QEvent::Paint && oggetto->isWidgetType()
        && static_cast<QWidget*>(oggetto)->window() == attesa) {
        QCoreApplication::instance()->removeEventFilter(this);
        attesa = nullptr;
        // Posted at low priority behind the paint pass, which paints every widget of the window and
        // flushes it to the screen before control is back in the event loop; whatever else the pass
        // queued comes first.
        QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::LowEventPriority);
    }
    return false;
}

bool SuonoDifferito::event(QEvent* evento)
{
    if (evento->type() != QEvent::User)
        return QObject::event(evento);
    Carica();
    return true;
}
