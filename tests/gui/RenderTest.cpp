// The renderers: PDF text that pdftotext reads back, PDF metadata, pictures,
// decimal alignment and the font mapping.
#include "SamplePayroll.h"
#include "checks/CheckLayout.h"
#include "checks/RptPrintChecks.h"
#include "common/Exceptions.h"
#include "common/MoneyText.h"
#include "model/TCompanyRec.h"
#include "model/TEmployeeRec.h"
#include "reports/RptEarnStmt.h"
#include "reports/TFormProject.h"
#include "reports/TReportCanvas.h"
#include "reports/TextWidth.h"
#include "reports/render/PageRender.h"
#include "support/GuiTestMain.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

QString Forms() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/TAXFORMS.RAV");
}

TPageList GeneratedCheck(TEmployeeRec& e) {
    TSampleOptions o;
    o.Generated = true;
    TCompanyRec co;
    FillSampleCompany(co, o);
    SetGeneratedCheckLayout(co);
    FillSampleEmployee(e, 2, o);
    TPageList list;
    list.Title = CheckReportTitle;
    TReportCanvas canvas(list);
    TFormProject project(Forms());
    project.Bind(&canvas);
    project.Open();
    PrintCheck(canvas, &project, TCheckJob{co, QStringLiteral("Asbury Park NJ 07712"), false}, e);
    return list;
}

QString Run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The leftmost and rightmost dark columns of the image within rows y0..y1.
std::pair<int, int> DarkColumns(const QImage& img, int y0, int y1) {
    int left = img.width(), right = -1;
    for (int y = y0; y <= y1; ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return {left, right};
}

} // namespace

class RenderTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pdfTextReadsBackWithTheDocumentProperties() {
        QTemporaryDir dir;
        TEmployeeRec e;
        const TPageList check = GeneratedCheck(e);
        const QString pdf = dir.filePath(QStringLiteral("check.pdf"));
        RenderPdf(check, pdf);
        const QString text = Run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        const QString net = FormatAmount(e.get(Emp::NetPay.cur()), 2);
        for (const QString& expected :
             {QStringLiteral("HARBOR POINT MARINE SUPPLY"), QStringLiteral("JAMES WHITFIELD"),
              QStringLiteral("***") + net + QStringLiteral("***"), QStringLiteral("DOLLARS***"),
              QStringLiteral("Net Pay This Period"), QStringLiteral("Tax Withholding Status:"),
              QStringLiteral("AUTHORIZED SIGNATURE")})
            QVERIFY2(text.contains(expected),
                     qPrintable(expected + QStringLiteral(" in:\n") + text));

