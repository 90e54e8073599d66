#include "forms/FormW3.h"

#include "common/Identifiers.h"
#include "common/Rounding.h"
#include "common/StateTable.h"
#include "common/TextRules.h"
#include "model/CompanyRules.h"
#include "model/TCompanyRec.h"

#include <QJsonArray>

namespace {

double Cents(double v) {
    return RoundValue(v, 2);
}

// The company's current state as a code; empty when none is chosen.
QString CurrentStateCode(const TCompanyRec& co) {
    return StateCode(co.get(Co::CurrentState) - 1);
}

} // namespace

const char* W3MarkLabel(int mark) {
    static const char* const Labels[] = {"",
                                         "941",
                                         "Military",
                                         "943",
                                         "944",
                                         "CT-1",
                                         "Hshld. emp.",
                                         "Medicare govt. emp.",
                                         "None apply",
                                         "501c non-govt.",
                                         "State/local non-501c",
                                         "State/local 501c",
                                         "Federal govt.",
                                         "Third-party sick pay"};
    return mark >= 1 && mark <= 13 ? Labels[mark] : "";
}

TW3Totals W3Totals(const std::vector<TFormW2>& all, const TCompanyRec& co) {
    TW3Totals t;
    const QString current = CurrentStateCode(co);
    for (const TFormW2& w : all) {
        if (!w.GetsW2())
            continue;
        ++t.FormsW2;
        for (int b : {1, 2, 3, 4, 5, 6, 7, 8, 10, 11})
            t.Amount[size_t(b)] += w.Box[size_t(b)];
        for (const TW2Code& c : w.Box12)
            if (c.Prints() && IsDeferralCode(c.Code))
                t.Amount[12] += c.Amount;
        for (const TW2StateLine& s : w.State) {
            t.Box16 += s.StateWages;
            t.Box17 += s.StateTax;
            t.Box18 += s.LocalWages;
            t.Box19 += s.LocalTax;
        }
        // A blank second state is no second state; the first line is the
        // work state, always there.
        if (w.State[0].State.trimmed() != current ||
            (!IsBlank(w.State[1].State) && w.State[1].State.trimmed() != current))
            t.SingleState = false;
        if (w.ThirdPartySickPay || w.SickPaySocSecTax != 0 || w.SickPayMedicareTax != 0)
            t.ThirdPartySickPay = true;
    }
    // Sums of cents, rounded once more so that binary fractions do not
    // show as a stray cent.
    for (double& a : t.Amount)
        a = Cents(a);
    t.Box16 = Cents(t.Box16);
    t.Box17 = Cents(t.Box17);
    t.Box18 = Cents(t.Box18);
    t.Box19 = Cents(t.Box19);
    return t;
}

void StoreW3Totals(const TW3Totals& t, TCompanyRec& co) {
    for (int b = 1; b <= 12; ++b)
        co.set(Co::FW3Amount[b], b == 9 ? 0.0 : t.Amount[size_t(b)]);
    co.set(Co::FW3Box16, t.Box16);
    co.set(Co::FW3Box17, t.Box17);
    co.set(Co::FW3Box18, t.Box18);
    co.set(Co::FW3Box19, t.Box19);
    if (t.ThirdPartySickPay)
        co.set(Co::FW3ChkMark[W3SickPayMark], true);
}

TW3Entries ReadW3Entries(const TCompanyRec& co) {
    TW3Entries w;
    w.CtrlNum = co.get(Co::FW3CtrlNum);
    for (int k = 1; k <= 13; ++k)
        w.Mark[size_t(k)] = co.get(Co::FW3ChkMark[k]);
    w.EstNumber = co.get(Co::FW3EstNumber);
    w.OtherID = co.get(Co::FW3OtherID);
    w.Box13 = co.get(Co::FW3Box13);
    w.Box14 = co.get(Co::FW3Box14);
    w.Box18 = co.get(Co::FW3Box18);
    w.Box19 = co.get(Co::FW3Box19);
    w.Contact = co.get(Co::FW3Contact);
    return w;
}

