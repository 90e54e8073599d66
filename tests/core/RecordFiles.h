#pragma once

#include "storage/TRecordSet.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

// Lets GoogleTest show texts in its failure messages.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

// Helpers for tests of record files: records with a pattern that differs in
// every byte position and from record to record, whole-file reads and writes,
// and a log of a record set's events by name.
namespace RecordFiles {

inline QByteArray pattern(int record, int size) {
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((record * 37 + i * 7 + 1) & 0xFF);
    return bytes;
}

inline QByteArray zeros(int size) {
    return QByteArray(size, '\0');
}

// The records with the given pattern numbers, one after the other; 0 stands
// for a zero record.
inline QByteArray records(const std::vector<int>& numbers, int size) {
    QByteArray bytes;
    for (int n : numbers)
        bytes += n == 0 ? zeros(size) : pattern(n, size);
    return bytes;
}

inline void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

inline QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline QByteArray bufferOf(const TRecordSet& rs) {
    return QByteArray(reinterpret_cast<const char*>(rs.RecordBuffer()), rs.RecSize());
}

inline void setBuffer(TRecordSet& rs, const QByteArray& bytes) {
    std::copy(bytes.begin(), bytes.begin() + std::min<qsizetype>(bytes.size(), rs.RecSize()),
              rs.RecordBuffer());
}

// Hooks every event of rs to append its name (without "On") to log.
inline void logEvents(TRecordSet& rs, std::vector<std::string>& log) {
    const auto hook = [&log](const char* name) {
        return [&log, name](TRecordSet&) { log.emplace_back(name); };
    };
    rs.OnCreateFile = hook("CreateFile");
    rs.OnAfterClose = hook("AfterClose");
    rs.OnAfterDelete = hook("AfterDelete");
    rs.OnAfterNewRec = hook("AfterNewRec");
    rs.OnAfterOpen = hook("AfterOpen");
    rs.OnAfterPost = hook("AfterPost");
    rs.OnAfterRead = hook("AfterRead");
    rs.OnBeforeClose = hook("BeforeClose");
    rs.OnBeforeDelete = hook("BeforeDelete");
    rs.OnBeforeNewRec = hook("BeforeNewRec");
    rs.OnBeforeOpen = hook("BeforeOpen");
    rs.OnBeforePost = hook("BeforePost");
}

// Runs extra before the logging handler already hooked to event.
inline void prepend(TRecordSet::TNotifyEvent& event, TRecordSet::TNotifyEvent extra) {
    event = [logged = event, extra = std::move(extra)](TRecordSet& rs) {
        extra(rs);
        logged(rs);
    };
}

} // namespace RecordFiles
