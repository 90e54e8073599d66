#include "FederalTableSource.h"

#include "common/Exceptions.h"
#include "model/TFederalTable.h"

#include <QString>

#include <cstdio>

// fttgen SOURCE OUTPUT: builds the federal tax table file from its readable
// source. On any fault it names the file and line and leaves OUTPUT alone.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: fttgen SOURCE OUTPUT\n");
        return 2;
    }
    try {
        const TFederalRec table = ReadFederalTableSource(QString::fromLocal8Bit(argv[1]));
        SaveFederalTable(QString::fromLocal8Bit(argv[2]), table);
    } catch (const EPayrollException& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
