#pragma once

#include <array>

class TEmployeeRec;
class TFederalRec;

enum class TFilingStatus { Single, Married, HeadOfHousehold };

// One annual withholding schedule: rows 1 to 7 (index 0 unused) of "at
// least", "but less than", tentative amount and percentage. Row 7 has no
// upper limit.
struct TFederalSchedule {
    static constexpr int Rows = 7;
    std::array<double, Rows + 1> over{}, notOver{}, amount{}, rate{};

    bool operator==(const TFederalSchedule&) const = default;
};

// The reduction for a 2020-or-later Form W-4 whose Step 2 box is not checked.
double FederalStandardReduction(TFilingStatus status);

// The table's schedule of the filing status as it is.
TFederalSchedule StandardSchedule(const TFederalRec& table, TFilingStatus status);

// The schedule for a 2020-or-later Form W-4 with the Step 2 box checked,
// derived from the standard one as IRS Pub. 15-T derives its "Step 2
// Checkbox" tables: every bound moves halfway towards the standard reduction
// (bound + reduction) / 2 in whole dollars, every tentative amount is halved
// to the cent, and the rates stay. The open upper limit stays open.
TFederalSchedule CheckboxSchedule(const TFederalRec& table, TFilingStatus status);

// The annual tax on an annual wage by the schedule; 0 below row 1 and for a
// wage that no row holds.
// The row of the schedule that holds an annual wage, 1 to 7, or 0 for none.
int FederalScheduleRow(const TFederalSchedule& schedule, double annualWage);

double AnnualFederalTax(const TFederalSchedule& schedule, double annualWage);

// The federal income tax to withhold for the current period, by the annual
// percentage method, into FederalTax; clears FedEarnings of an exempt
// employee.
void ComputeFederalTax(TEmployeeRec& employee, const TFederalRec& table);
