// The update information file as the server, or whatever answers in its
// place, may send it: refused as a failed download, or read into a version
// that compares and a digest and signature that can only fail to match.
#include "FuzzTarget.h"

#include "common/Exceptions.h"
#include "update/UpdateInfo.h"

TALLYRA_FUZZ_TARGET(update_info) {
    TUpdateInfo info;
    try {
        info = ParseUpdateInfo(
            QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
    } catch (const EPayrollException&) {
        return;
    }
    FUZZ_CHECK(!info.Version.isEmpty());
    // A version is never newer than itself, and of two different versions at
    // most one is the newer.
    FUZZ_CHECK(!IsNewerVersion(info.Version, info.Version));
    FUZZ_CHECK(!(IsNewerVersion(info.Version, CurrentVersion) &&
                 IsNewerVersion(CurrentVersion, info.Version)));
    SignedMessage(info.Version, info.Sha256);
}
