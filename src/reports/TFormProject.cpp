#include "reports/TFormProject.h"

#include "common/Exceptions.h"
#include "reports/TReportCanvas.h"
#include "reports/TextTokens.h"
#include "shell/TAppSettings.h"

#include <QFile>
#include <QFileInfo>

namespace {

const QString Magic = QStringLiteral("TALLYRA-FORMS");
constexpr int ProjectVersion = 1;

QString g_projectFile;

struct Line {
    int number;
    QStringList words;
};

class Parser {
public:
    Parser(const QString& file, std::map<QString, TFormTemplate>& out) : m_file(file), m_out(out) {}

    [[noreturn]] void fail(int line, const QString& why) const {
        throw EPrintException(QStringLiteral("%1, line %2: %3").arg(m_file).arg(line).arg(why));
    }

    void run(const std::vector<Line>& lines) {
        if (lines.empty() || lines[0].words.value(0) != Magic)
            fail(lines.empty() ? 1 : lines[0].number,
                 QStringLiteral("not a form template project (no %1 header)").arg(Magic));
        const Line& head = lines[0];
        if (head.words.size() != 2 || head.words[1] != QString::number(ProjectVersion))
            fail(head.number,
                 QStringLiteral("version %1 is not supported").arg(head.words.value(1)));
        size_t i = 1;
        while (i < lines.size()) {
            const Line& l = lines[i];
            if (l.words[0] != QLatin1String("template") || l.words.size() != 2)
                fail(l.number, QStringLiteral("expected \"template NAME\""));
            const QString name = l.words[1];
            if (m_out.count(name))
                fail(l.number, QStringLiteral("template %1 is defined twice").arg(name));
            size_t end = i + 1;
            for (; end < lines.size(); ++end) {
                const QString& op = lines[end].words[0];
                if (op == QLatin1String("template"))
                    fail(l.number, QStringLiteral("template %1 has no end").arg(name));
                if (op == QLatin1String("end"))
                    break;
            }
            if (end >= lines.size())
                fail(l.number, QStringLiteral("template %1 has no end").arg(name));
            TFormTemplate t;
            t.Name = name;
            State s;
            body(lines, i + 1, end, t, s, 0, 0, {});
            if (!s.condition.isEmpty())
                fail(lines[end].number, QStringLiteral("if without endif"));
            m_out.emplace(name, std::move(t));
            i = end + 1;
        }
    }

private:
    struct State {
        TTextFont font;
        double pen = 0;
        bool dashed = false;
        QString condition;
    };
    using Vars = std::vector<std::pair<QString, QString>>;

    double num(const Line& l, int k) const {
        if (k >= l.words.size())
            fail(l.number, QStringLiteral("%1 needs more values").arg(l.words[0]));
        const auto v = NumberWord(l.words[k]);
        if (!v)
            fail(l.number, QStringLiteral("\"%1\" is not a number").arg(l.words[k]));
        return *v;
    }
    void count(const Line& l, int min, int max) const {
        if (l.words.size() < min || l.words.size() > max)
            fail(l.number, QStringLiteral("wrong number of values for %1").arg(l.words[0]));
    }
    TAlign align(const Line& l, int k) const {
        const QString w = l.words.value(k);
        if (w == QLatin1String("left"))
            return TAlign::Left;
        if (w == QLatin1String("right"))
            return TAlign::Right;
        if (w == QLatin1String("centre") || w == QLatin1String("center"))
            return TAlign::Centre;
        if (w == QLatin1String("decimal"))
            return TAlign::Decimal;
        fail(l.number, QStringLiteral("unknown alignment \"%1\"").arg(w));
    }
    static QString subst(QString text, const Vars& vars) {
        for (const auto& [name, value] : vars)
            text.replace(QLatin1Char('{') + name + QLatin1Char('}'), value);
        return text;
    }
    TPageItem& box(const Line& l, TFormTemplate& t, TPageItem::Kind kind, double dx, double dy) {
        TPageItem& it = t.Drawing.emplace_back();
        it.kind = kind;
        it.X1 = num(l, 1) + dx;
        it.Y1 = num(l, 2) + dy;
        it.X2 = num(l, 3) + dx;
        it.Y2 = num(l, 4) + dy;
        return it;
    }

    void body(const std::vector<Line>& lines, size_t from, size_t to, TFormTemplate& t, State& s,
              double dx, double dy, const Vars& vars) {
        for (size_t i = from; i < to; ++i) {
            statement(lines, i, to, t, s, dx, dy, vars);
            t.DrawingCondition.resize(t.Drawing.size(), s.condition);
        }
    }

