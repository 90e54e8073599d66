#pragma once

#include <QString>

#include <optional>

class TCompanyRec;

// What the pay period screen (and the command line) enter.
struct TPayPeriodEntry {
    QString PayDateFrom, PayDateTo, PayDate;
    QString StartChkNum;                 // as typed; read with TextToInteger
    std::optional<int> ProcessFrequency; // no radio button selected: keep the stored one
};

// The field a pay period refusal concerns, so a screen can focus it.
enum class TPayPeriodField { PayDateFrom, PayDateTo, PayDate, StartChkNum };

struct TPayPeriodError {
    TPayPeriodField Field;
    QString Message;
};

// The entry from the company record, as the screen shows it on opening.
TPayPeriodEntry PayPeriodFromCompany(const TCompanyRec& company);

// The first refusal of the entry, in the screen's order; std::nullopt when
// the period may be processed. generateChecks is the company's GenerateChk.
std::optional<TPayPeriodError> ValidatePayPeriod(const TPayPeriodEntry& entry, bool generateChecks);

// Takes the entry into the company record without any check.
void ApplyPayPeriod(TCompanyRec& company, const TPayPeriodEntry& entry);

// Whether the pay date starts a month or quarter other than the one whose
// to-date totals are still open; closeEnabled is the state of the matching
// Close command.
bool StartsNewMonth(const TCompanyRec& company, bool closeMonthEnabled);
bool StartsNewQuarter(const TCompanyRec& company, bool closeQuarterEnabled);

inline const QString NewMonthQuestion = QStringLiteral(
    "The  pay date  you have entered  starts a new month and~and there are employees with "
    "accumulated month-to-date~totals from a previous month.~~Do you want to process this payroll "
    "anyway?~~");
inline const QString NewQuarterQuestion = QStringLiteral(
    "The  pay date  you have entered  starts a new quarter and~and there are employees with "
    "accumulated quarter-to-date~totals from a previous quarter.~~Do you want to process this "
    "payroll anyway?~~");

// Days between the periodic checks for program updates on a given day:
// shorter around the turn of the year, when the tables change.
int UpdateCheckInterval(const QString& today);

// Whether the periodic update check is due; lastChecked blank or invalid
// counts as checked today.
bool UpdateCheckDue(const QString& today, const QString& lastChecked);
