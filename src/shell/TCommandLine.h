#pragma once

#include <QStringList>

class QTextStream;

// The command-line tool's commands, shared by tallyra-cli and the tests
// (which run them in-process). Messages the windowed program would show go
// to `err`; refusals return a non-zero status and change nothing.
//
//   new NAME               create a client file in the data folder
//   info FILE.P25 [--json] company, record counts, payroll state, employees
//   calc FILE.P25 --employee N [--hours H] [--explain] [--json]
//                          one employee's paycheck, computed and not saved
class TCommandLine {
public:
    TCommandLine(QTextStream& out, QTextStream& err) : m_out(out), m_err(err) {}

    // args excludes the program name. The program folder holds the shared
    // tax tables, as it does for the windowed program.
    int Run(const QStringList& args, const QString& programFolder);

private:
    int CmdNew(const QStringList& args);
    int CmdInfo(const QStringList& args);
    int CmdCalc(const QStringList& args);
    // Opens the client file named on the command line; 0, or the exit status.
    int OpenClientFileArg(const QString& file);
    int Usage();
    int Fail(const QString& message);

    QTextStream& m_out;
    QTextStream& m_err;
};

// True when a new client file may have this name: 1 to 50 characters of
// letters, digits, blanks and , ' ! @ # $ % & ( ) - _ { } and not blank.
bool IsValidClientName(const QString& name);
