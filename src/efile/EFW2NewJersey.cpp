#include "efile/EFW2NewJersey.h"

#include "common/Exceptions.h"
#include "common/Identifiers.h"
#include "common/Rounding.h"
#include "common/StateTable.h"
#include "common/TextRules.h"
#include "efile/EFW2Process.h"
#include "efile/EFW2Text.h"
#include "model/TCompanyRec.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

namespace {

constexpr int TestFileOffset = 0, TotalOffset = 4, ExcludeSubmitterOffset = 8,
              ExcludeFinalOffset = 9, LastClientOffset = 10;

// The family leave insurance share of the disability tax withheld: the
// employee rate for 2025, 0.33 % of disability wages (New Jersey Department
// of Labor and Workforce Development, 2025 rate notice).
constexpr double FLIRate = 0.0033;

QByteArray NJRSRecord(const TEFW2Employee& e, const TNJRun& run, const QString& account) {
    TEFW2Record r("RS");
    const QString who = QStringLiteral("Employee %1 %2").arg(e.W2.EmployeeNum).arg(e.W2.Name());
    const auto money = [&](double amount, int width, const char* what) {
        return EFW2Money(amount, width, QStringLiteral("%1, %2").arg(who, QLatin1String(what)));
    };
    // New Jersey's RS layout (NJ Division of Taxation, EFW2 reporting
    // specifications for tax year 2025).
    r.Put(3, 2, QStringLiteral("34"));
    r.Put(5, 5, run.TestFile ? QStringLiteral("T") : QStringLiteral("P"));
    PutEFW2Employee(r, 10, e);
    r.Put(248, 12, account);
    r.Put(276, 11, money(e.StateEarning, 11, "New Jersey wages"));
    r.Put(287, 11, money(e.StateTax, 11, "New Jersey income tax"));
    if (run.FLIPlan) {
        r.Put(299, 1, QStringLiteral("P"));
        r.Put(300, 14, EFW2Ascii(run.FLIPlanNum.trimmed(), QStringLiteral("FLI plan number")));
    }
    const double fli = RoundValue(e.DisbEarnings * FLIRate, 2);
    r.Put(314, 5, money(fli, 5, "family leave insurance"));
    if (run.DisbPlan) {
        r.Put(338, 1, QStringLiteral("P"));
        r.Put(339, 14,
              EFW2Ascii(run.DisbPlanNum.trimmed(), QStringLiteral("disability plan number")));
    }
    r.Put(353, 5, money(e.UnempTax, 5, "unemployment contributions"));
    r.Put(358, 5, money(e.DisbTax - fli, 5, "disability contributions"));
    const double plans[] = {e.Plan401k, e.Plan403b, e.Plan408k6, e.Plan457b, e.IRASimple};
    const auto plan = std::find_if(std::begin(plans), std::end(plans),
                                   [](double a) { return RoundValue(a, 2) > 0; });
    if (plan != std::end(plans)) {
        r.Put(363, 1, QStringLiteral("P"));
        if (plan == std::begin(plans))
            r.Put(364, 1, QStringLiteral("D"));
    }
    r.Put(365, 9, money(e.Plan401k, 9, "401(k) contributions"));
    return r.Bytes();
}

} // namespace

TNJSettings NJSettingsFromBytes(const QByteArray& bytes) {
    TNJSettings s;
    if (bytes.size() < NJSettingsSize)
        return s;
    s.TestFile = bytes[TestFileOffset] != 0;
    s.TotalRecords = qFromLittleEndian<qint32>(bytes.constData() + TotalOffset);
    s.ExcludeSubmitter = bytes[ExcludeSubmitterOffset] != 0;
    s.ExcludeFinal = bytes[ExcludeFinalOffset] != 0;
    s.LastClient = bytes[LastClientOffset] != 0;
    return s;
}

QByteArray NJSettingsToBytes(const TNJSettings& s) {
    QByteArray bytes(NJSettingsSize, '\0');
    bytes[TestFileOffset] = char(s.TestFile);
    qToLittleEndian<qint32>(s.TotalRecords, bytes.data() + TotalOffset);
    bytes[ExcludeSubmitterOffset] = char(s.ExcludeSubmitter);
    bytes[ExcludeFinalOffset] = char(s.ExcludeFinal);
    bytes[LastClientOffset] = char(s.LastClient);
    return bytes;
}

TNJSettings ReadNJSettingsFile(const QString& path) {
    QFile file(path);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("The New Jersey settings file %1 cannot be read: %2")
                              .arg(path, file.errorString()));
    const QByteArray bytes = file.read(NJSettingsSize + 1);
    if (bytes.size() != NJSettingsSize)
        throw EInOutError(QStringLiteral("%1 is not a New Jersey settings file.").arg(path));
    return NJSettingsFromBytes(bytes);
}

