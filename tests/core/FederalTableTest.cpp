#include "common/Exceptions.h"
#include "model/TFederalTable.h"
#include "support/TempFolder.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>

namespace {

QByteArray Bytes(const TFederalRec& rec) {
    return QByteArray(reinterpret_cast<const char*>(rec.data()), rec.size());
}

// A table with a distinct value in every cell, so a misplaced byte shows.
TFederalRec Filled() {
    TFederalRec rec;
    double v = 1.25;
    for (const FieldDef& f : FederalLayout().fields)
        for (int k = 0; k < f.count; ++k, v += 1000.5)
            rec.set(F64Field{f.offset + k * f.stride}, v);
    return rec;
}

TEST(FederalLayout, TwelveSevenRowArraysThenElevenValuesFillTheRecord) {
    int bytes = 0;
    for (const FieldDef& f : FederalLayout().fields)
        bytes += f.count * f.width();
    EXPECT_EQ(bytes, 760);
    EXPECT_EQ(Fed::SWagesOver[1].offset, 0);
    EXPECT_EQ(Fed::MWagesOver[1].offset, 224);
    EXPECT_EQ(Fed::HOHTaxRate[1].offset, 616);
    EXPECT_EQ(Fed::ExemptionVal.offset, 672);
    EXPECT_EQ(Fed::MaxFUTATax.offset, 736);
}

class FederalTableTest : public ::testing::Test {
protected:
    TempFolder folder;
    QString file = folder.file(QStringLiteral("TALLYRA.FTT"));
};

// A blank table would withhold no federal tax at all: a missing file is not
// made up.
TEST_F(FederalTableTest, MissingFileIsRefusedAndNotCreated) {
    TFederalRec table = Filled();
    try {
        LoadFederalTable(file, table);
        FAIL() << "a missing table was loaded";
    } catch (const EInOutError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("TALLYRA.FTT is missing")))
            << e.message().toStdString();
    }
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(Bytes(table), Bytes(Filled()));
}

TEST(FederalTableDefect, NamesWhatABlankOrPartTableLacks) {
    TFederalRec sound;
    LoadFederalTable(QStringLiteral(TALLYRA_BIN_DIR "/TALLYRA.FTT"), sound);
    EXPECT_EQ(FederalTableDefect(sound), QString());
    struct Row {
        const char* what;
        std::function<void(TFederalRec&)> spoil;
        const char* defect;
    };
    const Row rows[] = {
        {"blank", [](TFederalRec& t) { t = TFederalRec(); }, "social security rate and wage base"},
        {"no wage base", [](TFederalRec& t) { t.set(Fed::MaxFICAWages, 0.0); },
         "social security rate and wage base"},
        {"no Medicare", [](TFederalRec& t) { t.set(Fed::MedicareRate, 0.0); }, "Medicare rate"},
        {"no head of household rates",
         [](TFederalRec& t) {
             for (int row = Fed::HOHTaxRate.firstIndex; Fed::HOHTaxRate.contains(row); ++row)
                 t.set(Fed::HOHTaxRate[row], 0.0);
         },
         "head of household withholding schedule has no rates"},
    };
    for (const Row& r : rows) {
        TFederalRec t = sound;
        r.spoil(t);
        EXPECT_TRUE(FederalTableDefect(t).contains(QLatin1String(r.defect)))
            << r.what << ": " << FederalTableDefect(t).toStdString();
    }
}

TEST_F(FederalTableTest, SaveThenLoadGivesTheSameBytes) {
    const TFederalRec saved = Filled();
    SaveFederalTable(file, saved);
    EXPECT_EQ(TempFolder::read(file), Bytes(saved));
    TFederalRec loaded;
    LoadFederalTable(file, loaded);
    EXPECT_EQ(Bytes(loaded), Bytes(saved));
}

TEST_F(FederalTableTest, SaveStoresTheTableAsGivenWithoutDerivingAnything) {
    TFederalRec table;
    table.set(Fed::MaxFICAWages, 100000);
    table.set(Fed::FICARate, 6.2);
    table.set(Fed::MaxFICATax, 1.23);
    SaveFederalTable(file, table);
    TFederalRec loaded;
    LoadFederalTable(file, loaded);
    EXPECT_EQ(loaded.get(Fed::MaxFICATax), 1.23);
}

