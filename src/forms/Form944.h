#pragma once

#include "forms/FormCommon.h"
#include "forms/ReturnProblem.h"

#include <array>
#include <memory>
#include <vector>

class TCompanyRec;
class TEmployeeRec;
class TFrmDataModule;
class TPageList;
struct TPreparer;

// Form 944, the employer's annual federal tax return filed instead of four
// quarterly Forms 941, with its voucher Form 944-V: filled from the
// employees' year-to-date totals and their pay history, checked and printed.

inline const QString Form944Title = QStringLiteral("Form 944");
inline const QString Form944Caption =
    QStringLiteral("Form 944 for 2025: Employer's ANNUAL Federal Tax Return");

// The return as the screen holds it, indexed as the screen names its fields
// (Amount[9] is F944Amount9, TaxLib[1] is January); entry 0 of each array is
// unused. Only the operator's entries are stored in the company record.
struct TForm944 {
    std::array<double, 20> Amount{};
    std::array<bool, 7> ChkMark{};
    std::array<double, 13> TaxLib{};
    double TotalLib = 0;
    QString EndDate;

    // Line 6 is the sum of what the program figures and the operator's own
    // adjustment, which is what is stored: the fractions of cents between
    // column 2 and the taxes the calculation computed, and the employee share
    // of social security and Medicare tax that a third-party sick pay payer
    // withheld and deposited (negative).
    double FractionsOfCents = 0;
    double SickPay = 0;
    double Adjustment = 0;
};

// The stored entries; every computed line is 0 until filled.
TForm944 Form944FromCompany(const TCompanyRec& co);
// What the screen's Close stores: the operator's entries only.
void Form944ToCompany(const TForm944& f, TCompanyRec& co);

// The employees' year-to-date taxes and wages, and the monthly liabilities
// of their pay history.
class TForm944Totals {
public:
    explicit TForm944Totals(const TCompanyRec& co);

    void Add(const TEmployeeRec& e);
    // Lines 1 to 4e, the computed parts of line 6 and the monthly liabilities.
    void FillInto(TForm944& f) const;

private:
    std::vector<int> m_months; // the month of each stored pay period
    double m_wages = 0, m_income = 0, m_ssWages = 0, m_ssTips = 0, m_medicare = 0, m_additional = 0,
           m_computed = 0, m_sickPay = 0;
    std::array<double, 13> m_liability{};
};

// Fills the return of the open client file as the screen does on opening,
// with the line arithmetic done. The current employee stays current.
void FillForm944(TForm944& f, TFrmDataModule& dm);

// Lines 5, 6, 7, 9, 11, 12, the line 13 boxes and line 13m from the others.
void Form944LineArithmetic(TForm944& f);

// The checks of Print, in the order it makes them; empty when it would print.
std::vector<TReturnProblem> Form944Problems(const TForm944& f);

// The parameters of the templates "Form944" and "Form944V".
TFormParams Form944Params(const TForm944& f, const TCompanyRec& co, const TPreparer& prep,
                          const TFormPrint& print);
TFormParams Form944VParams(const TForm944& f, const TCompanyRec& co, const TFormPrint& print);

// The return's pages: Form 944 and, when a balance of a dollar or more is
// due, its voucher.
void PrintForm944(TPageList& pages, const TForm944& f, const TCompanyRec& co, const TPreparer& prep,
                  const TFormPrint& print);

// The return of the open client file for the `form 944` command.
std::unique_ptr<TFormReturn> MakeForm944Return(TFrmDataModule& dm);
