#include "FuzzWorld.h"

#include "FuzzTarget.h"
#include "SamplePayroll.h"
#include "calc/Calculate.h"
#include "common/Exceptions.h"
#include "model/RecordLayout.h"
#include "model/TEmployeeRec.h"
#include "reports/TFormProject.h"
#include "shell/TAppSettings.h"
#include "shell/TCommandLine.h"
#include "shell/TransferMapping.h"
#include "storage/TFrmDataModule.h"
#include "support/PrivateHome.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <utility>

namespace {

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One of last year's records: texts are a length byte and Latin-1 letters.
QByteArray LastYearRecord(int size, std::initializer_list<std::pair<int, const char*>> texts) {
    QByteArray r(size, '\0');
    for (const auto& [at, text] : texts) {
        r[at] = char(std::strlen(text));
        std::memcpy(r.data() + at + 1, text, std::strlen(text));
    }
    return r;
}

const char* const ShippedFiles[] = {"TALLYRA.FTT", "TALLYRA.ST", "TALLYRA.CIT", "TALLYRA.STH",
                                    "TAXFORMS.RAV"};

} // namespace

void FuzzFailure(const char* what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

TFuzzWorld& TFuzzWorld::Get() {
    static TFuzzWorld world;
    return world;
}

TFuzzWorld::TFuzzWorld() {
    static QTemporaryDir home;
    UsePrivateHome(home.path());
    setenv("LC_ALL", "C", 1);
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);

    Program = home.path() + QStringLiteral("/program/");
    QDir().mkpath(Program);
    for (const char* file : ShippedFiles)
        if (!QFile::copy(QStringLiteral(TALLYRA_BIN_DIR "/") + QLatin1String(file),
                         Program + QLatin1String(file)))
            FuzzFailure("the shipped tables and forms are in the build's bin folder");
    SetFormProjectFile(Program + QStringLiteral("TAXFORMS.RAV"));

    TAppSettings& settings = Settings();
    settings.InitFolders(Program);
    settings.Load();
    settings.Save();
    Data = settings.DataFolder;
    ClientFile = Data + QStringLiteral("FUZZ.P25");
    SettingsFile = home.path() + QStringLiteral("/.config/Tallyra/2025.conf");

    TSampleOptions options;
    options.Employees = 2;
    options.DirectDeposit = true;
    if (!WriteSamplePayroll(DataModule(), ClientFile, options))
        FuzzFailure("the sample client file is written");
    for (int f = EmployeeFile; f <= SettingsStore; ++f)
        m_sound[f] = ReadAll(PathOf(File(f)));

    // Last year's client: a company in California, one employee at work and
    // one terminated.
    LastYearFolder = home.path() + QStringLiteral("/lastyear/");
    QDir().mkpath(LastYearFolder);
    QByteArray company = LastYearRecord(LastYear::CompanySize, {{0, "Fuzz Tools"}});
    const std::int32_t california = 5;
    std::memcpy(company.data() + 3920, &california, sizeof california);
    m_sound[LastYearCompany] = company;
    m_sound[LastYearEmployees] =
        LastYearRecord(
            LastYear::EmployeeSize,
            {{4, "Ann"}, {22, "Able"}, {236, "Shop"}, {257, "Welder"}, {367, "  /  /    "}}) +
        LastYearRecord(LastYear::EmployeeSize,
                       {{4, "Gus"}, {22, "Gone"}, {236, "Office"}, {367, "11/15/2024"}});
}

QString TFuzzWorld::PathOf(File file) const {
    switch (file) {
    case EmployeeFile:
        return ClientFile;
    case CompanyFile:
        return Data + QStringLiteral("FUZZ.C25");
    case FederalTable:
        return Program + QStringLiteral("TALLYRA.FTT");
    case StateTable:
        return Program + QStringLiteral("TALLYRA.ST");
    case CityTable:
        return Program + QStringLiteral("TALLYRA.CIT");
    case StateHistory:
        return Program + QStringLiteral("TALLYRA.STH");
    case SettingsStore:
        return SettingsFile;
    case LastYearCompany:
        return LastYearFolder + QStringLiteral("FUZZ.C24");
    case LastYearEmployees:
        return LastYearFolder + QStringLiteral("FUZZ.P24");
    case FileCount:
        break;
    }
    return {};
}

