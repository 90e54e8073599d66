#include "forms/FormNJ927.h"

#include "calc/CalcRules.h"
#include "common/DateText.h"
#include "common/Exceptions.h"
#include "common/Identifiers.h"
#include "common/MoneyText.h"
#include "common/Rounding.h"
#include "common/StateTable.h"
#include "common/TextRules.h"
#include "model/EmployeeName.h"
#include "model/EmployeeRules.h"
#include "model/EmployeeTotals.h"
#include "model/TCompanyRec.h"
#include "model/TEmployeeRec.h"
#include "reports/ReportSystems.h"
#include "reports/TPageList.h"
#include "storage/TEmployeeList.h"
#include "storage/TFrmDataModule.h"

#include <QJsonArray>

#include <algorithm>

namespace {

// The report due dates of the 2025 quarters (NJ Department of Labor and
// Workforce Development, employer FAQ: the 30th of the month after the
// quarter).
const char* const ReportDueDates[] = {"04/30/2025", "07/30/2025", "10/30/2025", "01/30/2026"};

int NewJerseyNumber() {
    return StateIndex(QStringLiteral("NJ")) + 1;
}

// The month of the quarter (0 to 2) the pay date falls in, or -1.
int MonthOfQuarter(const QString& payDate, int quarter) {
    const DateParts d = SplitDate(payDate);
    if (d.year != CalcTaxYear || quarter < 1 || quarter > 4)
        return -1;
    const int month = d.month - 3 * (quarter - 1) - 1;
    return month >= 0 && month < 3 ? month : -1;
}

bool PostedInQuarter(const TCompanyRec& co, int quarter) {
    const int count = std::clamp(co.get(Co::PPPCount), 0, AccumField::HistorySlots);
    for (int k = 1; k <= count; ++k)
        if (MonthOfQuarter(co.get(Co::PPPPayDate[k]), quarter) >= 0)
            return true;
    return false;
}

// Wages paid as the WR-30 asks for them: gross pay without fringe benefits
// and tax-exempt pay items, with tips even where the company's gross pay
// leaves them out.
double WR30Wages(const TEmployeeRec& e, bool includeTips) {
    double wages = e.get(Emp::GrossWages.qtd()) - e.get(Emp::FringeBen.qtd());
    if (!includeTips)
        wages += e.get(Emp::Tips.qtd());
    const AccumField pay[] = {Emp::UserPay1, Emp::UserPay2, Emp::UserPay3, Emp::UserPay4,
                              Emp::UserPay5};
    for (int n = 1; n <= 5; ++n)
        if (e.get(Emp::UserTaxExemp[n]))
            wages -= e.get(pay[n - 1].qtd());
    return RoundValue(wages, 2);
}

QString Money(double value) {
    return FormatAmount(value, 2);
}

QString Rate(double value) {
    return QString::number(RoundValue(value, 6), 'f', 6);
}

bool PlanWithoutStateDisability(const QString& plan) {
    return plan == QLatin1String("P") || plan == QLatin1String("N");
}

} // namespace

int NJBaseWeeks(int typed) {
    return std::clamp(typed, 0, NJMaxBaseWeeks);
}

bool TWR30Row::Printed() const {
    return RoundValue(Wages, 2) != 0;
}

