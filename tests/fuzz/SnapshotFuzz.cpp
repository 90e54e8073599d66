// A saved report (.ndr) from anywhere: refused with a message, or read into
// pages that write back to a snapshot that reads back to the same pages.
#include "FuzzTarget.h"

#include "common/Exceptions.h"
#include "reports/TPageList.h"

TALLYRA_FUZZ_TARGET(snapshot) {
    TPageList pages;
    try {
        pages = TPageList::FromSnapshot(
            QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
    } catch (const EPayrollException&) {
        return;
    }
    const QByteArray written = pages.ToSnapshot();
    TPageList again;
    try {
        again = TPageList::FromSnapshot(written);
    } catch (const EPayrollException&) {
        FuzzFailure("a snapshot the program wrote reads back");
    }
    FUZZ_CHECK(again == pages);
    FUZZ_CHECK(again.ToSnapshot() == written);
    for (int p = 0; p < int(pages.Pages.size()); ++p)
        pages.PageText(p);
}
