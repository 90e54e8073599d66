#pragma once

#include <QString>

#include <vector>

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

// A statement to print: the company record whose pay period it shows and
// the employee as it is paid.
struct TStatementEntry {
    const TCompanyRec* Company;
    const TEmployeeRec* Employee;
};

struct TStatementOptions {
    bool StartInMiddle = false; // a single standard statement in the lower half
    QString StatusCaption = QStringLiteral("Withholding Tax Status:");
    QString NoCheckNumber = QStringLiteral("N/A"); // condensed, for a number below 1
};

// The statements of the list in order, from the canvas's current page: the
// standard ones two to a page with the cut line, the condensed five to a
// page. Throws EPrintException before drawing when the condensed layout's
// form project cannot be opened.
void PrintStatementList(TReportCanvas& canvas, const QString& companyCityLine,
                        const std::vector<TStatementEntry>& list, TStatementLayout layout,
                        const TStatementOptions& options);

// One standard statement whose top is t; the reprints from the pay history
// caption the filing status "Marital Status:".
void PrintStandardStatement(
    TReportCanvas& c, const TCompanyRec& co, const QString& companyCityLine, const TEmployeeRec& e,
    double t, const QString& statusCaption = QStringLiteral("Withholding Tax Status:"));

// The condensed statement's parameters of one employee in area `slot` (1..5).
void SetStatementParams(TFormProject& project, const TCompanyRec& co, const TEmployeeRec& e,
                        int slot);
void SetStatementPageParams(TFormProject& project, const TCompanyRec& co, int page, int pages);
