// Saves a made-up store to a data file, saying "saving" on stdout first, so
// that a test can kill it in the middle of the save.

#include "store/moddeklaracije.h"
#include "tests/faults/records.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    if (argc != 4)
        return 2;
    Zapisi store;
    fillStore(store, std::atoi(argv[2]), argv[3][0]);
    std::puts("saving");
    std::fflush(stdout);
    return SnimiPodatke(store, QString::fromLocal8Bit(argv[1])).ok() ? 0 : 1;
}
