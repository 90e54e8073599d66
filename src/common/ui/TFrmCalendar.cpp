#include "common/ui/TFrmCalendar.h"

#include "common/DateText.h"

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

TFrmCalendar::TFrmCalendar(const QString& date, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("CALENDAR"));
    auto* layout = new QVBoxLayout(this);
    Calendar = new QCalendarWidget(this);
    Calendar->setGridVisible(true);
    // Payroll weeks run from Sunday to Saturday.
    Calendar->setFirstDayOfWeek(Qt::Sunday);
    Calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    const DateParts parts = SplitDate(date);
    if (parts.year != 0)
        Calendar->setSelectedDate(QDate(parts.year, parts.month, parts.day));
    layout->addWidget(Calendar);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("&Paste"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QDialogButtonBox::Cancel);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(Calendar, &QCalendarWidget::activated, this, &QDialog::accept);
    Calendar->setFocus();
}

QString TFrmCalendar::DateText() const {
    const QDate day = Calendar->selectedDate();
    return JoinDate(day.month(), day.day(), day.year());
}

std::optional<QString> RunCalendar(QWidget* parent, const QString& date) {
    TFrmCalendar calendar(date, parent);
    if (calendar.exec() != QDialog::Accepted)
        return std::nullopt;
    return calendar.DateText();
}
