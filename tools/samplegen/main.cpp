// samplegen FILE.P25 EMPLOYEES [--generated] [--deposit]: writes a processed
// sample payroll.
#include "SamplePayroll.h"

#include "shell/TAppSettings.h"
#include "storage/TFrmDataModule.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: samplegen FILE.P25 EMPLOYEES [--generated] [--deposit]\n");
        return 2;
    }
    TSampleOptions o;
    o.Employees = args[1].toInt();
    o.Generated = args.contains(QStringLiteral("--generated"));
    o.DirectDeposit = args.contains(QStringLiteral("--deposit"));
    Settings().InitFolders(QCoreApplication::applicationDirPath());
    if (QFileInfo::exists(args[0])) {
        std::fprintf(stderr, "%s exists already\n", qPrintable(args[0]));
        return 1;
    }
    return WriteSamplePayroll(DataModule(), QFileInfo(args[0]).absoluteFilePath(), o) ? 0 : 1;
}
