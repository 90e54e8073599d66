#include "common/Identifiers.h"

#include "common/TextRules.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <QByteArray>

#include <array>
#include <charconv>
#include <cmath>
#include <memory>
#include <string_view>

namespace {

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// The trimmed text is as long as the shape, and the text as typed follows it:
// 'd' stands for a digit, every other character for itself.
bool HasShape(const QString& text, std::string_view shape) {
    if (text.trimmed().size() != static_cast<qsizetype>(shape.size()))
        return false;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const QChar c = text[static_cast<qsizetype>(i)];
        if (shape[i] == 'd' ? !IsDigit(c) : c != QLatin1Char(shape[i]))
            return false;
    }
    return true;
}

// Two-digit prefixes that no employer identification number begins with.
constexpr std::array<QLatin1StringView, 15> InvalidEINPrefixes{
    QLatin1StringView("00"), QLatin1StringView("07"), QLatin1StringView("08"),
    QLatin1StringView("09"), QLatin1StringView("17"), QLatin1StringView("18"),
    QLatin1StringView("19"), QLatin1StringView("28"), QLatin1StringView("29"),
    QLatin1StringView("49"), QLatin1StringView("69"), QLatin1StringView("70"),
    QLatin1StringView("78"), QLatin1StringView("79"), QLatin1StringView("89")};

// Display name and "<" optional, a dotted or quoted local part, "@", then a
// domain of hyphen-safe labels or a bracketed IPv4 or tagged address literal,
// and ">" exactly when "<" was given.
constexpr std::string_view EmailPattern =
    R"re(^((?>[a-zA-Z\d!#$%&'*+\-/=?^_`{|}~]+\x20*|"((?=[\x01-\x7f])[^"\\]|\\[\x01-\x7f])*"\x20*)*(?<angle><))?((?!\.)(?>\.?[a-zA-Z\d!#$%&'*+\-/=?^_`{|}~]+)+|"((?=[\x01-\x7f])[^"\\]|\\[\x01-\x7f])*")@(((?!-)[a-zA-Z\d\-]+(?<!-)\.)+[a-zA-Z]{2,}|\[(((?(?<!\[)\.)(25[0-5]|2[0-4]\d|[01]?\d?\d)){4}|[a-zA-Z\d\-]*[a-zA-Z\d]:((?=[\x01-\x7f])[^\\\[\]]|\\[\x01-\x7f])+)\])(?(angle)>)$)re";

struct CodeDeleter {
    void operator()(pcre2_code* code) const { pcre2_code_free(code); }
};
struct MatchDataDeleter {
    void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};

const pcre2_code* EmailExpression() {
    // Without DOLLAR_ENDONLY the final "$" would also accept a text ending in a
    // line break.
    static const std::unique_ptr<pcre2_code, CodeDeleter> expression = [] {
        int error = 0;
        PCRE2_SIZE offset = 0;
        return std::unique_ptr<pcre2_code, CodeDeleter>(
            pcre2_compile(reinterpret_cast<PCRE2_SPTR>(EmailPattern.data()), EmailPattern.size(),
                          PCRE2_UTF | PCRE2_DOLLAR_ENDONLY, &error, &offset, nullptr));
    }();
    return expression.get();
}

} // namespace

bool IsValidSSN(const QString& text) {
    if (!HasShape(text, "ddd-dd-dddd") || text[0] == u'9')
        return false;
    const QString area = text.left(3);
    // The advertising number is refused also with blanks behind it.
    return area != QLatin1StringView("000") && area != QLatin1StringView("666") &&
           text.mid(4, 2) != QLatin1StringView("00") &&
           text.mid(7, 4) != QLatin1StringView("0000") &&
           text.left(11) != QLatin1StringView("123-45-6789");
}

bool IsValidEIN(const QString& text) {
    if (!HasShape(text, "dd-ddddddd"))
        return false;
    const QString prefix = text.left(2);
    for (const QLatin1StringView invalid : InvalidEINPrefixes) {
        if (prefix == invalid)
            return false;
    }
    return true;
}

bool IsValidPhone(const QString& text) {
    return HasShape(text, "ddd-ddd-dddd");
}

bool IsValidZip(const QString& text) {
    return HasShape(text, "ddddd") || IsValidZip4(text);
}

bool IsValidZip4(const QString& text) {
    return HasShape(text, "ddddd-dddd");
}

bool IsValidRoutingNumber(const QString& text) {
    if (text.trimmed().size() < 9)
        return false;
    static constexpr std::array<int, 8> Weights{3, 7, 1, 3, 7, 1, 3, 7};
    int sum = 0;
    for (int i = 0; i < 8; ++i)
        sum += Weights[i] * TextToInteger(QString(text[i]));
    const int checkDigit = (10 - sum % 10) % 10;
    return text[8] == QLatin1Char(static_cast<char>('0' + checkDigit)) && text[0] != u'5';
}

bool IsValidPTIN(const QString& text) {
    return HasShape(text, "Pdddddddd");
}

bool IsValidEmail(const QString& text) {
    const pcre2_code* expression = EmailExpression();
    if (!expression)
        return false;
    const QByteArray subject = text.toUtf8();
    const std::unique_ptr<pcre2_match_data, MatchDataDeleter> match(
        pcre2_match_data_create_from_pattern(expression, nullptr));
    if (!match)
        return false;
    return pcre2_match(expression, reinterpret_cast<PCRE2_SPTR>(subject.constData()),
                       static_cast<PCRE2_SIZE>(subject.size()), 0, 0, match.get(), nullptr) >= 0;
}

QString MaskSSN(const QString& ssn) {
    return IsValidSSN(ssn) ? QStringLiteral("***-**-") + ssn.mid(7, 4) : QString();
}

double SSNToNumber(const QString& ssn) {
    const QByteArray digits = FilterChars(ssn, DigitChars).toLatin1();
    double number = 0.0;
    std::from_chars(digits.constData(), digits.constData() + digits.size(), number);
    return number;
}

QString NumberToSSN(double number) {
    if (!std::isfinite(number))
        return QString();
    QString digits = QString::number(number, 'f', 0);
    if (digits.size() == 7 || digits.size() == 8)
        digits = PadZeros(digits, 9);
    if (digits.size() != 9)
        return QString();
    const QString ssn = digits.left(3) + u'-' + digits.mid(3, 2) + u'-' + digits.mid(5);
    return IsValidSSN(ssn) ? ssn : QString();
}
