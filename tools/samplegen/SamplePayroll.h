#pragma once

#include <QString>

class TCompanyRec;
class TEmployeeRec;
class TFrmDataModule;

struct TSampleOptions {
    int Employees = 3;
    bool Generated = false;     // the company generates its checks
    bool DirectDeposit = false; // the company pays by deposit; every third employee uses it
    bool PrintStub = true;
};

// A company after processing a biweekly payroll: pay period, bank and check
// layout filled in.
void FillSampleCompany(TCompanyRec& co, const TSampleOptions& options);

// Employee n (1-based) of the sample, processed: hours, current amounts that
// add up (gross less deductions is net) and year-to-date amounts of five
// earlier periods. Every fifth employee is salaried, every seventh works in
// NJ, every fourth has a ZIP+4.
void FillSampleEmployee(TEmployeeRec& e, int n, const TSampleOptions& options);

// Writes the sample client file through the data module and closes it.
// Returns false when the data module could not create the file.
bool WriteSamplePayroll(TFrmDataModule& dm, const QString& p25, const TSampleOptions& options);
