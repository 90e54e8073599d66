#include "update/AboutFacts.h"

#include <QFile>

#include <cmath>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

QString BuildNumbers() {
    return QStringLiteral(TALLYRA_VERSION_NUMBERS);
}

std::optional<TMemoryFigures> MemoryFiguresFromMeminfo(const QByteArray& meminfo) {
    std::optional<quint64> total, available;
    for (const QByteArray& line : meminfo.split('\n')) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() < 2)
            continue;
        bool ok = false;
        const quint64 kb = parts[1].toULongLong(&ok);
        if (!ok)
            continue;
        if (parts[0] == "MemTotal:")
            total = kb;
        else if (parts[0] == "MemAvailable:")
            available = kb;
    }
    if (!total || !available || *total == 0 || *available > *total)
        return std::nullopt;
    return TMemoryFigures{*total,
                          int(std::lround(100.0 * double(*total - *available) / double(*total)))};
}

std::optional<TMemoryFigures> ReadMemoryFigures() {
#ifdef Q_OS_WIN
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    if (!GlobalMemoryStatusEx(&status))
        return std::nullopt;
    return TMemoryFigures{status.ullTotalPhys / 1024, int(status.dwMemoryLoad)};
#else
    QFile f(QStringLiteral("/proc/meminfo"));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return MemoryFiguresFromMeminfo(f.readAll());
#endif
}
