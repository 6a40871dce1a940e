// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/application.h"

// Runs the program and ends the process with its result.
int main(int argc, char** argv)
{
    TerminaProcesso(AvviaProgramma(argc, argv));
}
