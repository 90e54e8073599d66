#pragma once

#include "reports/TFormProject.h"

#include <QDate>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class TCompanyRec;
class TFrmDataModule;
class TPageList;
struct TPreparer;

// What every federal return shares: how the operator asked for it to be
// printed, the parameters the return templates have in common (copy,
// employer, designee, signer, paid preparer, voucher), the worksheet mark of
// the returns not approved for filing, and the face the command line's
// `form` command sees of each return.

// The copy dialog's choice and date, the "Don't print preparer information"
// box, and today's date (given, so that a print is repeatable).
struct TFormPrint {
    // The FormCopy text of the file copy; empty for the filing copy.
    QString FormCopy;
    // The form print date as entered; used only when it is a valid date.
    QString PrintDate;
    bool SkipPreparer = false;
    QDate Today = QDate::currentDate();

    bool FilingCopy() const { return FormCopy.isEmpty(); }
};

// The "Don't print preparer information" box: one choice for the program run,
// shared by the screens of Forms 940, 941 and 944.
bool& SkipPreparerInfo();

// The amount rounded to cents as "0.00" ("-12.50" below zero), or the empty
// text when it rounds to 0.
QString FormMoney(double value);
// Sets the parameter to FormMoney(value) unless that is empty.
void SetAmount(TFormParams& params, const QString& name, double value);
// Sets the parameter to "X" when checked.
void SetMark(TFormParams& params, const QString& name, bool checked);

// "FormCopy", only on the file copy.
void SetFormCopy(TFormParams& params, const TFormPrint& print);
// "EIN1" to "EIN9": the digits of the employer identification number, left to
// right; a digit the EIN does not have is left out.
void SetEinDigits(TFormParams& params, const QString& federalId);
// "CompName", "TradeName", "Address", "City" (capitals), "SuiteNum", and
// "State" and "ZipCode" or, for a foreign address, "ForeignCountry",
// "ForeignProvCo" and "ForeignZipCode"; empty fields are left out.
void SetCompanyAddress(TFormParams& params, const TCompanyRec& co);
// The voucher's employer: "CompName", "Address" (with " STE " and the suite
// when there is one) and "CityStateZip", in capitals.
void SetVoucherAddress(TFormParams& params, const TCompanyRec& co);
// A voucher's balance due: `prefix` + "1" the dollars and `prefix` + "2" the
// two digits of the cents, of the amount rounded to cents.
void SetBalanceDue(TFormParams& params, const QString& prefix, double amount);
// "DesigneeYes" with "DesigneeName" (capitals), "DesigneePhone" and
// "DesigneePin1" to "DesigneePin5" when the company names a designee, else
// "DesigneeNo".
void SetDesignee(TFormParams& params, const TCompanyRec& co);
// On the filing copy: "Signature" (when the company signs its forms),
// "SignerName", "SignerTitle" and "PhoneNumber" when a signer is named, and
// "Date" when the form print date is valid.
void SetSigner(TFormParams& params, const TCompanyRec& co, const TFormPrint& print);

// Whose name must be filled in for the paid preparer's block to print: Forms
// 941 and 944 ask for the firm, Form 940 for the preparer.
enum class TPreparerGate { FirmName, PrepName };
// The paid preparer's block, on the filing copy unless the operator chose
// not to print it: "PrepSelfEmp", "PrepName", "PrepPTIN", "PrepSignature"
// (when the preparer signs), "PrepFirmName", "PrepEIN", "PrepAddress",
// "PrepPhoneNum", "PrepCity", "PrepState", "PrepZipCode".
void SetPreparer(TFormParams& params, const TPreparer& prep, const TFormPrint& print,
                 TPreparerGate gate);
// The preparer's date on every copy: today when the preparer record asks for
// it, else the form print date when valid.
void SetPreparerDate(TFormParams& params, const TPreparer& prep, const TFormPrint& print,
                     const QString& name);

// "NOT APPROVED BY IRS" across the top and foot of each page from
// `firstPage` (0-based) on: the returns this edition may draw only as
// worksheets.
inline const QString WorksheetMark = QStringLiteral("NOT APPROVED BY IRS");
void MarkAsWorksheet(TPageList& pages, int firstPage = 0);

// Draws the templates with their parameters through the program's form
// project, the first on the current page and each next one from a new page.
// Throws EPrintException as the project does, before anything is drawn when
// the project cannot be opened.
void PrintTemplates(TPageList& pages, const std::vector<std::pair<QString, TFormParams>>& forms);

// One return as the command line's `form` command sees it: filled as its
// screen fills it on opening, with the line arithmetic done.
class TFormReturn {
public:
    virtual ~TFormReturn() = default;

    // Fields keyed by their record or screen names.
    virtual QJsonObject Fields() const = 0;
    // The messages the screen's Print would give, in the order it checks;
    // empty when the return would print.
    virtual QStringList Messages() const = 0;
    // The return's pages, as the screen prints its filing copy.
    virtual void Print(TPageList& pages, const TFormPrint& print) const = 0;
    // Stores what the screen's Close stores into the working company record.
    virtual void Store(TCompanyRec& co) const = 0;
    // A return this edition may not file: its pages carry the worksheet mark.
    virtual bool WorksheetOnly() const { return false; }
};

// Builds the return of the open client file; the data module's records are
// left as they were.
using TFormReturnMaker = std::function<std::unique_ptr<TFormReturn>(TFrmDataModule&)>;