TNJ927 OpenNJ927(TFrmDataModule& dm) {
    const TCompanyRec& co = dm.Company;
    const int nj = NewJerseyNumber();
    const bool includeTips = co.get(Co::IncludeTips);
    TNJ927 f;
    f.Quarter = co.get(Co::CurrentQuarter);
    f.PayrollPosted = co.get(Co::PayrollPosted);
    f.PostedInQuarter = PostedInQuarter(co, f.Quarter);
    // The unemployment account number; companies that keep only the one
    // New Jersey number have it under the state ID.
    f.StateID = co.get(Co::StateID2[nj]).trimmed();
    if (f.StateID.isEmpty())
        f.StateID = co.get(Co::StateID[nj]).trimmed();
    f.QtrYear = QStringLiteral("%1/%2").arg(f.Quarter).arg(CalcTaxYear);
    f.CompName = co.get(Co::Name).trimmed().toUpper();
    f.QuarterEnding = co.get(Co::QuarterEndDate).trimmed();
    if (f.Quarter >= 1 && f.Quarter <= 4)
        f.ReportDue = QString::fromLatin1(ReportDueDates[f.Quarter - 1]);

    struct Listed {
        QString key;
        TWR30Row row;
    };
    std::vector<Listed> listed;
    const int payPeriods = std::clamp(co.get(Co::PPPCount), 0, AccumField::HistorySlots);
    ForEachEmployee(dm, [&](const TEmployeeRec& stored) {
        if (!WorksInNewJersey(stored))
            return;
        for (int k = 1; k <= payPeriods; ++k) {
            const int month = MonthOfQuarter(co.get(Co::PPPPayDate[k]), f.Quarter);
            if (month >= 0)
                f.GITMonth[size_t(month)] += stored.get(Emp::StateTax.history(k));
        }
        if (stored.get(Emp::GrossWages.qtd()) == 0)
            return;
        TEmployeeRec e = stored;
        RecomputeTotals(e, co, Mtd);
        TWR30Row row;
        row.SSN = e.get(Emp::SocSecNum);
        row.Name = QLatin1Char(' ') +
                   FormatEmployeeName(e, TNameStyle::LastNameFirst, false).trimmed().toUpper();
        row.Wages = WR30Wages(e, includeTips);
        row.BaseWeeks = NJBaseWeeks(e.get(Emp::BaseWeeks));
        listed.push_back(
            {TEmployeeList::EntryText(e.get(Emp::LastName), e.get(Emp::Suffix),
                                      e.get(Emp::FirstName), e.get(Emp::MiddleName), true),
             row});
        const auto qtd = [&e](AccumField a) { return e.get(a.qtd()); };
        f.GITWages += qtd(Emp::StateEarning);
        f.TaxableWagesUIWF += qtd(Emp::UnempEarning);
        f.EmployerDITotal += qtd(Emp::DICompWages);
        f.WorkerDITotal += qtd(Emp::DisbEarnings);
    });
    // The order of the employee list.
    std::stable_sort(listed.begin(), listed.end(), [](const Listed& a, const Listed& b) {
        return a.key.compare(b.key, Qt::CaseInsensitive) < 0;
    });
    for (Listed& l : listed)
        f.Rows.push_back(std::move(l.row));

    for (double& month : f.GITMonth)
        month = RoundValue(month, 2);
    f.GITWages = RoundValue(f.GITWages, 2);
    f.TaxableWagesUIWF = RoundValue(f.TaxableWagesUIWF, 2);
    f.EmployerDITotal = RoundValue(f.EmployerDITotal, 2);
    f.WorkerDITotal = RoundValue(f.WorkerDITotal, 2);
    f.TaxableWagesDIEmployer = f.EmployerDITotal;
    f.TaxableWagesDIWorker = f.WorkerDITotal;
    f.Month = {co.get(Co::NJEmpsPaidMonth1), co.get(Co::NJEmpsPaidMonth2),
               co.get(Co::NJEmpsPaidMonth3)};
    f.UIRate = RoundValue((co.get(Co::UnempTaxRate[nj]) + NJWorkerUIPercent) / 100, 6);
    f.EmployerDIPercent = co.get(Co::DisbTaxRate[nj]);
    CalcNJ927(f);
    return f;
}