QByteArray TFuzzWorld::SoundBytes(File file) const {
    return m_sound[file];
}

void TFuzzWorld::Write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        FuzzFailure("a file of the fuzz world is written");
    f.setFileTime(QDateTime::fromMSecsSinceEpoch(1'700'000'000'000 + 1000 * ++m_stamp),
                  QFileDevice::FileModificationTime);
}

void TFuzzWorld::Restore() {
    // Copies, deposit files and anything else the commands left behind.
    QDir(Data).removeRecursively();
    Settings().InitFolders(Program);
    for (int f = EmployeeFile; f < FileCount; ++f)
        Write(PathOf(File(f)), m_sound[f]);
}

void TFuzzWorld::Replace(File file, const std::uint8_t* data, std::size_t size) {
    Write(PathOf(file), QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
}

int TFuzzWorld::Cli(const QStringList& args) const {
    QString out, err;
    QTextStream o(&out), e(&err);
    TCommandLine cli(o, e);
    return cli.Run(args, Program);
}

namespace {

// Calculates every employee of the file as manual entry and automatic
// processing do, and checks that what they leave in the working record is
// a record the program would open again. Nothing is saved.
int CalculateEveryEmployee(const QString& clientFile) {
    TFrmDataModule& dm = DataModule();
    int firstNumber = 0;
    if (!dm.OpenClientFile(clientFile))
        return firstNumber;
    TRecordSet& rs = dm.RSEmployee;
    rs.RootRec();
    for (int n = rs.RecordCount(); n > 0; --n) {
        rs.NextRec();
        if (firstNumber == 0)
            firstNumber = dm.Employee.get(Emp::EmployeeNum);
        for (auto calculate : {CalculateManual, CalculateAutomatic}) {
            try {
                calculate(dm);
            } catch (const EPayrollException&) {
                continue;
            }
            FUZZ_CHECK(!EmployeeLayout().findDamage(dm.Employee.bytes()));
        }
        rs.GetRec();
    }
    rs.PopRec();
    rs.GetRec();
    dm.CloseClientFile();
    return firstNumber;
}

} // namespace

void FuzzClientFileCommands() {
    TFuzzWorld& w = TFuzzWorld::Get();
    const QString p25 = w.ClientFile;
    const auto clientBytes = [&] {
        return ReadAll(w.PathOf(TFuzzWorld::EmployeeFile)) +
               ReadAll(w.PathOf(TFuzzWorld::CompanyFile));
    };
    const QByteArray given = clientBytes();

    // Commands that only read leave the client file as it was.
    const QStringList readers[] = {
        {QStringLiteral("info"), QStringLiteral("--json"), p25},
        {QStringLiteral("export"), p25},
        {QStringLiteral("print"), QStringLiteral("checks"), p25},
        {QStringLiteral("print"), QStringLiteral("statements"), p25, QStringLiteral("--condensed")},
        {QStringLiteral("print"), QStringLiteral("statements"), p25},
    };
    for (const QStringList& args : readers) {
        w.Cli(args);
        FUZZ_CHECK(clientBytes() == given);
    }
    int number = 0;
    try {
        number = CalculateEveryEmployee(p25);
    } catch (const EPayrollException&) {
    }
    if (number != 0) {
        const QString n = QString::number(number);
        w.Cli({QStringLiteral("calc"), p25, QStringLiteral("--employee"), n,
               QStringLiteral("--explain"), QStringLiteral("--json")});
        w.Cli(
            {QStringLiteral("print"), QStringLiteral("w4"), p25, QStringLiteral("--employee"), n});
    }
    FUZZ_CHECK(clientBytes() == given);

    // Processing is all or nothing; whatever a step writes opens again.
    const QByteArray before = clientBytes();
    if (w.Cli({QStringLiteral("process"), p25}) != 0)
        FUZZ_CHECK(clientBytes() == before);
    else
        FUZZ_CHECK(w.Cli({QStringLiteral("info"), p25}) == 0);
    for (const char* step : {"post", "close-quarter"})
        if (w.Cli({QLatin1String(step), p25, QStringLiteral("--yes")}) == 0)
            FUZZ_CHECK(w.Cli({QStringLiteral("info"), p25}) == 0);
}
