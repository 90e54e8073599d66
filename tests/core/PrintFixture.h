#pragma once

#include "SamplePayroll.h"
#include "calc/W4Rules.h"
#include "common/Exceptions.h"
#include "model/TCompanyRec.h"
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

// The check every template gets: the names a fill routine sets (over
// fixtures that between them set every name it can) and the parameters the
// template reads are the same set, both ways, so that a misspelt name can
// neither print an empty box nor be set in vain.
inline void ExpectSameParams(const TFormTemplate& t, const QStringList& setByCode) {
    const QStringList read = t.ParamNames();
    QStringList set = setByCode;
    set.removeDuplicates();
    for (const QString& name : set)
        EXPECT_TRUE(read.contains(name))
            << t.Name.toStdString() << ": " << name.toStdString() << " is set but never read";
    for (const QString& name : read)
        EXPECT_TRUE(set.contains(name))
            << t.Name.toStdString() << ": " << name.toStdString() << " is read but never set";
}

inline QStringList ParamNames(const TFormParams& params) {
    QStringList names;
    for (const auto& [name, text] : params)
        names << name;
    return names;
}

// A Form W-4 that fills every kind of box: married, Step 2(c) checked, two
// dependent amounts, other income and extra withholding (Step 4(b) is 0).
inline TW4Entries SampleW4() {
    TW4Entries w;
    w.FirstName = QStringLiteral("Maria");
    w.MiddleName = QStringLiteral("J");
    w.LastName = QStringLiteral("Okafor");
    w.SocSecNum = QStringLiteral("078-05-1121");
    w.Address = QStringLiteral("42 Elm Street");
    w.City = QStringLiteral("Camden");
    w.State = QStringLiteral("NJ");
    w.ZipCode = QStringLiteral("08102");
    w.Married = true;
    w.FW4Process = true;
    w.FW4Box2c = true;
    w.FW4Box3a = 4000;
    w.FW4Box3b = 500;
    w.FW4Box4a = 1200;
    w.FedAddTax = 25.5;
    return w;
}

inline TCompanyRec SampleW4Company(const QString& suite) {
    TCompanyRec co;
    co.set(Co::Name, QStringLiteral("Harbor Point Marine Supply"));
    co.set(Co::Address, QStringLiteral("1200 Ocean Avenue"));
    co.set(Co::SuiteNum, suite);
    co.set(Co::CityStateZip, QStringLiteral("Asbury Park, NJ 07712"));
    co.set(Co::FederalID, QStringLiteral("22-1234567"));
    return co;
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
