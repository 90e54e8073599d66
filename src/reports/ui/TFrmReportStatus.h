#pragma once

#include <QDialog>

class QLabel;

// The status window a report system shows while it builds and prints its
// pages: what it is doing and, when printing, which page.
class TFrmReportStatus : public QDialog {
    Q_OBJECT
public:
    TFrmReportStatus(const QString& title, QWidget* parent = nullptr);

    // Shows the text at once, also while the work goes on without returning
    // to the event loop.
    void SetStatus(const QString& text);
    QString Status() const;

private:
    QLabel* m_text;
};
