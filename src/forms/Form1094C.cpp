#include "forms/Form1094C.h"

#include "common/TextRules.h"
#include "forms/Form1095C.h"
#include "model/TCompanyRec.h"
#include "model/TEmployeeRec.h"
#include "reports/TPageList.h"
#include "storage/TFrmDataModule.h"

#include <QJsonArray>

#include <algorithm>

namespace {

// Blank text leaves the parameter absent instead of setting it empty; other text is stored
// trimmed.
void SetText(TFormParams& params, const QString& name, const QString& text) {
    if (!IsBlank(text))
        params[name] = text.trimmed();
}

// Joins prefix, field and number: Name("Boxb", 3) gives "F1094CBoxb3", and Name("Box", 9) gives
// "F1094CBox9".
QString Name(const char* field, int index) {
    return QStringLiteral("F1094C%1%2").arg(QLatin1String(field)).arg(index);
}

} // namespace

TForm1094C Read1094C(const TCompanyRec& co) {
    TForm1094C f;
    f.Correct = co.get(Co::F1094CCorrect);
    f.Box9 = co.get(Co::F1094CBox9);
    f.Box10 = co.get(Co::F1094CBox10);
    f.Box11 = co.get(Co::F1094CBox11);
    f.Box12 = co.get(Co::F1094CBox12);
    f.Box13 = co.get(Co::F1094CBox13);
    f.Box14 = co.get(Co::F1094CBox14);
    f.Box15 = co.get(Co::F1094CBox15);
    f.Box16 = co.get(Co::F1094CBox16);
    f.Box17 = co.get(Co::F1094CBox17);
    f.Box18 = co.get(Co::F1094CBox18);
    f.Box19 = co.get(Co::F1094CBox19);
    f.Box20 = co.get(Co::F1094CBox20);
    f.Box21Y = co.get(Co::F1094CBox21Y);
    f.Box21N = co.get(Co::F1094CBox21N);
    // Box22 uses indexes 1 to 4; element 0 is never read or written in this file.
    for (int n = 1; n <= 4; ++n)
        f.Box22[n] = co.get(Co::F1094CBox22[n]);
    for (int j = 0; j < TransmittalRows; ++j) {
        f.BoxaY[j] = co.get(Co::F1094CBoxaY[j]);
        f.BoxaN[j] = co.get(Co::F1094CBoxaN[j]);
        f.Boxb[j] = co.get(Co::F1094CBoxb[j]);
        f.Boxc[j] = co.get(Co::F1094CBoxc[j]);
        f.Boxd[j] = co.get(Co::F1094CBoxd[j]);
        // Column (e) is kept in the record as a character code, and Write1094C stores its
        // unicode() value back.
        f.Boxe[j] = QChar(co.get(Co::F1094CBoxe[j]));
    }
    for (int k = 1; k <= GroupMembers; ++k) {
        f.MemberName[k] = co.get(Co::F1094CPIVName[k]);
        f.MemberEIN[k] = co.get(Co::F1094CPIVEIN[k]);
    }
    f.Contact = co.get(Co::FW3Contact);
    return f;
}

void Write1094C(const TForm1094C& f, TCompanyRec& co) {
    co.set(Co::F1094CCorrect, f.Correct);
    co.set(Co::FW3Contact, f.Contact);
    co.set(Co::F1094CBox18, f.Box18);
    co.set(Co::F1094CBox19, f.Box19);
    co.set(Co::F1094CBox20, f.Box20);
    co.set(Co::F1094CBox21Y, f.Box21Y);
    co.set(Co::F1094CBox21N, f.Box21N);
    for (int n = 1; n <= 4; ++n)
        co.set(Co::F1094CBox22[n], f.Box22[n]);
    for (int j = 0; j < TransmittalRows; ++j) {
        co.set(Co::F1094CBoxaY[j], f.BoxaY[j]);
        co.set(Co::F1094CBoxaN[j], f.BoxaN[j]);
        co.set(Co::F1094CBoxb[j], f.Boxb[j]);
        co.set(Co::F1094CBoxc[j], f.Boxc[j]);
        co.set(Co::F1094CBoxd[j], f.Boxd[j]);
        co.set(Co::F1094CBoxe[j], f.Boxe[j].unicode());
    }
    for (int k = 1; k <= GroupMembers; ++k) {
        co.set(Co::F1094CPIVName[k], f.MemberName[k]);
        co.set(Co::F1094CPIVEIN[k], f.MemberEIN[k]);
    }
}

