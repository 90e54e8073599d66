#include "efile/EFW2Writer.h"

#include "common/DateText.h"
#include "common/Exceptions.h"
#include "common/Rounding.h"
#include "common/StateTable.h"
#include "common/TextRules.h"
#include "efile/EFW2Text.h"
#include "forms/FormW3.h"
#include "model/TCompanyRec.h"
#include "model/TEmployeeRec.h"
#include "storage/TFrmDataModule.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// Positions (1-based) and widths of the writer's fields, from Publication
// 42-007, Specifications for Filing Forms W-2 Electronically (EFW2), tax year
// 2025, Social Security Administration, section 4 (record layouts RA, RE,
// RW, RO, RT, RU, RF). The checker reads the file with its own table.

// The RW money fields and their RT totals (RW 11 digits, RT 15).
struct TMoneyField {
    const char* What;
    int RW, RT;
    double (*Amount)(const TFormW2&);
};
#define BOX(n) [](const TFormW2& w) { return w.Box[n]; }
#define CODE(c) [](const TFormW2& w) { return w.Box12Total(QStringLiteral(c)); }
#define ZERO [](const TFormW2&) { return 0.0; }
const TMoneyField RWMoney[] = {
    {"box 1", 188, 10, BOX(1)},
    {"box 2", 199, 25, BOX(2)},
    {"box 3", 210, 40, BOX(3)},
    {"box 4", 221, 55, BOX(4)},
    {"box 5", 232, 70, BOX(5)},
    {"box 6", 243, 85, BOX(6)},
    {"box 7", 254, 100, BOX(7)},
    {"box 10", 276, 130, BOX(10)},
    {"box 12 code D", 287, 145, CODE("D")},
    {"box 12 code E", 298, 160, CODE("E")},
    {"box 12 code F", 309, 175, CODE("F")},
    {"box 12 code G", 320, 190, CODE("G")},
    {"box 12 code H", 331, 205, CODE("H")},
    // Box 11 stays empty on every W-2, so both nonqualified-plan fields are
    // zeros.
    {"box 11", 353, 235, ZERO},
    {"box 12 code W", 364, 250, CODE("W")},
    {"box 11", 375, 265, ZERO},
    {"box 12 code Q", 386, 280, CODE("Q")},
    {"box 12 code C", 408, 310, CODE("C")},
    {"box 12 code V", 419, 340, CODE("V")},
    {"box 12 code Y", 430, 355, CODE("Y")},
    {"box 12 code AA", 441, 370, CODE("AA")},
    {"box 12 code BB", 452, 385, CODE("BB")},
    {"box 12 code DD", 463, 295, CODE("DD")},
    {"box 12 code FF", 474, 400, CODE("FF")},
};
// The RO money fields and their RU totals (RO 11 digits, RU 15).
const TMoneyField ROMoney[] = {
    {"box 8", 12, 10, BOX(8)},
    {"box 12 codes A and B", 23, 25,
     [](const TFormW2& w) {
         return w.Box12Total(QStringLiteral("A")) + w.Box12Total(QStringLiteral("B"));
     }},
    {"box 12 code R", 34, 40, CODE("R")},
    {"box 12 code S", 45, 55, CODE("S")},
    {"box 12 code T", 56, 70, CODE("T")},
    {"box 12 code M", 67, 85, CODE("M")},
    {"box 12 code N", 78, 100, CODE("N")},
    {"box 12 code Z", 89, 115, CODE("Z")},
    {"box 12 code EE", 111, 145, CODE("EE")},
    {"box 12 code GG", 122, 160, CODE("GG")},
    {"box 12 code HH", 133, 175, CODE("HH")},
};
#undef BOX
#undef CODE
#undef ZERO
constexpr int RWMoneyWidth = 11, RTMoneyWidth = 15;
constexpr int RTCountPos = 3, RTCountWidth = 7, RTThirdPartyTaxPos = 325;
constexpr int RUCountPos = 3, RUCountWidth = 7;
constexpr int RFCountPos = 8, RFCountWidth = 9;

