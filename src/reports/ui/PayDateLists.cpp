#include "reports/ui/PayDateLists.h"

#include "common/Exceptions.h"
#include "common/Messages.h"
#include "model/TCompanyRec.h"
#include "processing/PriorPeriods.h"
#include "reports/HistoryReports.h"
#include "reports/ui/TReportSystem.h"
#include "storage/TFrmDataModule.h"

#include <QComboBox>

void FillPayDates(QComboBox* list, const TCompanyRec& co) {
    list->clear();
    for (int k = 1, n = co.get(Co::PPPCount); k <= n; ++k)
        list->addItem(PayDateEntry(co, k), k);
}

int ChosenPeriod(const QComboBox* list) {
    return list->currentIndex() < 0 ? 0 : list->currentData().toInt();
}

void ChoosePeriod(QComboBox* list, int k) {
    list->setCurrentIndex(list->findData(k));
}

bool RunHistoryReport(QWidget* parent, const THistoryRequest& request) {
    TFrmDataModule& dm = DataModule();
    TReportData data;
    try {
        // The refusals come before the setup window opens.
        data = BuildHistoryReport(dm, request);
    } catch (const EPayrollException& e) {
        ShowMessageBox(e.message(), QString(), MsgStyle::error());
        return false;
    }
    TReportSystem report(HistoryJobTitle(request.Report), HistoryWindowStem(request.Report));
    report.ApplyOrientation = !HistoryLandscape(request.Report);
    try {
        return report.Execute(parent, [&](TPageList& pages) {
            PrintHistoryReport(dm, data, request, pages);
            return true;
        });
    } catch (const EPayrollException& e) {
        ShowMessageBox(e.message(), QString(), MsgStyle::error());
        return false;
    }
}
