#pragma once

#include <QWidget>

class QLabel;

// The wait window: no buttons, the program's title and one line of text,
// shown while a long command runs and closed by its owner.
class TFrmWait : public QWidget {
    Q_OBJECT
public:
    TFrmWait(const QString& text, QWidget* parent = nullptr);

    QLabel* Text() const { return m_text; }

private:
    QLabel* m_text;
};
