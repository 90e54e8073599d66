#include "calc/Calculate.h"

#include "calc/TPayrollCalc.h"
#include "calc/TRecordSetTaxTables.h"
#include "model/TFederalTable.h"
#include "storage/TFrmDataModule.h"

namespace {

template <class Run> void WithCalc(TFrmDataModule& dm, Run run) {
    TRecordSetTaxTables tables(dm.RSState, dm.State, dm.RSCity, dm.City);
    TPayrollCalc calc(dm.Employee, dm.Company, FederalTable(), tables);
    run(calc);
}

} // namespace

void CalculateAutomatic(TFrmDataModule& dm) {
    WithCalc(dm, [](TPayrollCalc& calc) { calc.CalculateAutomatic(); });
}

void CalculateManual(TFrmDataModule& dm) {
    WithCalc(dm, [](TPayrollCalc& calc) { calc.CalculateManual(); });
}
