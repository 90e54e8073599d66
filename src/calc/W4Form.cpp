#include "calc/W4Form.h"

#include "common/MoneyText.h"
#include "common/TextRules.h"
#include "model/TCompanyRec.h"
#include "reports/TReportCanvas.h"

TFormParams W4FormParams(const TW4Entries& w, const TCompanyRec& co) {
    TFormParams p;
    p[QStringLiteral("FirstName")] = w.FirstName.toUpper();
    p[QStringLiteral("MiddleName")] = w.MiddleName.toUpper();
    p[QStringLiteral("LastName")] = w.LastName.toUpper();
    p[QStringLiteral("SocSecNum")] = w.SocSecNum;
    p[QStringLiteral("Address")] = w.Address.toUpper();
    p[QStringLiteral("CityStateZip")] =
        w.City.toUpper() + QLatin1Char(' ') + w.State + QLatin1Char(' ') + w.ZipCode;
    const auto mark = [&p](const char* name, bool checked) {
        if (checked)
            p[QString::fromLatin1(name)] = QStringLiteral("X");
    };
    mark("Single", w.Single);
    mark("Married", w.Married);
    mark("HOH", w.HOH);
    mark("FW4Box2c", w.FW4Box2c);
    const auto amount = [&p](const char* name, double value, int decimals) {
        if (value > 0)
            p[QString::fromLatin1(name)] = FormatAmount(value, decimals);
    };
    amount("FW4Box3a", w.FW4Box3a, 0);
    amount("FW4Box3b", w.FW4Box3b, 0);
    amount("FW4Box3", w.FW4Box3a + w.FW4Box3b, 0);
    amount("FW4Box4a", w.FW4Box4a, 0);
    amount("FW4Box4b", w.FW4Box4b, 0);
    amount("FW4Box4c", w.FedAddTax, 2);
    p[QStringLiteral("EmployerName")] = co.get(Co::Name).toUpper();
    QString address = co.get(Co::Address).toUpper();
    if (!IsBlank(co.get(Co::SuiteNum)))
        address += QStringLiteral(" STE ") + co.get(Co::SuiteNum);
    p[QStringLiteral("EmployerAddress1")] = address;
    p[QStringLiteral("EmployerAddress2")] = co.get(Co::CityStateZip).toUpper();
    p[QStringLiteral("EmployerEIN")] = co.get(Co::FederalID);
    return p;
}

void PrintW4Form(TPageList& pages, const TW4Entries& w4, const TCompanyRec& company) {
    TReportCanvas canvas(pages);
    TFormProject project;
    project.Bind(&canvas);
    project.Open();
    project.SelectForm(QStringLiteral("FormW4"));
    project.SetParams(W4FormParams(w4, company));
    project.Execute();
    project.ClearParams();
    project.Close();
}
