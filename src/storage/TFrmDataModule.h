#pragma once

#include "model/TCityRec.h"
#include "model/TCompanyRec.h"
#include "model/TEmployeeRec.h"
#include "model/TStateRec.h"
#include "storage/TRecordSet.h"

#include <QString>
#include <QStringList>

#include <functional>

class TAppSettings;

// The single owner of the four record sets and of the four working records
// every screen and the calculation read and write. Opening a client file is
// opening RSEmployee: its events open the company file beside it, check the
// file password, load the first employee and open the shared state and city
// tables. Closing RSEmployee saves and closes everything again.
class TFrmDataModule {
public:
    explicit TFrmDataModule(TAppSettings& settings);
    TFrmDataModule(const TFrmDataModule&) = delete;
    TFrmDataModule& operator=(const TFrmDataModule&) = delete;
    ~TFrmDataModule();

    TRecordSet RSCompany, RSEmployee, RSState, RSCity;

    TCompanyRec Company;
    TEmployeeRec Employee;
    TStateRec State;
    TCityRec City;

    // Employee records in the open file; refreshed when the employee file opens.
    int EmployeeCount = 0;
    // The company's city line for printed forms, rebuilt after every company read.
    QString CompanyCityLine;

    // Opens the client file whose employee file is `path` through RSEmployee
    // (which may ask for the password and show the browse-only notice). True
    // when the file is open afterwards. An open that fails or raises part-way
    // closes every file it had opened, without writing to them, and takes
    // back a company file it created, so nothing of it stays open for the next
    // client file; the exception then goes on to the caller.
    bool OpenClientFile(const QString& path);
    // Saves and closes the open client file; nothing happens when none is
    // open. Every file is closed even when saving one of them fails; the
    // failures then follow as one ERecordSetException.
    void CloseClientFile();
    // Either file of the client file could only be opened for reading; both
    // are then browse-only, and every change is refused.
    bool BrowseOnly() const {
        return RSEmployee.Active() && (RSEmployee.BrowseOnly() || RSCompany.BrowseOnly());
    }

    // Sets the record sizes, limits and messages; done once at start.
    void SetupRecordSets();

private:
    void EmployeeBeforeOpen();
    void EmployeeAfterOpen();
    void EmployeeAfterClose();
    void EmployeeCreateFile();
    void EmployeeAfterNewRec();
    void EmployeeBeforeDelete();
    void CompanyCreateFile();
    void CompanyAfterRead();
    void StateCreateFile();
    void StateAfterOpen();
    void CityCreateFile();
    void CityAfterOpen();
    void CityBeforeDelete();

    bool CheckPassword();
    // Refuses a client file that no program would have written, before any
    // of its files is opened or changed. An employee file whose last record
    // was cut off is sound: the tail is left out, as the record engine does,
    // and the operator is told once it is open.
    bool ClientFileIsSound(const QString& employeeFile);
    void SetNewEmployeeDefaults();
    void ShareBrowseMode();
    // Closes what a failed open had opened, writing nothing.
    void AbandonOpen();
    // Posts a working record before its file closes; a failure is kept for
    // CloseClientFile to report once every file is closed.
    void SaveOnClose(TRecordSet& rs);
    void NoteCloseFailure(const std::function<void()>& step);

    TAppSettings& m_settings;
    // Set while opening: the company file was created by this open; the
    // employee file ends in an incomplete record.
    bool m_companyCreated = false;
    bool m_incompleteTail = false;
    QStringList m_closeFailures;
};

// The program's data module.
TFrmDataModule& DataModule();

// The value every user item maximum starts with.
inline constexpr double NoUserMaximum = 999999.99;
