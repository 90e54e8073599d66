#include "calc/CalcRules.h"

#include "common/StateTable.h"

#include <QString>

#include <array>
#include <cstdint>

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

int StateNumberOf(const QString& code) {
    static const std::array<std::uint8_t, 26 * 26> numbers = [] {
        std::array<std::uint8_t, 26 * 26> result{};
        for (int i = 0; i < StateCount; ++i) {
            const QString c = StateCode(i);
            result[(c[0].unicode() - 'A') * 26 + (c[1].unicode() - 'A')] = std::uint8_t(i + 1);
        }
        return result;
    }();
    const auto letter = [](QChar c) {
        const char16_t u = c.unicode();
        return u >= 'a' && u <= 'z' ? u - 'a' : u >= 'A' && u <= 'Z' ? u - 'A' : -1;
    };
    if (code.size() != 2)
        return StateCount + 1;
    const int first = letter(code[0]), second = letter(code[1]);
    if (first < 0 || second < 0)
        return StateCount + 1;
    const int number = numbers[first * 26 + second];
    return number == 0 ? StateCount + 1 : number;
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
