#pragma once

// Form 1094-C (Transmittal of Employer-Provided Health Insurance Offer and
// Coverage Information Returns) for 2025: the company's entries as the
// 1094-C window edits them and the company record keeps them, the count of
// Forms 1095-C it transmits, and the values the worksheet prints. The form
// is not filed in this edition: it is collected, stored and drawn as a
// worksheet.

#include "forms/FormCommon.h"

#include <QChar>
#include <QJsonObject>
#include <QString>

#include <array>
#include <memory>

class TCompanyRec;
class TEmployeeRec;
class TFrmDataModule;
class TPageList;

inline const QString Form1094CTitle = QStringLiteral("Form 1094-C");
inline const QString Form1094CCaption =
    QStringLiteral("Form 1094-C Transmittal of Employer-Provided Health Insurance Offer and "
                   "Coverage Information Returns 2025");

// Rows of Part III: 0 "All 12 Months", 1 to 12 January to December. Part IV
// holds up to 30 other members of the aggregated group, numbered from 1.
inline constexpr int TransmittalRows = 13;
inline constexpr int GroupMembers = 30;

struct TForm1094C {
    bool Correct = false;
    // Lines 9 to 17, the designated government entity: shown and printed as
    // stored; no window of this edition fills them.
    QString Box9, Box10, Box11, Box12, Box13, Box14, Box15, Box16;
    bool Box17 = false;
    int Box18 = 0;
    bool Box19 = false;
    int Box20 = 0;
    bool Box21Y = false, Box21N = false;
    std::array<bool, 5> Box22{}; // [1..4] A to D
    std::array<bool, 13> BoxaY{}, BoxaN{}, Boxd{};
    std::array<int, 13> Boxb{}, Boxc{};
    std::array<QChar, 13> Boxe{};                  // QChar() is blank
    std::array<QString, 31> MemberName, MemberEIN; // [1..30]
    // The contact person of line 7, shared with Form W-3 (FW3Contact).
    QString Contact;

    bool operator==(const TForm1094C&) const = default;
};

// The block and the contact as stored.
TForm1094C Read1094C(const TCompanyRec& co);
// What the window's Close stores: every entry but lines 9 to 17, texts cut
// to their fields.
void Write1094C(const TForm1094C& f, TCompanyRec& co);
// What the window shows on opening: the stored entries, line 18 the number
// of Forms 1095-C, line 19 checked.
TForm1094C Load1094C(const TCompanyRec& co, int forms1095C);

// The employee's 1095-C block holds a line 14 code in one of its columns, so
// that a Form 1095-C goes with the transmittal.
bool Has1095C(const TEmployeeRec& e);
// The number of such employees in the open client file; the current
// employee stays current.
int Count1095CForms(TFrmDataModule& dm);

// The twelve month rows of Part III are in use only while neither "Yes" nor
// "No" of the all-12-months row is checked.
bool MonthRowsEnabled(const TForm1094C& f);
// Clears the month rows when the all-12-months row answers for them.
void ApplyAllYearRow(TForm1094C& f);

// A count as typed: digits only, blank for 0. The window keeps counts short
// enough for the record's 32-bit fields: line 20 to 9 digits, columns (b)
// and (c) to 4.
int CountFromText(const QString& text);
inline constexpr int Line20Digits = 9;
inline constexpr int PartIIICountDigits = 4;

// The record-field view for the command line (FW3Contact for the contact).
QJsonObject Form1094CJson(const TForm1094C& f);

// The parameters of the template "Form1094C".
TFormParams Form1094CParams(const TForm1094C& f, const TCompanyRec& co);
// The form's three pages; the caller marks them as a worksheet.
void PrintForm1094C(TPageList& pages, const TForm1094C& f, const TCompanyRec& co);

// The form of the open client file as the window shows it on opening, for
// the `form 1094c` command; its Store is what the window's Close stores.
std::unique_ptr<TFormReturn> MakeForm1094CReturn(TFrmDataModule& dm);