TEST(FederalDerivedValues, MaximumTaxesAreWageBaseTimesRateRoundedToTheCent) {
    struct Case {
        const char* what;
        double wages, rate, tax;
    };
    const Case cases[] = {
        {"social security example", 100000, 6.2, 6200.00},
        {"FUTA example", 7000, 0.6, 42.00},
        {"2025 social security wage base", 176100, 6.2, 10918.20},
        {"a half cent rounds away from zero", 1000.25, 1, 10.00},
        {"rates that leave a half cent", 1234.5, 0.1, 1.23},
        {"zero table", 0, 0, 0},
    };
    for (const Case& c : cases) {
        TFederalRec table;
        table.set(Fed::MaxFICAWages, c.wages);
        table.set(Fed::FICARate, c.rate);
        table.set(Fed::MaxFUTAWages, c.wages);
        table.set(Fed::FUTARate, c.rate);
        UpdateDerivedFederalValues(table);
        EXPECT_EQ(table.get(Fed::MaxFICATax), c.tax) << c.what;
        EXPECT_EQ(table.get(Fed::MaxFUTATax), c.tax) << c.what;
    }
}

TEST_F(FederalTableTest, DamagedFileIsRefusedAndNeitherTableNorFileChanges) {
    QByteArray nan = Bytes(Filled());
    const double q = std::numeric_limits<double>::quiet_NaN();
    std::memcpy(nan.data() + Fed::MTaxRate[3].offset, &q, 8);
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* says;
    };
    const Case cases[] = {
        {"empty", QByteArray(), "it is 0 bytes long instead of 760"},
        {"short", QByteArray(759, '\0'), "it is 759 bytes long instead of 760"},
        {"two records", QByteArray(1520, '\0'), "it is 1520 bytes long instead of 760"},
        {"not a number", nan, "the amount MTaxRate[3] is not a number"},
    };
    for (const Case& c : cases) {
        TempFolder::write(file, c.bytes);
        const TFederalRec before = Filled();
        TFederalRec table = before;
        try {
            LoadFederalTable(file, table);
            ADD_FAILURE() << c.what << ": loaded";
        } catch (const EInOutError& e) {
            EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(file))) << c.what;
            EXPECT_TRUE(e.message().contains(QLatin1String(c.says)))
                << c.what << ": " << e.message().toStdString();
        }
        EXPECT_TRUE(table == before) << c.what;
        EXPECT_EQ(TempFolder::read(file), c.bytes) << c.what;
    }
}

TEST_F(FederalTableTest, UnreadableFileRaisesTheSystemsMessage) {
    QDir().mkpath(file);
    TFederalRec table = Filled();
    EXPECT_THROW(LoadFederalTable(file, table), EInOutError);
    EXPECT_TRUE(table == Filled());

    const QString nowhere = folder.file(QStringLiteral("no/such/folder/TALLYRA.FTT"));
    EXPECT_THROW(LoadFederalTable(nowhere, table), EInOutError);
    EXPECT_THROW(SaveFederalTable(nowhere, table), EInOutError);
    EXPECT_TRUE(table == Filled());
}

// The file the build puts into the program folder, against the 2025 figures
// of IRS Publication 15-T (annual STANDARD schedules, rows 2 to 8 of each) and
// the year's rates and wage bases.
class ShippedFederalTable : public ::testing::Test {
protected:
    void SetUp() override {
        const QString shipped = QStringLiteral(TALLYRA_BIN_DIR "/TALLYRA.FTT");
        ASSERT_EQ(TempFolder::read(shipped).size(), 760);
        LoadFederalTable(shipped, table);
    }
    TFederalRec table;
};

TEST_F(ShippedFederalTable, HoldsThePublishedScheduleCells) {
    struct Cell {
        const char* what;
        F64Field field;
        double value;
    };
    const Cell cells[] = {
        {"married 0 % band ends", Fed::MWagesOver[1], 17100},
        {"married 10 % row ends", Fed::MWagesNotOver[1], 40950},
        {"married 12 % row amount", Fed::MTaxAmount[2], 2385.00},
        {"married 24 % row start", Fed::MWagesOver[4], 223800},
        {"married top row start", Fed::MWagesOver[7], 768700},
        {"married top row amount", Fed::MTaxAmount[7], 202154.50},
        {"married top rate", Fed::MTaxRate[7], 37},
        {"single 0 % band ends", Fed::SWagesOver[1], 6400},
        {"single 12 % row amount", Fed::STaxAmount[2], 1192.50},
        {"single 22 % row start", Fed::SWagesOver[3], 54875},
        {"single 35 % row amount", Fed::STaxAmount[6], 57231.00},
        {"single top row amount", Fed::STaxAmount[7], 188769.75},
        {"single top row start", Fed::SWagesOver[7], 632750},
        {"head of household 0 % band ends", Fed::HOHWagesOver[1], 13900},
        {"head of household 22 % row amount", Fed::HOHTaxAmount[3], 7442.00},
        {"head of household 32 % row end", Fed::HOHWagesNotOver[5], 264400},
        {"head of household top row amount", Fed::HOHTaxAmount[7], 187031.50},
        {"head of household top row start", Fed::HOHWagesOver[7], 640250},
        {"first row rate", Fed::HOHTaxRate[1], 10},
        {"first row has no tentative amount", Fed::STaxAmount[1], 0},
    };
    for (const Cell& c : cells)
        EXPECT_EQ(table.get(c.field), c.value) << c.what;
}

