#include "efile/TSubmitterRec.h"

#include "common/Exceptions.h"
#include "common/Identifiers.h"
#include "common/TextRules.h"

#include <QFile>
#include <QSaveFile>
#include <QtEndian>

namespace {

struct TTextField {
    QString TSubmitter::*Field;
    int Offset;
    int Size; // characters; the field takes one byte more
};

// The record's texts; the fixed blanks, "RA" and the software code between
// them are written as the RA record has them.
const TTextField TextFields[] = {
    {&TSubmitter::EIN, 3, 10},
    {&TSubmitter::UserID, 14, 8},
    {&TSubmitter::ResubInd, 34, 1},
    {&TSubmitter::ResubID, 36, 6},
    {&TSubmitter::CompanyName, 46, 57},
    {&TSubmitter::LocationAddr, 104, 22},
    {&TSubmitter::DeliveryAddr, 127, 22},
    {&TSubmitter::City, 150, 22},
    {&TSubmitter::StateCode, 173, 2},
    {&TSubmitter::ZipCode, 176, 5},
    {&TSubmitter::ZipCodeExt, 182, 4},
    {&TSubmitter::ForeignState, 193, 23},
    {&TSubmitter::ForeignZip, 217, 15},
    {&TSubmitter::CountryCode, 233, 2},
    {&TSubmitter::SubmitName, 236, 57},
    {&TSubmitter::SubmitAddr1, 294, 22},
    {&TSubmitter::SubmitAddr2, 317, 22},
    {&TSubmitter::SubmitCity, 340, 22},
    {&TSubmitter::SubmitState, 363, 2},
    {&TSubmitter::SubmitZip, 366, 5},
    {&TSubmitter::SubmitZipExt, 372, 4},
    {&TSubmitter::SubmitFSP, 383, 23},
    {&TSubmitter::SubmitFPC, 407, 15},
    {&TSubmitter::SubmitCC, 423, 2},
    {&TSubmitter::ContactName, 426, 27},
    {&TSubmitter::ContactPhone, 454, 15},
    {&TSubmitter::ContactExt, 470, 5},
    {&TSubmitter::ContactEmail, 480, 40},
    {&TSubmitter::ContactFax, 525, 12},
    {&TSubmitter::PreparerCode, 540, 1},
};
struct TFixedText {
    int Offset, Size;
    const char* Text;
};
const TFixedText FixedTexts[] = {
    {0, 2, "RA"},      {23, 4, "    "}, {28, 5, "     "}, {43, 2, "98"}, {187, 5, "     "},
    {377, 5, "     "}, {476, 3, "   "}, {521, 3, "   "},  {538, 1, " "}, {542, 12, "            "}};
constexpr int TotalOffset = 556, ExcludeSubmitterOffset = 560, ExcludeFinalOffset = 561,
              LastClientOffset = 562;

QString GetText(const QByteArray& bytes, int offset, int size) {
    const int length = std::min(int(static_cast<unsigned char>(bytes[offset])), size);
    return QString::fromLatin1(bytes.constData() + offset + 1, length);
}

void PutText(QByteArray& bytes, int offset, int size, const QString& text) {
    const QByteArray latin = text.left(size).toLatin1();
    bytes[offset] = char(latin.size());
    bytes.replace(offset + 1, latin.size(), latin);
}

} // namespace

TSubmitter SubmitterFromBytes(const QByteArray& bytes) {
    TSubmitter s;
    if (bytes.size() < SubmitterRecordSize)
        return s;
    for (const TTextField& f : TextFields)
        s.*f.Field = GetText(bytes, f.Offset, f.Size);
    s.TotalRecords = qFromLittleEndian<qint32>(bytes.constData() + TotalOffset);
    s.ExcludeSubmitter = bytes[ExcludeSubmitterOffset] != 0;
    s.ExcludeFinal = bytes[ExcludeFinalOffset] != 0;
    s.LastClient = bytes[LastClientOffset] != 0;
    return s;
}

