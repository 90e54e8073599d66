#pragma once

// The New Jersey EFW2 file: the federal file's RA, RE, RW, RT and RF with
// an RS record of New Jersey wages, taxes and contributions right after
// each New Jersey employee's RW (and RO), and its own batch of clients: the
// New Jersey settings file (Tallyra.NJS) with the batch state, the master
// file W2Report.txt and the clients-processed file Tallyra.CPS.

#include "efile/EFW2Process.h"
#include "efile/EFW2Writer.h"
#include "efile/TSubmitterRec.h"

#include <QByteArray>
#include <QString>

#include <optional>

inline constexpr int NJSettingsSize = 12;

// The test-file flag and the New Jersey batch's state.
struct TNJSettings : TEFW2BatchState {
    bool TestFile = false;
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

// A plan box checked without its plan number: the message, and whether it
// is the disability plan's number (else the family leave insurance plan's).
struct TNJPlanProblem {
    QString Message;
    bool DisabilityPlan = false;
};
std::optional<TNJPlanProblem> CheckNJPlans(const TNJRun& run);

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

// The New Jersey batch as its window keeps it: the federal batch's rules
// with the New Jersey settings record for its state.
class TNJEFW2Batch : public TEFW2BatchLists {
public:
    TNJSettings Settings;

    TEFW2BatchState& State() override { return Settings; }
    // Process for one client with the window's plan entries, the test-file
    // flag and the exclusion boxes of the settings: writes and checks the
    // client file, then counts the client. Throws as BuildNJEFW2 and
    // WriteEFW2File do, having counted nothing.
    TEFW2Written Process(const QString& path, const TSubmitter& submitter, const TCompanyRec& co,
                         const std::vector<TEFW2Employee>& employees, TNJRun run);
};

// The New Jersey settings file and clients-processed file in the program
// folder, the master file W2Report.txt in the data folder's EFW2 folder.
TEFW2Files NJEFW2BatchFiles(const QString& programFolder, const QString& dataFolder);
// The batch as the window opens it: the settings record (created
// zero-filled when missing) and the lists.
TNJEFW2Batch LoadNJEFW2Batch(const TEFW2Files& files);
// The batch as the window closes: the settings record and the lists.
void SaveNJEFW2Batch(const TEFW2Files& files, const TNJEFW2Batch& batch);
