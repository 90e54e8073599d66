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

// The measuring grid alone.
TPageList PrinterGridPages();
