#pragma once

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

TReportData BuildJournal(TFrmDataModule& dm, const TReportRequest& request);
void PrintJournal(const TReportData& data, const TCompanyRec& company, TPageList& out);

TReportData BuildDetail(TFrmDataModule& dm, const TReportRequest& request);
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
