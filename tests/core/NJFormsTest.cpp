// The New Jersey employer forms over quarters paid and posted through the
// processing routines: NJ-927 lines and WR-30 rows worked by hand, the W-2
// box 14 fill, NJ-W-3 = the quarters' withholding, and the UI/DI rate change
// report.
#include "PayrollFixture.h"
#include "PrintFixture.h"

#include "common/DateText.h"
#include "common/Exceptions.h"
#include "common/Rounding.h"
#include "forms/FormNJ927.h"
#include "forms/FormNJW3.h"
#include "forms/NJRateChange.h"
#include "processing/AutomaticProcessing.h"
#include "processing/Posting.h"
#include "reports/TFormProject.h"
#include "shell/TCommandLine.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

namespace {

// A New Jersey employer (UI 3.075 %, DI 0.5 % on the first 43,300.00) with
// two New Jersey employees paid monthly for 40 hours a week (173 1/3 hours a
// month) and one who works in New York:
//   Ann Able  NJ 26,000.00 a month: passes the 43,300.00 UI base in February
//   Ben Baker NJ  4,160.00 a month
//   Cal Cole  NY  5,200.00 a month: on none of the New Jersey forms
class NJQuarter : public PayrollFixture {
protected:
    void SetUp() override {
        PayrollFixture::SetUp();
        TCompanyRec& co = dm.Company;
        const int nj = StateNumber("NJ");
        co.set(Co::Name, QStringLiteral("Garden State Tools & Dies"));
        co.set(Co::CurrentState, nj);
        co.set(Co::StateID[nj], QStringLiteral("123-456-789/000"));
        co.set(Co::StateID2[nj], QStringLiteral("123456789000"));
        co.set(Co::UnempTaxRate[nj], 3.075);
        co.set(Co::UnempMaxWage[nj], 43300.0);
        co.set(Co::DisbTaxRate[nj], 0.5);
        co.set(Co::DisbMaxWage[nj], 43300.0);
        dm.RSCompany.PostRec();
        ann = hire(1, "Ann Able", Monthly, 150.0, 40, "NJ");
        name(1, "Ann", "Able", "123-45-6789");
        ben = hire(2, "Ben Baker", Monthly, 24.0, 40, "NJ");
        name(2, "Ben", "Baker", "234-56-7890");
        cal = hire(3, "Cal Cole", Monthly, 30.0, 40, "NY");
        name(3, "Cal", "Cole", "345-67-8901");
    }

    void name(int n, const char* first, const char* last, const char* ssn) {
        TEmployeeRec& e = employee(n);
        e.set(Emp::FirstName, QString::fromLatin1(first));
        e.set(Emp::LastName, QString::fromLatin1(last));
        e.set(Emp::SocSecNum, QString::fromLatin1(ssn));
        dm.RSEmployee.PostRec();
    }

    // Pays and posts month m on its last day.
    void payMonth(int m) {
        const QString from = JoinDate(m, 1, 2025);
        const QByteArray to = AddDays(AddMonths(from, 1), -1).toLatin1();
        setPeriod(from.toLatin1().constData(), to.constData(), to.constData(), 1000 + 10 * m,
                  Monthly);
        ASSERT_EQ(ProcessAutomatic(dm), 3);
        ASSERT_TRUE(PostPayroll(dm, settings));
    }

    double history(int n, AccumField a, int k) { return employee(n).get(a.history(k)); }

