#pragma once

class TCompanyRec;

// Where a generated check sits on its page: 0 top, 1 middle, 2 bottom.
// Positions out of range count as the top.
double CheckOffset(int checkPosition);
const char* CheckTemplateName(int checkPosition);

// Replaces the company's print positions with those of a generated check at
// its CheckPosition (kept in memory; saved with the company record later).
void SetGeneratedCheckLayout(TCompanyRec& co);

// All required print positions are given: payee, date, amount and written
// amount, and the stub's when the stub is printed.
bool CheckSetupComplete(const TCompanyRec& co);

// Positions are inches: left 0 to 8.25, top 0 to 10.75.
inline constexpr double MaxLeftPosition = 8.25;
inline constexpr double MaxTopPosition = 10.75;
