#pragma once

#include <QString>

class TCompanyRec;
class TEmployeeRec;
class TFrmDataModule;

// The direct deposit file beside the client file: the employee file's path
// with ".txt" in place of its extension.
QString DirectDepositFileName(const QString& employeeFile);

// The file's line for one employee, ended by "," and CR LF, or an empty text
// when the employee is not paid by deposit or has no net pay above 0.
QString DirectDepositLine(const TCompanyRec& co, const TEmployeeRec& e);

// Called by posting when the company pays by direct deposit (does nothing
// otherwise): replaces the file with one line per qualifying employee in
// record-set order, or removes it when no employee qualifies. The file is
// written whole or not at all. Returns true when a file was written. Throws
// EProcessException when the pay date is not a date (the old file is left
// alone) and EInOutError when the file cannot be removed or written. The
// record that was current before is current again afterwards.
bool WriteDirectDepositFile(TFrmDataModule& dm);
