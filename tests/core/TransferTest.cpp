// The transfer from last year's edition: what carries over field by field
// (against the 2024 layout, written here byte by byte), and that no failure
// costs a file of either year.
#include "RecordFiles.h"

#include "common/Exceptions.h"
#include "common/StateTable.h"
#include "model/TCompanyRec.h"
#include "model/TEmployeeRec.h"
#include "shell/TAppSettings.h"
#include "shell/TCommandLine.h"
#include "shell/TTransfer.h"
#include "shell/TransferMapping.h"
#include "shell/TransferSettings.h"
#include "storage/TFrmDataModule.h"
#include "support/ScriptedInterface.h"
#include "support/TempFolder.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QSettings>
#include <QTextStream>

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <variant>

namespace {

// One of last year's records, filled at byte offsets as last year's program
// laid them out.
struct LyRecord {
    QByteArray bytes;
    explicit LyRecord(int size) : bytes(size, '\0') {}

    LyRecord& text(int at, const QString& s) {
        bytes[at] = char(s.size());
        const QByteArray latin = s.toLatin1();
        std::memcpy(bytes.data() + at + 1, latin.constData(), latin.size());
        return *this;
    }
    template <class T> LyRecord& put(int at, T v) {
        std::memcpy(bytes.data() + at, &v, sizeof v);
        return *this;
    }
    LyRecord& f64(int at, double v) { return put(at, v); }
    LyRecord& i32(int at, std::int32_t v) { return put(at, v); }
    LyRecord& byte(int at, int v) { return put(at, std::uint8_t(v)); }
    std::span<const std::uint8_t> span() const {
        return {reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                std::size_t(bytes.size())};
    }
};

LyRecord LyCompany(const QString& name = QStringLiteral("Acme Tools")) {
    LyRecord r(LastYear::CompanySize);
    r.text(0, name).i32(3920, 5); // California
    return r;
}

LyRecord LyEmployee(const QString& first, const QString& last) {
    LyRecord r(LastYear::EmployeeSize);
    r.text(4, first).text(22, last).text(367, QStringLiteral("  /  /    "));
    return r;
}

// A field of this year's record and the value last year's record gave it.
using Field = std::variant<StrField, BoolField, U8Field, U16Field, I32Field, F64Field>;
using Value = std::variant<QString, bool, int, double>;

int Width(const Field& f) {
    return std::visit(
        [](auto x) {
            using F = decltype(x);
            if constexpr (std::is_same_v<F, StrField>)
                return x.maxLen + 1;
            else if constexpr (std::is_same_v<F, BoolField> || std::is_same_v<F, U8Field>)
                return 1;
            else if constexpr (std::is_same_v<F, U16Field>)
                return 2;
            else if constexpr (std::is_same_v<F, I32Field>)
                return 4;
            else
                return 8;
        },
        f);
}
int Offset(const Field& f) {
    return std::visit([](auto x) { return x.offset; }, f);
}

Value Read(const TRecord& r, const Field& f) {
    return std::visit(
        [&](auto x) -> Value {
            using F = decltype(x);
            if constexpr (std::is_same_v<F, StrField>)
                return r.get(x);
            else if constexpr (std::is_same_v<F, BoolField>)
                return r.get(x);
            else if constexpr (std::is_same_v<F, F64Field>)
                return r.get(x);
            else
                return int(r.get(x));
        },
        f);
}

std::string Show(const Value& v) {
    return std::visit(
        [](auto x) {
            if constexpr (std::is_same_v<decltype(x), QString>)
                return '"' + x.toStdString() + '"';
            else
                return std::to_string(x);
        },
        v);
}

// Checks every expected field and that every byte outside them is zero: the
// record carries exactly what is listed.
void ExpectExactly(const TRecord& r, const std::vector<std::pair<Field, Value>>& expected) {
    std::vector<bool> covered(r.size(), false);
    for (const auto& [field, value] : expected) {
        EXPECT_EQ(Show(Read(r, field)), Show(value)) << "field at offset " << Offset(field);
        for (int i = 0; i < Width(field); ++i)
            covered[Offset(field) + i] = true;
    }
    for (int i = 0; i < r.size(); ++i) {
        if (!covered[i]) {
            ASSERT_EQ(r.data()[i], 0) << "byte " << i << " is not cleared";
        }
    }
}

// A text as long as last year's layout allows, different for every offset.
QString Marker(int at, int length) {
    return QStringLiteral("%1")
        .arg(at)
        .leftJustified(length, QLatin1Char('a' + at % 26))
        .left(length);
}

TEST(TransferMapping, CompanyCarriesExactlyTheListedFields) {
    LyRecord ly(LastYear::CompanySize);
    std::vector<std::pair<Field, Value>> expected;
    // Texts: last year's offset, its length there, this year's field and the
    // room before last year's next field where that is shorter.
    const auto text = [&](int at, int length, StrField to, int room = 99) {
        ly.text(at, Marker(at, length));
        expected.emplace_back(to, Marker(at, std::min({length, room, to.maxLen})));
    };
    const auto number = [&](int at, F64Field to) {
        ly.f64(at, at + 0.25);
        expected.emplace_back(to, at + 0.25);
    };
    const auto flag = [&](int at, BoolField to) {
        ly.byte(at, 1);
        expected.emplace_back(to, true);
    };
    using namespace Co;
    text(0, 45, Name);
    text(46, 45, TradeName);
    text(92, 22, Address);
    text(118, 6, SuiteNum);
    text(125, 22, City, 20);
    text(146, 2, State);
    text(149, 10, ZipCode);
    flag(160, ForeignAdr);
    text(161, 2, ForeignCountry);
    text(198, 15, ForeignZipCode, 10);
    text(209, 50, CityStateZip);
    text(260, 12, PhoneNumber);
    text(273, 12, FaxNumber);
    text(286, 40, EmailAddress);
    text(327, 10, FederalID);
    text(338, 4, FourCharID);
    text(343, 3, AccountID);
    ly.byte(347, 3);
    expected.emplace_back(ProcessFrequency, 3);
    flag(348, DepositStat);
    for (int s = 1; s <= 54; ++s) {
        text(349 + 17 * (s - 1), 16, StateID[s]);
        text(1267 + 17 * (s - 1), 16, StateID2[s]);
        number(2192 + 8 * (s - 1), UnempTaxRate[s]);
        number(2624 + 8 * (s - 1), UnempMaxWage[s]);
        number(3056 + 8 * (s - 1), DisbTaxRate[s]);
        number(3488 + 8 * (s - 1), DisbMaxWage[s]);
    }
    ly.i32(3920, 5);
    expected.emplace_back(CurrentState, 5);
    flag(3924, DirDeposit);
    flag(3925, IncludeTips);
    const StrField user[] = {UserEarnings1, UserEarnings2, UserEarnings3, UserEarnings4,
                             UserEarnings5, UserDeduct1,   UserDeduct2,   UserDeduct3,
                             UserDeduct4,   UserDeduct5,   UserLib1,      UserLib2,
                             UserLib3,      UserLib4,      UserLib5};
    for (int k = 0; k < 15; ++k)
        text(3926 + 21 * k, 20, user[k]);
    // The password is not carried over.
    ly.text(4241, QStringLiteral("\xC9\xD1\xC3\xD2"));
    flag(4254, Designee);
    text(4255, 20, DesigneeName);
    text(4276, 12, DesigneePhone);
    text(4289, 5, DesigneePIN);
    for (int m = 1; m <= 30; ++m) {
        text(4648 + 41 * (m - 1), 40, StrField{4644 + 41 * (m - 1), 40});
        text(5878 + 11 * (m - 1), 10, StrField{5874 + 11 * (m - 1), 10});
    }
    text(6212, 2, F940StateCode);
    text(8240, 2, StrField{8232, 2});
    text(9240, 10, StrField{9232, 10}); // W-3 control number
    text(9448, 27, StrField{9440, 27}); // W-3 contact
    text(9479, 10, PayDateFrom);
    text(9490, 10, PayDateTo);
    ly.i32(9512, 2051);
    expected.emplace_back(StartChkNum, 2051);
    const F64Field layout[] = {vpFullName, hpFullName, vpAddress1,   hpAddress1,
                               vpAddress2, hpAddress2, vpCheckDate,  hpCheckDate,
                               vpAmount,   hpAmount,   vpAmountText, hpAmountText};
    for (int k = 0; k < 12; ++k)
        number(9528 + 8 * k, layout[k]);
    flag(9624, PrintStub);
    number(9632, vpCheckStub);
    number(9640, hpCheckStub);
    flag(9648, GenerateChk);
    ly.byte(9649, 2);
    expected.emplace_back(CheckPosition, 2);
    text(9650, 40, BankName);
    text(9691, 40, BankAddress1);
    text(9732, 40, BankAddress2);
    text(9773, 15, BankFraction);
    ly.i32(9792, 4);
    expected.emplace_back(ChkNumPos, 4);
    text(9796, 9, BankRtn);
    text(9806, 20, AccountNum);
    text(12029, 30, SignerName);
    text(12060, 20, SignerTitle);
    flag(12081, SignForm);
    expected.emplace_back(PayrollPosted, true);

    const TCompanyRec co = CompanyFromLastYear(ly.span());
    ExpectExactly(co, expected);
    EXPECT_TRUE(HasLastYearPassword(ly.span()));
    EXPECT_FALSE(HasLastYearPassword(LyCompany().span()));
}

TEST(TransferMapping, NewJerseyWageBaseGoesIntoNewJerseyEntriesOnly) {
    const int nj = StateIndex(QStringLiteral("NJ")) + 1;
    const int ny = StateIndex(QStringLiteral("NY")) + 1;
    for (int current : {nj, ny}) {
        LyRecord ly = LyCompany();
        ly.i32(3920, current);
        for (int s : {nj, ny}) {
            ly.f64(2624 + 8 * (s - 1), 42300.0);
            ly.f64(3488 + 8 * (s - 1), 42300.0);
        }
        const TCompanyRec co = CompanyFromLastYear(ly.span());
        const double njLimit = current == nj ? 43300.0 : 42300.0;
        EXPECT_EQ(co.get(Co::UnempMaxWage[nj]), njLimit);
        EXPECT_EQ(co.get(Co::DisbMaxWage[nj]), njLimit);
        EXPECT_EQ(co.get(Co::UnempMaxWage[ny]), 42300.0);
        EXPECT_EQ(co.get(Co::DisbMaxWage[ny]), 42300.0);
    }
}

TEST(TransferMapping, EmployeeCarriesExactlyTheListedFields) {
    LyRecord ly(LastYear::EmployeeSize);
    std::vector<std::pair<Field, Value>> expected;
    const auto text = [&](int at, int length, StrField to, int room = 99) {
        ly.text(at, Marker(at, length));
        expected.emplace_back(to, Marker(at, std::min({length, room, to.maxLen})));
    };
    const auto number = [&](int at, F64Field to) {
        ly.f64(at, at + 0.5);
        expected.emplace_back(to, at + 0.5);
    };
    const auto integer = [&](int at, I32Field to) {
        ly.i32(at, at);
        expected.emplace_back(to, at);
    };
    const auto flag = [&](int at, BoolField to) {
        ly.byte(at, 1);
        expected.emplace_back(to, true);
    };
    using namespace Emp;
    ly.text(4, QStringLiteral("Mary Ann"));
    expected.emplace_back(FirstName, QStringLiteral("Mary"));
    expected.emplace_back(MiddleName, QStringLiteral("Ann"));
    expected.emplace_back(MiddleInitial, QStringLiteral("A"));
    text(22, 20, LastName, 18);
    text(41, 4, Suffix, 3);
    text(45, 43, FullName, 40);
    text(86, 22, Address);
    text(117, 22, City, 20);
    text(138, 2, State);
    text(141, 10, ZipCode);
    text(152, 36, CityStateZip, 35);
    text(188, 2, WorkState);
    integer(192, WorkStateIndex);
    text(196, 6, CityName);
    integer(204, CityIndex);
    text(208, 12, PhoneNumber);
    ly.put(222, std::uint16_t(u'F'));
    expected.emplace_back(Gender, int(u'F'));
    text(224, 11, SocSecNum);
    text(236, 20, Department);
    text(257, 20, Position);
    const StrField dates[] = {DateOfBirth,  DateHired,   DatePromoted, DateOfRaise,
                              DateReviewed, DateNextRev, DateSuspend,  DateSuspEnds};
    for (int d = 0; d < 8; ++d)
        text(279 + 11 * d, 10, dates[d]);
    ly.text(367, QStringLiteral("  /  /    "));
    expected.emplace_back(DateResigned, QStringLiteral("  /  /    "));
    integer(380, EmployeeAge);
    const F64Field salary[] = {CurrSalary, InitSalary, PrevSalary,
                               AmtOfRaise, EstRaise,   ActualRaise};
    for (int k = 0; k < 6; ++k)
        number(384 + 8 * k, salary[k]);
    text(433, 70, Comment1, 60);
    text(494, 70, Comment2, 60);
    ly.byte(555, 2);
    expected.emplace_back(Frequency, 2);
    flag(556, Single);
    flag(557, Married);
    flag(558, HOH);
    flag(559, Salaried);
    number(560, RegularRate);
    number(568, OverTimeRate);
    text(576, 20, OtherRateDesc);
    const F64Field rates[] = {OtherRate,   StdRegTime,  StdOverTime,  VactAccrued, SickAccrued,
                              Plan401kPct, Plan403bPct, Plan408k6Pct, Plan457bPct, IRASimplePct};
    for (int k = 0; k < 10; ++k)
        number(600 + 8 * k, rates[k]);
    integer(680, FedWithAllow);
    number(688, FedAddTax);
    integer(696, StWithAllow);
    number(704, StAddTax);
    number(712, StStdDeduct);
    integer(720, CityWithAllow);
    number(728, CityAddTax);
    number(736, CityStdDeduct);
    flag(792, GTLIAutoCalc);
    number(800, GTLIFaceAmt);
    number(808, GTLIEmpPmt);
    const BoolField exempt[] = {FedExempt,   FICAExempt, MedExempt,     FUTAExempt,  StateExempt,
                                UnempExempt, DisbExempt, FedWithExempt, StWithExempt};
    for (int k = 0; k < 9; ++k)
        flag(820 + k, exempt[k]);
    flag(836, DirDeposit);
    text(837, 17, BankAcctNum);
    text(855, 9, BankRouting);
    text(865, 15, EmployeeID);
    text(881, 8, AccountType);
    for (int u = 1; u <= 15; ++u) {
        number(3296 + 8 * (u - 1), UserAmount[u]);
        ly.byte(3416 + (u - 1), u);
        expected.emplace_back(UserAction[u], u);
        ly.f64(3456 + 8 * (u - 1), 1000.0 + u);
        expected.emplace_back(UserMaxAmt[u], 1000.0 + u); // nothing used last year
    }
    for (int u = 1; u <= 10; ++u)
        flag(3431 + (u - 1), UserTaxExemp[u]);
    for (int u = 6; u <= 10; ++u) {
        flag(3441 + (u - 6), UserCafePlan[u]);
        flag(3446 + (u - 6), UserTaxDefr[u]);
    }
    const F64Field recurring[] = {RDepCareBen,  RFringeBen,   RGTLIAmount,  RUserPay1,
                                  RUserPay2,    RUserPay3,    RUserPay4,    RUserPay5,
                                  RHealthIns,   RUserDeduct1, RUserDeduct2, RUserDeduct3,
                                  RUserDeduct4, RUserDeduct5, RUserLib1,    RUserLib2,
                                  RUserLib3,    RUserLib4,    RUserLib5,    RNonQualPlan};
    for (int k = 0; k < 20; ++k)
        number(3576 + 8 * k, recurring[k]);
    text(3736, 10, FW2CtrlNum);
    flag(3935, FW4Process);
    flag(3936, FW4Box2c);
    for (auto [at, to] : {std::pair{3940, FW4Box3a}, {3944, FW4Box3b}, {3948, FW4Box3}}) {
        ly.i32(at, 2000 + at);
        expected.emplace_back(to, 2000.0 + at);
    }
    number(3952, FW4Box4a);
    number(3960, FW4Box4b);
    // Form 1095-C's covered individuals.
    for (int c = 1; c <= 13; ++c) {
        text(4433 + 16 * (c - 1), 15, StrField{4529 + 16 * (c - 1), 15});
        text(4641 + 2 * (c - 1), 1, StrField{4737 + 2 * (c - 1), 1});
        text(4667 + 23 * (c - 1), 22, StrField{4763 + 23 * (c - 1), 22});
        text(4966 + 12 * (c - 1), 11, StrField{5062 + 12 * (c - 1), 11});
        text(5122 + 11 * (c - 1), 10, StrField{5218 + 11 * (c - 1), 10});
    }
    // Last year's current, month- and quarter-to-date totals stay behind
    // (the year-to-date ones only reduce the user maximums, below).
    for (int k = 0; k < 75; ++k)
        for (int slot = 0; slot < 3; ++slot)
            ly.f64(896 + 32 * k + 8 * slot, 7.0);
    expected.emplace_back(EmployeeNum, 7);

    ASSERT_FALSE(LeftBehind(ly.span()));
    const TEmployeeRec e = EmployeeFromLastYear(ly.span(), 7);
    ExpectExactly(e, expected);
}

struct NameCase {
    const char* first;
    const char* initial;
    const char* firstName;
    const char* middleName;
    const char* middleInitial;
};

TEST(TransferMapping, NameRuleSplitsTwoWordFirstNames) {
    const NameCase cases[] = {
        {"Mary Ann", "Q", "Mary", "Ann", "A"},
        {"  Jo  Beth ", "", "Jo", "Beth", "B"},
        {"John", "Q", "John", "Q", "Q"},
        {" Lee ", "", "Lee", "", ""},
    };
    for (const NameCase& c : cases) {
        LyRecord ly = LyEmployee(QString::fromLatin1(c.first), QStringLiteral("Doe"));
        ly.text(20, QString::fromLatin1(c.initial));
        const TEmployeeRec e = EmployeeFromLastYear(ly.span(), 1);
        EXPECT_EQ(e.get(Emp::FirstName), QString::fromLatin1(c.firstName)) << c.first;
        EXPECT_EQ(e.get(Emp::MiddleName), QString::fromLatin1(c.middleName)) << c.first;
        EXPECT_EQ(e.get(Emp::MiddleInitial), QString::fromLatin1(c.middleInitial)) << c.first;
    }
}

TEST(TransferMapping, UserMaximumCarriesWhatIsLeftNeverBelowZero) {
    struct Case {
        int u, accumulator;
        double maximum, used, left;
    };
    const Case cases[] = {
        {6, 30, 500.00, 120.00, 380.00}, // user deduction 1
        {1, 11, 250.10, 250.20, 0.00},   // user pay 1: more than the maximum was paid
        {5, 15, 100.30, 0.10, 100.20},   // to the cent, whatever the binary fractions
        {11, 42, 75.00, 75.00, 0.00},    // user liability 1
        {15, 46, 900.00, 899.99, 0.01},
    };
    for (const Case& c : cases) {
        LyRecord ly = LyEmployee(QStringLiteral("Ann"), QStringLiteral("Able"));
        ly.f64(3456 + 8 * (c.u - 1), c.maximum).f64(920 + 32 * c.accumulator, c.used);
        const TEmployeeRec e = EmployeeFromLastYear(ly.span(), 1);
        EXPECT_EQ(e.get(Emp::UserMaxAmt[c.u]), c.left) << "user item " << c.u;
        EXPECT_EQ(e.get(Emp::UserDeduct1.ytd()), 0.0);
    }
}

TEST(TransferMapping, TerminatedAndDeceasedStayBehind) {
    LyRecord working = LyEmployee(QStringLiteral("Ann"), QStringLiteral("Able"));
    EXPECT_FALSE(LeftBehind(working.span()));
    LyRecord terminated = working;
    terminated.text(367, QStringLiteral("06/30/2024"));
    EXPECT_TRUE(LeftBehind(terminated.span()));
    LyRecord notADate = working;
    notADate.text(367, QStringLiteral("13/45/2024"));
    EXPECT_FALSE(LeftBehind(notADate.span()));
    LyRecord deceased = working;
    deceased.byte(432, 1);
    EXPECT_TRUE(LeftBehind(deceased.span()));
}

TEST(TransferMapping, NumberThatIsNotANumberRefusesTheRecord) {
    LyRecord ly = LyEmployee(QStringLiteral("Ann"), QStringLiteral("Able"));
    ly.f64(560, std::numeric_limits<double>::quiet_NaN());
    EXPECT_THROW(EmployeeFromLastYear(ly.span(), 1), ETransferException);
}

// Last year's and this year's folders, with the helpers to fill and compare them.
class TransferFiles : public ::testing::Test {
public:
    TTransferFolders folders() const {
        return {lastYear.path(), data.path(), data.path() + QStringLiteral("Backup/")};
    }

