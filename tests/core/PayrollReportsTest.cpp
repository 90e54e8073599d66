// The payroll reports of the report date/period window over a posted
// scenario kept in tests/data/reports/<case>/: the client files (.P25 and
// .C25) and one expected page list (<report>.txt, the snapshot text) per
// report. Every case folder must hold the expected file of every report; run
// with --reference (or TALLYRA_REFERENCE=1) to write them again, and the
// client files too when a case has none, then review the diff.
#include "PayrollFixture.h"

#include "common/Exceptions.h"
#include "common/StateTable.h"
#include "processing/AutomaticProcessing.h"
#include "processing/Posting.h"
#include "reports/HistoryReports.h"
#include "reports/PayrollReports.h"
#include "reports/TFormProject.h"
#include "reports/TPageList.h"
#include "reports/TextWidth.h"
#include "shell/TCommandLine.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace {

const QString CasesFolder = QStringLiteral(TALLYRA_TEST_DATA "/reports/");
const QString ReportDate = QStringLiteral("03/31/2025");

struct Variant {
    const char* file; // expected file name without ".txt"
    int kind;
    const char* state = "";
    const char* description = "";
};

// Every report of the window; the state report for each state of the scenario.
const Variant Variants[] = {
    {"roster", 0},
    {"journal-current", 1},
    {"detail-month", 2},
    {"journal-month", 3},
    {"detail-quarter", 4, "", "First quarter 2025, weeks 1 to 12"},
    {"journal-quarter", 5},
    {"detail-year", 6},
    {"journal-year", 7},
    {"state-PA", 8, "PA"},
    {"state-NJ", 8, "NJ"},
    {"department-current", 9},
    {"department-month", 10},
    {"department-quarter", 11},
    {"department-year", 12},
};

// The reports over the saved pay periods (January and February are posted).
struct HistoryVariant {
    const char* file;
    THistoryRequest request;
};

const HistoryVariant HistoryVariants[] = {
    {"register", {THistoryReport::Register, 1, 2}},
    {"register-february", {THistoryReport::Register, 2, 2, 0, "February payroll, week 6"}},
    {"custom", {THistoryReport::Custom, 1, 2}},
    {"custom-journal",
     {THistoryReport::CustomJournal, 1, 2, 0, "January and February", "Winter payrolls"}},
    {"prior-statements", {THistoryReport::PriorStatements, 2, 2}},
    {"prior-condensed", {THistoryReport::PriorCondensed, 1, 1}},
    {"prior-journal", {THistoryReport::PriorJournal, 1, 1}},
    {"individual-statements", {THistoryReport::IndividualStatements, 1, 2, 1}},
    {"individual-journal", {THistoryReport::IndividualJournal, 1, 2, 3}},
    {"labels", {THistoryReport::Labels}},
};

TReportRequest RequestOf(const Variant& v) {
    TReportRequest r;
    r.Kind = v.kind;
    r.Date = ReportDate;
    r.Description = QString::fromLatin1(v.description);
    if (*v.state)
        r.StateNumber = StateIndex(QString::fromLatin1(v.state)) + 1;
    return r;
}

bool ReferenceMode() {
    return qEnvironmentVariableIsSet("TALLYRA_REFERENCE");
}

// Opens a case's client file, or builds the scenario first when writing
// references for a case that has none.
class ReportCase : public PayrollFixture {
protected:
    // The condensed statements draw from the program's form project.
    void SetUp() override {
        PayrollFixture::SetUp();
        SetFormProjectFile(QStringLiteral(TALLYRA_BIN_DIR "/TAXFORMS.RAV"));
    }
    void TearDown() override {
        SetFormProjectFile(QString());
        PayrollFixture::TearDown();
    }

    void open(const QString& folder) {
        const QString p25 = folder + QStringLiteral("/client.P25");
        const QString c25 = folder + QStringLiteral("/client.C25");
        if (!QFile::exists(p25) && ReferenceMode()) {
            buildScenario();
            dm.CloseClientFile();
            QDir().mkpath(folder);
            ASSERT_TRUE(QFile::copy(clientFile(), p25));
            ASSERT_TRUE(QFile::copy(companyFile(), c25));
        } else {
            dm.CloseClientFile();
        }
        ASSERT_TRUE(QFile::exists(p25)) << "no client file in " << folder.toStdString();
        for (const auto& [from, to] : {std::pair{p25, clientFile()}, {c25, companyFile()}}) {
            QFile::remove(to);
            ASSERT_TRUE(QFile::copy(from, to));
            QFile(to).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        }
        ASSERT_TRUE(dm.OpenClientFile(clientFile()));
    }

    TReportData build(const Variant& v) { return BuildReport(dm, RequestOf(v)); }

    TPageList pages(const Variant& v) {
        TPageList list;
        PrintReport(build(v), dm.Company, RequestOf(v), list);
        return list;
    }

    TReportData build(const HistoryVariant& v) { return BuildHistoryReport(dm, v.request); }

    TPageList pages(const HistoryVariant& v) {
        TPageList list;
        PrintHistoryReport(dm, build(v), v.request, list);
        return list;
    }