        const QString info = Run(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY2(info.contains(QStringLiteral("Tallyra Payroll 2025")), qPrintable(info));
        QVERIFY(info.contains(QStringLiteral("Norvane Systems, Inc.")));
        QVERIFY(info.contains(QStringLiteral("612 x 792 pts")));
        QVERIFY(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
        const QString fonts = Run(QStringLiteral("pdffonts"), {pdf});
        QVERIFY2(fonts.contains(QStringLiteral("LiberationSans")), qPrintable(fonts));
    }

    void statementPagesReadBackInOrder() {
        QTemporaryDir dir;
        TSampleOptions o;
        TCompanyRec co;
        FillSampleCompany(co, o);
        TEmployeeRec e;
        FillSampleEmployee(e, 1, o);
        TPageList list;
        TReportCanvas canvas(list);
        PrintStandardStatement(canvas, co, QStringLiteral("Asbury Park NJ 07712"), e, 0.625);
        canvas.NewPage();
        PrintStandardStatement(canvas, co, QStringLiteral("Asbury Park NJ 07712"), e, 0.625);
        const QString pdf = dir.filePath(QStringLiteral("s.pdf"));
        RenderPdf(list, pdf);
        const QString page2 =
            Run(QStringLiteral("pdftotext"),
                {QStringLiteral("-f"), QStringLiteral("2"), pdf, QStringLiteral("-")});
        QVERIFY(page2.contains(QStringLiteral("Earnings Statement")));
        QVERIFY(page2.contains(QStringLiteral("Withholding Tax Status:")));
        QVERIFY(page2.contains(QStringLiteral("Single/01")));
    }

    void amountsLineUpOnTheirDecimalPoint() {
        TPageList list;
        TReportCanvas c(list);
        c.SetFont(QStringLiteral("Arial"), 12);
        c.PrintDecimal(QStringLiteral("1.00"), 4, 1);
        c.PrintDecimal(QStringLiteral("1,234.00"), 4, 2);
        c.PrintDecimal(QStringLiteral("7"), 4, 3);
        c.PrintRight(QStringLiteral("99.99"), 4, 4);
        const double dpi = 300;
        const QImage img = RenderPageImage(list, 0, dpi);
        auto row = [&](double baseline) {
            return DarkColumns(img, int((baseline - 0.12) * dpi), int(baseline * dpi));
        };
        const auto small = row(1), large = row(2), whole = row(3), right = row(4);
        // Same digits after the point: the same right edge, left of x.
        QVERIFY(std::abs(small.second - large.second) <= 1);
        QVERIFY(large.first < small.first);
        // A text without a point ends at x (less the digit's side bearing);
        // a right-aligned one too.
        QVERIFY(whole.second <= 4 * dpi && whole.second > 4 * dpi - 8);
        QVERIFY(right.second <= 4 * dpi && right.second > 4 * dpi - 8);
        QVERIFY(small.second > 4 * dpi + 10);
    }

    void picturesAndHtmlCoverEveryPage() {
        QTemporaryDir dir;
        TEmployeeRec e;
        TPageList list = GeneratedCheck(e);
        TReportCanvas(list).NewPage();
        const QStringList pngs = RenderPng(list, dir.filePath(QStringLiteral("c")), 50);
        QCOMPARE(pngs.size(), 2);
        QImage first(pngs[0]);
        QCOMPARE(first.size(), QSize(425, 550));
        // The MICR line is drawn: dark cells in its band right of 2.8 inches.
        const auto micr = DarkColumns(first, int(3.14 * 50), int(3.24 * 50));
        QVERIFY(micr.second > int(4.5 * 50));

        const QString html = dir.filePath(QStringLiteral("c.html"));
        for (TPageItem& it : list.Pages[0].Items)
            if (it.kind == TPageItem::Kind::Text && it.Text == QLatin1String("HARBOR POINT")) {
                it.Text = QStringLiteral("A & B <C>");
                break;
            }
        RenderHtml(list, html);
        QFile f(html);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        QCOMPARE(text.count(QStringLiteral("<div class=\"page\"")), 2);
        QVERIFY(text.contains(QStringLiteral("JAMES WHITFIELD")));
        QVERIFY(text.contains(QStringLiteral("A &amp; B &lt;C&gt;")));
    }

    // The core fits form text by its width table; the drawn text must be as
    // wide as the table says, or fitted text would still run over its box.
    // Devices round glyph advances to their own pixels, so drawn widths
    // differ from the design widths by a few tenths of a percent.
    void textWidthsAreTheDrawnWidths() {
        QImage device(10, 10, QImage::Format_RGB32);
        device.setDotsPerMeterX(int(1200 / 0.0254 + 0.5));
        device.setDotsPerMeterY(int(1200 / 0.0254 + 0.5));
        const double dpi = device.logicalDpiX();
        const TTextFont fonts[] = {{QStringLiteral("Arial"), 10, false, false},
                                   {QStringLiteral("Arial"), 7.5, true, false},
                                   {QStringLiteral("Times New Roman"), 12, false, true},
                                   {QStringLiteral("Courier New"), 9, true, true},
                                   {QStringLiteral("Tahoma"), 8.5, false, false},
                                   {QStringLiteral("Helvetica Narrow"), 8, true, false}};
        for (const TTextFont& f : fonts) {
            QFont font(MappedFontFamily(f.Name));
            font.setPointSizeF(f.Size);
            font.setBold(f.Bold);
            font.setItalic(f.Italic);
            font.setKerning(false);
            const QFontMetricsF fm(font, &device);
            for (const QString& text :
                 {QStringLiteral("Maria Okafor-Smith"), QStringLiteral("1,234,567.89"),
                  QStringLiteral("\u00c9MILE Z\u00d6LLNER \u2014 42 Elm St., Apt #7")}) {
                const double drawn = fm.horizontalAdvance(text) / dpi;
                QVERIFY2(std::abs(TextWidth(f, text) - drawn) < 0.01 * drawn,
                         qPrintable(QStringLiteral("%1 %2: %3 drawn %4")
                                        .arg(f.Name, text)
                                        .arg(TextWidth(f, text))
                                        .arg(drawn)));
            }
        }
    }

    // A page's picture is bounded before it is allocated: the largest page a
    // snapshot may hold draws at screen resolution, not at 400 percent.
    void pagesTooLargeToDrawAreRefused() {
        TPageList big;
        TReportCanvas(big).SetPageSize(50, 50);
        QVERIFY(PageImageFits(big, 96));
        QCOMPARE(RenderPageImage(big, 0, 96).size(), QSize(4800, 4800));
        QVERIFY(!PageImageFits(big, 384));
        QVERIFY_THROWS_EXCEPTION(EPrintException, RenderPageImage(big, 0, 384));
        big.PageWidth = 1e9; // only a list built past the canvas can hold this
        QVERIFY_THROWS_EXCEPTION(EPrintException, RenderPageImage(big, 0, 1));
    }

    void windowsFacesMapToInstalledMetricCompatibleFaces() {
        QCOMPARE(MappedFontFamily(QStringLiteral("Arial")), QStringLiteral("Liberation Sans"));
        QCOMPARE(MappedFontFamily(QStringLiteral("Courier New")),
                 QStringLiteral("Liberation Mono"));
        QCOMPARE(QFontInfo(QFont(MappedFontFamily(QStringLiteral("Arial")))).family(),
                 QStringLiteral("Liberation Sans"));
        QCOMPARE(QFontInfo(QFont(MappedFontFamily(QStringLiteral("Courier New")))).family(),
                 QStringLiteral("Liberation Mono"));
    }
};

TALLYRA_GUI_TEST_MAIN(RenderTest)
#include "RenderTest.moc"
