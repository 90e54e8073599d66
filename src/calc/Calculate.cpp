#include "calc/Calculate.h"

#include "calc/TPayrollCalc.h"
#include "calc/TRecordSetTaxTables.h"
#include "common/Exceptions.h"
#include "model/TFederalTable.h"
#include "storage/TFrmDataModule.h"

namespace {

template <class Run> void WithCalc(TFrmDataModule& dm, Run run) {
    RefuseWithoutFederalTable();
    TRecordSetTaxTables tables(dm.RSState, dm.State, dm.RSCity, dm.City);
    TPayrollCalc calc(dm.Employee, dm.Company, FederalTable(), tables);
    run(calc);
}

} // namespace

QString FederalTableRefusal() {
    const QString defect = FederalTableDefect(FederalTable());
    if (defect.isEmpty())
        return {};
    return QStringLiteral("Payroll cannot be calculated: the program's federal tax table "
                          "(TALLYRA.FTT in the program folder) is missing, damaged or incomplete "
                          "(%1), so no federal taxes would be withheld.~~Restore the file from "
                          "the program's installation and start the program again.")
        .arg(defect);
}

void RefuseWithoutFederalTable() {
    if (const QString refusal = FederalTableRefusal(); !refusal.isEmpty())
        throw EProcessException(refusal);
}

void CalculateAutomatic(TFrmDataModule& dm) {
    WithCalc(dm, [](TPayrollCalc& calc) { calc.CalculateAutomatic(); });
}

void CalculateManual(TFrmDataModule& dm) {
    WithCalc(dm, [](TPayrollCalc& calc) { calc.CalculateManual(); });
}
