// tallyra-cli w2 and w3: the Forms W-2 as the W-2 window fills them, and the
// Form W-3 totals as opening the W-3 window computes them; as JSON or text,
// as PDF, and for the W-3 with --save what closing its window stores.
// Without --save the client file is left byte for byte as it was.
#include "common/Exceptions.h"
#include "common/Messages.h"
#include "forms/FormW2.h"
#include "forms/FormW2Print.h"
#include "forms/FormW3.h"
#include "model/TCompanyRec.h"
#include "model/TEmployeeRec.h"
#include "reports/TPageList.h"
#include "shell/CmdSupport.h"
#include "shell/TCommandLine.h"
#include "storage/TFrmDataModule.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTextStream>

#include <algorithm>
#include <utility>

namespace {

// What keeps the W-2s from printing: a negative box, or entries the W-2
// window's field check refuses; each names the employee.
QStringList W2Messages(TFrmDataModule& dm, const std::vector<TFormW2>& w2s) {
    // Negative boxes are checked on the collected W-2s first. The record set is then walked from
    // its root, each NextRec putting the next employee in dm.Employee for the field check, and
    // PopRec ends the walk.
    QStringList messages;
    for (const TFormW2& w : w2s)
        if (const std::optional<QString> p = NegativeBoxProblem(w))
            messages << *p;
    TRecordSet& rs = dm.RSEmployee;
    rs.RootRec();
    for (int n = rs.RecordCount(); n > 0; --n) {
        rs.NextRec();
        // Each entry names the employee by trimmed first and last name and by number, then gives
        // the check's own message.
        if (const std::optional<TW2Problem> p = CheckW2Entries(ReadW2Entries(dm.Employee)))
            messages << QStringLiteral("Form W-2 of %1 %2 (employee %3): %4")
                            .arg(dm.Employee.get(Emp::FirstName).trimmed(),
                                 dm.Employee.get(Emp::LastName).trimmed())
                            .arg(dm.Employee.get(Emp::EmployeeNum))
                            .arg(p->Message);
    }
    rs.PopRec();
    return messages;
}

// Messages are made readable before they go into JSON, as for text output.
QJsonArray JsonList(const QStringList& messages) {
    QJsonArray list;
    for (const QString& m : messages)
        list.append(Readable(m));
    return list;
}

// A box as the form shows it: amounts with cents, counts whole, other
// values as they are.
QString BoxText(const QString& key, const QJsonValue& v) {
    // Counts print whole and other numbers with two decimals: 1234.5 in box "1" prints "1234.50",
    // and 3 under "employee" prints "3". True prints "X" and false prints nothing; arrays and
    // objects print as compact JSON.
    static const QStringList Counts = {QStringLiteral("c"), QStringLiteral("employee"),
                                       QStringLiteral("record")};
    if (v.isDouble())
        return QString::number(v.toDouble(), 'f', Counts.contains(key) ? 0 : 2);
    if (v.isBool())
        return v.toBool() ? QStringLiteral("X") : QString();
    if (v.isString())
        return v.toString();
    return QString::fromUtf8(v.isArray()
                                 ? QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact)
                                 : QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
}

// Box keys in the form's order: letters first, then by number, "12a"
// after "10".
bool BoxBefore(const QString& a, const QString& b) {
    // The sort key pairs the number of the leading digits with the whole key: "10" is (10,"10")
    // and "12a" is (12,"12a"). "c" has no digits and counts as 0, so letters come before box 1,
    // and "2" comes before "10", unlike plain string order.
    const auto key = [](const QString& k) {
        qsizetype digits = 0;
        while (digits < k.size() && k.at(digits).isDigit())
            ++digits;
        return std::pair{k.left(digits).toInt(), k};
    };
    return key(a) < key(b);
}

void WriteBoxes(QTextStream& out, const QJsonObject& o) {
    QStringList keys = o.keys();
    std::sort(keys.begin(), keys.end(), BoxBefore);
    for (const QString& k : keys)
        out << QStringLiteral("  %1 %2").arg(k, -8).arg(BoxText(k, o.value(k))) << '\n';
}

} // namespace

