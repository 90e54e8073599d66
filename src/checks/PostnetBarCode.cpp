#include "checks/PostnetBarCode.h"

#include "reports/TReportCanvas.h"

namespace {

// The two tall bars of each digit among its five, weighted 7 4 2 1 0; zero
// is the pair 7 + 4.
constexpr const char* Codes[10] = {"11000", "00011", "00101", "00110", "01001",
                                   "01010", "01100", "10001", "10010", "10100"};

} // namespace

std::vector<bool> PostnetBars(const QString& digits) {
    std::vector<bool> bars{true};
    int sum = 0;
    auto add = [&](int d) {
        for (const char* p = Codes[d]; *p; ++p)
            bars.push_back(*p == '1');
    };
    for (QChar c : digits) {
        if (!c.isDigit())
            continue;
        const int d = c.digitValue();
        sum += d;
        add(d);
    }
    add((10 - sum % 10) % 10);
    bars.push_back(true);
    return bars;
}

void DrawPostnet(TReportCanvas& canvas, const QString& zip, double x, double y, double height,
                 double width) {
    const double pitch = 1.0 / 22;
    double left = x;
    for (bool tall : PostnetBars(zip)) {
        canvas.FillRect(left, y - (tall ? height : 0.05), left + width, y, 0x000000);
        left += pitch;
    }
}
