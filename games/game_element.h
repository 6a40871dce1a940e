// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/disk_wait.h"

#include <QString>

#include <variant>

class QImage;
class QWidget;

// A tile or a fixed element of a game screen, whatever part of the tale it shows. Loading part k
// (0..5) is done in three steps so that the screen reads and decodes six pictures side by side,
// and goes on without those a slow share holds back: PreparaParte on the user-interface thread,
// then the read LetturaParte gives on a thread of its own, then MostraParte on the
// user-interface thread again, told whether the read ended in time.
class ElementoGioco
{
public:
    virtual ~ElementoGioco() = default;

    virtual QWidget* Widget() = 0;

    virtual void PreparaParte(int k) = 0;
    // Nothing to read leaves leggi empty.
    virtual LetturaDisco LetturaParte() { return {}; }
    virtual void MostraParte(bool /*inTempo*/) {}

    // True when a drop of altro on this element would be meaningless, as both show the same.
    bool StessoContenuto(const ElementoGioco& altro) const { return Contenuto() == altro.Contenuto(); }

protected:
    // What tells two elements apart: a sentence by its text, a picture by its own picture object.
    using ContenutoElemento = std::variant<QString, const QImage*>;
    virtual ContenutoElemento Contenuto() const = 0;
};
