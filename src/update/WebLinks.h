#pragma once

#include <QString>

class TAppSettings;

// The maker's web pages, from the settings key "Update": SupportURL (the
// technical-support page) and WebSite. Empty until someone enters them.
struct TWebLinks {
    QString SupportPage, WebSite;
    // The settings file, named when an address is missing.
    QString SettingsFile;
};

TWebLinks LoadWebLinks(const TAppSettings& settings);

// Why an address will not be opened, or an empty text when it may: a blank
// address says where it is set, anything but an http or https address is
// refused. `what` names the page ("The technical support page"), `where`
// the place the address is entered.
QString WebAddressProblem(const QString& address, const QString& what, const QString& where);