    void writeClient(const QString& name, const LyRecord& company,
                     const std::vector<LyRecord>& employees) {
        QByteArray p24;
        for (const LyRecord& e : employees)
            p24 += e.bytes;
        TempFolder::write(lastYear.file(name + QStringLiteral(".C24")), company.bytes);
        TempFolder::write(lastYear.file(name + QStringLiteral(".P24")), p24);
    }

    void writeAcme() {
        LyRecord ann = LyEmployee(QStringLiteral("Ann"), QStringLiteral("Able"));
        ann.text(236, QStringLiteral("Shop")).text(257, QStringLiteral("Welder"));
        LyRecord gone = LyEmployee(QStringLiteral("Gus"), QStringLiteral("Gone"));
        gone.text(367, QStringLiteral("11/15/2024")).text(236, QStringLiteral("Office"));
        LyRecord ben = LyEmployee(QStringLiteral("Ben"), QStringLiteral("Baker"));
        ben.text(236, QStringLiteral("shop")).text(257, QStringLiteral("Driver"));
        LyRecord cy = LyEmployee(QStringLiteral("Cy"), QStringLiteral("Cole"));
        cy.text(236, QStringLiteral("Accounts"));
        writeClient(QStringLiteral("Acme"), LyCompany(), {ann, gone, ben, cy});
    }