int TCommandLine::CmdW2(const QStringList& args) {
    QString file, pdf, copies = QStringLiteral("employee");
    bool json = false;
    int employee = -1;
    const TCmdArgs options = TCmdArgs()
                                 .Switch(QStringLiteral("--json"), json)
                                 .Value(QStringLiteral("--pdf"), pdf)
                                 .Value(QStringLiteral("--copies"), copies)
                                 .Value(QStringLiteral("--employee"), EmployeeNumberInto(employee));
    // The options start at the first word; print and report skip their first word, which names
    // what to print.
    if (const int status = ParseArgs(options, args, 0, file))
        return status;
    // --copies defaults to "employee"; any name not in this table is a usage error.
    static const std::pair<const char*, TW2Copy> Copies[] = {{"employee", TW2Copy::Employee},
                                                             {"employer", TW2Copy::Employer},
                                                             {"state", TW2Copy::State},
                                                             {"worksheet", TW2Copy::Worksheet}};
    const auto copy = std::find_if(std::begin(Copies), std::end(Copies),
                                   [&](const auto& c) { return copies == QLatin1String(c.first); });
    if (copy == std::end(Copies))
        return Usage();
    if (const int status = CheckPageWriter(QStringLiteral("pdf"), !pdf.isEmpty()))
        return status;
    if (const int status = OpenClientFileArg(file))
        return status;
    TFrmDataModule& dm = DataModule();
    TCloseUnchanged close{dm, dm.Company};

    std::vector<TFormW2> w2s = CollectW2(dm);
    // Messages cover every collected W-2 and every employee record, before any --employee filter.
    // So another employee's problem still shows and still stops the PDF.
    const QStringList messages = W2Messages(dm, w2s);
    if (employee >= 0) {
        // With --employee the one W-2 is kept as collected, without W2Employees, so its boxes show
        // even when it would not print.
        std::erase_if(w2s, [employee](const TFormW2& w) { return w.EmployeeNum != employee; });
        if (w2s.empty())
            return Fail(QStringLiteral("There is no employee number %1.").arg(employee));
    } else {
        w2s = W2Employees(w2s);
    }

    // JSON carries the employees and the messages, and text lists each form's boxes then the
    // messages. With --pdf and no --json, nothing is written here but the page count below.
    if (json) {
        QJsonArray list;
        for (const TFormW2& w : w2s)
            list.append(W2Json(w, dm.Company));
        QJsonObject root{{QStringLiteral("employees"), list},
                         {QStringLiteral("messages"), JsonList(messages)}};
        m_out << QJsonDocument(root).toJson(QJsonDocument::Indented);
    } else if (pdf.isEmpty()) {
        for (const TFormW2& w : w2s) {
            m_out << FormW2Title << ": employee " << w.EmployeeNum << ' ' << w.Name() << '\n';
            WriteBoxes(m_out, W2Json(w, dm.Company));
        }
        for (const QString& m : messages)
            m_out << Readable(m) << '\n';
    }
    m_out.flush();

    if (!pdf.isEmpty()) {
        // Any message refuses the PDF; only the first one is reported.
        if (!messages.isEmpty())
            return Fail(Readable(messages.first()));
        // W2Employees is applied again, so a single employee chosen with --employee can leave
        // nothing to print.
        const std::vector<TFormW2> printed = W2Employees(w2s);
        if (printed.empty())
            return Fail(employee >= 0
                            ? QStringLiteral("Employee %1 gets no Form W-2: boxes 1 to 7 are all "
                                             "zero.")
                                  .arg(employee)
                            : QStringLiteral("No employee gets a Form W-2."));
        TPageList pages;
        pages.Title = FormW2Title;
        PrintW2Copies(pages, printed, dm.Company, copy->second, true);
        PageWriter(pages, QStringLiteral("pdf"), pdf);
        if (!json)
            m_out << pages.Title << ": pages: " << pages.Pages.size() << Qt::endl;
    }
    return 0;
}

int TCommandLine::CmdW3(const QStringList& args) {
    QString file, pdf;
    bool json = false, save = false;
    const TCmdArgs options = TCmdArgs()
                                 .Switch(QStringLiteral("--json"), json)
                                 .Switch(QStringLiteral("--save"), save)
                                 .Value(QStringLiteral("--pdf"), pdf);
    if (const int status = ParseArgs(options, args, 0, file))
        return status;
    if (const int status = CheckPageWriter(QStringLiteral("pdf"), !pdf.isEmpty()))
        return status;
    if (const int status = OpenClientFileArg(file))
        return status;
    TFrmDataModule& dm = DataModule();
    TCloseUnchanged close{dm, dm.Company};

    // As the window opens: the totals stored, the contact defaulted.
    const std::vector<TFormW2> w2s = CollectW2(dm);
    // The totals are taken over every collected W-2, while the negative-box check below only sees
    // those that W2Employees returns.
    const TW3Totals totals = W3Totals(w2s, dm.Company);
    // The totals go into a copy, so without --save dm.Company is never changed and the file closes
    // as it was.
    TCompanyRec co = dm.Company;
    StoreW3Totals(totals, co);
    TW3Entries entries = ReadW3Entries(co);
    entries.Contact = W3Contact(co);

    QStringList messages;
    for (const TFormW2& w : W2Employees(w2s))
        if (const std::optional<QString> p = NegativeBoxProblem(w))
            messages << *p;
    if (const std::optional<TW3Problem> p = CheckW3Entries(entries))
        messages << p->Message;

    if (json) {
        QJsonObject root = W3Json(totals, entries, co);
        root.insert(QStringLiteral("messages"), JsonList(messages));
        m_out << QJsonDocument(root).toJson(QJsonDocument::Indented);
    } else if (pdf.isEmpty()) {
        m_out << FormW3Title << '\n';
        WriteBoxes(m_out, W3Json(totals, entries, co));
        for (const QString& m : messages)
            m_out << Readable(m) << '\n';
    }
    m_out.flush();

    // The window's Print and Close both refuse on the field check.
    if ((!pdf.isEmpty() || save) && !messages.isEmpty())
        return Fail(Readable(messages.first()));
    if (!pdf.isEmpty()) {
        TPageList pages;
        pages.Title = FormW3Title;
        PrintW3(pages, totals, entries, co, TFormPrint{});
        PageWriter(pages, QStringLiteral("pdf"), pdf);
        if (!json)
            m_out << pages.Title << ": pages: " << pages.Pages.size() << Qt::endl;
    }
    if (save) {
        // The entries are written into the copy, which becomes the working record and is posted.
        // keep = false stops the closing guard from putting the record read at open back over it.
        WriteW3Entries(entries, co);
        dm.Company = co;
        dm.RSCompany.PostRec();
        close.keep = false;
        dm.CloseClientFile();
    }
    return 0;
}
