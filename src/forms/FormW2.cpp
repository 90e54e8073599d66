#include "forms/FormW2.h"

#include "common/Rounding.h"
#include "common/TextRules.h"
#include "model/CompanyRules.h"
#include "model/TCompanyRec.h"
#include "model/TEmployeeRec.h"
#include "storage/TFrmDataModule.h"

#include <QJsonArray>

#include <algorithm>

namespace {

constexpr StrField Box12CodeField[] = {Emp::FW2Box12Code1, Emp::FW2Box12Code2, Emp::FW2Box12Code3,
                                       Emp::FW2Box12Code4};
constexpr F64Field Box12AmtField[] = {Emp::FW2Box12Amt1, Emp::FW2Box12Amt2, Emp::FW2Box12Amt3,
                                      Emp::FW2Box12Amt4};
constexpr BoolField Box13Field[] = {Emp::FW2Box13Chk1, Emp::FW2Box13Chk2, Emp::FW2Box13Chk3};
constexpr StrField Box14DescField[] = {Emp::FW2Box14Desc1, Emp::FW2Box14Desc2, Emp::FW2Box14Desc3};
constexpr F64Field Box14AmtField[] = {Emp::FW2Box14Amt1, Emp::FW2Box14Amt2, Emp::FW2Box14Amt3};

const char Letters[] = "abcd";

double Cents(double v) {
    return RoundValue(v, 2);
}

} // namespace

const std::vector<TBox12Code>& Box12Codes() {
    static const std::vector<TBox12Code> codes = {
        {"A", "Uncollected social security or RRTA tax on tips"},
        {"B", "Uncollected Medicare tax on tips"},
        {"C", "Taxable cost of group-term life insurance over $50,000"},
        {"D", "Elective deferrals under a section 401(k)  cash or deferred arrangement (plan). "
              "(Including a SIMPLE 401(k) arrangement)"},
        {"E", "Elective deferrals under a section 403(b) salary reduction agreement"},
        {"F", "Elective deferrals under a section 408(k)(6) salary reduction SEP"},
        {"G", "Elective deferrals and employer contributions (including nonelective deferrals) to "
              "any govt./non-govt. sec. 457(b) deferred compensation plan"},
        {"H", "Elective deferrals under section 501(c)(18)(D) tax-exempt organization plan"},
        {"J", "Nontaxable sick pay"},
        {"K", "20% excise tax on excess golden parachute payments"},
        {"L", "Substantiated employee business expense reimbursements"},
        {"M", "Uncollected social security or RRTA tax on taxable cost of group-term life "
              "insurance over $50,000 (for former employees)"},
        {"N", "Uncollected Medicare tax on taxable cost of group-term life insurance over "
              "$50,000 (for former employees)"},
        {"P", "Excludable moving expense reimbursements paid directly to a member of the U.S. "
              "Armed Forces"},
        {"Q", "Nontaxable combat pay"},
        {"R", "Employer contributions to an Archer MSA"},
        {"S", "Employee salary reduction contributions under a section 408(p) SIMPLE plan"},
        {"T", "Adoption benefits"},
        {"V", "Income from the exercise of nonstatutory stock option(s)"},
        {"W", "Employer contributions to a health savings account (HSA)"},
        {"Y", "Deferrals under a section 409A nonqualified deferred compensation plan"},
        {"Z", "Income under a nonqualified deferred compensation plan that fails to satisfy "
              "section 409A"},
        {"AA", "Designated Roth contributions under a section 401(k) plan"},
        {"BB", "Designated Roth contributions under a  section 403(b) plan"},
        {"DD", "Cost of employer-sponsored health coverage"},
        {"EE", "Designated Roth Contributions under a government section 457(b) plan"},
        {"FF", "Permitted benefits under a qualified small employer health reimbursement "
               "arrangement"},
        {"GG", "Income from qualified equity grants under section 83(i)"},
        {"HH", "Aggregate deferrals under setion 83(i) elections as of the close of the calendar "
               "year"},
        {"II", "Medicaid waiver payments excluded from gross income under Notice 2014-7"},
    };
    return codes;
}

bool IsBox12Code(const QString& code) {
    const QString c = code.trimmed();
    return std::any_of(Box12Codes().begin(), Box12Codes().end(), [&c](const TBox12Code& b) {
        return c.compare(QLatin1String(b.Code), Qt::CaseInsensitive) == 0;
    });
}

bool IsDeferralCode(const QString& code) {
    static const QStringList deferrals = {
        QStringLiteral("D"),  QStringLiteral("E"), QStringLiteral("F"), QStringLiteral("G"),
        QStringLiteral("H"),  QStringLiteral("S"), QStringLiteral("Y"), QStringLiteral("AA"),
        QStringLiteral("BB"), QStringLiteral("EE")};
    return IndexInList(code.trimmed(), deferrals) > 0;
}