TForm1094C Load1094C(const TCompanyRec& co, int forms1095C) {
    TForm1094C f = Read1094C(co);
    f.Box18 = forms1095C;
    f.Box19 = true;
    return f;
}

// Looks at every coverage column, the all-12-months one included; any two-character entry counts,
// whether listed or not.
bool Has1095C(const TEmployeeRec& e) {
    for (int j = 0; j < CoverageColumns; ++j)
        if (HoldsCode(e.get(Emp::F1095CBox14[j])))
            return true;
    return false;
}

// Returns 0 when the employee record set is not active. RootRec and PopRec bracket the walk. The
// loop makes RecordCount steps and calls NextRec before testing dm.Employee each time.
int Count1095CForms(TFrmDataModule& dm) {
    TRecordSet& rs = dm.RSEmployee;
    if (!rs.Active())
        return 0;
    int count = 0;
    rs.RootRec();
    for (int n = rs.RecordCount(); n > 0; --n) {
        rs.NextRec();
        if (Has1095C(dm.Employee))
            ++count;
    }
    rs.PopRec();
    return count;
}

bool MonthRowsEnabled(const TForm1094C& f) {
    return !f.BoxaY[0] && !f.BoxaN[0];
}

// Row 0 keeps its answers. Rows 1 to 12 lose Yes, No, the (b) and (c) counts and mark (d); for
// example, with BoxaN[0] set, a column (b) count of 40 on row 3 (March) becomes 0.
void ApplyAllYearRow(TForm1094C& f) {
    if (MonthRowsEnabled(f))
        return;
    for (int j = 1; j < TransmittalRows; ++j) {
        f.BoxaY[j] = f.BoxaN[j] = f.Boxd[j] = false;
        f.Boxb[j] = f.Boxc[j] = 0;
    }
}

// Drops every non-digit before converting, so "1,250" becomes "1250" and then 1250.
int CountFromText(const QString& text) {
    return TextToInteger(FilterChars(text, DigitChars));
}

// Keys follow the record field names. Arrays run over rows 0 to 12, members 1 to 30 and Box22
// entries A to D, so the unused element 0 of the member and Box22 arrays is left out. A null
// column (e) character becomes an empty string.
QJsonObject Form1094CJson(const TForm1094C& f) {
    QJsonObject o;
    o.insert(QStringLiteral("F1094CCorrect"), f.Correct);
    o.insert(QStringLiteral("FW3Contact"), f.Contact);
    const QString texts[] = {f.Box9, f.Box10, f.Box11, f.Box12, f.Box13, f.Box14, f.Box15, f.Box16};
    for (int n = 9; n <= 16; ++n)
        o.insert(Name("Box", n), texts[n - 9]);
    o.insert(QStringLiteral("F1094CBox17"), f.Box17);
    o.insert(QStringLiteral("F1094CBox18"), f.Box18);
    o.insert(QStringLiteral("F1094CBox19"), f.Box19);
    o.insert(QStringLiteral("F1094CBox20"), f.Box20);
    o.insert(QStringLiteral("F1094CBox21Y"), f.Box21Y);
    o.insert(QStringLiteral("F1094CBox21N"), f.Box21N);
    QJsonArray b22;
    for (int n = 1; n <= 4; ++n)
        b22.append(f.Box22[n]);
    o.insert(QStringLiteral("F1094CBox22"), b22);
    QJsonArray ay, an, b, c, d, e;
    for (int j = 0; j < TransmittalRows; ++j) {
        ay.append(f.BoxaY[j]);
        an.append(f.BoxaN[j]);
        b.append(f.Boxb[j]);
        c.append(f.Boxc[j]);
        d.append(f.Boxd[j]);
        e.append(f.Boxe[j].isNull() ? QString() : QString(f.Boxe[j]));
    }
    o.insert(QStringLiteral("F1094CBoxaY"), ay);
    o.insert(QStringLiteral("F1094CBoxaN"), an);
    o.insert(QStringLiteral("F1094CBoxb"), b);
    o.insert(QStringLiteral("F1094CBoxc"), c);
    o.insert(QStringLiteral("F1094CBoxd"), d);
    o.insert(QStringLiteral("F1094CBoxe"), e);
    QJsonArray names, eins;
    for (int k = 1; k <= GroupMembers; ++k) {
        names.append(f.MemberName[k]);
        eins.append(f.MemberEIN[k]);
    }
    o.insert(QStringLiteral("F1094CPIVName"), names);
    o.insert(QStringLiteral("F1094CPIVEIN"), eins);
    return o;
}

