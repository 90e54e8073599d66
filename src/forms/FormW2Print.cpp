#include "forms/FormW2Print.h"

#include "common/DateText.h"
#include "common/Identifiers.h"
#include "common/MoneyText.h"
#include "common/Rounding.h"
#include "common/StateTable.h"
#include "common/TextRules.h"
#include "model/CompanyRules.h"
#include "model/TCompanyRec.h"
#include "reports/TPageList.h"

#include <algorithm>

namespace {

const char Letters[] = "abcd";
// W-2s on a worksheet page, as its template lays them out.
constexpr int WorksheetRows = 8;

QString Up(const QString& text) {
    return text.trimmed().toUpper();
}

// The employer's street address, with its suite, as every copy prints it.
QString EmployerAddress(const TCompanyRec& co) {
    QString address = Up(co.get(Co::Address));
    if (!IsBlank(co.get(Co::SuiteNum)))
        address += QStringLiteral(" STE ") + co.get(Co::SuiteNum).trimmed();
    return address;
}

class TSlotParams {
public:
    TSlotParams(TFormParams& params, int slot) : m_params(params), m_slot(slot) {}

    QString Name(const QString& name) const {
        if (m_slot == 0)
            return name;
        const bool digit = !name.isEmpty() && name.back().isDigit();
        return name + (digit ? QStringLiteral("_") : QString()) + QString::number(m_slot);
    }
    void Set(const QString& name, const QString& text) {
        if (!text.isEmpty())
            m_params[Name(name)] = text;
    }

private:
    TFormParams& m_params;
    int m_slot;
};

// A page's void slot marks, as the employer and state copies draw them.
void DrawVoid(TPage& page, double x, double y) {
    TPageItem it;
    it.kind = TPageItem::Kind::Text;
    it.Text = QStringLiteral("******* VOID *******");
    it.Font.Name = QStringLiteral("Arial");
    it.Font.Size = 30;
    it.Font.Bold = true;
    it.Align = TAlign::Centre;
    it.X1 = x;
    it.Y1 = y;
    page.Items.push_back(it);
}

} // namespace

QString W2CopyLabel(TW2Copy copy) {
    switch (copy) {
    case TW2Copy::Employee:
        return QStringLiteral("Employee Copy");
    case TW2Copy::Employer:
        return QStringLiteral("Employer Copy");
    case TW2Copy::State:
        return QStringLiteral("State Filing Copy");
    case TW2Copy::SSA:
        return QStringLiteral("SSA Laser Copy");
    case TW2Copy::Worksheet:
        return QStringLiteral("W-2 Worksheet");
    }
    return {};
}