    int ann = 0, ben = 0, cal = 0;
};

TEST_F(NJQuarter, NJ927LinesAndWR30RowsAreWorkedOutByHand) {
    for (int m = 1; m <= 3; ++m)
        payMonth(m);
    const TNJ927 f = OpenNJ927(dm);

    EXPECT_EQ(f.QtrYear, QStringLiteral("1/2025"));
    EXPECT_EQ(f.ReportDue, QStringLiteral("04/30/2025"));
    EXPECT_EQ(f.StateID, QStringLiteral("123456789000"));
    EXPECT_EQ(f.CompName, QStringLiteral("GARDEN STATE TOOLS & DIES"));
    EXPECT_FALSE(NJ927PrintBlocked(f).has_value());

    // WR-30: the two New Jersey employees in list order; monthly pay far
    // above the base week counts four weeks a month.
    ASSERT_EQ(f.Rows.size(), 2u);
    EXPECT_EQ(f.Rows[0].Name, QStringLiteral(" ABLE ANN"));
    EXPECT_CENTS(f.Rows[0].Wages, 78000.00);
    EXPECT_EQ(f.Rows[0].BaseWeeks, 12);
    EXPECT_EQ(f.Rows[1].Name, QStringLiteral(" BAKER BEN"));
    EXPECT_CENTS(f.Rows[1].Wages, 12480.00);
    EXPECT_EQ(f.WR30Employees, 2);

    // Gross income tax: New Jersey wages of both, withholding by month from
    // the pay history, the New York withholding left out.
    EXPECT_CENTS(f.GITWages, 90480.00);
    for (int m = 0; m < 3; ++m)
        EXPECT_CENTS(
            f.GITMonth[size_t(m)],
            RoundValue(history(ann, Emp::StateTax, m + 1) + history(ben, Emp::StateTax, m + 1), 2));
    EXPECT_GT(history(cal, Emp::StateTax, 1), 0);
    EXPECT_CENTS(f.TotalGIT, f.GITMonth[0] + f.GITMonth[1] + f.GITMonth[2]);
    EXPECT_CENTS(f.GITBalDue, f.TotalGIT);
    EXPECT_CENTS(f.GITPayment, f.TotalGIT);

    // Contributions: Ann's UI wages stop at 43,300.00 (26,000 + 17,300).
    EXPECT_CENTS(f.GrossWages, 90480.00);
    EXPECT_CENTS(f.TaxableWagesUIWF, 43300.00 + 12480.00);
    EXPECT_CENTS(f.ExcessEmployerWages, 90480.00 - 55780.00);
    EXPECT_DOUBLE_EQ(f.UIRate, 0.035); // (3.075 + 0.425) / 100
    EXPECT_CENTS(f.UITax, 1952.30);    // 55,780.00 x 0.035
    EXPECT_CENTS(f.TaxableWagesDIEmployer, 55780.00);
    EXPECT_CENTS(f.DIEmployerTax, 278.90); // x 0.005
    EXPECT_CENTS(f.TaxableWagesDIWorker, 90480.00);
    EXPECT_CENTS(f.DIWorkerTax, 208.10); // x 0.0023 = 208.104
    EXPECT_CENTS(f.TaxableWagesFLI, 90480.00);
    EXPECT_CENTS(f.FLITax, 298.58); // x 0.0033 = 298.584
    EXPECT_CENTS(f.ExcessWorkerWages, 0.00);
    EXPECT_CENTS(f.BalanceDue, 2737.88);
    EXPECT_CENTS(f.Payment, 2737.88);
    EXPECT_CENTS(f.GrandTotal1, f.GITBalDue + 2737.88);

    const TFormParams p = NJ927Params(f);
    EXPECT_EQ(p.at(QStringLiteral("UIRate")), QStringLiteral("0.035000"));
    EXPECT_EQ(p.at(QStringLiteral("UITax")), QStringLiteral("1,952.30"));
    EXPECT_EQ(p.at(QStringLiteral("MaxTaxableEmployerWages")), QStringLiteral("$43,300.00"));
    EXPECT_EQ(p.at(QStringLiteral("PrivatePlanDI")), QStringLiteral("N/A"));
}

TEST_F(NJQuarter, PaymentFollowsTheBalanceDueUnderEveryPlanUntilTyped) {
    for (int m = 1; m <= 3; ++m)
        payMonth(m);
    TNJ927 f = OpenNJ927(dm);
    f.Payments = 500;
    CalcNJ927(f);
    EXPECT_CENTS(f.BalanceDue, 2237.88);
    EXPECT_CENTS(f.Payment, 2237.88);

    // A private disability plan: no state disability, family leave stays.
    f.DIPlanEmployer = QStringLiteral("P");
    f.PrivatePlanDI = 2;
    CalcNJ927(f);
    EXPECT_EQ(f.DIEmployerTax, 0.0);
    EXPECT_EQ(f.DIWorkerTax, 0.0);
    EXPECT_EQ(f.TaxableWagesDIWorker, 0.0);
    EXPECT_CENTS(f.FLITax, 298.58);
    EXPECT_CENTS(f.ExcessWorkerWages, 0.00);
    EXPECT_CENTS(f.BalanceDue, 1750.88); // 1,952.30 + 298.58 - 500.00
    EXPECT_CENTS(f.Payment, f.BalanceDue);
    EXPECT_EQ(f.DIPlanWorker, QStringLiteral("P"));

    // Back to the state plan: the disability lines return, the count goes.
    f.DIPlanEmployer = QStringLiteral("S");
    CalcNJ927(f);
    EXPECT_CENTS(f.DIWorkerTax, 208.10);
    EXPECT_CENTS(f.TaxableWagesDIEmployer, 55780.00);
    EXPECT_EQ(f.PrivatePlanDI, 0);
    EXPECT_CENTS(f.Payment, 2237.88);

    // A typed payment stays through every recalculation.
    f.Payment = 1000;
    f.PaymentTyped = true;
    f.GITPayment = 50;
    f.GITPaymentTyped = true;
    CalcNJ927(f);
    EXPECT_CENTS(f.Payment, 1000.00);
    EXPECT_CENTS(f.GrandTotal2, 1050.00);
}

// Box 14 holds whole cents: the year's UI/WF/SWF, and the disability tax
// split into TDI and FLI as the New Jersey EFW2 file splits it.
TEST_F(NJQuarter, Box14FillWritesWholeCentsAndNeverAnOperatorsLine) {
    for (int m = 1; m <= 3; ++m)
        payMonth(m);
    employee(ben).set(Emp::FW2Box14Desc1, QStringLiteral("Union dues"));
    dm.Employee.set(Emp::FW2Box14Amt1, 120.0);
    dm.RSEmployee.PostRec();
    const auto bytesOf = [](const TEmployeeRec& e) {
        return QByteArray(reinterpret_cast<const char*>(e.data()), e.size());
    };
    const QByteArray before = bytesOf(employee(ben));
    dm.RSEmployee.setCurrentRecord(cal);
    dm.RSEmployee.GetRec();

    const TNJBox14Result r = FillNJBox14(dm, QStringLiteral("S"));
    EXPECT_EQ(dm.RSEmployee.CurrentRecord(), cal);
    EXPECT_EQ(r.Filled, 1);
    EXPECT_EQ(r.Skipped, QStringList{QStringLiteral("2 Ben Baker")});
    EXPECT_EQ(bytesOf(employee(ben)), before);

    const TEmployeeRec& a = employee(ann);
    EXPECT_EQ(a.get(Emp::FW2Box14Desc1), QStringLiteral("UI/WF/SWF"));
    EXPECT_CENTS(a.get(Emp::FW2Box14Amt1), 184.03); // the 2025 maximum
    EXPECT_EQ(a.get(Emp::FW2Box14Desc2), QStringLiteral("TDI"));
    EXPECT_CENTS(a.get(Emp::FW2Box14Amt2), 179.40); // 436.80 - 257.40
    EXPECT_EQ(a.get(Emp::FW2Box14Desc3), QStringLiteral("FLI"));
    EXPECT_CENTS(a.get(Emp::FW2Box14Amt3), 257.40); // 78,000.00 x 0.0033
    EXPECT_TRUE(employee(cal).get(Emp::FW2Box14Desc1).isEmpty());

    // Its own entries are refilled: a private plan leaves FLI alone.
    FillNJBox14(dm, QStringLiteral("P"));
    const TEmployeeRec& p = employee(ann);
    EXPECT_EQ(p.get(Emp::FW2Box14Desc2), QStringLiteral("FLI"));
    EXPECT_CENTS(p.get(Emp::FW2Box14Amt2), 257.40);
    EXPECT_TRUE(p.get(Emp::FW2Box14Desc3).isEmpty());
    EXPECT_EQ(p.get(Emp::FW2Box14Amt3), 0.0);
}

TEST_F(NJQuarter, NJW3WithholdingIsTheSumOfTheQuartersNJ927s) {
    double quarters = 0;
    for (int m = 1; m <= 12; ++m) {
        payMonth(m);
        if (m % 3 == 0) {
            const TNJ927 f = OpenNJ927(dm);
            EXPECT_EQ(f.Quarter, m / 3);
            quarters += f.TotalGIT;
            if (m < 12)
                CloseQuarter(dm, settings);
        }
    }
    const TNJW3 w = OpenNJW3(dm);
    EXPECT_EQ(w.TotalEmployees, 2);
    EXPECT_CENTS(w.TotalIncome, 12 * 26000.00 + 12 * 4160.00);
    EXPECT_CENTS(w.AmountWithheld, RoundValue(quarters, 2));
    EXPECT_GT(w.AmountWithheld, 0);
    EXPECT_EQ(w.StateID, QStringLiteral("123-456-789/000"));
    EXPECT_FALSE(NJW3PrintBlocked(w).has_value());
}

TEST_F(NJQuarter, AQuarterWithoutAPostedPayrollShowsNothing) {
    const TNJ927 f = OpenNJ927(dm);
    EXPECT_EQ(NJ927PrintBlocked(f),
              QStringLiteral("No payroll has been posted in this quarter: there are no Forms "
                             "NJ-927 and WR-30 to prepare."));
    EXPECT_THROW(MakeNJ927Return(dm), EPayrollException);
    EXPECT_TRUE(NJW3PrintBlocked(OpenNJW3(dm)).has_value());
}

TEST_F(NJQuarter, RateChangeListsNewJerseyEmployeesOnlyWithRatesRaisedAndLowered) {
    employee(ann).set(Emp::UICompWages.qtd(), 10000.0);
    dm.Employee.set(Emp::UnempLib.qtd(), 280.00);
    dm.Employee.set(Emp::DICompWages.qtd(), 10000.0);
    dm.Employee.set(Emp::DisbLib.qtd(), 50.00);
    dm.RSEmployee.PostRec();
    // Terminated, with a liability but no UI wages this quarter.
    employee(ben).set(Emp::DateResigned, QStringLiteral("03/15/2025"));
    dm.Employee.set(Emp::UnempLib.qtd(), 12.34);
    dm.Employee.set(Emp::DICompWages.qtd(), 2000.0);
    dm.Employee.set(Emp::DisbLib.qtd(), 10.00);
    dm.RSEmployee.PostRec();
    employee(cal).set(Emp::UICompWages.qtd(), 9000.0);
    dm.RSEmployee.PostRec();

    // UI raised from 2.8 to 3.1, DI lowered from 0.5 to 0.3.
    const TNJRateChange r = BuildNJRateChange(dm, 3.1, 0.3, QDate(2025, 4, 2));
    ASSERT_EQ(r.Lines.size(), 2u);
    EXPECT_EQ(r.Lines[0].EmployeeName, QStringLiteral("Ann Able"));
    EXPECT_CENTS(r.Lines[0].UIAdjt, 30.00);  // 310.00 - 280.00
    EXPECT_CENTS(r.Lines[0].DIAdjt, -20.00); // 30.00 - 50.00
    EXPECT_EQ(r.Lines[1].EmployeeName, QStringLiteral("*Ben Baker (03/15/2025)"));
    EXPECT_EQ(r.Lines[1].UIAdjt, 0.0);
    EXPECT_CENTS(r.Lines[1].DIAdjt, -4.00); // 6.00 - 10.00
    EXPECT_CENTS(r.UITotal, 30.00);
    EXPECT_CENTS(r.DITotal, -24.00);

    const auto pages = NJRateChangePageParams(r);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].at(QStringLiteral("ReportDate")), QStringLiteral("As of April 2, 2025"));
    EXPECT_EQ(pages[0].at(QStringLiteral("DIAdjt108")), QStringLiteral("-24.00"));

    dm.Company.set(Co::PayrollPosted, false);
    EXPECT_EQ(NJRateChangeBlocked(dm.Company),
              QStringLiteral("You cannot run this report when there exists an unposted payroll"));
}