TFormParams Form1094CParams(const TForm1094C& f, const TCompanyRec& co) {
    TFormParams p;
    SetMark(p, QStringLiteral("F1094CCorrect"), f.Correct);
    // Here the suite number is joined with two spaces before "suite", unlike Form 1095-C.
    const TEmployerBlock employer = EmployerBlockOf(co, QStringLiteral("  suite "));
    SetText(p, QStringLiteral("CompName"), employer.Name);
    SetText(p, QStringLiteral("CompFederalID"), employer.FederalID);
    SetText(p, QStringLiteral("CompAddress"), employer.Address);
    SetText(p, QStringLiteral("CompCity"), employer.City);
    SetText(p, QStringLiteral("CompState"), employer.State);
    SetText(p, QStringLiteral("CompZipCode"), employer.ZipCode);
    SetText(p, QStringLiteral("CompFW3Contact"), f.Contact);
    SetText(p, QStringLiteral("CompPhoneNumber"), employer.Phone);
    const QString texts[] = {f.Box9, f.Box10, f.Box11, f.Box12, f.Box13, f.Box14, f.Box15, f.Box16};
    for (int n = 9; n <= 16; ++n)
        SetText(p, Name("Box", n), texts[n - 9]);
    SetMark(p, QStringLiteral("F1094CBox17"), f.Box17);
    p[QStringLiteral("F1094CBox18")] = QString::number(f.Box18);
    SetMark(p, QStringLiteral("F1094CBox19"), f.Box19);
    if (f.Box20 > 0)
        p[QStringLiteral("F1094CBox20")] = QString::number(f.Box20);
    SetMark(p, QStringLiteral("F1094CBox21Y"), f.Box21Y);
    SetMark(p, QStringLiteral("F1094CBox21N"), f.Box21N);
    for (int n = 1; n <= 4; ++n)
        SetMark(p, QStringLiteral("F1094CBox22_%1").arg(n), f.Box22[n]);
    for (int j = 0; j < TransmittalRows; ++j) {
        // When row 0 answers Yes or No, the loop stops after it, so months 1 to 12 print nothing
        // even if values remain.
        if (j > 0 && !MonthRowsEnabled(f))
            break;
        SetMark(p, Name("BoxaY", j), f.BoxaY[j]);
        SetMark(p, Name("BoxaN", j), f.BoxaN[j]);
        // A count of 0 prints on a row that answers column (a): no
        // full-time employees that month is an answer too.
        const bool answered = f.BoxaY[j] || f.BoxaN[j];
        if (answered || f.Boxb[j] != 0)
            p[Name("Boxb", j)] = QString::number(f.Boxb[j]);
        if (answered || f.Boxc[j] != 0)
            p[Name("Boxc", j)] = QString::number(f.Boxc[j]);
        SetMark(p, Name("Boxd", j), f.Boxd[j]);
        // Column (e) prints only a real, non-space character.
        if (!f.Boxe[j].isNull() && !f.Boxe[j].isSpace())
            p[Name("Boxe", j)] = QString(f.Boxe[j]);
    }
    if (f.Box21Y)
        for (int k = 1; k <= GroupMembers; ++k) {
            SetText(p, Name("PIVName", k), f.MemberName[k]);
            SetText(p, Name("PIVEIN", k), f.MemberEIN[k]);
        }
    return p;
}

void PrintForm1094C(TPageList& pages, const TForm1094C& f, const TCompanyRec& co) {
    PrintTemplates(pages, {{QStringLiteral("Form1094C"), Form1094CParams(f, co)}});
}

namespace {

// Takes a snapshot of the client at construction: a copy of the company record and the loaded form
// with the current 1095-C count. Fields, Print and Store all work from that snapshot.
class TForm1094CReturn : public TFormReturn {
public:
    explicit TForm1094CReturn(TFrmDataModule& dm)
        : m_co(dm.Company), m_form(Load1094C(dm.Company, Count1095CForms(dm))) {}

    QJsonObject Fields() const override { return Form1094CJson(m_form); }
    // The window makes no whole-form check in this edition.
    QStringList Messages() const override { return {}; }
    void Print(TPageList& pages, const TFormPrint&) const override {
        PrintForm1094C(pages, m_form, m_co);
    }
    // Writes into the record the caller passes, not into the copy held here.
    void Store(TCompanyRec& co) const override { Write1094C(m_form, co); }
    bool WorksheetOnly() const override { return true; }

private:
    TCompanyRec m_co;
    TForm1094C m_form;
};

} // namespace

std::unique_ptr<TFormReturn> MakeForm1094CReturn(TFrmDataModule& dm) {
    return std::make_unique<TForm1094CReturn>(dm);
}
