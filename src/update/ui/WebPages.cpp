#include "update/ui/WebPages.h"

#include "common/Messages.h"
#include "shell/TAppSettings.h"
#include "update/HelpTopics.h"
#include "update/WebLinks.h"

#include <QDesktopServices>

TUrlOpener& UrlOpener() {
    static TUrlOpener opener = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return opener;
}

void ShowHelpTopic(int topic) {
    const QString page = HelpTopicFile(Settings().ProgramFolder, topic);
    if (page.isEmpty()) {
        ShowMessageBox(QStringLiteral("The help pages cannot be found in the program folder."));
        return;
    }
    if (!UrlOpener()(QUrl::fromLocalFile(page)))
        ShowMessageBox(QStringLiteral("The help page could not be opened:~%1").arg(page));
}

void OpenWebPage(const QString& address, const QString& what, const QString& where) {
    if (const QString problem = WebAddressProblem(address, what, where); !problem.isEmpty()) {
        ShowMessageBox(problem, QString(),
                       address.trimmed().isEmpty() ? MsgStyle::information() : MsgStyle::error());
        return;
    }
    if (!UrlOpener()(QUrl(address.trimmed(), QUrl::StrictMode)))
        ShowMessageBox(QStringLiteral("The web page could not be opened:~%1").arg(address));
}
