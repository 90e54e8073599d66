#pragma once

#include <cstdint>

// Typed handles on the fields of a fixed-length record. Each record layout
// declares its fields once, in its *Fields.inc table; the same table yields
// these handles (for code) and the RecordLayout rows (for checks, export and
// tests), so no offset is written twice.

enum class FieldType : std::uint8_t { Str, Bool, U8, U16, I32, F64, Bytes, Accum };

// strN: one length byte, then up to N single-byte characters.
struct StrField {
    int offset;
    int maxLen;
};
struct BoolField {
    int offset;
};
struct U8Field {
    int offset;
};
// One UTF-16 code unit.
struct U16Field {
    int offset;
};
struct I32Field {
    int offset;
};
struct F64Field {
    int offset;
};
// A block whose fields are declared by the subsystem that owns it.
struct BytesField {
    int offset;
    int width;
};

// Element k (firstIndex..firstIndex+count-1) of an array of fields.
template <class F> struct ArrayField {
    F first;
    int firstIndex;
    int count;
    int stride;

    constexpr F operator[](int k) const {
        F f = first;
        f.offset += (k - firstIndex) * stride;
        return f;
    }
    constexpr bool contains(int k) const { return k >= firstIndex && k < firstIndex + count; }
};

// The employee record's accumulators: group k holds four f64 slots, 1 current
// period, 2 month-, 3 quarter- and 4 year-to-date. Groups 0..72 also keep the
// current value of each of the 65 posted pay periods in the pay history.
enum AccumSlot { Cur = 1, Mtd = 2, Qtd = 3, Ytd = 4 };

struct AccumField {
    static constexpr int Base = 976;
    static constexpr int GroupWidth = 32;
    static constexpr int Groups = 75;
    static constexpr int HistoryGroups = 73;
    static constexpr int HistorySlots = 65;
    static constexpr int HistoryBase = 5792;
    static constexpr int HistoryWidth = 520;

    int group;

    constexpr F64Field slot(int s) const { return {Base + GroupWidth * group + 8 * (s - 1)}; }
    constexpr F64Field cur() const { return slot(Cur); }
    constexpr F64Field mtd() const { return slot(Mtd); }
    constexpr F64Field qtd() const { return slot(Qtd); }
    constexpr F64Field ytd() const { return slot(Ytd); }
    // The value of history slot k (1..65); only for groups below HistoryGroups.
    constexpr F64Field history(int k) const { return {HistoryBase + HistoryWidth * group + 8 * k}; }
};