    // Every file under a folder with its bytes' digest.
    static std::map<QString, QByteArray> snapshot(const QString& folder) {
        std::map<QString, QByteArray> files;
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            files[path.mid(folder.size())] =
                QCryptographicHash::hash(TempFolder::read(path), QCryptographicHash::Sha256);
        }
        return files;
    }

    TempFolder lastYear, data;
};

TEST_F(TransferFiles, WritesThePairAndListsAndLeavesLastYearAsItWas) {
    writeAcme();
    const auto before = snapshot(lastYear.path());
    TTransfer transfer(folders());
    const TTransferResult r = transfer.TransferClient(QStringLiteral("Acme.C24"));
    ASSERT_EQ(r.Outcome, TTransferOutcome::Transferred) << r.Error.toStdString();
    EXPECT_EQ(r.Employees, 3);
    EXPECT_FALSE(r.PasswordDropped);
    EXPECT_EQ(snapshot(lastYear.path()), before);

    EXPECT_EQ(TempFolder::read(data.file(QStringLiteral("Acme.C25"))).size(), TCompanyRec::Size);
    const QByteArray p25 = TempFolder::read(data.file(QStringLiteral("Acme.P25")));
    ASSERT_EQ(p25.size(), 3 * TEmployeeRec::Size);
    const QStringList names = {QStringLiteral("Ann"), QStringLiteral("Ben"), QStringLiteral("Cy")};
    for (int n = 0; n < 3; ++n) {
        TEmployeeRec e;
        e.assign(reinterpret_cast<const std::uint8_t*>(p25.constData()) + n * TEmployeeRec::Size);
        EXPECT_EQ(e.get(Emp::EmployeeNum), n + 1);
        EXPECT_EQ(e.get(Emp::FirstName), names[n]);
    }
    // Sorted, each text once whatever its letter case, the terminated
    // employee's department left out.
    EXPECT_EQ(TempFolder::read(data.file(QStringLiteral("Acme.Dep"))), "Accounts\nShop\n");
    EXPECT_EQ(TempFolder::read(data.file(QStringLiteral("Acme.Pos"))), "Driver\nWelder\n");
    EXPECT_EQ(snapshot(data.path()).size(), 4u) << "no temporary file is left";

    // The result opens as a sound client file.
    ScriptedInterface ui;
    TAppSettings settings;
    settings.InitFolders(lastYear.path());
    TFrmDataModule dm(settings);
    ASSERT_TRUE(dm.OpenClientFile(data.file(QStringLiteral("Acme.P25"))));
    EXPECT_EQ(dm.Company.get(Co::Name), QStringLiteral("Acme Tools"));
    EXPECT_EQ(dm.RSEmployee.RecordCount(), 3);
    dm.CloseClientFile();
    EXPECT_TRUE(ui.texts().isEmpty()) << ui.texts().join(u'|').toStdString();
}

