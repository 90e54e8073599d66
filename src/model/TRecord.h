#pragma once

#include "model/RecordLayout.h"

#include <QString>

#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

// The bytes of one fixed-length record with typed access through the field
// handles of its layout. Texts are single-byte (Latin-1) on disk and Unicode
// in memory; a character that Latin-1 lacks is stored as "?".
class TRecord {
public:
    explicit TRecord(const RecordLayout& layout);

    const RecordLayout& layout() const { return *m_layout; }
    int size() const { return int(m_bytes.size()); }
    std::uint8_t* data() { return m_bytes.data(); }
    const std::uint8_t* data() const { return m_bytes.data(); }
    std::span<const std::uint8_t> bytes() const { return m_bytes; }

    void clear() { std::memset(m_bytes.data(), 0, m_bytes.size()); }
    // Copies a whole record in from, or out to, a buffer of size() bytes.
    void assign(const std::uint8_t* src) { std::memcpy(m_bytes.data(), src, m_bytes.size()); }
    void copyTo(std::uint8_t* dst) const { std::memcpy(dst, m_bytes.data(), m_bytes.size()); }

    // A length byte beyond the field reads as the full field, never past it.
    QString get(StrField f) const;
    // Longer texts are cut to the field; the bytes after the text are zeroed.
    void set(StrField f, const QString& text);

    bool get(BoolField f) const { return byteAt(f.offset, 1)[0] != 0; }
    void set(BoolField f, bool v) { byteAt(f.offset, 1)[0] = v ? 1 : 0; }
    std::uint8_t get(U8Field f) const { return byteAt(f.offset, 1)[0]; }
    void set(U8Field f, std::uint8_t v) { byteAt(f.offset, 1)[0] = v; }
    char16_t get(U16Field f) const { return load<std::uint16_t>(f.offset); }
    void set(U16Field f, char16_t v) { store<std::uint16_t>(f.offset, v); }
    std::int32_t get(I32Field f) const { return load<std::int32_t>(f.offset); }
    void set(I32Field f, std::int32_t v) { store<std::int32_t>(f.offset, v); }
    double get(F64Field f) const { return load<double>(f.offset); }
    void set(F64Field f, double v) { store<double>(f.offset, v); }

    bool operator==(const TRecord& other) const { return m_bytes == other.m_bytes; }

private:
    // Records are little-endian like the machines the files come from; the
    // program builds for little-endian targets only (checked in TRecord.cpp).
    template <class T> T load(int offset) const {
        T v;
        std::memcpy(&v, byteAt(offset, sizeof(T)), sizeof(T));
        return v;
    }
    template <class T> void store(int offset, T v) {
        std::memcpy(byteAt(offset, sizeof(T)), &v, sizeof(T));
    }
    const std::uint8_t* byteAt(int offset, int width) const;
    std::uint8_t* byteAt(int offset, int width);

    const RecordLayout* m_layout;
    std::vector<std::uint8_t> m_bytes;
};
