#include "model/TaxTableRules.h"

#include "common/Exceptions.h"
#include "common/TextRules.h"
#include "model/TCityRec.h"
#include "model/TStateRec.h"

const QString StateTableRulesMessage = QStringLiteral(
    "You are not required to complete the tax tables.  However,  if  you  are  going  to~"
    "complete the tax tables, then there are some requirements that must be adhered~"
    "to and they are as follows:~~"
    "A. This ONLY applies to the FIRST ROW. If you make an entry in the \"But Not~"
    "Over\" field,  then an entry is required in the \"Tax Rate\" field.  Likewise,  if  you~"
    "make an entry in the \"Tax Rate\" field,  then an  entry  will  be  required  in  the~"
    "\"But Not Over\" field.~~"
    "B. This ONLY applies to the SECOND ROW and BEYOND.  If  you  make an~"
    "entry the \"Wages Over\", \"But Not Over\", \"Tax Amount\" or \"Tax Rate\" fields,~"
    "then an entry will be required in all four fields.~~"
    "C. If you make an entry in the Tax Rate imposed on the State  Unemployment~"
    "or  Disability Wages fields,  then  you  must  also  make  an  entry in Maximum~"
    "Wages subject to the State Unemployment or Disability Tax fields.");

const QString CityTableRulesMessage = QStringLiteral(
    "You are not required to complete the tax tables. However,  if  you  are  going  to~"
    "complete the tax tables, then there are some requirements that must be adhered~"
    "to and they are as follows:~~"
    "A. This ONLY applies to the FIRST ROW. If you make an entry in the \"But Not~"
    "Over\" field, then an entry is required in the \"Tax Rate\"  field.  Likewise,  if  you~"
    "make an entry in the \"Tax Rate\" field,  then  an  entry  will  be  required  in  the~"
    "\"But Not Over\" field.~~"
    "B. This ONLY applies to the SECOND ROW and BEYOND.  If  you  make an~"
    "entry the \"Wages Over\", \"But Not Over\", \"Tax Amount\" or \"Tax Rate\" fields,~"
    "then an entry will be required in all four fields.~~"
    "C. The city name field is required.");

TBracketTable StateSingleTable() {
    return {St::S_Over, St::S_ButNotOver, St::S_TaxAmount, St::S_TaxRate, St::S_Over.count};
}

TBracketTable StateMarriedTable() {
    return {St::M_Over, St::M_ButNotOver, St::M_TaxAmount, St::M_TaxRate, St::M_Over.count};
}

TBracketTable CitySingleTable() {
    return {Cty::S_Over, Cty::S_ButNotOver, Cty::S_TaxAmount, Cty::S_TaxRate, Cty::S_Over.count};
}

TBracketTable CityMarriedTable() {
    return {Cty::M_Over, Cty::M_ButNotOver, Cty::M_TaxAmount, Cty::M_TaxRate, Cty::M_Over.count};
}

bool BracketTableValid(const TRecord& r, const TBracketTable& t) {
    const auto entry = [&r](ArrayField<F64Field> column, int row) {
        return r.get(column[row]) > 0;
    };
    const int first = t.Over.firstIndex;
    const bool butNotOver = entry(t.ButNotOver, first);
    const bool rate = entry(t.TaxRate, first);
    if (butNotOver != rate)
        return false;
    if (entry(t.TaxAmount, first) && !(entry(t.Over, first) && butNotOver && rate))
        return false;
    for (int row = first + 1; row < first + t.rows; ++row) {
        const int filled = int(entry(t.Over, row)) + int(entry(t.ButNotOver, row)) +
                           int(entry(t.TaxRate, row)) + int(entry(t.TaxAmount, row));
        if (filled != 0 && filled != 4)
            return false;
    }
    return true;
}

void CalculateTaxAmounts(TRecord& r, const TBracketTable& t) {
    const int first = t.Over.firstIndex;
    for (int row = first; row < first + t.rows - 1; ++row) {
        const double butNotOver = r.get(t.ButNotOver[row]);
        if (butNotOver == OpenTopBracket)
            continue;
        r.set(t.TaxAmount[row + 1],
              (butNotOver - r.get(t.Over[row])) * r.get(t.TaxRate[row]) / 100 +
                  r.get(t.TaxAmount[row]));
    }
}

void ValidateStateTable(const TStateRec& s) {
    const bool unempWithoutMax = s.get(St::UnempTaxRate) > 0 && !(s.get(St::UnempMaxWage) > 0);
    const bool disbWithoutMax = s.get(St::DisbTaxRate) > 0 && !(s.get(St::DisbMaxWage) > 0);
    if (!BracketTableValid(s, StateSingleTable()) || !BracketTableValid(s, StateMarriedTable()) ||
        unempWithoutMax || disbWithoutMax)
        throw EFieldException(StateTableRulesMessage);
}

void ValidateCityTable(const TCityRec& c) {
    if (!BracketTableValid(c, CitySingleTable()) || !BracketTableValid(c, CityMarriedTable()) ||
        IsBlank(c.get(Cty::CityName)))
        throw EFieldException(CityTableRulesMessage);
}
