// The printer path every print job takes: the report system's setup, status
// and destinations, the page list's paper and orientation reaching the
// printer, the saved paper source, and window prints.
#include "checks/TPrinterSettings.h"
#include "checks/ui/TFrmPrinterSetup.h"
#include "processing/ui/WindowPrint.h"
#include "reports/TReportCanvas.h"
#include "reports/render/PrinterJob.h"
#include "reports/ui/TFrmReportSetup.h"
#include "reports/ui/TFrmReportStatus.h"
#include "reports/ui/TReportSystem.h"
#include "shell/TAppSettings.h"
#include "support/GuiTestMain.h"
#include "support/ReportCapture.h"
#include "support/ScriptedInterface.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>

namespace {

QString Run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString PdfPageSize(const QString& pdf) {
    static const QRegularExpression size(QStringLiteral("Page size:\\s+(\\d+ x \\d+) pts"));
    return size.match(Run(QStringLiteral("pdfinfo"), {pdf})).captured(1);
}

// A page list whose only drawing is a black box in the sheet's bottom-right
// corner, a quarter inch in from both edges.
TPageList CornerBox(double width, double height) {
    TPageList list;
    list.Title = QStringLiteral("Corner");
    TReportCanvas c(list);
    c.SetPageSize(width, height);
    c.FillRect(width - 0.75, height - 0.75, width - 0.25, height - 0.25, 0x000000);
    return list;
}

void SavePrinter(const QString& name, int orientation, const QString& bin = QString()) {
    TPrinterSettings s;
    s.Name = name;
    s.Orientation = orientation;
    s.Bin = bin;
    s.Copies = 1;
    s.SaveToRegistry();
}

// Prints go into this PDF file instead of a printer.
struct PdfPrinter {
    QTemporaryDir dir;
    QString pdf = dir.filePath(QStringLiteral("job.pdf"));
    int jobs = 0;
    PdfPrinter() {
        SetPrinterProvider([this] {
            ++jobs;
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            return printer;
        });
    }
    ~PdfPrinter() { SetPrinterProvider(nullptr); }
};

} // namespace

class PrinterPathTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        QTemporaryDir* program = new QTemporaryDir;
        m_program.reset(program);
        Settings().InitFolders(program->path());
        Settings().OpenRegistry()->clear();
    }

    void jobsKeepTheirPagesOrientationUnlessTheSetupSaysOtherwise_data() {
        QTest::addColumn<bool>("landscapeList");
        QTest::addColumn<QString>("savedPrinter");
        QTest::addColumn<int>("savedOrientation");
        QTest::addColumn<bool>("applyOrientation");
        QTest::addColumn<QString>("pageSize");
        QTest::newRow("landscape list, no saved printer")
            << true << QString() << 0 << true << QStringLiteral("792 x 612");
        QTest::newRow("landscape list, saved portrait applied without orientation")
            << true << QStringLiteral("Office") << 0 << false << QStringLiteral("792 x 612");
        QTest::newRow("landscape list, saved portrait applied with orientation")
            << true << QStringLiteral("Office") << 0 << true << QStringLiteral("612 x 792");
        QTest::newRow("portrait list, saved landscape applied with orientation")
            << false << QStringLiteral("Office") << 1 << true << QStringLiteral("792 x 612");
        QTest::newRow("portrait list, no saved printer")
            << false << QString() << 1 << true << QStringLiteral("612 x 792");
    }
    void jobsKeepTheirPagesOrientationUnlessTheSetupSaysOtherwise() {
        QFETCH(bool, landscapeList);
        QFETCH(QString, savedPrinter);
        QFETCH(int, savedOrientation);
        QFETCH(bool, applyOrientation);
        QFETCH(QString, pageSize);
        SavePrinter(savedPrinter, savedOrientation);
        PdfPrinter printer;
        ReportCapture capture;
        capture.destination = TReportDestination::Printer;
        TReportSystem report(QStringLiteral("Corner"), QStringLiteral("Corner"));
        report.ApplyOrientation = applyOrientation;
        const TPageList pages = landscapeList ? CornerBox(11, 8.5) : CornerBox(8.5, 11);
        QVERIFY(report.Execute(nullptr, pages));
        QCOMPARE(printer.jobs, 1);
        QCOMPARE(PdfPageSize(printer.pdf), pageSize);
        QVERIFY(capture.previewed.empty());
    }

    void landscapeBoxLandsInTheLandscapeCorner() {
        PdfPrinter printer;
        ReportCapture capture;
        capture.destination = TReportDestination::Printer;
        TReportSystem report(QStringLiteral("Corner"), QStringLiteral("Corner"));
        QVERIFY(report.Execute(nullptr, CornerBox(11, 8.5)));
        // At 10 dots per inch the box covers pixels 103..107 across and
        // 78..82 down; a page drawn unturned would leave them white.
        const QString stem = printer.dir.filePath(QStringLiteral("page"));
        Run(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("10"), QStringLiteral("-png"),
             QStringLiteral("-singlefile"), printer.pdf, stem});
        const QImage page(stem + QStringLiteral(".png"));
        QCOMPARE(page.size(), QSize(110, 85));
        QVERIFY(qGray(page.pixel(105, 80)) < 64);
        QVERIFY(qGray(page.pixel(105, 40)) > 192);
    }

    void paperSourcesOfferTheTraysAndReachTheJob() {
        TFrmPrinterSetup::PaperSizes = [](const QString&) {
            return QStringList{QStringLiteral("Letter")};
        };
        TFrmPrinterSetup screen(nullptr, {QStringLiteral("Office")});
        screen.CmbPrinter->setCurrentIndex(0);
        QMetaObject::invokeMethod(screen.CmbPrinter, "activated", Q_ARG(int, 0));
        QStringList sources;
        for (int i = 0; i < screen.CmbSource->count(); ++i)
            sources << screen.CmbSource->itemText(i);
        QCOMPARE(sources,
                 (QStringList{QStringLiteral("Automatically Select"), QStringLiteral("Upper Tray"),
                              QStringLiteral("Lower Tray"), QStringLiteral("Middle Tray"),
                              QStringLiteral("Manual Feed"), QStringLiteral("Envelope")}));
        screen.CmbPaper->setCurrentIndex(0);
        screen.CmbSource->setCurrentIndex(2);
        screen.EdtCopies->setText(QStringLiteral("1"));
        screen.BtnOkClick();

        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        PreparePrinter(printer, CornerBox(8.5, 11), true);
        QCOMPARE(printer.paperSource(), QPrinter::Lower);
    }

    void windowPrintsUseTheSavedSettings() {
        SavePrinter(QStringLiteral("Office"), 1);
        PdfPrinter printer;
        ScriptedInterface ui;
        ui.answers = {MsgResult::Ok};
        QWidget window;
        window.setWindowTitle(QStringLiteral("Prior Payroll Periods"));
        window.resize(800, 500);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        PrintWindow(window, 400);
        QCOMPARE(ui.texts(), QStringList{QStringLiteral("Make sure your printer is on line and "
                                                        "loaded with paper.")});
        QCOMPARE(printer.jobs, 1);
        QCOMPARE(PdfPageSize(printer.pdf), QStringLiteral("792 x 612"));
        QVERIFY(Run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), printer.pdf})
                    .contains(QStringLiteral(" image ")));

        // The picture fills the landscape sheet's width inside its margins.
        const TPageList page = WindowPicturePage(WindowPicture(window, 400));
        const TPageItem& picture = page.Pages.at(0).Items.at(0);
        QCOMPARE(picture.kind, TPageItem::Kind::Image);
        QCOMPARE(picture.X1, 0.25);
        QCOMPARE(picture.X2, 10.75);
        QVERIFY(std::abs(picture.Y2 - picture.Y1 - 10.5 * 400 / 800) < 1e-9);
    }

    void setupWindowOffersTheDestinationsAndTheSavedCopies() {
        TPrinterSettings saved;
        saved.Name = QStringLiteral("Office");
        saved.Copies = 3;
        saved.Collate = true;
        saved.Duplex = 2;
        saved.SaveToRegistry();
        TReportSystem report(QStringLiteral("Form W-3"), QStringLiteral("Form W-3"));
        report.OfferPrinter = false;
        TFrmReportSetup setup(report, report.InitialSetup());
        QCOMPARE(setup.windowTitle(), QStringLiteral("Form W-3 Setup"));
        QVERIFY(setup.RbPreview->isChecked());
        QVERIFY(!setup.RbPrinter->isEnabled());
        QCOMPARE(setup.LblPrinter->text(), QStringLiteral("Office"));
        QCOMPARE(setup.EdtCopies->value(), 3);
        QVERIFY(setup.ChkCollate->isChecked());
        QCOMPARE(setup.CmbDuplex->currentText(), QStringLiteral("Book"));

        // A file needs a name of a kind the program writes.
        ScriptedInterface ui;
        QSignalSpy accepted(&setup, &QDialog::accepted);
        setup.RbFile->setChecked(true);
        for (const QString& name : {QString(), QStringLiteral("/tmp/report.doc")}) {
            setup.EdtFileName->setText(name);
            setup.BtnOkClick();
        }
        QCOMPARE(accepted.count(), 0);
        QCOMPARE(ui.texts().size(), 2);
        setup.EdtFileName->setText(QStringLiteral("/tmp/report.pdf"));
        setup.BtnOkClick();
        QCOMPARE(accepted.count(), 1);
        QCOMPARE(setup.Setup().Destination, TReportDestination::File);
        QCOMPARE(setup.Setup().FileName, QStringLiteral("/tmp/report.pdf"));
    }

    void reportRunsItsRoutineUnderTheStatusWindowAndWritesFiles() {
        QTemporaryDir dir;
        ReportCapture capture;
        capture.destination = TReportDestination::File;
        TReportSystem report(QStringLiteral("Year-to-Date Report"),
                             QStringLiteral("Year-to-Date Report"));
        QString status;
        const auto routine = [&](TPageList& pages) {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* s = qobject_cast<TFrmReportStatus*>(w); s && s->isVisible())
                    status = s->windowTitle() + QLatin1Char('|') + s->Status();
            TReportCanvas c(pages);
            c.PrintLeft(QStringLiteral("Year-to-date"), 1, 1);
            return true;
        };
        for (const char* kind : {"ndr", "pdf", "html"}) {
            capture.fileName = dir.filePath(QStringLiteral("ytd.") + QLatin1String(kind));
            QVERIFY(report.Execute(nullptr, routine));
            QVERIFY2(QFile::exists(capture.fileName), kind);
        }
        QCOMPARE(status, QStringLiteral("Year-to-Date Report Status|Generating the report..."));
        QCOMPARE(capture.setups.size(), 3);
        QCOMPARE(TPageList::LoadSnapshot(dir.filePath(QStringLiteral("ytd.ndr"))).Title,
                 QStringLiteral("Year-to-Date Report"));

        // Cancel in the setup window runs nothing; a routine with nothing to
        // put out opens no preview.
        capture.cancelSetup = true;
        bool ran = false;
        QVERIFY(!report.Execute(nullptr, [&](TPageList&) { return ran = true; }));
        QVERIFY(!ran);
        capture.cancelSetup = false;
        capture.destination = TReportDestination::Preview;
        QVERIFY(!report.Execute(nullptr, [](TPageList&) { return false; }));
        QVERIFY(capture.previewed.empty());
    }

    void aPrinterThatIsNotAvailableIsReported() {
        SetPrinterProvider([] { return std::unique_ptr<QPrinter>(); });
        ScriptedInterface ui;
        ReportCapture capture;
        capture.destination = TReportDestination::Printer;
        TReportSystem report(QStringLiteral("Corner"), QStringLiteral("Corner"));
        QVERIFY(!report.Execute(nullptr, CornerBox(8.5, 11)));
        QCOMPARE(ui.texts(), QStringList{QStringLiteral("The report could not be printed: the "
                                                        "printer is not available.")});
        SetPrinterProvider(nullptr);
    }

private:
    std::unique_ptr<QTemporaryDir> m_program;
};

TALLYRA_GUI_TEST_MAIN(PrinterPathTest)
#include "PrinterPathTest.moc"
