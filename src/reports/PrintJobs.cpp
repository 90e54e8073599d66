#include "reports/PrintJobs.h"

#include <algorithm>

std::vector<int> PrintJobCopies(int copies, bool printerMakesCopies) {
    copies = std::max(copies, 1);
    if (printerMakesCopies || copies == 1)
        return {copies};
    return std::vector<int>(size_t(copies), 1);
}
