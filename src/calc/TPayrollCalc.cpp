#include "calc/TPayrollCalc.h"

#include "calc/EmploymentTaxes.h"
#include "calc/FederalWithholding.h"
#include "calc/GrossPay.h"
#include "calc/NetPay.h"
#include "calc/StateWithholding.h"
#include "calc/TTaxTables.h"
#include "calc/UserItems.h"
#include "model/TCompanyRec.h"

TPayrollCalc::TPayrollCalc(TEmployeeRec& employee, const TCompanyRec& company,
                           const TFederalRec& federal, TTaxTables& tables)
    : m_employee(employee), m_company(company), m_federal(federal), m_tables(tables) {}

void TPayrollCalc::CalculateAutomatic() {
    LoadRecurringAmounts(m_employee, m_company);
    Calculate();
}

void TPayrollCalc::Calculate() {
    const TCalcAges ages = AgesOf(m_employee);
    RunTaxChain(ages);
    for (int pass = 2; pass <= Passes; ++pass) {
        ComputeUserItems(m_employee);
        RunTaxChain(ages);
    }
}

void TPayrollCalc::RunTaxChain() {
    RunTaxChain(AgesOf(m_employee));
}

void TPayrollCalc::RunTaxChain(const TCalcAges& ages) {
    // The wage bases follow the plan exclusions of whatever state and city
    // are current: on the first pass possibly those of the employee computed
    // before, from the second on the employee's own.
    ComputeGrossPay(m_employee, m_tables.CurrentState(), m_tables.CurrentCity(), ages);
    ComputeSocialSecurityTax(m_employee, m_federal);
    ComputeFederalTax(m_employee, m_federal);
    ComputeMedicareTax(m_employee, m_federal);
    ComputeFederalUnemploymentTax(m_employee, m_federal);
    const TStateRec& state = ComputeStateTax(m_employee, m_tables, m_company.get(Co::PayDate));
    ComputeCityTax(m_employee, m_tables);
    ComputeStateUnemploymentTax(m_employee, state);
    ComputeEmployerUnemploymentTax(m_employee, m_company);
    ComputeStateDisabilityTax(m_employee, state);
    ComputeEmployerDisabilityTax(m_employee, m_company);
    ComputeNetPay(m_employee, m_company);
}
