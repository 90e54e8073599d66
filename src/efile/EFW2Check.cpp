#include "efile/EFW2Check.h"

#include <QList>

#include <cmath>
#include <cstdlib>
#include <map>

namespace {

// The checker's own positions (1-based, width), Publication 42-007 tax year
// 2025, section 4.
struct TPos {
    int Start, Width;
};
constexpr int RecordLength = 512;
constexpr TPos RA_EIN{3, 9}, RA_Email{446, 40};
constexpr TPos RE_EIN{8, 9}, RE_Email{279, 40}, RE_Year{3, 4};
constexpr TPos RW_SSN{3, 9}, RW_First{12, 15}, RW_Last{42, 20};
constexpr TPos RS_SSN{10, 9};
constexpr TPos RT_Count{3, 7}, RU_Count{3, 7}, RF_Count{8, 9};

// An RW money field (11 digits) and the RT field (15) that totals it.
struct TSum {
    const char* Name;
    TPos RW, RT;
};
const TSum RWSums[] = {
    {"wages, tips, other compensation", {188, 11}, {10, 15}},
    {"federal income tax withheld", {199, 11}, {25, 15}},
    {"social security wages", {210, 11}, {40, 15}},
    {"social security tax withheld", {221, 11}, {55, 15}},
    {"Medicare wages and tips", {232, 11}, {70, 15}},
    {"Medicare tax withheld", {243, 11}, {85, 15}},
    {"social security tips", {254, 11}, {100, 15}},
    {"dependent care benefits", {276, 11}, {130, 15}},
    {"deferred compensation code D", {287, 11}, {145, 15}},
    {"deferred compensation code E", {298, 11}, {160, 15}},
    {"deferred compensation code F", {309, 11}, {175, 15}},
    {"deferred compensation code G", {320, 11}, {190, 15}},
    {"deferred compensation code H", {331, 11}, {205, 15}},
    {"nonqualified plan section 457", {353, 11}, {235, 15}},
    {"employer HSA contributions code W", {364, 11}, {250, 15}},
    {"nonqualified plan not section 457", {375, 11}, {265, 15}},
    {"nontaxable combat pay code Q", {386, 11}, {280, 15}},
    {"cost of employer health coverage code DD", {463, 11}, {295, 15}},
    {"group-term life over 50,000 code C", {408, 11}, {310, 15}},
    {"nonstatutory stock options code V", {419, 11}, {340, 15}},
    {"designated Roth 401(k) code Y", {430, 11}, {355, 15}},
    {"designated Roth 403(b) code AA", {441, 11}, {370, 15}},
    {"designated Roth 457(b) code BB", {452, 11}, {385, 15}},
    {"permitted benefits under a QSEHRA code FF", {474, 11}, {400, 15}},
};
const TSum ROSums[] = {
    {"allocated tips", {12, 11}, {10, 15}},
    {"uncollected employee tax on tips codes A and B", {23, 11}, {25, 15}},
    {"medical savings account code R", {34, 11}, {40, 15}},
    {"SIMPLE retirement account code S", {45, 11}, {55, 15}},
    {"qualified adoption expenses code T", {56, 11}, {70, 15}},
    {"uncollected tax on group-term life codes M", {67, 11}, {85, 15}},
    {"uncollected Medicare tax on group-term life code N", {78, 11}, {100, 15}},
    {"income under section 409A code Z", {89, 11}, {115, 15}},
    {"designated Roth 457(b) code EE", {111, 11}, {145, 15}},
    {"qualified equity grants code GG", {122, 11}, {160, 15}},
    {"aggregate deferrals under 83(i) code HH", {133, 11}, {175, 15}},
};
constexpr TPos RW_Tips = {254, 11}, RW_SSWages = {210, 11}, RW_SSTax = {221, 11},
               RW_MedWages = {232, 11}, RW_MedTax = {243, 11};
// Tax year 2025: social security wage base 176,100.00 (SSA, 2025 COLA fact
// sheet), 6.2 % up to it, Medicare 1.45 % and the additional 0.9 % over
// 200,000.00 (IRS Publication 15, 2025).
constexpr long long WageBaseCents = 17610000, MaxSSTaxCents = 1091820,
                    AdditionalMedicareCents = 20000000;

QByteArray Field(const QByteArray& r, TPos p) {
    return r.mid(p.Start - 1, p.Width);
}
QString Where(const char* name, TPos p) {
    const QString at = p.Width == 1
                           ? QString::number(p.Start)
                           : QStringLiteral("%1-%2").arg(p.Start).arg(p.Start + p.Width - 1);
    return QStringLiteral("%1 (positions %2)").arg(QLatin1String(name), at);
}
bool AllDigits(const QByteArray& b) {
    for (const char c : b)
        if (c < '0' || c > '9')
            return false;
    return !b.isEmpty();
}
long long Cents(const QByteArray& b) {
    return AllDigits(b) ? std::atoll(b.constData()) : 0;
}

bool ValidSSN(const QByteArray& s) {
    if (!AllDigits(s) || s.size() != 9)
        return false;
    const int area = s.left(3).toInt(), group = s.mid(3, 2).toInt(), serial = s.right(4).toInt();
    return area != 0 && area != 666 && area < 900 && group != 0 && serial != 0;
}
bool ValidEIN(const QByteArray& s) {
    static const char* const Unused[] = {"00", "07", "08", "09", "17", "18", "19", "28",
                                         "29", "49", "69", "70", "78", "79", "89"};
    if (!AllDigits(s) || s.size() != 9)
        return false;
    for (const char* u : Unused)
        if (s.startsWith(u))
            return false;
    return true;
}

class TChecker {
public:
    std::vector<TEFW2Problem> Problems;

