#include "checks/RptCheckTest.h"

#include "checks/CheckLayout.h"
#include "checks/RptPrintChecks.h"
#include "common/AmountInWords.h"
#include "model/TCompanyRec.h"
#include "model/TEmployeeRec.h"
#include "reports/TFormProject.h"
#include "reports/TReportCanvas.h"

TPageList CheckTestPages(const TCompanyRec& co) {
    TPageList list;
    list.Title = CheckTestTitle;
    TReportCanvas c(list);
    TFormProject project;
    project.Bind(&c);
    project.Open();
    project.ExecuteReport(QStringLiteral("PrinterGrid"));

    const QString arial = QStringLiteral("Arial");
    c.SetFont(arial, 10);
    c.SetBold(true);
    c.PrintLeft(QStringLiteral("JOHN SMITH"), co.get(Co::vpFullName), co.get(Co::hpFullName));
    if (co.get(Co::vpAddress1) > 0 && co.get(Co::hpAddress1) > 0)
        c.PrintLeft(QStringLiteral("JOHN SMITH"), co.get(Co::vpAddress1), co.get(Co::hpAddress1));
    const double ax = co.get(Co::vpAddress2), ay = co.get(Co::hpAddress2);
    if (ax > 0 && ay > 0) {
        c.PrintLeft(QStringLiteral("100 JONES ST"), ax, ay);
        c.PrintLeft(QStringLiteral("CITY, STATE, ZIP"), ax, ay + 0.1667);
    }
    c.PrintLeft(QStringLiteral("01/01/2025"), co.get(Co::vpCheckDate), co.get(Co::hpCheckDate));
    c.PrintLeft(QStringLiteral("***1,234.56***"), co.get(Co::vpAmount), co.get(Co::hpAmount));
    c.PrintLeft(QStringLiteral("***") + AmountInWords(1234.56).toUpper() + QStringLiteral("***"),
                co.get(Co::vpAmountText), co.get(Co::hpAmountText));

    if (co.get(Co::PrintStub)) {
        const double top = co.get(Co::hpCheckStub);
        const QString rows[4][4] = {
            {QStringLiteral("Company Name:"), QStringLiteral("Company Name"),
             QStringLiteral("Pay Period:"), QStringLiteral("99/99/9999 to 99/99/9999")},
            {QStringLiteral("Employee Name:"), QStringLiteral("Employee Name"),
             QStringLiteral("Pay Date:"), QStringLiteral("99/99/9999")},
            {QStringLiteral("Social Sec. #:"), QStringLiteral("XXX-XX-9999"),
             QStringLiteral("Check #:"), QStringLiteral("1234")},
            {QStringLiteral("Employee #:"), QStringLiteral("999"),
             QStringLiteral("Marital Status:"), QStringLiteral("Status/Deps.")},
        };
        c.SetFont(arial, 8);
        for (int r = 0; r < 4; ++r) {
            const double y = top + r * 0.12;
            c.SetBold(true);
            c.PrintRight(rows[r][0], 1.4, y);
            c.PrintRight(rows[r][2], 6.65, y);
            c.SetBold(false);
            c.PrintLeft(rows[r][1], 1.45, y);
            c.PrintLeft(rows[r][3], 6.7, y);
        }
        c.SetPen(0);
        const double outline = top + 3 * 0.12 + 0.0625;
        c.Rectangle(0.5, outline, 8, outline + 2.815);
    }
    project.Close();
    return list;
}

TPageList PrinterGridPages() {
    TPageList list;
    list.Title = PrinterGridTitle;
    TReportCanvas c(list);
    TFormProject project;
    project.Bind(&c);
    project.Open();
    project.ExecuteReport(QStringLiteral("PrinterGrid"));
    project.Close();
    return list;
}

TPageList GeneratedCheckTestPages(const TCompanyRec& company, const QString& companyCityLine) {
    TPageList list;
    list.Title = CheckTestTitle;
    TReportCanvas c(list);
    TFormProject project;
    project.Bind(&c);
    project.Open();
    // The generated check's positions are set on a copy: the page only.
    TCompanyRec co = company;
    co.set(Co::PayDate, QStringLiteral("01/01/2025"));
    SetGeneratedCheckLayout(co);

    TEmployeeRec sample;
    sample.set(Emp::FullName, QStringLiteral("JAMES SMITH"));
    sample.set(Emp::Address, QStringLiteral("123 ANY ST"));
    sample.set(Emp::CityStateZip, QStringLiteral("ANY CITY, ANY STATE 12345"));
    sample.set(Emp::CheckNumber, 1234);
    sample.set(Emp::NetPay.cur(), 1234.56);
    PrintCheck(c, &project, TCheckJob{co, companyCityLine, false}, sample);

    // Where the sheet is cut into three checks.
    c.SetPen(0.01, true);
    for (double y : {3.5, 7.0, 10.5})
        c.Line(0.25, y, 8.25, y);
    project.ClearParams();
    project.Close();
    return list;
}
