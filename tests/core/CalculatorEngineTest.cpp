#include "common/CalculatorEngine.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Plays keys on the engine: digits and "." are typed, "+-*/=%" are the
// operations, n changes the sign, b is Backspace, c clears the entry, a clears
// all, r rounds, s stores, m adds to memory and l recalls. The messages met on
// the way are joined with "|".
QString Play(CalculatorEngine& engine, const char* keys) {
    using Op = CalculatorEngine::Op;
    QStringList messages;
    for (const char* k = keys; *k; ++k) {
        QString message;
        switch (*k) {
        case '+':
            message = engine.Operation(Op::Add);
            break;
        case '-':
            message = engine.Operation(Op::Subtract);
            break;
        case '*':
            message = engine.Operation(Op::Multiply);
            break;
        case '/':
            message = engine.Operation(Op::Divide);
            break;
        case '=':
            message = engine.Equals();
            break;
        case '%':
            message = engine.Percent();
            break;
        case 'n':
            engine.ChangeSign();
            break;
        case 'b':
            engine.Backspace();
            break;
        case 'c':
            engine.ClearEntry();
            break;
        case 'a':
            engine.ClearAll();
            break;
        case 'r':
            message = engine.RoundWhole();
            break;
        case 's':
            engine.Store();
            break;
        case 'm':
            engine.AddToMemory();
            break;
        case 'l':
            message = engine.Recall();
            break;
        default:
            engine.Digit(QLatin1Char(*k));
            break;
        }
        if (!message.isEmpty())
            messages << message;
    }
    return messages.join(QLatin1Char('|'));
}

} // namespace

TEST(CalculatorEngine, WorksLikeAPocketCalculator) {
    const struct {
        const char* name;
        int cents;
        const char* keys;
        const char* display;
    } cases[] = {
        {"typing", 2, "012.50", "12.50"},
        {"one point only", 2, "1.2.3", "1.23"},
        {"sum", 2, "12+30=", "42.00"},
        {"chained operations complete in turn", 2, "2+3*4=", "20.00"},
        {"a second operator replaces the first", 2, "8+-3=", "5.00"},
        {"results are rounded to the field's decimals", 2, "10/3=", "3.33"},
        {"six decimals", 6, "10/3=", "3.333333"},
        {"whole dollars", 0, "5/2=", "3"},
        {"percent of the first operand after plus", 2, "200+10%", "220.00"},
        {"percent after minus", 2, "200-10%", "180.00"},
        {"percent after times divides by 100", 2, "80*25%", "20.00"},
        {"percent after divide", 2, "50/50%", "100.00"},
        {"percent without an operation does nothing", 2, "50%", "50"},
        {"sign change", 2, "12n", "-12"},
        {"zero has no sign", 2, "0n5", "5"},
        {"backspace", 2, "123b", "12"},
        {"backspace to nothing", 2, "-5b", "0"},
        {"backspace leaves a result alone", 2, "2*3=b", "6.00"},
        {"clear entry keeps the operation", 2, "7+5c2=", "9.00"},
        {"clear all", 2, "7+5a2=", "2"},
        {"round to whole", 2, "2.5r", "3.00"},
        {"round away from zero", 2, "2.5nr", "-3.00"},
        {"store and recall", 2, "12s0l", "12.00"},
        {"add to memory", 2, "12s3ml", "15.00"},
        {"at most 17 characters typed", 2, "1234567890123456789", "12345678901234567"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CalculatorEngine engine(c.cents);
        EXPECT_EQ(Play(engine, c.keys), QString());
        EXPECT_EQ(engine.Display(), QString::fromLatin1(c.display));
    }
}

TEST(CalculatorEngine, DividingByZeroKeepsTheFirstOperand) {
    CalculatorEngine engine(2);
    EXPECT_EQ(Play(engine, "12/0="), QStringLiteral("You cannot divide by zero"));
    EXPECT_EQ(Play(engine, "4="), QString());
    EXPECT_EQ(engine.Display(), QStringLiteral("3.00"));
}

TEST(CalculatorEngine, AResultTooLongForTheDisplayClearsIt) {
    CalculatorEngine engine(2);
    EXPECT_EQ(Play(engine, "99999999999999*10="),
              QStringLiteral("The calculated result will not fit~into the calculator display!"));
    EXPECT_EQ(engine.Display(), QStringLiteral("0"));
    EXPECT_EQ(Play(engine, "5="), QString());
    EXPECT_EQ(engine.Display(), QStringLiteral("5"));
}

TEST(CalculatorEngine, RecallIsOfferedOnlyWhileTheMemoryHoldsSomething) {
    CalculatorEngine engine(2, 4.5);
    EXPECT_TRUE(engine.CanRecall());
    Play(engine, "4.5nm");
    EXPECT_FALSE(engine.CanRecall());
    Play(engine, "7s");
    EXPECT_EQ(engine.Memory(), 7.0);
}

TEST(CalculatorEngine, GetTakesTheFieldsAmount) {
    CalculatorEngine engine(2);
    EXPECT_EQ(engine.Get(QStringLiteral("1,234.5")), QString());
    EXPECT_EQ(engine.Display(), QStringLiteral("1234.50"));
    EXPECT_EQ(engine.Get(QStringLiteral("1-2")), QString());
    EXPECT_EQ(engine.Display(), QStringLiteral("0.00"));
}
