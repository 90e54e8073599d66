#include "reports/TPageList.h"

#include "common/Exceptions.h"
#include "reports/PageLimits.h"
#include "reports/TextTokens.h"

#include <QFile>
#include <QSaveFile>

#include <cmath>

namespace {

const QByteArray Magic = QByteArrayLiteral("TALLYRA-SNAPSHOT");
// Version 2 added the ellipse. A snapshot is written in version 1 when it
// holds none, so that saved reports of the earlier program stay alike.
constexpr int SnapshotVersion = 2;

QString AlignWord(TAlign a) {
    switch (a) {
    case TAlign::Left:
        return QStringLiteral("L");
    case TAlign::Right:
        return QStringLiteral("R");
    case TAlign::Centre:
        return QStringLiteral("C");
    case TAlign::Decimal:
        return QStringLiteral("D");
    }
    return QStringLiteral("L");
}

std::optional<TAlign> AlignOf(const QString& w) {
    if (w == QLatin1String("L"))
        return TAlign::Left;
    if (w == QLatin1String("R"))
        return TAlign::Right;
    if (w == QLatin1String("C"))
        return TAlign::Centre;
    if (w == QLatin1String("D"))
        return TAlign::Decimal;
    return std::nullopt;
}

QString StyleWord(const TTextFont& f) {
    QString s;
    if (f.Bold)
        s += QLatin1Char('B');
    if (f.Italic)
        s += QLatin1Char('I');
    return s.isEmpty() ? QStringLiteral("-") : s;
}

QString ColourWord(std::uint32_t c) {
    return QStringLiteral("%1").arg(c & 0xFFFFFF, 6, 16, QLatin1Char('0'));
}

QString Box(const TPageItem& it) {
    return InchText(it.X1) + QLatin1Char(' ') + InchText(it.Y1) + QLatin1Char(' ') +
           InchText(it.X2) + QLatin1Char(' ') + InchText(it.Y2);
}

struct Reader {
    int line = 0;
    int version = 0;
    [[noreturn]] void fail(const QString& why) const {
        throw EPrintException(QStringLiteral("Saved report, line %1: %2").arg(line).arg(why));
    }
    // To the millionth a snapshot is written with: a number written with
    // more places reads as what saving it again writes.
    double num(const QString& w) const {
        const auto v = NumberWord(w);
        if (!v)
            fail(QStringLiteral("\"%1\" is not a number").arg(w));
        return std::round(*v * 1e6) / 1e6;
    }
    double coordinate(const QString& w) const {
        const double v = num(w);
        if (std::abs(v) > PageLimits::MaxCoordinate)
            fail(QStringLiteral("the position %1 lies more than %2 inches off the page")
                     .arg(w)
                     .arg(PageLimits::MaxCoordinate));
        return v;
    }
    double side(const QString& w) const {
        const double v = num(w);
        if (v <= 0 || v > PageLimits::MaxPageSide)
            fail(QStringLiteral("a page side of %1 inches is not above 0 and up to %2")
                     .arg(w)
                     .arg(PageLimits::MaxPageSide));
        return v;
    }
    double fontSize(const QString& w) const {
        const double v = num(w);
        if (v <= 0 || v > PageLimits::MaxFontSize)
            fail(QStringLiteral("a font size of %1 points is not above 0 and up to %2")
                     .arg(w)
                     .arg(PageLimits::MaxFontSize));
        return v;
    }
    double pen(const QString& w) const {
        const double v = num(w);
        if (v < 0 || v > PageLimits::MaxPenWidth)
            fail(QStringLiteral("a pen width of %1 is not 0 to %2")
                     .arg(w)
                     .arg(PageLimits::MaxPenWidth));
        return v;
    }
    std::uint32_t colour(const QString& w) const {
        bool ok = false;
        const uint v = w.toUInt(&ok, 16);
        if (!ok || w.size() != 6)
            fail(QStringLiteral("\"%1\" is not a colour").arg(w));
        return v;
    }
};

} // namespace

QString InchText(double v) {
    double r = std::round(v * 1e6) / 1e6;
    if (r == 0)
        r = 0; // no "-0"
    QString s = QString::number(r, 'f', 6);
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return s;
}