    // The posted first quarter of a small employer: two departments (and a
    // "sales" that is not "Sales"), Pennsylvania and New Jersey, union dues
    // as a user-defined deduction, an employee who left in January, one
    // hired too late to be paid, and the March payroll processed but not yet
    // posted.
    void buildScenario() {
        TCompanyRec& co = dm.Company;
        co.set(Co::Name, QStringLiteral("Harbor Point Supply"));
        co.set(Co::TradeName, QStringLiteral("Dockside, \"The Annex\""));
        co.set(Co::UserDeduct1, QStringLiteral("Union dues, local 5"));
        co.set(Co::IncludeTips, true);
        dm.RSCompany.PostRec();
        struct Hire {
            const char *first, *last, *full, *state, *dept, *ssn;
            char gender;
            double rate, overtime;
            const char* hired;
        };
        const Hire hires[] = {
            {"Ann", "Able", "Ann Able", "PA", "Sales", "212-45-6701", 'F', 20, 0, "01/01/2020"},
            {"Jo \"JJ\"", "Doe, Smith", "Jo \"JJ\" Doe, Smith", "NJ", "Sales", "212-45-6702", 'M',
             25, 2, "01/01/2020"},
            {"Cal", "Cole", "Cal Cole", "PA", "Warehouse", "212-45-6703", 'M', 18.5, 3,
             "01/01/2020"},
            {"Dee", "Dunn", "Dee Dunn", "NJ", "Warehouse", "212-45-6704", 'F', 19, 0, "01/01/2020"},
            {"Eve", "Ezra", "Eve Ezra", "PA", "sales", "212-45-6705", 'F', 22, 0, "01/01/2020"},
            {"Gus", "Gray", "Gus Gray", "PA", "Warehouse", "212-45-6706", 0, 17, 0, "12/01/2025"},
        };
        int n = 0;
        for (const Hire& h : hires) {
            const int record = hire(++n, h.full, Biweekly, h.rate, 40, h.state);
            TEmployeeRec& e = employee(record);
            e.set(Emp::FirstName, QString::fromLatin1(h.first));
            e.set(Emp::LastName, QString::fromLatin1(h.last));
            e.set(Emp::Department, QString::fromLatin1(h.dept));
            e.set(Emp::SocSecNum, QString::fromLatin1(h.ssn));
            e.set(Emp::Gender, char16_t(h.gender));
            e.set(Emp::StdOverTime, h.overtime);
            e.set(Emp::OverTimeRate, h.rate * 1.5);
            e.set(Emp::DateHired, QString::fromLatin1(h.hired));
            e.set(Emp::BaseWeeks, 13);
            if (n == 2)
                e.set(Emp::RUserDeduct1, 15.0);
            if (n == 1)
                e.set(Emp::Plan401kPct, 5.0);
            dm.RSEmployee.PostRec();
        }
        setPeriod("01/06/2025", "01/19/2025", "01/24/2025", 1001);
        ASSERT_EQ(ProcessAutomatic(dm), 5);
        ASSERT_TRUE(PostPayroll(dm, settings, nullptr, nullptr));
        CloseMonth(dm);
        // Dee Dunn left at the end of January.
        employee(4).set(Emp::DateResigned, QStringLiteral("01/31/2025"));
        dm.RSEmployee.PostRec();
        setPeriod("02/03/2025", "02/16/2025", "02/21/2025", 1006, Biweekly);
        ASSERT_EQ(ProcessAutomatic(dm), 4);
        ASSERT_TRUE(PostPayroll(dm, settings, nullptr, nullptr));
        co.set(Co::F940TCRAmount, 12.60);
        dm.RSCompany.PostRec();
        setPeriod("03/03/2025", "03/16/2025", "03/21/2025", 1010, Biweekly);
        ASSERT_EQ(ProcessAutomatic(dm), 4);
    }
};

