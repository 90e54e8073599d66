#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

// The private home a fuzz run works in, made once per process: a program
// folder with the shipped tax tables and form project, and in the data folder
// a sound processed client file to open, calculate, print and post. Each
// input puts the sound files back first, so one input never sees another's
// changes.
class TFuzzWorld {
public:
    // The files of the world that an input may replace.
    enum File {
        EmployeeFile,
        CompanyFile,
        FederalTable,
        StateTable,
        CityTable,
        StateHistory,
        SettingsStore,
        // Last year's client FUZZ.C24 and FUZZ.P24, for the transfer.
        LastYearCompany,
        LastYearEmployees,
        FileCount
    };

    static TFuzzWorld& Get();

    QString Program, Data, ClientFile, SettingsFile, LastYearFolder;

    // Puts every file back as it was made.
    void Restore();
    // Replaces one file by the input's bytes.
    void Replace(File file, const std::uint8_t* data, std::size_t size);
    QString PathOf(File file) const;
    QByteArray SoundBytes(File file) const;

    // Writes a file with a modification time of its own: the readers that
    // keep what they read while a file stays the same see every input anew.
    void Write(const QString& path, const QByteArray& bytes);

    // Runs a command of the command-line tool in this process; its output
    // is thrown away. Returns the exit status.
    int Cli(const QStringList& args) const;

private:
    TFuzzWorld();
    QByteArray m_sound[FileCount];
    qint64 m_stamp = 0;
};

// What every command run over a client file must keep, whatever the file
// holds: no crash, no record written that the program would refuse to open
// again, and a file left byte for byte as it was by the commands that only
// read it. Used by the client-file and tax-table targets.
void FuzzClientFileCommands();
