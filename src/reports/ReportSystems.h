#pragma once

#include "reports/DetailSections.h"
#include "reports/PayrollReports.h"
#include "storage/TFrmDataModule.h"

#include <functional>

class TReportCanvas;

// The five report systems behind BuildReport and PrintReport, one file each.

// Visits every employee record in file order; the record that was current
// before is current again afterwards, also when `visit` throws.
void ForEachEmployee(TFrmDataModule& dm, const std::function<void(const TEmployeeRec&)>& visit);

TReportData BuildRoster(TFrmDataModule& dm, const TReportRequest& request);
void PrintRoster(const TReportData& data, TPageList& out);

// Walks employees for a report: each visit gives a record (the file's, or
// one made of its pay history) and whether the report prints it.
using TEmployeeVisit = std::function<void(const TEmployeeRec&, bool printed)>;
using TEmployeeWalk = std::function<void(const TEmployeeVisit&)>;

// The journal's amount columns: record field, key and two heading rows.
struct TJournalColumn {
    AccumField Field;
    const char* Key;
    const char* Heading1;
    const char* Heading2;
};
const std::vector<TJournalColumn>& JournalAmountColumns();

TReportData BuildJournal(TFrmDataModule& dm, const TReportRequest& request);
// The journal's table over the printed employees of a walk, from slot `slot`;
// with `checkNumbers` the second column is the check number, else the last
// four digits of the social security number.
void AddJournalTable(TReportData& data, int slot, bool checkNumbers, const TEmployeeWalk& walk);
void PrintJournal(const TReportData& data, const TCompanyRec& company, TPageList& out);

TReportData BuildDetail(TFrmDataModule& dm, const TReportRequest& request);
// The detailed report's employee pages (the printed employees of a walk) and
// its summary of every employee walked, from slot `slot`.
void AddDetailTables(TReportData& data, const TCompanyRec& company, int slot,
                     const TDetailSource& summaryExtras, const TEmployeeWalk& walk);
void PrintDetail(const TReportData& data, TPageList& out);

TReportData BuildDepartmental(TFrmDataModule& dm, const TReportRequest& request);
void PrintDepartmental(const TReportData& data, TPageList& out);

TReportData BuildStateReport(TFrmDataModule& dm, const TReportRequest& request);
void PrintStateReport(const TReportData& data, TPageList& out);

// Title lines of the portrait reports: the company line in Arial 14 bold
// centred at y[0], then in 12 points the report name at y[1], the period
// line at y[2] and, when not empty, the page line at y[3]; the font is Arial
// 10 afterwards.
void PrintTitleBlock(TReportCanvas& c, const TReportData& data, const QString& pageLine,
                     const double (&y)[4]);
