#pragma once

#include <QString>

// The state boxes of Schedule A (Form 940), numbered 1 to 53 in the order the
// schedule prints them (left column AK to MT, right column NC to VI), which is
// not the order of the program's state table, and the year's FUTA credit
// reduction of each.
inline constexpr int ScheduleABoxes = 53;

// The postal code of box 1 to 53; the empty text outside that range.
QString ScheduleAState(int box);
// The box of a state code, ignoring letter case; 0 for a code the schedule
// has no box for (Guam, or not a code).
int ScheduleABox(const QString& code);
// The 2025 credit reduction rate of a box as the schedule applies it, a
// fraction to 3 places (.012 for California's 1.2 %); 0 for none.
double CreditReductionRate(int box);
