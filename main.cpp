#include "app/application.h"

int main(int argc, char** argv)
{
    TerminaProcesso(AvviaProgramma(argc, argv));
}