    void Add(int line, const QByteArray& record, const QString& field, const QString& message) {
        TEFW2Problem p;
        p.Line = line;
        p.Record = QString::fromLatin1(record.left(2));
        if (p.Record == QLatin1String("RW") || p.Record == QLatin1String("RO") ||
            p.Record == QLatin1String("RS"))
            p.Employee = m_employee;
        p.Field = field;
        p.Message = message;
        Problems.push_back(p);
    }
    void SetEmployee(const QByteArray& r, TPos ssn, TPos first, TPos last) {
        m_employee = QStringLiteral("%1 %2 (SSN %3)")
                         .arg(QString::fromLatin1(Field(r, first)).trimmed(),
                              QString::fromLatin1(Field(r, last)).trimmed(),
                              QString::fromLatin1(Field(r, ssn)));
    }

private:
    QString m_employee;
};

void CheckUpperCase(TChecker& c, int line, const QByteArray& r, TPos exempt) {
    for (int k = 0; k < r.size(); ++k) {
        const char ch = r[k];
        const bool inExempt = k + 1 >= exempt.Start && k + 1 < exempt.Start + exempt.Width;
        if (static_cast<unsigned char>(ch) < 0x20 || static_cast<unsigned char>(ch) > 0x7E) {
            c.Add(line, r, QStringLiteral("position %1").arg(k + 1),
                  QStringLiteral("is not a printable ASCII character."));
            return;
        }
        if (!inExempt && ch >= 'a' && ch <= 'z') {
            c.Add(line, r, QStringLiteral("position %1").arg(k + 1),
                  QStringLiteral("holds a lower-case letter; letters must be upper case."));
            return;
        }
    }
}

void CheckMoney(TChecker& c, int line, const QByteArray& r, const TSum* sums, size_t n,
                bool total) {
    for (size_t k = 0; k < n; ++k) {
        const TPos p = total ? sums[k].RT : sums[k].RW;
        if (!AllDigits(Field(r, p)))
            c.Add(line, r, Where(sums[k].Name, p), QStringLiteral("must be digits only."));
    }
}

// The relational edits of one RW record.
void CheckRW(TChecker& c, int line, const QByteArray& r) {
    if (!ValidSSN(Field(r, RW_SSN)))
        c.Add(line, r, Where("social security number", RW_SSN),
              QStringLiteral("is not a valid SSN."));
    const long long ssWages = Cents(Field(r, RW_SSWages)), ssTax = Cents(Field(r, RW_SSTax)),
                    tips = Cents(Field(r, RW_Tips)), med = Cents(Field(r, RW_MedWages)),
                    medTax = Cents(Field(r, RW_MedTax));
    if (ssWages + tips > WageBaseCents)
        c.Add(line, r, Where("social security wages", RW_SSWages),
              QStringLiteral("plus social security tips exceed the 2025 wage base of "
                             "176,100.00."));
    if (ssTax > MaxSSTaxCents)
        c.Add(line, r, Where("social security tax withheld", RW_SSTax),
              QStringLiteral("exceeds the 2025 maximum of 10,918.20."));
    if (ssTax > 0 && ssWages + tips == 0)
        c.Add(line, r, Where("social security tax withheld", RW_SSTax),
              QStringLiteral("is reported without social security wages or tips."));
    else if (std::llabs(ssTax - std::llround(double(ssWages + tips) * 0.062)) > 100)
        c.Add(line, r, Where("social security tax withheld", RW_SSTax),
              QStringLiteral("is not within a dollar of 6.2 % of social security wages and "
                             "tips."));
    if (med < ssWages + tips)
        c.Add(line, r, Where("Medicare wages and tips", RW_MedWages),
              QStringLiteral("are less than social security wages plus social security "
                             "tips."));
    if (medTax > 0 && med == 0)
        c.Add(line, r, Where("Medicare tax withheld", RW_MedTax),
              QStringLiteral("is reported without Medicare wages."));
    else {
        const double expected =
            double(med) * 0.0145 + double(std::max(0LL, med - AdditionalMedicareCents)) * 0.009;
        if (std::llabs(medTax - std::llround(expected)) > 100)
            c.Add(line, r, Where("Medicare tax withheld", RW_MedTax),
                  QStringLiteral("is not within a dollar of 1.45 % of Medicare wages plus "
                                 "0.9 % over 200,000.00."));
    }
}

} // namespace

