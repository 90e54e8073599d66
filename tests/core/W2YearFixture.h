#pragma once

// A client file with a year of wages set straight into twelve employees'
// year-to-date totals, then posted once with nothing current so that
// posting fills box 12 and 13 as it does at every pay date. The figures are
// chosen so that each W-2 box can be worked out by hand (2025: wage base
// 176,100.00, 6.2 %, 1.45 %, 0.9 % over 200,000.00; PA 3.07 %).
//
//  1 Ann Able    PA  401(k) D, local tax in ERIE
//  2 Ben Baker   PA  past the social security wage base, additional Medicare, 403(b) E
//  3 Cal Cole    PA  tips and allocated tips, 457(b) G
//  4 Dee Dunn    PA  student exempt from social security and Medicare, with tips
//  5 Eve Ezra    PA  group-term life C, dependent care, 408(k)(6) SEP F
//  6 Finn Ford   PA  SIMPLE S and a nonqualified plan
//  7 Gus Gray    PA  statutory employee; 12a AA and 12b DD typed before 401(k) D
//                    is posted; box 14; a second state line (NJ)
//  8 Hal Hunt    PA  third-party sick pay (J, and tax on it in boxes 4 and 6)
//  9 Ida Irwin   NJ  all pay deferred into a 403(b): no federal wages, NJ wages
// 10 Jo Jones    PA  hired in December and paid nothing: no W-2
// 11 Kim King    PA  401(k) D and 403(b) E, each on its own line
// 12 Lou Long    PA  city index 1 with a city name: box 20 stays blank

#include "PayrollFixture.h"

#include "processing/Posting.h"

class W2YearFixture : public PayrollFixture {
protected:
    struct Ytd {
        double fed = 0, fit = 0, fica = 0, ficaTax = 0, med = 0, medTax = 0, tips = 0,
               allocated = 0, depCare = 0, state = 0, stateTax = 0, city = 0, cityTax = 0;
    };

    void SetUp() override {
        PayrollFixture::SetUp();
        TCompanyRec& co = dm.Company;
        co.set(Co::Name, QStringLiteral("Acme Tools & Dies Inc"));
        co.set(Co::TradeName, QStringLiteral("Acme Tools"));
        co.set(Co::Address, QStringLiteral("100 Main St"));
        co.set(Co::SuiteNum, QStringLiteral("200"));
        co.set(Co::City, QStringLiteral("Erie"));
        co.set(Co::State, QStringLiteral("PA"));
        co.set(Co::ZipCode, QStringLiteral("16501"));
        co.set(Co::FederalID, QStringLiteral("12-3456789"));
        co.set(Co::CurrentState, StateNumber("PA"));
        co.set(Co::StateID[StateNumber("PA")], QStringLiteral("1234-5678"));
        co.set(Co::StateID[StateNumber("NJ")], QStringLiteral("123-456-789/000"));
        co.set(Co::SignerName, QStringLiteral("Pat Payne"));
        co.set(Co::PayDate, QStringLiteral("12/31/2025"));
        dm.RSCompany.PostRec();

        add(1, "Ann", "Able", "PA",
            {47500, 4210, 50000, 3100, 50000, 725, 0, 0, 0, 50000, 1535, 50000, 500});
        set(Emp::Plan401k, 2500);
        dm.Employee.set(Emp::CityName, QStringLiteral("ERIE"));
        dm.Employee.set(Emp::CityIndex, 2);

        add(2, "Ben", "Baker", "PA",
            {226500, 52000, 176100, 10918.20, 250000, 4075, 0, 0, 0, 250000, 7675});
        set(Emp::Plan403b, 23500);

        add(3, "Cal", "Cole", "PA",
            {27000, 1900, 28000, 1736, 28000, 406, 8000, 1200, 0, 28000, 859.60});
        set(Emp::Plan457b, 1000);

        add(4, "Dee", "Dunn", "PA", {15000, 800, 0, 0, 0, 0, 3000, 0, 0, 15000, 460.50});

        add(5, "Eve", "Ezra", "PA",
            {57480, 6000, 60480, 3749.76, 60480, 876.96, 0, 0, 5000, 60480, 1856.74});
        set(Emp::Plan408k6, 3000);
        set(Emp::GTLIAmount, 480);

        add(6, "Finn", "Ford", "PA",
            {76000, 11000, 90000, 5580, 90000, 1305, 0, 0, 0, 90000, 2763});
        set(Emp::IRASimple, 4000);
        set(Emp::NonQualPlan, 10000);
        set(Emp::PensionPlans, 14000);

        add(7, "Gus", "Gray", "PA", {38500, 0, 40000, 2480, 40000, 580, 0, 0, 0, 25000, 767.50});
        set(Emp::Plan401k, 1500);
        TEmployeeRec& gus = dm.Employee;
        gus.set(Emp::FW2Box12Code1, QStringLiteral("AA"));
        gus.set(Emp::FW2Box12Amt1, 2000.0);
        gus.set(Emp::FW2Box12Code2, QStringLiteral("DD"));
        gus.set(Emp::FW2Box12Amt2, 8000.0);
        gus.set(Emp::FW2Box13Chk1, true);
        gus.set(Emp::FW2Box14Desc1, QStringLiteral("Union dues"));
        gus.set(Emp::FW2Box14Amt1, 600.0);
        gus.set(Emp::FW2Box15Text, QStringLiteral("NJ"));
        gus.set(Emp::FW2StateID2, QStringLiteral("12345678901"));
        gus.set(Emp::FW2Box16Amt, 15000.0);
        gus.set(Emp::FW2Box17Amt, 450.0);

        add(8, "Hal", "Hunt", "PA", {12000, 900, 12000, 620, 12000, 145, 0, 0, 0, 12000, 368.40});
        set(Emp::TPSPGross, 3000);
        set(Emp::TPSPTaxable, 2000);
        set(Emp::TPSPFICATax, 124);
        set(Emp::TPSPMedTax, 29);

        add(9, "Ida", "Irwin", "NJ", {0, 0, 5000, 310, 5000, 72.50, 0, 0, 0, 5000, 70});
        set(Emp::Plan403b, 5000);

        add(10, "Jo", "Jones", "PA", {});
        dm.Employee.set(Emp::DateHired, QStringLiteral("12/15/2025"));

        add(11, "Kim", "King", "PA", {27000, 2000, 30000, 1860, 30000, 435, 0, 0, 0, 30000, 921});
        set(Emp::Plan401k, 1000);
        set(Emp::Plan403b, 2000);

        add(12, "Lou", "Long", "PA",
            {12345.67, 600, 12345.67, 765.43, 12345.67, 179.01, 0, 0, 0, 12345.67, 379.01});
        dm.Employee.set(Emp::CityName, QStringLiteral("NONE"));
        dm.Employee.set(Emp::CityIndex, 1);
        dm.RSEmployee.PostRec();

        postYear();
    }

