#pragma once

#include "common/Exceptions.h"

#include <QFile>
#include <QString>

// Walks the lines of a readable table source (the federal, state and city
// tables): each line with what follows a "#" cut off and the blanks around it
// trimmed; lines left empty are skipped. Faults are reported as
// "file:line: what".
class TSourceLines {
public:
    // Throws EInOutError when the file cannot be opened.
    explicit TSourceLines(const QString& file);

    // The next line that has text, or false at the end of the file.
    bool Next(QString& text);

    // The number of the line Next gave last, counted from 1; at the end, the
    // number of the file's last line.
    int Line() const { return m_line; }

    EConvertError Fail(const QString& what) const { return Fail(m_line, what); }
    EConvertError Fail(int line, const QString& what) const;

private:
    QString m_file;
    QFile m_f;
    int m_line = 0;
};
