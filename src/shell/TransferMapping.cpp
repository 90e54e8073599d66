#include "shell/TransferMapping.h"

#include "common/DateText.h"
#include "common/Exceptions.h"
#include "common/Rounding.h"
#include "common/StateTable.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <variant>
#include <vector>

namespace {

// How a value is stored in last year's record.
enum class Src { Text, Flag, Byte, Int16, Int32, Int32AsDouble, Double, Skip };

using Target =
    std::variant<std::monostate, StrField, BoolField, U8Field, U16Field, I32Field, F64Field>;

// One field of last year's record: its offset, how it is stored (and for
// texts the longest text the layout names) and this year's field it goes to.
// Rows without a target are read by rules of their own; they are listed so
// that no text is read into the field after it.
struct Row {
    int from;
    Src src;
    int length;
    Target to;
    // Texts: the longest text read, set once the table is complete.
    int cap = 0;
};

// Fields of this year's records that the form windows own as blocks.
namespace Form941 {
// Two characters kept in the reserved part of the Form 941 data.
inline constexpr StrField ReservedCode{8232, 2};
} // namespace Form941
namespace FormW3 {
inline constexpr StrField CtrlNum{9232, 10};
inline constexpr StrField Contact{9440, 27};
} // namespace FormW3
namespace Form1094C {
inline constexpr ArrayField<StrField> MemberName{{4644, 40}, 1, 30, 41};
inline constexpr ArrayField<StrField> MemberEIN{{5874, 10}, 1, 30, 11};
} // namespace Form1094C
namespace Form1095C {
inline constexpr ArrayField<StrField> FirstName{{4529, 15}, 1, 13, 16};
inline constexpr ArrayField<StrField> MiddleInitial{{4737, 1}, 1, 13, 2};
inline constexpr ArrayField<StrField> LastName{{4763, 22}, 1, 13, 23};
inline constexpr ArrayField<StrField> SSN{{5062, 11}, 1, 13, 12};
inline constexpr ArrayField<StrField> DateOfBirth{{5218, 10}, 1, 13, 11};
} // namespace Form1095C

// Last year's company record.
namespace LyCo {
inline constexpr int CurrentState = 3920;
inline constexpr int FilePassword = 4241;
} // namespace LyCo

// Last year's employee record.
namespace LyEmp {
inline constexpr int FirstName = 4;
inline constexpr int MiddleInitial = 20;
inline constexpr int DateResigned = 367;
inline constexpr int Deceased = 432;
inline constexpr int UserMaxAmt = 3456;
// Year-to-date slot of accumulator group k.
constexpr int YearToDate(int k) {
    return 920 + 32 * k;
}
// The accumulator whose year-to-date total a user item's maximum is reduced
// by: user pay 1..5, deductions 6..10, liabilities 11..15.
constexpr int UserAccumulator(int u) {
    return u <= 5 ? 10 + u : u <= 10 ? 24 + u : 31 + u;
}
} // namespace LyEmp

// Last year's layout gives some texts more characters than there is room
// for before the next field; such a text is read only up to that field.
std::vector<Row> WithTextCaps(std::vector<Row> rows, int recordSize) {
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.from < b.from; });
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int next = i + 1 < rows.size() ? rows[i + 1].from : recordSize;
        rows[i].cap = std::min(rows[i].length, next - rows[i].from - 1);
    }
    return rows;
}

void AddTexts(std::vector<Row>& rows, int from, int stride, int length, ArrayField<StrField> to) {
    for (int k = 0; k < to.count; ++k)
        rows.push_back({from + stride * k, Src::Text, length, to[to.firstIndex + k]});
}

void AddDoubles(std::vector<Row>& rows, int from, std::initializer_list<F64Field> to) {
    for (F64Field f : to) {
        rows.push_back({from, Src::Double, 0, f});
        from += 8;
    }
}

