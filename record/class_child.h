// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// A child of the class as the teacher listed them: a first name and a picture, either one of the
// built-in pictograms (by name) or a photo (its PNG or JPEG bytes).
struct BambinoClasse
{
    qint64 id = 0;
    QString nome;
    QString pittogramma;
    QByteArray foto;
    // Made where the child is added, so that two PCs sending the same child to a school's server
    // keep one.
    QString chiave;

    bool operator==(const BambinoClasse&) const = default;
};
