// The employee screens in the main window and in the screenshot mode.
#include "model/EmployeeRules.h"
#include "model/EmployeeTotals.h"
#include "model/ui/TFrmEmployee.h"
#include "model/ui/TFrmNewEmployee.h"
#include "shell/TAppSettings.h"
#include "shell/ui/TScreens.h"
#include "storage/RecordSearch.h"
#include "storage/TEmployeeList.h"
#include "storage/TFrmDataModule.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

namespace {

struct SampleEmployee {
    int number;
    const char *first, *middle, *last, *ssn, *address, *birth, *hired, *department, *position;
    char16_t gender;
    int frequency;
    double rate;
    bool married;
};

const SampleEmployee Samples[] = {
    {101, "Rosa", "Maria", "Alvarez", "078-05-1121", "41 Harbor Lane", "06/14/1986", "03/02/2019",
     "Bakery", "Head Baker", u'F', 2, 24.75, true},
    {102, "Daniel", "", "Okafor", "219-09-9999", "7 Mill Street", "11/30/1994", "08/15/2022",
     "Front Counter", "Cashier", u'M', 2, 17.5, false},
    {103, "Grace", "Lin", "Whitaker", "123-45-6780", "220 Bay Road", "02/03/1979", "01/09/2017",
     "Office", "Bookkeeper", u'F', 2, 28.0, false},
};

// The screenshot mode's sample client holds one bare employee; it gets
// three named ones, the first with totals, so that the pictures show a
// screen in use. A client file of the operator's is never changed.
void FillSampleEmployees(TFrmDataModule& dm) {
    if (dm.RSEmployee.RecordCount() != 1 || !dm.Employee.get(Emp::LastName).isEmpty())
        return;
    const QStringList cities = CityCodes(dm);
    dm.Company.set(Co::UserEarnings1, QStringLiteral("Shift premium"));
    dm.Company.set(Co::UserDeduct1, QStringLiteral("Uniform"));
    dm.RSCompany.PostRec();
    bool first = true;
    for (const SampleEmployee& s : Samples) {
        if (!first)
            dm.RSEmployee.NewRec();
        TEmployeeRec& e = dm.Employee;
        e.set(Emp::EmployeeNum, s.number);
        e.set(Emp::FirstName, QString::fromLatin1(s.first));
        e.set(Emp::MiddleName, QString::fromLatin1(s.middle));
        e.set(Emp::LastName, QString::fromLatin1(s.last));
        e.set(Emp::SocSecNum, QString::fromLatin1(s.ssn));
        e.set(Emp::Address, QString::fromLatin1(s.address));
        e.set(Emp::City, QStringLiteral("Cape May"));
        e.set(Emp::State, QStringLiteral("NJ"));
        e.set(Emp::ZipCode, QStringLiteral("08204"));
        e.set(Emp::WorkState, QStringLiteral("NJ"));
        e.set(Emp::PhoneNumber, QStringLiteral("609-555-0117"));
        e.set(Emp::Gender, s.gender);
        e.set(Emp::DateOfBirth, QString::fromLatin1(s.birth));
        e.set(Emp::DateHired, QString::fromLatin1(s.hired));
        e.set(Emp::Department, QString::fromLatin1(s.department));
        e.set(Emp::Position, QString::fromLatin1(s.position));
        e.set(Emp::Frequency, std::uint8_t(s.frequency));
        e.set(s.married ? Emp::Married : Emp::Single, true);
        e.set(Emp::RegularRate, s.rate);
        e.set(Emp::OverTimeRate, DefaultOverTimeRate(s.rate));
        e.set(Emp::StdRegTime, 40.0);
        e.set(Emp::FedWithAllow, s.married ? 2 : 1);
        if (first) {
            e.set(Emp::CurrSalary, 51480.0);
            e.set(Emp::InitSalary, 42000.0);
            e.set(Emp::PrevSalary, 49000.0);
            e.set(Emp::DateOfRaise, QStringLiteral("01/06/2025"));
            e.set(Emp::VactAccrued, 80.0);
            e.set(Emp::Plan401kPct, 4.0);
            e.set(Emp::DirDeposit, true);
            e.set(Emp::BankAcctNum, QStringLiteral("000123456789"));
            e.set(Emp::BankRouting, QStringLiteral("021000021"));
            e.set(Emp::EmployeeID, QStringLiteral("RALV101"));
            e.set(Emp::AccountType, QStringLiteral("Checking"));
            // Six biweekly periods of 80 hours, two of them this month and
            // all six this quarter.
            const double wages = 80 * s.rate;
            const double counts[] = {2, 6, 6};
            for (int slot = Mtd; slot <= Ytd; ++slot) {
                const double n = counts[slot - Mtd];
                e.set(Emp::Wages.slot(slot), n * wages);
                e.set(Emp::OverTimePay.slot(slot), n * 74.25);
                e.set(Emp::UserPay1.slot(slot), n * 40.0);
                e.set(Emp::FederalTax.slot(slot), n * 142.0);
                e.set(Emp::FICATax.slot(slot), n * 129.69);
                e.set(Emp::MedicareTax.slot(slot), n * 30.33);
                e.set(Emp::StateTax.slot(slot), n * 51.4);
                e.set(Emp::UnempTax.slot(slot), n * 8.37);
                e.set(Emp::DisbTax.slot(slot), n * 1.88);
                e.set(Emp::Plan401k.slot(slot), n * 83.65);
                e.set(Emp::UserDeduct1.slot(slot), n * 12.0);
                e.set(Emp::FICALib.slot(slot), n * 129.69);
                e.set(Emp::MedicareLib.slot(slot), n * 30.33);
                e.set(Emp::FUTALib.slot(slot), n * 12.55);
                e.set(Emp::HoursPaid.slot(slot), n * 80);
                e.set(Emp::OverTimePaid.slot(slot), n * 2);
            }
        }
        RebuildDerivedFields(e, cities);
        RecomputeTotals(e, dm.Company, Mtd);
        dm.RSEmployee.PostRec();
        first = false;
    }
    dm.RSEmployee.FirstRec();
    dm.EmployeeCount = dm.RSEmployee.RecordCount();
    EmployeeListCache().MarkStale();
}

std::unique_ptr<QWidget> EmployeeShot(QWidget* main, const TAppSettings& settings, bool bottom) {
    FillSampleEmployees(DataModule());
    DataModule().RSEmployee.FirstRec();
    auto screen = std::make_unique<TFrmEmployee>(DataModule(), settings, main);
    // The picture shows the window at its own size, whatever the screen of
    // the picture run.
    screen->setMinimumSize(screen->sizeHint());
    if (bottom) {
        TFrmEmployee* s = screen.get();
        QTimer::singleShot(0, s, [s] { s->ScrollToBottom(); });
    }
    return screen;
}

} // namespace

