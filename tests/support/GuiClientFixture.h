#pragma once

#include "model/TFederalTable.h"
#include "shell/TAppSettings.h"
#include "storage/TFrmDataModule.h"
#include "support/ScriptedInterface.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>

// What the window tests start from: for each test a program folder of its
// own holding the federal table the build ships, settings on it with an
// empty data folder and settings store (both lie in the test program's
// private home, which its tests share), a data module and a scripted
// operator; the program's federal table is put back afterwards. A test class
// derives from it beside QObject and calls StartClientFixture() in init() and
// EndClientFixture() in cleanup().
class GuiClientFixture {
protected:
    // Whose settings and data module the test works on: its own, or the
    // program's (Settings(), DataModule()), which the registered screens use.
    enum class Modules { Own, Program };

    GuiClientFixture() = default;
    // Starts at once, for a fixture made anew for each test.
    struct StartNow {};
    explicit GuiClientFixture(StartNow) { StartClientFixture(); }

    void StartClientFixture(Modules modules = Modules::Own) {
        m_modules = modules;
        m_program = std::make_unique<QTemporaryDir>();
        if (!QFile::copy(ShippedFederalTable(), m_program->filePath(QStringLiteral("TALLYRA.FTT"))))
            qFatal("cannot copy the shipped federal table");
        if (modules == Modules::Own) {
            m_ownSettings = std::make_unique<TAppSettings>();
            m_settings = m_ownSettings.get();
        } else {
            m_settings = &Settings();
        }
        m_settings->InitFolders(m_program->path());
        QDir(m_settings->DataFolder).removeRecursively();
        m_settings->InitFolders(m_program->path());
        auto registry = m_settings->OpenRegistry();
        registry->clear();
        registry->setValue(QStringLiteral("Splash/Display"), false);
        registry->sync();
        m_federal = FederalTable();
        if (modules == Modules::Own) {
            m_ownDm = std::make_unique<TFrmDataModule>(*m_settings);
            m_dm = m_ownDm.get();
        } else {
            m_dm = &DataModule();
        }
        m_ui = std::make_unique<ScriptedInterface>();
    }
    void EndClientFixture() {
        if (m_modules == Modules::Program)
            m_dm->CloseClientFile();
        m_ownDm.reset();
        m_dm = nullptr;
        m_ui.reset();
        FederalTable() = m_federal;
    }

    // NAME.P25 in the data folder.
    QString ClientPath(const QString& name) const {
        return m_settings->DataFolder + name + QStringLiteral(".P25");
    }
    // Creates (or opens) NAME.P25 in the data folder, starting from blank
    // working records, and leaves it open; m_file names it.
    void OpenClient(const QString& name) {
        m_file = ClientPath(name);
        m_dm->Company.clear();
        m_dm->Employee.clear();
        if (!m_dm->OpenClientFile(m_file))
            qFatal("cannot open %s", qPrintable(m_file));
    }
    // Loads the federal table the build ships, as the window does at start.
    void UseShippedFederalTable() { LoadFederalTable(ShippedFederalTable(), FederalTable()); }

    std::unique_ptr<QTemporaryDir> m_program;
    TAppSettings* m_settings = nullptr;
    TFrmDataModule* m_dm = nullptr;
    std::unique_ptr<ScriptedInterface> m_ui;
    QString m_file;

private:
    static QString ShippedFederalTable() {
        return QCoreApplication::applicationDirPath() + QStringLiteral("/TALLYRA.FTT");
    }

    Modules m_modules = Modules::Own;
    std::unique_ptr<TAppSettings> m_ownSettings;
    std::unique_ptr<TFrmDataModule> m_ownDm;
    TFederalRec m_federal;
};