void WriteNJSettingsFile(const QString& path, const TNJSettings& s) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(NJSettingsToBytes(s)) != NJSettingsSize ||
        !file.commit())
        throw EInOutError(QStringLiteral("The New Jersey settings file %1 could not be "
                                         "written: %2")
                              .arg(path, file.errorString()));
}

std::optional<TNJPlanProblem> CheckNJPlans(const TNJRun& run) {
    if (run.DisbPlan && IsBlank(run.DisbPlanNum))
        return TNJPlanProblem{QStringLiteral("The Disability Plan ID number is required."), true};
    if (run.FLIPlan && IsBlank(run.FLIPlanNum))
        return TNJPlanProblem{
            QStringLiteral("The Family Leave Insurance Plan ID number is required."), false};
    return std::nullopt;
}

bool NJSubmitterComplete(const TSubmitter& s) {
    return IsValidEIN(s.EIN) && s.UserID.trimmed().size() >= 8 && !IsBlank(s.SubmitName) &&
           !IsBlank(s.SubmitAddr2) && !IsBlank(s.SubmitCity) && !IsBlank(s.StateCode) &&
           !IsBlank(s.ContactName) && s.ZipCode.trimmed().size() >= 5 &&
           IsValidPhone(s.ContactPhone) && IsValidEmail(s.ContactEmail) && !IsBlank(s.PreparerCode);
}

QString NJAccountNumber(const TCompanyRec& co) {
    const QString id = co.get(Co::StateID[StateIndex(QStringLiteral("NJ")) + 1]);
    if (IsBlank(id))
        return EFW2Digits(co.get(Co::FederalID)) + QStringLiteral("000");
    const QString digits = EFW2Digits(id);
    if (digits.size() != 12)
        throw EFieldException(QStringLiteral("The company's New Jersey employer ID \"%1\" must "
                                             "have 12 digits for the New Jersey EFW2 file.")
                                  .arg(id.trimmed()));
    return digits;
}

TEFW2Content BuildNJEFW2(const TSubmitter& submitter, const TCompanyRec& co,
                         const std::vector<TEFW2Employee>& employees, const TNJRun& run) {
    if (const std::optional<TNJPlanProblem> p = CheckNJPlans(run))
        throw EFieldException(p->Message);
    const QString account = NJAccountNumber(co);
    TEFW2Run federal;
    federal.ExcludeSubmitter = run.ExcludeSubmitter;
    federal.ExcludeFinal = run.ExcludeFinal;
    federal.FinalCount = run.FinalCount;
    federal.AfterEmployee = [&](const TEFW2Employee& e) {
        QList<QByteArray> rs;
        if (e.WorksInNewJersey)
            rs << NJRSRecord(e, run, account);
        return rs;
    };
    return BuildEFW2(submitter, co, employees, federal);
}

QString NJEFW2ClientPath(const QString& dataFolder, const QString& clientFileName) {
    return EFW2Folder(dataFolder) + QStringLiteral("W2") +
           QFileInfo(clientFileName).completeBaseName() + QStringLiteral(".txt");
}

TEFW2Written TNJEFW2Batch::Process(const QString& path, const TSubmitter& submitter,
                                   const TCompanyRec& co,
                                   const std::vector<TEFW2Employee>& employees, TNJRun run) {
    run.TestFile = Settings.TestFile;
    run.ExcludeSubmitter = Settings.ExcludeSubmitter;
    run.ExcludeFinal = Settings.ExcludeFinal;
    run.FinalCount = FinalCount(int(employees.size()));
    const TEFW2Written w = WriteAndCheckEFW2(path, BuildNJEFW2(submitter, co, employees, run),
                                             !run.ExcludeSubmitter && !run.ExcludeFinal);
    Count(co.get(Co::Name), w);
    return w;
}

TEFW2Files NJEFW2BatchFiles(const QString& programFolder, const QString& dataFolder) {
    return {programFolder + QStringLiteral("Tallyra.NJS"),
            EFW2Folder(dataFolder) + QStringLiteral("W2Report.txt"),
            programFolder + QStringLiteral("Tallyra.CPS")};
}

TNJEFW2Batch LoadNJEFW2Batch(const TEFW2Files& files) {
    TNJEFW2Batch batch;
    if (!QFile::exists(files.Submitter))
        WriteNJSettingsFile(files.Submitter, TNJSettings{});
    batch.Settings = ReadNJSettingsFile(files.Submitter);
    batch.LoadLists(files);
    return batch;
}

void SaveNJEFW2Batch(const TEFW2Files& files, const TNJEFW2Batch& batch) {
    WriteNJSettingsFile(files.Submitter, batch.Settings);
    batch.SaveLists(files);
}
