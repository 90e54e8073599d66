#pragma once

#include "SamplePayroll.h"
#include "common/Exceptions.h"
#include "reports/TFormProject.h"
#include "reports/TPageList.h"
#include "shell/TAppSettings.h"
#include "storage/TFrmDataModule.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <vector>

// Shared pieces of the print tests.

inline const QString ShippedForms = QStringLiteral(TALLYRA_BIN_DIR "/TAXFORMS.RAV");

// The text items of a page list that read exactly `text`, over all pages.
inline std::vector<const TPageItem*> FindTexts(const TPageList& list, const QString& text,
                                               int page = -1) {
    std::vector<const TPageItem*> found;
    for (int p = 0; p < int(list.Pages.size()); ++p) {
        if (page >= 0 && p != page)
            continue;
        for (const TPageItem& it : list.Pages[size_t(p)].Items)
            if (it.kind == TPageItem::Kind::Text && it.Text == text)
                found.push_back(&it);
    }
    return found;
}

inline int CountKind(const TPage& page, TPageItem::Kind kind) {
    int n = 0;
    for (const TPageItem& it : page.Items)
        n += it.kind == kind;
    return n;
}

// Exactly one text item reads `text` at (x, y) with this alignment.
inline void ExpectTextAt(const TPageList& list, const QString& text, double x, double y,
                         TAlign align, int page = -1) {
    int at = 0;
    for (const TPageItem* it : FindTexts(list, text, page))
        at += std::abs(it->X1 - x) < 1e-9 && std::abs(it->Y1 - y) < 1e-9 && it->Align == align;
    EXPECT_EQ(at, 1) << text.toStdString() << " at " << x << ", " << y;
}

// A sample payroll written to a private data folder and opened in the
// program's data module; closed again at the end of the test.
class SamplePayrollTest : public ::testing::Test {
protected:
    void SetUp() override {
        Settings().InitFolders(folder.path());
        SetFormProjectFile(ShippedForms);
    }
    void TearDown() override {
        DataModule().CloseClientFile();
        SetFormProjectFile(QString());
    }
    // Writes and opens the sample; `edit` may change employee n before it is
    // written.
    void OpenSample(const TSampleOptions& o) {
        p25 = folder.file(QStringLiteral("HARBOR.P25"));
        ASSERT_TRUE(WriteSamplePayroll(DataModule(), p25, o));
        ASSERT_TRUE(DataModule().OpenClientFile(p25));
    }
    // Changes employee record n (1-based) of the open sample and saves it.
    template <class Edit> void EditEmployee(int n, Edit edit) {
        TFrmDataModule& dm = DataModule();
        dm.RSEmployee.setCurrentRecord(n);
        dm.RSEmployee.GetRec();
        edit(dm.Employee);
        dm.RSEmployee.PostRec();
    }

    TempFolder folder;
    QString p25;
};
