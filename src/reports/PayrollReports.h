#pragma once

#include "reports/ReportTable.h"

#include <QString>

#include <optional>

class TCompanyRec;
class TEmployeeRec;
class TFrmDataModule;
class TPageList;

// The thirteen reports of the "Payroll Report Date/Period Description"
// window: the roster, the detailed reports, the journals, the departmental
// reports and the state unemployment and disability tax report. Each is
// built as data first (TReportData) and printed from that data, so the
// printed numbers and the CSV and JSON numbers are the same. The reports
// only read the client file; the current employee record is current again
// afterwards.

enum class TReportType : std::uint8_t { Roster, Detail, Journal, State, Departmental };

// The report kind the menu command sets, 0..12.
struct TReportKindInfo {
    int Kind;
    QString MenuCaption;
    QString ReportName;
    TReportType System;
    int Slot; // AccumSlot, or 0 for the roster
};

inline constexpr int ReportKindCount = 13;
const TReportKindInfo& ReportKind(int kind);

// The stem of the setup, status and preview window titles, and the print job title.
QString ReportWindowStem(int kind);
QString ReportPreviewTitle(int kind);
QString ReportJobTitle(int kind);

// The longest period description the window takes.
inline constexpr int MaxPeriodDescription = 65;

struct TReportRequest {
    int Kind = 0;
    QString Date;        // "mm/dd/yyyy", printed on the report
    QString Description; // the period description, or empty
    int StateNumber = 0; // the state report's state: its index + 1
};

// The warning a report gives before it runs when a processed payroll has not
// been posted, or nothing when it gives none (the roster, kinds 1 and 9, or
// a posted payroll).
std::optional<QString> UnpostedPayrollWarning(const TCompanyRec& company, int kind);

// Kinds 1 and 9 always print the current pay date and no description.
bool ReportUsesPayDate(int kind);

// "Name TradeName", each trimmed, joined by one blank.
QString ReportCompanyLine(const TCompanyRec& company);
// The description, or "As of " + the date written "mmmm d, yyyy".
QString ReportPeriodLine(const TReportRequest& request);

// Slot S of an accumulator group is active when its GrossWages, NetPay or
// TPSPGross is not zero.
bool ActiveInSlot(const TEmployeeRec& e, int slot);

// The report's rows and totals. Throws EPayrollException with the
// operator's message for a request the window would refuse (an invalid
// date, a state report without a state).
TReportData BuildReport(TFrmDataModule& dm, const TReportRequest& request);

// The report's pages from its data; the journals are landscape.
void PrintReport(const TReportData& data, const TCompanyRec& company, const TReportRequest& request,
                 TPageList& out);