void WriteW3Entries(const TW3Entries& w, TCompanyRec& co) {
    co.set(Co::FW3CtrlNum, w.CtrlNum);
    for (int k = 1; k <= 13; ++k)
        co.set(Co::FW3ChkMark[k], w.Mark[size_t(k)]);
    co.set(Co::FW3EstNumber, w.EstNumber);
    co.set(Co::FW3OtherID, w.OtherID);
    co.set(Co::FW3Box13, w.Box13);
    co.set(Co::FW3Box14, w.Box14);
    co.set(Co::FW3Box18, w.Box18);
    co.set(Co::FW3Box19, w.Box19);
    co.set(Co::FW3Contact, w.Contact);
}

QString W3Contact(const TCompanyRec& co) {
    const QString stored = co.get(Co::FW3Contact);
    return IsBlank(stored) ? co.get(Co::SignerName).left(Co::FW3Contact.maxLen) : stored;
}

std::optional<TW3Problem> CheckW3Entries(const TW3Entries& w) {
    const auto any = [&w](int first, int last) {
        for (int k = first; k <= last; ++k)
            if (w.Mark[size_t(k)])
                return true;
        return false;
    };
    if (!any(W3PayerFirst, W3PayerLast))
        return TW3Problem{W3PayerFirst,
                          QStringLiteral("The Kind of Payer box has not been checked.")};
    if (!any(W3EmployerFirst, W3EmployerLast))
        return TW3Problem{W3EmployerFirst,
                          QStringLiteral("The Kind of Employer box has not been checked.")};
    if (IsBlank(w.Contact))
        return TW3Problem{0, QStringLiteral("Employer's contact person is missing.")};
    return std::nullopt;
}

QJsonObject W3Json(const TW3Totals& t, const TW3Entries& w, const TCompanyRec& co) {
    QJsonObject o;
    o.insert(QStringLiteral("a"), w.CtrlNum.trimmed());
    QJsonArray marks;
    for (int k = 1; k <= 13; ++k)
        if (w.Mark[size_t(k)])
            marks.append(QString::fromLatin1(W3MarkLabel(k)));
    o.insert(QStringLiteral("b"), marks);
    o.insert(QStringLiteral("c"), t.FormsW2);
    o.insert(QStringLiteral("d"), w.EstNumber.trimmed());
    o.insert(QStringLiteral("e"), co.get(Co::FederalID).trimmed());
    QJsonArray employer;
    for (StrField f : {Co::Name, Co::TradeName})
        if (!IsBlank(co.get(f)))
            employer.append(co.get(f).trimmed());
    o.insert(QStringLiteral("f"), employer);
    QString address = co.get(Co::Address).trimmed();
    if (!IsBlank(co.get(Co::SuiteNum)))
        address += QStringLiteral(" STE ") + co.get(Co::SuiteNum).trimmed();
    o.insert(QStringLiteral("g"),
             QJsonArray{address, ComposeAddressLines(co).CompanyCityLine.trimmed()});
    o.insert(QStringLiteral("h"), IsValidEIN(w.OtherID) ? w.OtherID.trimmed() : QString());
    for (int b : {1, 2, 3, 4, 5, 6, 7, 8, 10, 11})
        o.insert(QString::number(b), t.Amount[size_t(b)]);
    o.insert(QStringLiteral("12a"), t.Amount[12]);
    o.insert(QStringLiteral("13"), w.Box13.trimmed());
    o.insert(QStringLiteral("14"), Cents(w.Box14));
    const QString current = CurrentStateCode(co);
    o.insert(QStringLiteral("15"), t.SingleState ? current : QStringLiteral("X"));
    const int state = co.get(Co::CurrentState);
    o.insert(QStringLiteral("stateId"), t.SingleState && Co::StateID.contains(state)
                                            ? co.get(Co::StateID[state]).trimmed()
                                            : QString());
    o.insert(QStringLiteral("16"), t.Box16);
    o.insert(QStringLiteral("17"), t.Box17);
    o.insert(QStringLiteral("18"), Cents(w.Box18));
    o.insert(QStringLiteral("19"), Cents(w.Box19));
    o.insert(QStringLiteral("contact"), W3Contact(co).trimmed());
    return o;
}