TEST_F(TransferFiles, SecondRunSkipsOrReplacesWithTheOldPairKeptInTheBackupFolder) {
    writeAcme();
    TTransfer transfer(folders());
    ASSERT_EQ(transfer.TransferClient(QStringLiteral("Acme.C24")).Outcome,
              TTransferOutcome::Transferred);
    // Work done in the new year that a second transfer must not lose.
    const QString p25 = data.file(QStringLiteral("Acme.P25"));
    QByteArray worked = TempFolder::read(p25);
    worked[TEmployeeRec::Size - 1] = 'W';
    TempFolder::write(p25, worked);
    const QByteArray c25 = TempFolder::read(data.file(QStringLiteral("Acme.C25")));
    ASSERT_TRUE(transfer.AlreadyTransferred(QStringLiteral("acme.c24")));

    const auto before = snapshot(data.path());
    const TTransferResult skipped = transfer.TransferClient(QStringLiteral("Acme.C24"));
    EXPECT_EQ(skipped.Outcome, TTransferOutcome::Skipped);
    EXPECT_EQ(snapshot(data.path()), before);

    transfer.Overwrite = true;
    const TTransferResult replaced = transfer.TransferClient(QStringLiteral("Acme.C24"));
    ASSERT_EQ(replaced.Outcome, TTransferOutcome::Transferred) << replaced.Error.toStdString();
    const QString kept = data.path() + QStringLiteral("Backup/Acme pre-transfer");
    EXPECT_EQ(replaced.MovedToBackup,
              QStringList({kept + QStringLiteral(".C25"), kept + QStringLiteral(".P25"),
                           kept + QStringLiteral(".Dep"), kept + QStringLiteral(".Pos")}));
    EXPECT_EQ(TempFolder::read(kept + QStringLiteral(".P25")), worked);
    EXPECT_EQ(TempFolder::read(kept + QStringLiteral(".C25")), c25);
    EXPECT_NE(TempFolder::read(p25), worked);

    // A third run keeps the second's backup too.
    ASSERT_EQ(transfer.TransferClient(QStringLiteral("Acme.C24")).Outcome,
              TTransferOutcome::Transferred);
    EXPECT_EQ(TempFolder::read(kept + QStringLiteral(".P25")), worked);
    EXPECT_TRUE(QFile::exists(data.path() + QStringLiteral("Backup/Acme pre-transfer 2.P25")));
}

