#pragma once

#include <QDialog>

class QListWidget;
class TFrmDataModule;

// "Employee List": every employee sorted by name; a choice makes that
// employee current.
class TFrmRecList : public QDialog {
    Q_OBJECT
public:
    TFrmRecList(const QStringList& entries, QWidget* parent = nullptr);
    int ChosenIndex() const;
    QListWidget* List() const { return m_list; }

private:
    QListWidget* m_list;
};

// Shows the employee list and, on a choice, reads the chosen employee into the
// working record. True when a choice was made. With one record or none it
// only says the list is not available.
bool EmployeeList(TFrmDataModule& dm, QWidget* parent = nullptr);

// "State Code List Box": the 54 codes in table order with the chosen code's
// name beneath; the chosen position 0..53, or -1.
class TFrmStateList : public QDialog {
    Q_OBJECT
public:
    explicit TFrmStateList(QWidget* parent = nullptr);
    void AssignLabels(const QString& line1, const QString& line2);
    int ChosenPosition() const;
    QListWidget* List() const { return m_list; }

private:
    QListWidget* m_list;
    class QLabel* m_line1;
    class QLabel* m_line2;
    class QLabel* m_name;
};

int ChooseState(const QString& line1, const QString& line2, QWidget* parent = nullptr);