TEST_F(ShippedFederalTable, HoldsTheYearsRatesAndWageBases) {
    EXPECT_EQ(table.get(Fed::ExemptionVal), 4300);
    EXPECT_EQ(table.get(Fed::FICARate), 6.2);
    EXPECT_EQ(table.get(Fed::MaxFICAWages), 176100);
    EXPECT_EQ(table.get(Fed::MaxFICATax), 10918.20);
    EXPECT_EQ(table.get(Fed::MedicareRate), 1.45);
    EXPECT_EQ(table.get(Fed::MaxMedicareWages), 999999999999);
    EXPECT_EQ(table.get(Fed::FUTARate), 0.6);
    EXPECT_EQ(table.get(Fed::MaxFUTAWages), 7000);
    EXPECT_EQ(table.get(Fed::MaxFUTATax), 42.00);
    EXPECT_EQ(table.get(Fed::MedSurcharge), 0.9);
    EXPECT_EQ(table.get(Fed::MedExclWages), 200000);
}

// Contiguous rows, an open last row, and tentative amounts that are the tax of
// the rows below: a mistyped figure in the source breaks one of these.
TEST_F(ShippedFederalTable, SchedulesAreContiguousAndTheirAmountsAddUp) {
    struct Schedule {
        const char* name;
        ArrayField<F64Field> over, notOver, amount, rate;
    };
    const Schedule schedules[] = {
        {"single", Fed::SWagesOver, Fed::SWagesNotOver, Fed::STaxAmount, Fed::STaxRate},
        {"married", Fed::MWagesOver, Fed::MWagesNotOver, Fed::MTaxAmount, Fed::MTaxRate},
        {"head of household", Fed::HOHWagesOver, Fed::HOHWagesNotOver, Fed::HOHTaxAmount,
         Fed::HOHTaxRate},
    };
    const double rates[] = {10, 12, 22, 24, 32, 35, 37};
    for (const Schedule& s : schedules) {
        for (int k = 1; k <= 7; ++k) {
            EXPECT_EQ(table.get(s.rate[k]), rates[k - 1]) << s.name << " row " << k;
            EXPECT_LT(table.get(s.over[k]), table.get(s.notOver[k])) << s.name << " row " << k;
            if (k == 7)
                break;
            EXPECT_EQ(table.get(s.notOver[k]), table.get(s.over[k + 1])) << s.name << " row " << k;
            const double carried =
                table.get(s.amount[k]) +
                (table.get(s.notOver[k]) - table.get(s.over[k])) * table.get(s.rate[k]) / 100;
            EXPECT_NEAR(table.get(s.amount[k + 1]), carried, 0.005) << s.name << " row " << k + 1;
        }
        EXPECT_EQ(table.get(s.notOver[7]), 999999999999) << s.name;
    }
}

// The real generator on small sources in a private folder.
class FttGen : public ::testing::Test {
protected:
    // A complete, valid source; tests break one line of it.
    static QStringList ValidLines() {
        QStringList lines{QStringLiteral("# test table")};
        for (const char* prefix : {"S", "M", "HOH"})
            for (int k = 1; k <= 7; ++k) {
                const QString p = QLatin1String(prefix);
                lines << QStringLiteral("%1WagesOver[%2] = %3").arg(p).arg(k).arg(k * 1000)
                      << QStringLiteral("%1WagesNotOver[%2] = %3")
                             .arg(p)
                             .arg(k)
                             .arg(k == 7 ? 999999999999 : (k + 1) * 1000)
                      << QStringLiteral("%1TaxAmount[%2] = %3.50").arg(p).arg(k).arg(k)
                      << QStringLiteral("%1TaxRate[%2] = %3  # percent").arg(p).arg(k).arg(k * 5);
            }
        lines << QStringLiteral("ExemptionVal = 4300") << QStringLiteral("FICARate = 6.2")
              << QStringLiteral("MaxFICAWages = 100000") << QStringLiteral("MedicareRate = 1.45")
              << QStringLiteral("MaxMedicareWages = 999999999999")
              << QStringLiteral("FUTARate = 0.6") << QStringLiteral("MaxFUTAWages = 7000")
              << QStringLiteral("MedSurcharge = 0.9") << QStringLiteral("MedExclWages = 200000");
        return lines;
    }

