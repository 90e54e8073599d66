#pragma once

#include <QString>

#include <vector>

class TReportCanvas;

// The POSTNET bar code of a ZIP code: a frame bar, five bars per digit (two
// tall, three short), the check digit that brings the digit sum to a
// multiple of ten, and a closing frame bar. True for each tall bar.
std::vector<bool> PostnetBars(const QString& digits);

// Draws the bar code of the digits of `zip` with its left edge at x and its
// bottom at y: tall bars `height` high, short bars 0.05 inch, each bar
// `width` wide, 22 bars to the inch.
void DrawPostnet(TReportCanvas& canvas, const QString& zip, double x, double y,
                 double height = 0.13, double width = 0.02);
