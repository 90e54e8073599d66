#pragma once

#include "calc/W4Rules.h"
#include "reports/TFormProject.h"

class TCompanyRec;
class TPageList;

inline const QString W4FormTitle = QStringLiteral("Form W-4");

// The parameters of the template "FormW4": the employee's Form W-4 as the W-4
// screen holds it (names and addresses in capitals, the boxes "X" when
// checked, amounts only when above 0, Step 3's total recomputed) and the
// Employers Only block from the company record.
TFormParams W4FormParams(const TW4Entries& w4, const TCompanyRec& company);

// The W-4 screen's print routine: the filled Form W-4 on one page of
// `pages`. Throws EPrintException when the form project cannot be opened
// or a text does not fit its box, before anything is drawn.
void PrintW4Form(TPageList& pages, const TW4Entries& w4, const TCompanyRec& company);