TFormParams W2Params(const TFormW2& w, const TCompanyRec& co, TW2Copy copy, bool maskSSN,
                     int slot) {
    TFormParams params;
    TSlotParams p(params, slot);
    const bool ssa = copy == TW2Copy::SSA;
    const bool masked = maskSSN && (copy == TW2Copy::Employee || copy == TW2Copy::Employer);
    const auto money = [ssa](double v) {
        return ssa ? BareAmount(RoundValue(v, 2), 2) : FormatAmount(RoundValue(v, 2), 2);
    };
    const auto amount = [&](const QString& name, double v) {
        if (RoundValue(v, 2) != 0)
            p.Set(name, money(v));
    };

    p.Set(QStringLiteral("Boxa"), masked ? MaskSSN(w.SSN.trimmed()) : w.SSN.trimmed());
    p.Set(QStringLiteral("Boxb"), w.EIN.trimmed());
    const QString name = Up(co.get(Co::Name)), trade = Up(co.get(Co::TradeName));
    const QString address = EmployerAddress(co);
    const QString city = Up(ComposeAddressLines(co).CompanyCityLine);
    QStringList block;
    if (ssa)
        block = {IsBlank(trade) ? QString() : name, IsBlank(trade) ? name : trade, address, city};
    else if (IsBlank(trade))
        block = {name, address, city, QString()};
    else
        block = {name, trade, address, city};
    for (int i = 0; i < 4; ++i)
        p.Set(QStringLiteral("Boxc%1").arg(i + 1), block[i]);
    p.Set(QStringLiteral("Boxd"), w.ControlNumber.trimmed());

    const bool initial = copy == TW2Copy::State || ssa;
    const QString middle = initial ? w.MiddleInitial : w.MiddleName;
    p.Set(QStringLiteral("Boxe1"), Up(w.FirstName.trimmed() + QLatin1Char(' ') + middle.trimmed()));
    p.Set(QStringLiteral("Boxe2"), Up(w.LastName));
    p.Set(QStringLiteral("Boxe3"), Up(w.Suffix));
    p.Set(QStringLiteral("Boxf1"), Up(w.Address));
    p.Set(QStringLiteral("Boxf2"), Up(w.CityStateZip));

    // Box 1 prints even at zero: an employee without federal wages still
    // gets a W-2 when social security or Medicare was withheld.
    p.Set(QStringLiteral("Box1"), money(w.Box[1]));
    for (int b : {2, 3, 4, 5, 6, 7, 8, 10})
        amount(QStringLiteral("Box%1").arg(b), w.Box[size_t(b)]);
    for (size_t i = 0; i < 4; ++i)
        if (w.Box12[i].Prints()) {
            const QString box = QStringLiteral("Box12") + QLatin1Char(Letters[i]);
            p.Set(box + QLatin1Char('1'), w.Box12[i].Code);
            p.Set(box + QLatin1Char('2'), money(w.Box12[i].Amount));
        }
    const bool marks[] = {w.Statutory, w.RetirementPlan, w.ThirdPartySickPay};
    for (size_t i = 0; i < 3; ++i)
        if (marks[i])
            p.Set(QStringLiteral("Box13") + QLatin1Char(Letters[i]), QStringLiteral("X"));
    for (size_t i = 0; i < 3; ++i)
        if (w.Box14[i].Prints()) {
            const QString box = QStringLiteral("Box14") + QLatin1Char(Letters[i]);
            p.Set(box + QLatin1Char('1'), Up(w.Box14[i].Description));
            p.Set(box + QLatin1Char('2'), money(w.Box14[i].Amount));
        }
    for (size_t line = 0; line < 2; ++line) {
        const TW2StateLine& s = w.State[line];
        const QChar l = QLatin1Char(Letters[line]);
        p.Set(QStringLiteral("Box15") + l + QLatin1Char('1'), Up(s.State));
        p.Set(QStringLiteral("Box15") + l + QLatin1Char('2'), s.StateID.trimmed());
        amount(QStringLiteral("Box16") + l, s.StateWages);
        amount(QStringLiteral("Box17") + l, s.StateTax);
        amount(QStringLiteral("Box18") + l, s.LocalWages);
        amount(QStringLiteral("Box19") + l, s.LocalTax);
        p.Set(QStringLiteral("Box20") + l, Up(s.Locality));
    }
    if (copy == TW2Copy::Employer)
        p.Set(QStringLiteral("FormType"), QStringLiteral("Copy D — For Employer"));
    else if (copy == TW2Copy::State)
        p.Set(QStringLiteral("FormType"),
              QStringLiteral("Copy 1 — For State, City, or Local Tax Department"));
    return params;
}

std::vector<TFormW2> InNameOrder(std::vector<TFormW2> w2s) {
    const auto key = [](const TFormW2& w) {
        return QStringList{w.LastName.trimmed().toUpper(), w.Suffix.trimmed().toUpper(),
                           w.FirstName.trimmed().toUpper(), w.MiddleName.trimmed().toUpper()};
    };
    std::stable_sort(w2s.begin(), w2s.end(),
                     [&](const TFormW2& a, const TFormW2& b) { return key(a) < key(b); });
    return w2s;
}

void PrintW2Copies(TPageList& pages, const std::vector<TFormW2>& printed, const TCompanyRec& co,
                   TW2Copy copy, bool maskSSN) {
    if (printed.empty())
        return;
    std::vector<std::pair<QString, TFormParams>> forms;
    const int n = int(printed.size());
    switch (copy) {
    case TW2Copy::Employee:
        for (const TFormW2& w : printed)
            forms.emplace_back(QStringLiteral("FormW2"), W2Params(w, co, copy, maskSSN));
        PrintTemplates(pages, forms);
        return;
    case TW2Copy::Employer:
    case TW2Copy::State: {
        for (int first = 0; first < n; first += 4) {
            TFormParams page;
            for (int k = first; k < std::min(n, first + 4); ++k)
                page.merge(W2Params(printed[size_t(k)], co, copy, maskSSN, k - first + 1));
            forms.emplace_back(QStringLiteral("FormW2_CopyD1"), page);
        }
        PrintTemplates(pages, forms);
        // The slots lie in two rows of two; an empty one is voided.
        static const double Slot[4][2] = {{2.2, 1.83}, {6.3, 1.83}, {2.2, 7.25}, {6.3, 7.25}};
        const int onLast = (n - 1) % 4 + 1;
        for (int s = onLast; s < 4; ++s)
            DrawVoid(pages.Pages.back(), Slot[s][0], Slot[s][1]);
        return;
    }
    case TW2Copy::SSA: {
        const std::vector<TFormW2> ordered = InNameOrder(printed);
        for (int first = 0; first < n; first += 2) {
            TFormParams page = W2Params(ordered[size_t(first)], co, copy, false, 1);
            if (first + 1 < n)
                page.merge(W2Params(ordered[size_t(first + 1)], co, copy, false, 2));
            else
                page[QStringLiteral("Void2")] = QStringLiteral("X");
            forms.emplace_back(QStringLiteral("FormW2_SSA"), page);
        }
        PrintTemplates(pages, forms);
        return;
    }
    case TW2Copy::Worksheet:
        PrintW2Worksheet(pages, printed, W3Totals(printed, co), co);
        return;
    }
}