QStringList CaseFolders() {
    QStringList folders;
    for (const QString& name : QDir(CasesFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        folders << CasesFolder + name;
    return folders;
}

TEST_F(ReportCase, EveryReportPrintsItsExpectedPages) {
    const QStringList folders = CaseFolders();
    ASSERT_FALSE(folders.isEmpty()) << "no case folders in " << CasesFolder.toStdString();
    for (const QString& folder : folders) {
        SCOPED_TRACE(folder.toStdString());
        open(folder);
        QStringList expected{QStringLiteral("client.P25"), QStringLiteral("client.C25")};
        std::vector<std::pair<const char*, std::function<TPageList()>>> reports;
        for (const Variant& v : Variants)
            reports.emplace_back(v.file, [&, v] { return pages(v); });
        for (const HistoryVariant& v : HistoryVariants)
            reports.emplace_back(v.file, [&, v] { return pages(v); });
        for (const auto& [name, print] : reports) {
            const QString file =
                folder + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".txt");
            expected << QFileInfo(file).fileName();
            const QByteArray actual = print().ToSnapshot();
            if (ReferenceMode()) {
                QFile f(file);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(actual);
                continue;
            }
            ASSERT_TRUE(QFile::exists(file))
                << "no expected file " << file.toStdString() << "; run with --reference";
            // The first line that differs says more than two whole reports.
            const QList<QByteArray> want = TempFolder::read(file).split('\n');
            const QList<QByteArray> got = actual.split('\n');
            for (qsizetype i = 0; i < std::max(want.size(), got.size()); ++i)
                if (want.value(i) != got.value(i)) {
                    ADD_FAILURE() << name << ".txt line " << i + 1 << ": expected \""
                                  << want.value(i).toStdString() << "\", got \""
                                  << got.value(i).toStdString() << "\"";
                    break;
                }
        }
        // A file no report writes any more would go on passing unread.
        for (const QString& name : QDir(folder).entryList(QDir::Files))
            EXPECT_TRUE(expected.contains(name)) << "unexpected file " << name.toStdString();
    }
}

// Sums of the rows of a table by the value of a key column (the Field of
// detail rows), over the rows `take` accepts.
std::map<QString, double> SumByField(const TReportTable& t,
                                     const std::function<bool(const TReportRow&)>& take) {
    std::map<QString, double> sums;
    const size_t field = t.Column(QStringLiteral("Field"));
    const size_t amount = t.Column(QStringLiteral("Amount"));
    for (const TReportRow& row : t.Rows)
        if (take(row))
            sums[row[field].Text] += row[amount].Value;
    return sums;
}

void ExpectSameSums(const std::map<QString, double>& actual,
                    const std::map<QString, double>& expected, const char* what) {
    std::map<QString, double> all = expected;
    all.insert(actual.begin(), actual.end());
    for (const auto& [key, unused] : all) {
        const auto a = actual.find(key);
        const auto e = expected.find(key);
        EXPECT_NEAR(a == actual.end() ? 0 : a->second, e == expected.end() ? 0 : e->second, 0.001)
            << what << ": " << key.toStdString();
    }
}

struct Identity {
    const char* name;
    std::vector<const char*> variants;
    std::function<void(const TReportData&)> holds;
};

const Identity Identities[] = {
    {"journal totals are the sums of its lines",
     {"journal-current", "journal-month", "journal-quarter", "journal-year"},
     [](const TReportData& d) {
         const TReportTable& t = d.Tables.at(0);
         ASSERT_GE(t.Rows.size(), 2u);
         ASSERT_EQ(t.Rows.back().Kind, TRowKind::Total);
         for (size_t c = 2; c < t.Columns.size(); ++c) {
             double sum = 0;
             for (size_t r = 0; r + 1 < t.Rows.size(); ++r)
                 sum += t.Rows[r][c].Value;
             EXPECT_NEAR(t.Rows.back()[c].Value, sum, 0.001) << t.Columns[c].Key.toStdString();
         }
         // Net pay is what is left of gross pay after the deductions.
         const TReportRow& total = t.Rows.back();
         EXPECT_NEAR(total[t.Column(QStringLiteral("GrossWages"))].Value -
                         total[t.Column(QStringLiteral("TotalDeduct"))].Value,
                     total[t.Column(QStringLiteral("NetPay"))].Value, 0.001);
     }},
    {"the detailed report's summary adds up its employee pages",
     {"detail-month", "detail-quarter", "detail-year"},
     [](const TReportData& d) {
         ASSERT_EQ(d.Tables.size(), 2u);
         const TReportTable& pages = d.Tables[0];
         std::map<QString, double> employees =
             SumByField(pages, [](const TReportRow&) { return true; });
         std::map<QString, double> summary = SumByField(
             d.Tables[1], [](const TReportRow& r) { return r[1].Text != "EmployeesPrinted"; });
         // The year's credit reduction is the company's, on no employee's page.
         if (summary.count(QStringLiteral("F940TCRAmount"))) {
             employees[QStringLiteral("TotalLib")] += summary[QStringLiteral("F940TCRAmount")];
             employees[QStringLiteral("F940TCRAmount")] = summary[QStringLiteral("F940TCRAmount")];
         }
         ExpectSameSums(summary, employees, "summary");
         std::set<double> numbers;
         for (const TReportRow& r : pages.Rows)
             numbers.insert(r[1].Value);
         EXPECT_EQ(d.Tables[1].Rows.back()[3].Value, double(numbers.size()));
         EXPECT_NEAR(summary[QStringLiteral("GrossWages")] - summary[QStringLiteral("TotalDeduct")],
                     summary[QStringLiteral("NetPay")], 0.001);
     }},
    {"the state's wage list adds up to its quarter totals",
     {"state-PA", "state-NJ"},
     [](const TReportData& d) {
         const TReportTable& totals = d.Tables.at(0);
         const TReportTable& list = d.Tables.at(1);
         double wages = 0;
         for (const TReportRow& r : list.Rows)
             wages += r[2].Value;
         EXPECT_NEAR(totals.Rows[0][2].Value, wages, 0.001);
         EXPECT_EQ(totals.Rows[5][2].Value, double(list.Rows.size()));
         EXPECT_GT(list.Rows.size(), 0u);
         EXPECT_NEAR(totals.Rows[12][2].Value, totals.Rows[8][2].Value + totals.Rows[11][2].Value,
                     0.001);
     }},
};

TEST_F(ReportCase, SumIdentitiesHold) {
    for (const QString& folder : CaseFolders()) {
        open(folder);
        for (const Identity& identity : Identities)
            for (const char* name : identity.variants)
                for (const Variant& v : Variants)
                    if (QLatin1String(v.file) == QLatin1String(name)) {
                        SCOPED_TRACE(folder.toStdString() + ": " + identity.name + ": " + name);
                        identity.holds(build(v));
                    }
    }
}

// The departments of a slot add up to the company: each department sums its
// own employees, the detailed summary all of them.
TEST_F(ReportCase, DepartmentsAddUpToTheDetailedSummary) {
    for (const QString& folder : CaseFolders()) {
        open(folder);
        for (const auto& [department, detail] :
             {std::pair{"department-month", "detail-month"}, {"department-year", "detail-year"}}) {
            SCOPED_TRACE(department);
            auto find = [](const char* file) {
                return *std::find_if(
                    std::begin(Variants), std::end(Variants),
                    [&](const Variant& v) { return QLatin1String(v.file) == QLatin1String(file); });
            };
            const TReportData d = build(find(department));
            const TReportData s = build(find(detail));
            auto summary = SumByField(s.Tables.at(1), [](const TReportRow& r) {
                return r[1].Text != "EmployeesPrinted" && r[1].Text != "F940TCRAmount";
            });
            // The year's credit reduction is no department's.
            for (const auto& [key, value] : SumByField(s.Tables.at(1), [](const TReportRow& r) {
                     return r[1].Text == "F940TCRAmount";
                 }))
                summary[QStringLiteral("TotalLib")] -= value;
            ExpectSameSums(SumByField(d.Tables.at(0), [](const TReportRow&) { return true; }),
                           summary, "departments");
        }
    }
}

} // namespace

