#include "forms/ui/FormPrintChoice.h"

#include "reports/ui/TFrmCopyChoice.h"

std::function<std::optional<TFormPrint>(const QString& formName, bool askDate)> FormPrintAnswer;

std::optional<TFormPrint> AskFormPrint(QWidget* parent, const QString& formName, bool askDate) {
    if (FormPrintAnswer)
        return FormPrintAnswer(formName, askDate);
    TFrmCopyChoice dialog(formName, askDate, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    TFormPrint print;
    print.FormCopy = TFrmCopyChoice::FormCopyText(dialog.FileCopy());
    if (askDate)
        print.PrintDate = dialog.PrintDate();
    print.SkipPreparer = SkipPreparerInfo();
    return print;
}
