// The entry screens of payroll processing: manual entry, the recurring
// entries with their action setup, and the check generator, with the main
// window's commands and their pictures in the screenshot mode.
#include "calc/Calculate.h"
#include "checks/RptCheckTest.h"
#include "model/ui/TFrmEmployee.h"
#include "model/ui/TFrmNewEmployee.h"
#include "processing/YearToDateReport.h"
#include "processing/ui/PriorPeriodWindows.h"
#include "processing/ui/TFrmClock.h"
#include "processing/ui/TFrmManual.h"
#include "processing/ui/TFrmPayCheckGen.h"
#include "processing/ui/TFrmRecurring.h"
#include "processing/ui/TFrmUserSetup.h"
#include "reports/TReportCanvas.h"
#include "reports/ui/TReportSystem.h"
#include "shell/TAppSettings.h"
#include "shell/ui/TScreens.h"
#include "storage/TFrmDataModule.h"
#include "storage/ui/TRSNavigator.h"

#include <QDir>
#include <QFileInfo>

#include <functional>
#include <memory>

namespace {

// Only the screenshot mode's own sample client may be given the data its
// pictures show; a client file of the operator's is never changed.
bool IsSampleClient(const TAppSettings& settings) {
    const QFileInfo file(settings.ClientFileName);
    return file.fileName() == QStringLiteral("Sample.P25") &&
           file.absolutePath().startsWith(QDir::tempPath());
}

// A pay period with the first employee paid for 80 hours and some overtime.
void FillSamplePayroll(TFrmDataModule& dm) {
    TCompanyRec& co = dm.Company;
    if (co.get(Co::PayDateFrom) == QStringLiteral("03/08/2025"))
        return;
    co.set(Co::PayDateFrom, QStringLiteral("03/08/2025"));
    co.set(Co::PayDateTo, QStringLiteral("03/21/2025"));
    co.set(Co::PayDate, QStringLiteral("03/28/2025"));
    co.set(Co::ProcessFrequency, std::uint8_t(0));
    co.set(Co::StartChkNum, 0);
    co.set(Co::PayrollPosted, false);
    co.set(Co::BankName, QStringLiteral("First Shore Bank"));
    co.set(Co::BankAddress1, QStringLiteral("1 Ocean Avenue"));
    co.set(Co::BankAddress2, QStringLiteral("Cape May, NJ 08204"));
    co.set(Co::BankFraction, QStringLiteral("55-123/312"));
    co.set(Co::BankRtn, QStringLiteral("021000021"));
    co.set(Co::AccountNum, QStringLiteral("0012345678"));
    co.set(Co::GenerateChk, true);
    co.set(Co::ChkNumPos, 2);
    dm.RSCompany.PostRec();
    dm.RSEmployee.FirstRec();
    TEmployeeRec& e = dm.Employee;
    e.set(Emp::RegularTime, 80.0);
    e.set(Emp::OverTime, 2.0);
    e.set(Emp::CheckNumber, 1001);
    e.set(Emp::UserAction[6], std::uint8_t(2));
    try {
        CalculateManual(dm);
    } catch (const std::exception&) {
        // Without tax tables the picture shows the hours alone.
    }
    dm.RSEmployee.PostRec();
}

template <class Screen> std::unique_ptr<QWidget> Shot(std::unique_ptr<Screen> screen) {
    screen->setMinimumSize(screen->sizeHint());
    return std::unique_ptr<QWidget>(std::move(screen));
}

std::unique_ptr<QWidget>
Prepared(QWidget* main,
         const std::function<std::unique_ptr<QWidget>(TFrmDataModule&, QWidget*)>& make) {
    if (IsSampleClient(Settings()))
        FillSamplePayroll(DataModule());
    DataModule().RSEmployee.FirstRec();
    return make(DataModule(), main);
}

} // namespace

