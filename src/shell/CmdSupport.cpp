/*
 * Commands describe their options on a TCmdArgs and parse the arguments in one pass. Each word is
 * matched against the options in the order they were registered, and each value is handed to its
 * taker. A TCloseUnchanged held on the stack puts back the company record read at open and closes
 * the client file however the command returns.
 */
#include "shell/CmdSupport.h"

#include "common/Exceptions.h"
#include "common/Messages.h"
#include "storage/TFrmDataModule.h"

#include <algorithm>

TCmdArgs& TCmdArgs::Switch(const QString& name, bool& on) {
    // Only a pointer to the caller's bool is kept, so that bool must outlive every Parse call.
    m_options.push_back({name, &on, {}});
    return *this;
}

TCmdArgs& TCmdArgs::Value(const QString& name, QString& value) {
    return Value(name, [&value](const QString& v) {
        value = v;
        return QString();
    });
}

TCmdArgs& TCmdArgs::Value(const QString& name, TTake take) {
    m_options.push_back({name, nullptr, std::move(take)});
    return *this;
}

TCmdArgs::TResult TCmdArgs::Parse(const QStringList& args, qsizetype first, QStringList& files,
                                  int maxFiles, QString& refusal) const {
    for (qsizetype i = first; i < args.size(); ++i) {
        const QString& a = args[i];
        // If a name is registered twice, the first registration wins.
        const auto option = std::find_if(m_options.begin(), m_options.end(),
                                         [&a](const TOption& o) { return o.Name == a; });
        if (option != m_options.end() && option->On) {
            *option->On = true;
        } else if (option != m_options.end() && i + 1 < args.size()) {
            refusal = option->Take(args[++i]);
            if (!refusal.isEmpty())
                return TResult::Refused;
        } else if (!a.startsWith(QStringLiteral("--")) &&
                   (maxFiles == 0 || files.size() < maxFiles)) {
            files << a;
        } else {
            return TResult::Usage;
        }
    }
    // No file at all is usage, even when every option was accepted.
    return files.isEmpty() ? TResult::Usage : TResult::Ok;
}

TCmdArgs::TTake EmployeeNumberInto(int& employee) {
    return [&employee](const QString& value) {
        bool ok = false;
        employee = value.toInt(&ok);
        // Refuses text such as "abc" and negatives such as "-3", leaving employee set to whatever
        // toInt returned.
        return ok && employee >= 0 ? QString()
                                   : QStringLiteral("\"%1\" is not an employee number").arg(value);
    };
}

TCloseUnchanged::~TCloseUnchanged() {
    if (keep)
        dm.Company = company;
    // Nothing was changed then, so closing has nothing to save; a destructor
    // must not throw in any case.
    try {
        dm.CloseClientFile();
    } catch (const EPayrollException&) {
    }
}

QString Readable(const QString& message) {
    return TildeToLineBreaks(message).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}
