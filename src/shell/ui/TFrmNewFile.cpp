#include "shell/ui/TFrmNewFile.h"

#include "shell/ClientFileNames.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValidator>

namespace {

// Drops every character a client file name may not hold.
class TNewFileNameValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override {
        QString kept;
        int keptPos = 0;
        for (int i = 0; i < input.size(); ++i) {
            if (!IsNewFileNameChar(input[i]))
                continue;
            kept += input[i];
            if (i < pos)
                ++keptPos;
        }
        input = kept;
        pos = keptPos;
        return Acceptable;
    }
};

} // namespace

TFrmNewFile::TFrmNewFile(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmNewFile"));
    setWindowTitle(QStringLiteral("New Company/Employer Payroll File"));

    auto* prompt = new QLabel(
        QStringLiteral("Enter the name of the Company/Employer file to be created"), this);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("NewFileName"));
    m_name->setMaxLength(NewFileNameMaxLength);
    m_name->setValidator(new TNewFileNameValidator(m_name));
    prompt->setBuddy(m_name);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(m_name);
    layout->addSpacing(6);
    layout->addWidget(buttons);
    setMinimumWidth(440);
}

QString TFrmNewFile::FileName() const {
    return m_name->text().trimmed();
}
