#pragma once

#include <QString>

class TCompanyRec;
class TEmployeeRec;
class TFormProject;
class TFrmDataModule;
class TPageList;
class TReportCanvas;

enum class TStatementLayout {
    Standard,  // up to two employees per page, drawn here
    Condensed, // up to five per page, from the EarnStmt template
};

inline const QString EarningsStatementTitle = QStringLiteral("Employee Earnings Statement");

// The statements of every processed employee in record-set order, then the
// payroll summary on its own page. `startInMiddle` puts a single statement in
// the lower half of the page. Returns the number of statements. The
// condensed layout opens the form project first, so a missing or malformed
// project throws EPrintException before anything is drawn. The record that
// was current before is current again afterwards.
int PrintEarningsStatements(TFrmDataModule& dm, TPageList& out, TStatementLayout layout,
                            bool startInMiddle = false);

// One standard statement whose top is t.
void PrintStandardStatement(TReportCanvas& c, const TCompanyRec& co, const QString& companyCityLine,
                            const TEmployeeRec& e, double t);

// The condensed statement's parameters of one employee in area `slot` (1..5).
void SetStatementParams(TFormProject& project, const TCompanyRec& co, const TEmployeeRec& e,
                        int slot);
void SetStatementPageParams(TFormProject& project, const TCompanyRec& co, int page, int pages);
