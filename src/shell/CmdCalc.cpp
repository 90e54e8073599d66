// tallyra-cli calc: one employee's paycheck by the manual-entry calculation,
// from the hours and amounts in the record (or the regular hours given),
// printed and never saved.
#include "calc/CalcTrace.h"
#include "calc/Calculate.h"
#include "common/TextRules.h"
#include "shell/TCommandLine.h"
#include "storage/TFrmDataModule.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QTextStream>

namespace {

QString Money(double v) {
    return QLocale::c().toString(v, 'f', 2);
}

void PrintTrace(QTextStream& out, const char* title, const std::vector<TCalcTraceLine>& lines,
                const QString& table = QString()) {
    out << '\n' << title << '\n';
    if (!table.isEmpty())
        out << "  Table: " << table << '\n';
    for (const TCalcTraceLine& l : lines) {
        out << "  " << l.label.leftJustified(40, QLatin1Char(' '))
            << Money(l.value).rightJustified(14);
        if (!l.note.isEmpty())
            out << "   " << l.note;
        out << '\n';
    }
}

} // namespace

int TCommandLine::CmdCalc(const QStringList& args) {
    QString file;
    int employee = -1;
    std::optional<double> hours;
    bool explain = false, json = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        bool ok = true;
        if (a == QStringLiteral("--employee") && i + 1 < args.size())
            employee = args[++i].toInt(&ok);
        else if (a == QStringLiteral("--hours") && i + 1 < args.size())
            hours = args[++i].toDouble(&ok);
        else if (a == QStringLiteral("--explain"))
            explain = true;
        else if (a == QStringLiteral("--json"))
            json = true;
        else if (file.isEmpty() && !a.startsWith(QStringLiteral("--")))
            file = a;
        else
            return Usage();
        if (!ok)
            return Fail(QStringLiteral("\"%1\" is not a number").arg(args[i]));
    }
    if (file.isEmpty() || employee < 0)
        return Usage();
    if (hours && (*hours < 0 || *hours > 9999))
        return Fail(QStringLiteral("The hours must lie between 0 and 9999."));
    if (const int status = OpenClientFileArg(file))
        return status;

    TFrmDataModule& dm = DataModule();
    bool found = false;
    dm.RSEmployee.RootRec();
    for (int i = 0, n = dm.RSEmployee.RecordCount(); i < n && !found; ++i) {
        dm.RSEmployee.NextRec();
        found = dm.Employee.get(Emp::EmployeeNum) == employee;
    }
    if (!found) {
        dm.RSEmployee.PopRec();
        dm.CloseClientFile();
        return Fail(
            QStringLiteral("There is no employee number %1 in %2.").arg(employee).arg(file));
    }

    // The record as stored goes back before the file closes, so nothing of
    // the calculation is saved.
    const TEmployeeRec stored = dm.Employee;
    if (hours)
        dm.Employee.set(Emp::RegularTime, *hours);
    TCalcTrace trace;
    ActiveCalcTrace() = explain ? &trace : nullptr;
    try {
        CalculateManual(dm);
    } catch (...) {
        ActiveCalcTrace() = nullptr;
        dm.Employee = stored;
        throw;
    }
    ActiveCalcTrace() = nullptr;
    const TEmployeeRec result = dm.Employee;
    dm.Employee = stored;
    dm.CloseClientFile();

    if (json) {
        QJsonObject amounts;
        for (const FieldDef& f : EmployeeLayout().fields)
            if (f.type == FieldType::Accum)
                amounts.insert(QLatin1String(f.name), result.get(F64Field{f.offset}));
        m_out << QJsonDocument(amounts).toJson(QJsonDocument::Indented);
    } else {
        m_out << "Employee " << employee << ": " << result.get(Emp::FullName).trimmed() << '\n';
        for (const FieldDef& f : EmployeeLayout().fields) {
            if (f.type != FieldType::Accum)
                continue;
            const double v = result.get(F64Field{f.offset});
            if (v != 0)
                m_out << "  " << QString::fromLatin1(f.name).leftJustified(16, QLatin1Char(' '))
                      << Money(v).rightJustified(14) << '\n';
        }
        if (explain) {
            PrintTrace(m_out, "Federal income tax withholding", trace.federal);
            PrintTrace(m_out, "State income tax withholding", trace.state, trace.stateTable);
        }
    }
    m_out.flush();
    return 0;
}
