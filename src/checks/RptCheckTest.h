#pragma once

#include <QString>

class TCompanyRec;
class TPageList;

inline const QString CheckTestTitle = QStringLiteral("Check Test Report");
inline const QString PrinterGridTitle = QStringLiteral("Printer Grid");

// The test check: the measuring grid with sample items at the company's
// print positions and, when the stub is printed, its header placeholders and
// outline. Throws EPrintException when the form project cannot be opened.
TPageList CheckTestPages(const TCompanyRec& co);

// The check generator's test: a generated check on blank stock for a sample
// payee, drawn from the company's bank data, with the lines where the sheet
// is cut. The company record is not changed. Throws EPrintException when the
// form project cannot be opened.
TPageList GeneratedCheckTestPages(const TCompanyRec& company, const QString& companyCityLine);

// The measuring grid alone.
TPageList PrinterGridPages();
