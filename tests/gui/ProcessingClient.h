#pragma once

#include "model/TEmployeeRec.h"
#include "processing/ui/ProcessingCommands.h"
#include "shell/TAppSettings.h"
#include "storage/TFrmDataModule.h"
#include "support/GuiClientFixture.h"

#include <QDialog>
#include <QTest>

#include <functional>
#include <memory>

// A client file ACME.P25 open in its own data module and program folder for
// the payroll processing windows, with a scripted operator.
class ProcessingClient : private GuiClientFixture {
public:
    ProcessingClient()
        : GuiClientFixture(StartNow()), program(*m_program), settings(*m_settings), ui(*m_ui),
          dm(m_dm) {
        UseShippedFederalTable();
        OpenClient(QStringLiteral("ACME"));
        file = m_file;
        settings.ClientFileName = file;
        settings.ClientFileOpen = true;
        dm->Company.set(Co::Name, QStringLiteral("ACME & Co"));
        dm->Company.set(Co::PayrollPosted, true);
        dm->RSCompany.PostRec();
    }
    ~ProcessingClient() {
        SetModalRunner(nullptr);
        dm->CloseClientFile();
        EndClientFixture();
    }

    // Adds an hourly employee (the first takes the record a new file starts
    // with); returns its record number.
    int hire(int number, const char* name, int frequency, double rate, double stdHours = 40) {
        if (m_hired++ > 0)
            dm->RSEmployee.NewRec();
        TEmployeeRec& e = dm->Employee;
        e.set(Emp::EmployeeNum, number);
        const QString full = QString::fromLatin1(name);
        e.set(Emp::FullName, full);
        e.set(Emp::FirstName, full.section(QLatin1Char(' '), 0, 0));
        e.set(Emp::LastName, full.section(QLatin1Char(' '), 1));
        e.set(Emp::Frequency, std::uint8_t(frequency));
        e.set(Emp::RegularRate, rate);
        e.set(Emp::StdRegTime, stdHours);
        e.set(Emp::DateHired, QStringLiteral("01/01/2020"));
        dm->RSEmployee.PostRec();
        dm->EmployeeCount = dm->RSEmployee.RecordCount();
        return dm->RSEmployee.CurrentRecord();
    }

    TEmployeeRec& employee(int n) {
        dm->RSEmployee.setCurrentRecord(n);
        dm->RSEmployee.GetRec();
        return dm->Employee;
    }

    void setPeriod(const char* from, const char* to, const char* payDate, int firstCheck = 0) {
        TCompanyRec& co = dm->Company;
        co.set(Co::PayDateFrom, QString::fromLatin1(from));
        co.set(Co::PayDateTo, QString::fromLatin1(to));
        co.set(Co::PayDate, QString::fromLatin1(payDate));
        co.set(Co::StartChkNum, firstCheck);
        dm->RSCompany.PostRec();
    }

    // The company record as stored in the file, leaving the working record
    // as the file has it too.
    TCompanyRec& storedCompany() {
        dm->RSCompany.GetRec();
        return dm->Company;
    }

    // Acts as the operator on every modal window the commands open, in turn;
    // a window without an action is closed with Cancel.
    void onWindows(std::vector<std::function<int(QDialog&)>> actions) {
        m_actions = std::move(actions);
        SetModalRunner([this](QDialog& dialog) {
            windows.push_back(dialog.windowTitle());
            if (m_actions.empty())
                return int(QDialog::Rejected);
            auto act = std::move(m_actions.front());
            m_actions.erase(m_actions.begin());
            return act(dialog);
        });
    }

    QTemporaryDir& program;
    TAppSettings& settings;
    ScriptedInterface& ui;
    TFrmDataModule* const dm;
    QString file;
    QStringList windows;

private:
    int m_hired = 0;
    std::vector<std::function<int(QDialog&)>> m_actions;
};
