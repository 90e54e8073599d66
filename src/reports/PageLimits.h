#pragma once

#include <QByteArray>
#include <QString>

// The bounds every page list and form template keeps. Snapshots and the
// template project come from files a user can hand the program, so their
// readers refuse anything outside these before it can make the program
// allocate without limit (a 10,000-inch page, a 1,000,000-point font, a
// picture that unpacks to gigabytes, templates that multiply their drawings).
namespace PageLimits {

constexpr double MaxPageSide = 50;     // inches
constexpr double MaxCoordinate = 1000; // inches from the page's corner, either way
constexpr double MaxFontSize = 500;    // points
constexpr double MaxPenWidth = 1000;   // thousandths of an inch
constexpr int MaxImageSide = 8192;     // pixels
constexpr qint64 MaxImagePixels = 4096LL * 4096;
constexpr qint64 MaxImageBytes = 16LL << 20;
constexpr qint64 MaxSnapshotBytes = 64LL << 20;
constexpr qint64 MaxProjectBytes = 16LL << 20;
constexpr int MaxRepeatNesting = 8;      // repeats inside repeats
constexpr int MaxUseDepth = 8;           // a template using one that uses another...
constexpr int MaxTemplateItems = 100000; // drawings and fields of one template

} // namespace PageLimits

// Why the bytes are no picture a page may hold (a PNG within the limits),
// or an empty text when they are one. Reads only the PNG header.
QString PngProblem(const QByteArray& png);