void RegisterEmployeeScreens(TScreens& screens) {
    screens.Register(TCommand::Employees, [](QWidget* main) {
        TFrmEmployee screen(DataModule(), Settings(), main);
        screen.exec();
    });

    screens.RegisterScreenshot({QStringLiteral("Employee.png"), true, [](QWidget* main) {
                                    return EmployeeShot(main, Settings(), false);
                                }});
    screens.RegisterScreenshot({QStringLiteral("EmployeeTotals.png"), true, [](QWidget* main) {
                                    return EmployeeShot(main, Settings(), true);
                                }});
    // The smallest window scaling, to see that nothing is clipped there.
    screens.RegisterScreenshot({QStringLiteral("Employee-85.png"), true, [](QWidget* main) {
                                    static TAppSettings scaled;
                                    scaled = Settings();
                                    scaled.ScalingPct = 85;
                                    return EmployeeShot(main, scaled, false);
                                }});
    screens.RegisterScreenshot({QStringLiteral("NewEmployee.png"), true, [](QWidget* main) {
                                    auto screen = std::make_unique<TFrmNewEmployee>(
                                        DataModule(), Settings(), main);
                                    screen->setMinimumSize(screen->sizeHint());
                                    return std::unique_ptr<QWidget>(std::move(screen));
                                }});
}
