#include "SamplePayroll.h"

#include "common/Rounding.h"
#include "common/StateTable.h"
#include "model/TCompanyRec.h"
#include "model/TEmployeeRec.h"
#include "storage/TFrmDataModule.h"

#include <QStringList>

namespace {

const QStringList FirstNames = {"Maria",    "James", "Aisha", "Robert", "Linda", "Chen",
                                "Patricia", "Diego", "Susan", "Kwame",  "Olga",  "Thomas"};
const QStringList LastNames = {"Okafor", "Whitfield",  "Rahman", "Delgado", "Kowalski",
                               "Nguyen", "Fitzgerald", "Moreau", "Brennan", "Achebe"};

void SetAccum(TEmployeeRec& e, const AccumField& f, double current, double earlier) {
    e.set(f.cur(), RoundValue(current, 2));
    e.set(f.ytd(), RoundValue(earlier, 2));
}

} // namespace

void FillSampleCompany(TCompanyRec& co, const TSampleOptions& o) {
    co.set(Co::Name, QStringLiteral("Harbor Point Marine Supply"));
    co.set(Co::TradeName, QStringLiteral("Harbor Point"));
    co.set(Co::Address, QStringLiteral("1200 Ocean Avenue"));
    co.set(Co::SuiteNum, QStringLiteral("4B"));
    co.set(Co::City, QStringLiteral("Asbury Park"));
    co.set(Co::State, QStringLiteral("NJ"));
    co.set(Co::ZipCode, QStringLiteral("07712"));
    co.set(Co::PhoneNumber, QStringLiteral("732-555-0147"));
    co.set(Co::FederalID, QStringLiteral("22-1234567"));
    co.set(Co::AccountID, QStringLiteral("HPM"));
    co.set(Co::ProcessFrequency, std::uint8_t(2));
    co.set(Co::PayDateFrom, QStringLiteral("03/02/2025"));
    co.set(Co::PayDateTo, QStringLiteral("03/15/2025"));
    co.set(Co::PayDate, QStringLiteral("03/21/2025"));
    co.set(Co::StartChkNum, 1001);
    co.set(Co::PayrollPosted, false);
    co.set(Co::DirDeposit, o.DirectDeposit);
    co.set(Co::GenerateChk, o.Generated);
    co.set(Co::CheckPosition, std::uint8_t(0));
    co.set(Co::BankName, QStringLiteral("First Shore Savings Bank"));
    co.set(Co::BankAddress1, QStringLiteral("75 Main Street"));
    co.set(Co::BankAddress2, QStringLiteral("Asbury Park, NJ 07712"));
    co.set(Co::BankFraction, QStringLiteral("55-7890/2212"));
    co.set(Co::BankRtn, QStringLiteral("021200339"));
    co.set(Co::AccountNum, QStringLiteral("4471093385"));
    co.set(Co::ChkNumPos, 1);
    co.set(Co::UserDeduct1, QStringLiteral("Union Dues"));
    co.set(Co::PrintStub, o.PrintStub);
    // A pre-printed voucher check: check on top, stub below.
    co.set(Co::vpFullName, 1.0);
    co.set(Co::hpFullName, 1.47);
    co.set(Co::vpAddress1, 1.0);
    co.set(Co::hpAddress1, 2.17);
    co.set(Co::vpAddress2, 1.0);
    co.set(Co::hpAddress2, 2.33);
    co.set(Co::vpCheckDate, 6.1);
    co.set(Co::hpCheckDate, 0.75);
    co.set(Co::vpAmount, 6.3);
    co.set(Co::hpAmount, 1.4);
    co.set(Co::vpAmountText, 0.3);
    co.set(Co::hpAmountText, 1.83);
    co.set(Co::vpCheckStub, 0.1);
    co.set(Co::hpCheckStub, 3.72);
}

