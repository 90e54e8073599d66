#include "model/RecordJson.h"

#include "model/RecordLayout.h"
#include "model/TRecord.h"

#include <QJsonArray>

#include <cstring>

namespace {

QJsonValue Element(const TRecord& r, const FieldDef& f, int offset) {
    switch (f.type) {
    case FieldType::Str:
        return r.get(StrField{offset, f.length});
    case FieldType::Bool:
        return r.get(BoolField{offset});
    case FieldType::U8:
        return int(r.get(U8Field{offset}));
    case FieldType::U16:
        return int(r.get(U16Field{offset}));
    case FieldType::I32:
        return int(r.get(I32Field{offset}));
    case FieldType::F64:
        return r.get(F64Field{offset});
    case FieldType::Bytes: {
        const auto bytes = r.bytes().subspan(std::size_t(offset), std::size_t(f.length));
        return QString::fromLatin1(
            QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()))
                .toHex());
    }
    case FieldType::Accum:
        return QJsonObject{{QStringLiteral("Cur"), r.get(F64Field{offset})},
                           {QStringLiteral("Mtd"), r.get(F64Field{offset + 8})},
                           {QStringLiteral("Qtd"), r.get(F64Field{offset + 16})},
                           {QStringLiteral("Ytd"), r.get(F64Field{offset + 24})}};
    }
    return {};
}

} // namespace

QJsonObject RecordToJson(const TRecord& r) {
    QJsonObject out;
    for (const FieldDef& f : r.layout().fields) {
        if (std::strcmp(f.name, "FilePassword") == 0)
            continue;
        const QString name = QString::fromLatin1(f.name);
        if (f.count == 1) {
            out.insert(name, Element(r, f, f.offset));
            continue;
        }
        QJsonArray values;
        for (int k = 0; k < f.count; ++k)
            values.append(Element(r, f, f.offset + k * f.stride));
        out.insert(name, values);
    }
    return out;
}
