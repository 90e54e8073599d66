// Employee labels: one address label per employee on Avery 5160 stock
// (three across, ten down), with a POSTNET bar code for a ZIP+4.
#include "checks/PostnetBarCode.h"
#include "common/Identifiers.h"
#include "model/EmployeeName.h"
#include "reports/HistorySystems.h"
#include "reports/ReportSystems.h"
#include "reports/TReportCanvas.h"

namespace {

constexpr int Across = 3, Down = 10;
constexpr double LeftMargin = 0.188, TopMargin = 0.5;
constexpr double PitchAcross = 2.75, PitchDown = 1;
constexpr double LabelWidth = 2.625;
constexpr double Border = 0.13;
constexpr double LineHeight = 0.15;
// Arial 9's ascent and descent: the text starts below the label's top by
// its start plus the ascent; the bars start below the last line's descent.
constexpr double Ascent = 0.115, Descent = 0.03;

} // namespace

TReportData BuildLabels(TFrmDataModule& dm) {
    TReportData data;
    data.Name = QStringLiteral("Employee Labels");
    data.CompanyLine = ReportCompanyLine(dm.Company);
    TReportTable& t = data.Tables.emplace_back();
    t.Name = data.Name;
    t.Columns = {{QStringLiteral("Name"), QStringLiteral("Name")},
                 {QStringLiteral("Address"), QStringLiteral("Address")},
                 {QStringLiteral("CityStateZip"), QStringLiteral("City, state and ZIP code")},
                 {QStringLiteral("ZipCode"), QStringLiteral("ZIP code")}};
    ForEachEmployee(dm, [&](const TEmployeeRec& e) {
        TReportRow& row = t.AddRow();
        row.Cells[0] =
            TReportCell::Str(FormatEmployeeName(e, TNameStyle::FirstNameFirst, true).trimmed());
        row.Cells[1] = TReportCell::Str(e.get(Emp::Address));
        row.Cells[2] = TReportCell::Str(e.get(Emp::CityStateZip));
        row.Cells[3] = TReportCell::Str(e.get(Emp::ZipCode));
    });
    return data;
}

void PrintLabels(const TReportData& data, TPageList& out) {
    TReportCanvas c(out);
    const TReportTable& t = data.Tables.at(0);
    int n = 0;
    for (const TReportRow& row : t.Rows) {
        if (n == Across * Down) {
            c.NewPage();
            n = 0;
        }
        const double left = LeftMargin + PitchAcross * (n % Across);
        const double top = TopMargin + PitchDown * (n / Across);
        ++n;
        const QString zip = row[3].Text;
        const bool barCode = IsValidZip4(zip);
        c.SetFont(QStringLiteral("Arial"), 9);
        c.SetBold(false);
        double y = top + (barCode ? 0.25 : 0.38) + Ascent;
        for (size_t i = 0; i < 3; ++i, y += LineHeight)
            c.PrintFit(row[i].Printed(), left + Border, y, TAlign::Left, LabelWidth - 2 * Border,
                       TTextFit::Clip, t.Columns[i].Heading);
        if (barCode) {
            const double lastLine = y - LineHeight;
            DrawPostnet(c, zip, left + Border, lastLine + Descent + 0.13);
        }
    }
}
