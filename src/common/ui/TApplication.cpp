#include "common/ui/TApplication.h"

#include "common/Exceptions.h"
#include "common/Messages.h"

void ShowException(const std::exception& failure) {
    if (const auto* own = dynamic_cast<const EPayrollException*>(&failure))
        ShowMessageBox(own->message());
    else
        ShowMessageBox(QStringLiteral("The command could not be completed:~") +
                       QString::fromLocal8Bit(failure.what()));
}

bool HandleExceptions(const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const std::exception& failure) {
        ShowException(failure);
    }
    return false;
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& failure) {
        ShowException(failure);
    }
    return false;
}
