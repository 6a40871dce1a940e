// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/text_fit.h"

#include <QSize>

// The smallest sentence tile of the games, in twips: the sentences of "frasi sui disegni" and
// the tiles of "disegni sulle frasi". Every part of a tale is shown on one of this size.
inline constexpr QSize TesseraFrasiTwip(2500, 1305);
// The picture tiles of "frasi sui disegni", where a tale's pictures are shown largest.
inline constexpr QSize TesseraDisegniTwip(2505, 1995);
