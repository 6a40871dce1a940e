// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

// Turns the program's logging categories on, or leaves them as they are by default, for its
// lifetime, and keeps every message of theirs that is logged, from any thread, instead of printing
// it. One at a time.
class RegistroCatturato
{
public:
    explicit RegistroCatturato(bool acceso);
    ~RegistroCatturato();
    RegistroCatturato(const RegistroCatturato&) = delete;
    RegistroCatturato& operator=(const RegistroCatturato&) = delete;

    // "category: message", one per message, in the order they came.
    QStringList Righe() const;
};