TEST(NJRateChangePages, OneHundredEightEmployeesMakeTwoPages) {
    TNJRateChange r;
    r.Today = QDate(2025, 4, 2);
    for (int n = 1; n <= 108; ++n)
        r.Lines.push_back({QStringLiteral("Employee %1").arg(n), 1.0, 2.0});
    const auto pages = NJRateChangePageParams(r);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].at(QStringLiteral("Totals")), QStringLiteral("See page 2 for totals"));
    EXPECT_EQ(pages[0].at(QStringLiteral("EmployeeName107")), QStringLiteral("Employee 107"));
    EXPECT_FALSE(pages[0].count(QStringLiteral("UIAdjt108")));
    EXPECT_EQ(pages[1].at(QStringLiteral("PageCount")), QStringLiteral("Page 2 of 2"));
    EXPECT_EQ(pages[1].at(QStringLiteral("EmployeeName1")), QStringLiteral("Employee 108"));
    EXPECT_FALSE(pages[1].count(QStringLiteral("EmployeeName2")));
    EXPECT_EQ(pages[1].at(QStringLiteral("Totals")), QStringLiteral("Totals"));
}

// The WR-30 counts and pages the rows it prints: a row that rounds to no
// wages is neither listed nor counted.
TEST(WR30Pages, CountAndPagesComeFromThePrintedRows) {
    TNJ927 f;
    for (int n = 1; n <= 41; ++n)
        f.Rows.push_back({QStringLiteral("123-45-%1").arg(6700 + n),
                          QStringLiteral(" ROW %1").arg(n), 100.0, n % 15});
    f.Rows.insert(f.Rows.begin() + 1,
                  TWR30Row{QStringLiteral("999-99-9999"), QStringLiteral(" ZERO"), 0.004, 0});
    CalcNJ927(f);
    EXPECT_EQ(f.WR30Employees, 41);

    const auto pages = WR30PageParams(f, true);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].at(QStringLiteral("PageCount")), QStringLiteral("Page 1 of 2"));
    EXPECT_EQ(pages[0].at(QStringLiteral("TotalEmps")), QStringLiteral("41"));
    EXPECT_EQ(pages[0].at(QStringLiteral("TotalWages")), QStringLiteral("$4,100.00"));
    EXPECT_EQ(pages[0].at(QStringLiteral("SSN1")), QStringLiteral("***-**-6701"));
    EXPECT_EQ(pages[0].at(QStringLiteral("Name2")), QStringLiteral(" ROW 2"));
    EXPECT_EQ(pages[0].at(QStringLiteral("BaseWeeks14")), QStringLiteral("14"));
    EXPECT_EQ(pages[0].at(QStringLiteral("BaseWeeks1")), QStringLiteral("01"));
    EXPECT_EQ(pages[1].at(QStringLiteral("PageCount")), QStringLiteral("Page 2 of 2"));
    EXPECT_EQ(pages[1].at(QStringLiteral("Name1")), QStringLiteral(" ROW 41"));
    EXPECT_FALSE(pages[1].count(QStringLiteral("Name2")));
    EXPECT_EQ(WR30PageParams(f, false)[0].at(QStringLiteral("SSN1")),
              QStringLiteral("123-45-6701"));
    EXPECT_EQ(NJBaseWeeks(16), 14);
}

