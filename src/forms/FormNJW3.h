#pragma once

// Form NJ-W-3, New Jersey's annual reconciliation of gross income tax
// withheld: the year's totals over the employees who work in New Jersey,
// computed each time and never stored.

#include "forms/FormCommon.h"

#include <QString>

#include <memory>
#include <optional>

class TFrmDataModule;
class TPageList;

inline const QString NJW3Title = QStringLiteral("Form NJ-W-3");

struct TNJW3 {
    QString TaxableYear, FilingYear;
    QString StateID, CompName, CompTradeName, CompAddress, CompCity, CompState, CompZipCode;
    int TotalEmployees = 0;    // line 1
    double TotalIncome = 0;    // line 2
    double AmountWithheld = 0; // line 3
    bool PayrollPosted = false;
    bool WagesPaid = false; // some New Jersey employee has gross wages this year
};

// The window's values for the open client file; the current employee stays
// current.
TNJW3 OpenNJW3(TFrmDataModule& dm);

// Why Print is disabled, or nothing when it is enabled.
std::optional<QString> NJW3PrintBlocked(const TNJW3& w);

// The parameters of the template "FormNJW3".
TFormParams NJW3Params(const TNJW3& w, const TFormPrint& print);
void PrintNJW3(TPageList& pages, const TNJW3& w, const TFormPrint& print);

// The form for the command line's `form njw3`.
std::unique_ptr<TFormReturn> MakeNJW3Return(TFrmDataModule& dm);
