#pragma once

#include <functional>

// Runs lavoro(0) to lavoro(quanti - 1) on the machine's threads, the caller's among them, and
// returns when every one has returned. The calls run in no particular order and side by side: each
// must touch only what is its own (no widget, no shared state), and write its result where the
// caller reads it after the return. With one thread the calls run in order on the caller's thread.
void EseguiInParallelo(int quanti, const std::function<void(int)>& lavoro);
