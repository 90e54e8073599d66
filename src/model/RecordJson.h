#pragma once

#include <QJsonObject>

class TRecord;

// Every field of a record as JSON, named as in its layout: texts as strings,
// flags as booleans, numbers as numbers, arrays as arrays (first element the
// field's first index), an accumulator as {"Cur", "Mtd", "Qtd", "Ytd"} and
// its pay history as "PPP" + name, opaque blocks as hex. The file password is
// never written out.
QJsonObject RecordToJson(const TRecord& record);
