#pragma once

#include <QString>

class QComboBox;
class QWidget;
class TCompanyRec;
class TReportSystem;
struct THistoryRequest;

// The pay date lists of the windows over the saved pay periods: one entry
// "01/24/2025 (1)" per saved period, its number as the item data.
void FillPayDates(QComboBox* list, const TCompanyRec& company);
// The saved period an entry stands for, or 0 when none is chosen.
int ChosenPeriod(const QComboBox* list);
// Selects saved period k.
void ChoosePeriod(QComboBox* list, int k);

// Builds and shows a report of the pay history through its report system;
// a refusal is shown to the operator and false returned.
bool RunHistoryReport(QWidget* parent, const THistoryRequest& request);
