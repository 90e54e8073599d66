#pragma once

#include "model/RecordFields.h"

#include <QString>

#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

// One row of a record layout: a scalar field, or an array of `count` equal
// elements `stride` bytes apart whose first element has index `firstIndex`.
struct FieldDef {
    const char* name;
    int offset;
    FieldType type;
    int length; // strN: N; Bytes: the block width; 0 otherwise
    int count;
    int firstIndex;
    int stride;

    // Bytes taken by one element.
    int width() const;
};

struct RecordLayout {
    RecordLayout(const char* layoutName, int recordSize, std::vector<FieldDef> fieldRows)
        : name(layoutName), size(recordSize), fields(std::move(fieldRows)) {}

    const char* name;
    int size;
    std::vector<FieldDef> fields;

    const FieldDef* find(const char* fieldName) const;

    // The first thing in these bytes that no program would have written: a
    // text whose length byte exceeds its field, or a number that is not
    // finite. Such a record is refused rather than half-read.
    std::optional<QString> findDamage(std::span<const std::uint8_t> bytes) const;

private:
    // Every text field and every run of adjacent numbers, gathered once so
    // that checking a whole file on open is a plain scan.
    struct Scan {
        std::vector<std::pair<int, int>> texts;      // offset, longest text
        std::vector<std::pair<int, int>> numberRuns; // offset, count of f64
    };
    const Scan& scan() const;
    std::optional<QString> describeDamage(std::span<const std::uint8_t> bytes) const;

    mutable std::once_flag m_scanOnce;
    mutable std::unique_ptr<Scan> m_scan;
};