TEST_F(TransferFiles, ThisYearsFileInAnotherLetterCaseCountsAsTransferred) {
    writeAcme();
    TempFolder::write(data.file(QStringLiteral("ACME.p25")), QByteArray(TEmployeeRec::Size, '\0'));
    TTransfer transfer(folders());
    EXPECT_EQ(transfer.TransferClient(QStringLiteral("Acme.C24")).Outcome,
              TTransferOutcome::Skipped);
    EXPECT_FALSE(QFile::exists(data.file(QStringLiteral("Acme.C25"))));
}

// Each of these leaves this year's folder exactly as it was, including a
// client already there that the run was allowed to replace.
TEST_F(TransferFiles, RefusalsWriteNothing) {
    struct Case {
        const char* name;
        std::function<void(TransferFiles&)> damage;
        TTransferOutcome outcome;
        const char* error;
    };
    const Case cases[] = {
        {"employee file missing",
         [](TransferFiles& t) { QFile::remove(t.lastYear.file(QStringLiteral("Acme.P24"))); },
         TTransferOutcome::Failed, "No such file"},
        {"every employee terminated or deceased",
         [](TransferFiles& t) {
             LyRecord gone = LyEmployee(QStringLiteral("Gus"), QStringLiteral("Gone"));
             gone.text(367, QStringLiteral("11/15/2024"));
             LyRecord dead = LyEmployee(QStringLiteral("Dee"), QStringLiteral("Dead"));
             dead.byte(432, 1);
             t.writeClient(QStringLiteral("Acme"), LyCompany(), {gone, dead});
         },
         TTransferOutcome::NoEmployees, ""},
        {"company file truncated",
         [](TransferFiles& t) {
             const QString f = t.lastYear.file(QStringLiteral("Acme.C24"));
             TempFolder::write(f, TempFolder::read(f).chopped(1));
         },
         TTransferOutcome::Failed, "13247 bytes"},
        {"employee file truncated",
         [](TransferFiles& t) {
             const QString f = t.lastYear.file(QStringLiteral("Acme.P24"));
             TempFolder::write(f, TempFolder::read(f).chopped(100));
         },
         TTransferOutcome::Failed, "not a whole number"},
        {"a damaged number in the last employee",
         [](TransferFiles& t) {
             const QString f = t.lastYear.file(QStringLiteral("Acme.P24"));
             QByteArray bytes = TempFolder::read(f);
             const double nan = std::numeric_limits<double>::infinity();
             std::memcpy(bytes.data() + 3 * LastYear::EmployeeSize + 560, &nan, 8);
             TempFolder::write(f, bytes);
         },
         TTransferOutcome::Failed, "not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder::write(data.file(QStringLiteral("Acme.C25")),
                          QByteArray(TCompanyRec::Size, 'c'));
        TempFolder::write(data.file(QStringLiteral("Acme.P25")),
                          QByteArray(TEmployeeRec::Size, 'p'));
        writeAcme();
        c.damage(*this);
        const auto before = snapshot(data.path());
        TTransfer transfer(folders());
        transfer.Overwrite = true;
        const TTransferResult r = transfer.TransferClient(QStringLiteral("Acme.C24"));
        EXPECT_EQ(r.Outcome, c.outcome);
        EXPECT_TRUE(r.Error.contains(QString::fromLatin1(c.error))) << r.Error.toStdString();
        EXPECT_EQ(snapshot(data.path()), before);
    }
}

