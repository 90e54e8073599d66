#pragma once

#include <QString>
#include <QStringList>

class TEmployeeRec;
class TFrmDataModule;

// A processed employee whose net pay is not above zero, for example one paid
// only in tips that gross pay leaves out: a check for him could show a
// negative or zero amount beside words that say something else, so none is
// negotiable. His check prints VOID (the stub stays) and processing warns.
bool HasNoNetPay(const TEmployeeRec& employee);

// The names of those employees, first name first, in record-set order. Walks
// the employee records (root, next, pop): the employee that was current is
// current again afterwards. Empty when no file is open.
QStringList NoNetPayEmployees(TFrmDataModule& dm);

// The warning for the operator naming them; empty when there are none.
QString NoNetPayWarning(const QStringList& names);
// The same for one employee; empty when he has net pay or was not paid.
QString NoNetPayWarning(const TEmployeeRec& employee);
