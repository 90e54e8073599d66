#pragma once

#include <QString>

#include <functional>
#include <vector>

class TAppSettings;
class TCompanyRec;
class TEmployeeRec;
class TFrmDataModule;
class TStateRec;

// What one posting did, for the caller's messages and for tests.
struct TPostSummary {
    int Month = 0, Day = 0;
    int HistorySlot = 0; // 0 when the pay history was full
    int EmployeesPaid = 0, NJEmployeesPaid = 0;
};

// The whole of a posting applied to records in memory: liabilities, Schedule B
// day, FUTA by quarter, pay history, to-date slots, base weeks, state tax by
// month, head counts, W-2 boxes, the next pay period and the cleared current
// period. state is the state tax record in use (its BaseWages). With
// keepHistory false the pay history is left as it is (it is full).
TPostSummary PostInMemory(TCompanyRec& company, std::vector<TEmployeeRec>& employees,
                          const TStateRec& state, bool keepHistory);

// Copies the period into history slot k of the employee and the company.
void SaveHistorySlot(TCompanyRec& company, TEmployeeRec& employee, int k);

// The reminder shown after posting a payroll with this pay date; empty when
// none is due.
QString PostingReminder(int month, int day);

// The pay date's quarter (1..4) and its month within the quarter (1..3).
int QuarterOf(int month);
int MonthOfQuarter(int month);

// Days from one pay period to the next for a ProcessFrequency code.
int NextPeriodDays(int processFrequency);

// Test seam: called after each record posting writes, with the number of
// records written so far; throwing from it stands for a failing disk.
using TPostingFault = std::function<void(int written)>;

// The Posting command after its dialog: backs the client file up into the
// backup folder, asks before posting past a full pay history, then writes the
// posted payroll (RewriteClientFile, marked as a posting meanwhile). Either
// every record is posted or, when a write fails, every record is put back as
// it was, a direct deposit file written for it is taken back too, and the
// failure is raised; the operator is told which. Refuses in browse mode and
// while an interrupted posting or quarter close is unresolved, and when the
// backup copy would replace a file another program holds. Returns false when
// the operator stopped it.
bool PostPayroll(TFrmDataModule& dm, const TAppSettings& settings,
                 const TPostingFault& fault = nullptr, TPostSummary* summary = nullptr);

inline constexpr const char* HistoryFullQuestion =
    "You have reached the maximum number of Prior Payroll Periods~that can be stored by the "
    "program.~~You will not be able to view the current payroll once it has been~posted.";

// Clears every employee's month-to-date totals, all or nothing and synced;
// the confirmation is the caller's.
void CloseMonth(TFrmDataModule& dm);
inline constexpr const char* CloseMonthQuestion =
    "Confirm request.~~You are about to close all MONTH-TO-DATE totals.~Be  sure  you  have "
    "backed-up your data in case of~any incomplete termination of the payroll process.";
inline constexpr const char* MonthClosedMessage =
    "Month-to-date totals have been closed.~Tallyra is now ready begin a new payroll month.";

// Copies the client file into the quarterly data folder, then clears month-
// and quarter-to-date totals and the quarter's return data, as posting writes:
// all or nothing, marked in the company record while it writes, so that an
// interrupted close is put back from that copy and never retried over it.
void CloseQuarter(TFrmDataModule& dm, const TAppSettings& settings,
                  const TPostingFault& fault = nullptr);
inline constexpr const char* CloseQuarterQuestion =
    "Confirm request.~~You are about to close all  QUARTER-TO-DATE totals~as well as all "
    "MONTH-TO-DATE totals, and FORM 941~data.~~Be sure you have backed-up your data in case of~any "
    "incomplete termination of the payroll process.";
inline constexpr const char* QuarterClosedMessage =
    "Quarter-to-date totals have been closed.~Tallyra is now ready begin a new payroll "
    "quarter.~~NOTE: A copy of this file was saved to the Quarterly~Data folder prior to closing "
    "the quarter.";

// The quarter's copy name: ACME.C25 with quarter 2 is ACME_2Q.C25.
QString QuarterlyCopyName(const QString& fileName, int quarter);

// Clears the company's quarter data as a quarter close does.
void ClearQuarterData(TCompanyRec& company);