// Fails the n-th rename, as a full disk or a file locked by another program would.
class FailingTransfer : public TTransfer {
public:
    FailingTransfer(TTransferFolders f, int failAt) : TTransfer(std::move(f)), m_failAt(failAt) {}
    int moves = 0;

protected:
    bool MoveFile(const QString& from, const QString& to) override {
        return ++moves != m_failAt && TTransfer::MoveFile(from, to);
    }

private:
    int m_failAt;
};

TEST_F(TransferFiles, FailureHalfWayPutsTheOldPairBackAndLeavesNoNewFile) {
    writeAcme();
    TTransfer first(folders());
    ASSERT_EQ(first.TransferClient(QStringLiteral("Acme.C24")).Outcome,
              TTransferOutcome::Transferred);
    const auto before = snapshot(data.path());
    // Four files move to the backup folder, then four move in.
    for (int failAt = 1; failAt <= 8; ++failAt) {
        SCOPED_TRACE(failAt);
        FailingTransfer transfer(folders(), failAt);
        transfer.Overwrite = true;
        const TTransferResult r = transfer.TransferClient(QStringLiteral("Acme.C24"));
        EXPECT_EQ(r.Outcome, TTransferOutcome::Failed);
        EXPECT_EQ(snapshot(data.path()), before);
    }
}

