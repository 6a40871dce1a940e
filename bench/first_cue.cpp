// SPDX-License-Identifier: GPL-3.0-or-later
// The first cue of a fresh process: the program's own start-up, then, as the splash's paint pass
// ends, a cue as a drop gives it. Prints, in nanoseconds from the end of that paint pass, when the
// call returned and when the effect reported playing. The drop is handled after whatever the
// program queued by then (the sound module's load among it), as a real input event would be.
// With --dopo MS the drop comes that long after the paint instead, the module loaded by then.
#include "app/application.h"
#include "platform/deferred_sound.h"
#include "screens/splash_screen.h"
#include "shell/services.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {
long long OraNs()
{
    timespec ora{};
    clock_gettime(CLOCK_MONOTONIC, &ora);
    return (long long)ora.tv_sec * 1000000000LL + ora.tv_nsec;
}

int attesaMs = 0;

class PrimoSuono : public QObject
{
protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (!visto && evento->type() == QEvent::Paint && oggetto->isWidgetType()
            && qobject_cast<const FormAvvio*>(static_cast<QWidget*>(oggetto)->window())) {
            visto = true;
            // Queued behind the paint pass, as the end of start-up is taken for the bare window.
            QTimer::singleShot(0, this, [this] {
                if (attesaMs > 0)
                    QTimer::singleShot(attesaMs, this, &PrimoSuono::Rilascia);
                else
                    Rilascia();
            });
        }
        return false;
    }

private:
    void Rilascia()
    {
        rilascio = OraNs();
        QMetaObject::invokeMethod(this, &PrimoSuono::Suona, Qt::QueuedConnection);
    }

    void Suona()
    {
        Piattaforma().suono->SuonaWav(QStringLiteral(VALDORSA_CUE));
        std::printf("chiamata_ns=%lld\n", OraNs() - rilascio);
        // The effect belongs to the Qt sound the module made; this benchmark links no Qt
        // Multimedia of its own, so it reaches the effect and reads it through properties.
        const auto* differito = dynamic_cast<SuonoDifferito*>(Piattaforma().suono);
        const auto* vero = differito ? dynamic_cast<QObject*>(differito->Caricato()) : nullptr;
        if (!vero) {
            std::printf("errore=sound module not loaded\n");
            Fine(1);
            return;
        }
        auto* sonda = new QTimer(this);
        sonda->setTimerType(Qt::PreciseTimer);
        connect(sonda, &QTimer::timeout, this, [this, vero] {
            const QObject* effetto = vero->property("effettoInCorso").value<QObject*>();
            if (effetto && effetto->property("playing").toBool()) {
                std::printf("suonato_ns=%lld\n", OraNs() - rilascio);
                Fine(0);
                return;
            }
            if (OraNs() - rilascio > 5000000000LL) {
                std::printf("errore=the cue never played\n");
                Fine(1);
            }
        });
        sonda->start(1);
    }

    void Fine(int esito)
    {
        std::fflush(stdout);
        QCoreApplication::exit(esito);
    }

    bool visto = false;
    long long rilascio = 0;
};

void InstallaSonda()
{
    static PrimoSuono sonda;
    QCoreApplication::instance()->installEventFilter(&sonda);
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallaSonda)

int main(int argc, char** argv)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--dopo") == 0)
            attesaMs = std::atoi(argv[i + 1]);
    return AvviaProgramma(argc, argv);
}
