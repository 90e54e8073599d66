#include "reports/TFormProject.h"

#include "common/Exceptions.h"
#include "reports/PageLimits.h"
#include "reports/TReportCanvas.h"
#include "reports/TextTokens.h"
#include "shell/TAppSettings.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace {

const QString Magic = QStringLiteral("TALLYRA-FORMS");
// Version 2 added pages, page sizes, ellipses and circles and fitted fields.
constexpr int ProjectVersion = 2;
// How many steps one template may take, a step being a statement or a pass
// of a repeat: nested repeats of nothing would otherwise run for ever.
constexpr long MaxSteps = 1000000;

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
        for (int v = 1; v <= ProjectVersion; ++v)
            if (head.words.size() == 2 && head.words[1] == QString::number(v))
                m_version = v;
        if (m_version == 0)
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
            m_steps = 0;
            body(lines, i + 1, end, t, s, 0, 0, {}, 0);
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
        int page = 0;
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
    // A position, or a move of one, in inches.
    double pos(const Line& l, int k) const {
        const double v = num(l, k);
        if (std::abs(v) > PageLimits::MaxCoordinate)
            fail(l.number, QStringLiteral("%1 lies more than %2 inches off the page")
                               .arg(l.words[k])
                               .arg(PageLimits::MaxCoordinate));
        return v;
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
    // Every drawing and field goes through here, so no template grows past
    // the limit however its repeats and uses multiply.
    void grew(const Line& l, const TFormTemplate& t) const {
        if (t.Drawing.size() + t.Fields.size() > size_t(PageLimits::MaxTemplateItems))
            fail(l.number, QStringLiteral("template %1 draws more than %2 items")
                               .arg(t.Name)
                               .arg(PageLimits::MaxTemplateItems));
    }
    TPageItem& add(const Line& l, TFormTemplate& t, const State& s, TPageItem::Kind kind) {
        TFormTemplate::Drawn& d = t.Drawing.emplace_back();
        d.Item.kind = kind;
        d.Condition = s.condition;
        d.Page = s.page;
        grew(l, t);
        return d.Item;
    }
    TPageItem& box(const Line& l, TFormTemplate& t, const State& s, TPageItem::Kind kind, double dx,
                   double dy) {
        TPageItem& it = add(l, t, s, kind);
        it.X1 = pos(l, 1) + dx;
        it.Y1 = pos(l, 2) + dy;
        it.X2 = pos(l, 3) + dx;
        it.Y2 = pos(l, 4) + dy;
        return it;
    }
    void outline(TPageItem& it, const State& s) {
        it.PenWidth = s.pen;
        it.Dashed = s.dashed;
    }
    void needVersion(const Line& l, int version) const {
        if (m_version < version)
            fail(l.number,
                 QStringLiteral("%1 needs version %2 of the project").arg(l.words[0]).arg(version));
    }

    void body(const std::vector<Line>& lines, size_t from, size_t to, TFormTemplate& t, State& s,
              double dx, double dy, const Vars& vars, int nesting) {
        for (size_t i = from; i < to; ++i) {
            step(lines[i], t);
            statement(lines, i, to, t, s, dx, dy, vars, nesting);
        }
    }

    void step(const Line& l, const TFormTemplate& t) {
        if (++m_steps > MaxSteps)
            fail(l.number,
                 QStringLiteral("template %1 takes more than %2 steps").arg(t.Name).arg(MaxSteps));
    }

    void statement(const std::vector<Line>& lines, size_t& i, size_t to, TFormTemplate& t, State& s,
                   double dx, double dy, const Vars& vars, int nesting) {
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
        } else if (op == QLatin1String("size")) {
            needVersion(l, 2);
            count(l, 3, 3);
            const double w = num(l, 1), h = num(l, 2);
            for (double side : {w, h})
                if (!(side > 0 && side <= PageLimits::MaxPageSide))
                    fail(l.number, QStringLiteral("a page side must be above 0 and up to %1 inches")
                                       .arg(PageLimits::MaxPageSide));
            if (t.PageWidth > 0)
                fail(l.number, QStringLiteral("template %1 has two sizes").arg(t.Name));
            t.PageWidth = w;
            t.PageHeight = h;
        } else if (op == QLatin1String("page")) {
            needVersion(l, 2);
            count(l, 1, 1);
            if (nesting > 0 || !s.condition.isEmpty())
                fail(l.number, QStringLiteral("page inside repeat or if"));
            t.PageCount = ++s.page + 1;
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
            if (!(s.font.Size > 0 && s.font.Size <= PageLimits::MaxFontSize))
                fail(l.number, QStringLiteral("a font needs a size above 0 and up to %1 points")
                                   .arg(PageLimits::MaxFontSize));
        } else if (op == QLatin1String("pen")) {
            count(l, 2, 3);
            s.pen = num(l, 1);
            if (s.pen < 0 || s.pen > PageLimits::MaxPenWidth)
                fail(l.number,
                     QStringLiteral("a pen width must be 0 to %1").arg(PageLimits::MaxPenWidth));
            s.dashed = l.words.size() == 3;
            if (s.dashed && l.words[2] != QLatin1String("dash"))
                fail(l.number, QStringLiteral("unknown line style \"%1\"").arg(l.words[2]));
        } else if (op == QLatin1String("text")) {
            count(l, 5, 5);
            TPageItem& it = add(l, t, s, TPageItem::Kind::Text);
            it.X1 = pos(l, 1) + dx;
            it.Y1 = pos(l, 2) + dy;
            it.Align = align(l, 3);
            it.Font = s.font;
            it.Text = subst(l.words[4], vars);
        } else if (op == QLatin1String("line") || op == QLatin1String("rect") ||
                   op == QLatin1String("ellipse")) {
            if (op == QLatin1String("ellipse"))
                needVersion(l, 2);
            count(l, 5, 5);
            outline(box(l, t, s,
                        op == QLatin1String("line")   ? TPageItem::Kind::Line
                        : op == QLatin1String("rect") ? TPageItem::Kind::Rect
                                                      : TPageItem::Kind::Ellipse,
                        dx, dy),
                    s);
        } else if (op == QLatin1String("circle")) {
            needVersion(l, 2);
            count(l, 4, 4);
            const double cx = pos(l, 1) + dx, cy = pos(l, 2) + dy, r = num(l, 3);
            if (!(r > 0 && r <= PageLimits::MaxPageSide))
                fail(l.number, QStringLiteral("a circle needs a radius above 0 and up to %1 inches")
                                   .arg(PageLimits::MaxPageSide));
            TPageItem& it = add(l, t, s, TPageItem::Kind::Ellipse);
            it.X1 = cx - r;
            it.Y1 = cy - r;
            it.X2 = cx + r;
            it.Y2 = cy + r;
            outline(it, s);
        } else if (op == QLatin1String("fill")) {
            count(l, 6, 6);
            TPageItem& it = box(l, t, s, TPageItem::Kind::Fill, dx, dy);
            bool ok = false;
            it.Colour = l.words[5].toUInt(&ok, 16);
            if (!ok || l.words[5].size() != 6)
                fail(l.number, QStringLiteral("\"%1\" is not a colour").arg(l.words[5]));
        } else if (op == QLatin1String("field")) {
            if (l.words.size() != 5 && l.words.size() != 7)
                fail(l.number, QStringLiteral("wrong number of values for field"));
            TFormTemplate::Field f;
            f.Name = subst(l.words[1], vars);
            f.X = pos(l, 2) + dx;
            f.Y = pos(l, 3) + dy;
            f.Align = align(l, 4);
            f.Font = s.font;
            f.Page = s.page;
            if (l.words.size() == 7) {
                needVersion(l, 2);
                f.Width = num(l, 5);
                if (!(f.Width > 0 && f.Width <= PageLimits::MaxPageSide))
                    fail(l.number, QStringLiteral("a field's width must be above 0 and up to %1 "
                                                  "inches")
                                       .arg(PageLimits::MaxPageSide));
                const QString& rule = l.words[6];
                if (rule == QLatin1String("clip"))
                    f.Fit = TTextFit::Clip;
                else if (rule == QLatin1String("shrink"))
                    f.Fit = TTextFit::Shrink;
                else if (rule == QLatin1String("refuse"))
                    f.Fit = TTextFit::Refuse;
                else
                    fail(l.number, QStringLiteral("unknown fitting rule \"%1\"").arg(rule));
            }
            t.Fields.push_back(f);
            grew(l, t);
        } else if (op == QLatin1String("use")) {
            count(l, 4, 4);
            const auto other = m_out.find(l.words[1]);
            if (other == m_out.end())
                fail(l.number, QStringLiteral("template %1 is not defined above").arg(l.words[1]));
            const TFormTemplate& o = other->second;
            if (o.PageCount > 1)
                fail(l.number, QStringLiteral("template %1 has several pages").arg(o.Name));
            if (o.UseDepth + 1 > PageLimits::MaxUseDepth)
                fail(l.number, QStringLiteral("uses reach more than %1 templates deep")
                                   .arg(PageLimits::MaxUseDepth));
            t.UseDepth = std::max(t.UseDepth, o.UseDepth + 1);
            const double ox = pos(l, 2) + dx, oy = pos(l, 3) + dy;
            for (const TFormTemplate::Drawn& d : o.Drawing) {
                TPageItem& it = add(l, t, s, d.Item.kind);
                it = d.Item;
                if (!d.Condition.isEmpty())
                    t.Drawing.back().Condition = d.Condition;
                it.X1 += ox;
                it.Y1 += oy;
                if (it.kind != TPageItem::Kind::Text) {
                    it.X2 += ox;
                    it.Y2 += oy;
                }
            }
            for (TFormTemplate::Field f : o.Fields) {
                f.X += ox;
                f.Y += oy;
                f.Page = s.page;
                t.Fields.push_back(f);
                grew(l, t);
            }
        } else if (op == QLatin1String("repeat")) {
            count(l, 6, 6);
            if (nesting + 1 > PageLimits::MaxRepeatNesting)
                fail(l.number, QStringLiteral("repeats nest more than %1 deep")
                                   .arg(PageLimits::MaxRepeatNesting));
            const double first = num(l, 2), last = num(l, 3);
            const double stepX = pos(l, 4), stepY = pos(l, 5);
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
                step(l, t);
                Vars inner = vars;
                inner.emplace_back(l.words[1], QString::number(k));
                State copy = s;
                body(lines, i + 1, end, t, copy, dx + (k - first) * stepX, dy + (k - first) * stepY,
                     inner, nesting + 1);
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

    QString m_file;
    std::map<QString, TFormTemplate>& m_out;
    int m_version = 0;
    long m_steps = 0;
};

} // namespace