TEST_F(TransferFiles, PasswordIsDroppedAndSaid) {
    LyRecord co = LyCompany();
    co.text(4241, QStringLiteral("\xA7\xB5\xC2\xD9\xE4"));
    writeClient(QStringLiteral("Locked"), co,
                {LyEmployee(QStringLiteral("Ann"), QStringLiteral("Able"))});
    TTransfer transfer(folders());
    const TTransferResult r = transfer.TransferClient(QStringLiteral("Locked.C24"));
    ASSERT_EQ(r.Outcome, TTransferOutcome::Transferred);
    EXPECT_TRUE(r.PasswordDropped);
    TCompanyRec c25;
    c25.assign(reinterpret_cast<const std::uint8_t*>(
        TempFolder::read(data.file(QStringLiteral("Locked.C25"))).constData()));
    EXPECT_EQ(c25.get(Co::FilePassword), QString());
}

TEST_F(TransferFiles, ListsLastYearsClientsWithoutTheSample) {
    EXPECT_THROW(TTransfer::LastYearClientFiles(lastYear.path()), ETransferException);
    writeAcme();
    writeClient(QStringLiteral("DAD Uvezazi"), LyCompany(), {});
    TempFolder::write(lastYear.file(QStringLiteral("baker.c24")), LyCompany().bytes);
    TempFolder::write(lastYear.file(QStringLiteral("Notes.txt")), "x");
    EXPECT_EQ(TTransfer::LastYearClientFiles(lastYear.path()),
              QStringList({QStringLiteral("Acme.C24"), QStringLiteral("baker.c24")}));

    TTransfer transfer(folders());
    transfer.Overwrite = true;
    EXPECT_EQ(transfer.TransferClient(QStringLiteral("dad uvezazi.C24")).Outcome,
              TTransferOutcome::Skipped);
    EXPECT_FALSE(QFile::exists(data.file(QStringLiteral("dad uvezazi.C25"))));
}

