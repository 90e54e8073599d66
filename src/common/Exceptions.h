#pragma once

#include <QString>

#include <exception>
#include <string>

// The program's own failures. Each carries the message for the operator; the
// core never shows it. The window and the command-line tool catch these in one
// place and present the message, and nothing of the failed action is stored.
class EPayrollException : public std::exception {
public:
    explicit EPayrollException(QString message)
        : m_message(std::move(message)), m_utf8(m_message.toStdString()) {}
    const QString& message() const noexcept { return m_message; }
    const char* what() const noexcept override { return m_utf8.c_str(); }

private:
    QString m_message;
    std::string m_utf8;
};

#define TALLYRA_EXCEPTION(Name)                                                                    \
    class Name : public EPayrollException {                                                        \
    public:                                                                                        \
        using EPayrollException::EPayrollException;                                                \
    }

// A field failed its check; the screen focuses the field.
TALLYRA_EXCEPTION(EFieldException);
// A record-level refusal, such as a write in browse mode or a guarded deletion.
TALLYRA_EXCEPTION(ERecordSetException);
TALLYRA_EXCEPTION(ECopyFileException);
TALLYRA_EXCEPTION(ETransferException);
TALLYRA_EXCEPTION(EPrintException);
TALLYRA_EXCEPTION(ENoEmployeesException);
TALLYRA_EXCEPTION(EProcessException);
TALLYRA_EXCEPTION(EDownloadException);
// A number conversion of text that is not a number after filtering.
TALLYRA_EXCEPTION(EConvertError);
// A file could not be created, opened, read or written; carries the system's
// message.
TALLYRA_EXCEPTION(EInOutError);

#undef TALLYRA_EXCEPTION