    void statement(const std::vector<Line>& lines, size_t& i, size_t to, TFormTemplate& t, State& s,
                   double dx, double dy, const Vars& vars) {
        {
            const Line& l = lines[i];
            const QString& op = l.words[0];
            if (op == QLatin1String("if")) {
                count(l, 2, 2);
                if (!s.condition.isEmpty())
                    fail(l.number, QStringLiteral("if inside if"));
                s.condition = subst(l.words[1], vars);
            } else if (op == QLatin1String("endif")) {
                count(l, 1, 1);
                if (s.condition.isEmpty())
                    fail(l.number, QStringLiteral("endif without if"));
                s.condition.clear();
            } else if (op == QLatin1String("font")) {
                count(l, 3, 5);
                s.font = TTextFont{l.words[1], num(l, 2), false, false};
                for (int k = 3; k < l.words.size(); ++k) {
                    if (l.words[k] == QLatin1String("bold"))
                        s.font.Bold = true;
                    else if (l.words[k] == QLatin1String("italic"))
                        s.font.Italic = true;
                    else
                        fail(l.number, QStringLiteral("unknown font style \"%1\"").arg(l.words[k]));
                }
                if (s.font.Size <= 0)
                    fail(l.number, QStringLiteral("a font needs a size above 0"));
            } else if (op == QLatin1String("pen")) {
                count(l, 2, 3);
                s.pen = num(l, 1);
                s.dashed = l.words.size() == 3;
                if (s.dashed && l.words[2] != QLatin1String("dash"))
                    fail(l.number, QStringLiteral("unknown line style \"%1\"").arg(l.words[2]));
            } else if (op == QLatin1String("text")) {
                count(l, 5, 5);
                TPageItem& it = t.Drawing.emplace_back();
                it.X1 = num(l, 1) + dx;
                it.Y1 = num(l, 2) + dy;
                it.Align = align(l, 3);
                it.Font = s.font;
                it.Text = subst(l.words[4], vars);
            } else if (op == QLatin1String("line") || op == QLatin1String("rect")) {
                count(l, 5, 5);
                TPageItem& it =
                    box(l, t,
                        op == QLatin1String("line") ? TPageItem::Kind::Line : TPageItem::Kind::Rect,
                        dx, dy);
                it.PenWidth = s.pen;
                it.Dashed = s.dashed;
            } else if (op == QLatin1String("fill")) {
                count(l, 6, 6);
                TPageItem& it = box(l, t, TPageItem::Kind::Fill, dx, dy);
                bool ok = false;
                it.Colour = l.words[5].toUInt(&ok, 16);
                if (!ok || l.words[5].size() != 6)
                    fail(l.number, QStringLiteral("\"%1\" is not a colour").arg(l.words[5]));
            } else if (op == QLatin1String("field")) {
                count(l, 5, 5);
                TFormTemplate::Field f;
                f.Name = subst(l.words[1], vars);
                f.X = num(l, 2) + dx;
                f.Y = num(l, 3) + dy;
                f.Align = align(l, 4);
                f.Font = s.font;
                t.Fields.push_back(f);
            } else if (op == QLatin1String("use")) {
                count(l, 4, 4);
                const auto other = m_out.find(l.words[1]);
                if (other == m_out.end())
                    fail(l.number,
                         QStringLiteral("template %1 is not defined above").arg(l.words[1]));
                const double ox = num(l, 2) + dx, oy = num(l, 3) + dy;
                for (size_t k = 0; k < other->second.Drawing.size(); ++k) {
                    TPageItem it = other->second.Drawing[k];
                    const QString& own = other->second.DrawingCondition[k];
                    t.DrawingCondition.push_back(own.isEmpty() ? s.condition : own);
                    it.X1 += ox;
                    it.Y1 += oy;
                    if (it.kind != TPageItem::Kind::Text) {
                        it.X2 += ox;
                        it.Y2 += oy;
                    }
                    t.Drawing.push_back(it);
                }
                for (TFormTemplate::Field f : other->second.Fields) {
                    f.X += ox;
                    f.Y += oy;
                    t.Fields.push_back(f);
                }
            } else if (op == QLatin1String("repeat")) {
                count(l, 6, 6);
                const double first = num(l, 2), last = num(l, 3);
                const double stepX = num(l, 4), stepY = num(l, 5);
                if (first != int(first) || last != int(last) || last < first || last - first > 999)
                    fail(l.number, QStringLiteral("repeat needs whole numbers FROM <= TO"));
                size_t end = i + 1;
                for (int depth = 0; end < to; ++end) {
                    if (lines[end].words[0] == QLatin1String("repeat"))
                        ++depth;
                    else if (lines[end].words[0] == QLatin1String("endrepeat") && depth-- == 0)
                        break;
                }
                if (end >= to)
                    fail(l.number, QStringLiteral("repeat has no endrepeat"));
                for (int k = int(first); k <= int(last); ++k) {
                    Vars inner = vars;
                    inner.emplace_back(l.words[1], QString::number(k));
                    State copy = s;
                    body(lines, i + 1, end, t, copy, dx + (k - first) * stepX,
                         dy + (k - first) * stepY, inner);
                    if (copy.condition != s.condition)
                        fail(lines[end].number, QStringLiteral("if without endif"));
                }
                i = end;
            } else if (op == QLatin1String("endrepeat")) {
                fail(l.number, QStringLiteral("endrepeat without repeat"));
            } else {
                fail(l.number, QStringLiteral("unknown command \"%1\"").arg(op));
            }
        }
    }

