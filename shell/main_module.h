// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's first own procedure: the shared state's start values, the one seeding of the
// random source, then the splash screen. Needs the services and the screens registered.
void Main();