void RegisterEntryScreens(TScreens& screens) {
    TFrmManual::RunEmployeeScreen = [](QWidget* parent) {
        TFrmEmployee screen(DataModule(), Settings(), parent);
        screen.Navigator()->setAutoPerform(false);
        screen.exec();
    };
    TFrmManual::RunRecurringScreen = [](QWidget* parent) {
        TFrmRecurring screen(DataModule(), Settings(), false, parent);
        screen.exec();
    };
    TFrmManual::RunNewEmployee = [](QWidget* parent) {
        TFrmNewEmployee screen(DataModule(), Settings(), parent);
        return screen.exec() == QDialog::Accepted;
    };

    TFrmManual::ShowPriorPeriods = [](QWidget* parent) {
        ShowOtherPayrollPeriods(DataModule(), Settings(), parent, true);
    };
    TFrmManual::PrintYearToDate = [](const std::vector<TYtdItem>& page, QWidget* parent) {
        TPageList pages;
        pages.Title = YtdReportTitle;
        TReportCanvas canvas(pages);
        for (const TYtdItem& item : page) {
            if (item.Kind == TYtdItem::Rule) {
                canvas.SetPen(0.01);
                canvas.Line(item.X, item.Y, item.X2, item.Y);
                continue;
            }
            canvas.SetFont(QStringLiteral("Arial"), item.PointSize);
            canvas.SetBold(item.Bold);
            canvas.Print(item.Caption, item.X, item.Y,
                         item.Align == TYtdItem::Right    ? TAlign::Right
                         : item.Align == TYtdItem::Centre ? TAlign::Centre
                                                          : TAlign::Left);
        }
        TReportSystem(YtdReportTitle, YtdReportTitle).Execute(parent, pages);
    };
    TFrmPayCheckGen::PrintTestCheck = [](QWidget* parent) {
        TReportSystem(CheckTestTitle, QStringLiteral("Check Test"))
            .Execute(parent, [](TPageList& pages) {
                pages = GeneratedCheckTestPages(DataModule().Company, DataModule().CompanyCityLine);
                return true;
            });
    };

    screens.Register(TCommand::ManualEntry,
                     [](QWidget* main) { RunManualEntry(DataModule(), Settings(), main); });
    screens.Register(TCommand::Recurring,
                     [](QWidget* main) { RunRecurring(DataModule(), Settings(), main); });
    screens.Register(TCommand::CheckGenerator,
                     [](QWidget* main) { RunCheckGenerator(DataModule(), main); });

    screens.RegisterScreenshot({QStringLiteral("ManualEntry.png"), true, [](QWidget* main) {
                                    return Prepared(main, [](TFrmDataModule& dm, QWidget* m) {
                                        return Shot(
                                            std::make_unique<TFrmManual>(dm, Settings(), m));
                                    });
                                }});
    screens.RegisterScreenshot(
        {QStringLiteral("Recurring.png"), true, [](QWidget* main) {
             return Prepared(main, [](TFrmDataModule& dm, QWidget* m) {
                 return Shot(std::make_unique<TFrmRecurring>(dm, Settings(), true, m));
             });
         }});
    screens.RegisterScreenshot({QStringLiteral("UserSetup.png"), true, [](QWidget* main) {
                                    return Prepared(main, [](TFrmDataModule& dm, QWidget* m) {
                                        return Shot(std::make_unique<TFrmUserSetup>(dm, 6, m));
                                    });
                                }});
    screens.RegisterScreenshot({QStringLiteral("CheckGenerator.png"), true, [](QWidget* main) {
                                    return Prepared(main, [](TFrmDataModule& dm, QWidget* m) {
                                        return Shot(std::make_unique<TFrmPayCheckGen>(dm, m));
                                    });
                                }});
    screens.RegisterScreenshot({QStringLiteral("Clock.png"), false, [](QWidget* main) {
                                    return Shot(std::make_unique<TFrmClock>(main));
                                }});
}
