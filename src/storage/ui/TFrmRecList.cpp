#include "storage/ui/TFrmRecList.h"

#include "common/Messages.h"
#include "common/StateTable.h"
#include "storage/TEmployeeList.h"
#include "storage/TFrmDataModule.h"

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Shows a tab-separated entry in two aligned columns.
constexpr int NameColumnChars = 26;

QDialogButtonBox* OkCancel(QDialog* dialog) {
    auto* buttons = new QDialogButtonBox(dialog);
    buttons->addButton(QStringLiteral("&Ok"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

} // namespace

TFrmRecList::TFrmRecList(const QStringList& entries, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Employee List"));
    const QFontMetrics fm(font());
    const int column = fm.averageCharWidth() * NameColumnChars;

    auto* header = new QHBoxLayout;
    auto* last = new QLabel(QStringLiteral("Last Name"), this);
    last->setFixedWidth(column);
    header->addWidget(last);
    header->addWidget(new QLabel(QStringLiteral("First and Middle Name or Initial"), this), 1);

    m_list = new QListWidget(this);
    for (const QString& e : entries) {
        const QString name = e.section(QLatin1Char('\t'), 0, 0);
        const QString rest = e.section(QLatin1Char('\t'), 1);
        auto* item = new QListWidgetItem(m_list);
        item->setData(Qt::UserRole, e);
        auto* row = new QWidget;
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(4, 0, 4, 0);
        auto* nameLabel = new QLabel(name, row);
        nameLabel->setFixedWidth(column - 4);
        rowLayout->addWidget(nameLabel);
        rowLayout->addWidget(new QLabel(rest, row), 1);
        item->setSizeHint(QSize(0, fm.height() + 6));
        m_list->setItemWidget(item, row);
    }
    // Up to nine entries show without scrolling; more scroll in the largest list.
    const int rows = std::clamp(int(entries.size()), 2, 10);
    m_list->setFixedHeight(rows * (fm.height() + 6) + 6);
    m_list->setMinimumWidth(column + fm.averageCharWidth() * 32);
    if (m_list->count() > 0) {
        m_list->setCurrentRow(0);
        m_list->setFocus();
    }
    connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(m_list);
    layout->addWidget(OkCancel(this));
}

int TFrmRecList::ChosenIndex() const {
    return m_list->currentRow();
}

bool EmployeeList(TFrmDataModule& dm, QWidget* parent) {
    if (dm.RSEmployee.RecordCount() <= 1) {
        ShowMessageBox(QStringLiteral("The list window is not available when~there is only 1 "
                                      "record in the database"),
                       QString(), MsgStyle::information());
        return false;
    }
    const auto& entries = EmployeeListCache().Entries(dm);
    QStringList texts;
    for (const auto& e : entries)
        texts << e.text;
    TFrmRecList dialog(texts, parent);
    if (dialog.exec() != QDialog::Accepted || dialog.ChosenIndex() < 0)
        return false;
    dm.RSEmployee.setCurrentRecord(entries[dialog.ChosenIndex()].position + 1);
    dm.RSEmployee.GetRec();
    return true;
}

TFrmStateList::TFrmStateList(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("State Code List Box"));
    m_line1 = new QLabel(this);
    m_line2 = new QLabel(this);
    m_list = new QListWidget(this);
    m_list->addItems(StateCodes());
    m_list->setCurrentRow(0);
    m_list->setFixedWidth(QFontMetrics(font()).averageCharWidth() * 20);
    m_name = new QLabel(this);
    m_name->setFrameShape(QFrame::StyledPanel);
    m_name->setAlignment(Qt::AlignCenter);
    connect(m_list, &QListWidget::currentTextChanged, this,
            [this](const QString& code) { m_name->setText(StateName(code)); });
    connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    m_name->setText(StateName(m_list->currentItem()->text()));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_line1);
    layout->addWidget(m_line2);
    layout->addWidget(m_list, 0, Qt::AlignHCenter);
    layout->addWidget(m_name);
    layout->addWidget(OkCancel(this));
}

void TFrmStateList::AssignLabels(const QString& line1, const QString& line2) {
    m_line1->setText(line1);
    m_line2->setText(line2);
    m_line2->setVisible(!line2.isEmpty());
}

int TFrmStateList::ChosenPosition() const {
    return m_list->currentRow();
}

int ChooseState(const QString& line1, const QString& line2, QWidget* parent) {
    TFrmStateList dialog(parent);
    dialog.AssignLabels(line1, line2);
    return dialog.exec() == QDialog::Accepted ? dialog.ChosenPosition() : -1;
}
