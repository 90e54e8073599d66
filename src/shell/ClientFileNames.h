#pragma once

#include <QString>

// Names of client files as the file commands derive them.

// The employee file a Save As writes for the path chosen in the save dialog:
// a dot in the file name (not in its folders) cuts the name there, then
// ".P25" is appended. "C:/Data.v2/Acme.2024" gives "C:/Data.v2/Acme.P25".
QString SaveAsFileName(const QString& chosenPath);

// The company file beside an employee file: same folder and name, ".C25".
QString CompanyFileName(const QString& employeeFile);

// The employee file the New command creates for a typed name.
QString NewClientFileName(const QString& dataFolder, const QString& name);

// The characters a new client file's name may hold: letters, digits, blanks
// and , ' ! @ # $ % & ( ) - _ { }.
bool IsNewFileNameChar(QChar c);
inline constexpr int NewFileNameMaxLength = 50;
