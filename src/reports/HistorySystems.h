#pragma once

#include "model/TCompanyRec.h"
#include "model/TEmployeeRec.h"
#include "reports/HistoryReports.h"
#include "reports/TextWidth.h"

#include <functional>
#include <utility>
#include <vector>

class TReportCanvas;

// The report systems behind BuildHistoryReport and PrintHistoryReport.

// A copy of the employee whose slot `into` of every pay history group holds
// the sum of the saved periods from..to (the groups without history hold 0).
TEmployeeRec HistoryTotals(const TEmployeeRec& e, int from, int to, int into);

TReportData BuildRegister(TFrmDataModule& dm, const THistoryRequest& request);
void PrintRegister(const TReportData& data, const TCompanyRec& company, TPageList& out);

TReportData BuildCustom(TFrmDataModule& dm, const THistoryRequest& request);

TReportData BuildPriorReport(TFrmDataModule& dm, const THistoryRequest& request);
void PrintPriorReport(TFrmDataModule& dm, const TReportData& data, const THistoryRequest& request,
                      TPageList& out);

TReportData BuildLabels(TFrmDataModule& dm);
void PrintLabels(const TReportData& data, TPageList& out);

// The landscape ledgers (register, prior and individual journals): the
// heading of every page, the leading text columns, the seventeen amount
// columns of the journals half an inch apart from 2.75 to 10.75, and the
// totals under a rule.
struct TLedgerColumn {
    double X;
    TAlign Align;
    QString Heading1, Heading2;
    double Width; // room of its texts
    // A longer text is cut (names) or drawn smaller (dates and numbers,
    // which must never lose a digit).
    TTextFit Fit = TTextFit::Shrink;
    int MaxChars = 0; // when not 0, only the first characters are printed
};

struct TLedgerLayout {
    std::vector<TLedgerColumn> Leads; // one per data column before the amounts
    std::vector<std::pair<QString, QString>> AmountHeadings;
    QString LineFont = QStringLiteral("Arial");
    double LineSize = 8;
    double TotalsSize = 8;
    // A new page after this many lines, also after the last; or, when 0, as
    // soon as a line ends at or below BottomMargin and more lines follow.
    int LinesPerPage = 48;
    double BottomMargin = 8;
    double TotalsBelow = 0.16; // the totals' baseline below the last line's
};

// The journals' amount headings of the to-date journal.
std::vector<std::pair<QString, QString>> JournalHeadings();

void PrintLedger(const TReportData& data, const TCompanyRec& company, const TLedgerLayout& layout,
                 TPageList& out);

// Adds the seventeen amount columns of the journals to a table.
void AddLedgerAmountColumns(TReportTable& t);
// Fills the last seventeen cells of a row with the journals' amounts of one
// source and adds them to `sums`.
void FillLedgerAmounts(TReportRow& row, const std::function<double(const AccumField&)>& amount,
                       std::vector<double>& sums);
// The totals row: "Totals" in the first column and the sums.
void AddLedgerTotals(TReportTable& t, const std::vector<double>& sums);
