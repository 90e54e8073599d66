#pragma once

#include "model/RecordFields.h"

#include <QString>

class TRecord;
class TStateRec;
class TCityRec;

// One filing status's bracket table of a state or city record: four arrays
// of `rows` amounts, row 1 first.
struct TBracketTable {
    ArrayField<F64Field> Over, ButNotOver, TaxAmount, TaxRate;
    int rows;
};

// "But Not Over" of the open top bracket.
inline constexpr double OpenTopBracket = 999999999999.0;

// The single and married tables of each record.
TBracketTable StateSingleTable();
TBracketTable StateMarriedTable();
TBracketTable CitySingleTable();
TBracketTable CityMarriedTable();

// Whether the table keeps the row rules: in row 1 "But Not Over" and "Tax
// Rate" come together and a tax amount needs the other three; every later row
// is either empty or complete. A value above zero counts as an entry.
bool BracketTableValid(const TRecord& record, const TBracketTable& table);

// Fills the tax amount of each row after the first from the row before it:
// the tax of that row's whole bracket on top of its own amount. A row whose
// "But Not Over" marks the open top leaves the next row alone. Not rounded.
void CalculateTaxAmounts(TRecord& record, const TBracketTable& table);

// The operator's explanation of the row rules, with "~" for line breaks.
extern const QString StateTableRulesMessage;
extern const QString CityTableRulesMessage;

// Throw EFieldException with the rules message when a table breaks the row
// rules, a tax rate on unemployment or disability wages has no maximum wage
// (state), or the city has no name (city).
void ValidateStateTable(const TStateRec& state);
void ValidateCityTable(const TCityRec& city);
