#include "processing/PayPeriod.h"
#include "model/TCompanyRec.h"
#include "model/TEmployeeRec.h"
#include "processing/AutomaticProcessing.h"
#include "processing/PayrollState.h"
#include "processing/Posting.h"
#include "processing/PriorPeriods.h"

#include <gtest/gtest.h>

namespace {

TPayPeriodEntry Period(const char* from, const char* to, const char* pay, const char* chk = "0") {
    return {QString::fromLatin1(from), QString::fromLatin1(to), QString::fromLatin1(pay),
            QString::fromLatin1(chk), std::nullopt};
}

TEST(PayPeriod, RefusalsComeInTheScreensOrder) {
    struct Case {
        TPayPeriodEntry entry;
        bool generate;
        const char* message; // nullptr: accepted
    } cases[] = {
        {Period("13/01/2025", "01/07/2025", "01/10/2025"), false,
         "The starting pay period date is invalid."},
        {Period("01/06/2025", "01/06/2025", "01/10/2025"), false,
         "The ending pay period date is invalid."},
        {Period("01/06/2025", "01/07/2025", "01/10/2025"), false, nullptr},
        {Period("01/06/2025", "01/05/2025", "01/10/2025"), false,
         "The ending pay period date cannot be~before the starting pay period date."},
        {Period("01/06/2025", "01/12/2025", "  /  /    "), false, "The pay date is invalid"},
        {Period("12/20/2025", "12/31/2025", "01/01/2026"), false,
         "The pay date must be within calendar year 2025"},
        {Period("12/20/2025", "12/31/2025", "12/31/2025"), false, nullptr},
        {Period("01/06/2025", "01/12/2025", "01/11/2025"), false,
         "The pay date cannot be before~the ending pay period date."},
        {Period("01/06/2025", "01/12/2025", "01/12/2025", "0"), false, nullptr},
        {Period("01/06/2025", "01/12/2025", "01/12/2025", "0"), true,
         "The  starting check number cannot be  \"0\"~when generate checks has been selected."},
        {Period("01/06/2025", "01/12/2025", "01/12/2025", "1001"), true, nullptr},
    };
    for (const Case& c : cases) {
        const auto error = ValidatePayPeriod(c.entry, c.generate);
        SCOPED_TRACE(
            (c.entry.PayDateFrom + " " + c.entry.PayDateTo + " " + c.entry.PayDate).toStdString());
        if (c.message)
            EXPECT_EQ(error.value_or(TPayPeriodError{}).Message, QString::fromUtf8(c.message));
        else
            EXPECT_FALSE(error.has_value()) << error->Message.toStdString();
    }
}

TEST(PayPeriod, NewQuarterWarningFollowsTheOpenQuarter) {
    TCompanyRec co;
    co.set(Co::PayDate, QStringLiteral("04/04/2025"));
    co.set(Co::CurrentQuarter, 1);
    EXPECT_FALSE(StartsNewQuarter(co, false));
    EXPECT_TRUE(StartsNewQuarter(co, true));
    co.set(Co::CurrentQuarter, 2);
    EXPECT_FALSE(StartsNewQuarter(co, true));
    co.set(Co::CurrentQuarter, 0);
    EXPECT_FALSE(StartsNewQuarter(co, true));
    co.set(Co::CurrentQuarter, 7);
    EXPECT_TRUE(StartsNewQuarter(co, true));

    co.set(Co::CurrentMonth, 3);
    EXPECT_TRUE(StartsNewMonth(co, true));
    EXPECT_FALSE(StartsNewMonth(co, false));
    co.set(Co::CurrentMonth, 4);
    EXPECT_FALSE(StartsNewMonth(co, true));
}

TEST(PayPeriod, UpdateChecksComeOftenerAroundTheTurnOfTheYear) {
    EXPECT_EQ(UpdateCheckInterval(QStringLiteral("03/10/2025")), 5);
    EXPECT_EQ(UpdateCheckInterval(QStringLiteral("03/11/2025")), 15);
    EXPECT_EQ(UpdateCheckInterval(QStringLiteral("11/25/2025")), 5);
    EXPECT_TRUE(UpdateCheckDue(QStringLiteral("12/06/2025"), QStringLiteral("12/01/2025")));
    EXPECT_FALSE(UpdateCheckDue(QStringLiteral("12/05/2025"), QStringLiteral("12/01/2025")));
    EXPECT_FALSE(UpdateCheckDue(QStringLiteral("06/15/2025"), QStringLiteral("06/01/2025")));
    EXPECT_TRUE(UpdateCheckDue(QStringLiteral("06/16/2025"), QStringLiteral("06/01/2025")));
}

TEST(Eligibility, FirstRuleThatAppliesGivesTheReason) {
    TCompanyRec co;
    co.set(Co::PayDateFrom, QStringLiteral("01/06/2025"));
    co.set(Co::PayDateTo, QStringLiteral("01/12/2025"));
    struct Case {
        const char* what;
        const char* hired;
        const char* suspend;
        const char* suspendEnds;
        const char* resigned;
        bool deceased;
        int frequency;
        int processing;
        TEligibility expected;
    } cases[] = {
        {"hired on the last day", "01/12/2025", "", "", "", false, 1, 0, Eligible},
        {"hired a day later", "01/13/2025", "", "", "", false, 1, 0, HiredAfterPeriod},
        {"suspended all period", "", "01/01/2025", "01/31/2025", "", false, 1, 0,
         SuspendedForPeriod},
        {"suspended part of it", "", "01/08/2025", "01/31/2025", "", false, 1, 0, Eligible},
        {"resigned on the first day", "", "", "", "01/06/2025", false, 1, 0, Eligible},
        {"resigned the day before", "", "", "", "01/05/2025", false, 1, 0, GoneBeforePeriod},
        {"deceased", "", "", "", "", true, 1, 0, IsDeceased},
        {"deceased and hired later", "01/20/2025", "", "", "", true, 1, 0, HiredAfterPeriod},
        {"other frequency", "", "", "", "", false, 2, 1, OtherFrequency},
        {"all frequencies", "", "", "", "", false, 4, 0, Eligible},
        {"same frequency", "", "", "", "", false, 3, 3, Eligible},
    };
    for (const Case& c : cases) {
        TEmployeeRec e;
        e.set(Emp::DateHired, QString::fromLatin1(c.hired));
        e.set(Emp::DateSuspend, QString::fromLatin1(c.suspend));
        e.set(Emp::DateSuspEnds, QString::fromLatin1(c.suspendEnds));
        e.set(Emp::DateResigned, QString::fromLatin1(c.resigned));
        e.set(Emp::Deceased, c.deceased);
        e.set(Emp::Frequency, std::uint8_t(c.frequency));
        co.set(Co::ProcessFrequency, std::uint8_t(c.processing));
        EXPECT_EQ(EligibilityOf(e, co), c.expected) << c.what;
    }
    TEmployeeRec e;
    e.set(Emp::FullName, QStringLiteral("Jane Doe   "));
    e.set(Emp::DateSuspend, QStringLiteral("01/01/2025"));
    e.set(Emp::DateSuspEnds, QStringLiteral("01/31/2025"));
    EXPECT_EQ(EligibilityMessage(e, SuspendedForPeriod),
              QStringLiteral("Jane Doe cannot be selected.~This employee is suspended from "
                             "01/01/2025 to 01/31/2025"));
}

TEST(AutomaticProcessing, StandardTimeByFrequencyIsNotRounded) {
    EXPECT_EQ(PeriodTime(40, Weekly), 40);
    EXPECT_EQ(PeriodTime(40, Biweekly), 80);
    EXPECT_EQ(PeriodTime(40, Semimonthly), 40.0 * 52 / 24);
    EXPECT_EQ(PeriodTime(40, Monthly), 40.0 * 52 / 12);
    EXPECT_EQ(PeriodTime(40, 9), 0);
}

TEST(Posting, RemindersAndNextPeriods) {
    struct Case {
        int month, day;
        const char* starts; // the reminder's first words after "final pay period of", or ""
    } cases[] = {{3, 25, "quarter"}, {3, 24, ""},      {12, 31, ""},     {2, 22, "month"},
                 {2, 21, ""},        {1, 25, "month"}, {4, 24, "month"}, {4, 23, ""},
                 {6, 24, "quarter"}, {9, 23, ""}};
    for (const Case& c : cases) {
        const QString text = PostingReminder(c.month, c.day);
        if (*c.starts == 0)
            EXPECT_TRUE(text.isEmpty()) << c.month << "/" << c.day;
        else
            EXPECT_TRUE(text.contains(QStringLiteral("of  the %1").arg(QLatin1String(c.starts))) ||
                        text.contains(QStringLiteral("of the %1").arg(QLatin1String(c.starts))))
                << c.month << "/" << c.day << " " << text.toStdString();
    }
    EXPECT_EQ(NextPeriodDays(Monthly), 30);
    EXPECT_EQ(NextPeriodDays(AllFrequencies), 7);
    EXPECT_EQ(QuarterlyCopyName(QStringLiteral("ACME.C25"), 2), QStringLiteral("ACME_2Q.C25"));
    EXPECT_EQ(QuarterlyCopyName(QStringLiteral("ACME.C25"), 0), QStringLiteral("ACME.C25"));
    EXPECT_EQ(QuarterOf(10), 4);
    EXPECT_EQ(MonthOfQuarter(8), 2);
}

TEST(PriorPeriods, ReportNamesAndSums) {
    EXPECT_EQ(PeriodReportName(1, 1, 1), QStringLiteral("Initial Earnings Report"));
    EXPECT_EQ(PeriodReportName(4, 4, 4), QStringLiteral("Last Earnings Report"));
    EXPECT_EQ(PeriodReportName(1, 4, 4), QStringLiteral("Year-to-Date Earnings Report"));
    EXPECT_EQ(PeriodReportName(2, 3, 4), QStringLiteral("Periodic Earnings Report"));

    // Gross pay of the sums is the total of all fifteen earnings lines, tips
    // included whatever the company counts in its stored gross pay.
    TEmployeeRec e;
    e.set(Emp::Wages.history(2), 500.0);
    e.set(Emp::Tips.history(2), 40.0);
    e.set(Emp::Wages.history(3), 100.0);
    e.set(Emp::FICATax.history(2), 31.0);
    e.set(Emp::GrossWages.history(2), 500.0);
    e.set(Emp::OtherTimePaid.history(3), 2.5);
    const TPeriodSums one = SumPeriods(e, 2, 2);
    EXPECT_EQ(one.GrossPay(), 540.0);
    EXPECT_EQ(one.NetPay(), 509.0);
    const TPeriodSums range = SumPeriods(e, 2, 3);
    EXPECT_EQ(range.GrossPay(), 640.0);
    EXPECT_EQ(range.Other[8], 2.5);
    EXPECT_EQ(SumPeriods(e, 3, 2).GrossPay(), 0.0);

    TCompanyRec co;
    EXPECT_TRUE(LineHidden(EarningsLines()[12], co));
    co.set(Co::UserEarnings3, QStringLiteral("Mileage"));
    EXPECT_FALSE(LineHidden(EarningsLines()[12], co));
    EXPECT_EQ(LineCaption(EarningsLines()[12], co), QStringLiteral("Mileage"));
}

} // namespace
