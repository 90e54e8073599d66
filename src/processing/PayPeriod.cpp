#include "processing/PayPeriod.h"

#include "common/DateText.h"
#include "common/TextRules.h"
#include "model/TCompanyRec.h"

TPayPeriodEntry PayPeriodFromCompany(const TCompanyRec& company) {
    TPayPeriodEntry e;
    e.PayDateFrom = company.get(Co::PayDateFrom);
    e.PayDateTo = company.get(Co::PayDateTo);
    e.PayDate = company.get(Co::PayDate);
    e.StartChkNum = QString::number(company.get(Co::StartChkNum));
    e.ProcessFrequency = company.get(Co::ProcessFrequency);
    return e;
}

std::optional<TPayPeriodError> ValidatePayPeriod(const TPayPeriodEntry& e, bool generateChecks) {
    using F = TPayPeriodField;
    if (!IsValidDate(e.PayDateFrom))
        return TPayPeriodError{F::PayDateFrom,
                               QStringLiteral("The starting pay period date is invalid.")};
    if (!IsValidDate(e.PayDateTo) || DayDifference(e.PayDateFrom, e.PayDateTo) == 0)
        return TPayPeriodError{F::PayDateTo,
                               QStringLiteral("The ending pay period date is invalid.")};
    if (DayDifference(e.PayDateFrom, e.PayDateTo) < 0)
        return TPayPeriodError{F::PayDateTo,
                               QStringLiteral("The ending pay period date cannot be~"
                                              "before the starting pay period date.")};
    if (!IsValidDate(e.PayDate))
        return TPayPeriodError{F::PayDate, QStringLiteral("The pay date is invalid")};
    if (!DateInRange(e.PayDate, QStringLiteral("01/01/2025"), QStringLiteral("12/31/2025")))
        return TPayPeriodError{F::PayDate,
                               QStringLiteral("The pay date must be within calendar year 2025")};
    if (DayDifference(e.PayDateTo, e.PayDate) < 0)
        return TPayPeriodError{F::PayDate, QStringLiteral("The pay date cannot be before~the "
                                                          "ending pay period date.")};
    if (generateChecks && TextToInteger(e.StartChkNum) == 0)
        return TPayPeriodError{F::StartChkNum,
                               QStringLiteral("The  starting check number cannot be  \"0\"~when "
                                              "generate checks has been selected.")};
    return std::nullopt;
}

void ApplyPayPeriod(TCompanyRec& company, const TPayPeriodEntry& e) {
    company.set(Co::PayDateFrom, e.PayDateFrom.left(10));
    company.set(Co::PayDateTo, e.PayDateTo.left(10));
    company.set(Co::PayDate, e.PayDate.left(10));
    company.set(Co::StartChkNum, TextToInteger(e.StartChkNum));
    if (e.ProcessFrequency)
        company.set(Co::ProcessFrequency, std::uint8_t(*e.ProcessFrequency));
}

bool StartsNewMonth(const TCompanyRec& company, bool closeMonthEnabled) {
    const int current = company.get(Co::CurrentMonth);
    return closeMonthEnabled && current != 0 &&
           SplitDate(company.get(Co::PayDate)).month != current;
}

bool StartsNewQuarter(const TCompanyRec& company, bool closeQuarterEnabled) {
    if (!closeQuarterEnabled)
        return false;
    const int quarter = company.get(Co::CurrentQuarter);
    if (quarter == 0)
        return false;
    const int month = SplitDate(company.get(Co::PayDate)).month;
    return month < 3 * quarter - 2 || month > 3 * quarter;
}

int UpdateCheckInterval(const QString& today) {
    const bool yearEnd =
        DateInRange(today, QStringLiteral("12/16/2024"), QStringLiteral("03/10/2025")) ||
        DateInRange(today, QStringLiteral("11/25/2025"), QStringLiteral("12/31/2025"));
    return yearEnd ? 5 : 15;
}

bool UpdateCheckDue(const QString& today, const QString& lastChecked) {
    if (!IsValidDate(today) || !IsValidDate(lastChecked))
        return false;
    return DayDifference(lastChecked, today) >= UpdateCheckInterval(today);
}