const std::vector<Row>& CompanyRows() {
    static const std::vector<Row> rows = [] {
        using namespace Co;
        std::vector<Row> r = {
            {0, Src::Text, 45, Name},
            {46, Src::Text, 45, TradeName},
            {92, Src::Text, 22, Address},
            {118, Src::Text, 6, SuiteNum},
            {125, Src::Text, 22, City},
            {146, Src::Text, 2, State},
            {149, Src::Text, 10, ZipCode},
            {160, Src::Flag, 0, ForeignAdr},
            {161, Src::Text, 2, ForeignCountry},
            {198, Src::Text, 15, ForeignZipCode},
            {209, Src::Text, 50, CityStateZip},
            {260, Src::Text, 12, PhoneNumber},
            {273, Src::Text, 12, FaxNumber},
            {286, Src::Text, 40, EmailAddress},
            {327, Src::Text, 10, FederalID},
            {338, Src::Text, 4, FourCharID},
            {343, Src::Text, 3, AccountID},
            {347, Src::Byte, 0, ProcessFrequency},
            {348, Src::Flag, 0, DepositStat},
            {LyCo::CurrentState, Src::Int32, 0, CurrentState},
            {3924, Src::Flag, 0, DirDeposit},
            {3925, Src::Flag, 0, IncludeTips},
            {LyCo::FilePassword, Src::Text, 15, {}},
            {4254, Src::Flag, 0, Designee},
            {4255, Src::Text, 20, DesigneeName},
            {4276, Src::Text, 12, DesigneePhone},
            {4289, Src::Text, 5, DesigneePIN},
            {6212, Src::Text, 2, F940StateCode},
            {8240, Src::Text, 2, Form941::ReservedCode},
            {9240, Src::Text, 10, FormW3::CtrlNum},
            {9448, Src::Text, 27, FormW3::Contact},
            {9479, Src::Text, 10, PayDateFrom},
            {9490, Src::Text, 10, PayDateTo},
            {9512, Src::Int32, 0, StartChkNum},
            {9624, Src::Flag, 0, PrintStub},
            {9632, Src::Double, 0, vpCheckStub},
            {9640, Src::Double, 0, hpCheckStub},
            {9648, Src::Flag, 0, GenerateChk},
            {9649, Src::Byte, 0, CheckPosition},
            {9650, Src::Text, 40, BankName},
            {9691, Src::Text, 40, BankAddress1},
            {9732, Src::Text, 40, BankAddress2},
            {9773, Src::Text, 15, BankFraction},
            {9792, Src::Int32, 0, ChkNumPos},
            {9796, Src::Text, 9, BankRtn},
            {9806, Src::Text, 20, AccountNum},
            {12029, Src::Text, 30, SignerName},
            {12060, Src::Text, 20, SignerTitle},
            {12081, Src::Flag, 0, SignForm},
        };
        AddTexts(r, 349, 17, 16, StateID);
        AddTexts(r, 1267, 17, 16, StateID2);
        for (int s = 1; s <= StateCount; ++s) {
            r.push_back({2192 + 8 * (s - 1), Src::Double, 0, UnempTaxRate[s]});
            r.push_back({2624 + 8 * (s - 1), Src::Double, 0, UnempMaxWage[s]});
            r.push_back({3056 + 8 * (s - 1), Src::Double, 0, DisbTaxRate[s]});
            r.push_back({3488 + 8 * (s - 1), Src::Double, 0, DisbMaxWage[s]});
        }
        const StrField userItems[] = {UserEarnings1, UserEarnings2, UserEarnings3, UserEarnings4,
                                      UserEarnings5, UserDeduct1,   UserDeduct2,   UserDeduct3,
                                      UserDeduct4,   UserDeduct5,   UserLib1,      UserLib2,
                                      UserLib3,      UserLib4,      UserLib5};
        for (int k = 0; k < 15; ++k)
            r.push_back({3926 + 21 * k, Src::Text, 20, userItems[k]});
        AddTexts(r, 4648, 41, 40, Form1094C::MemberName);
        AddTexts(r, 5878, 11, 10, Form1094C::MemberEIN);
        AddDoubles(r, 9528,
                   {vpFullName, hpFullName, vpAddress1, hpAddress1, vpAddress2, hpAddress2,
                    vpCheckDate, hpCheckDate, vpAmount, hpAmount, vpAmountText, hpAmountText});
        return WithTextCaps(std::move(r), LastYear::CompanySize);
    }();
    return rows;
}