TFormParams W2WorksheetParams(const std::vector<TFormW2>& printed, int first, int pages,
                              const TW3Totals& t, const TCompanyRec& co) {
    TFormParams params;
    const auto set = [&params](const QString& name, const QString& text) {
        if (!text.isEmpty())
            params[name] = text;
    };
    const auto money = [](double v) {
        return RoundValue(v, 2) == 0 ? QString() : FormatAmount(RoundValue(v, 2), 2);
    };
    set(QStringLiteral("Employer"), Up(co.get(Co::Name)));
    set(QStringLiteral("EIN"), co.get(Co::FederalID).trimmed());
    const int n = int(printed.size());
    set(QStringLiteral("Page"),
        QStringLiteral("Page %1 of %2").arg(first / WorksheetRows + 1).arg(pages));
    for (int r = 1; r <= WorksheetRows && first + r - 1 < n; ++r) {
        const TFormW2& w = printed[size_t(first + r - 1)];
        const auto name = [r](const char* stem) {
            return QLatin1String(stem) + QString::number(r);
        };
        const auto box = [r](int b) { return QStringLiteral("B%1_%2").arg(b).arg(r); };
        QStringList full;
        for (const QString& part : {w.FirstName, w.MiddleName, w.LastName, w.Suffix})
            if (!IsBlank(part))
                full << part.trimmed();
        set(name("Name"), Up(full.join(QLatin1Char(' '))));
        set(name("SSN"), w.SSN.trimmed());
        set(name("Ctrl"), w.ControlNumber.trimmed());
        set(name("Emp"), QStringLiteral("Employee %1").arg(w.EmployeeNum));
        set(box(1), FormatAmount(RoundValue(w.Box[1], 2), 2));
        for (int b : {2, 3, 4, 5, 6, 7, 8, 10})
            set(box(b), money(w.Box[size_t(b)]));
        QStringList marks;
        const char* const labels[] = {"Stat.", "Ret.", "3PSP"};
        const bool on[] = {w.Statutory, w.RetirementPlan, w.ThirdPartySickPay};
        for (int k = 0; k < 3; ++k)
            if (on[k])
                marks << QLatin1String(labels[k]);
        set(name("Marks"), marks.join(QLatin1Char(' ')));
        int line = 0;
        for (const TW2Code& c : w.Box12)
            if (c.Prints())
                set(QStringLiteral("Code%1_%2").arg(r).arg(++line),
                    c.Code + QLatin1Char(' ') + money(c.Amount));
        line = 0;
        for (const TW2Other& o : w.Box14)
            if (o.Prints())
                set(QStringLiteral("Other%1_%2").arg(r).arg(++line),
                    Up(o.Description) + QLatin1Char(' ') + money(o.Amount));
        line = 0;
        for (const TW2StateLine& s : w.State) {
            if (s.Empty())
                continue;
            ++line;
            set(QStringLiteral("State%1_%2").arg(r).arg(line),
                QStringList{Up(s.State), money(s.StateWages), money(s.StateTax)}
                    .join(QLatin1Char(' '))
                    .simplified());
            if (RoundValue(s.LocalWages, 2) != 0 || RoundValue(s.LocalTax, 2) != 0 ||
                !IsBlank(s.Locality))
                set(QStringLiteral("Local%1_%2").arg(r).arg(line),
                    QStringList{Up(s.Locality), money(s.LocalWages), money(s.LocalTax)}
                        .join(QLatin1Char(' '))
                        .simplified());
        }
    }
    if (first + WorksheetRows >= n) {
        set(QStringLiteral("Forms"), QStringLiteral("%1 Forms W-2").arg(t.FormsW2));
        for (int b : {1, 2, 3, 4, 5, 6, 7, 8, 10})
            set(QStringLiteral("TotB%1").arg(b),
                b == 1 ? FormatAmount(t.Amount[1], 2) : money(t.Amount[size_t(b)]));
        if (RoundValue(t.Amount[12], 2) != 0)
            set(QStringLiteral("TotB12a"), QStringLiteral("12a ") + money(t.Amount[12]));
        set(QStringLiteral("TotState"),
            QStringList{money(t.Box16), money(t.Box17)}.join(QLatin1Char(' ')).simplified());
        set(QStringLiteral("TotLocal"),
            QStringList{money(t.Box18), money(t.Box19)}.join(QLatin1Char(' ')).simplified());
    }
    return params;
}