    struct Result {
        int status;
        QString err;
    };
    Result run(const QStringList& lines) {
        TempFolder::write(source, lines.join(QLatin1Char('\n')).toUtf8() + '\n');
        QProcess p;
        p.start(QStringLiteral(TALLYRA_FTTGEN), {source, output});
        EXPECT_TRUE(p.waitForFinished(30000));
        return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardError()).trimmed()};
    }

    TempFolder folder;
    QString source = folder.file(QStringLiteral("table.txt"));
    QString output = folder.file(QStringLiteral("TALLYRA.FTT"));
};

TEST_F(FttGen, WritesTheRecordWithTheDerivedTaxes) {
    const Result r = run(ValidLines());
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    TFederalRec table;
    LoadFederalTable(output, table);
    EXPECT_EQ(table.get(Fed::HOHWagesOver[7]), 7000);
    EXPECT_EQ(table.get(Fed::MTaxAmount[3]), 3.50);
    EXPECT_EQ(table.get(Fed::STaxRate[2]), 10);
    EXPECT_EQ(table.get(Fed::MaxFICATax), 6200.00);
    EXPECT_EQ(table.get(Fed::MaxFUTATax), 42.00);
}

TEST_F(FttGen, RefusesAMalformedSourceNamingFileAndLineAndWritesNothing) {
    // Line numbers count from 1; line 1 is the comment, line 2 SWagesOver[1].
    const auto with = [](int line, const QString& text) {
        QStringList l = ValidLines();
        l[line - 1] = text;
        return l;
    };
    const auto plus = [](const QString& text) { return ValidLines() << text; };
    const int last = int(ValidLines().size());
    struct Case {
        const char* what;
        QStringList lines;
        QString says;
    };
    const Case cases[] = {
        {"unknown field", plus(QStringLiteral("SocSecRate = 6.2")),
         QStringLiteral(":%1: unknown field SocSecRate").arg(last + 1)},
        {"derived field given", plus(QStringLiteral("MaxFICATax = 1")),
         QStringLiteral(":%1: MaxFICATax is computed").arg(last + 1)},
        {"duplicate cell", plus(QStringLiteral("MTaxRate[3] = 15")),
         QStringLiteral(":%1: MTaxRate[3] is given twice, first on line").arg(last + 1)},
        {"missing cell", with(5, QStringLiteral("# STaxRate[1] left out")),
         QStringLiteral(":%1: STaxRate[1] is missing").arg(last)},
        {"thousands separator", with(2, QStringLiteral("SWagesOver[1] = 1,000")),
         QStringLiteral(":2: \"1,000\" is not a plain decimal number")},
        {"not a number", with(2, QStringLiteral("SWagesOver[1] = nan")),
         QStringLiteral(":2: \"nan\" is not a plain decimal number")},
        {"empty value", with(2, QStringLiteral("SWagesOver[1] =")),
         QStringLiteral(":2: \"\" is not a plain decimal number")},
        {"row out of range", with(2, QStringLiteral("SWagesOver[8] = 1000")),
         QStringLiteral(":2: SWagesOver has rows 1 to 7, not 8")},
        {"array without row", with(2, QStringLiteral("SWagesOver = 1000")),
         QStringLiteral(":2: SWagesOver needs a row")},
        {"single value with row", with(last, QStringLiteral("MedExclWages[1] = 200000")),
         QStringLiteral(":%1: MedExclWages is a single value").arg(last)},
        {"no equals sign", with(2, QStringLiteral("SWagesOver[1] 1000")),
         QStringLiteral(":2: expected")},
        {"gap between rows", with(3, QStringLiteral("SWagesNotOver[1] = 1999")),
         QStringLiteral(":3: row 1 of the single schedule ends at 1999.00 but row 2 starts at "
                        "2000.00: the rows must be contiguous")},
        {"reversed row", with(3, QStringLiteral("SWagesNotOver[1] = 500")),
         QStringLiteral(":3: row 1 of the single schedule ends at 500.00, not above its start")},
    };
    for (const Case& c : cases) {
        QFile::remove(output);
        const Result r = run(c.lines);
        EXPECT_EQ(r.status, 1) << c.what;
        EXPECT_TRUE(r.err.startsWith(source)) << c.what << ": " << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(c.says)) << c.what << ": " << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(output)) << c.what;
    }
}

} // namespace
