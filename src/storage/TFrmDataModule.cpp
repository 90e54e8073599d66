#include "storage/TFrmDataModule.h"

#include "common/Exceptions.h"
#include "common/Messages.h"
#include "common/StateTable.h"
#include "shell/TAppSettings.h"
#include "storage/PasswordHash.h"
#include "storage/TEmployeeList.h"
#include "storage/W2ReviewState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString CompanyFileFor(const QString& employeeFile) {
    const QFileInfo fi(employeeFile);
    return fi.path() + QLatin1Char('/') + fi.completeBaseName() + QStringLiteral(".C25");
}

// Wires a record set's buffer to its working record: every read copies the
// buffer in, every post copies the working record out.
void Bind(TRecordSet& rs, TRecord& working) {
    rs.OnAfterRead = [&working](TRecordSet& s) { working.assign(s.RecordBuffer()); };
    rs.OnBeforePost = [&working](TRecordSet& s) { working.copyTo(s.RecordBuffer()); };
}

} // namespace

TFrmDataModule& DataModule() {
    static TFrmDataModule module(Settings());
    return module;
}

TFrmDataModule::TFrmDataModule(TAppSettings& settings) : m_settings(settings) {
    SetupRecordSets();

    Bind(RSCompany, Company);
    Bind(RSEmployee, Employee);
    Bind(RSState, State);
    Bind(RSCity, City);
    RSCompany.OnAfterRead = [this](TRecordSet& s) {
        Company.assign(s.RecordBuffer());
        CompanyAfterRead();
    };

    RSEmployee.OnBeforeOpen = [this](TRecordSet&) { EmployeeBeforeOpen(); };
    RSEmployee.OnAfterOpen = [this](TRecordSet&) { EmployeeAfterOpen(); };
    RSEmployee.OnBeforeClose = [this](TRecordSet& s) { SaveOnClose(s); };
    RSEmployee.OnAfterClose = [this](TRecordSet&) { EmployeeAfterClose(); };
    RSEmployee.OnCreateFile = [this](TRecordSet&) { EmployeeCreateFile(); };
    RSEmployee.OnAfterNewRec = [this](TRecordSet&) { EmployeeAfterNewRec(); };
    RSEmployee.OnBeforeDelete = [this](TRecordSet&) { EmployeeBeforeDelete(); };
    RSEmployee.OnAfterDelete = [](TRecordSet&) { EmployeeListCache().MarkStale(); };

    RSCompany.OnCreateFile = [this](TRecordSet&) { CompanyCreateFile(); };
    RSCompany.OnBeforeClose = [this](TRecordSet& s) { SaveOnClose(s); };

    RSState.OnCreateFile = [this](TRecordSet&) { StateCreateFile(); };
    RSState.OnAfterOpen = [this](TRecordSet&) { StateAfterOpen(); };
    RSState.OnBeforeClose = [this](TRecordSet& s) { SaveOnClose(s); };

    RSCity.OnCreateFile = [this](TRecordSet&) { CityCreateFile(); };
    RSCity.OnAfterOpen = [this](TRecordSet&) { CityAfterOpen(); };
    RSCity.OnBeforeClose = [this](TRecordSet& s) { SaveOnClose(s); };
    RSCity.OnBeforeDelete = [this](TRecordSet&) { CityBeforeDelete(); };
}

TFrmDataModule::~TFrmDataModule() {
    // Record sets close through their events, which need this object whole.
    try {
        CloseClientFile();
    } catch (...) {
    }
}

