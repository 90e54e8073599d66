#pragma once

class TCompanyRec;
class TEmployeeRec;
class TFederalRec;
class TTaxTables;
struct TCalcAges;

// Computes one employee's pay for the current period into the current-period
// values of the employee record: gross pay, the taxable wage bases, every
// withholding, the employer's liabilities, total deductions and net pay. The
// to-date values are only read, for the yearly limits; nothing is posted and
// nothing is raised. The state and city tables are left on the employee's
// own state and city.
class TPayrollCalc {
public:
    TPayrollCalc(TEmployeeRec& employee, const TCompanyRec& company, const TFederalRec& federal,
                 TTaxTables& tables);

    // Automatic processing: the recurring amounts first, then Calculate.
    void CalculateAutomatic();
    // Manual entry: Calculate on the amounts the operator entered.
    void CalculateManual() { Calculate(); }

    // One pass of the tax chain, then five passes that each recompute the
    // user-defined items before the chain: items may depend on gross pay, net
    // pay or wage bases that the chain itself produces, and six runs settle
    // those dependencies.
    void Calculate();

    // Gross pay and wage bases, social security, federal income tax,
    // Medicare, FUTA, state and city income tax, state unemployment and
    // disability taxes of employee and employer, totals and net pay.
    void RunTaxChain();

    static constexpr int Passes = 6;

private:
    void RunTaxChain(const TCalcAges& ages);

    TEmployeeRec& m_employee;
    const TCompanyRec& m_company;
    const TFederalRec& m_federal;
    TTaxTables& m_tables;
};
