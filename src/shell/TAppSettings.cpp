#include "shell/TAppSettings.h"

#include "common/MaintenanceMode.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

QString WithSlash(QString path) {
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

// "Software\Tallyra\2025\" names the organisation and the application.
std::pair<QString, QString> SplitRegistryBase(const QString& base) {
    const QStringList parts = base.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    return {parts.value(1), parts.value(2)};
}

} // namespace

TAppSettings& Settings() {
    static TAppSettings settings;
    return settings;
}

void TAppSettings::InitFolders(const QString& programFolder) {
    ProgramFolder = WithSlash(QDir::cleanPath(programFolder));

    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString tallyra = WithSlash(documents) + QStringLiteral("Tallyra/");
    DataFolder = tallyra + QStringLiteral("2025/Data/");
    BackupFolder = DataFolder + QStringLiteral("Backup/");
    QuarterlyDataFolder = DataFolder + QStringLiteral("Quarterly_Data/");
    for (const QString& folder : {tallyra, tallyra + QStringLiteral("2025/"), DataFolder,
                                  BackupFolder, QuarterlyDataFolder})
        QDir().mkpath(folder);

    RegistryBase = MaintenanceMode() ? QStringLiteral("Software\\TallyraTest\\2025\\")
                                     : QStringLiteral("Software\\Tallyra\\2025\\");

    FederalTableFile = ProgramFolder + QStringLiteral("TALLYRA.FTT");
    StateTableFile = ProgramFolder + QStringLiteral("TALLYRA.ST");
    CityTableFile = ProgramFolder + QStringLiteral("TALLYRA.CIT");
    TemplateFileName = DataFolder + QStringLiteral("DAD UVEZAZI") + QStringLiteral(".P25");
    SubmitterFile = ProgramFolder + QStringLiteral("Tallyra.W2S");
    FormsProjectFile = ProgramFolder + QStringLiteral("TAXFORMS.RAV");
}

std::unique_ptr<QSettings> TAppSettings::OpenRegistry() const {
    return OpenRegistryAt(RegistryBase);
}

std::unique_ptr<QSettings> TAppSettings::OpenRegistryAt(const QString& base) {
    const auto [organisation, application] = SplitRegistryBase(base);
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, organisation,
                                       application);
}

void TAppSettings::Load() {
    auto reg = OpenRegistry();
    const QStringList keys = reg->childGroups();
    const auto ensure = [&](const QString& key,
                            const QList<std::pair<QString, QVariant>>& defaults) {
        if (keys.contains(key))
            return;
        for (const auto& [name, value] : defaults)
            reg->setValue(key + QLatin1Char('/') + name, value);
    };

    ensure(QStringLiteral("TaxPayments"),
           {{QStringLiteral("Federal"), FederalPaymentSite}, {QStringLiteral("State"), QString()}});
    FederalPaymentURL = reg->value(QStringLiteral("TaxPayments/Federal")).toString();
    StatePaymentURL = reg->value(QStringLiteral("TaxPayments/State")).toString();

    LoadPreparer();

    RecentFiles = QStringList(RecentCount, QString());
    if (keys.contains(QStringLiteral("RecentFiles")))
        for (int i = 0; i < RecentCount; ++i)
            RecentFiles[i] = reg->value(QStringLiteral("RecentFiles/%1").arg(i)).toString();

    ensure(QStringLiteral("Scaling"), {{QStringLiteral("ScalingPct"), 100}});
    // The scaling dialog offers 85..100; anything else in the store is a hand edit.
    ScalingPct = std::clamp(reg->value(QStringLiteral("Scaling/ScalingPct")).toInt(), 85, 100);

    ensure(QStringLiteral("Style"), {{QStringLiteral("StyleName"), DefaultStyle}});
    StyleName = reg->value(QStringLiteral("Style/StyleName")).toString();

    ensure(QStringLiteral("Splash"), {{QStringLiteral("Display"), true}});
    SplashDisplay = reg->value(QStringLiteral("Splash/Display")).toBool();
}