QStringList TFormTemplate::ParamNames() const {
    QStringList names;
    for (const Field& f : Fields)
        names << f.Name;
    for (const Drawn& d : Drawing)
        if (!d.Condition.isEmpty())
            names << d.Condition;
    names.removeDuplicates();
    names.sort();
    return names;
}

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
    if (f.size() > PageLimits::MaxProjectBytes)
        throw EPrintException(
            QStringLiteral("%1, line 1: a form file of more than %2 MB is not read")
                .arg(shown)
                .arg(PageLimits::MaxProjectBytes >> 20));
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

void TFormProject::SetParams(const TFormParams& params) {
    for (const auto& [name, text] : params)
        m_params.insert(name, text);
}

void TFormProject::Execute() {
    if (!m_selected || !m_canvas)
        throw EPrintException(QStringLiteral("No form is selected to print"));
    const TFormTemplate& t = *m_selected;
    // Every filled slot is fitted before anything is drawn, so a refused
    // text leaves the job as it was.
    struct Filled {
        const TFormTemplate::Field* field;
        TFittedText text;
    };
    std::vector<Filled> filled;
    filled.reserve(t.Fields.size());
    for (const TFormTemplate::Field& f : t.Fields) {
        const auto value = m_params.constFind(f.Name);
        if (value == m_params.constEnd() || value->isEmpty())
            continue;
        const auto fitted = FitText(*value, f.Font, f.Width, f.Fit);
        if (!fitted)
            throw EPrintException(QStringLiteral("Form %1: \"%2\" is too long for the box %3.")
                                      .arg(t.Name, *value, f.Name));
        filled.push_back({&f, *fitted});
    }
    TPageList& list = m_canvas->Pages();
    if (t.PageWidth > 0 && (list.PageWidth != t.PageWidth || list.PageHeight != t.PageHeight)) {
        if (list.Pages.size() > 1 || !list.Pages.back().Items.empty())
            throw EPrintException(
                QStringLiteral("Form %1 is printed on pages of %2 by %3 inches, unlike the pages "
                               "before it.")
                    .arg(t.Name)
                    .arg(t.PageWidth)
                    .arg(t.PageHeight));
        m_canvas->SetPageSize(t.PageWidth, t.PageHeight);
    }
    size_t d = 0, f = 0;
    for (int p = 0; p < t.PageCount; ++p) {
        if (p > 0)
            m_canvas->NewPage();
        TPage& page = list.Pages.back();
        for (; d < t.Drawing.size() && t.Drawing[d].Page == p; ++d) {
            const QString& condition = t.Drawing[d].Condition;
            if (condition.isEmpty() || !m_params.value(condition).isEmpty())
                page.Items.push_back(t.Drawing[d].Item);
        }
        for (; f < filled.size() && filled[f].field->Page == p; ++f) {
            TPageItem& it = page.Items.emplace_back();
            it.X1 = filled[f].field->X;
            it.Y1 = filled[f].field->Y;
            it.Align = filled[f].field->Align;
            it.Font = filled[f].text.Font;
            it.Text = filled[f].text.Text;
        }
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
