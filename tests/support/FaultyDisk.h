#pragma once

#include "storage/TSharedFile.h"

#include <QString>

#include <climits>

// A disk that fails on cue, for as long as it lives: of the operations of one
// kind on files whose path ends in `suffix`, the first `allowed` go through,
// the next `failing` fail as on a full disk, and any after those go through
// again. The default keeps failing, as a full disk does.
class FaultyDisk {
public:
    using Operation = TSharedFile::Operation;

    explicit FaultyDisk(QString suffix, int allowed = 0, int failing = INT_MAX,
                        Operation operation = Operation::Write)
        : m_suffix(std::move(suffix)), m_allowed(allowed), m_failing(failing),
          m_operation(operation) {
        TSharedFile::SetFault([this](const QString& path, Operation op) {
            if (op != m_operation || !path.endsWith(m_suffix, Qt::CaseInsensitive))
                return false;
            const int n = ++m_seen;
            const bool fail = n > m_allowed && n - m_allowed <= m_failing;
            m_failed += fail ? 1 : 0;
            return fail;
        });
    }
    ~FaultyDisk() { TSharedFile::SetFault(nullptr); }
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

    // How many operations failed so far.
    int failed() const { return m_failed; }

private:
    QString m_suffix;
    int m_allowed, m_failing;
    Operation m_operation;
    int m_seen = 0;
    int m_failed = 0;
};
