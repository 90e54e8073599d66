#include "common/Messages.h"
#include "reports/TReportCanvas.h"
#include "reports/ui/TFrmCopyChoice.h"
#include "reports/ui/TFrmPreview.h"
#include "support/GuiTestMain.h"
#include "support/ScriptedInterface.h"

#include <QAction>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

TPageList Pages(int count) {
    TPageList list;
    list.Title = QStringLiteral("Employee Earnings Statement");
    TReportCanvas c(list);
    for (int p = 1; p <= count; ++p) {
        if (p > 1)
            c.NewPage();
        c.PrintCenter(QStringLiteral("Page text %1").arg(p), 4.25, 1);
    }
    return list;
}

QString Status(const TFrmPreview& w) {
    return w.findChild<QLabel*>(QStringLiteral("LblStatus"))->text();
}

} // namespace

class PreviewWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void onePageDisablesPaging() {
        TFrmPreview w(Pages(1), {});
        QCOMPARE(w.windowTitle(), QStringLiteral("Employee Earnings Statement"));
        QCOMPARE(Status(w), QStringLiteral(" Page 1 of 1"));
        for (QAction* a : {w.ActFirst, w.ActPrior, w.ActNext, w.ActLast})
            QVERIFY(!a->isEnabled());
        QCOMPARE(w.Zoom(), 85);
    }

    void keysPageAndZoom() {
        TFrmPreview w(Pages(3), {});
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_N, Qt::AltModifier);
        QCOMPARE(Status(w), QStringLiteral(" Page 2 of 3"));
        QVERIFY(w.ActFirst->isEnabled() && w.ActLast->isEnabled());
        QTest::keyClick(&w, Qt::Key_L, Qt::AltModifier);
        QCOMPARE(w.PageIndex(), 2);
        QVERIFY(!w.ActNext->isEnabled() && !w.ActLast->isEnabled());
        QTest::keyClick(&w, Qt::Key_P, Qt::AltModifier);
        QCOMPARE(w.PageIndex(), 1);
        QTest::keyClick(&w, Qt::Key_F, Qt::AltModifier);
        QCOMPARE(w.PageIndex(), 0);
        QTest::keyClick(&w, Qt::Key_Plus);
        QCOMPARE(w.Zoom(), 95);
        QTest::keyClick(&w, Qt::Key_Minus);
        QTest::keyClick(&w, Qt::Key_Minus);
        QCOMPARE(w.Zoom(), 75);

        // Scrolling down past the end of a page moves on to the next one.
        for (int i = 0; i < 50 && w.PageIndex() == 0; ++i)
            QTest::keyClick(&w, Qt::Key_PageDown);
        QCOMPARE(w.PageIndex(), 1);
        QCOMPARE(w.findChild<QScrollArea*>()->verticalScrollBar()->value(), 0);
        QTest::keyClick(&w, Qt::Key_Up);
        QCOMPARE(w.PageIndex(), 0);

        QSignalSpy closed(&w, &QDialog::rejected);
        QTest::keyClick(&w, Qt::Key_Escape);
        QCOMPARE(closed.count(), 1);
    }

    void printingNotAllowedDisablesPrintAndExports() {
        TFrmPreview w(Pages(2), {false, true, true, {}});
        for (QAction* a : {w.ActPrint, w.ActPdf, w.ActHtml}) {
            QVERIFY(!a->isEnabled());
            QVERIFY(w.PopupMenu->actions().contains(a));
        }
        QVERIFY(w.ActSave->isEnabled());
        QVERIFY(w.ActOpen->isEnabled());
    }

    void savesAndReopensSnapshots() {
        QTemporaryDir dir;
        const QString ndr = dir.filePath(QStringLiteral("statements.ndr"));
        TFrmPreview w(Pages(2), {});
        w.ChooseSaveFile = [&](const QString&, const QString& filter, QString*) {
            if (!filter.contains(QStringLiteral("*.ndr")))
                return QString();
            return ndr;
        };
        w.ActSave->trigger();
        QFile f(ndr);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), Pages(2).ToSnapshot());

        TFrmPreview other(TPageList(), {});
        other.ChooseOpenFile = [&](const QString&, const QString& filter) {
            return filter == QStringLiteral("Snapshot Files (*.ndr)") ? ndr : QString();
        };
        other.ActOpen->trigger();
        QCOMPARE(other.windowTitle(), QStringLiteral("Tallyra Payroll 2025 - statements.ndr"));
        QCOMPARE(Status(other), QStringLiteral(" Page 1 of 2"));
        QCOMPARE(other.Pages(), Pages(2));

        // A damaged snapshot is reported and the shown report stays.
        ScriptedInterface ui;
        const QString bad = dir.filePath(QStringLiteral("bad.ndr"));
        QFile b(bad);
        QVERIFY(b.open(QIODevice::WriteOnly));
        b.write("TALLYRA-SNAPSHOT 1\nPAGE\n");
        b.close();
        QVERIFY(!other.LoadSnapshot(bad));
        QCOMPARE(ui.texts().size(), 1);
        QVERIFY(ui.texts()[0].contains(QStringLiteral("line 3: the file ends before END")));
        QCOMPARE(other.Pages(), Pages(2));
    }

    void exportsPdf() {
        QTemporaryDir dir;
        TFrmPreview w(Pages(1), {});
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.ChooseSaveFile = [&](const QString& caption, const QString&, QString*) {
            return caption == QStringLiteral("Export to PDF") ? dir.filePath(QStringLiteral("x"))
                                                              : QString();
        };
        QTest::keyClick(&w, Qt::Key_D, Qt::ControlModifier);
        QFile pdf(dir.filePath(QStringLiteral("x.pdf")));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(5) == "%PDF-");
    }

    void copyDialogRemembersTheChoiceForTheRun() {
        {
            TFrmCopyChoice first(QStringLiteral("Form 941"), true);
            QCOMPARE(first.windowTitle(), QStringLiteral("Form 941"));
            QVERIFY(first.RbFilingCopy->isChecked());
            QCOMPARE(first.PrintDate(),
                     QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
            first.RbFileCopy->setChecked(true);
            first.EdtPrintDate->setText(QStringLiteral("01/31/2026"));
            first.BtnOkClick();
        }
        TFrmCopyChoice again(QStringLiteral("Form 940"), true);
        QVERIFY(again.FileCopy());
        QCOMPARE(again.PrintDate(), QStringLiteral("01/31/2026"));
        QCOMPARE(TFrmCopyChoice::FormCopyText(true),
                 QStringLiteral("FILE COPY \u2014 KEEP FOR YOUR RECORDS"));
        QVERIFY(TFrmCopyChoice::FormCopyText(false).isEmpty());
    }

    void copyDialogRefusesAPrintDateThatIsNoDate() {
        ScriptedInterface ui;
        TFrmCopyChoice::LastPrintDate = QStringLiteral("01/31/2026");
        for (const QString& bad : {QStringLiteral("02/30/2026"), QStringLiteral("13/01/2026"),
                                   QStringLiteral("  /  /    ")}) {
            TFrmCopyChoice dialog(QStringLiteral("Form W-3"), true);
            dialog.EdtPrintDate->setText(bad);
            QSignalSpy accepted(&dialog, &QDialog::accepted);
            dialog.BtnOkClick();
            QCOMPARE(accepted.count(), 0);
            QCOMPARE(ui.texts().back(), QStringLiteral("The form print date is invalid."));
            QCOMPARE(TFrmCopyChoice::LastPrintDate, QStringLiteral("01/31/2026"));
        }
        // Without a date field the date is not checked.
        TFrmCopyChoice noDate(QStringLiteral("Form 941"), false);
        noDate.EdtPrintDate->setText(QStringLiteral("99/99/9999"));
        QSignalSpy accepted(&noDate, &QDialog::accepted);
        noDate.BtnOkClick();
        QCOMPARE(accepted.count(), 1);
    }

    void previewRemembersItsSize() {
        {
            TFrmPreview first(Pages(1), {});
            first.resize(1000, 700);
            first.reject();
        }
        TFrmPreview second(Pages(1), {});
        QCOMPARE(second.size(), QSize(1000, 700));
    }

    void savedReportsPageInvitesToOpen() {
        const TPageList page = SavedReportsPage();
        QCOMPARE(page.Title, QStringLiteral("Saved Reports"));
        QCOMPARE(page.Pages.size(), size_t(1));
        const TPageItem& it = page.Pages[0].Items.at(0);
        QCOMPARE(it.Text, QStringLiteral("Click on the file folder icon to load a saved report."));
        QCOMPARE(it.Font, (TTextFont{QStringLiteral("Arial"), 16, true, false}));
        QCOMPARE(it.Align, TAlign::Centre);
        QCOMPARE(it.X1, 4.25);
        QCOMPARE(it.Y1, 3.0);
    }
};

TALLYRA_GUI_TEST_MAIN(PreviewWindowTest)
#include "PreviewWindowTest.moc"
