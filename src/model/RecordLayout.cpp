#include "model/RecordLayout.h"

#include <algorithm>
#include <cmath>
#include <cstring>

int FieldDef::width() const {
    switch (type) {
    case FieldType::Str:
        return length + 1;
    case FieldType::Bool:
    case FieldType::U8:
        return 1;
    case FieldType::U16:
        return 2;
    case FieldType::I32:
        return 4;
    case FieldType::F64:
        return 8;
    case FieldType::Accum:
        return 32;
    case FieldType::Bytes:
        return length;
    }
    return 0;
}

const FieldDef* RecordLayout::find(const char* fieldName) const {
    for (const FieldDef& f : fields)
        if (std::strcmp(f.name, fieldName) == 0)
            return &f;
    return nullptr;
}

const RecordLayout::Scan& RecordLayout::scan() const {
    std::call_once(m_scanOnce, [this] {
        auto scan = std::make_unique<Scan>();
        std::vector<int> numbers;
        for (const FieldDef& f : fields) {
            for (int k = 0; k < f.count; ++k) {
                const int at = f.offset + k * f.stride;
                if (f.type == FieldType::Str)
                    scan->texts.emplace_back(at, f.length);
                else if (f.type == FieldType::F64)
                    numbers.push_back(at);
                else if (f.type == FieldType::Accum)
                    for (int n = 0; n < 4; ++n)
                        numbers.push_back(at + 8 * n);
            }
        }
        std::sort(numbers.begin(), numbers.end());
        for (int at : numbers) {
            if (!scan->numberRuns.empty()) {
                auto& [start, count] = scan->numberRuns.back();
                if (start + 8 * count == at) {
                    ++count;
                    continue;
                }
            }
            scan->numberRuns.emplace_back(at, 1);
        }
        m_scan = std::move(scan);
    });
    return *m_scan;
}

std::optional<QString> RecordLayout::findDamage(std::span<const std::uint8_t> bytes) const {
    if (int(bytes.size()) != size)
        return QStringLiteral("the record is %1 bytes long instead of %2")
            .arg(bytes.size())
            .arg(size);
    const Scan& s = scan();
    const std::uint8_t* base = bytes.data();
    bool damaged = false;
    for (const auto& [at, longest] : s.texts)
        damaged |= base[at] > longest;
    // A double is not finite exactly when all its exponent bits are set.
    constexpr std::uint64_t exponent = 0x7FF0000000000000ull;
    for (const auto& [at, count] : s.numberRuns) {
        const std::uint8_t* p = base + at;
        for (int i = 0; i < count; ++i) {
            std::uint64_t b;
            std::memcpy(&b, p + 8 * i, 8);
            damaged |= (b & exponent) == exponent;
        }
    }
    return damaged ? describeDamage(bytes) : std::nullopt;
}

std::optional<QString> RecordLayout::describeDamage(std::span<const std::uint8_t> bytes) const {
    // Names are built only for the damage found.
    const auto where = [](const FieldDef& f, int k) {
        return f.count > 1
                   ? QStringLiteral("%1[%2]").arg(QLatin1String(f.name)).arg(f.firstIndex + k)
                   : QString(QLatin1String(f.name));
    };
    for (const FieldDef& f : fields) {
        const int numbers = f.type == FieldType::F64 ? 1 : f.type == FieldType::Accum ? 4 : 0;
        for (int k = 0; k < f.count; ++k) {
            const std::uint8_t* p = bytes.data() + f.offset + k * f.stride;
            if (f.type == FieldType::Str && p[0] > f.length)
                return QStringLiteral("the text %1 claims %2 characters in a field of %3")
                    .arg(where(f, k))
                    .arg(p[0])
                    .arg(f.length);
            for (int n = 0; n < numbers; ++n) {
                double v;
                std::memcpy(&v, p + 8 * n, 8);
                if (!std::isfinite(v))
                    return QStringLiteral("the amount %1 is not a number").arg(where(f, k));
            }
        }
    }
    return std::nullopt;
}
