// The shared tax table files of the program folder: the first byte picks the
// federal table, the state table, the city table or the dated state table
// history, the rest replaces it; a sound client file is then opened,
// calculated, printed, processed and posted with it.
#include "FuzzTarget.h"
#include "FuzzWorld.h"

TALLYRA_FUZZ_TARGET(tax_tables) {
    if (size == 0)
        return;
    static const TFuzzWorld::File tables[] = {TFuzzWorld::FederalTable, TFuzzWorld::StateTable,
                                              TFuzzWorld::CityTable, TFuzzWorld::StateHistory};
    TFuzzWorld& w = TFuzzWorld::Get();
    w.Restore();
    w.Replace(tables[data[0] % 4], data + 1, size - 1);
    FuzzClientFileCommands();
}
