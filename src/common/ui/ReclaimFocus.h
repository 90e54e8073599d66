#pragma once

#include <QString>

class QWidget;

// A field that refuses to be left shows its message and takes the focus
// back. While it does so, the fields that the focus passes through must not
// run their own entry and exit checks, or two refusing fields would hand the
// focus back and forth for ever.

// Shows the message through ShowMessageBox and gives the focus back to the
// field.
void ReclaimFocus(QWidget* field, const QString& message);

// True while a field is taking the focus back.
bool FocusReclaimPending();