void CalcNJ927(TNJ927& f) {
    f.GrossWages = 0;
    f.WR30Employees = 0;
    for (const TWR30Row& r : f.Rows) {
        f.GrossWages += r.Wages;
        if (r.Printed())
            ++f.WR30Employees;
    }
    f.GrossWages = RoundValue(f.GrossWages, 2);

    for (double& month : f.GITMonth)
        month = RoundValue(month, 2);
    f.GITPaid = RoundValue(f.GITPaid, 2);
    f.TotalGIT = RoundValue(f.GITMonth[0] + f.GITMonth[1] + f.GITMonth[2], 2);
    if (f.TotalGIT >= f.GITPaid) {
        f.GITBalDue = RoundValue(f.TotalGIT - f.GITPaid, 2);
        f.GITOverPaid = 0;
        f.Refund = f.Credit = false;
    } else {
        f.GITOverPaid = RoundValue(f.GITPaid - f.TotalGIT, 2);
        f.GITBalDue = 0;
    }
    f.GITPayment = f.GITPaymentTyped ? RoundValue(f.GITPayment, 2) : f.GITBalDue;

    // The plan decides the disability lines before the excess wages are
    // taken from them, so that switching plans back and forth gives the
    // same lines as opening with the plan.
    if (f.DIPlanEmployer == QLatin1String("S")) {
        f.DIEmployerRate = RoundValue(f.EmployerDIPercent / 100, 6);
        f.DIWorkerRate = NJWorkerDIRate;
        f.TaxableWagesDIEmployer = f.EmployerDITotal;
        f.TaxableWagesDIWorker = f.WorkerDITotal;
    } else if (PlanWithoutStateDisability(f.DIPlanEmployer)) {
        f.DIEmployerRate = f.DIWorkerRate = 0;
        f.TaxableWagesDIEmployer = f.TaxableWagesDIWorker = 0;
    }
    // Wages above the bases; never below 0, which fringe benefits (taxed for
    // unemployment, left off the WR-30) could otherwise make them.
    f.ExcessEmployerWages = std::max(0.0, RoundValue(f.GrossWages - f.TaxableWagesUIWF, 2));
    f.TaxableWagesFLI = f.WorkerDITotal;
    f.ExcessWorkerWages = std::max(0.0, RoundValue(f.GrossWages - f.TaxableWagesFLI, 2));

    f.UITax = RoundValue(f.TaxableWagesUIWF * f.UIRate, 2);
    f.DIEmployerTax = RoundValue(f.TaxableWagesDIEmployer * f.DIEmployerRate, 2);
    f.DIWorkerTax = RoundValue(f.TaxableWagesDIWorker * f.DIWorkerRate, 2);
    f.FLIRate = NJFLIRate;
    f.FLITax = RoundValue(f.TaxableWagesFLI * f.FLIRate, 2);

    f.Payments = RoundValue(f.Payments, 2);
    const double contributions =
        RoundValue(f.UITax + f.DIEmployerTax + f.DIWorkerTax + f.FLITax, 2);
    f.BalanceDue = f.Payments < contributions ? RoundValue(contributions - f.Payments, 2) : 0.0;
    f.Payment = f.PaymentTyped ? RoundValue(f.Payment, 2) : f.BalanceDue;

    if (f.DIPlanEmployer == QLatin1String("S"))
        f.PrivatePlanDI = 0;
    f.DIPlanWorker = f.DIPlanEmployer;

    f.BalanceDue1 = f.GITBalDue;
    f.BalanceDue2 = f.BalanceDue;
    f.AmountToPay1 = f.GITPayment;
    f.AmountToPay2 = f.Payment;
    f.GrandTotal1 = RoundValue(f.GITBalDue + f.BalanceDue, 2);
    f.GrandTotal2 = RoundValue(f.GITPayment + f.Payment, 2);
}

std::optional<QString> NJ927PrintBlocked(const TNJ927& f) {
    if (!f.PostedInQuarter)
        return QStringLiteral("No payroll has been posted in this quarter: there are no Forms "
                              "NJ-927 and WR-30 to prepare.");
    if (!f.PayrollPosted)
        return QStringLiteral("Unable to print Forms NJ-927 and WR-30.~A processed payroll is "
                              "waiting to be posted: post it or cancel it first.");
    // Workers exempt from New Jersey income tax still owe its contributions.
    if (RoundValue(f.GITWages, 2) == 0 && f.WR30Employees == 0)
        return QStringLiteral("No New Jersey employee was paid in quarter %1 of %2: there is "
                              "nothing to report.")
            .arg(f.Quarter)
            .arg(CalcTaxYear);
    return std::nullopt;
}

