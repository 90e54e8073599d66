#include "storage/RecordSearch.h"

#include "storage/TFrmDataModule.h"

#include <vector>

namespace {

// Walks every record of `rs` with RootRec, NextRec and PopRec, handing each
// record number to `visit` while the working record holds it; `visit`
// returns false to stop early. The working record is restored afterwards.
template <class Visit> void Walk(TRecordSet& rs, TRecord& working, Visit visit) {
    if (!rs.Active())
        return;
    std::vector<std::uint8_t> kept(working.bytes().begin(), working.bytes().end());
    const int count = rs.RecordCount();
    rs.RootRec();
    for (int n = 0; n < count; ++n) {
        rs.NextRec();
        if (!visit(rs.CurrentRecord()))
            break;
    }
    rs.PopRec();
    working.assign(kept.data());
}

} // namespace

bool SocSecNumInUse(TFrmDataModule& dm, const QString& ssn, int skipRecord) {
    bool found = false;
    const QString wanted = ssn.trimmed();
    Walk(dm.RSEmployee, dm.Employee, [&](int record) {
        found = record != skipRecord &&
                dm.Employee.get(Emp::SocSecNum).trimmed().compare(wanted, Qt::CaseInsensitive) == 0;
        return !found;
    });
    return found;
}

QStringList CityCodes(TFrmDataModule& dm) {
    QStringList codes;
    Walk(dm.RSCity, dm.City, [&](int) {
        codes << dm.City.get(Cty::CityName).trimmed();
        return true;
    });
    return codes;
}
