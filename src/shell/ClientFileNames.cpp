#include "shell/ClientFileNames.h"

#include <QFileInfo>

QString SaveAsFileName(const QString& chosenPath) {
    const int slash = std::max(chosenPath.lastIndexOf(QLatin1Char('/')),
                               chosenPath.lastIndexOf(QLatin1Char('\\')));
    const int dot = chosenPath.indexOf(QLatin1Char('.'), slash + 1);
    return (dot < 0 ? chosenPath : chosenPath.left(dot)) + QStringLiteral(".P25");
}

QString CompanyFileName(const QString& employeeFile) {
    const QFileInfo fi(employeeFile);
    return fi.path() + QLatin1Char('/') + fi.completeBaseName() + QStringLiteral(".C25");
}

QString NewClientFileName(const QString& dataFolder, const QString& name) {
    return dataFolder + name + QStringLiteral(".P25");
}

bool IsNewFileNameChar(QChar c) {
    if (c.unicode() < 128 && c.isLetterOrNumber())
        return true;
    return QStringLiteral(" ,'!@#$%&()-_{}").contains(c);
}
