#pragma once

#include "reports/ReportTable.h"

#include <QString>

#include <cstdint>

class TCompanyRec;
class TEmployeeRec;
class TFrmDataModule;
class TPageList;

// The reports over the pay history that posting keeps (the saved pay
// periods 1..PPPCount): the payroll register, the custom period reports, the
// prior earnings statements and journal, the individual employee's
// statements and journal, and the employee labels. Like the to-date reports
// they are built as data first and printed from it; they only read the
// client file, and the current employee record is current again afterwards.

enum class THistoryReport : std::uint8_t {
    Register,             // one line per employee and saved period
    Custom,               // the detailed report, summed over the periods
    CustomJournal,        // the to-date journal, summed over the periods
    PriorStatements,      // one period's earnings statements, two to a page
    PriorCondensed,       // the same, five to a page from the EarnStmt template
    PriorJournal,         // one period's journal
    IndividualStatements, // one employee's statements of periods 1..To
    IndividualJournal,    // one employee's periods From..To
    Labels,               // address labels of every employee
};

struct THistoryRequest {
    THistoryReport Report = THistoryReport::Register;
    // Saved pay periods, 1..PPPCount: the range of the register, the custom
    // and individual reports; the prior reports print To alone.
    int From = 0, To = 0;
    int EmployeeRecord = 0; // the individual reports' employee: its record number
    QString Description;    // the period description, or empty
    QString Name;           // the custom report's name, or empty
};

// The longest period description of the register window, and the longest
// description and report name of the custom period window.
inline constexpr int MaxRegisterDescription = 65;
inline constexpr int MaxCustomText = 72;

// The print job title of a report.
QString HistoryJobTitle(THistoryReport report);
// The stem of its setup, status and preview window titles.
QString HistoryWindowStem(THistoryReport report);
// The journals and the register print landscape whatever the saved orientation.
bool HistoryLandscape(THistoryReport report);

// Saved period k was paid to the employee when its GrossWages, NetPay or
// TPSPGross is not zero.
bool PaidInPeriod(const TEmployeeRec& e, int k);

// Refuses a range the windows refuse, with EFieldException: a From pay date
// later than the To pay date, or From after To in the list (two periods with
// the same pay date picked in reverse), or a period that is not saved.
void CheckHistoryRange(const TCompanyRec& company, int from, int to);

// The report's rows and totals. Throws EFieldException with the operator's
// message for a request the windows refuse: a range as above, an individual
// or prior report of periods in which nobody (or not the employee) was paid,
// an employee record that does not exist.
TReportData BuildHistoryReport(TFrmDataModule& dm, const THistoryRequest& request);

// The report's pages. The register and the journals are drawn from the data
// alone; the statements and labels read the employee records (the current
// one is current again afterwards). Throws EPrintException when the
// condensed statements' template cannot be opened.
void PrintHistoryReport(TFrmDataModule& dm, const TReportData& data, const THistoryRequest& request,
                        TPageList& out);