void TFrmDataModule::SetupRecordSets() {
    const QString recordNew = QStringLiteral(
        "Unable to create new record.~You have reached the maximum number of records that~can "
        "be created with this version of the program.");
    const QString recordDel = QStringLiteral(
        "Unable to delete current record~you cannot delete the first record when~its the only "
        "record in the database.");
    const QString recordAsk =
        QStringLiteral("Confirm request~Delete current record from database?");

    struct Setup {
        TRecordSet& rs;
        int recSize, maxRec;
        bool showOpenMode;
        QString newErr, delErr, delMsg;
    };
    const Setup setups[] = {
        {RSCompany, TCompanyRec::Size, 1000, false, recordNew, recordDel, recordAsk},
        {RSEmployee, TEmployeeRec::Size, 250, true,
         QStringLiteral("Unable to create new employee.~You have reached the maximum number of "
                        "records that~can be created with this version of the program."),
         QStringLiteral("Unable to delete current employee.~You cannot delete the first employee "
                        "when~its the only record in the database."),
         QStringLiteral("Confirm request.~Delete current employee from database?")},
        {RSState, TStateRec::Size, 54, false, recordNew, recordDel, recordAsk},
        {RSCity, TCityRec::Size, 32, false,
         QStringLiteral("Unable to create new City record.~You have reached the maximum number "
                        "of cities that can be created."),
         QStringLiteral("Unable to delete current city~you cannot delete the first city when~its "
                        "the only record in the database."),
         QStringLiteral("Confirm request.~Delete current city from database?")},
    };
    for (const Setup& s : setups) {
        s.rs.setRecSize(s.recSize);
        s.rs.setMaxRec(s.maxRec);
        s.rs.setFileOpenMode(omOpenReadWrite);
        s.rs.setFileShareMode(smShareDenyWrite);
        s.rs.AutoCreate = true;
        s.rs.ShowOpenMode = s.showOpenMode;
        s.rs.OpenErrText = QStringLiteral("Unable to open database file");
        s.rs.NewErrText = s.newErr;
        s.rs.DelErrText = s.delErr;
        s.rs.DelMsgText = s.delMsg;
    }
    RSState.setFileName(m_settings.StateTableFile);
    RSCity.setFileName(m_settings.CityTableFile);
}

bool TFrmDataModule::OpenClientFile(const QString& path) {
    CloseClientFile();
    m_settings.ClientFileName = path;
    RSEmployee.setFileName(path);
    m_companyCreated = false;
    m_incompleteTail = false;
    try {
        RSEmployee.OpenRecSet();
    } catch (...) {
        AbandonOpen();
        throw;
    }
    if (!RSEmployee.Active() || !m_settings.ClientFileOpen) {
        AbandonOpen();
        return false;
    }
    return true;
}

namespace {

// Closes a record set without its events: nothing is posted and nobody is
// told, for files that were opened but must not be written.
void CloseUnsaved(TRecordSet& rs) {
    auto before = std::exchange(rs.OnBeforeClose, nullptr);
    auto after = std::exchange(rs.OnAfterClose, nullptr);
    try {
        rs.CloseRecSet();
    } catch (const EPayrollException&) {
        // Nothing was to be saved.
    }
    rs.OnBeforeClose = std::move(before);
    rs.OnAfterClose = std::move(after);
}

} // namespace

void TFrmDataModule::AbandonOpen() {
    for (TRecordSet* rs : {&RSEmployee, &RSCompany, &RSState, &RSCity})
        CloseUnsaved(*rs);
    // A company file made by this open would otherwise greet the next open
    // of this name with the defaults of a client file that never opened.
    if (m_companyCreated && !QFile::exists(m_settings.ClientFileName))
        QFile::remove(RSCompany.FileName());
    m_companyCreated = false;
    m_settings.ClientFileOpen = false;
    EmployeeCount = 0;
}

void TFrmDataModule::CloseClientFile() {
    m_closeFailures.clear();
    if (RSEmployee.Active())
        NoteCloseFailure([this] { RSEmployee.CloseRecSet(); });
    m_settings.ClientFileOpen = false;
    if (m_closeFailures.isEmpty())
        return;
    const QString failures = m_closeFailures.join(QStringLiteral("~~"));
    m_closeFailures.clear();
    throw ERecordSetException(
        QStringLiteral("The client file has been closed, but not everything could be saved:~~") +
        failures);
}

void TFrmDataModule::NoteCloseFailure(const std::function<void()>& step) {
    try {
        step();
    } catch (const EPayrollException& e) {
        m_closeFailures.append(e.message());
    }
}

void TFrmDataModule::SaveOnClose(TRecordSet& rs) {
    // Every change to a browse-only file was refused when it was made, and
    // its working record read back; what still differs (the tables' fix-ups
    // of record 1) was never meant for the disk.
    if (!rs.BrowseOnly())
        NoteCloseFailure([&rs] { rs.PostRec(); });
}

