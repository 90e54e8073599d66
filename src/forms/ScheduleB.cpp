#include "forms/ScheduleB.h"

#include "calc/CalcRules.h"
#include "common/Rounding.h"
#include "forms/Form941.h"
#include "model/TCompanyRec.h"
#include "model/TEmployeeRec.h"
#include "reports/TPageList.h"
#include "storage/TFrmDataModule.h"

#include <QJsonArray>

TScheduleB ReadScheduleB(const TCompanyRec& co) {
    TScheduleB b;
    for (int m = 1; m <= 3; ++m) {
        for (int d = 1; d <= 31; ++d)
            b.Day[size_t(m)][size_t(d)] = co.get(Co::TaxLibDay(m, d));
        b.Day[size_t(m)][32] = co.get(Co::TaxLibMonth(m));
    }
    b.Quarter = co.get(Co::TaxLibQtr);
    return b;
}

void WriteScheduleB(const TScheduleB& b, TCompanyRec& co) {
    for (int m = 1; m <= 3; ++m) {
        for (int d = 1; d <= 31; ++d)
            co.set(Co::TaxLibDay(m, d), b.Day[size_t(m)][size_t(d)]);
        co.set(Co::TaxLibMonth(m), b.MonthTotal(m));
    }
    co.set(Co::TaxLibQtr, b.Quarter);
}

void CalcScheduleB(TScheduleB& b) {
    double quarter = 0;
    for (int m = 1; m <= 3; ++m) {
        double month = 0;
        for (int d = 1; d <= 31; ++d)
            month += b.Day[size_t(m)][size_t(d)];
        b.Day[size_t(m)][32] = RoundValue(month, 2);
        quarter += b.Day[size_t(m)][32];
    }
    b.Quarter = RoundValue(quarter, 2);
}

std::optional<QString> ScheduleBPrintBlocked(const TCompanyRec& co, TFrmDataModule& dm) {
    if (!co.get(Co::PayrollPosted))
        return QStringLiteral("Unable to print Schedule B.~A processed payroll is waiting to be "
                              "posted: post it or cancel it first.");
    bool paid = false;
    TRecordSet& rs = dm.RSEmployee;
    if (rs.Active()) {
        rs.RootRec();
        for (int n = rs.RecordCount(); n > 0 && !paid; --n) {
            rs.NextRec();
            paid = dm.Employee.get(Emp::GrossWages.qtd()) != 0;
        }
        rs.PopRec();
    }
    if (!paid)
        return QStringLiteral("Unable to print Schedule B.~No employee has wages in this "
                              "quarter.");
    return std::nullopt;
}

QStringList ScheduleBProblems(const TScheduleB& b, const TCompanyRec& co, double line12) {
    QStringList problems;
    if (co.get(Co::CurrentQuarter) == 0)
        problems << QStringLiteral("Unable to print Schedule B.~None of the \"Report for this "
                                   "Quarter\" boxes have been checked.");
    if (RoundValue(b.Quarter, 2) != RoundValue(line12, 2))
        problems << QStringLiteral("Unable to print Schedule B.~Total liability for the quarter "
                                   "does~not equal line 12 on Form 941.");
    return problems;
}

double Form941Line12(TFrmDataModule& dm) {
    return Open941(dm).Form.A(19);
}

TFormParams ScheduleBParams(const TScheduleB& b, const TCompanyRec& co, const TFormPrint& print) {
    TFormParams p;
    SetFormCopy(p, print);
    SetEinDigits(p, co.get(Co::FederalID));
    p[QStringLiteral("CompName")] = co.get(Co::Name).toUpper();
    const QString year = QString::number(CalcTaxYear);
    for (int i = 0; i < 4; ++i)
        p[QStringLiteral("CalYear%1").arg(i + 1)] = year.at(i);
    const int quarter = co.get(Co::CurrentQuarter);
    for (int q = 1; q <= 4; ++q)
        SetMark(p, QStringLiteral("F941CurQtr%1").arg(q), q == quarter);
    for (int m = 1; m <= 3; ++m)
        for (int d = 1; d <= 32; ++d)
            SetAmount(p, QStringLiteral("TaxLibMonth%1_%2").arg(m).arg(d),
                      b.Day[size_t(m)][size_t(d)]);
    SetAmount(p, QStringLiteral("TaxLibQtr"), b.Quarter);
    return p;
}

void PrintScheduleB(TPageList& pages, const TScheduleB& b, const TCompanyRec& co,
                    const TFormPrint& print) {
    PrintTemplates(pages, {{QStringLiteral("ScheduleB"), ScheduleBParams(b, co, print)}});
}

namespace {

class TScheduleBReturn final : public TFormReturn {
public:
    explicit TScheduleBReturn(TFrmDataModule& dm)
        : m_schedule(ReadScheduleB(dm.Company)), m_company(dm.Company),
          m_blocked(ScheduleBPrintBlocked(dm.Company, dm)), m_line12(Form941Line12(dm)) {
        CalcScheduleB(m_schedule);
    }

    QJsonObject Fields() const override {
        QJsonObject o;
        o.insert(QStringLiteral("CurrentQuarter"), m_company.get(Co::CurrentQuarter));
        QJsonArray months;
        for (int m = 1; m <= 3; ++m) {
            QJsonArray days;
            for (int d = 1; d <= 31; ++d)
                days.append(RoundValue(m_schedule.Day[size_t(m)][size_t(d)], 2));
            months.append(days);
            o.insert(QStringLiteral("TaxLibMonth%1").arg(m), m_schedule.MonthTotal(m));
        }
        o.insert(QStringLiteral("TaxLiab"), months);
        o.insert(QStringLiteral("TaxLibQtr"), m_schedule.Quarter);
        return o;
    }
    QStringList Messages() const override {
        QStringList messages;
        if (m_blocked)
            messages << *m_blocked;
        return messages + ScheduleBProblems(m_schedule, m_company, m_line12);
    }
    void Print(TPageList& pages, const TFormPrint& print) const override {
        PrintScheduleB(pages, m_schedule, m_company, print);
    }
    void Store(TCompanyRec& co) const override { WriteScheduleB(m_schedule, co); }

private:
    TScheduleB m_schedule;
    TCompanyRec m_company;
    std::optional<QString> m_blocked;
    double m_line12;
};

} // namespace

std::unique_ptr<TFormReturn> MakeScheduleBReturn(TFrmDataModule& dm) {
    return std::make_unique<TScheduleBReturn>(dm);
}