void TAppSettings::LoadPreparer() {
    auto reg = OpenRegistry();
    reg->beginGroup(QStringLiteral("Preparer"));
    Preparer.PrepName = reg->value(QStringLiteral("PrepName")).toString();
    Preparer.FirmName = reg->value(QStringLiteral("FirmName")).toString();
    Preparer.Address = reg->value(QStringLiteral("Address")).toString();
    Preparer.City = reg->value(QStringLiteral("City")).toString();
    Preparer.State = reg->value(QStringLiteral("State")).toString();
    Preparer.ZipCode = reg->value(QStringLiteral("ZipCode")).toString();
    Preparer.Phone = reg->value(QStringLiteral("Phone")).toString();
    Preparer.EIN = reg->value(QStringLiteral("EIN")).toString();
    Preparer.PTIN = reg->value(QStringLiteral("PTIN")).toString();
    Preparer.SelfEmployed = reg->value(QStringLiteral("SelfEmployed")).toBool();
    Preparer.PrintDate = reg->value(QStringLiteral("PrintDate")).toBool();
    Preparer.SignForm = reg->value(QStringLiteral("SignForm")).toBool();
    reg->endGroup();
}

void TAppSettings::Save() const {
    auto reg = OpenRegistry();
    for (int i = 0; i < RecentCount; ++i)
        reg->setValue(QStringLiteral("RecentFiles/%1").arg(i), RecentFiles.value(i));
    reg->setValue(QStringLiteral("TaxPayments/Federal"), FederalPaymentURL);
    reg->setValue(QStringLiteral("TaxPayments/State"), StatePaymentURL);
    reg->setValue(QStringLiteral("Scaling/ScalingPct"), ScalingPct);
    reg->setValue(QStringLiteral("Style/StyleName"), StyleName);
    reg->sync();
}

void TAppSettings::SavePreparer() const {
    auto reg = OpenRegistry();
    reg->beginGroup(QStringLiteral("Preparer"));
    reg->setValue(QStringLiteral("PrepName"), Preparer.PrepName);
    reg->setValue(QStringLiteral("FirmName"), Preparer.FirmName);
    reg->setValue(QStringLiteral("Address"), Preparer.Address);
    reg->setValue(QStringLiteral("City"), Preparer.City);
    reg->setValue(QStringLiteral("State"), Preparer.State);
    reg->setValue(QStringLiteral("ZipCode"), Preparer.ZipCode);
    reg->setValue(QStringLiteral("Phone"), Preparer.Phone);
    reg->setValue(QStringLiteral("EIN"), Preparer.EIN);
    reg->setValue(QStringLiteral("PTIN"), Preparer.PTIN);
    reg->setValue(QStringLiteral("SelfEmployed"), Preparer.SelfEmployed);
    reg->setValue(QStringLiteral("PrintDate"), Preparer.PrintDate);
    reg->setValue(QStringLiteral("SignForm"), Preparer.SignForm);
    reg->endGroup();
    reg->sync();
}

void TAppSettings::AddRecentFile(const QString& path) {
    // The last entry is not compared: it falls off the end anyway.
    for (int i = 0; i < RecentFiles.size() - 1;) {
        if (RecentFiles[i].compare(path, Qt::CaseInsensitive) == 0)
            RecentFiles.removeAt(i);
        else
            ++i;
    }
    while (RecentFiles.size() > RecentCount - 1)
        RecentFiles.removeLast();
    while (RecentFiles.size() < RecentCount - 1)
        RecentFiles.append(QString());
    RecentFiles.prepend(path);
}

QString CommandLineClientFile(const QStringList& args) {
    if (args.isEmpty())
        return {};
    QString joined;
    for (const QString& a : args)
        joined += a + QLatin1Char(' ');
    while (joined.endsWith(QLatin1Char(' ')))
        joined.chop(1);
    if (!joined.endsWith(QStringLiteral(".P25"), Qt::CaseSensitive))
        return {};
    if (!QFileInfo(joined).isFile())
        return {};
    return joined;
}