const std::vector<Row>& EmployeeRows() {
    static const std::vector<Row> rows = [] {
        using namespace Emp;
        std::vector<Row> r = {
            {LyEmp::FirstName, Src::Text, 15, {}},
            {LyEmp::MiddleInitial, Src::Text, 1, {}},
            {22, Src::Text, 20, LastName},
            {41, Src::Text, 4, Suffix},
            {45, Src::Text, 43, FullName},
            {86, Src::Text, 22, Address},
            {117, Src::Text, 22, City},
            {138, Src::Text, 2, State},
            {141, Src::Text, 10, ZipCode},
            {152, Src::Text, 36, CityStateZip},
            {188, Src::Text, 2, WorkState},
            {192, Src::Int32, 0, WorkStateIndex},
            {196, Src::Text, 6, CityName},
            {204, Src::Int32, 0, CityIndex},
            {208, Src::Text, 12, PhoneNumber},
            {222, Src::Int16, 0, Gender},
            {224, Src::Text, 11, SocSecNum},
            {236, Src::Text, 20, Department},
            {257, Src::Text, 20, Position},
            {LyEmp::DateResigned, Src::Text, 10, {}},
            {380, Src::Int32, 0, EmployeeAge},
            {LyEmp::Deceased, Src::Flag, 0, {}},
            {433, Src::Text, 70, Comment1},
            {494, Src::Text, 70, Comment2},
            {555, Src::Byte, 0, Frequency},
            {556, Src::Flag, 0, Single},
            {557, Src::Flag, 0, Married},
            {558, Src::Flag, 0, HOH},
            {559, Src::Flag, 0, Salaried},
            {560, Src::Double, 0, RegularRate},
            {568, Src::Double, 0, OverTimeRate},
            {576, Src::Text, 20, OtherRateDesc},
            {680, Src::Int32, 0, FedWithAllow},
            {688, Src::Double, 0, FedAddTax},
            {696, Src::Int32, 0, StWithAllow},
            {704, Src::Double, 0, StAddTax},
            {712, Src::Double, 0, StStdDeduct},
            {720, Src::Int32, 0, CityWithAllow},
            {728, Src::Double, 0, CityAddTax},
            {736, Src::Double, 0, CityStdDeduct},
            {792, Src::Flag, 0, GTLIAutoCalc},
            {800, Src::Double, 0, GTLIFaceAmt},
            {808, Src::Double, 0, GTLIEmpPmt},
            {836, Src::Flag, 0, DirDeposit},
            {837, Src::Text, 17, BankAcctNum},
            {855, Src::Text, 9, BankRouting},
            {865, Src::Text, 15, EmployeeID},
            {881, Src::Text, 8, AccountType},
            {3736, Src::Text, 10, FW2CtrlNum},
            {3935, Src::Flag, 0, FW4Process},
            {3936, Src::Flag, 0, FW4Box2c},
            {3940, Src::Int32AsDouble, 0, FW4Box3a},
            {3944, Src::Int32AsDouble, 0, FW4Box3b},
            {3948, Src::Int32AsDouble, 0, FW4Box3},
            {3952, Src::Double, 0, FW4Box4a},
            {3960, Src::Double, 0, FW4Box4b},
        };
        const StrField dates[] = {DateOfBirth,  DateHired,   DatePromoted, DateOfRaise,
                                  DateReviewed, DateNextRev, DateSuspend,  DateSuspEnds};
        for (int d = 0; d < 8; ++d)
            r.push_back({279 + 11 * d, Src::Text, 10, dates[d]});
        AddDoubles(r, 384, {CurrSalary, InitSalary, PrevSalary, AmtOfRaise, EstRaise, ActualRaise});
        AddDoubles(r, 600,
                   {OtherRate, StdRegTime, StdOverTime, VactAccrued, SickAccrued, Plan401kPct,
                    Plan403bPct, Plan408k6Pct, Plan457bPct, IRASimplePct});
        const BoolField exempt[] = {FedExempt,  FICAExempt,    MedExempt,
                                    FUTAExempt, StateExempt,   UnempExempt,
                                    DisbExempt, FedWithExempt, StWithExempt};
        for (int k = 0; k < 9; ++k)
            r.push_back({820 + k, Src::Flag, 0, exempt[k]});
        for (int u = 1; u <= 15; ++u) {
            r.push_back({3296 + 8 * (u - 1), Src::Double, 0, UserAmount[u]});
            r.push_back({3416 + (u - 1), Src::Byte, 0, UserAction[u]});
            r.push_back({LyEmp::UserMaxAmt + 8 * (u - 1), Src::Skip, 0, {}});
            r.push_back({LyEmp::YearToDate(LyEmp::UserAccumulator(u)), Src::Skip, 0, {}});
        }
        for (int u = 1; u <= 10; ++u)
            r.push_back({3431 + (u - 1), Src::Flag, 0, UserTaxExemp[u]});
        for (int u = 6; u <= 10; ++u) {
            r.push_back({3441 + (u - 6), Src::Flag, 0, UserCafePlan[u]});
            r.push_back({3446 + (u - 6), Src::Flag, 0, UserTaxDefr[u]});
        }
        AddDoubles(r, 3576, {RDepCareBen,  RFringeBen,   RGTLIAmount,  RUserPay1,    RUserPay2,
                             RUserPay3,    RUserPay4,    RUserPay5,    RHealthIns,   RUserDeduct1,
                             RUserDeduct2, RUserDeduct3, RUserDeduct4, RUserDeduct5, RUserLib1,
                             RUserLib2,    RUserLib3,    RUserLib4,    RUserLib5,    RNonQualPlan});
        AddTexts(r, 4433, 16, 15, Form1095C::FirstName);
        AddTexts(r, 4641, 2, 1, Form1095C::MiddleInitial);
        AddTexts(r, 4667, 23, 22, Form1095C::LastName);
        AddTexts(r, 4966, 12, 11, Form1095C::SSN);
        AddTexts(r, 5122, 11, 10, Form1095C::DateOfBirth);
        return WithTextCaps(std::move(r), LastYear::EmployeeSize);
    }();
    return rows;
}

