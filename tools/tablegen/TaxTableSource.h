#pragma once

#include "model/TRecord.h"
#include "model/TStateVersionRec.h"

#include <QString>

#include <vector>

// One version of a table source: the record, and for a state the rules of
// its method that the record has no fields for, in force from `from`
// ("mm/dd/yyyy").
struct TTableVersion {
    QString from;
    TRecord record;
    TStateVersionRec rules;
};

// Reads one readable state or city tax table source into records of the given
// layout (the state or the city layout):
//
//   Field = value            a number, or yes/no for a flag
//   brackets single|married  then one row per line, "over  but-not-over  rate
//   ...                      [amount]", "max" for the open top, and "end"
//
// and for a state also
//
//   Rule = value             a rule field of the state history record
//   federal-tax-limit single|married
//   ...                      then one row per line, "from-wages  limit", from
//                            0 upwards, and "end"
//   from mm/dd/yyyy          a new version from that date of the edition
//                            year: a copy of the version before it, whose
//                            lines replace what they name (a bracket or limit
//                            table as a whole)
//
// What comes before the first "from" is the version in force from January 1.
// A row without an amount gets the tax at its lower limit from the rows
// before it, to the cent. Faults raise EConvertError naming file and line.
std::vector<TTableVersion> ReadTaxTableSource(const QString& file, const TRecord& blank,
                                              bool state);
