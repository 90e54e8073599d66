#pragma once

#include "CalcFixture.h"

#include "model/TFederalTable.h"
#include "processing/PayPeriod.h"
#include "processing/PayrollState.h"
#include "shell/TAppSettings.h"
#include "storage/TFrmDataModule.h"

#include "support/ScriptedInterface.h"
#include "support/TempFolder.h"

#include <QFile>

// A client file ACME.P25 open in a data module, on the shipped 2025 federal,
// state and city tables, with helpers to hire employees and set pay periods.
class PayrollFixture : public ::testing::Test {
protected:
    void SetUp() override {
        settings.InitFolders(program.path());
        for (const char* table : {"TALLYRA.FTT", "TALLYRA.ST", "TALLYRA.CIT", "TALLYRA.STH"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(TALLYRA_BIN_DIR "/") + QLatin1String(table),
                                    program.file(QLatin1String(table))));
        saved = FederalTable();
        FederalTable() = ShippedFederal();
        dm.Company.clear();
        dm.Employee.clear();
        ASSERT_TRUE(dm.OpenClientFile(clientFile()));
    }
    void TearDown() override {
        dm.CloseClientFile();
        FederalTable() = saved;
    }

    QString clientFile() const { return data.file(QStringLiteral("ACME.P25")); }
    QString companyFile() const { return data.file(QStringLiteral("ACME.C25")); }

    // Hires an hourly employee; the first one takes the record the new file
    // starts with. Returns the record number.
    int hire(int number, const char* name, int frequency, double rate, double stdHours,
             const char* state = "PA") {
        if (m_hired++ > 0)
            dm.RSEmployee.NewRec();
        TEmployeeRec& e = dm.Employee;
        e.set(Emp::EmployeeNum, number);
        e.set(Emp::FullName, QString::fromLatin1(name));
        e.set(Emp::Frequency, std::uint8_t(frequency));
        e.set(Emp::RegularRate, rate);
        e.set(Emp::StdRegTime, stdHours);
        e.set(Emp::WorkState, QString::fromLatin1(state));
        e.set(Emp::WorkStateIndex, StateNumber(state));
        e.set(Emp::FW4Process, true);
        e.set(Emp::DateHired, QStringLiteral("01/01/2020"));
        dm.RSEmployee.PostRec();
        return dm.RSEmployee.CurrentRecord();
    }

    // Reads employee record n into the working record.
    TEmployeeRec& employee(int n) {
        dm.RSEmployee.setCurrentRecord(n);
        dm.RSEmployee.GetRec();
        return dm.Employee;
    }

    void setPeriod(const char* from, const char* to, const char* payDate, int firstCheck = 0,
                   int frequency = 0) {
        TPayPeriodEntry p{QString::fromLatin1(from), QString::fromLatin1(to),
                          QString::fromLatin1(payDate), QString::number(firstCheck), frequency};
        ASSERT_FALSE(ValidatePayPeriod(p, false).has_value());
        ApplyPayPeriod(dm.Company, p);
        dm.RSCompany.PostRec();
    }

    QByteArray clientBytes() const {
        return TempFolder::read(companyFile()) + TempFolder::read(clientFile());
    }

    TempFolder program, data;
    TAppSettings settings;
    ScriptedInterface ui;
    TFrmDataModule dm{settings};
    TFederalRec saved;

private:
    int m_hired = 0;
};
