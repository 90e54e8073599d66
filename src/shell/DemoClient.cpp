#include "shell/DemoClient.h"

#include "common/StateTable.h"
#include "processing/PayrollState.h"
#include "storage/TFrmDataModule.h"

namespace {

struct TDemoEmployee {
    const char* first;
    const char* last;
    const char* ssn;
    const char* address;
    const char* city;
    const char* state;
    const char* zip;
    int frequency;
    double rate;
    double hours;
    double overtimeHours;
    bool married;
    bool headOfHousehold;
    double plan401kPct;
    double plan403bPct;
    double healthIns;
    const char* born;
    const char* department;
    const char* position;
};

// Invented people: the numbers are in the range the SSA never issues.
constexpr TDemoEmployee People[] = {
    {"Ann", "Archer", "900-10-0001", "12 Elm St", "Harrisburg", "PA", "17101", Weekly, 22.50, 40, 0,
     false, false, 4, 0, 0, "04/12/1988", "Shop", "Machinist"},
    {"Ben", "Brooks", "900-10-0002", "48 Ridge Rd", "Trenton", "NJ", "08608", Biweekly, 31.00, 40,
     0, true, false, 0, 0, 45, "09/30/1979", "Office", "Office Manager"},
    {"Carla", "Chen", "900-10-0003", "7 Lake Ave", "Springfield", "IL", "62701", Semimonthly, 38.00,
     40, 0, true, false, 6, 0, 60, "01/05/1970", "Office", "Controller"},
    {"Dan", "Diaz", "900-10-0004", "300 Front St", "Harrisburg", "PA", "17104", Biweekly, 18.75, 40,
     4, false, true, 0, 0, 0, "07/22/1995", "Shop", "Shop Hand"},
    {"Eve", "Evans", "900-10-0005", "9 Court Sq", "Albany", "NY", "12207", Monthly, 45.00, 40, 0,
     true, false, 0, 5, 80, "11/11/1966", "Sales", "Sales Manager"},
    {"Frank", "Fox", "900-10-0006", "55 Main St", "Peoria", "IL", "61602", Weekly, 16.00, 32, 0,
     false, false, 0, 0, 0, "02/14/2001", "Shop", "Stock Clerk"},
};

} // namespace

void FillDemoClient(TFrmDataModule& dm) {
    TCompanyRec& co = dm.Company;
    co.set(Co::Name, QStringLiteral("Demo Payroll Company"));
    co.set(Co::TradeName, QStringLiteral("Demo Tools & Supply"));
    co.set(Co::Address, QStringLiteral("100 Market St"));
    co.set(Co::City, QStringLiteral("Harrisburg"));
    co.set(Co::State, QStringLiteral("PA"));
    co.set(Co::ZipCode, QStringLiteral("17101"));
    co.set(Co::CityStateZip, QStringLiteral("Harrisburg, PA 17101"));
    co.set(Co::PhoneNumber, QStringLiteral("717-555-0100"));
    co.set(Co::FederalID, QStringLiteral("00-0000000"));
    co.set(Co::IncludeTips, true);
    co.set(Co::PayrollPosted, true);
    co.set(Co::PayDate, BlankPayDate);
    // Checks are printed complete on blank stock, with their stubs.
    co.set(Co::GenerateChk, true);
    co.set(Co::StartChkNum, 1001);
    co.set(Co::BankName, QStringLiteral("Keystone Demo Bank"));
    co.set(Co::BankAddress1, QStringLiteral("1 Front St"));
    co.set(Co::BankAddress2, QStringLiteral("Harrisburg, PA 17101"));
    co.set(Co::BankFraction, QStringLiteral("60-123/313"));
    co.set(Co::BankRtn, QStringLiteral("031000053"));
    co.set(Co::AccountNum, QStringLiteral("000123456789"));
    co.set(Co::ChkNumPos, 1);
    co.set(Co::CheckPosition, std::uint8_t(0));
    co.set(Co::PrintStub, true);
    for (const char* state : {"PA", "NJ", "IL", "NY"}) {
        const int k = StateIndex(QString::fromLatin1(state)) + 1;
        co.set(Co::StateID[k], QStringLiteral("DEMO-%1").arg(QLatin1String(state)));
        co.set(Co::UnempTaxRate[k], 3.0);
        co.set(Co::UnempMaxWage[k], 10000.0);
    }
    dm.RSCompany.PostRec();

    int number = 0;
    for (const TDemoEmployee& p : People) {
        if (number++ > 0)
            dm.RSEmployee.NewRec();
        TEmployeeRec& e = dm.Employee;
        e.set(Emp::EmployeeNum, number);
        e.set(Emp::FirstName, QString::fromLatin1(p.first));
        e.set(Emp::LastName, QString::fromLatin1(p.last));
        e.set(Emp::FullName,
              QStringLiteral("%1 %2").arg(QLatin1String(p.first), QLatin1String(p.last)));
        e.set(Emp::SocSecNum, QString::fromLatin1(p.ssn));
        e.set(Emp::Address, QString::fromLatin1(p.address));
        e.set(Emp::City, QString::fromLatin1(p.city));
        e.set(Emp::State, QString::fromLatin1(p.state));
        e.set(Emp::ZipCode, QString::fromLatin1(p.zip));
        e.set(Emp::CityStateZip,
              QStringLiteral("%1, %2 %3")
                  .arg(QLatin1String(p.city), QLatin1String(p.state), QLatin1String(p.zip)));
        e.set(Emp::WorkState, QString::fromLatin1(p.state));
        e.set(Emp::WorkStateIndex, StateIndex(QString::fromLatin1(p.state)) + 1);
        e.set(Emp::Department, QString::fromLatin1(p.department));
        e.set(Emp::Position, QString::fromLatin1(p.position));
        e.set(Emp::DateOfBirth, QString::fromLatin1(p.born));
        e.set(Emp::DateHired, QStringLiteral("03/01/2019"));
        e.set(Emp::Frequency, std::uint8_t(p.frequency));
        e.set(Emp::RegularRate, p.rate);
        e.set(Emp::OverTimeRate, p.overtimeHours > 0 ? p.rate * 1.5 : 0.0);
        e.set(Emp::StdRegTime, p.hours);
        e.set(Emp::StdOverTime, p.overtimeHours);
        e.set(Emp::Married, p.married);
        e.set(Emp::HOH, p.headOfHousehold);
        e.set(Emp::Single, !p.married && !p.headOfHousehold);
        e.set(Emp::FW4Process, true);
        e.set(Emp::Plan401kPct, p.plan401kPct);
        e.set(Emp::Plan403bPct, p.plan403bPct);
        e.set(Emp::RHealthIns, p.healthIns);
        e.set(Emp::VactAccrued, 80.0);
        e.set(Emp::SickAccrued, 40.0);
        dm.RSEmployee.PostRec();
    }
    dm.EmployeeCount = dm.RSEmployee.RecordCount();
    dm.RSEmployee.FirstRec();
}
