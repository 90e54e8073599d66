#include "shell/ScreenCheck.h"

bool ScreenTooSmall(int width, int height) {
    return width < 1280 && height < 800;
}

QString ScreenTooSmallMessage() {
    return QStringLiteral("Unable to run Tallyra Payroll!\r\n\r\nThis program will not run under "
                          "screen\r\nresolutions of less than 1280 X 800.");
}
