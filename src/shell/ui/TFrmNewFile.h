#pragma once

#include <QDialog>

class QLineEdit;

// "New Company/Employer Payroll File": asks for the name of the client file
// to create. Enter is Ok, Escape is Cancel.
class TFrmNewFile : public QDialog {
    Q_OBJECT
public:
    explicit TFrmNewFile(QWidget* parent = nullptr);
    // The typed name; a blank name means the operator cancelled.
    QString FileName() const;
    QLineEdit* NewFileName() const { return m_name; }

private:
    QLineEdit* m_name;
};
