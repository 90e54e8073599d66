#pragma once

#include <QString>

class TCompanyRec;
class TEmployeeRec;
class TFormProject;
class TFrmDataModule;
class TPageList;
class TReportCanvas;

// "***", the amount in words, " DOLLARS" on generated checks, "***", in capitals.
QString WrittenAmount(double netPay, bool generated);

// What one check print needs besides the employee.
struct TCheckJob {
    const TCompanyRec& Company; // positions already set for generated checks
    QString CompanyCityLine;
    // The direct-deposit advice box is offered (company pays by deposit and
    // generates checks) and ticked.
    bool AdviceBox = false;
};

// One employee's check on the canvas's current page: the generated check
// (template, company and bank blocks, check number, MICR line or deposit
// advice) when the company generates checks, then the payee, address, date,
// amounts and the stub. `project` is open when the company generates checks.
// An employee without net pay above zero (HasNoNetPay) gets a void check:
// "***VOID***" for the amount and its words, no MICR line, the stub as usual.
void PrintCheck(TReportCanvas& canvas, TFormProject* project, const TCheckJob& job,
                const TEmployeeRec& e);

// The pay stub whose first header row is at `top`.
void PrintPayStub(TReportCanvas& canvas, const TCompanyRec& co, const TEmployeeRec& e, double top);

// The check print handler. Prints every processed employee in record-set
// order, one page each (onlyRecord 0), or the one record given, and returns
// how many checks it printed. For generated checks it opens the form project
// first (a missing or malformed project throws EPrintException before
// anything is drawn) and sets the generated positions in the company record.
// The record that was current before is current again afterwards.
int PrintChecks(TFrmDataModule& dm, TPageList& out, bool adviceBox, int onlyRecord = 0);

// The title of the check report system.
inline const QString CheckReportTitle = QStringLiteral("Payroll Check Report");
