#include "checks/CheckLayout.h"

#include "model/TCompanyRec.h"

double CheckOffset(int checkPosition) {
    switch (checkPosition) {
    case 1:
        return 3.5;
    case 2:
        return 7;
    default:
        return 0;
    }
}

const char* CheckTemplateName(int checkPosition) {
    switch (checkPosition) {
    case 1:
        return "CheckMiddle";
    case 2:
        return "CheckBottom";
    default:
        return "CheckTop";
    }
}

void SetGeneratedCheckLayout(TCompanyRec& co) {
    const int position = co.get(Co::CheckPosition);
    const double o = CheckOffset(position);
    co.set(Co::vpFullName, 1);
    co.set(Co::hpFullName, o + 1.47);
    co.set(Co::vpAddress1, 1);
    co.set(Co::hpAddress1, o + 2.17);
    co.set(Co::vpAddress2, 1);
    co.set(Co::hpAddress2, o + 2.33);
    co.set(Co::vpCheckDate, 6.1);
    co.set(Co::hpCheckDate, o + 0.75);
    co.set(Co::vpAmount, 6.3);
    co.set(Co::hpAmount, o + 1.4);
    co.set(Co::vpAmountText, 0.3);
    co.set(Co::hpAmountText, o + 1.83);
    co.set(Co::vpCheckStub, 0.1);
    co.set(Co::hpCheckStub, position == 2 ? 3.72 : o + 3.72);
}

bool CheckSetupComplete(const TCompanyRec& co) {
    const bool required = co.get(Co::vpFullName) != 0 && co.get(Co::hpFullName) != 0 &&
                          co.get(Co::vpCheckDate) != 0 && co.get(Co::hpCheckDate) != 0 &&
                          co.get(Co::vpAmount) != 0 && co.get(Co::hpAmount) != 0 &&
                          co.get(Co::vpAmountText) != 0 && co.get(Co::hpAmountText) != 0;
    if (!required)
        return false;
    return !co.get(Co::PrintStub) || (co.get(Co::vpCheckStub) != 0 && co.get(Co::hpCheckStub) != 0);
}
