// tallyra-cli form: a federal return filled as its screen fills it on
// opening, with the line arithmetic done; its fields as JSON or text, its
// pages as PDF, and with --save what the screen's Close stores. Without
// --save the client file is left byte for byte as it was.
#include "common/Exceptions.h"
#include "common/Messages.h"
#include "forms/Form1094C.h"
#include "forms/Form940.h"
#include "forms/Form941.h"
#include "forms/Form944.h"
#include "forms/FormCommon.h"
#include "forms/FormNJ927.h"
#include "forms/FormNJW3.h"
#include "forms/ScheduleB.h"
#include "model/TCompanyRec.h"
#include "reports/TPageList.h"
#include "shell/CmdSupport.h"
#include "shell/TCommandLine.h"
#include "storage/TFrmDataModule.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

struct TFormCommand {
    const char* name; // as typed after `form`
    const char* title;
    TFormReturnMaker make;
};

// The returns the command knows, in the order of its usage text.
const std::vector<TFormCommand>& FormCommands() {
    static const std::vector<TFormCommand> commands = {
        {"941", "Form 941", &MakeForm941Return},
        {"schedb", "Schedule B (Form 941)", &MakeScheduleBReturn},
        {"940", "Form 940", &MakeForm940Return},
        {"944", "Form 944", &MakeForm944Return},
        {"1094c", "Form 1094-C", &MakeForm1094CReturn},
        {"nj927", "Forms NJ-927 and WR-30", &MakeNJ927Return},
        {"njw3", "Form NJ-W-3", &MakeNJW3Return},
    };
    return commands;
}

// A field as the form shows it: amounts with cents, counts and quarters
// whole, boxes "X" when checked.
QString FieldText(const QString& name, const QJsonValue& value) {
    if (value.isBool())
        return value.toBool() ? QStringLiteral("X") : QString();
    if (value.isDouble()) {
        const double v = value.toDouble();
        const bool amount = name.contains(QLatin1String("Amount")) ||
                            name.contains(QLatin1String("TaxLib")) || v != std::trunc(v);
        // Rates carry six decimals; amounts two.
        const bool rate = std::abs(v * 100 - std::round(v * 100)) > 1e-6;
        return QString::number(v, 'f', rate ? 6 : amount ? 2 : 0);
    }
    if (value.isArray())
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    return value.toString();
}

// Field names in the order of their numbers: "F941Amount2" before
// "F941Amount10".
bool NumberedBefore(const QString& a, const QString& b) {
    const auto split = [](const QString& name) {
        qsizetype digits = name.size();
        while (digits > 0 && name.at(digits - 1).isDigit())
            --digits;
        return std::pair{name.left(digits), name.mid(digits).toInt()};
    };
    return split(a) < split(b);
}

} // namespace

QStringList TCommandLine::FormNames() {
    QStringList names;
    for (const TFormCommand& c : FormCommands())
        names << QString::fromLatin1(c.name);
    return names;
}

int TCommandLine::CmdForm(const QStringList& args) {
    // One form per employee: its own options and output.
    if (args.value(0) == QLatin1String("1095c"))
        return CmdForm1095C(args.mid(1));
    const TFormCommand* command = nullptr;
    for (const TFormCommand& c : FormCommands())
        if (args.value(0) == QLatin1String(c.name))
            command = &c;
    if (!command)
        return Usage();
    QString file, pdf;
    bool json = false, save = false;
    const TCmdArgs options = TCmdArgs()
                                 .Switch(QStringLiteral("--json"), json)
                                 .Switch(QStringLiteral("--save"), save)
                                 .Value(QStringLiteral("--pdf"), pdf);
    if (const int status = ParseArgs(options, args, 1, file))
        return status;
    if (const int status = CheckPageWriter(QStringLiteral("pdf"), !pdf.isEmpty()))
        return status;
    if (const int status = OpenClientFileArg(file))
        return status;

    TFrmDataModule& dm = DataModule();
    // Closing posts the working company record: without --save it goes back
    // as it was read.
    TCloseUnchanged close{dm, dm.Company};

    const std::unique_ptr<TFormReturn> form = command->make(dm);
    const QStringList messages = form->Messages();
    if (json) {
        QJsonObject root = form->Fields();
        QJsonArray list;
        for (const QString& m : messages)
            list.append(Readable(m));
        root.insert(QStringLiteral("messages"), list);
        m_out << QJsonDocument(root).toJson(QJsonDocument::Indented);
    } else if (pdf.isEmpty()) {
        const QJsonObject fields = form->Fields();
        QStringList names = fields.keys();
        std::sort(names.begin(), names.end(), NumberedBefore);
        m_out << QString::fromLatin1(command->title) << '\n';
        for (const QString& name : names)
            m_out << QStringLiteral("  %1 %2").arg(name, -16).arg(
                         FieldText(name, fields.value(name)))
                  << '\n';
        for (const QString& m : messages)
            m_out << Readable(m) << '\n';
    }
    m_out.flush();

    if (!pdf.isEmpty()) {
        // The screen's Print refuses the same return with its first message.
        if (!messages.isEmpty())
            return Fail(Readable(messages.first()));
        TPageList pages;
        pages.Title = QString::fromLatin1(command->title);
        form->Print(pages, TFormPrint{});
        if (form->WorksheetOnly())
            MarkAsWorksheet(pages);
        PageWriter(pages, QStringLiteral("pdf"), pdf);
        if (!json)
            m_out << pages.Title << ": pages: " << pages.Pages.size() << Qt::endl;
    }
    if (save) {
        form->Store(dm.Company);
        dm.RSCompany.PostRec();
        close.keep = false;
        // A save that does not reach the disk is reported, not passed over.
        dm.CloseClientFile();
    }
    return 0;
}