// RS: the SSA's state record, with the numeric state codes of the
// publication's appendix (the FIPS codes), in the order of the program's
// state table.
struct TStateNumber {
    const char* Postal;
    const char* Numeric;
};
const TStateNumber StateNumbers[] = {
    {"AK", "02"}, {"AL", "01"}, {"AR", "05"}, {"AZ", "04"}, {"CA", "06"}, {"CO", "08"},
    {"CT", "09"}, {"DC", "11"}, {"DE", "10"}, {"FL", "12"}, {"GA", "13"}, {"GU", "66"},
    {"HI", "15"}, {"IA", "19"}, {"ID", "16"}, {"IL", "17"}, {"IN", "18"}, {"KS", "20"},
    {"KY", "21"}, {"LA", "22"}, {"MA", "25"}, {"MD", "24"}, {"ME", "23"}, {"MI", "26"},
    {"MN", "27"}, {"MO", "29"}, {"MS", "28"}, {"MT", "30"}, {"NC", "37"}, {"ND", "38"},
    {"NE", "31"}, {"NH", "33"}, {"NJ", "34"}, {"NM", "35"}, {"NV", "32"}, {"NY", "36"},
    {"OH", "39"}, {"OK", "40"}, {"OR", "41"}, {"PA", "42"}, {"PR", "72"}, {"RI", "44"},
    {"SC", "45"}, {"SD", "46"}, {"TN", "47"}, {"TX", "48"}, {"UT", "49"}, {"VA", "51"},
    {"VI", "78"}, {"VT", "50"}, {"WA", "53"}, {"WI", "55"}, {"WV", "54"}, {"WY", "56"},
};
QString StateNumeric(const QString& postal) {
    for (const TStateNumber& s : StateNumbers)
        if (postal.compare(QLatin1String(s.Postal), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(s.Numeric);
    return {};
}

QString ZipFive(const QString& zip) {
    return zip.trimmed().left(5);
}
QString ZipExtension(const QString& zip) {
    const QString z = zip.trimmed();
    return z.size() == 10 ? z.right(4) : QString();
}

} // namespace

// The employee's name and address fields, the same in RW and RS; `at` is
// where the SSN starts.
void PutEFW2Employee(TEFW2Record& r, int at, const TEFW2Employee& e) {
    const TFormW2& w = e.W2;
    const QString who = QStringLiteral("Employee %1 %2").arg(w.EmployeeNum).arg(w.Name());
    const auto text = [&](const QString& t, const char* field) {
        return EFW2Ascii(t.trimmed(), QStringLiteral("%1, %2").arg(who, QLatin1String(field)));
    };
    r.Put(at, 9, EFW2Digits(w.SSN));
    r.Put(at + 9, 15, text(w.FirstName, "first name"));
    r.Put(at + 24, 15, text(w.MiddleName, "middle name"));
    r.Put(at + 39, 20, text(w.LastName, "last name"));
    r.Put(at + 59, 4, text(w.Suffix, "suffix"));
    r.Put(at + 85, 22, text(w.Address, "address"));
    r.Put(at + 107, 22, text(e.City, "city"));
    r.Put(at + 129, 2, text(e.State, "state"));
    r.Put(at + 131, 5, ZipFive(e.ZipCode));
    r.Put(at + 136, 4, ZipExtension(e.ZipCode));
}

namespace {

QByteArray RARecord(const TSubmitter& s) {
    TEFW2Record r("RA");
    const auto text = [](const QString& t, const char* field) {
        return EFW2Ascii(t.trimmed(), QStringLiteral("Submitter, %1").arg(QLatin1String(field)));
    };
    r.Put(3, 9, EFW2Digits(s.EIN));
    r.Put(12, 8, text(s.UserID, "BSO User ID"));
    const bool resubmitted = s.Resubmitted();
    r.Put(29, 1, resubmitted ? QStringLiteral("1") : QStringLiteral("0"));
    if (resubmitted)
        r.Put(30, 6, text(s.ResubID, "wage file identifier"));
    r.Put(36, 2, QStringLiteral("98"));
    r.Put(38, 57, text(s.CompanyName, "company name"));
    r.Put(95, 22, text(s.LocationAddr, "location address"));
    r.Put(117, 22, text(s.DeliveryAddr, "delivery address"));
    r.Put(139, 22, text(s.City, "city"));
    r.Put(161, 2, text(s.StateCode, "state"));
    r.Put(163, 5, EFW2Digits(s.ZipCode));
    r.Put(168, 4, EFW2Digits(s.ZipCodeExt));
    r.Put(177, 23, text(s.ForeignState, "foreign state or province"));
    r.Put(200, 15, text(s.ForeignZip, "foreign postal code"));
    r.Put(215, 2, text(s.CountryCode, "country code"));
    r.Put(217, 57, text(s.SubmitName, "submitter name"));
    r.Put(274, 22, text(s.SubmitAddr1, "submitter location address"));
    r.Put(296, 22, text(s.SubmitAddr2, "submitter delivery address"));
    r.Put(318, 22, text(s.SubmitCity, "submitter city"));
    r.Put(340, 2, text(s.SubmitState, "submitter state"));
    r.Put(342, 5, EFW2Digits(s.SubmitZip));
    r.Put(347, 4, EFW2Digits(s.SubmitZipExt));
    r.Put(356, 23, text(s.SubmitFSP, "submitter foreign state or province"));
    r.Put(379, 15, text(s.SubmitFPC, "submitter foreign postal code"));
    r.Put(394, 2, text(s.SubmitCC, "submitter country code"));
    r.Put(396, 27, text(s.ContactName, "contact name"));
    r.Put(423, 15, EFW2Digits(s.ContactPhone));
    r.Put(438, 5, EFW2Digits(s.ContactExt));
    // The e-mail address keeps its letter case; it must still be ASCII.
    const QString email = s.ContactEmail.trimmed();
    if (EFW2Ascii(email, QStringLiteral("Submitter, contact e-mail address")).size() !=
        email.size())
        throw EFieldException(
            QStringLiteral("Submitter, contact e-mail address: plain ASCII only."));
    r.Put(446, 40, email);
    r.Put(489, 10, EFW2Digits(s.ContactFax));
    r.Put(500, 1, text(s.PreparerCode, "preparer code"));
    return r.Bytes();
}

// The first checked box of the W-3 marks first..last gives its letter.
QString FirstMark(const TCompanyRec& co, int first, const char* letters) {
    for (int k = first; letters[k - first]; ++k)
        if (co.get(Co::FW3ChkMark[k]))
            return QString(QLatin1Char(letters[k - first]));
    return {};
}

QByteArray RERecord(const TCompanyRec& co) {
    TEFW2Record r("RE");
    const auto text = [](const QString& t, const char* field) {
        return EFW2Ascii(t.trimmed(), QStringLiteral("Company, %1").arg(QLatin1String(field)));
    };
    r.Put(3, 4, QStringLiteral("2025"));
    r.Put(8, 9, EFW2Digits(co.get(Co::FederalID)));
    const bool terminating =
        IsValidDate(co.get(Co::F941EndDate).trimmed()) || co.get(Co::F940Type[4]);
    r.Put(26, 1, terminating ? QStringLiteral("1") : QStringLiteral("0"));
    r.Put(27, 4, text(co.get(Co::FW3EstNumber), "establishment number"));
    r.Put(31, 9, EFW2Digits(co.get(Co::FW3OtherID)));
    r.Put(40, 57, text(co.get(Co::Name), "name"));
    if (!IsBlank(co.get(Co::SuiteNum)))
        r.Put(97, 22, QStringLiteral("SUITE  ") + text(co.get(Co::SuiteNum), "suite number"));
    r.Put(119, 22, text(co.get(Co::Address), "address"));
    r.Put(141, 22, text(co.get(Co::City), "city"));
    // One address: the U.S. fields or the foreign ones, never both.
    if (co.get(Co::ForeignAdr)) {
        r.Put(179, 23, text(co.get(Co::ForeignProvCo), "foreign state or province"));
        r.Put(202, 15, text(co.get(Co::ForeignZipCode), "foreign postal code"));
        r.Put(217, 2, text(co.get(Co::ForeignCountry), "country code"));
    } else {
        r.Put(163, 2, text(co.get(Co::State), "state"));
        r.Put(165, 5, ZipFive(co.get(Co::ZipCode)));
        r.Put(170, 4, ZipExtension(co.get(Co::ZipCode)));
    }
    r.Put(174, 1, FirstMark(co, W3EmployerFirst, "NTSYF"));
    r.Put(219, 1, FirstMark(co, W3PayerFirst, "RMAFXHQ"));
    r.Put(221, 1,
          co.get(Co::FW3ChkMark[W3SickPayMark]) ? QStringLiteral("1") : QStringLiteral("0"));
    r.Put(222, 27, text(co.get(Co::FW3Contact), "W-3 contact"));
    r.Put(249, 15, EFW2Digits(co.get(Co::PhoneNumber)));
    r.Put(269, 10, EFW2Digits(co.get(Co::FaxNumber)));
    const QString email = co.get(Co::EmailAddress).trimmed();
    if (EFW2Ascii(email, QStringLiteral("Company, e-mail address")).size() != email.size())
        throw EFieldException(QStringLiteral("Company, e-mail address: plain ASCII only."));
    r.Put(279, 40, email);
    return r.Bytes();
}

QString Flag(bool on) {
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

bool NeedsRO(const TFormW2& w) {
    for (const TMoneyField& f : ROMoney)
        if (EFW2CentsOf(f.Amount(w)) > 0)
            return true;
    return false;
}

// One RS record for a state line of boxes 15 to 17.
QByteArray RSRecord(const TEFW2Employee& e, const TW2StateLine& line) {
    TEFW2Record r("RS");
    const QString who = QStringLiteral("Employee %1 %2").arg(e.W2.EmployeeNum).arg(e.W2.Name());
    const QString numeric = StateNumeric(line.State.trimmed());
    r.Put(3, 2, numeric);
    PutEFW2Employee(r, 10, e);
    r.Put(248, 20, EFW2Ascii(line.StateID.trimmed(), who + QStringLiteral(", state ID number")));
    r.Put(274, 2, numeric);
    r.Put(276, 11, EFW2Money(line.StateWages, 11, who + QStringLiteral(", box 16")));
    r.Put(287, 10, EFW2Money(line.StateTax, 10, who + QStringLiteral(", box 17")));
    return r.Bytes();
}

} // namespace

QByteArray TEFW2Content::FileBytes() const {
    QByteArray bytes;
    bytes.reserve(Records.size() * (EFW2RecordLength + 2));
    for (const QByteArray& r : Records)
        bytes += r + "\r\n";
    return bytes;
}

std::vector<TEFW2Employee> CollectEFW2Employees(TFrmDataModule& dm, bool newJerseyWorkers) {
    std::vector<TEFW2Employee> list;
    TRecordSet& rs = dm.RSEmployee;
    if (!rs.Active())
        return list;
    rs.RootRec();
    for (int n = rs.RecordCount(); n > 0; --n) {
        rs.NextRec();
        TEFW2Employee e;
        const TEmployeeRec& r = dm.Employee;
        e.W2 = FillW2(r, dm.Company, rs.CurrentRecord());
        e.WorksInNewJersey = WorksInNewJersey(r);
        e.StateEarning = RoundValue(r.get(Emp::StateEarning.ytd()), 2);
        if (!e.W2.GetsW2() && !(newJerseyWorkers && e.WorksInNewJersey && e.StateEarning > 0))
            continue;
        e.City = r.get(Emp::City);
        e.State = r.get(Emp::State);
        e.ZipCode = r.get(Emp::ZipCode);
        e.StateTax = RoundValue(r.get(Emp::StateTax.ytd()), 2);
        e.DisbEarnings = RoundValue(r.get(Emp::DisbEarnings.ytd()), 2);
        e.UnempTax = RoundValue(r.get(Emp::UnempTax.ytd()), 2);
        e.DisbTax = RoundValue(r.get(Emp::DisbTax.ytd()), 2);
        e.Plan401k = RoundValue(r.get(Emp::Plan401k.ytd()), 2);
        e.Plan403b = RoundValue(r.get(Emp::Plan403b.ytd()), 2);
        e.Plan408k6 = RoundValue(r.get(Emp::Plan408k6.ytd()), 2);
        e.Plan457b = RoundValue(r.get(Emp::Plan457b.ytd()), 2);
        e.IRASimple = RoundValue(r.get(Emp::IRASimple.ytd()), 2);
        list.push_back(std::move(e));
    }
    rs.PopRec();
    return list;
}

void CheckEFW2Company(const TCompanyRec& co) {
    const auto require = [&](StrField f, const char* what) {
        if (IsBlank(co.get(f)))
            throw EFieldException(QStringLiteral("The company's %1 is required for the EFW2 file.")
                                      .arg(QLatin1String(what)));
    };
    require(Co::Name, "name");
    require(Co::Address, "delivery address");
    require(Co::City, "city");
    if (co.get(Co::ForeignAdr))
        return;
    require(Co::State, "state");
    const QString zip = co.get(Co::ZipCode).trimmed();
    if (EFW2Digits(zip.left(5)).size() != 5)
        throw EFieldException(
            QStringLiteral("The company's ZIP code must be 5 digits for the EFW2 file."));
}

TEFW2Content BuildEFW2(const TSubmitter& submitter, const TCompanyRec& co,
                       const std::vector<TEFW2Employee>& employees, const TEFW2Run& run) {
    if (employees.empty())
        throw ENoEmployeesException(
            QStringLiteral("This client file does not have any valid W-2 employees."));
    CheckEFW2Company(co);
    for (const TEFW2Employee& e : employees)
        if (const std::optional<QString> p = NegativeBoxProblem(e.W2))
            throw EFieldException(*p);

    TEFW2Content c;
    if (!run.ExcludeSubmitter)
        c.Records << RARecord(submitter);
    c.Records << RERecord(co);

    long long rt[std::size(RWMoney)] = {};
    long long ru[std::size(ROMoney)] = {};
    int roCount = 0;
    for (const TEFW2Employee& e : employees) {
        const TFormW2& w = e.W2;
        const QString who = QStringLiteral("Employee %1 %2").arg(w.EmployeeNum).arg(w.Name());
        TEFW2Record r("RW");
        PutEFW2Employee(r, 3, e);
        for (size_t k = 0; k < std::size(RWMoney); ++k) {
            const long long cents = EFW2CentsOf(RWMoney[k].Amount(w));
            r.Put(RWMoney[k].RW, RWMoneyWidth,
                  EFW2Cents(cents, RWMoneyWidth,
                            QStringLiteral("%1, %2").arg(who, QLatin1String(RWMoney[k].What))));
            rt[k] += cents;
        }
        r.Put(486, 1, Flag(w.Statutory));
        r.Put(488, 1, Flag(w.RetirementPlan));
        r.Put(489, 1, Flag(w.ThirdPartySickPay));
        c.Records << r.Bytes();
        ++c.RWCount;

        if (NeedsRO(w)) {
            TEFW2Record o("RO");
            for (size_t k = 0; k < std::size(ROMoney); ++k) {
                const long long cents = EFW2CentsOf(ROMoney[k].Amount(w));
                o.Put(ROMoney[k].RW, RWMoneyWidth,
                      EFW2Cents(cents, RWMoneyWidth,
                                QStringLiteral("%1, %2").arg(who, QLatin1String(ROMoney[k].What))));
                ru[k] += cents;
            }
            c.Records << o.Bytes();
            ++roCount;
        }
        if (run.AfterEmployee)
            c.Records += run.AfterEmployee(e);
        if (run.StateRecords)
            for (const TW2StateLine& line : w.State)
                if (!IsBlank(line.State) && (line.StateWages != 0 || line.StateTax != 0))
                    c.Records << RSRecord(e, line);
    }

    TEFW2Record t("RT");
    t.Put(RTCountPos, RTCountWidth, PadZeros(QString::number(c.RWCount), RTCountWidth));
    for (size_t k = 0; k < std::size(RWMoney); ++k)
        t.Put(RWMoney[k].RT, RTMoneyWidth,
              EFW2Cents(rt[k], RTMoneyWidth,
                        QStringLiteral("Total of %1").arg(QLatin1String(RWMoney[k].What))));
    t.Put(RTThirdPartyTaxPos, RTMoneyWidth,
          EFW2Money(co.get(Co::FW3Box14), RTMoneyWidth, QStringLiteral("Form W-3 box 14")));
    c.Records << t.Bytes();

    if (roCount > 0) {
        TEFW2Record u("RU");
        u.Put(RUCountPos, RUCountWidth, PadZeros(QString::number(roCount), RUCountWidth));
        for (size_t k = 0; k < std::size(ROMoney); ++k)
            u.Put(ROMoney[k].RT, RTMoneyWidth,
                  EFW2Cents(ru[k], RTMoneyWidth,
                            QStringLiteral("Total of %1").arg(QLatin1String(ROMoney[k].What))));
        c.Records << u.Bytes();
    }

    if (!run.ExcludeFinal) {
        TEFW2Record f("RF");
        const int count = run.FinalCount >= 0 ? run.FinalCount : c.RWCount;
        f.Put(RFCountPos, RFCountWidth, PadZeros(QString::number(count), RFCountWidth));
        c.Records << f.Bytes();
    }
    return c;
}

TEFW2Sink& EFW2Sink() {
    static TEFW2Sink sink = [](QIODevice& device, const QByteArray& bytes) {
        return device.write(bytes);
    };
    return sink;
}

void WriteEFW2File(const QString& path, const QByteArray& bytes) {
    QFile old(path);
    // Only the owner, group and other bits are the file's: the "User" bits
    // say what this user may do (everything, for root), and setting them
    // back would make the kept file writable.
    constexpr QFileDevice::Permissions FileBits =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
        QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
        QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    const QFileDevice::Permissions before =
        old.exists() ? old.permissions() & FileBits : QFileDevice::Permissions{};
    if (old.exists())
        old.setPermissions(before | QFileDevice::WriteOwner | QFileDevice::WriteUser);
    QSaveFile file(path);
    QString error;
    if (!file.open(QIODevice::WriteOnly))
        error = file.errorString();
    else if (EFW2Sink()(file, bytes) != bytes.size())
        error = file.errorString();
    if (error.isEmpty() && !file.commit())
        error = file.errorString();
    if (!error.isEmpty()) {
        file.cancelWriting();
        if (old.exists())
            old.setPermissions(before);
        throw EInOutError(QStringLiteral("The EFW2 file %1 could not be written, and the "
                                         "earlier file (if any) was kept: %2")
                              .arg(QDir::toNativeSeparators(path), error));
    }
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadUser |
                                    QFileDevice::ReadGroup | QFileDevice::ReadOther);
}
