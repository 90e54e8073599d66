#pragma once

#include "model/RecordFields.h"

#include <QString>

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
    const char* name;
    int size;
    std::vector<FieldDef> fields;

    const FieldDef* find(const char* fieldName) const;

    // The first thing in these bytes that no program would have written: a
    // text whose length byte exceeds its field, or a number that is not
    // finite. Such a record is refused rather than half-read.
    std::optional<QString> findDamage(std::span<const std::uint8_t> bytes) const;
};