// Print's checks on the operator's entries, one case each.
TEST(NJ927Checks, PrintRefusesWithTheFieldToFocus) {
    struct Case {
        const char* what;
        double paid;
        bool refund;
        const char* plan;
        int privatePlan;
        std::array<int, 3> months;
        const char* message; // nullptr: prints
        const char* field;
    };
    const Case cases[] = {
        {"overpayment without a box",
         101,
         false,
         "S",
         0,
         {2, 2, 2},
         "When there is an overpayment on line 5, You must check the Refund or Credit box.",
         "Refund"},
        {"overpayment to refund", 101, true, "S", 0, {2, 2, 2}, nullptr, nullptr},
        {"overpayment under a dollar", 0.99, false, "S", 0, {2, 2, 2}, nullptr, nullptr},
        {"blank plan",
         0,
         false,
         "",
         0,
         {2, 2, 2},
         "The Disability Plan Type line 12 must not be blank.",
         "DIPlanEmployer"},
        {"private plan without its count",
         0,
         false,
         "P",
         0,
         {2, 2, 2},
         "When the Disability Plan Type line 12 is coded as \"P\". Line 22 must be completed.",
         "PrivatePlanDI"},
        {"more private than paid in month 1",
         0,
         false,
         "P",
         3,
         {2, 0, 0},
         "Line 22 cannot be greater than line 7 Month1",
         "PrivatePlanDI"},
        {"more private than paid in month 2",
         0,
         false,
         "P",
         3,
         {5, 2, 0},
         "Line 22 cannot be greater than line 7 Month2",
         "PrivatePlanDI"},
        {"more private than paid in month 3",
         0,
         false,
         "P",
         3,
         {5, 5, 2},
         "Line 22 cannot be greater than line 7 Month3",
         "PrivatePlanDI"},
        {"private plan within the counts", 0, false, "P", 2, {2, 2, 2}, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        TNJ927 f;
        f.GITMonth = {0, 0, 0};
        f.GITPaid = c.paid;
        f.DIPlanEmployer = QString::fromLatin1(c.plan);
        f.PrivatePlanDI = c.privatePlan;
        f.Month = c.months;
        CalcNJ927(f);
        f.Refund = c.refund;
        const auto problems = NJ927Problems(f);
        if (!c.message) {
            EXPECT_TRUE(problems.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(problems.size(), 1u) << c.what;
        EXPECT_EQ(problems[0].Message, QString::fromLatin1(c.message)) << c.what;
        EXPECT_EQ(problems[0].Field, QString::fromLatin1(c.field)) << c.what;
    }
}

// Print is offered whenever something is due: New Jersey workers exempt
// from its income tax still owe UI and DI contributions.
TEST(NJ927Checks, PrintNeedsAPostedPayrollAndSomethingToReport) {
    struct Case {
        const char* what;
        bool posted, inQuarter;
        double gitWages;
        double rowWages;
        bool blocked;
    };
    const Case cases[] = {
        {"income tax wages", true, true, 500, 500, false},
        {"contributions only", true, true, 0, 500, false},
        {"nothing paid in New Jersey", true, true, 0, 0, true},
        {"unposted payroll", false, true, 500, 500, true},
        {"no payroll in the quarter", true, false, 500, 500, true},
    };
    for (const Case& c : cases) {
        TNJ927 f;
        f.PayrollPosted = c.posted;
        f.PostedInQuarter = c.inQuarter;
        f.GITWages = c.gitWages;
        f.Rows.push_back({QStringLiteral("123-45-6789"), QStringLiteral(" A"), c.rowWages, 1});
        CalcNJ927(f);
        EXPECT_EQ(NJ927PrintBlocked(f).has_value(), c.blocked) << c.what;
    }
}

// Each New Jersey template reads exactly the parameters its fill sets.
TEST(NJTemplates, ReadExactlyTheParametersTheCodeSets) {
    TFormProject project(ShippedForms);
    project.Open();
    TNJ927 f;
    for (int n = 1; n <= WR30RowsPerPage; ++n)
        f.Rows.push_back({QStringLiteral("123-45-6789"), QStringLiteral(" ROW"), 10.0, 13});
    ExpectSameParams(*project.Template(QStringLiteral("FormNJ927")), ParamNames(NJ927Params(f)));
    ExpectSameParams(*project.Template(QStringLiteral("FormWR30")),
                     ParamNames(WR30PageParams(f, false).at(0)));
    TFormPrint fileCopy;
    fileCopy.FormCopy = QStringLiteral("FILE COPY");
    ExpectSameParams(*project.Template(QStringLiteral("FormNJW3")),
                     ParamNames(NJW3Params(TNJW3{}, fileCopy)));
    TNJRateChange r;
    for (int n = 1; n <= NJRateChangeLinesPerPage; ++n)
        r.Lines.push_back({QStringLiteral("E"), 1, 1});
    ExpectSameParams(*project.Template(QStringLiteral("NJUIDIRA")),
                     ParamNames(NJRateChangePageParams(r).at(0)));
}

// The command line on a posted New Jersey quarter: the fields as JSON, the
// pages, the file left byte for byte as it was.
class NJCommands : public NJQuarter {
protected:
    void SetUp() override {
        NJQuarter::SetUp();
        SetFormProjectFile(ShippedForms);
        // PDF stands in as a snapshot: the core tests have no renderer.
        TCommandLine::PageWriter = [](const TPageList& pages, const QString&, const QString& path) {
            pages.SaveSnapshot(path);
        };
    }
    void TearDown() override {
        TCommandLine::PageWriter = nullptr;
        SetFormProjectFile(QString());
        NJQuarter::TearDown();
    }
    struct Result {
        int status;
        QString out, err;
        QJsonObject json() const { return QJsonDocument::fromJson(out.toUtf8()).object(); }
    };
    Result run(const QStringList& args) {
        QString out, err;
        QTextStream o(&out), e(&err);
        TCommandLine cli(o, e);
        const int status = cli.Run(args, program.path());
        o.flush();
        e.flush();
        return {status, out, err};
    }
};

TEST_F(NJCommands, FormsAndReportReadTheFileWithoutChangingIt) {
    for (int m = 1; m <= 3; ++m)
        payMonth(m);
    dm.CloseClientFile();
    const QByteArray before = clientBytes();
    const QString file = clientFile();
    const QString pdf = data.file(QStringLiteral("nj927.pdf"));

    const Result nj927 = run({QStringLiteral("form"), QStringLiteral("nj927"), file,
                              QStringLiteral("--json"), QStringLiteral("--pdf"), pdf});
    ASSERT_EQ(nj927.status, 0) << nj927.err.toStdString();
    const QJsonObject f = nj927.json();
    EXPECT_EQ(f.value(QStringLiteral("UITax")).toDouble(), 1952.30);
    EXPECT_EQ(f.value(QStringLiteral("UIRate")).toDouble(), 0.035);
    EXPECT_EQ(f.value(QStringLiteral("WR30Employees")).toInt(), 2);
    const QJsonArray rows = f.value(QStringLiteral("WR30")).toArray();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1].toObject().value(QStringLiteral("WagesPaid")).toDouble(), 12480.00);
    EXPECT_TRUE(f.value(QStringLiteral("messages")).toArray().isEmpty());
    // The NJ-927 page and one WR-30 page.
    const TPageList pages = TPageList::LoadSnapshot(pdf);
    EXPECT_EQ(pages.Pages.size(), 2u);

    const Result w3 =
        run({QStringLiteral("form"), QStringLiteral("njw3"), file, QStringLiteral("--json")});
    ASSERT_EQ(w3.status, 0) << w3.err.toStdString();
    EXPECT_EQ(w3.json().value(QStringLiteral("TotalEmployees")).toInt(), 2);
    EXPECT_EQ(w3.json().value(QStringLiteral("TotalIncome")).toDouble(),
              3 * 26000.00 + 3 * 4160.00);

    // Ann's quarter: UI 43,300.00 recorded at 3.075 %, now at 3.5 %.
    const Result rate =
        run({QStringLiteral("nj-rate-change"), file, QStringLiteral("--ui"), QStringLiteral("3.5"),
             QStringLiteral("--di"), QStringLiteral("0.4"), QStringLiteral("--json")});
    ASSERT_EQ(rate.status, 0) << rate.err.toStdString();
    const QJsonArray lines = rate.json().value(QStringLiteral("lines")).toArray();
    ASSERT_EQ(lines.size(), 2);
    // 43,300.00 x (3.5 - 3.075) % = 184.025: 1,515.50 - 1,331.48 = 184.02.
    EXPECT_NEAR(lines[0].toObject().value(QStringLiteral("UIAdjt")).toDouble(), 184.02, 1e-9);
    // 43,300.00 x (0.4 - 0.5) % = -43.30.
    EXPECT_NEAR(lines[0].toObject().value(QStringLiteral("DIAdjt")).toDouble(), -43.30, 1e-9);

    EXPECT_EQ(clientBytes(), before);
}

TEST_F(NJCommands, RefusalsSayWhyAndExitNonZero) {
    dm.CloseClientFile();
    const QString file = clientFile();
    const Result empty =
        run({QStringLiteral("form"), QStringLiteral("nj927"), file, QStringLiteral("--json")});
    EXPECT_NE(empty.status, 0);
    EXPECT_TRUE(empty.out.isEmpty());
    EXPECT_TRUE(empty.err.contains(QStringLiteral("No payroll has been posted in this quarter")));

    for (const QStringList& rates : {QStringList{QStringLiteral("--ui"), QStringLiteral("3.5")},
                                     QStringList{QStringLiteral("--ui"), QStringLiteral("-1"),
                                                 QStringLiteral("--di"), QStringLiteral("1")},
                                     QStringList{QStringLiteral("--ui"), QStringLiteral("123"),
                                                 QStringLiteral("--di"), QStringLiteral("1")}}) {
        const Result r = run(QStringList{QStringLiteral("nj-rate-change"), file} + rates);
        EXPECT_NE(r.status, 0) << rates.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
}

} // namespace
