#include "shell/TCommandLine.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    TCommandLine cli(out, err);
    const int status = cli.Run(app.arguments().mid(1), QCoreApplication::applicationDirPath());
    out.flush();
    err.flush();
    return status;
}
