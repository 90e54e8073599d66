#pragma once

#include "model/TRecord.h"

#include <QString>

// Reads one readable state or city tax table source into a record of the
// given layout (the state or the city layout):
//
//   Field = value            a number, or yes/no for a flag
//   brackets single|married  then one row per line, "over  but-not-over  rate
//   ...                      [amount]", "max" for the open top, and "end"
//
// A row without an amount gets the tax at its lower limit from the rows
// before it, to the cent. Faults raise EConvertError naming file and line.
void ReadTaxTableSource(const QString& file, TRecord& record);