TEST(TransferSettings, LastYearsSettingsFillOnlyWhatThisYearLeftBlankAndOnlyOnce) {
    TempFolder program, lastProgram;
    TAppSettings settings;
    settings.InitFolders(program.path());
    TLastYearPlaces places = LastYearPlaces(settings);
    places.RegistryBase = QStringLiteral("Software\\TallyraTransferTest\\2024\\");
    places.SubmitterFile = lastProgram.file(QStringLiteral("Tallyra.W2S"));
    {
        auto last = TAppSettings::OpenRegistryAt(places.RegistryBase);
        last->setValue(QStringLiteral("Backup/Path"), QStringLiteral("/media/usb"));
        last->setValue(QStringLiteral("Preparer/PrepName"), QStringLiteral("Dana Whitfield"));
        last->setValue(QStringLiteral("Preparer/PTIN"), QStringLiteral("P1234"));
        last->setValue(QStringLiteral("Preparer/SelfEmployed"), true);
        last->setValue(QStringLiteral("Printer/Name"), QStringLiteral("Old Laser"));
        last->setValue(QStringLiteral("Printer/Copies"), 2);
    }
    TempFolder::write(places.SubmitterFile, "last year's submitter");
    auto mine = settings.OpenRegistry();
    mine->remove(QString());
    mine->setValue(QStringLiteral("Printer/Name"), QStringLiteral("New Inkjet"));
    mine->sync();

    EXPECT_EQ(CopyLastYearSettings(settings, places), QString());
    mine = settings.OpenRegistry();
    EXPECT_EQ(mine->value(QStringLiteral("Backup/Path")).toString(), QStringLiteral("/media/usb"));
    EXPECT_EQ(mine->value(QStringLiteral("Preparer/PrepName")).toString(),
              QStringLiteral("Dana Whitfield"));
    EXPECT_EQ(mine->value(QStringLiteral("Preparer/PTIN")).toString(), QString());
    EXPECT_TRUE(mine->value(QStringLiteral("Preparer/SelfEmployed")).toBool());
    EXPECT_EQ(mine->value(QStringLiteral("Printer/Name")).toString(), QStringLiteral("New Inkjet"));
    EXPECT_FALSE(mine->contains(QStringLiteral("Printer/Copies")));
    EXPECT_TRUE(mine->value(QStringLiteral("Transfer/Transferred")).toBool());
    EXPECT_EQ(TempFolder::read(settings.SubmitterFile), "last year's submitter");

    // Once done, never again: this year's own entries stay.
    mine->setValue(QStringLiteral("Backup/Path"), QString());
    mine->sync();
    TempFolder::write(settings.SubmitterFile, "this year's submitter");
    EXPECT_EQ(CopyLastYearSettings(settings, places), QString());
    EXPECT_EQ(settings.OpenRegistry()->value(QStringLiteral("Backup/Path")).toString(), QString());
    EXPECT_EQ(TempFolder::read(settings.SubmitterFile), "this year's submitter");
    mine->remove(QString());
    TAppSettings::OpenRegistryAt(places.RegistryBase)->remove(QString());
}

TEST(TransferSettings, LastYearsProgramFolderIsThisOnesWithTheYearBefore) {
    TAppSettings settings;
    settings.ProgramFolder = QStringLiteral("/opt/Tallyra/2025/bin/");
    EXPECT_EQ(LastYearPlaces(settings).SubmitterFile,
              QStringLiteral("/opt/Tallyra/2024/bin/Tallyra.W2S"));
    settings.ProgramFolder = QStringLiteral("/usr/local/bin/");
    EXPECT_EQ(LastYearPlaces(settings).SubmitterFile, QString());
}

class TransferCommand : public TransferFiles {
protected:
    struct Run {
        int status;
        QString out, err;
    };
    Run run(QStringList args) {
        QString out, err;
        QTextStream o(&out), e(&err);
        TCommandLine cli(o, e);
        const int status = cli.Run(args, program.path());
        o.flush();
        e.flush();
        return {status, out, err};
    }
    TempFolder program;
};

TEST_F(TransferCommand, AsksBeforeReplacingAndRefusesWhatTheWindowRefuses) {
    writeAcme();
    const QString p24 = lastYear.file(QStringLiteral("Acme.P24"));
    const QStringList args = {QStringLiteral("transfer"), p24, QStringLiteral("--to"), data.path()};
    const Run first = run(args);
    ASSERT_EQ(first.status, 0) << first.err.toStdString();
    EXPECT_TRUE(first.out.startsWith(QStringLiteral("Transferred Acme: 3 employees into ")));
    const QByteArray p25 = TempFolder::read(data.file(QStringLiteral("Acme.P25")));

    const Run again = run(args);
    EXPECT_NE(again.status, 0);
    EXPECT_TRUE(again.err.contains(QStringLiteral("Give --yes to replace it")))
        << again.err.toStdString();

    const Run replaced = run(args + QStringList{QStringLiteral("--yes")});
    ASSERT_EQ(replaced.status, 0) << replaced.err.toStdString();
    EXPECT_EQ(TempFolder::read(data.path() + QStringLiteral("Backup/Acme pre-transfer.P25")), p25);

    QFile::remove(lastYear.file(QStringLiteral("Acme.P24")));
    const Run missing = run(args + QStringList{QStringLiteral("--yes")});
    EXPECT_NE(missing.status, 0);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("Nothing was written.")))
        << missing.err.toStdString();
}

} // namespace
