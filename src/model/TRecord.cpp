#include "model/TRecord.h"

#include <bit>
#include <stdexcept>

static_assert(std::endian::native == std::endian::little,
              "record files are little-endian; a big-endian build needs byte swapping");

TRecord::TRecord(const RecordLayout& layout) : m_layout(&layout), m_bytes(layout.size, 0) {}

const std::uint8_t* TRecord::byteAt(int offset, int width) const {
    if (offset < 0 || width < 0 || offset + width > int(m_bytes.size()))
        throw std::out_of_range("field outside its record");
    return m_bytes.data() + offset;
}

std::uint8_t* TRecord::byteAt(int offset, int width) {
    return const_cast<std::uint8_t*>(std::as_const(*this).byteAt(offset, width));
}

QString TRecord::get(StrField f) const {
    const std::uint8_t* p = byteAt(f.offset, f.maxLen + 1);
    const int len = std::min<int>(p[0], f.maxLen);
    return QString::fromLatin1(reinterpret_cast<const char*>(p + 1), len);
}

void TRecord::set(StrField f, const QString& text) {
    std::uint8_t* p = byteAt(f.offset, f.maxLen + 1);
    const QByteArray latin = text.left(f.maxLen).toLatin1();
    std::memset(p, 0, f.maxLen + 1);
    p[0] = std::uint8_t(latin.size());
    std::memcpy(p + 1, latin.constData(), latin.size());
}
