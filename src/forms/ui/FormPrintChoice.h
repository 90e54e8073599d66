#pragma once

#include "forms/FormCommon.h"

#include <functional>
#include <optional>

class QWidget;

// Asks the copy dialog for a return titled `formName` (with the form print
// date when `askDate`) and returns how to print it: the copy's FormCopy text,
// the date, the run's "Don't print preparer information" choice and today.
// Nothing when the operator cancelled.
std::optional<TFormPrint> AskFormPrint(QWidget* parent, const QString& formName, bool askDate);

// Answers in place of the dialog when set: the screen tests and the
// screenshot mode.
extern std::function<std::optional<TFormPrint>(const QString& formName, bool askDate)>
    FormPrintAnswer;
