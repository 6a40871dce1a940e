// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/tale_listening.h"

#include "platform/controls.h"
#include "platform/speaker_mark.h"
#include "platform/voice.h"

#include <QPainter>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QTextBlock>

#include <algorithm>

namespace {
// Title and author come before the parts.
constexpr int PrimoBrano = 2;
} // namespace

// Reads a list of texts aloud one at a time from a single toggle button. A press starts at the
// first text, the voice's Finita signal moves on to the next, and a press during the reading stops
// it. The index inCorso ties these steps together: it picks the text to speak and the paragraph to
// mark, and while it is negative a Finita signal is ignored.
ComandoAscolto::ComandoAscolto(Narratore* voce_, QStringList letture_, CasellaTesto* testo_, QWidget* genitore)
    : QToolButton(genitore), voce(voce_), letture(std::move(letture_)), testo(testo_)
{
    setObjectName(QStringLiteral("ComandoAscolto"));
    setToolTip(QStringLiteral("Ascolta la fiaba"));
    setAccessibleName(QStringLiteral("Ascolta la fiaba"));
    setCheckable(true);
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QToolButton::clicked, this, &ComandoAscolto::Premuto);
    connect(voce, &Narratore::Finita, this, [this] {
        if (inCorso >= 0)
            LeggiProssima();
    });
}

ComandoAscolto::~ComandoAscolto()
{
    if (inCorso >= 0)
        voce->Ferma();
}

void ComandoAscolto::Premuto()
{
    if (inCorso >= 0) {
        // Termina comes before Ferma so that inCorso is already -1 if stopping the voice raises
        // Finita; otherwise the next text would start.
        Termina();
        voce->Ferma();
        return;
    }
    inCorso = -1;
    LeggiProssima();
}

void ComandoAscolto::LeggiProssima()
{
    ++inCorso;
    if (inCorso >= letture.size()) {
        Termina();
        return;
    }
    setChecked(true);
    // Title and author give -2 and -1, which only clear the mark; reading 3 gives part 1, found in
    // paragraph 2.
    Evidenzia(inCorso - PrimoBrano);
    voce->Leggi(letture[inCorso]);
}

void ComandoAscolto::Termina()
{
    inCorso = -1;
    setChecked(false);
    Evidenzia(-1);
}

void ComandoAscolto::Evidenzia(int brano)
{
    QList<QTextEdit::ExtraSelection> evidenze;
    if (brano >= 0) {
        const QTextBlock blocco = testo->document()->findBlockByNumber(2 * brano);
        QTextEdit::ExtraSelection evidenza;
        evidenza.cursor = QTextCursor(blocco);
        evidenza.cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        evidenza.format.setBackground(QColor(0xFF, 0xE8, 0x80));
        evidenze.append(evidenza);
        // The part read stays in sight however long the tale.
        testo->setTextCursor(QTextCursor(blocco));
        testo->ensureCursorVisible();
    }
    testo->setExtraSelections(evidenze);
}

void ComandoAscolto::paintEvent(QPaintEvent*)
{
    QStylePainter pittore(this);
    QStyleOptionToolButton opzione;
    initStyleOption(&opzione);
    // Text and icon are emptied so that the style draws the bare button, and the speaker mark goes
    // on top.
    opzione.text.clear();
    opzione.icon = QIcon();
    pittore.drawComplexControl(QStyle::CC_ToolButton, opzione);
    const int margine = std::min(width(), height()) / 6;
    DisegnaAltoparlante(pittore, QRectF(rect()).adjusted(margine, margine, -margine, -margine), isChecked());
}