class TLastYearRecord {
public:
    TLastYearRecord(std::span<const std::uint8_t> bytes, const std::vector<Row>& rows)
        : m_bytes(bytes), m_rows(rows) {}

    QString text(const Row& row) const {
        const int n = std::min<int>(m_bytes[row.from], row.cap);
        return QString::fromLatin1(reinterpret_cast<const char*>(m_bytes.data() + row.from + 1), n);
    }
    // A text read by a rule of its own.
    QString text(int from) const {
        const auto row = std::find_if(m_rows.begin(), m_rows.end(),
                                      [from](const Row& r) { return r.from == from; });
        return text(*row);
    }
    template <class T> T load(int from) const {
        T v;
        std::memcpy(&v, m_bytes.data() + from, sizeof(T));
        return v;
    }
    double number(int from) const {
        const double v = load<double>(from);
        if (!std::isfinite(v))
            throw ETransferException(
                QStringLiteral("the number at byte %1 of a record is not a number").arg(from));
        return v;
    }

    void copy(const Row& row, TRecord& to) const {
        std::visit(
            [&](auto field) {
                using F = decltype(field);
                if constexpr (std::is_same_v<F, StrField>)
                    to.set(field, text(row));
                else if constexpr (std::is_same_v<F, BoolField>)
                    to.set(field, m_bytes[row.from] != 0);
                else if constexpr (std::is_same_v<F, U8Field>)
                    to.set(field, m_bytes[row.from]);
                else if constexpr (std::is_same_v<F, U16Field>)
                    to.set(field, char16_t(load<std::uint16_t>(row.from)));
                else if constexpr (std::is_same_v<F, I32Field>)
                    to.set(field, load<std::int32_t>(row.from));
                else if constexpr (std::is_same_v<F, F64Field>)
                    to.set(field, row.src == Src::Int32AsDouble
                                      ? double(load<std::int32_t>(row.from))
                                      : number(row.from));
            },
            row.to);
    }

