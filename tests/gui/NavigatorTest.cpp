#include "shell/TAppSettings.h"
#include "storage/TFrmDataModule.h"
#include "storage/ui/TRSNavigator.h"
#include "support/GuiClientFixture.h"
#include "support/GuiTestMain.h"

#include <QToolButton>

class NavigatorTest : public QObject, private GuiClientFixture {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        StartClientFixture();
        OpenClient(QStringLiteral("NAV"));
        for (int n = 2; n <= 3; ++n) {
            m_dm->RSEmployee.NewRec();
            m_dm->RSEmployee.PostRec();
        }
    }
    void cleanup() { EndClientFixture(); }

    void buttonsFollowThePosition() {
        TRSNavigator nav;
        nav.setRecordSet(&m_dm->RSEmployee);
        m_dm->RSEmployee.FirstRec();
        nav.InitNavigator();
        QVERIFY(!nav.button(TRSNavigator::nbFirst)->isEnabled());
        QVERIFY(nav.button(TRSNavigator::nbNext)->isEnabled());
        nav.Perform(TRSNavigator::nbLast);
        QCOMPARE(m_dm->RSEmployee.CurrentRecord(), 3);
        QVERIFY(!nav.button(TRSNavigator::nbNext)->isEnabled());
        QVERIFY(!nav.button(TRSNavigator::nbLast)->isEnabled());
        QVERIFY(nav.button(TRSNavigator::nbPrior)->isEnabled());
        QVERIFY(nav.button(TRSNavigator::nbDelete)->isEnabled());
    }

    void fiveButtonsAreNarrowerAndIgnoreNewAndDelete() {
        TRSNavigator nav;
        nav.setRecordSet(&m_dm->RSEmployee);
        nav.setVisibleButtons({TRSNavigator::nbFirst, TRSNavigator::nbNext, TRSNavigator::nbPrior,
                               TRSNavigator::nbLast, TRSNavigator::nbList});
        QCOMPARE(nav.width(), 110);
        QVERIFY(!nav.KeyDownHandler(Qt::Key_E, Qt::AltModifier));
        QVERIFY(!nav.KeyDownHandler(Qt::Key_D, Qt::AltModifier));
        QCOMPARE(m_dm->RSEmployee.RecordCount(), 3);
        QVERIFY(nav.KeyDownHandler(Qt::Key_F, Qt::AltModifier));
        QCOMPARE(m_dm->RSEmployee.CurrentRecord(), 1);
        QVERIFY(!nav.KeyDownHandler(Qt::Key_N, Qt::AltModifier | Qt::ShiftModifier));
    }

    void aVetoStopsTheAction() {
        TRSNavigator nav;
        nav.setRecordSet(&m_dm->RSEmployee);
        m_dm->RSEmployee.FirstRec();
        bool after = false;
        nav.OnBeforeAction = [](TRSNavigator& n) { n.Cancel(); };
        nav.OnAfterAction = [&after](TRSNavigator&) { after = true; };
        nav.Perform(TRSNavigator::nbNext);
        QCOMPARE(m_dm->RSEmployee.CurrentRecord(), 1);
        QVERIFY(!after);
    }

    void browseOnlyFilesOfferNoNewOrDelete() {
        TAppSettings other;
        other.InitFolders(m_program->path());
        TFrmDataModule second(other);
        QVERIFY(second.OpenClientFile(m_file));
        QVERIFY(second.BrowseOnly());
        TRSNavigator nav;
        nav.setRecordSet(&second.RSEmployee);
        QVERIFY(!nav.button(TRSNavigator::nbNew)->isEnabled());
        QVERIFY(!nav.button(TRSNavigator::nbDelete)->isEnabled());
        QVERIFY(nav.button(TRSNavigator::nbList)->isEnabled());
    }
};

TALLYRA_GUI_TEST_MAIN(NavigatorTest)
#include "NavigatorTest.moc"