    QString m_file;
    std::map<QString, TFormTemplate>& m_out;
};

} // namespace

TFormProject::TFormProject(QString file) : m_file(std::move(file)) {}

std::map<QString, TFormTemplate> TFormProject::Parse(const QByteArray& text, const QString& file) {
    std::vector<Line> lines;
    const QStringList raw = QString::fromUtf8(text).split(QLatin1Char('\n'));
    for (int n = 0; n < raw.size(); ++n) {
        const QString trimmed = raw[n].trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')))
            continue;
        const auto words = SplitWords(trimmed);
        if (!words)
            throw EPrintException(QStringLiteral("%1, line %2: unclosed quote or unknown escape")
                                      .arg(file)
                                      .arg(n + 1));
        lines.push_back({n + 1, *words});
    }
    std::map<QString, TFormTemplate> out;
    Parser(file, out).run(lines);
    return out;
}

void TFormProject::Open() {
    Close();
    const QString file = m_file.isEmpty() ? FormProjectFile() : m_file;
    const QString shown = QFileInfo(file).fileName();
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw EPrintException(
            QStringLiteral("Unable to open the form file %1:~%2").arg(file, f.errorString()));
    m_templates = Parse(f.readAll(), shown);
    m_open = true;
}

void TFormProject::Close() {
    m_open = false;
    m_selected = nullptr;
    m_templates.clear();
}

void TFormProject::SelectForm(const QString& name) {
    const auto it = m_templates.find(name);
    if (it == m_templates.end())
        throw EPrintException(
            QStringLiteral("Form %1 was not found in %2")
                .arg(name, QFileInfo(m_file.isEmpty() ? FormProjectFile() : m_file).fileName()));
    m_selected = &it->second;
}

void TFormProject::SetParam(const QString& name, const QString& text) {
    m_params.insert(name, text);
}

void TFormProject::Execute() {
    if (!m_selected || !m_canvas)
        throw EPrintException(QStringLiteral("No form is selected to print"));
    TPage& page = m_canvas->Pages().Pages.back();
    for (size_t k = 0; k < m_selected->Drawing.size(); ++k) {
        const QString& condition = m_selected->DrawingCondition[k];
        if (condition.isEmpty() || !m_params.value(condition).isEmpty())
            page.Items.push_back(m_selected->Drawing[k]);
    }
    for (const TFormTemplate::Field& f : m_selected->Fields) {
        const auto value = m_params.constFind(f.Name);
        if (value == m_params.constEnd() || value->isEmpty())
            continue;
        TPageItem& it = page.Items.emplace_back();
        it.X1 = f.X;
        it.Y1 = f.Y;
        it.Align = f.Align;
        it.Font = f.Font;
        it.Text = *value;
    }
}

void TFormProject::ExecuteReport(const QString& name) {
    SelectForm(name);
    Execute();
}

QStringList TFormProject::TemplateNames() const {
    QStringList names;
    for (const auto& [name, t] : m_templates)
        names << name;
    return names;
}

const TFormTemplate* TFormProject::Template(const QString& name) const {
    const auto it = m_templates.find(name);
    return it == m_templates.end() ? nullptr : &it->second;
}

QString FormProjectFile() {
    if (!g_projectFile.isEmpty())
        return g_projectFile;
    return Settings().ProgramFolder + QStringLiteral("TAXFORMS.RAV");
}

void SetFormProjectFile(const QString& file) {
    g_projectFile = file;
}
