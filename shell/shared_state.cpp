#include "shell/shared_state.h"

StatoCondiviso& Stato()
{
    static StatoCondiviso stato;
    return stato;
}