QByteArray TPageList::ToSnapshot() const {
    int version = 1;
    for (const TPage& page : Pages)
        for (const TPageItem& it : page.Items)
            if (it.kind == TPageItem::Kind::Ellipse)
                version = SnapshotVersion;
    QString out;
    out += QString::fromLatin1(Magic) + QLatin1Char(' ') + QString::number(version) +
           QLatin1Char('\n');
    out += QStringLiteral("TITLE ") + QuoteWord(Title) + QLatin1Char('\n');
    out += QStringLiteral("SIZE ") + InchText(PageWidth) + QLatin1Char(' ') + InchText(PageHeight) +
           QLatin1Char('\n');
    for (const TPage& page : Pages) {
        out += QStringLiteral("PAGE\n");
        for (const TPageItem& it : page.Items) {
            switch (it.kind) {
            case TPageItem::Kind::Text:
                out += QStringLiteral("T %1 %2 %3 %4 %5 %6 %7 %8\n")
                           .arg(InchText(it.X1), InchText(it.Y1), AlignWord(it.Align),
                                QuoteWord(it.Font.Name), InchText(it.Font.Size), StyleWord(it.Font),
                                ColourWord(it.Colour), QuoteWord(it.Text));
                break;
            case TPageItem::Kind::Line:
            case TPageItem::Kind::Rect:
            case TPageItem::Kind::Ellipse:
                out += QStringLiteral("%1 %2 %3 %4 %5\n")
                           .arg(it.kind == TPageItem::Kind::Line   ? QLatin1Char('L')
                                : it.kind == TPageItem::Kind::Rect ? QLatin1Char('R')
                                                                   : QLatin1Char('E'))
                           .arg(Box(it), InchText(it.PenWidth),
                                it.Dashed ? QStringLiteral("dash") : QStringLiteral("solid"),
                                ColourWord(it.Colour));
                break;
            case TPageItem::Kind::Fill:
                out += QStringLiteral("F %1 %2\n").arg(Box(it), ColourWord(it.Colour));
                break;
            case TPageItem::Kind::Image:
                out += QStringLiteral("I %1 %2\n")
                           .arg(Box(it), QString::fromLatin1(it.Image.toBase64()));
                break;
            }
        }
    }
    out += QStringLiteral("END\n");
    return out.toUtf8();
}

