#include "processing/RecurringEntries.h"

#include "common/DateText.h"
#include "common/Messages.h"
#include "storage/TFrmDataModule.h"

StrField UserItemCaption(int n) {
    static const StrField captions[] = {Co::UserEarnings1, Co::UserEarnings2, Co::UserEarnings3,
                                        Co::UserEarnings4, Co::UserEarnings5, Co::UserDeduct1,
                                        Co::UserDeduct2,   Co::UserDeduct3,   Co::UserDeduct4,
                                        Co::UserDeduct5,   Co::UserLib1,      Co::UserLib2,
                                        Co::UserLib3,      Co::UserLib4,      Co::UserLib5};
    return captions[n - 1];
}

F64Field RecurringUserAmount(int n) {
    static const F64Field amounts[] = {Emp::RUserPay1,    Emp::RUserPay2,    Emp::RUserPay3,
                                       Emp::RUserPay4,    Emp::RUserPay5,    Emp::RUserDeduct1,
                                       Emp::RUserDeduct2, Emp::RUserDeduct3, Emp::RUserDeduct4,
                                       Emp::RUserDeduct5, Emp::RUserLib1,    Emp::RUserLib2,
                                       Emp::RUserLib3,    Emp::RUserLib4,    Emp::RUserLib5};
    return amounts[n - 1];
}

TUserSetup UserSetupOf(const TEmployeeRec& e, int n) {
    TUserSetup s;
    s.Multiplier = e.get(Emp::UserAmount[n]);
    const int action = e.get(Emp::UserAction[n]);
    s.Action = action >= NoAction && action <= PctOfMedicareWages ? action : NoAction;
    s.Maximum = e.get(Emp::UserMaxAmt[n]);
    s.TaxExempt = HasTaxExemption(n) && e.get(Emp::UserTaxExemp[n]);
    s.TaxDeferred = HasDeferral(n) && e.get(Emp::UserTaxDefr[n]);
    s.CafePlan = HasDeferral(n) && e.get(Emp::UserCafePlan[n]);
    return s;
}

void ApplyUserSetup(TEmployeeRec& e, int n, const TUserSetup& s) {
    e.set(Emp::UserAmount[n], s.Multiplier);
    e.set(Emp::UserAction[n], std::uint8_t(s.Action));
    e.set(Emp::UserMaxAmt[n], s.Maximum);
    if (HasTaxExemption(n))
        e.set(Emp::UserTaxExemp[n], s.TaxExempt);
    if (HasDeferral(n)) {
        e.set(Emp::UserTaxDefr[n], s.TaxDeferred);
        e.set(Emp::UserCafePlan[n], s.CafePlan);
    }
}

std::optional<TUserSetupError> CheckUserSetup(const TUserSetup& s) {
    if (s.Action != NoAction && s.Multiplier == 0)
        return TUserSetupError{
            TUserSetupField::Multiplier,
            QStringLiteral("User Field Multiplier must be entered when~an Action "
                           "to be calculated has been set")};
    if (s.Action != NoAction && s.Multiplier > 0 && s.Maximum == 0)
        return TUserSetupError{
            TUserSetupField::Maximum,
            QStringLiteral("Maximum amount to be paid/deducted must be entered")};
    if (s.Action == NoAction && s.Multiplier > 0)
        return TUserSetupError{TUserSetupField::Action,
                               QStringLiteral("When User Field Multiplier has been entered~an "
                                              "Action to be calculated must be set")};
    return std::nullopt;
}

void ApplyUserSetupToAll(TFrmDataModule& dm, int n, const TUserSetup& setup) {
    BusyCursor busy;
    TRecordSet& rs = dm.RSEmployee;
    // The walk reads every record into the working one; what the screens put
    // there for the current employee is saved first rather than lost.
    rs.PostRec();
    rs.RootRec();
    for (int k = rs.RecordCount(); k > 0; --k) {
        rs.NextRec();
        ApplyUserSetup(dm.Employee, n, setup);
        rs.PostRec();
    }
    rs.PopRec();
}

bool BirthDateInvalid(const QString& dateOfBirth) {
    return !IsValidDate(dateOfBirth);
}

bool FaceAmountInvalid(double faceAmount) {
    return !(faceAmount > 50000);
}

std::optional<TLifeError> CheckLifeInsurance(bool autoCalc, const QString& dateOfBirth,
                                             double faceAmount) {
    if (!autoCalc)
        return std::nullopt;
    if (BirthDateInvalid(dateOfBirth))
        return TLifeError{TLifeField::DateOfBirth, QStringLiteral("Date of Birth is invalid")};
    if (FaceAmountInvalid(faceAmount))
        return TLifeError{TLifeField::GTLIFaceAmt,
                          QStringLiteral("Face amount of insurance coverage must be over $50,000")};
    return std::nullopt;
}