QString TEFW2Problem::Text() const {
    QString t = QStringLiteral("Record %1 (%2)").arg(Line).arg(Record);
    if (!Employee.isEmpty())
        t += QStringLiteral(", employee ") + Employee;
    if (!Field.isEmpty())
        t += QStringLiteral(", ") + Field;
    return t + QStringLiteral(": ") + Message;
}

std::vector<TEFW2Problem> CheckEFW2(const QByteArray& file, bool whole) {
    TChecker c;
    QList<QByteArray> records;
    qsizetype at = 0;
    while (at < file.size()) {
        const qsizetype end = file.indexOf("\r\n", at);
        const QByteArray r = file.mid(at, end < 0 ? -1 : end - at);
        records << r;
        const int line = int(records.size());
        if (end < 0) {
            c.Add(line, r, {}, QStringLiteral("does not end with CR LF."));
            break;
        }
        if (r.size() != RecordLength)
            c.Add(line, r, {},
                  QStringLiteral("is %1 characters long; every record is 512.").arg(r.size()));
        at = end + 2;
    }
    if (records.isEmpty()) {
        c.Add(0, {}, {}, QStringLiteral("The file is empty."));
        return c.Problems;
    }

    // Record order: RA, then per employer RE, per employee RW [RO] [RS...],
    // RT [RU]; RF last.
    enum class TAfter {
        Start,
        RA,
        RE,
        RW,
        RO,
        RS,
        RT,
        RU,
        RF
    } after = whole || records.first().startsWith("RA") ? TAfter::Start : TAfter::RA;
    long long rt[std::size(RWSums)] = {}, ru[std::size(ROSums)] = {};
    int rwEmployer = 0, roEmployer = 0, rwFile = 0;
    QByteArray lastSSN;
    for (int i = 0; i < records.size(); ++i) {
        const QByteArray& r = records[i];
        const int line = i + 1;
        if (r.size() != RecordLength)
            continue;
        const QByteArray id = r.left(2);
        const auto order = [&](std::initializer_list<TAfter> allowed, TAfter next) {
            bool ok = false;
            for (TAfter a : allowed)
                ok = ok || a == after;
            if (!ok)
                c.Add(line, r, {}, QStringLiteral("is out of order."));
            after = next;
        };
        if (id == "RA") {
            order({TAfter::Start}, TAfter::RA);
            CheckUpperCase(c, line, r, RA_Email);
            if (!ValidEIN(Field(r, RA_EIN)))
                c.Add(line, r, Where("submitter EIN", RA_EIN),
                      QStringLiteral("is not a valid EIN."));
        } else if (id == "RE") {
            order({TAfter::RA, TAfter::RT, TAfter::RU}, TAfter::RE);
            CheckUpperCase(c, line, r, RE_Email);
            if (Field(r, RE_Year) != "2025")
                c.Add(line, r, Where("tax year", RE_Year), QStringLiteral("must be 2025."));
            if (!ValidEIN(Field(r, RE_EIN)))
                c.Add(line, r, Where("employer EIN", RE_EIN),
                      QStringLiteral("is not a valid EIN."));
            std::fill(std::begin(rt), std::end(rt), 0);
            std::fill(std::begin(ru), std::end(ru), 0);
            rwEmployer = roEmployer = 0;
        } else if (id == "RW") {
            order({TAfter::RE, TAfter::RW, TAfter::RO, TAfter::RS}, TAfter::RW);
            c.SetEmployee(r, RW_SSN, RW_First, RW_Last);
            lastSSN = Field(r, RW_SSN);
            CheckUpperCase(c, line, r, {0, 0});
            CheckMoney(c, line, r, RWSums, std::size(RWSums), false);
            CheckRW(c, line, r);
            for (size_t k = 0; k < std::size(RWSums); ++k)
                rt[k] += Cents(Field(r, RWSums[k].RW));
            ++rwEmployer;
            ++rwFile;
        } else if (id == "RO") {
            order({TAfter::RW}, TAfter::RO);
            CheckUpperCase(c, line, r, {0, 0});
            CheckMoney(c, line, r, ROSums, std::size(ROSums), false);
            for (size_t k = 0; k < std::size(ROSums); ++k)
                ru[k] += Cents(Field(r, ROSums[k].RW));
            ++roEmployer;
        } else if (id == "RS") {
            order({TAfter::RW, TAfter::RO, TAfter::RS}, TAfter::RS);
            CheckUpperCase(c, line, r, {0, 0});
            if (Field(r, RS_SSN) != lastSSN)
                c.Add(line, r, Where("social security number", RS_SSN),
                      QStringLiteral("is not the SSN of the RW record before it."));
        } else if (id == "RT") {
            order({TAfter::RW, TAfter::RO, TAfter::RS}, TAfter::RT);
            CheckMoney(c, line, r, RWSums, std::size(RWSums), true);
            if (Cents(Field(r, RT_Count)) != rwEmployer || !AllDigits(Field(r, RT_Count)))
                c.Add(
                    line, r, Where("number of RW records", RT_Count),
                    QStringLiteral("must be %1, the RW records of this employer.").arg(rwEmployer));
            for (size_t k = 0; k < std::size(RWSums); ++k)
                if (Cents(Field(r, RWSums[k].RT)) != rt[k])
                    c.Add(line, r, Where(RWSums[k].Name, RWSums[k].RT),
                          QStringLiteral("must be %1, the sum of the RW records.")
                              .arg(QString::number(double(rt[k]) / 100.0, 'f', 2)));
        } else if (id == "RU") {
            order({TAfter::RT}, TAfter::RU);
            CheckMoney(c, line, r, ROSums, std::size(ROSums), true);
            if (Cents(Field(r, RU_Count)) != roEmployer || !AllDigits(Field(r, RU_Count)))
                c.Add(
                    line, r, Where("number of RO records", RU_Count),
                    QStringLiteral("must be %1, the RO records of this employer.").arg(roEmployer));
            for (size_t k = 0; k < std::size(ROSums); ++k)
                if (Cents(Field(r, ROSums[k].RT)) != ru[k])
                    c.Add(line, r, Where(ROSums[k].Name, ROSums[k].RT),
                          QStringLiteral("must be %1, the sum of the RO records.")
                              .arg(QString::number(double(ru[k]) / 100.0, 'f', 2)));
        } else if (id == "RF") {
            order({TAfter::RT, TAfter::RU}, TAfter::RF);
            if (!AllDigits(Field(r, RF_Count)))
                c.Add(line, r, Where("number of RW records", RF_Count),
                      QStringLiteral("must be digits only."));
            else if (whole && Cents(Field(r, RF_Count)) != rwFile)
                c.Add(line, r, Where("number of RW records", RF_Count),
                      QStringLiteral("must be %1, the RW records of the file.").arg(rwFile));
        } else {
            c.Add(line, r, {}, QStringLiteral("has an unknown record identifier."));
        }
        if (i > 0 && records[i - 1].startsWith("RT") && id != "RU" && roEmployer > 0)
            c.Add(line - 1, records[i - 1], {},
                  QStringLiteral("is not followed by the RU record that totals the RO records."));
    }
    if (whole && after != TAfter::RF)
        c.Add(int(records.size()), records.last(), {},
              QStringLiteral("The file does not end with an RF record."));
    if (after == TAfter::RT && roEmployer > 0)
        c.Add(int(records.size()), records.last(), {},
              QStringLiteral("is not followed by the RU record that totals the RO records."));
    return c.Problems;
}