void TFrmDataModule::EmployeeBeforeOpen() {
    if (!ClientFileIsSound(m_settings.ClientFileName)) {
        m_settings.ClientFileOpen = false;
        RSEmployee.Cancel();
        return;
    }
    m_settings.ClientFileOpen = true;
    W2ReviewState() = 0;
    // The tables follow the program folder, which the start-up sets after
    // the record sets were made.
    RSState.setFileName(m_settings.StateTableFile);
    RSCity.setFileName(m_settings.CityTableFile);

    RSCompany.setFileName(CompanyFileFor(m_settings.ClientFileName));
    m_companyCreated = !QFile::exists(RSCompany.FileName());
    RSCompany.OpenRecSet();
    if (RSCompany.Active()) {
        RSCompany.setCurrentRecord(1);
        RSCompany.GetRec();
        if (!Company.get(Co::FilePassword).trimmed().isEmpty() && !m_settings.SuppressPassword &&
            !CheckPassword()) {
            m_settings.ClientFileOpen = false;
            m_settings.ClientFileName.clear();
            RSEmployee.setFileName(QString());
            // Nothing of the refused file may change: close without the post.
            auto post = std::exchange(RSCompany.OnBeforeClose, nullptr);
            RSCompany.CloseRecSet();
            RSCompany.OnBeforeClose = std::move(post);
        }
    }
    if (!RSCompany.Active()) {
        m_settings.ClientFileOpen = false;
        RSEmployee.Cancel();
    }
}

bool TFrmDataModule::CheckPassword() {
    const QString stored = Company.get(Co::FilePassword);
    const QString caption = QFileInfo(RSCompany.FileName()).fileName();
    for (int attempt = 0; attempt < 3; ++attempt) {
        const std::optional<QString> typed =
            UserInterface().askPassword(QStringLiteral("Enter File Password"), caption);
        if (!typed)
            return false;
        if (FilePasswordMatches(stored, *typed))
            return true;
        ShowMessageBox(QStringLiteral("Incorrect Password"), AppTitle, MsgStyle::error());
    }
    return false;
}

bool TFrmDataModule::ClientFileIsSound(const QString& employeeFile) {
    const auto refuse = [&](const QString& file, const QString& why) {
        ShowMessageBox(QStringLiteral("Unable to open %1.~~The file is damaged: %2.~It has not "
                                      "been changed.")
                           .arg(QDir::toNativeSeparators(file), why));
        return false;
    };
    const auto check = [&](const QString& file, const RecordLayout& layout, bool single) {
        QFile f(file);
        if (!f.exists())
            return true;
        const qint64 size = f.size();
        if (size == 0)
            return refuse(file, QStringLiteral("it is empty"));
        if (single && size != layout.size)
            return refuse(file, QStringLiteral("it is %1 bytes long instead of one record of %2 "
                                               "bytes")
                                    .arg(size)
                                    .arg(layout.size));
        // A crash while a record was appended leaves part of it at the end.
        // The whole records before it are the file; the tail stays on disk
        // untouched until the next appended record takes its place.
        if (size < layout.size)
            return refuse(file, QStringLiteral("its length of %1 bytes is not a whole number of "
                                               "%2-byte records")
                                    .arg(size)
                                    .arg(layout.size));
        if (size % layout.size != 0)
            m_incompleteTail = true;
        // An unreadable file is reported by the open itself.
        if (!f.open(QIODevice::ReadOnly))
            return true;
        // Mapped rather than read: the check then costs one scan, not a copy.
        QByteArray copy;
        const std::uint8_t* bytes = f.map(0, size);
        if (!bytes) {
            copy = f.readAll();
            if (copy.size() != size)
                return true;
            bytes = reinterpret_cast<const std::uint8_t*>(copy.constData());
        }
        for (qint64 n = 0; n < size / layout.size; ++n) {
            const auto record = std::span(bytes + n * layout.size, std::size_t(layout.size));
            if (auto damage = layout.findDamage(record))
                return refuse(file, QStringLiteral("in record %1 %2").arg(n + 1).arg(*damage));
        }
        return true;
    };
    return check(employeeFile, EmployeeLayout(), false) &&
           check(CompanyFileFor(employeeFile), CompanyLayout(), true);
}

void TFrmDataModule::EmployeeAfterOpen() {
    ShareBrowseMode();
    if (m_incompleteTail)
        ShowMessageBox(QStringLiteral("The file ends in an incomplete record, which was left out."),
                       QString(), MsgStyle::warning());
    RSEmployee.setCurrentRecord(1);
    RSEmployee.GetRec();
    RSState.OpenRecSet();
    RSCity.OpenRecSet();
    EmployeeCount = RSEmployee.RecordCount();
    EmployeeListCache().MarkStale();
}

