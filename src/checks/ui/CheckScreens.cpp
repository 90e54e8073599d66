// The check screens in the main window and the screenshot mode.
#include "checks/RptPrintChecks.h"
#include "checks/ui/TFrmCheck.h"
#include "checks/ui/TFrmCheckSetup.h"
#include "checks/ui/TFrmPrinterSetup.h"
#include "model/TCompanyRec.h"
#include "model/TEmployeeRec.h"
#include "reports/TPageList.h"
#include "reports/TReportCanvas.h"
#include "reports/ui/TFrmPreview.h"
#include "shell/ui/TScreens.h"
#include "storage/TFrmDataModule.h"

namespace {

// A check with its stub on pre-printed stock, for the preview's picture.
TPageList SampleCheck() {
    TCompanyRec co;
    co.set(Co::Name, QStringLiteral("Harbor Point Marine Supply"));
    co.set(Co::PayDateFrom, QStringLiteral("03/02/2025"));
    co.set(Co::PayDateTo, QStringLiteral("03/15/2025"));
    co.set(Co::PayDate, QStringLiteral("03/21/2025"));
    co.set(Co::PrintStub, true);
    const std::pair<F64Field, double> positions[] = {
        {Co::vpFullName, 1},    {Co::hpFullName, 1.47},  {Co::vpAddress1, 1},
        {Co::hpAddress1, 2.17}, {Co::vpAddress2, 1},     {Co::hpAddress2, 2.33},
        {Co::vpCheckDate, 6.1}, {Co::hpCheckDate, 0.75}, {Co::vpAmount, 6.3},
        {Co::hpAmount, 1.4},    {Co::vpAmountText, 0.3}, {Co::hpAmountText, 1.83},
        {Co::vpCheckStub, 0.1}, {Co::hpCheckStub, 3.72}};
    for (const auto& [field, value] : positions)
        co.set(field, value);
    TEmployeeRec e;
    e.set(Emp::EmployeeNum, 7);
    e.set(Emp::FullName, QStringLiteral("Maria Okafor "));
    e.set(Emp::Address, QStringLiteral("42 Elm Street"));
    e.set(Emp::CityStateZip, QStringLiteral("Camden NJ 08102-1234"));
    e.set(Emp::ZipCode, QStringLiteral("08102-1234"));
    e.set(Emp::SocSecNum, QStringLiteral("078-05-1121"));
    e.set(Emp::WorkState, QStringLiteral("NJ"));
    e.set(Emp::CheckNumber, 1007);
    e.set(Emp::RegularRate, 21.5);
    e.set(Emp::RegularTime, 80);
    const std::pair<AccumField, double> amounts[] = {
        {Emp::Wages, 1720},         {Emp::GrossWages, 1720},   {Emp::FICATax, 106.64},
        {Emp::FederalTax, 172},     {Emp::MedicareTax, 24.94}, {Emp::StateTax, 51.6},
        {Emp::TotalDeduct, 355.18}, {Emp::NetPay, 1364.82}};
    for (const auto& [field, value] : amounts) {
        e.set(field.cur(), value);
        e.set(field.ytd(), value * 5);
    }
    TPageList list;
    list.Title = CheckReportTitle;
    TReportCanvas canvas(list);
    PrintCheck(canvas, nullptr, TCheckJob{co, QString(), false}, e);
    return list;
}

} // namespace

void RegisterCheckScreens(TScreens& screens) {
    screens.Register(TCommand::Checks, [](QWidget* main) {
        TFrmCheck screen(DataModule(), main);
        screen.exec();
    });
    screens.Register(TCommand::PrintSetup, [](QWidget* main) {
        TFrmPrinterSetup screen(main);
        screen.exec();
    });
    screens.RegisterScreenshot({QStringLiteral("CheckPrinting.png"), true, [](QWidget* main) {
                                    return std::unique_ptr<QWidget>(
                                        new TFrmCheck(DataModule(), main));
                                }});
    screens.RegisterScreenshot({QStringLiteral("CheckSetup.png"), true, [](QWidget* main) {
                                    return std::unique_ptr<QWidget>(
                                        new TFrmCheckSetup(DataModule(), main));
                                }});
    screens.RegisterScreenshot(
        {QStringLiteral("PrinterSetup.png"), false, [](QWidget* main) {
             return std::unique_ptr<QWidget>(new TFrmPrinterSetup(
                 main, {QStringLiteral("Office LaserJet"), QStringLiteral("Check Printer")}));
         }});
    screens.RegisterScreenshot({QStringLiteral("CheckPreview.png"), false, [](QWidget* main) {
                                    return std::unique_ptr<QWidget>(new TFrmPreview(
                                        SampleCheck(), TFrmPreview::Options(), main));
                                }});
}
