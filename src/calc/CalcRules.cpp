#include "calc/CalcRules.h"

#include "common/StateTable.h"

#include <QString>

#include <array>

int PeriodsPerYear(int frequency) {
    switch (frequency) {
    case 1:
        return 52;
    case 2:
        return 26;
    case 3:
        return 24;
    case 4:
        return 12;
    default:
        return 0;
    }
}

double LimitToMaximum(double amount, double yearToDate, double maximum) {
    const double over = amount + yearToDate - maximum;
    const double excess = over > 0 ? over : 0;
    return amount > excess ? amount - excess : 0;
}

double CutToWageLimit(double base, double yearToDate, double limit) {
    const double total = base + yearToDate;
    const double excess = total > limit ? total - limit : 0;
    return base > excess ? base - excess : 0;
}

bool HasNoWageIncomeTax(int workStateIndex) {
    static const std::array<int, 11> numbers = [] {
        const char* codes[] = {"AK", "FL", "GU", "NH", "NV", "SD", "TN", "TX", "VI", "WA", "WY"};
        std::array<int, 11> result{};
        for (std::size_t i = 0; i < result.size(); ++i)
            result[i] = StateIndex(QString::fromLatin1(codes[i])) + 1;
        return result;
    }();
    for (int n : numbers)
        if (n == workStateIndex)
            return true;
    return false;
}