void PrintW2Worksheet(TPageList& pages, const std::vector<TFormW2>& printed,
                      const TW3Totals& totals, const TCompanyRec& co) {
    if (printed.empty())
        return;
    const int n = int(printed.size());
    const int count = (n + WorksheetRows - 1) / WorksheetRows;
    std::vector<std::pair<QString, TFormParams>> forms;
    for (int first = 0; first < n; first += WorksheetRows)
        forms.emplace_back(QStringLiteral("W2Worksheet"),
                           W2WorksheetParams(printed, first, count, totals, co));
    PrintTemplates(pages, forms);
}

TFormParams W3Params(const TW3Totals& t, const TW3Entries& w, const TCompanyRec& co,
                     const TFormPrint& print) {
    TFormParams params;
    const auto set = [&params](const QString& name, const QString& text) {
        if (!text.isEmpty())
            params[name] = text;
    };
    SetFormCopy(params, print);
    set(QStringLiteral("Boxa"), w.CtrlNum.trimmed());
    for (int k = 1; k <= 13; ++k)
        SetMark(params, QStringLiteral("Boxb%1").arg(k), w.Mark[size_t(k)]);
    set(QStringLiteral("Boxc"), QString::number(t.FormsW2));
    set(QStringLiteral("Boxd"), w.EstNumber.trimmed());
    set(QStringLiteral("Boxe"), co.get(Co::FederalID).trimmed());
    set(QStringLiteral("Boxf1"), Up(co.get(Co::Name)));
    set(QStringLiteral("Boxf2"), Up(co.get(Co::TradeName)));
    set(QStringLiteral("Boxg1"), EmployerAddress(co));
    set(QStringLiteral("Boxg2"), Up(ComposeAddressLines(co).CompanyCityLine));
    if (IsValidEIN(w.OtherID))
        set(QStringLiteral("Boxh"), w.OtherID.trimmed());
    // Box 11 stays empty, as on every W-2.
    for (int b : {1, 2, 3, 4, 5, 6, 7, 8, 10})
        SetAmount(params, QStringLiteral("Box%1").arg(b), t.Amount[size_t(b)]);
    SetAmount(params, QStringLiteral("Box12a"), t.Amount[12]);
    set(QStringLiteral("Box13"), Up(w.Box13));
    SetAmount(params, QStringLiteral("Box14"), w.Box14);
    const int state = co.get(Co::CurrentState);
    if (t.SingleState) {
        set(QStringLiteral("Box15"), StateCode(state - 1));
        if (Co::StateID.contains(state))
            set(QStringLiteral("EmployerStateID"), co.get(Co::StateID[state]).trimmed());
    } else {
        set(QStringLiteral("Box15"), QStringLiteral("X"));
    }
    SetAmount(params, QStringLiteral("Box16"), t.Box16);
    SetAmount(params, QStringLiteral("Box17"), t.Box17);
    SetAmount(params, QStringLiteral("Box18"), w.Box18);
    SetAmount(params, QStringLiteral("Box19"), w.Box19);
    set(QStringLiteral("ContactPerson"), Up(w.Contact));
    set(QStringLiteral("TelephoneNum"), co.get(Co::PhoneNumber).trimmed());
    set(QStringLiteral("EmailAddress"), co.get(Co::EmailAddress).trimmed());
    if (IsValidPhone(co.get(Co::FaxNumber)))
        set(QStringLiteral("FaxNum"), co.get(Co::FaxNumber).trimmed());
    if (co.get(Co::SignForm) && print.FilingCopy()) {
        set(QStringLiteral("Signature"), co.get(Co::SignerName).trimmed());
        set(QStringLiteral("Title"), Up(co.get(Co::SignerTitle)));
    }
    if (IsValidDate(print.PrintDate))
        set(QStringLiteral("Date"), print.PrintDate.trimmed());
    return params;
}

void PrintW3(TPageList& pages, const TW3Totals& t, const TW3Entries& w, const TCompanyRec& co,
             const TFormPrint& print) {
    PrintTemplates(pages, {{QStringLiteral("FormW3"), W3Params(t, w, co, print)}});
}
