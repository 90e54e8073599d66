#pragma once

// The New Jersey EFW2 file: the federal file's RA, RE, RW, RT and RF with
// an RS record of New Jersey wages, taxes and contributions right after
// each New Jersey employee's RW (and RO), and the New Jersey settings file
// (Tallyra.NJS) that keeps its own batch state.

#include "efile/EFW2Writer.h"
#include "efile/TSubmitterRec.h"

#include <QByteArray>
#include <QString>

#include <optional>

inline constexpr int NJSettingsSize = 12;

struct TNJSettings {
    bool TestFile = false;
    int TotalRecords = 0;
    bool ExcludeSubmitter = false, ExcludeFinal = false, LastClient = false;
};
TNJSettings NJSettingsFromBytes(const QByteArray& bytes);
QByteArray NJSettingsToBytes(const TNJSettings& s);
// A missing file gives the zero record; a file of another size is refused
// with EInOutError.
TNJSettings ReadNJSettingsFile(const QString& path);
void WriteNJSettingsFile(const QString& path, const TNJSettings& s);

// The window's entries for one run; the plan boxes are not stored.
struct TNJRun {
    bool TestFile = false;
    bool DisbPlan = false, FLIPlan = false;
    QString DisbPlanNum, FLIPlanNum;
    bool ExcludeSubmitter = false, ExcludeFinal = false;
    int FinalCount = -1;
};

// The checks the submitter record must pass before the New Jersey window
// opens: "SSA EFW2 Submitter data is incomplete." when it fails.
bool NJSubmitterComplete(const TSubmitter& s);

// The 12-digit New Jersey employer account number: the digits of the
// company's New Jersey state ID, or the EIN's digits and "000" when that ID
// is blank. EFieldException when the ID has not exactly 12 digits.
QString NJAccountNumber(const TCompanyRec& co);

// The New Jersey file's records. `employees` are those of
// CollectEFW2Employees(dm, true). Throws as BuildEFW2, and EFieldException
// for a plan box without its number or a bad account number.
TEFW2Content BuildNJEFW2(const TSubmitter& submitter, const TCompanyRec& co,
                         const std::vector<TEFW2Employee>& employees, const TNJRun& run);

// DataFolder + "EFW2/W2" + the client file's name with ".txt".
QString NJEFW2ClientPath(const QString& dataFolder, const QString& clientFileName);
