#pragma once

#include <QString>

// The program needs a screen of at least 1280 by 800 pixels; one that misses
// only one of the two bounds is still accepted.
bool ScreenTooSmall(int width, int height);

// The refusal, four lines joined by CR LF.
QString ScreenTooSmallMessage();