std::vector<TReturnProblem> NJ927Problems(const TNJ927& f) {
    std::vector<TReturnProblem> problems;
    if (RoundValue(f.GITOverPaid, 2) > 0.99 && !f.Refund && !f.Credit)
        problems.push_back({QStringLiteral("When there is an overpayment on line 5, You must "
                                           "check the Refund or Credit box."),
                            QStringLiteral("Refund")});
    if (IsBlank(f.DIPlanEmployer))
        problems.push_back({QStringLiteral("The Disability Plan Type line 12 must not be blank."),
                            QStringLiteral("DIPlanEmployer")});
    if (f.DIPlanEmployer == QLatin1String("P")) {
        const int p = f.PrivatePlanDI;
        const auto [m1, m2, m3] = f.Month;
        const QString field = QStringLiteral("PrivatePlanDI");
        if (p == 0)
            problems.push_back({QStringLiteral("When the Disability Plan Type line 12 is coded "
                                               "as \"P\". Line 22 must be completed."),
                                field});
        else if (m1 != 0 && m2 == 0 && m3 == 0 && m1 < p)
            problems.push_back(
                {QStringLiteral("Line 22 cannot be greater than line 7 Month1"), field});
        else if (m1 != 0 && m2 != 0 && m3 == 0 && m2 < p)
            problems.push_back(
                {QStringLiteral("Line 22 cannot be greater than line 7 Month2"), field});
        else if (m1 != 0 && m2 != 0 && m3 != 0 && m3 < p)
            problems.push_back(
                {QStringLiteral("Line 22 cannot be greater than line 7 Month3"), field});
    }
    return problems;
}

TFormParams NJ927Params(const TNJ927& f) {
    TFormParams p;
    const auto put = [&p](const char* name, const QString& text) {
        p[QString::fromLatin1(name)] = text;
    };
    put("StateID", f.StateID);
    put("QtrYear", f.QtrYear);
    put("CompName", f.CompName);
    put("QuarterEnding", f.QuarterEnding);
    put("ReportDue", f.ReportDue);
    for (int m = 0; m < 3; ++m) {
        p[QStringLiteral("GITMonth%1").arg(m + 1)] = Money(f.GITMonth[size_t(m)]);
        p[QStringLiteral("Month%1").arg(m + 1)] = QString::number(f.Month[size_t(m)]);
    }
    put("GITWages", Money(f.GITWages));
    put("TotalGIT", Money(f.TotalGIT));
    put("GITPaid", Money(f.GITPaid));
    put("GITBalDue", Money(f.GITBalDue));
    put("Refund", f.Refund ? QStringLiteral("X") : QString());
    put("Credit", f.Credit ? QStringLiteral("X") : QString());
    put("GITOverPaid", Money(f.GITOverPaid));
    put("GITPayment", Money(f.GITPayment));
    put("GrossWages", Money(f.GrossWages));
    put("MaxTaxableEmployerWages", FormatAmount(NJEmployerWageBase, 2, true));
    put("ExcessEmployerWages", Money(f.ExcessEmployerWages));
    put("MaxTaxableWorkerWages", FormatAmount(NJWorkerWageBase, 2, true));
    put("ExcessWorkerWages", Money(f.ExcessWorkerWages));
    put("TaxableWagesUIWF", Money(f.TaxableWagesUIWF));
    put("DIPlan", f.DIPlanEmployer);
    put("TaxableWagesDIEmployer", Money(f.TaxableWagesDIEmployer));
    put("TaxableWagesDIWorker", Money(f.TaxableWagesDIWorker));
    put("FLIPlan", f.FLIPlan);
    put("TaxableWagesFLI", Money(f.TaxableWagesFLI));
    put("UIRate", Rate(f.UIRate));
    put("UITax", Money(f.UITax));
    put("DIEmployerRate", Rate(f.DIEmployerRate));
    put("DIEmployerTax", Money(f.DIEmployerTax));
    put("DIWorkerRate", Rate(f.DIWorkerRate));
    put("DIWorkerTax", Money(f.DIWorkerTax));
    put("FLIRate", Rate(f.FLIRate));
    put("FLITax", Money(f.FLITax));
    put("Payments", Money(f.Payments));
    put("BalanceDue", Money(f.BalanceDue));
    put("Payment", Money(f.Payment));
    const QString na = QStringLiteral("N/A");
    put("PrivatePlanDI",
        f.DIPlanEmployer == QLatin1String("S") ? na : QString::number(f.PrivatePlanDI));
    put("PrivatePlanFLI", f.FLIPlan == QLatin1String("S") ? na : QString::number(f.PrivatePlanFLI));
    put("BalanceDue1", Money(f.BalanceDue1));
    put("BalanceDue2", Money(f.BalanceDue2));
    put("GrandTotal1", Money(f.GrandTotal1));
    put("AmountToPay1", Money(f.AmountToPay1));
    put("AmountToPay2", Money(f.AmountToPay2));
    put("GrandTotal2", Money(f.GrandTotal2));
    return p;
}

