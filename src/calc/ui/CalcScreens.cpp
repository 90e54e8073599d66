// The calculation's screens: the Form W-4 screen behind the employee screens'
// "Form W-4" buttons, and its picture in the screenshot mode.
#include "calc/ui/TFrmW4.h"
#include "model/ui/TFrmEmployee.h"
#include "model/ui/TFrmNewEmployee.h"
#include "shell/ui/TScreens.h"
#include "storage/TFrmDataModule.h"

void RegisterCalcScreens(TScreens& screens) {
    TFrmEmployee::RunW4Screen = [](QWidget* parent) {
        return RunW4Screen(DataModule().Employee, parent);
    };
    TFrmNewEmployee::RunW4Screen = [](QWidget* parent, TEmployeeRec& entries) {
        return RunW4Screen(entries, parent);
    };
    screens.RegisterScreenshot({QStringLiteral("FormW4.png"), false, [](QWidget* main) {
                                    TW4Entries w;
                                    w.FirstName = QStringLiteral("Maria");
                                    w.LastName = QStringLiteral("Okafor");
                                    w.SocSecNum = QStringLiteral("078-05-1121");
                                    w.Address = QStringLiteral("42 Elm Street");
                                    w.City = QStringLiteral("Camden");
                                    w.State = QStringLiteral("NJ");
                                    w.Married = true;
                                    w.FW4Process = true;
                                    w.FW4Box3a = 4000;
                                    w.FW4Box3b = 500;
                                    w.FedAddTax = 25;
                                    return std::unique_ptr<QWidget>(new TFrmW4(w, main));
                                }});
}
