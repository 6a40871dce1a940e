// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QPainter;
class QRectF;

// A loudspeaker with its sound waves, drawn in the given box; with ferma, a stop square instead.
void DisegnaAltoparlante(QPainter& pittore, const QRectF& riquadro, bool ferma = false);

// The small speaker in the bottom right corner of a sentence. A press on it, by mouse or finger, is
// its own: it never reaches the sentence beneath, so that it never starts a drag of it.
class SegnoAltoparlante : public QWidget
{
    Q_OBJECT
public:
    explicit SegnoAltoparlante(QWidget* frase);

signals:
    void Premuto();

protected:
    bool event(QEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;

private:
    void Colloca();
};