    // Hires the employee and sets the year's totals; the record stays in
    // the working record for the caller's extras until the next add.
    void add(int number, const char* first, const char* last, const char* state, const Ytd& y) {
        if (number > 1)
            dm.RSEmployee.PostRec();
        hire(number, (QByteArray(first) + ' ' + last).constData(), Weekly, 20.0, 40, state);
        TEmployeeRec& e = dm.Employee;
        e.set(Emp::FirstName, QString::fromLatin1(first));
        e.set(Emp::LastName, QString::fromLatin1(last));
        e.set(Emp::SocSecNum, QStringLiteral("123-45-%1").arg(6000 + number));
        e.set(Emp::Address, QStringLiteral("%1 Oak Ave").arg(number));
        e.set(Emp::CityStateZip, QStringLiteral("Erie PA 16502"));
        e.set(Emp::CityName, QStringLiteral("NONE"));
        e.set(Emp::CityIndex, 1);
        set(Emp::FedEarnings, y.fed);
        set(Emp::FederalTax, y.fit);
        set(Emp::FICAEarnings, y.fica);
        set(Emp::FICATax, y.ficaTax);
        set(Emp::MedEarnings, y.med);
        set(Emp::MedicareTax, y.medTax);
        set(Emp::Tips, y.tips);
        set(Emp::AllocatedTip, y.allocated);
        set(Emp::DepCareBen, y.depCare);
        set(Emp::StateEarning, y.state);
        set(Emp::StateTax, y.stateTax);
        set(Emp::CityEarnings, y.city);
        set(Emp::CityTax, y.cityTax);
        set(Emp::GrossWages, y.med);
    }
    void set(AccumField a, double v) { dm.Employee.set(a.ytd(), v); }

    // Posts every record once, nothing current, as the year's last pay date
    // would leave box 12 and 13.
    void postYear() {
        std::vector<TEmployeeRec> all;
        dm.RSEmployee.RootRec();
        for (int n = dm.RSEmployee.RecordCount(); n > 0; --n) {
            dm.RSEmployee.NextRec();
            all.push_back(dm.Employee);
        }
        dm.RSEmployee.PopRec();
        TCompanyRec co = dm.Company;
        PostInMemory(co, all, TStateRec{}, false);
        for (int n = 1; n <= int(all.size()); ++n) {
            dm.RSEmployee.setCurrentRecord(n);
            dm.RSEmployee.GetRec();
            dm.Employee = all[size_t(n - 1)];
            dm.RSEmployee.PostRec();
        }
        dm.RSEmployee.setCurrentRecord(1);
        dm.RSEmployee.GetRec();
    }
};
