// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>

class QFont;
class QString;

// The smallest sentence tile of the games, in twips: the sentences of "frasi sui disegni" and
// the tiles of "disegni sulle frasi". Every part of a tale is shown on one of this size.
inline constexpr QSize TesseraFrasiTwip(2500, 1305);
// The picture tiles of "frasi sui disegni", where a tale's pictures are shown largest.
inline constexpr QSize TesseraDisegniTwip(2505, 1995);

// Whether the whole text shows on a sentence tile of the given size in pixels, laid out as the
// games lay it out (a one-pixel box, word wrap, from the top left).
bool TestoEntraInTessera(const QString& testo, const QFont& font, QSize tessera);
