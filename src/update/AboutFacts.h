#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// What the About box tells about the program and the machine.

// The program's four version numbers (major, minor, release, build) joined
// by ".".
QString BuildNumbers();

struct TMemoryFigures {
    // The machine's physical memory in kilobytes.
    quint64 TotalKB = 0;
    // The share of it in use, in percent.
    int LoadPct = 0;
};

// This machine's memory figures; nothing when the system does not say.
std::optional<TMemoryFigures> ReadMemoryFigures();

// The figures in the text of Linux's /proc/meminfo: MemTotal, and the load
// from MemAvailable.
std::optional<TMemoryFigures> MemoryFiguresFromMeminfo(const QByteArray& meminfo);
