#include "model/TCityRec.h"
#include "model/TCompanyRec.h"
#include "model/TEmployeeRec.h"
#include "model/TFederalRec.h"
#include "model/TStateRec.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>

namespace {

const RecordLayout* const Layouts[] = {&CompanyLayout(), &EmployeeLayout(), &StateLayout(),
                                       &CityLayout(), &FederalLayout()};

TEST(RecordLayout, FieldsLieInsideTheRecordWithoutOverlapping) {
    for (const RecordLayout* layout : Layouts) {
        std::vector<std::pair<int, int>> spans;
        for (const FieldDef& f : layout->fields)
            for (int k = 0; k < f.count; ++k)
                spans.emplace_back(f.offset + k * f.stride, f.width());
        std::sort(spans.begin(), spans.end());
        for (size_t i = 0; i < spans.size(); ++i) {
            EXPECT_GE(spans[i].first, 0) << layout->name;
            EXPECT_LE(spans[i].first + spans[i].second, layout->size) << layout->name;
            if (i > 0) {
                EXPECT_LE(spans[i - 1].first + spans[i - 1].second, spans[i].first)
                    << layout->name << " at offset " << spans[i].first;
            }
        }
    }
}

TEST(RecordLayout, AccumulatorsAndHistoryFillTheirBlocksExactly) {
    EXPECT_EQ(Emp::Wages.cur().offset, 976);
    EXPECT_EQ(Emp::NetPay.ytd().offset, 976 + 32 * 36 + 24);
    EXPECT_EQ(Emp::DICompWages.ytd().offset + 8, 3376);
    EXPECT_EQ(Emp::Wages.history(1).offset, 5800);
    EXPECT_EQ(Emp::DisbEarnings.history(65).offset + 8, 43760);
    EXPECT_EQ(Emp::PPPCheckNumber[65].offset + 4, 5796);
    EXPECT_EQ(Emp::UserMaxAmt[1].offset, 3536);
    EXPECT_EQ(Emp::UserCafePlan[6].offset, 3521);
    EXPECT_EQ(Co::StateID[54].offset + 17, 1261);
    EXPECT_EQ(Co::PPPPayDate[65].offset + 11, 12021);
    EXPECT_EQ(St::M_TaxRate[12].offset + 8, 776);
    EXPECT_EQ(Cty::M_TaxRate[10].offset + 8, 648);
    EXPECT_EQ(Fed::HOHTaxRate[7].offset + 8, 672);
    EXPECT_EQ(Fed::MedExclWages.offset + 8, 760);
}

TEST(TRecord, ReadsBackWhatItWroteAndKeepsEveryOtherByte) {
    std::mt19937 random(7);
    TEmployeeRec rec;
    for (int i = 0; i < rec.size(); ++i)
        rec.data()[i] = std::uint8_t(random());
    const TEmployeeRec before = rec;

    rec.set(Emp::LastName, QStringLiteral("Nguyễn"));
    EXPECT_EQ(rec.get(Emp::LastName), QStringLiteral("Nguy?n"));
    rec.set(Emp::FirstName, QStringLiteral("Maximiliana-Josefine"));
    EXPECT_EQ(rec.get(Emp::FirstName), QStringLiteral("Maximiliana-Jos"));
    rec.set(Emp::RegularRate, 31.25);
    rec.set(Emp::Gender, u'F');
    rec.set(Emp::NetPay.ytd(), 1234.56);
    rec.set(Emp::UserAction[15], std::uint8_t(7));
    EXPECT_EQ(rec.get(Emp::RegularRate), 31.25);
    EXPECT_EQ(rec.get(Emp::Gender), u'F');
    EXPECT_EQ(rec.get(Emp::NetPay.ytd()), 1234.56);
    EXPECT_EQ(rec.get(Emp::UserAction[15]), 7);

    // Only the bytes of the fields written changed.
    for (int i = 0; i < rec.size(); ++i) {
        const bool inWritten =
            (i >= Emp::LastName.offset && i <= Emp::LastName.offset + 20) ||
            (i >= Emp::FirstName.offset && i <= Emp::FirstName.offset + 15) ||
            (i >= Emp::RegularRate.offset && i < Emp::RegularRate.offset + 8) ||
            (i >= Emp::Gender.offset && i < Emp::Gender.offset + 2) ||
            (i >= Emp::NetPay.ytd().offset && i < Emp::NetPay.ytd().offset + 8) ||
            i == Emp::UserAction[15].offset;
        if (!inWritten) {
            ASSERT_EQ(rec.data()[i], before.data()[i]) << "byte " << i;
        }
    }
}

TEST(TRecord, TextsAreLittleEndianLengthPrefixedLatin1) {
    TCompanyRec rec;
    rec.set(Co::Name, QStringLiteral("Café"));
    rec.set(Co::CurrentState, 0x01020304);
    const std::uint8_t expectName[] = {4, 'C', 'a', 'f', 0xE9, 0};
    EXPECT_EQ(std::memcmp(rec.data(), expectName, sizeof expectName), 0);
    const std::uint8_t expectInt[] = {4, 3, 2, 1};
    EXPECT_EQ(std::memcmp(rec.data() + 3912, expectInt, 4), 0);

    // A length byte beyond the field never reads past it.
    rec.data()[Co::State.offset] = 200;
    EXPECT_EQ(rec.get(Co::State).size(), 2);
}

TEST(RecordLayout, FindDamageNamesTheBadField) {
    TCompanyRec rec;
    EXPECT_FALSE(CompanyLayout().findDamage(rec.bytes()));
    rec.data()[Co::StateID[3].offset] = 17;
    EXPECT_EQ(CompanyLayout().findDamage(rec.bytes()).value_or(QString()),
              QStringLiteral("the text StateID[3] claims 17 characters in a field of 16"));
    rec.clear();
    rec.set(Co::DisbMaxWage[2], std::nan(""));
    EXPECT_EQ(CompanyLayout().findDamage(rec.bytes()).value_or(QString()),
              QStringLiteral("the amount DisbMaxWage[2] is not a number"));
}

} // namespace

namespace {

// tests/data/layouts/<Record>.tsv lists the fields of each record as the
// record descriptions give them (name, offset, width in bytes), transcribed
// separately from the field tables so that a slip in either shows here.
class PublishedLayout : public ::testing::TestWithParam<const RecordLayout*> {};

TEST_P(PublishedLayout, EveryListedFieldHasItsOffsetAndWidth) {
    const RecordLayout& layout = *GetParam();
    QFile file(QStringLiteral(TALLYRA_TEST_DATA "/layouts/%1.tsv").arg(QLatin1String(layout.name)));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << file.fileName().toStdString();
    int checked = 0;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList cells = line.split(QLatin1Char('\t'));
        ASSERT_EQ(cells.size(), 3) << line.toStdString();
        const QByteArray name = cells[0].toLatin1();
        const FieldDef* f = layout.find(name.constData());
        ASSERT_NE(f, nullptr) << layout.name << " has no field " << name.constData();
        EXPECT_EQ(f->offset, cells[1].toInt()) << name.constData();
        EXPECT_EQ(f->count == 1 ? f->width() : f->count * f->stride, cells[2].toInt())
            << name.constData();
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

INSTANTIATE_TEST_SUITE_P(Records, PublishedLayout,
                         ::testing::Values(&CompanyLayout(), &EmployeeLayout(), &StateLayout(),
                                           &CityLayout()),
                         [](const auto& info) { return std::string(info.param->name); });

} // namespace