// The two files of a client file are one: when another opener holds either
// of them, changes to the other would tear them apart (an employee posted
// without the company's liabilities), so both are browse-only.
void TFrmDataModule::ShareBrowseMode() {
    if (RSCompany.BrowseOnly() == RSEmployee.BrowseOnly())
        return;
    if (RSCompany.BrowseOnly()) {
        RSEmployee.MakeBrowseOnly();
        if (RSEmployee.ShowOpenMode)
            ShowMessageBox(QDir::toNativeSeparators(RSCompany.FileName()) +
                               QStringLiteral(" is already in use!~~The file has been opened in "
                                              "browse only mode. You will not be able to record "
                                              "any changes."),
                           RSEmployee.AppTitle, MsgStyle::information());
    } else {
        RSCompany.MakeBrowseOnly();
    }
}

void TFrmDataModule::EmployeeAfterClose() {
    for (TRecordSet* rs : {&RSCompany, &RSState, &RSCity})
        NoteCloseFailure([rs] { rs->CloseRecSet(); });
    EmployeeCount = 0;
}

void TFrmDataModule::SetNewEmployeeDefaults() {
    Employee.set(Emp::CityName, QStringLiteral("NONE"));
    Employee.set(Emp::CityIndex, 1);
    for (int a = Emp::UserMaxAmt.firstIndex; Emp::UserMaxAmt.contains(a); ++a)
        Employee.set(Emp::UserMaxAmt[a], NoUserMaximum);
}

void TFrmDataModule::EmployeeCreateFile() {
    // A new file never inherits the employee of the file open before it.
    Employee.clear();
    SetNewEmployeeDefaults();
    RSEmployee.setCurrentRecord(1);
    RSEmployee.PostRec();
}

void TFrmDataModule::EmployeeAfterNewRec() {
    SetNewEmployeeDefaults();
}

void TFrmDataModule::EmployeeBeforeDelete() {
    if (Employee.get(Emp::NetPay.ytd()) != 0.0)
        throw ERecordSetException(
            QStringLiteral("Unable  to  delete  the  current  employee  record!~~You cannot "
                           "delete an employee with accumulated~year-to-date totals."));
}

void TFrmDataModule::CompanyCreateFile() {
    // A company file created beside an existing employee file must not take
    // over the employer of the file open before it.
    Company.clear();
    Company.set(Co::PayrollPosted, true);
    Company.set(Co::CurrentState, 1);
    RSCompany.setCurrentRecord(1);
    RSCompany.PostRec();
}

void TFrmDataModule::CompanyAfterRead() {
    const auto part = [this](StrField f) { return Company.get(f); };
    const QChar blank(QLatin1Char(' '));
    if (Company.get(Co::ForeignAdr))
        CompanyCityLine = part(Co::City) + blank + part(Co::ForeignCountry) + blank +
                          part(Co::ForeignProvCo) + blank + part(Co::ForeignZipCode);
    else
        CompanyCityLine = part(Co::City) + blank + part(Co::State) + blank + part(Co::ZipCode);
}

void TFrmDataModule::StateCreateFile() {
    State.clear();
    State.set(St::StateCode, StateCode(0));
    State.set(St::StateNumber, 1);
    RSState.setCurrentRecord(1);
    RSState.PostRec();
    for (int index = 1; index < StateCount; ++index) {
        RSState.NewRec();
        State.set(St::StateCode, StateCode(index));
        State.set(St::StateNumber, index + 1);
        RSState.PostRec();
    }
}

void TFrmDataModule::StateAfterOpen() {
    RSState.setCurrentRecord(1);
    RSState.GetRec();
    State.set(St::StateCode, QStringLiteral("AK"));
    // Limits of the year's table stay; only a record without any gets these,
    // which are older than the tables the program ships.
    if (State.get(St::UnempMaxWage) == 0 && State.get(St::DisbMaxWage) == 0) {
        State.set(St::UnempMaxWage, 34100.0);
        State.set(St::DisbMaxWage, 31300.0);
    }
    // Another program holding the table has made the same fix-ups already.
    if (!RSState.BrowseOnly())
        RSState.PostRec();
}

void TFrmDataModule::CityCreateFile() {
    City.clear();
    City.set(Cty::CityName, QStringLiteral("NONE"));
    RSCity.setCurrentRecord(1);
    RSCity.PostRec();
}

void TFrmDataModule::CityAfterOpen() {
    RSCity.setCurrentRecord(1);
    RSCity.GetRec();
    City.set(Cty::CityName, QStringLiteral("NONE"));
    if (!RSCity.BrowseOnly())
        RSCity.PostRec();
}

void TFrmDataModule::CityBeforeDelete() {
    if (RSCity.CurrentRecord() == 1)
        throw ERecordSetException(QStringLiteral("This City record cannot be deleted."));
}

int& W2ReviewState() {
    static int state = 0;
    return state;
}
