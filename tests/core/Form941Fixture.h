#pragma once

#include "PayrollFixture.h"

#include "processing/AutomaticProcessing.h"
#include "processing/Posting.h"

#include <map>

// A first quarter posted through the core routines: four employees paid on
// January 17 and February 14 (everyone) and March 21 (the weekly ones, for
// the pay period of March 10 to 16). Records each payroll's federal deposit
// liability by pay date.
class PostedQuarter : public PayrollFixture {
protected:
    void SetUp() override {
        PayrollFixture::SetUp();
        hire(1, "Ann Able", 1, 20.0, 40);
        hire(2, "Ben Baker", 2, 25.0, 40, "NJ");
        dm.Employee.set(Emp::Plan401kPct, 5.0);
        dm.RSEmployee.PostRec();
        hire(3, "Cal Cole", 4, 30.0, 40);
        // 17.37 an hour leaves fractions of a cent in every paycheck's taxes.
        hire(4, "Dee Dunn", 1, 17.37, 40);
        pay("01/06/2025", "01/12/2025", "01/17/2025", 0);
        pay("02/03/2025", "02/09/2025", "02/14/2025", 0);
        pay("03/10/2025", "03/16/2025", "03/21/2025", 1);
    }

    void pay(const char* from, const char* to, const char* payDate, int frequency) {
        setPeriod(from, to, payDate, 1001 + 10 * int(liability.size()), frequency);
        ASSERT_GT(ProcessAutomatic(dm), 0);
        double sum = 0;
        dm.RSEmployee.RootRec();
        for (int n = dm.RSEmployee.RecordCount(); n > 0; --n) {
            dm.RSEmployee.NextRec();
            const TEmployeeRec& e = dm.Employee;
            sum += e.get(Emp::FICATax.cur()) + e.get(Emp::FICALib.cur()) +
                   e.get(Emp::MedicareTax.cur()) + e.get(Emp::MedicareLib.cur()) +
                   e.get(Emp::FederalTax.cur());
        }
        dm.RSEmployee.PopRec();
        liability[QString::fromLatin1(payDate)] = sum;
        ASSERT_TRUE(PostPayroll(dm, settings, nullptr, nullptr));
    }

    // The sum over the employees of a quarter-to-date value.
    double quarterSum(AccumField a) {
        double sum = 0;
        dm.RSEmployee.RootRec();
        for (int n = dm.RSEmployee.RecordCount(); n > 0; --n) {
            dm.RSEmployee.NextRec();
            sum += dm.Employee.get(a.qtd());
        }
        dm.RSEmployee.PopRec();
        return sum;
    }

    std::map<QString, double> liability; // by pay date
};
