#pragma once

#include "reports/TFormProject.h"

#include <QString>
#include <QStringList>

#include <optional>

class TCompanyRec;
class TEmployeeRec;
class TFrmDataModule;
class TPageList;

inline const QString TaxLiabilityTitle = QStringLiteral("Tax Liability Report");

// What the employer owes for a range of posted payrolls, employee and
// employer shares together, over every state.
struct TTaxLiabilities {
    double SocialSecurity = 0, Medicare = 0, TaxWithholding = 0;
    double Form941 = 0; // the three above
    double Form940 = 0;
    double StateWithholding = 0, StateUnemployment = 0, StateDisability = 0;
    double TotalState = 0; // the three state taxes

    // Adds the employee's pay history entries of periods first to last.
    void Add(const TEmployeeRec& e, int first, int last);
    // Rounds the sums to cents and forms the two totals.
    void Finish();
};

// A range of saved pay periods by number, 1 to PPPCount.
struct TPeriodRange {
    int First = 1, Last = 0;
};

// The whole history: 1 to PPPCount (empty when nothing is saved).
TPeriodRange AllPeriods(const TCompanyRec& co);

// The refusal of a range whose From comes after its To in the history, or
// that names a period not saved; nothing for a range that may be reported.
// The order is the periods' positions, since pay dates need not be in order.
std::optional<QString> PeriodRangeProblem(const TCompanyRec& co, const TPeriodRange& range);
inline const QString PayDateOrderMessage =
    QStringLiteral("The pay date from cannot be~greater than the pay date to.");

// The nine totals over every employee of the open client file.
TTaxLiabilities ComputeTaxLiabilities(TFrmDataModule& dm, const TPeriodRange& range);

// "%s (%d)": each saved period's pay date and number, as the From and To
// lists show them.
QStringList PayPeriodChoices(const TCompanyRec& co);
// "For the period %s to %s": the first period's start and the last period's
// end (empty dates when nothing is saved).
QString LiabilityPeriodLine(const TCompanyRec& co, const TPeriodRange& range);

// The parameters of the template "TaxLiability" and the page itself.
TFormParams TaxLiabilityParams(const TCompanyRec& co, const TPeriodRange& range,
                               const TTaxLiabilities& totals);
void PrintTaxLiabilities(TPageList& pages, const TCompanyRec& co, const TPeriodRange& range,
                         const TTaxLiabilities& totals);
