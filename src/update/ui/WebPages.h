#pragma once

#include <QString>
#include <QUrl>

#include <functional>

class QWidget;

// Opens an address in the system's browser; true when it was handed over.
// Tests replace it to see what would be opened.
using TUrlOpener = std::function<bool(const QUrl& url)>;
TUrlOpener& UrlOpener();

// Opens a help topic's page; says so when the help pages are missing.
void ShowHelpTopic(int topic);

// Opens a web page whose address comes from the settings, after checking
// it: a blank address says where it is entered and anything but http or
// https is refused (WebAddressProblem).
void OpenWebPage(const QString& address, const QString& what, const QString& where);
