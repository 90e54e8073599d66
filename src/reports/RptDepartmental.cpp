// The departmental reports: one page per department with the department's
// totals of one accumulator slot.
#include "model/TCompanyRec.h"
#include "reports/DetailSections.h"
#include "reports/ReportSystems.h"
#include "reports/TReportCanvas.h"

#include <map>

namespace {

struct Department {
    QString name;
    TEmployeeRec sums; // the slot's accumulators summed
    // The current period's time, which only posting turns into the paid-time
    // accumulators: regular time of the hourly employees as hours and of the
    // salaried ones as days, and the other kinds of time.
    std::map<int, double> time;
};

} // namespace

TReportData BuildDepartmental(TFrmDataModule& dm, const TReportRequest& request) {
    const TReportKindInfo& k = ReportKind(request.Kind);
    const bool current = k.Slot == Cur;
    const TCompanyRec& co = dm.Company;
    TReportData data;
    data.Name = k.ReportName;
    data.CompanyLine = ReportCompanyLine(co);
    data.PeriodLine = ReportPeriodLine(request);
    TReportTable& t = data.Tables.emplace_back();
    t.Name = data.Name;
    t.Columns = {{QStringLiteral("Department"), QStringLiteral("Department name")}};
    AddDetailColumns(t);

    std::vector<Department> departments; // in the order of their first employee
    ForEachEmployee(dm, [&](const TEmployeeRec& e) {
        const QString name = e.get(Emp::Department);
        auto it = std::find_if(departments.begin(), departments.end(),
                               [&](const Department& d) { return d.name == name; });
        if (it == departments.end()) {
            departments.emplace_back();
            it = departments.end() - 1;
            it->name = name;
        }
        for (int g = 0; g < AccumField::Groups; ++g) {
            const F64Field f = AccumField{g}.slot(k.Slot);
            it->sums.set(f, it->sums.get(f) + e.get(f));
        }
        if (current) {
            const AccumField regular = e.get(Emp::Salaried) ? Emp::DaysPaid : Emp::HoursPaid;
            it->time[regular.group] += e.get(Emp::RegularTime);
            it->time[Emp::OverTimePaid.group] += e.get(Emp::OverTime);
            it->time[Emp::HolidayPaid.group] += e.get(Emp::HolidayTime);
            it->time[Emp::VacationPaid.group] += e.get(Emp::VacationTime);
            it->time[Emp::SickTimePaid.group] += e.get(Emp::SickTime);
            it->time[Emp::OtherTimePaid.group] += e.get(Emp::OtherTime);
        }
    });
    for (const Department& d : departments) {
        if (d.sums.get(Emp::GrossWages.slot(k.Slot)) == 0)
            continue;
        TDetailSource source;
        source.Page = TDetailPage::Department;
        source.Amount = [&](const AccumField& f) { return d.sums.get(f.slot(k.Slot)); };
        if (current)
            source.Hours = [&](const AccumField& f) -> std::optional<double> {
                for (const AccumField& hours :
                     {Emp::HoursPaid, Emp::DaysPaid, Emp::OverTimePaid, Emp::HolidayPaid,
                      Emp::VacationPaid, Emp::SickTimePaid, Emp::OtherTimePaid})
                    if (hours.group == f.group) {
                        const auto it = d.time.find(f.group);
                        return it == d.time.end() ? 0.0 : it->second;
                    }
                return std::nullopt;
            };
        AddDetailRows(t, {TReportCell::Str(d.name)}, co, source);
    }
    return data;
}

void PrintDepartmental(const TReportData& data, TPageList& out) {
    TReportCanvas c(out);
    const TReportTable& t = data.Tables.at(0);
    std::vector<std::pair<size_t, size_t>> departments; // rows [first, last) of each
    for (size_t r = 0; r < t.Rows.size(); ++r) {
        if (r == 0 || t.Rows[r][0].Text != t.Rows[r - 1][0].Text)
            departments.emplace_back(r, r);
        departments.back().second = r + 1;
    }
    std::vector<std::pair<size_t, size_t>> pageLines; // page, item of each page line
    for (size_t i = 0; i < departments.size(); ++i) {
        // Every department starts on its own page, also after one that ran
        // onto a second page.
        if (i > 0)
            c.NewPage();
        PrintTitleBlock(c, data, QStringLiteral("Page"), {0.5, 0.67, 0.84, 1.01});
        pageLines.emplace_back(out.Pages.size() - 1, out.Pages.back().Items.size() - 1);
        c.PrintLeft(QStringLiteral("Department name: ") + t.Rows[departments[i].first][0].Text, 1,
                    1.34);
        PrintDetailRows(c, t, departments[i].first, departments[i].second, 1.51);
    }
    for (const auto& [page, item] : pageLines)
        out.Pages[page].Items[item].Text =
            QStringLiteral("Page %1 of %2").arg(page + 1).arg(out.Pages.size());
}
