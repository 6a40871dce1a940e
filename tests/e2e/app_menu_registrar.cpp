// SPDX-License-Identifier: GPL-3.0-or-later
// The application-menu registrar of a desktop with a global menu, as small as Qt needs to see
// one: while it is on the session bus, a menu bar that may go native leaves its window. Every
// window handed to it is printed, so the walk can tell that no screen gave its menu away.

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusObjectPath>
#include <QObject>

#include <iostream>

class Registrar : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.canonical.AppMenu.Registrar")
public slots:
    void RegisterWindow(uint finestra, const QDBusObjectPath& menu)
    {
        std::cout << "RegisterWindow " << finestra << ' ' << menu.path().toStdString() << std::endl;
    }
    void UnregisterWindow(uint finestra) { std::cout << "UnregisterWindow " << finestra << std::endl; }
};

int main(int argc, char** argv)
{
    QCoreApplication applicazione(argc, argv);
    Registrar registrar;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerObject(QStringLiteral("/com/canonical/AppMenu/Registrar"), &registrar,
                            QDBusConnection::ExportAllSlots)
        || !bus.registerService(QStringLiteral("com.canonical.AppMenu.Registrar"))) {
        std::cerr << "cannot register on the session bus: " << bus.lastError().message().toStdString() << std::endl;
        return 1;
    }
    std::cout << "pronto" << std::endl;
    return QCoreApplication::exec();
}

#include "app_menu_registrar.moc"