QByteArray SubmitterToBytes(const TSubmitter& s) {
    QByteArray bytes(SubmitterRecordSize, '\0');
    for (const TFixedText& f : FixedTexts)
        PutText(bytes, f.Offset, f.Size, QString::fromLatin1(f.Text));
    for (const TTextField& f : TextFields)
        PutText(bytes, f.Offset, f.Size, s.*f.Field);
    qToLittleEndian<qint32>(s.TotalRecords, bytes.data() + TotalOffset);
    bytes[ExcludeSubmitterOffset] = char(s.ExcludeSubmitter);
    bytes[ExcludeFinalOffset] = char(s.ExcludeFinal);
    bytes[LastClientOffset] = char(s.LastClient);
    return bytes;
}

TSubmitter ReadSubmitterFile(const QString& path) {
    QFile file(path);
    if (!file.exists())
        return TSubmitter{};
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("The submitter file %1 cannot be read: %2")
                              .arg(path, file.errorString()));
    const QByteArray bytes = file.read(SubmitterRecordSize + 1);
    if (bytes.size() != SubmitterRecordSize)
        throw EInOutError(QStringLiteral("%1 is not a submitter file: it holds %2 bytes, a "
                                         "submitter file holds %3.")
                              .arg(path)
                              .arg(file.size())
                              .arg(SubmitterRecordSize));
    return SubmitterFromBytes(bytes);
}

void WriteSubmitterFile(const QString& path, const TSubmitter& s) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(SubmitterToBytes(s)) != SubmitterRecordSize || !file.commit())
        throw EInOutError(QStringLiteral("The submitter file %1 could not be written: %2")
                              .arg(path, file.errorString()));
}

std::optional<TSubmitterProblem> CheckSubmitter(const TSubmitter& s) {
    const auto problem = [](const char* field, const char* message) {
        return TSubmitterProblem{QString::fromLatin1(field), QString::fromLatin1(message)};
    };
    const auto shorter = [](const QString& t, int n) { return t.trimmed().size() < n; };
    if (!IsValidEIN(s.EIN))
        return problem("EIN", "Submitter's Employer Identification Number is required.");
    if (shorter(s.UserID, 8))
        return problem("UserID", "BSO User ID must be 8 characters.");
    if (s.Resubmitted() && IsBlank(s.ResubID))
        return problem("ResubID", "Wage File Identifier is required.");
    if (!IsBlank(s.ZipCode) && shorter(s.ZipCode, 5))
        return problem("ZipCode", "Company Zip Code must be 5 digits.");
    if (!IsBlank(s.ZipCodeExt) && shorter(s.ZipCodeExt, 4))
        return problem("ZipCodeExt", "Company Zip Code extension must be 4 digits.");
    if (IsBlank(s.SubmitName))
        return problem("SubmitName", "Submitter Name is required.");
    if (IsBlank(s.SubmitAddr2))
        return problem("SubmitAddr2", "Submitter's Delivery address is required.");
    if (IsBlank(s.SubmitCity))
        return problem("SubmitCity", "Submitter's City is required.");
    if (IsBlank(s.SubmitState))
        return problem("SubmitState", "Submitter's State is required.");
    if (shorter(s.SubmitZip, 5))
        return problem("SubmitZip", "Submitter's Zip Code must be 5 digits.");
    if (!IsBlank(s.SubmitZipExt) && shorter(s.SubmitZipExt, 4))
        return problem("SubmitZipExt", "Submitter's Zip Code extension must be 4 digits.");
    if (IsBlank(s.ContactName))
        return problem("ContactName", "Person to be contacted by SSA is required.");
    if (!IsValidPhone(s.ContactPhone))
        return problem("ContactPhone", "Contact Person's telephone number is required.");
    if (IsBlank(s.ContactEmail))
        return problem("ContactEmail", "Contact Person's e-mail/internet address is required.");
    if (!IsValidEmail(s.ContactEmail))
        return problem("ContactEmail", "Contact Person's e-mail/internet address is invalid.");
    if (!FilterChars(s.ContactFax, DigitChars).isEmpty() && !IsValidPhone(s.ContactFax))
        return problem("ContactFax", "Contact Person's fax number is not valid.");
    if (IsBlank(s.PreparerCode))
        return problem("PreparerCode", "Preparer Code is required.");
    return std::nullopt;
}
