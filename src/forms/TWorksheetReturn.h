#pragma once

#include "forms/FormCommon.h"
#include "forms/ReturnProblem.h"
#include "model/TCompanyRec.h"
#include "shell/TAppSettings.h"
#include "storage/TFrmDataModule.h"

#include <vector>

// The command line's face of an annual return this edition may draw only as
// a worksheet (Forms 940 and 944): filled from the company record as the
// screen fills it on opening, checked and printed as its Print would. The
// return adds its fields and what its Close stores.
template <class TForm, TForm (*FromCompany)(const TCompanyRec&),
          void (*Fill)(TForm&, TFrmDataModule&),
          std::vector<TReturnProblem> (*Problems)(const TForm&),
          void (*PrintPages)(TPageList&, const TForm&, const TCompanyRec&, const TPreparer&,
                             const TFormPrint&)>
class TWorksheetReturn : public TFormReturn {
public:
    explicit TWorksheetReturn(TFrmDataModule& dm)
        : m_co(dm.Company), m_form(FromCompany(dm.Company)) {
        Fill(m_form, dm);
    }

    QStringList Messages() const override { return ProblemMessages(Problems(m_form)); }

    void Print(TPageList& pages, const TFormPrint& print) const override {
        PrintPages(pages, m_form, m_co, Settings().Preparer, print);
    }

    bool WorksheetOnly() const override { return true; }

protected:
    TCompanyRec m_co;
    TForm m_form;
};
