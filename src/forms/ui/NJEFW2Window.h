#pragma once

class QWidget;

// Opens the New Jersey EFW2 window after its checks; the NJ-W-3 window's
// "NJ-&EFW2" button goes through here.
void OpenNJEFW2Window(QWidget* parent);
