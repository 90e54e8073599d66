// Last year's client files as last year's program, a crash or a damaged disk
// may have left them: the first byte picks the company file (even) or the
// employee file (odd), the rest replaces it; the client is then carried over
// into this year's data folder over a sound client of the same name.
#include "FuzzTarget.h"
#include "FuzzWorld.h"

#include <QFile>

namespace {

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TALLYRA_FUZZ_TARGET(transfer) {
    if (size == 0)
        return;
    TFuzzWorld& w = TFuzzWorld::Get();
    w.Restore();
    w.Replace(data[0] % 2 == 0 ? TFuzzWorld::LastYearCompany : TFuzzWorld::LastYearEmployees,
              data + 1, size - 1);
    const auto files = [&](TFuzzWorld::File a, TFuzzWorld::File b) {
        return ReadAll(w.PathOf(a)) + ReadAll(w.PathOf(b));
    };
    const QByteArray lastYear = files(TFuzzWorld::LastYearCompany, TFuzzWorld::LastYearEmployees);
    const QByteArray thisYear = files(TFuzzWorld::EmployeeFile, TFuzzWorld::CompanyFile);

    const int status = w.Cli({QStringLiteral("transfer"), w.PathOf(TFuzzWorld::LastYearCompany),
                              QStringLiteral("--yes")});
    // Last year's files are only read; this year's client is replaced by one
    // that opens, or left as it was.
    FUZZ_CHECK(files(TFuzzWorld::LastYearCompany, TFuzzWorld::LastYearEmployees) == lastYear);
    if (status == 0)
        FUZZ_CHECK(w.Cli({QStringLiteral("info"), w.ClientFile}) == 0);
    else
        FUZZ_CHECK(files(TFuzzWorld::EmployeeFile, TFuzzWorld::CompanyFile) == thisYear);
}