TW2Entries ReadW2Entries(const TEmployeeRec& e) {
    TW2Entries w;
    w.CtrlNum = e.get(Emp::FW2CtrlNum);
    for (size_t i = 0; i < 4; ++i) {
        w.Box12Code[i] = e.get(Box12CodeField[i]);
        w.Box12Amt[i] = e.get(Box12AmtField[i]);
    }
    for (size_t i = 0; i < 3; ++i) {
        w.Box13[i] = e.get(Box13Field[i]);
        w.Box14Desc[i] = e.get(Box14DescField[i]);
        w.Box14Amt[i] = e.get(Box14AmtField[i]);
    }
    w.Box15Text = e.get(Emp::FW2Box15Text);
    w.StateID2 = e.get(Emp::FW2StateID2);
    w.Box16Amt = e.get(Emp::FW2Box16Amt);
    w.Box17Amt = e.get(Emp::FW2Box17Amt);
    w.Box18Amt = e.get(Emp::FW2Box18Amt);
    w.Box19Amt = e.get(Emp::FW2Box19Amt);
    w.Box20Text = e.get(Emp::FW2Box20Text);
    return w;
}

void WriteW2Entries(const TW2Entries& w, TEmployeeRec& e) {
    e.set(Emp::FW2CtrlNum, w.CtrlNum);
    for (size_t i = 0; i < 4; ++i) {
        e.set(Box12CodeField[i], w.Box12Code[i]);
        e.set(Box12AmtField[i], w.Box12Amt[i]);
    }
    for (size_t i = 0; i < 3; ++i) {
        e.set(Box13Field[i], w.Box13[i]);
        e.set(Box14DescField[i], w.Box14Desc[i]);
        e.set(Box14AmtField[i], w.Box14Amt[i]);
    }
    e.set(Emp::FW2Box15Text, w.Box15Text);
    e.set(Emp::FW2StateID2, w.StateID2);
    e.set(Emp::FW2Box16Amt, w.Box16Amt);
    e.set(Emp::FW2Box17Amt, w.Box17Amt);
    e.set(Emp::FW2Box18Amt, w.Box18Amt);
    e.set(Emp::FW2Box19Amt, w.Box19Amt);
    e.set(Emp::FW2Box20Text, w.Box20Text);
}

bool PlaceBox12Code(TW2Entries& w, const QString& code, double amount) {
    std::optional<size_t> line;
    for (size_t i = 0; i < 4 && !line; ++i)
        if (w.Box12Code[i].trimmed().compare(code, Qt::CaseInsensitive) == 0)
            line = i;
    for (size_t i = 0; i < 4 && !line; ++i)
        if (IsBlank(w.Box12Code[i]))
            line = i;
    if (!line)
        return false;
    w.Box12Code[*line] = code;
    w.Box12Amt[*line] = amount;
    return true;
}

std::optional<TW2Problem> CheckW2Entries(const TW2Entries& w) {
    const auto box12 = [](int i, const char* what) {
        return QStringLiteral("Box 12%1 %2.").arg(QLatin1Char(Letters[i])).arg(QLatin1String(what));
    };
    for (int i = 0; i < 4; ++i)
        if (!IsBlank(w.Box12Code[size_t(i)]) && !IsBox12Code(w.Box12Code[size_t(i)]))
            return TW2Problem{TW2Field::Box12Code, i, box12(i, "code is invalid")};
    for (int i = 0; i < 4; ++i)
        if (IsBlank(w.Box12Code[size_t(i)]) && w.Box12Amt[size_t(i)] > 0)
            return TW2Problem{TW2Field::Box12Code, i, box12(i, "code is missing")};
    for (int i = 0; i < 4; ++i)
        if (!IsBlank(w.Box12Code[size_t(i)]) && w.Box12Amt[size_t(i)] == 0)
            return TW2Problem{TW2Field::Box12Amount, i, box12(i, "amount is missing")};
    for (int i = 0; i < 3; ++i)
        if (IsBlank(w.Box14Desc[size_t(i)]) && w.Box14Amt[size_t(i)] > 0)
            return TW2Problem{TW2Field::Box14Desc, i,
                              QStringLiteral("Box 14 description %1 is missing.").arg(i + 1)};
    for (int i = 0; i < 3; ++i)
        if (!IsBlank(w.Box14Desc[size_t(i)]) && w.Box14Amt[size_t(i)] == 0)
            return TW2Problem{TW2Field::Box14Amount, i,
                              QStringLiteral("Box 14 amount %1 is missing.").arg(i + 1)};
    return std::nullopt;
}

