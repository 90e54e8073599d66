#include "reports/render/PageRender.h"
#include "shell/TCommandLine.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>
#include <cstring>
#include <memory>

int main(int argc, char** argv) {
    // Only drawing pages needs the fonts of QtGui: the print command, and the
    // commands that write a PDF or HTML when asked to. They run on the offscreen
    // platform so that no display is needed. Every other command stays a
    // plain core application.
    bool printing = argc > 1 && std::strcmp(argv[1], "print") == 0;
    for (int i = 2; i < argc && !printing; ++i)
        printing = std::strcmp(argv[i], "--pdf") == 0 || std::strcmp(argv[i], "--html") == 0;
    std::unique_ptr<QCoreApplication> app;
    if (printing) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
        TCommandLine::PageWriter = [](const TPageList& pages, const QString& format,
                                      const QString& path) {
            if (format == QLatin1String("pdf"))
                RenderPdf(pages, path);
            else if (format == QLatin1String("html"))
                RenderHtml(pages, path);
            else
                RenderPng(pages, path);
        };
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QTextStream out(stdout);
    QTextStream err(stderr);
    TCommandLine cli(out, err);
    const int status = cli.Run(app->arguments().mid(1), QCoreApplication::applicationDirPath());
    out.flush();
    err.flush();
    return status;
}
