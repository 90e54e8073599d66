#pragma once

#include <QString>
#include <QStringList>

class TFrmDataModule;

// Searches that walk a whole record file of the open client. The record that
// was current before is current again afterwards, and the working record
// keeps what it held, also changes not yet posted.

// Whether an employee record other than `skipRecord` (1-based; 0 skips none)
// has this social security number, compared without regard to case.
bool SocSecNumInUse(TFrmDataModule& dm, const QString& ssn, int skipRecord);

// The city codes of the city file in record order ("NONE" first).
QStringList CityCodes(TFrmDataModule& dm);