bool TW2Code::Prints() const {
    return !IsBlank(Code) && Cents(Amount) != 0;
}

bool TW2Other::Prints() const {
    return !IsBlank(Description) && Cents(Amount) != 0;
}

bool TW2StateLine::Empty() const {
    return IsBlank(State) && IsBlank(StateID) && IsBlank(Locality) && Cents(StateWages) == 0 &&
           Cents(StateTax) == 0 && Cents(LocalWages) == 0 && Cents(LocalTax) == 0;
}

bool TFormW2::GetsW2() const {
    for (int b = 1; b <= 7; ++b)
        if (Cents(Box[size_t(b)]) != 0)
            return true;
    return false;
}

double TFormW2::Box12Total(const QString& code) const {
    double sum = 0;
    for (const TW2Code& c : Box12)
        if (c.Prints() && c.Code.compare(code, Qt::CaseInsensitive) == 0)
            sum += c.Amount;
    return Cents(sum);
}

QString TFormW2::Name() const {
    return (FirstName.trimmed() + QLatin1Char(' ') + LastName.trimmed()).trimmed();
}

TFormW2 FillW2(const TEmployeeRec& e, const TCompanyRec& co, int record) {
    const auto ytd = [&e](AccumField a) { return e.get(a.ytd()); };
    TFormW2 w;
    w.Record = record;
    w.EmployeeNum = e.get(Emp::EmployeeNum);
    w.SSN = e.get(Emp::SocSecNum);
    w.EIN = co.get(Co::FederalID);
    w.FirstName = e.get(Emp::FirstName);
    w.MiddleName = e.get(Emp::MiddleName);
    w.MiddleInitial = e.get(Emp::MiddleInitial);
    w.LastName = e.get(Emp::LastName);
    w.Suffix = e.get(Emp::Suffix);
    w.Address = e.get(Emp::Address);
    w.CityStateZip = e.get(Emp::CityStateZip);

    const TW2Entries entries = ReadW2Entries(e);
    w.ControlNumber = entries.CtrlNum;

    const double ficaEarnings = Cents(ytd(Emp::FICAEarnings));
    w.Box[1] = Cents(ytd(Emp::FedEarnings));
    w.Box[2] = Cents(ytd(Emp::FederalTax));
    // Tips beyond the social security wages (past the wage base, or of an
    // employee exempt from the tax) are no social security tips.
    w.Box[7] = std::min(Cents(ytd(Emp::Tips)), ficaEarnings);
    w.Box[3] = Cents(ficaEarnings - w.Box[7]);
    w.SickPaySocSecTax = Cents(ytd(Emp::TPSPFICATax));
    w.SickPayMedicareTax = Cents(ytd(Emp::TPSPMedTax));
    w.Box[4] = Cents(ytd(Emp::FICATax) + ytd(Emp::TPSPFICATax));
    w.Box[5] = Cents(ytd(Emp::MedEarnings));
    w.Box[6] = Cents(ytd(Emp::MedicareTax) + ytd(Emp::TPSPMedTax));
    w.Box[8] = Cents(ytd(Emp::AllocatedTip));
    w.Box[10] = Cents(ytd(Emp::DepCareBen));

    for (size_t i = 0; i < 4; ++i)
        w.Box12[i] = {entries.Box12Code[i].trimmed().toUpper(), Cents(entries.Box12Amt[i])};
    w.Statutory = entries.Box13[0];
    w.RetirementPlan = entries.Box13[1];
    w.ThirdPartySickPay = entries.Box13[2];
    for (size_t i = 0; i < 3; ++i)
        w.Box14[i] = {entries.Box14Desc[i], Cents(entries.Box14Amt[i])};

    TW2StateLine& first = w.State[0];
    first.State = e.get(Emp::WorkState);
    const int stateIndex = e.get(Emp::WorkStateIndex);
    if (Co::StateID.contains(stateIndex))
        first.StateID = co.get(Co::StateID[stateIndex]);
    first.StateWages = Cents(ytd(Emp::StateEarning));
    first.StateTax = Cents(ytd(Emp::StateTax));
    first.LocalWages = Cents(ytd(Emp::CityEarnings));
    first.LocalTax = Cents(ytd(Emp::CityTax));
    if (e.get(Emp::CityIndex) != 1)
        first.Locality = e.get(Emp::CityName);

    TW2StateLine& second = w.State[1];
    second.State = entries.Box15Text;
    second.StateID = entries.StateID2;
    second.StateWages = Cents(entries.Box16Amt);
    second.StateTax = Cents(entries.Box17Amt);
    second.LocalWages = Cents(entries.Box18Amt);
    second.LocalTax = Cents(entries.Box19Amt);
    second.Locality = entries.Box20Text;
    return w;
}

