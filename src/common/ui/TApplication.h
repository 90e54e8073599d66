#pragma once

#include <QApplication>

#include <exception>
#include <functional>

// The program's one place where a failure reaches the operator in the
// window. The program's own exceptions carry the operator's message, shown in
// an error box through ShowMessageBox; anything else is shown as a failure
// the program did not expect. Event handlers run their work through
// HandleExceptions, so nothing is thrown back into Qt; TApplication catches
// whatever a handler still lets through and shows it the same way.
void ShowException(const std::exception& failure);

// Runs work and shows what it throws; false when it threw.
bool HandleExceptions(const std::function<void()>& work);

class TApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override;
};