void FillSampleEmployee(TEmployeeRec& e, int n, const TSampleOptions& o) {
    e.clear();
    const bool salaried = n % 5 == 0;
    const QString state = n % 7 == 0 ? QStringLiteral("NY") : QStringLiteral("NJ");
    e.set(Emp::EmployeeNum, n);
    e.set(Emp::FirstName, FirstNames[(n - 1) % FirstNames.size()]);
    e.set(Emp::LastName, LastNames[(n - 1) % LastNames.size()]);
    e.set(Emp::MiddleName, n % 3 == 0 ? QStringLiteral("Lee") : QString());
    e.set(Emp::FullName, e.get(Emp::FirstName) + QLatin1Char(' ') +
                             (n % 3 == 0 ? QStringLiteral("Lee ") : QString()) +
                             e.get(Emp::LastName) + QLatin1Char(' '));
    e.set(Emp::Address, QStringLiteral("%1 Bayview Road").arg(100 + n));
    e.set(Emp::City, QStringLiteral("Neptune"));
    e.set(Emp::State, QStringLiteral("NJ"));
    const QString zip = n % 4 == 0 ? QStringLiteral("07753-2210") : QStringLiteral("07753");
    e.set(Emp::ZipCode, zip);
    e.set(Emp::CityStateZip, QStringLiteral("Neptune NJ ") + zip);
    e.set(Emp::WorkState, state);
    e.set(Emp::WorkStateIndex, StateIndex(state) + 1);
    e.set(Emp::CityName, QStringLiteral("NONE"));
    e.set(Emp::CityIndex, 1);
    e.set(Emp::SocSecNum, QStringLiteral("123-45-%1").arg(6000 + n, 4, 10, QLatin1Char('0')));
    e.set(Emp::Department, QStringLiteral("Warehouse"));
    e.set(Emp::Position, n % 2 ? QStringLiteral("Clerk") : QStringLiteral("Driver"));
    e.set(Emp::Frequency, std::uint8_t(2));
    e.set(Emp::Married, n % 2 == 0);
    e.set(Emp::Single, n % 2 != 0);
    e.set(Emp::Salaried, salaried);
    e.set(Emp::FedWithAllow, n % 4);
    e.set(Emp::CheckNumber, 1000 + n);
    e.set(Emp::DirDeposit, o.DirectDeposit && n % 3 == 1);
    e.set(Emp::BankAcctNum, QStringLiteral("00%1").arg(55500 + n));
    e.set(Emp::BankRouting, QStringLiteral("021000021"));
    e.set(Emp::EmployeeID, QStringLiteral("E%1").arg(n, 4, 10, QLatin1Char('0')));
    e.set(Emp::AccountType, n % 2 ? QStringLiteral("Checking") : QStringLiteral("Savings"));

    const double rate = 18.5 + (n % 9) * 1.25;
    const double otRate = rate * 1.5;
    const double regHours = salaried ? 10 : 80;
    const double otHours = salaried ? 0 : (n % 3) * 2.5;
    e.set(Emp::RegularRate, salaried ? 0 : rate);
    e.set(Emp::OverTimeRate, salaried ? 0 : otRate);
    e.set(Emp::RegularTime, regHours);
    e.set(Emp::OverTime, otHours);
    const double wages = RoundValue(salaried ? 2400 + n * 10 : rate * regHours, 2);
    const double ot = RoundValue(otRate * otHours, 2);
    const double bonus = n % 6 == 0 ? 150 : 0;
    const double gross = wages + ot + bonus;
    const double fica = RoundValue(gross * 0.062, 2);
    const double medicare = RoundValue(gross * 0.0145, 2);
    const double federal = RoundValue(gross * 0.1, 0);
    const double stateTax = RoundValue(gross * 0.03, 2);
    const double ui = state == QLatin1String("NJ") ? RoundValue(gross * 0.00425, 2) : 0;
    const double di = state == QLatin1String("NJ") ? RoundValue(gross * 0.0023, 2) : 0;
    const double dues = n % 4 == 2 ? 12.5 : 0;
    const double deductions = fica + medicare + federal + stateTax + ui + di + dues;
    const double net = RoundValue(gross - deductions, 2);
    const double periods = 5;
    SetAccum(e, Emp::Wages, wages, wages * periods);
    SetAccum(e, Emp::OverTimePay, ot, ot * periods);
    SetAccum(e, Emp::Bonus, bonus, 0);
    SetAccum(e, Emp::GrossWages, gross, (wages + ot) * periods);
    SetAccum(e, Emp::FICATax, fica, RoundValue((wages + ot) * 0.062, 2) * periods);
    SetAccum(e, Emp::MedicareTax, medicare, RoundValue((wages + ot) * 0.0145, 2) * periods);
    SetAccum(e, Emp::FederalTax, federal, RoundValue((wages + ot) * 0.1, 0) * periods);
    SetAccum(e, Emp::StateTax, stateTax, RoundValue((wages + ot) * 0.03, 2) * periods);
    SetAccum(e, Emp::UnempTax, ui, ui * periods);
    SetAccum(e, Emp::DisbTax, di, di * periods);
    SetAccum(e, Emp::UserDeduct1, dues, dues * periods);
    SetAccum(e, Emp::TotalDeduct, deductions, 0);
    SetAccum(e, Emp::NetPay, net, 0);
    SetAccum(e, Emp::FICALib, fica, 0);
    SetAccum(e, Emp::MedicareLib, medicare, 0);
    SetAccum(e, Emp::FedEarnings, gross, 0);
    SetAccum(e, Emp::FICAEarnings, gross, 0);
    SetAccum(e, Emp::MedEarnings, gross, 0);
}

bool WriteSamplePayroll(TFrmDataModule& dm, const QString& p25, const TSampleOptions& o) {
    dm.CloseClientFile();
    dm.Company.clear();
    dm.Employee.clear();
    if (!dm.OpenClientFile(p25))
        return false;
    FillSampleCompany(dm.Company, o);
    for (int n = 1; n <= o.Employees; ++n) {
        if (n > 1)
            dm.RSEmployee.NewRec();
        FillSampleEmployee(dm.Employee, n, o);
        dm.RSEmployee.PostRec();
    }
    dm.CloseClientFile();
    return true;
}
