#include "model/RecordLayout.h"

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

std::optional<QString> RecordLayout::findDamage(std::span<const std::uint8_t> bytes) const {
    if (int(bytes.size()) != size)
        return QStringLiteral("the record is %1 bytes long instead of %2")
            .arg(bytes.size())
            .arg(size);
    for (const FieldDef& f : fields) {
        for (int k = 0; k < f.count; ++k) {
            const std::uint8_t* p = bytes.data() + f.offset + k * f.stride;
            const QString where =
                f.count > 1
                    ? QStringLiteral("%1[%2]").arg(QLatin1String(f.name)).arg(f.firstIndex + k)
                    : QLatin1String(f.name);
            if (f.type == FieldType::Str && p[0] > f.length)
                return QStringLiteral("the text %1 claims %2 characters in a field of %3")
                    .arg(where)
                    .arg(p[0])
                    .arg(f.length);
            const int numbers = f.type == FieldType::F64 ? 1 : f.type == FieldType::Accum ? 4 : 0;
            for (int n = 0; n < numbers; ++n) {
                double v;
                std::memcpy(&v, p + 8 * n, 8);
                if (!std::isfinite(v))
                    return QStringLiteral("the amount %1 is not a number").arg(where);
            }
        }
    }
    return std::nullopt;
}