    void copyAll(TRecord& to) const {
        for (const Row& row : m_rows)
            copy(row, to);
    }

private:
    std::span<const std::uint8_t> m_bytes;
    const std::vector<Row>& m_rows;
};

void RequireSize(std::span<const std::uint8_t> bytes, int size) {
    if (int(bytes.size()) != size)
        throw ETransferException(
            QStringLiteral("a record is %1 bytes long instead of %2").arg(bytes.size()).arg(size));
}

// New Jersey's taxable wage base for unemployment and disability
// contributions in 2025 (New Jersey Department of Labor and Workforce
// Development, "2025 Rate Information", taxable wage base $43,300).
inline constexpr double NewJerseyWageBase2025 = 43300.0;

} // namespace

TCompanyRec CompanyFromLastYear(std::span<const std::uint8_t> lastYear) {
    RequireSize(lastYear, LastYear::CompanySize);
    const TLastYearRecord from(lastYear, CompanyRows());
    TCompanyRec co;
    from.copyAll(co);
    co.set(Co::PayrollPosted, true);
    // Last year's limits of every other state stay as they were: only New
    // Jersey's own entries take this year's New Jersey wage base.
    const int nj = StateIndex(QStringLiteral("NJ")) + 1;
    if (from.load<std::int32_t>(LyCo::CurrentState) == nj) {
        co.set(Co::UnempMaxWage[nj], NewJerseyWageBase2025);
        co.set(Co::DisbMaxWage[nj], NewJerseyWageBase2025);
    }
    return co;
}

bool HasLastYearPassword(std::span<const std::uint8_t> lastYear) {
    RequireSize(lastYear, LastYear::CompanySize);
    const TLastYearRecord from(lastYear, CompanyRows());
    return !from.text(LyCo::FilePassword).trimmed().isEmpty();
}

bool LeftBehind(std::span<const std::uint8_t> lastYear) {
    RequireSize(lastYear, LastYear::EmployeeSize);
    const TLastYearRecord from(lastYear, EmployeeRows());
    return IsValidDate(from.text(LyEmp::DateResigned)) || lastYear[LyEmp::Deceased] != 0;
}

TEmployeeRec EmployeeFromLastYear(std::span<const std::uint8_t> lastYear, int employeeNum) {
    RequireSize(lastYear, LastYear::EmployeeSize);
    const TLastYearRecord from(lastYear, EmployeeRows());
    TEmployeeRec e;
    from.copyAll(e);
    e.set(Emp::EmployeeNum, employeeNum);

    // Last year's first name field may hold the middle name too.
    const QString first = from.text(LyEmp::FirstName).trimmed();
    const int blank = first.indexOf(QLatin1Char(' '));
    const QString middle =
        blank >= 0 ? first.mid(blank + 1).trimmed() : from.text(LyEmp::MiddleInitial);
    e.set(Emp::FirstName, blank >= 0 ? first.left(blank) : first);
    e.set(Emp::MiddleName, middle);
    e.set(Emp::MiddleInitial, middle.left(1));

    e.set(Emp::DateResigned, QStringLiteral("  /  /    "));
    e.set(Emp::Deceased, false);

    // A maximum carries what is left of it after last year's total.
    for (int u = 1; u <= 15; ++u) {
        const double maximum = from.number(LyEmp::UserMaxAmt + 8 * (u - 1));
        const double used = from.number(LyEmp::YearToDate(LyEmp::UserAccumulator(u)));
        e.set(Emp::UserMaxAmt[u], std::max(0.0, RoundValue(maximum - used, 2)));
    }
    return e;
}
