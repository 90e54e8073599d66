#pragma once

// What the commands of the command-line tool share: reading their options,
// closing the client file as it was found, and messages as the operator
// reads them.

#include "model/TCompanyRec.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class TFrmDataModule;

// The options a command takes: switches, and options followed by a value,
// which is the next word whatever it is. Every other word not starting with
// "--" is a file.
class TCmdArgs {
public:
    // Takes an option's value; a non-empty answer refuses it with that
    // message (a number that is none, say).
    using TTake = std::function<QString(const QString& value)>;

    TCmdArgs& Switch(const QString& name, bool& on);
    // A later value replaces an earlier one.
    TCmdArgs& Value(const QString& name, QString& value);
    TCmdArgs& Value(const QString& name, TTake take);

    enum class TResult { Ok, Usage, Refused };
    // Reads `args` from `first` on. Usage for an unknown option, an option
    // without its value, no file, or more files than `maxFiles` (0: any
    // number); Refused with the message of a value refused.
    TResult Parse(const QStringList& args, qsizetype first, QStringList& files, int maxFiles,
                  QString& refusal) const;

private:
    struct TOption {
        QString Name;
        bool* On = nullptr; // a switch; else Take
        TTake Take;
    };
    std::vector<TOption> m_options;
};

// Takes the value of --employee: an employee number, 0 or more.
TCmdArgs::TTake EmployeeNumberInto(int& employee);

// Closes the client file on every way out of a command; the working company
// record goes back as it was read unless the command stores it (keep =
// false), so that closing leaves the file byte for byte as it was.
struct TCloseUnchanged {
    TFrmDataModule& dm;
    TCompanyRec company;
    bool keep = true;
    ~TCloseUnchanged();
};

// A message as the operator reads it: the line breaks its "~" stand for.
QString Readable(const QString& message);
