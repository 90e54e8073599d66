#pragma once

#include <QComboBox>

// The remembering combo box: typed text is completed from the list, and a
// text that is not yet in the list joins it at the top when the box is left.
// The list can live in a text file, one item per line.
class TDeluxeComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit TDeluxeComboBox(QWidget* parent = nullptr);

    bool AddText() const { return m_addText; }
    void setAddText(bool on) { m_addText = on; }
    QString FileName() const { return m_fileName; }
    void setFileName(const QString& fileName) { m_fileName = fileName; }

    // Replaces the items by the lines of the file; a missing file gives an
    // empty list. False when the file exists but cannot be read.
    bool LoadFromFile();
    // Writes the items, one per line, replacing the file whole; an empty list
    // leaves the file alone. False when the file cannot be written.
    bool SaveToFile() const;

    // Puts the edited text at the top of the list unless it is there already.
    void RememberText();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Complete(const QString& typed);

    bool m_addText = true;
    QString m_fileName;
    bool m_skipCompletion = false;
};
