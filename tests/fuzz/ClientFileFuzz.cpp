// The client file as another program, a crash or a damaged disk may have
// left it: the first byte picks the employee file (even) or the company file
// (odd), the rest replaces that file of a sound processed client file, which
// is then opened, listed, printed, calculated, processed and posted.
#include "FuzzTarget.h"
#include "FuzzWorld.h"

TALLYRA_FUZZ_TARGET(client_file) {
    if (size == 0)
        return;
    TFuzzWorld& w = TFuzzWorld::Get();
    w.Restore();
    w.Replace(data[0] % 2 == 0 ? TFuzzWorld::EmployeeFile : TFuzzWorld::CompanyFile, data + 1,
              size - 1);
    FuzzClientFileCommands();
}