namespace {

const Variant& VariantNamed(const char* file) {
    return *std::find_if(std::begin(Variants), std::end(Variants), [&](const Variant& v) {
        return QLatin1String(v.file) == QLatin1String(file);
    });
}

// The row of a table whose column `key` reads `text`.
const TReportRow& RowWhere(const TReportTable& t, const QString& key, const QString& text) {
    const size_t c = t.Column(key);
    const auto it = std::find_if(t.Rows.begin(), t.Rows.end(),
                                 [&](const TReportRow& r) { return r[c].Printed() == text; });
    if (it == t.Rows.end())
        throw std::out_of_range("no row " + text.toStdString());
    return *it;
}

const HistoryVariant& HistoryNamed(const char* file) {
    return *std::find_if(
        std::begin(HistoryVariants), std::end(HistoryVariants),
        [&](const HistoryVariant& v) { return QLatin1String(v.file) == QLatin1String(file); });
}

// The amounts of a ledger or journal row by column key, from the first amount column.
std::map<QString, double> AmountsOf(const TReportTable& t, const TReportRow& row) {
    std::map<QString, double> amounts;
    for (size_t c = t.Column(QStringLiteral("GrossWages")); c < t.Columns.size(); ++c)
        amounts[t.Columns[c].Key] = row[c].Value;
    return amounts;
}

// The reports over the saved periods against what posting added up: the
// scenario's year to date holds exactly the two saved periods (the March
// payroll is not posted), so every range over both must agree with it.
TEST_F(ReportCase, HistoryIdentitiesHold) {
    open(CasesFolder + QStringLiteral("posted-quarter"));
    ASSERT_EQ(dm.Company.get(Co::PPPCount), 2);
    // Each employee's year-to-date journal amounts, by name.
    std::map<QString, std::map<QString, double>> yearToDate;
    const TReportData journalYear = build(VariantNamed("journal-year"));
    const TReportTable& jy = journalYear.Tables[0];
    for (const TReportRow& r : jy.Rows)
        yearToDate[r[0].Text] = AmountsOf(jy, r);

    {
        SCOPED_TRACE("register: per-employee sums are the year to date, totals the column sums");
        const TReportData d = build(HistoryNamed("register"));
        const TReportTable& t = d.Tables[0];
        std::map<QString, std::map<QString, double>> perEmployee;
        std::map<QString, double> columns;
        for (const TReportRow& r : t.Rows) {
            if (r.Kind == TRowKind::Total)
                continue;
            for (const auto& [key, value] : AmountsOf(t, r)) {
                perEmployee[r[0].Text][key] += value;
                columns[key] += value;
            }
        }
        yearToDate.erase(QStringLiteral("Totals"));
        ASSERT_EQ(perEmployee.size(), yearToDate.size());
        for (const auto& [name, amounts] : yearToDate)
            ExpectSameSums(perEmployee[name], amounts, name.toUtf8().constData());
        ExpectSameSums(AmountsOf(t, t.Rows.back()), columns, "register totals");
        // Dee Dunn was paid once, the four others twice: one line each time.
        EXPECT_EQ(t.Rows.size(), 9u + 1u);
    }
    {
        SCOPED_TRACE("custom journal over both periods is the year-to-date journal");
        const TReportData d = build(HistoryNamed("custom-journal"));
        const TReportTable& t = d.Tables[0];
        ASSERT_EQ(t.Rows.size(), jy.Rows.size());
        for (size_t r = 0; r < t.Rows.size(); ++r)
            for (size_t c = 0; c < t.Columns.size(); ++c)
                EXPECT_EQ(t.Rows[r][c].Printed(), jy.Rows[r][c].Printed())
                    << "row " << r << " " << t.Columns[c].Key.toStdString();
    }
    {
        SCOPED_TRACE("custom standard over both periods is the year-to-date detailed report");
        const TReportData custom = build(HistoryNamed("custom"));
        const TReportData year = build(VariantNamed("detail-year"));
        ASSERT_EQ(custom.Tables.size(), 2u);
        auto byEmployee = [](const TReportTable& t) {
            std::map<QString, double> sums;
            for (const TReportRow& r : t.Rows)
                sums[r[1].Printed() + QLatin1Char('/') + r[4].Text] += r[6].Value;
            return sums;
        };
        ExpectSameSums(byEmployee(custom.Tables[0]), byEmployee(year.Tables[0]), "employee pages");
        auto summary = [](const TReportTable& t) {
            return SumByField(t, [](const TReportRow&) { return true; });
        };
        std::map<QString, double> expected = summary(year.Tables[1]);
        // The credit reduction is the year's, not the pay periods'.
        expected[QStringLiteral("TotalLib")] -= expected[QStringLiteral("F940TCRAmount")];
        expected.erase(QStringLiteral("F940TCRAmount"));
        ExpectSameSums(summary(custom.Tables[1]), expected, "summary");
    }
    {
        SCOPED_TRACE("the individual journal of both periods totals the employee's year");
        const TReportData d = build(HistoryNamed("individual-journal"));
        const TReportTable& t = d.Tables[0];
        EXPECT_EQ(d.PeriodLine, QStringLiteral("Employee: Cal Cole"));
        ExpectSameSums(AmountsOf(t, t.Rows.back()), yearToDate[QStringLiteral("Cal Cole")],
                       "Cal Cole");
    }
    {
        SCOPED_TRACE("the prior journals of the two periods add up to the register");
        std::map<QString, double> periods;
        for (int k : {1, 2}) {
            const TReportData d = BuildHistoryReport(dm, {THistoryReport::PriorJournal, k, k});
            for (const auto& [key, value] : AmountsOf(d.Tables[0], d.Tables[0].Rows.back()))
                periods[key] += value;
        }
        const TReportData reg = build(HistoryNamed("register"));
        ExpectSameSums(periods, AmountsOf(reg.Tables[0], reg.Tables[0].Rows.back()), "periods");
    }
}

// Figures of the reprints worked by hand: Ann Able earns 80 h x $20 =
// 1,600.00 a period, so her statement of the second period shows 1,600.00
// this period and 3,200.00 for the year, at 20.000000 an hour; the register
// numbers the checks as they were written (1001.. and 1006..).
TEST_F(ReportCase, ReprintsShowTheSavedPeriodsFigures) {
    open(CasesFolder + QStringLiteral("posted-quarter"));
    const TPageList statements = pages(HistoryNamed("individual-statements"));
    ASSERT_EQ(statements.Pages.size(), 1u);
    const QString text = statements.PageText(0);
    EXPECT_EQ(text.count(QStringLiteral("Earnings Statement\n")), 2);
    EXPECT_TRUE(text.contains(QStringLiteral("Marital Status:")));
    EXPECT_TRUE(text.contains(QStringLiteral("Pay Date:\n02/21/2025\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("20.000000\n80.000000\n1,600.00\n3,200.00\n")))
        << text.toStdString();

    const TReportData reg = build(HistoryNamed("register"));
    const TReportTable& t = reg.Tables[0];
    EXPECT_EQ(t.Rows[0][0].Printed(), QStringLiteral("Ann Able"));
    EXPECT_EQ(t.Rows[0][1].Printed(), QStringLiteral("01/24/2025"));
    EXPECT_EQ(t.Rows[0][2].Printed(), QStringLiteral("1001"));
    EXPECT_EQ(t.Rows[0][3].Printed(), QStringLiteral("1,600.00"));
    EXPECT_EQ(reg.PeriodLine, QStringLiteral("For the Pay Period 01/06/2025 to 02/16/2025"));
    // Period by period: all of January's lines come before February's.
    EXPECT_EQ(t.Rows[5][1].Printed(), QStringLiteral("02/21/2025"));
    EXPECT_EQ(t.Rows[4][1].Printed(), QStringLiteral("01/24/2025"));
}

// On every ledger line each text ends before the next begins, and the
// dates and numbers are drawn whole (smaller if need be, never cut).
TEST_F(ReportCase, LedgerLinesNeverRunIntoTheNextColumn) {
    open(CasesFolder + QStringLiteral("posted-quarter"));
    for (const char* name : {"register", "prior-journal", "individual-journal"}) {
        SCOPED_TRACE(name);
        const TPageList list = pages(HistoryNamed(name));
        std::map<double, std::vector<std::pair<double, double>>> lines; // by baseline
        for (const TPageItem& it : list.Pages[0].Items) {
            if (it.kind != TPageItem::Kind::Text || it.Y1 < 1.65)
                continue;
            const double w = TextWidth(it.Font, it.Text);
            lines[it.Y1].emplace_back(it.Align == TAlign::Right ? it.X1 - w : it.X1,
                                      it.Align == TAlign::Right ? it.X1 : it.X1 + w);
            if (it.Text.contains(QLatin1Char('/')) && !it.Text.contains(QStringLiteral(" to ")))
                EXPECT_EQ(it.Text.size(), 10) << it.Text.toStdString();
        }
        ASSERT_FALSE(lines.empty());
        for (auto& [y, spans] : lines) {
            std::sort(spans.begin(), spans.end());
            for (size_t i = 1; i < spans.size(); ++i)
                EXPECT_LT(spans[i - 1].second, spans[i].first) << "line at " << y << ", text " << i;
        }
    }
}

// Figures worked by hand from the scenario: 80 hours every two weeks, Ann
// Able at $20 (2 posted periods in the year), Cal Cole at $18.50 with 6 hours
// of overtime at $27.75 every period.
TEST_F(ReportCase, FiguresAgreeWithHandWorkedPay) {
    open(CasesFolder + QStringLiteral("posted-quarter"));
    const TReportData year = build(VariantNamed("journal-year"));
    const TReportTable& j = year.Tables[0];
    const TReportRow& ann = RowWhere(j, QStringLiteral("FullName"), QStringLiteral("Ann Able"));
    EXPECT_EQ(ann[j.Column(QStringLiteral("GrossWages"))].Printed(), QStringLiteral("3,200.00"));
    EXPECT_EQ(ann[j.Column(QStringLiteral("FICATax"))].Printed(), QStringLiteral("198.40"));
    EXPECT_EQ(ann[j.Column(QStringLiteral("MedicareTax"))].Printed(), QStringLiteral("46.40"));
    EXPECT_EQ(ann[1].Printed(), QStringLiteral("***6701"));
    const TReportRow& cal = RowWhere(j, QStringLiteral("FullName"), QStringLiteral("Cal Cole"));
    EXPECT_EQ(cal[j.Column(QStringLiteral("GrossWages"))].Printed(), QStringLiteral("3,293.00"));

    // The current journal shows the unposted March payroll with its checks.
    const TReportData current = build(VariantNamed("journal-current"));
    const TReportTable& c = current.Tables[0];
    EXPECT_EQ(current.PeriodLine,
              QStringLiteral("For the Pay Period: 03/03/2025 to 03/16/2025, Pay Date: 03/21/2025"));
    EXPECT_EQ(c.Rows.size(), 5u); // four paid and the totals
    EXPECT_EQ(RowWhere(c, QStringLiteral("FullName"), QStringLiteral("Ann Able"))[1].Printed(),
              QStringLiteral("1010"));
    EXPECT_TRUE(current.Messages.isEmpty());
    EXPECT_EQ(build(VariantNamed("detail-year")).Messages.size(), 1);
}

TEST_F(ReportCase, DetailPagesListTheEmployeesNonZeroTotals) {
    open(CasesFolder + QStringLiteral("posted-quarter"));
    const TReportData d = build(VariantNamed("detail-year"));
    const TReportTable& t = d.Tables[0];
    auto line = [&](const char* employee, const char* field) -> QString {
        for (const TReportRow& r : t.Rows)
            if (r[0].Text.simplified() == QLatin1String(employee) &&
                r[4].Text == QLatin1String(field))
                return r[5].Printed() + QLatin1Char('|') + r[6].Printed();
        return QString();
    };
    EXPECT_EQ(line("Ann Able", "Wages"), QStringLiteral("Regular wages|3,200.00"));
    EXPECT_EQ(line("Ann Able", "HoursPaid"), QStringLiteral("Hours paid|160.000000"));
    EXPECT_EQ(line("Ann Able", "Plan401k"), QStringLiteral("Contributions to 401(k) plan|160.00"));
    EXPECT_EQ(line("Ann Able", "StateTax").left(20), QStringLiteral("PA state income tax|"));
    EXPECT_EQ(line("Ann Able", "OverTimePay"), QString()); // zero: not printed
    EXPECT_EQ(line("Jo \"JJ\" Doe, Smith", "UserDeduct1"),
              QStringLiteral("Union dues, local 5|30.00"));
    // Dee Dunn was paid in January only; Gus Gray never: no page.
    EXPECT_FALSE(line("Dee Dunn", "GrossWages").isEmpty());
    EXPECT_TRUE(line("Gus Gray", "GrossWages").isEmpty());
    // The year's summary carries the credit reduction; the quarter's never.
    EXPECT_EQ(RowWhere(d.Tables[1], QStringLiteral("Field"), QStringLiteral("F940TCRAmount"))[3]
                  .Printed(),
              QStringLiteral("12.60"));
    const TReportData q = build(VariantNamed("detail-quarter"));
    EXPECT_THROW(RowWhere(q.Tables[1], QStringLiteral("Field"), QStringLiteral("F940TCRAmount")),
                 std::out_of_range);
    EXPECT_EQ(q.PeriodLine, QStringLiteral("First quarter 2025, weeks 1 to 12"));
    EXPECT_EQ(build(VariantNamed("detail-month")).PeriodLine,
              QStringLiteral("As of March 31, 2025"));
}

TEST_F(ReportCase, RosterSaysNotApplicableForWhatIsNotKnown) {
    open(CasesFolder + QStringLiteral("posted-quarter"));
    const TReportData roster = build(VariantNamed("roster"));
    const TReportTable& t = roster.Tables[0];
    ASSERT_EQ(t.Rows.size(), 6u);
    const TReportRow& gus = t.Rows[5];
    EXPECT_EQ(gus[t.Column(QStringLiteral("Gender"))].Printed(), QStringLiteral("N/A"));
    EXPECT_EQ(gus[t.Column(QStringLiteral("DateOfBirth"))].Printed(), QStringLiteral("N/A"));
    EXPECT_EQ(gus[t.Column(QStringLiteral("DateHired"))].Printed(), QStringLiteral("12/01/2025"));
    EXPECT_EQ(t.Rows[0][t.Column(QStringLiteral("Gender"))].Printed(), QStringLiteral("Female"));
    EXPECT_EQ(t.Rows[0][t.Column(QStringLiteral("RegularRate"))].Printed(),
              QStringLiteral("20.000000"));
}

TEST_F(ReportCase, DepartmentsAreExactNamesEachOnItsOwnPages) {
    open(CasesFolder + QStringLiteral("posted-quarter"));
    const TReportData d = build(VariantNamed("department-current"));
    QStringList names;
    for (const TReportRow& r : d.Tables[0].Rows)
        if (names.isEmpty() || names.back() != r[0].Text)
            names << r[0].Text;
    EXPECT_EQ(names, (QStringList{"Sales", "Warehouse", "sales"}));
    // The current period's time comes from the hours entered, which posting
    // has not yet turned into paid time.
    auto warehouse = [&](const char* field) {
        for (const TReportRow& r : d.Tables[0].Rows)
            if (r[0].Text == QLatin1String("Warehouse") && r[2].Text == QLatin1String(field))
                return r[4].Printed();
        return QString();
    };
    EXPECT_EQ(warehouse("HoursPaid"), QStringLiteral("80.000000"));
    EXPECT_EQ(warehouse("OverTimePaid"), QStringLiteral("6.000000"));
    TPageList list = pages(VariantNamed("department-current"));
    ASSERT_EQ(list.Pages.size(), 3u);
    EXPECT_TRUE(list.PageText(2).contains(QStringLiteral("Department name: sales\n")));
    EXPECT_TRUE(list.PageText(2).contains(QStringLiteral("Page 3 of 3\n")));
}

// A journal page holds 48 lines: the 48th ends the page, and the totals
// follow on a page of their own under the heading.
TEST(PayrollJournal, FortyEightLinesFillAPage) {
    TReportData d;
    d.Name = QStringLiteral("Year-to-Date Payroll Journal");
    TReportTable& t = d.Tables.emplace_back();
    t.Columns.push_back({QStringLiteral("FullName"), QStringLiteral("Employee name")});
    t.Columns.push_back({QStringLiteral("SocSecNum"), QStringLiteral("Soc. Sec. number")});
    for (int i = 0; i < 17; ++i)
        t.Columns.push_back({QStringLiteral("A%1").arg(i), QStringLiteral("A%1").arg(i)});
    for (int n = 0; n < 48; ++n) {
        TReportRow& r = t.AddRow();
        r.Cells[0] = TReportCell::Str(QStringLiteral("Employee %1").arg(n));
        for (size_t c = 2; c < r.Cells.size(); ++c)
            r.Cells[c] = TReportCell::Number(1);
    }
    TReportRow& total = t.AddRow(TRowKind::Total);
    total.Cells[0] = TReportCell::Str(QStringLiteral("Totals"));
    for (size_t c = 2; c < total.Cells.size(); ++c)
        total.Cells[c] = TReportCell::Number(48);
    TReportRequest request;
    request.Kind = 7;
    TPageList list;
    PrintReport(d, TCompanyRec(), request, list);
    ASSERT_EQ(list.Pages.size(), 2u);
    EXPECT_TRUE(list.Landscape());
    EXPECT_TRUE(list.PageText(0).contains(QStringLiteral("Employee 47\n")));
    EXPECT_FALSE(list.PageText(0).contains(QStringLiteral("Totals")));
    const QString second = list.PageText(1);
    EXPECT_TRUE(second.contains(QStringLiteral("Page 2 of 2\n")));
    EXPECT_TRUE(second.contains(QStringLiteral("Totals\n48.00\n")));
    EXPECT_FALSE(second.contains(QStringLiteral("Employee 0\n")));
}

// A wide amount is drawn smaller rather than into the next column, a long
// name is cut before the number column.
TEST(PayrollJournal, NothingRunsIntoTheNextColumn) {
    TReportData d;
    TReportTable& t = d.Tables.emplace_back();
    t.Columns.push_back({QStringLiteral("FullName"), QStringLiteral("Employee name")});
    t.Columns.push_back({QStringLiteral("SocSecNum"), QStringLiteral("Soc. Sec. number")});
    for (int i = 0; i < 17; ++i)
        t.Columns.push_back({QStringLiteral("A%1").arg(i), QStringLiteral("A%1").arg(i)});
    TReportRow& r = t.AddRow();
    r.Cells[0] = TReportCell::Str(QStringLiteral("Bartholomew Maximilian Featherstonehaugh III"));
    r.Cells[1] = TReportCell::Str(QStringLiteral("***6789"));
    for (size_t c = 2; c < r.Cells.size(); ++c)
        r.Cells[c] = TReportCell::Number(1234567.89);
    t.Rows.push_back(r);
    t.Rows.back().Kind = TRowKind::Total;
    TReportRequest request;
    request.Kind = 7;
    TPageList list;
    PrintReport(d, TCompanyRec(), request, list);
    // Every text of a line ends before the next one starts.
    std::vector<std::pair<double, double>> spans; // of the employee's line
    for (const TPageItem& it : list.Pages[0].Items) {
        if (it.kind != TPageItem::Kind::Text || it.Y1 < 1.6 || it.Y1 > 1.8)
            continue;
        const double w = TextWidth(it.Font, it.Text);
        spans.emplace_back(it.Align == TAlign::Right ? it.X1 - w : it.X1,
                           it.Align == TAlign::Right ? it.X1 : it.X1 + w);
        if (it.Text.contains(QLatin1Char('.')))
            EXPECT_EQ(it.Text, QStringLiteral("1,234,567.89")); // never a digit lost
    }
    std::sort(spans.begin(), spans.end());
    ASSERT_EQ(spans.size(), 19u);
    for (size_t i = 1; i < spans.size(); ++i)
        EXPECT_LT(spans[i - 1].second, spans[i].first) << "text " << i;
}

} // namespace

namespace {

class ReportEdges : public PayrollFixture {
protected:
    TReportData build(int kind, const char* state = "") {
        TReportRequest r;
        r.Kind = kind;
        r.Date = ReportDate;
        if (*state)
            r.StateNumber = StateIndex(QString::fromLatin1(state)) + 1;
        return BuildReport(dm, r);
    }
    void set(int record, std::initializer_list<std::pair<F64Field, double>> values) {
        TEmployeeRec& e = employee(record);
        for (const auto& [field, value] : values)
            e.set(field, value);
        dm.RSEmployee.PostRec();
    }
};

// Third-party sick pay alone makes an employee active; a single page is
// "Page 1 of 1" and has no company summary.
TEST_F(ReportEdges, SickPayAloneGivesTheOnlyDetailPage) {
    const int ann = hire(1, "Ann Able", Biweekly, 20, 40);
    hire(2, "Ben Baker", Biweekly, 20, 40);
    set(ann, {{Emp::TPSPGross.mtd(), 250.0}});
    const TReportData d = build(2);
    ASSERT_EQ(d.Tables.size(), 1u);
    TPageList list;
    PrintReport(d, dm.Company, TReportRequest{2, ReportDate, {}, 0}, list);
    ASSERT_EQ(list.Pages.size(), 1u);
    EXPECT_TRUE(list.PageText(0).contains(QStringLiteral("Page 1 of 1\n")));
    EXPECT_TRUE(list.PageText(0).contains(QStringLiteral("Gross Third-Party Sick Pay\n250.00\n")));
}

// Gross pay leaves tips out when the company does not include them: the
// summary's earnings do too, while the state report counts them as wages.
// An employee paid in the quarter but without net pay is counted and listed.
TEST_F(ReportEdges, TipsOutsideGrossPayStillCountAsStateWages) {
    dm.Company.set(Co::IncludeTips, false);
    dm.RSCompany.PostRec();
    const int ann = hire(1, "Ann Able", Biweekly, 20, 40);
    const int ben = hire(2, "Ben Baker", Biweekly, 20, 40);
    for (int slot : {Qtd, Ytd}) {
        set(ann, {{Emp::Wages.slot(slot), 1000.0},
                  {Emp::Tips.slot(slot), 200.0},
                  {Emp::GrossWages.slot(slot), 1000.0},
                  {Emp::NetPay.slot(slot), 900.0}});
        set(ben, {{Emp::Wages.slot(slot), 500.0}, {Emp::GrossWages.slot(slot), 500.0}});
    }
    const TReportData detail = build(6);
    ASSERT_EQ(detail.Tables.size(), 2u);
    EXPECT_EQ(RowWhere(detail.Tables[1], QStringLiteral("Field"), QStringLiteral("GrossWages"))[3]
                  .Printed(),
              QStringLiteral("1,500.00"));
    const TReportData state = build(8, "PA");
    EXPECT_EQ(state.Tables[0].Rows[0][2].Printed(), QStringLiteral("1,700.00"));
    EXPECT_EQ(state.Tables[0].Rows[5][2].Printed(), QStringLiteral("2"));
    ASSERT_EQ(state.Tables[1].Rows.size(), 2u);
    EXPECT_EQ(state.Tables[1].Rows[0][2].Printed(), QStringLiteral("1,200.00"));
    EXPECT_EQ(state.Tables[1].Rows[1][2].Printed(), QStringLiteral("500.00"));
}

TEST_F(ReportEdges, RequestsTheWindowWouldRefuse) {
    hire(1, "Ann Able", Biweekly, 20, 40);
    TReportRequest r;
    r.Kind = 4;
    r.Date = QStringLiteral("02/30/2025");
    EXPECT_THROW(BuildReport(dm, r), EPayrollException);
    r.Kind = 8;
    r.Date = ReportDate;
    EXPECT_THROW(BuildReport(dm, r), EPayrollException); // no state chosen
    // The current-period reports print the pay date, whatever the field held.
    r.Kind = 9;
    r.Date = QString();
    EXPECT_NO_THROW(BuildReport(dm, r));
}

} // namespace

namespace {

// tallyra-cli report, in-process on the scenario's client file.
class ReportCommand : public ReportCase {
protected:
    void SetUp() override {
        ReportCase::SetUp();
        open(CasesFolder + QStringLiteral("posted-quarter"));
        dm.CloseClientFile();
    }
    void TearDown() override {
        EXPECT_TRUE(dm.OpenClientFile(clientFile()));
        ReportCase::TearDown();
    }

    struct Result {
        int status;
        QString out, err;
    };
    Result run(const QStringList& args) {
        QString out, err;
        QTextStream o(&out), e(&err);
        TCommandLine cli(o, e);
        const int status = cli.Run(QStringList{QStringLiteral("report")} + args, program.path());
        o.flush();
        e.flush();
        return {status, out, err};
    }
};

TEST_F(ReportCommand, JsonCarriesTheRowsTotalsAndWarning) {
    const QByteArray before = clientBytes();
    const Result r = run({QStringLiteral("journal"), clientFile(), QStringLiteral("--slot"),
                          QStringLiteral("year"), QStringLiteral("--date"), ReportDate,
                          QStringLiteral("--json")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QJsonObject json = QJsonDocument::fromJson(r.out.toUtf8()).object();
    EXPECT_EQ(json[QStringLiteral("report")].toString(),
              QStringLiteral("Year-to-Date Payroll Journal"));
    const QJsonArray rows = json[QStringLiteral("tables")][0][QStringLiteral("rows")].toArray();
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows[0][QStringLiteral("FullName")].toString(), QStringLiteral("Ann Able"));
    EXPECT_EQ(rows[0][QStringLiteral("GrossWages")].toDouble(), 3200.0);
    EXPECT_EQ(rows[5][QStringLiteral("Kind")].toString(), QStringLiteral("total"));
    EXPECT_EQ(json[QStringLiteral("messages")].toArray().size(), 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("un-posted payroll period")));
    EXPECT_EQ(clientBytes(), before);
}

TEST_F(ReportCommand, RefusesWhatTheWindowWouldNotRun) {
    const QString file = clientFile();
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {
        {{QStringLiteral("detail"), file, QStringLiteral("--date"), QStringLiteral("02/30/2025")},
         "The report date is invalid"},
        {{QStringLiteral("state"), file}, "Select state to which this report applies"},
        {{QStringLiteral("state"), file, QStringLiteral("--state"), QStringLiteral("XX")},
         "\"XX\" is not a state code."},
        {{QStringLiteral("detail"), file, QStringLiteral("--slot"), QStringLiteral("current")},
         "The detailed report covers month, quarter or year to date"},
        {{QStringLiteral("journal"), file, QStringLiteral("--description"),
          QString(66, QLatin1Char('x'))},
         "more than 65 characters"},
    };
    for (const auto& c : cases) {
        const Result r = run(c.args);
        EXPECT_EQ(r.status, 1) << c.message;
        EXPECT_TRUE(r.err.contains(QString::fromLatin1(c.message))) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
}

} // namespace

namespace {

TEST_F(ReportCommand, HistoryReportsAsDataLeaveTheFileAlone) {
    const QByteArray before = clientBytes();
    const Result r = run({QStringLiteral("register"), clientFile(), QStringLiteral("--json")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QJsonObject json = QJsonDocument::fromJson(r.out.toUtf8()).object();
    EXPECT_EQ(json[QStringLiteral("report")].toString(), QStringLiteral("Payroll Register"));
    const QJsonArray rows = json[QStringLiteral("tables")][0][QStringLiteral("rows")].toArray();
    ASSERT_EQ(rows.size(), 10);
    EXPECT_EQ(rows[0][QStringLiteral("CheckNumber")].toString(), QStringLiteral("1001"));
    EXPECT_EQ(rows[0][QStringLiteral("GrossWages")].toDouble(), 1600.0);
    EXPECT_EQ(rows[9][QStringLiteral("Kind")].toString(), QStringLiteral("total"));

    // Every report and layout runs to its pages.
    const QStringList runs[] = {
        {QStringLiteral("custom"), QStringLiteral("--layout"), QStringLiteral("journal"),
         QStringLiteral("--name"), QStringLiteral("Winter")},
        {QStringLiteral("prior-statements"), QStringLiteral("--period"), QStringLiteral("1"),
         QStringLiteral("--layout"), QStringLiteral("journal")},
        {QStringLiteral("individual"), QStringLiteral("--employee"), QStringLiteral("3")},
        {QStringLiteral("labels")},
    };
    for (const QStringList& args : runs) {
        const Result page = run(QStringList{args[0], clientFile()} + args.mid(1));
        EXPECT_EQ(page.status, 0) << args.join(' ').toStdString() << page.err.toStdString();
        EXPECT_TRUE(page.out.startsWith(QStringLiteral("--- page 1 of "))) << args[0].toStdString();
    }
    const Result custom =
        run({QStringLiteral("custom"), clientFile(), QStringLiteral("--layout"),
             QStringLiteral("journal"), QStringLiteral("--name"), QStringLiteral("Winter")});
    EXPECT_TRUE(custom.out.contains(QStringLiteral("\nWinter\nFor the period 01/06/2025 to "
                                                   "02/16/2025\n")))
        << custom.out.toStdString();
    EXPECT_EQ(clientBytes(), before);
}

TEST_F(ReportCommand, HistoryReportsRefuseWhatTheWindowsWouldNot) {
    const QString file = clientFile();
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {
        {{QStringLiteral("register"), file, QStringLiteral("--from"), QStringLiteral("2"),
          QStringLiteral("--to"), QStringLiteral("1")},
         "The pay date from cannot be\ngreater than the pay date to."},
        {{QStringLiteral("custom"), file, QStringLiteral("--to"), QStringLiteral("3")},
         "Pay period 3 is not saved: the saved pay periods are 1 to 2."},
        {{QStringLiteral("individual"), file}, "Choose the employee by number: --employee N."},
        {{QStringLiteral("individual"), file, QStringLiteral("--employee"), QStringLiteral("99")},
         "There is no employee number 99."},
        {{QStringLiteral("individual"), file, QStringLiteral("--employee"), QStringLiteral("6")},
         "There is no payroll data available for the period selected."},
        {{QStringLiteral("individual"), file, QStringLiteral("--employee"), QStringLiteral("1"),
          QStringLiteral("--from"), QStringLiteral("2")},
         "--from is for --layout journal."},
        {{QStringLiteral("custom"), file, QStringLiteral("--layout"), QStringLiteral("condensed")},
         "\"condensed\" is not a layout of the custom report: --layout standard|journal."},
        {{QStringLiteral("prior-statements"), file, QStringLiteral("--from"), QStringLiteral("1")},
         "The prior-statements report takes no --from."},
        {{QStringLiteral("register"), file, QStringLiteral("--to"), QStringLiteral("two")},
         "--to takes a whole number, not \"two\"."},
        {{QStringLiteral("register"), file, QStringLiteral("--description"),
          QString(66, QLatin1Char('x'))},
         "more than 65 characters"},
    };
    for (const auto& c : cases) {
        const Result r = run(c.args);
        EXPECT_EQ(r.status, 1) << c.message;
        EXPECT_TRUE(r.err.contains(QString::fromLatin1(c.message))) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
}

} // namespace