std::optional<QString> NegativeBoxProblem(const TFormW2& w) {
    for (int b : {1, 2, 3, 4, 5, 6, 7, 8, 10})
        if (w.Box[size_t(b)] < 0)
            return QStringLiteral("Box %1 of the Form W-2 of %2 (employee %3) is negative: %4.~"
                                  "Correct the employee's year-to-date totals before printing "
                                  "or filing the W-2.")
                .arg(b)
                .arg(w.Name())
                .arg(w.EmployeeNum)
                .arg(QString::number(w.Box[size_t(b)], 'f', 2));
    return std::nullopt;
}

std::vector<TFormW2> CollectW2(TFrmDataModule& dm) {
    std::vector<TFormW2> all;
    TRecordSet& rs = dm.RSEmployee;
    if (!rs.Active())
        return all;
    all.reserve(size_t(std::max(0, rs.RecordCount())));
    rs.RootRec();
    for (int n = rs.RecordCount(); n > 0; --n) {
        rs.NextRec();
        all.push_back(FillW2(dm.Employee, dm.Company, rs.CurrentRecord()));
    }
    rs.PopRec();
    return all;
}

std::vector<TFormW2> W2Employees(const std::vector<TFormW2>& all) {
    std::vector<TFormW2> chosen;
    std::copy_if(all.begin(), all.end(), std::back_inserter(chosen),
                 [](const TFormW2& w) { return w.GetsW2(); });
    return chosen;
}

QJsonObject W2Json(const TFormW2& w, const TCompanyRec& co) {
    QJsonObject o;
    o.insert(QStringLiteral("record"), w.Record);
    o.insert(QStringLiteral("employee"), w.EmployeeNum);
    o.insert(QStringLiteral("getsW2"), w.GetsW2());
    o.insert(QStringLiteral("a"), w.SSN.trimmed());
    o.insert(QStringLiteral("b"), w.EIN.trimmed());
    QJsonArray employer;
    for (StrField f : {Co::Name, Co::TradeName})
        if (!IsBlank(co.get(f)))
            employer.append(co.get(f).trimmed());
    QString address = co.get(Co::Address).trimmed();
    if (!IsBlank(co.get(Co::SuiteNum)))
        address += QStringLiteral(" STE ") + co.get(Co::SuiteNum).trimmed();
    employer.append(address);
    employer.append(ComposeAddressLines(co).CompanyCityLine.trimmed());
    o.insert(QStringLiteral("c"), employer);
    o.insert(QStringLiteral("d"), w.ControlNumber.trimmed());
    o.insert(QStringLiteral("e"), QJsonObject{{QStringLiteral("first"), w.FirstName.trimmed()},
                                              {QStringLiteral("middle"), w.MiddleName.trimmed()},
                                              {QStringLiteral("last"), w.LastName.trimmed()},
                                              {QStringLiteral("suffix"), w.Suffix.trimmed()}});
    o.insert(QStringLiteral("f"), QJsonArray{w.Address.trimmed(), w.CityStateZip.trimmed()});
    for (int b : {1, 2, 3, 4, 5, 6, 7, 8, 10})
        o.insert(QString::number(b), w.Box[size_t(b)]);
    for (size_t i = 0; i < 4; ++i)
        if (w.Box12[i].Prints())
            o.insert(QStringLiteral("12") + QLatin1Char(Letters[i]),
                     QJsonObject{{QStringLiteral("code"), w.Box12[i].Code},
                                 {QStringLiteral("amount"), w.Box12[i].Amount}});
    o.insert(QStringLiteral("13"),
             QJsonObject{{QStringLiteral("statutoryEmployee"), w.Statutory},
                         {QStringLiteral("retirementPlan"), w.RetirementPlan},
                         {QStringLiteral("thirdPartySickPay"), w.ThirdPartySickPay}});
    QJsonArray other;
    for (const TW2Other& line : w.Box14)
        if (line.Prints())
            other.append(QJsonObject{{QStringLiteral("description"), line.Description.trimmed()},
                                     {QStringLiteral("amount"), line.Amount}});
    o.insert(QStringLiteral("14"), other);
    QJsonArray states;
    for (const TW2StateLine& s : w.State)
        if (!s.Empty())
            states.append(QJsonObject{{QStringLiteral("15"), s.State.trimmed()},
                                      {QStringLiteral("stateId"), s.StateID.trimmed()},
                                      {QStringLiteral("16"), s.StateWages},
                                      {QStringLiteral("17"), s.StateTax},
                                      {QStringLiteral("18"), s.LocalWages},
                                      {QStringLiteral("19"), s.LocalTax},
                                      {QStringLiteral("20"), s.Locality.trimmed()}});
    o.insert(QStringLiteral("15-20"), states);
    return o;
}
