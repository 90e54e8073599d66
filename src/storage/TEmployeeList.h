#pragma once

#include <QString>

#include <vector>

class TFrmDataModule;

// The sorted employee list behind the list dialogs: one entry per employee
// record, rebuilt only when marked stale (the file opened, an employee was
// added or deleted, or a name changed).
class TEmployeeList {
public:
    struct Entry {
        QString text; // "Last Suffix<tab>First Middle", at most 57 characters
        int position; // 0-based record position
    };
    static constexpr int MaxText = 57;

    void MarkStale() { m_stale = true; }
    bool Stale() const { return m_stale; }
    // Tab between the two columns normally; a blank for the individual
    // employee report.
    void SetTabbed(bool tabbed);

    // Rebuilds the entries from every employee record when stale; the
    // current employee is current again afterwards.
    const std::vector<Entry>& Entries(TFrmDataModule& dm);

    static QString EntryText(const QString& last, const QString& suffix, const QString& first,
                             const QString& middle, bool tabbed);

private:
    std::vector<Entry> m_entries;
    bool m_stale = true;
    bool m_tabbed = true;
};

TEmployeeList& EmployeeListCache();
