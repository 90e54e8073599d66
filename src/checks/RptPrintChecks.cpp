#include "checks/RptPrintChecks.h"

#include "checks/CheckLayout.h"
#include "checks/PostnetBarCode.h"
#include "common/AmountInWords.h"
#include "common/Identifiers.h"
#include "common/MoneyText.h"
#include "model/TCompanyRec.h"
#include "model/TEmployeeRec.h"
#include "processing/NoNetPay.h"
#include "processing/PayrollState.h"
#include "reports/EarningsGrid.h"
#include "reports/TFormProject.h"
#include "reports/TReportCanvas.h"
#include "storage/TFrmDataModule.h"

namespace {

const QString Arial = QStringLiteral("Arial");

QString StarredAmount(double v) {
    return QStringLiteral("***") + FormatAmount(v, 2);
}

// What a check whose amount is not payable prints in the payee's money lines.
const QString VoidAmount = QStringLiteral("***VOID***");
const QString VoidWords = QStringLiteral("***VOID***VOID***VOID***VOID***");

void PrintGeneratedCheck(TReportCanvas& c, TFormProject& project, const TCheckJob& job,
                         const TEmployeeRec& e, bool advice, bool voided) {
    const TCompanyRec& co = job.Company;
    const int position = co.get(Co::CheckPosition);
    const double o = CheckOffset(position);
    project.ExecuteReport(QString::fromLatin1(CheckTemplateName(position)));

    c.SetFont(Arial, 10);
    c.SetBold(false);
    const QString checkNumber = QString::number(e.get(Emp::CheckNumber));
    c.PrintCenter(checkNumber, 7.5, o + 0.75);

    c.SetFont(Arial, 11);
    c.SetBold(true);
    double y = o + 0.63;
    c.PrintCenter(co.get(Co::Name).trimmed().toUpper(), 2.25, y);
    const QString trade = co.get(Co::TradeName).trimmed();
    if (!trade.isEmpty()) {
        y += 0.17;
        c.PrintCenter(trade.toUpper(), 2.25, y);
    }
    c.SetFont(Arial, 9);
    c.SetBold(false);
    QString street = co.get(Co::Address).trimmed();
    if (!co.get(Co::SuiteNum).trimmed().isEmpty())
        street += QStringLiteral(" STE ") + co.get(Co::SuiteNum).trimmed();
    y += 0.17;
    c.PrintCenter(street.toUpper(), 2.25, y);
    y += 0.15;
    c.PrintCenter(job.CompanyCityLine.toUpper(), 2.25, y);
    y += 0.15;
    c.PrintCenter(co.get(Co::PhoneNumber), 2.25, y);

    c.SetFont(Arial, 7);
    c.PrintCenter(co.get(Co::BankName).toUpper(), 4.75, o + 0.63);
    c.PrintCenter(co.get(Co::BankAddress1).toUpper(), 4.75, o + 0.76);
    c.PrintCenter(co.get(Co::BankAddress2).toUpper(), 4.75, o + 0.89);
    c.PrintCenter(co.get(Co::BankFraction), 4.75, o + 1.17);

    if (voided) {
        // Not negotiable: no bank line for it to be cashed by.
        c.SetFont(Arial, 10);
        c.SetBold(true);
        c.PrintCenter(QStringLiteral("VOID"), 6.75, o + 2.63);
        c.PrintCenter(QStringLiteral("NOT NEGOTIABLE"), 6.75, o + 2.8);
        c.SetBold(false);
        return;
    }
    if (advice) {
        c.SetFont(Arial, 10);
        c.SetBold(true);
        c.PrintCenter(QStringLiteral("FOR DIRECT DEPOSIT ADVICE ONLY"), 6.75, o + 2.63);
        c.PrintCenter(QStringLiteral("NOT NEGOTIABLE"), 6.75, o + 2.8);
        c.SetFont(Arial, 7.5);
        c.SetBold(false);
        // The account and the amount share the line, the amount at the next
        // tab stop.
        c.PrintLeft(QStringLiteral("DEPOSIT ACCOUNT: ") + e.get(Emp::BankAcctNum), 2, o + 3.25);
        c.PrintLeft(QStringLiteral("DEPOSIT AMOUNT: ") + StarredAmount(e.get(Emp::NetPay.cur())),
                    4.5, o + 3.25);
        return;
    }
    c.SetFont(QStringLiteral("MICR"), 10);
    const QString routing = QStringLiteral("t") + co.get(Co::BankRtn) + QStringLiteral("t ");
    if (co.get(Co::ChkNumPos) == 1) {
        c.PrintRight(QStringLiteral("o") + checkNumber + QStringLiteral("o"), 2.7, o + 3.25);
        c.PrintLeft(routing + co.get(Co::AccountNum) + QStringLiteral("o"), 2.8, o + 3.25);
    } else {
        c.PrintLeft(routing + co.get(Co::AccountNum) + QLatin1Char(' ') + checkNumber +
                        QStringLiteral("o"),
                    2.8, o + 3.25);
    }
}

} // namespace

QString WrittenAmount(double netPay, bool generated) {
    QString text = QStringLiteral("***") + AmountInWords(netPay);
    if (generated)
        text += QStringLiteral(" DOLLARS");
    return (text + QStringLiteral("***")).toUpper();
}

