#include "storage/TEmployeeList.h"

#include "storage/TFrmDataModule.h"

#include <algorithm>

TEmployeeList& EmployeeListCache() {
    static TEmployeeList list;
    return list;
}

void TEmployeeList::SetTabbed(bool tabbed) {
    if (tabbed != m_tabbed)
        m_stale = true;
    m_tabbed = tabbed;
}

QString TEmployeeList::EntryText(const QString& last, const QString& suffix, const QString& first,
                                 const QString& middle, bool tabbed) {
    const QString name = (last + QLatin1Char(' ') + suffix).trimmed();
    const QString text = name + (tabbed ? QLatin1Char('\t') : QLatin1Char(' ')) + first.trimmed() +
                         QLatin1Char(' ') + middle.trimmed();
    return text.left(MaxText);
}

const std::vector<TEmployeeList::Entry>& TEmployeeList::Entries(TFrmDataModule& dm) {
    if (!m_stale)
        return m_entries;
    m_entries.clear();
    TRecordSet& rs = dm.RSEmployee;
    rs.RootRec();
    for (int i = 0, n = rs.RecordCount(); i < n; ++i) {
        rs.NextRec();
        const TEmployeeRec& e = dm.Employee;
        m_entries.push_back({EntryText(e.get(Emp::LastName), e.get(Emp::Suffix),
                                       e.get(Emp::FirstName), e.get(Emp::MiddleName), m_tabbed),
                             rs.CurrentRecord() - 1});
    }
    rs.PopRec();
    // Stable, so equal names keep file order and each entry its own record.
    std::stable_sort(m_entries.begin(), m_entries.end(), [](const Entry& a, const Entry& b) {
        return a.text.compare(b.text, Qt::CaseInsensitive) < 0;
    });
    m_stale = false;
    return m_entries;
}