std::vector<TFormParams> WR30PageParams(const TNJ927& f, bool maskSSNs) {
    std::vector<const TWR30Row*> printed;
    for (const TWR30Row& r : f.Rows)
        if (r.Printed())
            printed.push_back(&r);
    const int count = int(printed.size());
    const int pages = std::max(1, (count + WR30RowsPerPage - 1) / WR30RowsPerPage);
    std::vector<TFormParams> list;
    for (int page = 0; page < pages; ++page) {
        TFormParams& p = list.emplace_back();
        p[QStringLiteral("PageCount")] = QStringLiteral("Page %1 of %2").arg(page + 1).arg(pages);
        p[QStringLiteral("EFIN")] = f.StateID;
        p[QStringLiteral("QtrYear")] = f.QtrYear;
        p[QStringLiteral("CompName")] = f.CompName;
        p[QStringLiteral("TotalWages")] = FormatAmount(f.GrossWages, 2, true);
        p[QStringLiteral("TotalEmps")] = QString::number(count);
        for (int n = 1; n <= WR30RowsPerPage; ++n) {
            const int i = page * WR30RowsPerPage + n - 1;
            if (i >= count)
                break;
            const TWR30Row& r = *printed[size_t(i)];
            p[QStringLiteral("SSN%1").arg(n)] = maskSSNs ? MaskSSN(r.SSN) : r.SSN;
            p[QStringLiteral("Name%1").arg(n)] = r.Name;
            p[QStringLiteral("WagesPaid%1").arg(n)] = Money(r.Wages);
            p[QStringLiteral("BaseWeeks%1").arg(n)] =
                QStringLiteral("%1").arg(r.BaseWeeks, 2, 10, QLatin1Char('0'));
        }
    }
    return list;
}

void PrintNJ927(TPageList& pages, const TNJ927& f, bool maskSSNs) {
    std::vector<std::pair<QString, TFormParams>> forms;
    forms.emplace_back(QStringLiteral("FormNJ927"), NJ927Params(f));
    for (TFormParams& p : WR30PageParams(f, maskSSNs))
        forms.emplace_back(QStringLiteral("FormWR30"), std::move(p));
    PrintTemplates(pages, forms);
}

