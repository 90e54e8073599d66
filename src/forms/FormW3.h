#pragma once

// Form W-3 (Transmittal of Wage and Tax Statements) for 2025: the totals of
// the Forms W-2 that are printed and filed, the boxes only the employer
// knows, and their checks. The totals run over exactly the employees who
// get a W-2 (TFormW2::GetsW2), so that the transmittal, the paper W-2s and
// the EFW2 totals agree to the cent.

#include "forms/FormW2.h"

#include <QJsonObject>
#include <QString>

#include <array>
#include <optional>
#include <vector>

class TCompanyRec;

inline const QString FormW3Title = QStringLiteral("Form W-3");

// The kinds of payer (box b, FW3ChkMark1 to 7) and of employer (8 to 12),
// as the form labels them, and the third-party sick pay box (13).
inline constexpr int W3PayerFirst = 1, W3PayerLast = 7;
inline constexpr int W3EmployerFirst = 8, W3EmployerLast = 12;
inline constexpr int W3SickPayMark = 13;
const char* W3MarkLabel(int mark);

// The totals the window computes on opening. Amount is indexed by box:
// 1 to 8, 10, 11 and 12 (box 12a, the elective deferrals and designated
// Roth contributions); Amount[0] and Amount[9] are unused.
struct TW3Totals {
    int FormsW2 = 0; // box c
    std::array<double, 13> Amount{};
    double Box16 = 0, Box17 = 0, Box18 = 0, Box19 = 0;
    // Every W-2's state lines are of the company's current state, so box 15
    // can name it.
    bool SingleState = true;
    // Some W-2 reports third-party sick pay (box 13 or the tax on it).
    bool ThirdPartySickPay = false;
};

// Sums the W-2s that are printed (those that get a W-2) of `all`. Box 11
// stays 0, as on every W-2.
TW3Totals W3Totals(const std::vector<TFormW2>& all, const TCompanyRec& co);

// Stores the totals as opening the window does: FW3Amount1 to 12 and
// FW3Box16 to 19, and checks the third-party sick pay box when a W-2
// reports such pay. The kind of employer is the operator's and stays.
void StoreW3Totals(const TW3Totals& t, TCompanyRec& co);

// The W-3 entries of the company record, as the window edits them. Mark is
// indexed 1 to 13 like FW3ChkMark.
struct TW3Entries {
    QString CtrlNum;
    std::array<bool, 14> Mark{};
    QString EstNumber, OtherID, Box13;
    double Box14 = 0, Box18 = 0, Box19 = 0;
    QString Contact;

    bool operator==(const TW3Entries&) const = default;
};
TW3Entries ReadW3Entries(const TCompanyRec& co);
// Writes the entries back, each text cut to the width the record keeps.
void WriteW3Entries(const TW3Entries& w, TCompanyRec& co);
// The contact the window shows: the stored one, else the signer's name.
QString W3Contact(const TCompanyRec& co);

// The field check of the window's Close and Print, the first failure first:
// the box of b to focus (1 or 8) or 0 for the contact, and the message.
struct TW3Problem {
    int Mark = 0;
    QString Message;
};
std::optional<TW3Problem> CheckW3Entries(const TW3Entries& w);

// The W-3 as the command line shows it: box numbers and letters as keys
// ("a", "b" as the checked labels, "c", "d", "e", "f", "g", "h", "1" to
// "8", "10", "11", "12a", "13", "14", "15" with "stateId", "16" to "19",
// "contact").
QJsonObject W3Json(const TW3Totals& t, const TW3Entries& w, const TCompanyRec& co);
