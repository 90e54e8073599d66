// The web update, help and web-link commands and the About box.
#include "shell/TAppSettings.h"
#include "shell/ui/TScreens.h"
#include "update/HelpTopics.h"
#include "update/TWebUpdate.h"
#include "update/WebLinks.h"
#include "update/ui/TFrmAbout.h"
#include "update/ui/TFrmWait.h"
#include "update/ui/UpdateCommands.h"
#include "update/ui/WebPages.h"

namespace {

const QString PaymentAddressPlace =
    QStringLiteral("on the company screen (Processing, Electronic Tax Payments, Setup)");

} // namespace

void RegisterUpdateScreens(TScreens& screens) {
    screens.Register(TCommand::WebUpdate, RunWebUpdateCommand);
    screens.Register(TCommand::UpdateCheck, [](QWidget* main) {
        RunPeriodicUpdateCheck(LoadWebUpdateConfig(Settings()), ScreenUpdateHooks(main));
    });
    screens.Register(TCommand::HelpContents, [](QWidget*) { ShowHelpTopic(HelpTopic::Contents); });
    screens.Register(TCommand::License, [](QWidget*) { ShowHelpTopic(HelpTopic::Licence); });
    screens.Register(TCommand::DirectDeposit,
                     [](QWidget*) { ShowHelpTopic(HelpTopic::DirectDeposit); });
    screens.Register(TCommand::TechSupport, [](QWidget*) {
        const TWebLinks links = LoadWebLinks(Settings());
        OpenWebPage(links.SupportPage, QStringLiteral("The technical support page"),
                    QStringLiteral("as SupportURL in the section [Update] of~") +
                        links.SettingsFile);
    });
    screens.Register(TCommand::About, [](QWidget* main) {
        TFrmAbout about(main);
        about.exec();
    });
    screens.Register(TCommand::PaymentFederal, [](QWidget*) {
        OpenWebPage(Settings().FederalPaymentURL, QStringLiteral("The federal tax payment site"),
                    PaymentAddressPlace);
    });
    screens.Register(TCommand::PaymentState, [](QWidget*) {
        OpenWebPage(Settings().StatePaymentURL, QStringLiteral("The state tax payment site"),
                    PaymentAddressPlace);
    });

    screens.RegisterScreenshot({QStringLiteral("About.png"), false, [](QWidget* main) {
                                    return std::unique_ptr<QWidget>(new TFrmAbout(main));
                                }});
    screens.RegisterScreenshot(
        {QStringLiteral("Wait.png"), false, [](QWidget* main) {
             return std::unique_ptr<QWidget>(
                 new TFrmWait(QStringLiteral("Checking for Update... Please Wait"), main));
         }});
}