void PrintCheck(TReportCanvas& c, TFormProject* project, const TCheckJob& job,
                const TEmployeeRec& e) {
    const TCompanyRec& co = job.Company;
    const bool generated = co.get(Co::GenerateChk);
    // A check for nothing, or for less, is void whatever else it would be.
    const bool voided = HasNoNetPay(e);
    const bool advice = !voided && job.AdviceBox && e.get(Emp::DirDeposit);
    if (generated && project)
        PrintGeneratedCheck(c, *project, job, e, advice, voided);

    c.SetFont(Arial, 10);
    c.SetBold(false);
    const QString name = e.get(Emp::FullName).toUpper();
    // A generated check carries the payee on its pay line as well as in the
    // address block: without it the check could not be cashed.
    c.PrintLeft(name, co.get(Co::vpFullName), co.get(Co::hpFullName));
    if (co.get(Co::vpAddress1) > 0 && co.get(Co::hpAddress1) > 0)
        c.PrintLeft(name, co.get(Co::vpAddress1), co.get(Co::hpAddress1));
    const double ax = co.get(Co::vpAddress2), ay = co.get(Co::hpAddress2);
    if (ax > 0 && ay > 0) {
        c.PrintLeft(e.get(Emp::Address).toUpper(), ax, ay);
        c.PrintLeft(e.get(Emp::CityStateZip).toUpper(), ax, ay + 0.1667);
        if (IsValidZip4(e.get(Emp::ZipCode)))
            DrawPostnet(c, e.get(Emp::ZipCode), ax, ay + 0.4167);
    }
    c.PrintLeft(co.get(Co::PayDate), co.get(Co::vpCheckDate), co.get(Co::hpCheckDate));
    const double netPay = e.get(Emp::NetPay.cur());
    if (voided) {
        c.PrintLeft(VoidAmount, co.get(Co::vpAmount), co.get(Co::hpAmount));
        c.PrintLeft(VoidWords, co.get(Co::vpAmountText), co.get(Co::hpAmountText));
    } else if (advice) {
        c.PrintCenter(QStringLiteral("***VOID***"), 7, co.get(Co::hpAmount));
        c.PrintLeft(QStringLiteral("***VOID***THIS IS NOT A CHECK***VOID***THIS IS NOT A CHECK***"),
                    co.get(Co::vpAmountText), co.get(Co::hpAmountText));
    } else {
        c.PrintLeft(StarredAmount(netPay) + (generated ? QStringLiteral("***") : QString()),
                    co.get(Co::vpAmount), co.get(Co::hpAmount));
        c.PrintLeft(WrittenAmount(netPay, generated), co.get(Co::vpAmountText),
                    co.get(Co::hpAmountText));
    }
    if (co.get(Co::PrintStub) && co.get(Co::vpCheckStub) > 0 && co.get(Co::hpCheckStub) > 0)
        PrintPayStub(c, co, e, co.get(Co::hpCheckStub));
}

void PrintPayStub(TReportCanvas& c, const TCompanyRec& co, const TEmployeeRec& e, double top) {
    const QString company =
        co.get(Co::Name).trimmed() + QLatin1Char(' ') + co.get(Co::TradeName).trimmed();
    const QString rows[4][4] = {
        {QStringLiteral("Company Name:"), company, QStringLiteral("Pay Period:"),
         co.get(Co::PayDateFrom) + QStringLiteral(" to ") + co.get(Co::PayDateTo)},
        {QStringLiteral("Employee Name:"), e.get(Emp::FullName).trimmed(),
         QStringLiteral("Pay Date:"), co.get(Co::PayDate)},
        {QStringLiteral("Social Sec. #:"), MaskSSN(e.get(Emp::SocSecNum)),
         QStringLiteral("Check #:"), QString::number(e.get(Emp::CheckNumber))},
        {QStringLiteral("Employee #:"), QString::asprintf("%.3d", int(e.get(Emp::EmployeeNum))),
         QStringLiteral("Tax Withholding Status:"),
         QStringLiteral("%1/Deps. = %2").arg(FilingStatusText(e)).arg(e.get(Emp::FedWithAllow))},
    };
    c.SetFont(Arial, 8);
    for (int r = 0; r < 4; ++r) {
        const double y = top + r * 0.12;
        c.SetBold(true);
        c.PrintRight(rows[r][0], 1.4, y);
        c.PrintRight(rows[r][2], 6.65, y);
        c.SetBold(false);
        c.PrintLeft(rows[r][1], 1.45, y);
        c.PrintLeft(rows[r][3], 6.7, y);
    }
    DrawEarningsGrid(c, co, e, top + 3 * 0.12 + 0.03125, TGridStyle{});
}

int PrintChecks(TFrmDataModule& dm, TPageList& out, bool adviceBox, int onlyRecord) {
    TCompanyRec& co = dm.Company;
    const bool generated = co.get(Co::GenerateChk);
    TReportCanvas canvas(out);
    TFormProject project;
    project.Bind(&canvas);
    if (generated) {
        project.Open();
        SetGeneratedCheckLayout(co);
    }
    const TCheckJob job{co, dm.CompanyCityLine, adviceBox && co.get(Co::DirDeposit) && generated};

    int printed = 0;
    auto printCurrent = [&] {
        if (!IsProcessed(dm.Employee))
            return;
        if (printed > 0)
            canvas.NewPage();
        PrintCheck(canvas, generated ? &project : nullptr, job, dm.Employee);
        ++printed;
    };
    TRecordSet& rs = dm.RSEmployee;
    rs.RootRec();
    struct Pop {
        TRecordSet& rs;
        ~Pop() { rs.PopRec(); }
    } pop{rs};
    if (onlyRecord > 0) {
        rs.setCurrentRecord(onlyRecord);
        rs.GetRec();
        if (rs.CurrentRecord() == onlyRecord)
            printCurrent();
    } else {
        for (int i = 0, n = rs.RecordCount(); i < n; ++i) {
            rs.NextRec();
            printCurrent();
        }
    }
    project.ClearParams();
    project.Close();
    return printed;
}