namespace {

const QString UIEntry = QStringLiteral("UI/WF/SWF");
const QString TDIEntry = QStringLiteral("TDI");
const QString FLIEntry = QStringLiteral("FLI");

struct Box14Line {
    StrField desc;
    F64Field amount;
};
const Box14Line Box14Lines[] = {{Emp::FW2Box14Desc1, Emp::FW2Box14Amt1},
                                {Emp::FW2Box14Desc2, Emp::FW2Box14Amt2},
                                {Emp::FW2Box14Desc3, Emp::FW2Box14Amt3}};

// A line the fill may write: blank, or one of its own New Jersey entries.
bool FillMayWrite(const TEmployeeRec& e, const Box14Line& line) {
    const QString desc = e.get(line.desc).trimmed();
    if (desc.isEmpty())
        return RoundValue(e.get(line.amount), 2) == 0;
    for (const QString& own : {UIEntry, TDIEntry, FLIEntry})
        if (desc.compare(own, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

bool FillNJBox14(TEmployeeRec& e, const QString& diPlan) {
    struct Entry {
        int line;
        QString desc;
        double amount;
    };
    std::vector<Entry> entries;
    const double unempTax = RoundValue(e.get(Emp::UnempTax.ytd()), 2);
    if (!e.get(Emp::UnempExempt) && unempTax > 0)
        entries.push_back({0, UIEntry, unempTax});
    const double disbTax = RoundValue(e.get(Emp::DisbTax.ytd()), 2);
    if (!e.get(Emp::DisbExempt) && disbTax > 0) {
        // Whole cents, as the New Jersey EFW2 file reports them, so that the
        // paper W-2 and the file agree.
        const double fli = RoundValue(e.get(Emp::DisbEarnings.ytd()) * NJFLIRate, 2);
        if (PlanWithoutStateDisability(diPlan)) {
            entries.push_back({1, FLIEntry, fli});
            entries.push_back({2, QString(), 0});
        } else {
            entries.push_back({1, TDIEntry, RoundValue(disbTax - fli, 2)});
            entries.push_back({2, FLIEntry, fli});
        }
    }
    for (const Entry& entry : entries)
        if (!FillMayWrite(e, Box14Lines[entry.line]))
            return false;
    for (const Entry& entry : entries) {
        e.set(Box14Lines[entry.line].desc, entry.desc);
        e.set(Box14Lines[entry.line].amount, entry.amount);
    }
    return true;
}

TNJBox14Result FillNJBox14(TFrmDataModule& dm, const QString& diPlan) {
    TNJBox14Result result;
    TRecordSet& rs = dm.RSEmployee;
    rs.RootRec();
    for (int n = rs.RecordCount(); n > 0; --n) {
        rs.NextRec();
        TEmployeeRec& e = dm.Employee;
        if (!WorksInNewJersey(e))
            continue;
        if (!FillNJBox14(e, diPlan)) {
            result.Skipped
                << QStringLiteral("%1 %2")
                       .arg(e.get(Emp::EmployeeNum))
                       .arg(FormatEmployeeName(e, TNameStyle::FirstNameFirst, false).trimmed());
            continue;
        }
        rs.PostRec();
        ++result.Filled;
    }
    rs.PopRec();
    return result;
}

namespace {

class TNJ927Return final : public TFormReturn {
public:
    explicit TNJ927Return(TFrmDataModule& dm) : m_form(OpenNJ927(dm)) {
        // A quarter without a posted payroll has no worksheet to show.
        if (!m_form.PostedInQuarter)
            throw EPayrollException(*NJ927PrintBlocked(m_form));
    }

    QJsonObject Fields() const override {
        const TNJ927& f = m_form;
        QJsonObject o;
        o.insert(QStringLiteral("StateID"), f.StateID);
        o.insert(QStringLiteral("QtrYear"), f.QtrYear);
        o.insert(QStringLiteral("CompName"), f.CompName);
        o.insert(QStringLiteral("QuarterEnding"), f.QuarterEnding);
        o.insert(QStringLiteral("ReportDue"), f.ReportDue);
        const std::pair<const char*, double> amounts[] = {
            {"GITMonth1", f.GITMonth[0]},
            {"GITMonth2", f.GITMonth[1]},
            {"GITMonth3", f.GITMonth[2]},
            {"GITWages", f.GITWages},
            {"TotalGIT", f.TotalGIT},
            {"GITPaid", f.GITPaid},
            {"GITBalDue", f.GITBalDue},
            {"GITOverPaid", f.GITOverPaid},
            {"GITPayment", f.GITPayment},
            {"GrossWages", f.GrossWages},
            {"ExcessEmployerWages", f.ExcessEmployerWages},
            {"ExcessWorkerWages", f.ExcessWorkerWages},
            {"TaxableWagesUIWF", f.TaxableWagesUIWF},
            {"UITax", f.UITax},
            {"TaxableWagesDIEmployer", f.TaxableWagesDIEmployer},
            {"DIEmployerTax", f.DIEmployerTax},
            {"TaxableWagesDIWorker", f.TaxableWagesDIWorker},
            {"DIWorkerTax", f.DIWorkerTax},
            {"TaxableWagesFLI", f.TaxableWagesFLI},
            {"FLITax", f.FLITax},
            {"Payments", f.Payments},
            {"BalanceDue", f.BalanceDue},
            {"Payment", f.Payment},
            {"BalanceDue1", f.BalanceDue1},
            {"BalanceDue2", f.BalanceDue2},
            {"AmountToPay1", f.AmountToPay1},
            {"AmountToPay2", f.AmountToPay2},
            {"GrandTotal1", f.GrandTotal1},
            {"GrandTotal2", f.GrandTotal2},
        };
        for (const auto& [name, value] : amounts)
            o.insert(QString::fromLatin1(name), RoundValue(value, 2));
        const std::pair<const char*, double> rates[] = {{"UIRate", f.UIRate},
                                                        {"DIEmployerRate", f.DIEmployerRate},
                                                        {"DIWorkerRate", f.DIWorkerRate},
                                                        {"FLIRate", f.FLIRate}};
        for (const auto& [name, value] : rates)
            o.insert(QString::fromLatin1(name), RoundValue(value, 6));
        o.insert(QStringLiteral("Refund"), f.Refund);
        o.insert(QStringLiteral("Credit"), f.Credit);
        for (int m = 0; m < 3; ++m)
            o.insert(QStringLiteral("Month%1").arg(m + 1), f.Month[size_t(m)]);
        o.insert(QStringLiteral("DIPlanEmployer"), f.DIPlanEmployer);
        o.insert(QStringLiteral("DIPlanWorker"), f.DIPlanWorker);
        o.insert(QStringLiteral("FLIPlan"), f.FLIPlan);
        o.insert(QStringLiteral("PrivatePlanDI"), f.PrivatePlanDI);
        o.insert(QStringLiteral("PrivatePlanFLI"), f.PrivatePlanFLI);
        o.insert(QStringLiteral("WR30Employees"), f.WR30Employees);
        QJsonArray rows;
        for (const TWR30Row& r : f.Rows) {
            if (!r.Printed())
                continue;
            QJsonObject row;
            row.insert(QStringLiteral("SocSecNum"), r.SSN.trimmed());
            row.insert(QStringLiteral("Name"), r.Name.trimmed());
            row.insert(QStringLiteral("WagesPaid"), RoundValue(r.Wages, 2));
            row.insert(QStringLiteral("BaseWeeks"), r.BaseWeeks);
            rows.append(row);
        }
        o.insert(QStringLiteral("WR30"), rows);
        return o;
    }
    QStringList Messages() const override {
        QStringList messages;
        if (const auto blocked = NJ927PrintBlocked(m_form))
            messages << *blocked;
        for (const TReturnProblem& p : NJ927Problems(m_form))
            messages << p.Message;
        return messages;
    }
    void Print(TPageList& pages, const TFormPrint&) const override {
        // The command line masks nothing the operator did not ask to hide.
        PrintNJ927(pages, m_form, false);
    }
    // Nothing of the worksheet is stored.
    void Store(TCompanyRec&) const override {}

private:
    TNJ927 m_form;
};

} // namespace

std::unique_ptr<TFormReturn> MakeNJ927Return(TFrmDataModule& dm) {
    return std::make_unique<TNJ927Return>(dm);
}
