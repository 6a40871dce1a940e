// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/zoom.h"

// The zoom of one test, given back at its end.
class ZoomDellaProva
{
public:
    explicit ZoomDellaProva(double z) { ApplicaZoom(z); }
    ~ZoomDellaProva() { ApplicaZoom(1.0); }
    ZoomDellaProva(const ZoomDellaProva&) = delete;
    ZoomDellaProva& operator=(const ZoomDellaProva&) = delete;
};