TPageList TPageList::FromSnapshot(const QByteArray& bytes) {
    TPageList list;
    list.Pages.clear();
    Reader r;
    if (bytes.size() > PageLimits::MaxSnapshotBytes)
        r.fail(QStringLiteral("a saved report of more than %1 MB is not read")
                   .arg(PageLimits::MaxSnapshotBytes >> 20));
    QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    // Every line ends in a line break, so the text after the last one is empty.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    bool ended = false;
    for (const QString& text : lines) {
        ++r.line;
        if (ended) {
            if (!text.isEmpty())
                r.fail(QStringLiteral("text after END"));
            continue;
        }
        const auto split = SplitWords(text);
        if (!split)
            r.fail(QStringLiteral("unclosed quote or unknown escape"));
        const QStringList& w = *split;
        if (r.line == 1) {
            if (w.size() != 2 || w[0] != QString::fromLatin1(Magic))
                r.fail(QStringLiteral("not a saved report"));
            for (int v = 1; v <= SnapshotVersion; ++v)
                if (w[1] == QString::number(v))
                    r.version = v;
            if (r.version == 0)
                r.fail(QStringLiteral("version %1 is not supported").arg(w[1]));
            continue;
        }
        if (w.isEmpty())
            r.fail(QStringLiteral("empty line"));
        const QString& op = w[0];
        auto need = [&](int n) {
            if (w.size() != n)
                r.fail(QStringLiteral("%1 takes %2 values").arg(op).arg(n - 1));
        };
        auto item = [&]() -> TPageItem& {
            if (list.Pages.empty())
                r.fail(QStringLiteral("drawing before the first PAGE"));
            return list.Pages.back().Items.emplace_back();
        };
        auto box = [&](TPageItem& it) {
            it.X1 = r.coordinate(w[1]);
            it.Y1 = r.coordinate(w[2]);
            it.X2 = r.coordinate(w[3]);
            it.Y2 = r.coordinate(w[4]);
        };
        if (op == QLatin1String("TITLE")) {
            need(2);
            list.Title = w[1];
        } else if (op == QLatin1String("SIZE")) {
            need(3);
            list.PageWidth = r.side(w[1]);
            list.PageHeight = r.side(w[2]);
        } else if (op == QLatin1String("PAGE")) {
            need(1);
            list.Pages.emplace_back();
        } else if (op == QLatin1String("T")) {
            need(9);
            TPageItem& it = item();
            it.kind = TPageItem::Kind::Text;
            it.X1 = r.coordinate(w[1]);
            it.Y1 = r.coordinate(w[2]);
            const auto a = AlignOf(w[3]);
            if (!a)
                r.fail(QStringLiteral("unknown alignment \"%1\"").arg(w[3]));
            it.Align = *a;
            it.Font.Name = w[4];
            it.Font.Size = r.fontSize(w[5]);
            if (w[6] != QLatin1String("-")) {
                for (QChar c : w[6]) {
                    if (c == QLatin1Char('B'))
                        it.Font.Bold = true;
                    else if (c == QLatin1Char('I'))
                        it.Font.Italic = true;
                    else
                        r.fail(QStringLiteral("unknown font style \"%1\"").arg(w[6]));
                }
            }
            it.Colour = r.colour(w[7]);
            it.Text = w[8];
        } else if (op == QLatin1String("L") || op == QLatin1String("R") ||
                   (op == QLatin1String("E") && r.version >= 2)) {
            need(8);
            TPageItem& it = item();
            it.kind = op == QLatin1String("L")   ? TPageItem::Kind::Line
                      : op == QLatin1String("R") ? TPageItem::Kind::Rect
                                                 : TPageItem::Kind::Ellipse;
            box(it);
            it.PenWidth = r.pen(w[5]);
            if (w[6] != QLatin1String("solid") && w[6] != QLatin1String("dash"))
                r.fail(QStringLiteral("unknown line style \"%1\"").arg(w[6]));
            it.Dashed = w[6] == QLatin1String("dash");
            it.Colour = r.colour(w[7]);
        } else if (op == QLatin1String("F")) {
            need(6);
            TPageItem& it = item();
            it.kind = TPageItem::Kind::Fill;
            box(it);
            it.Colour = r.colour(w[5]);
        } else if (op == QLatin1String("I")) {
            need(6);
            TPageItem& it = item();
            it.kind = TPageItem::Kind::Image;
            box(it);
            it.Image = QByteArray::fromBase64(w[5].toLatin1());
            if (const QString problem = PngProblem(it.Image); !problem.isEmpty())
                r.fail(problem);
        } else if (op == QLatin1String("END")) {
            need(1);
            ended = true;
        } else {
            r.fail(QStringLiteral("unknown drawing \"%1\"").arg(op));
        }
    }
    if (!ended) {
        r.line = int(lines.size()) + 1;
        r.fail(QStringLiteral("the file ends before END"));
    }
    return list;
}

void TPageList::SaveSnapshot(const QString& path) const {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        throw EInOutError(QStringLiteral("Cannot write %1: %2").arg(path, f.errorString()));
    const QByteArray bytes = ToSnapshot();
    if (f.write(bytes) != bytes.size() || !f.commit())
        throw EInOutError(QStringLiteral("Cannot write %1: %2").arg(path, f.errorString()));
}

TPageList TPageList::LoadSnapshot(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Cannot open %1: %2").arg(path, f.errorString()));
    if (f.size() > PageLimits::MaxSnapshotBytes)
        throw EPrintException(QStringLiteral("%1: a saved report of more than %2 MB is not read")
                                  .arg(path)
                                  .arg(PageLimits::MaxSnapshotBytes >> 20));
    try {
        return FromSnapshot(f.readAll());
    } catch (const EPrintException& e) {
        throw EPrintException(path + QStringLiteral(": ") + e.message());
    }
}

QString TPageList::PageText(int page) const {
    QString out;
    if (page < 0 || page >= int(Pages.size()))
        return out;
    for (const TPageItem& it : Pages[size_t(page)].Items)
        if (it.kind == TPageItem::Kind::Text)
            out += it.Text + QLatin1Char('\n');
    return out;
}
