#pragma once

#include "common/ValidChars.h"

#include <QLineEdit>

// The filtered text field: typed characters are case-converted and checked
// against the valid set; Ctrl+L capitalises the words and Ctrl+U upper-cases
// the text.
class TFilterEdit : public QLineEdit {
    Q_OBJECT

public:
    enum class CharCaseMode { Normal, Upper, Lower };

    explicit TFilterEdit(QWidget* parent = nullptr);

    // The list as given, or "Invalid format " and the list when it is not
    // well formed; such a list filters nothing.
    QString ValidChars() const { return m_validChars; }
    void setValidChars(const QString& list);

    CharCaseMode CharCase() const { return m_charCase; }
    void setCharCase(CharCaseMode mode) { m_charCase = mode; }
    bool BeepOnInvalid() const { return m_beepOnInvalid; }
    void setBeepOnInvalid(bool on) { m_beepOnInvalid = on; }
    bool RequiredField() const { return m_requiredField; }
    void setRequiredField(bool on) { m_requiredField = on; }

    // The character as it goes into the text, or a null character when the
    // field refuses it.
    QChar Filtered(QChar typed) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString m_validChars = QStringLiteral("[]");
    ValidCharSet m_set;
    CharCaseMode m_charCase = CharCaseMode::Normal;
    bool m_beepOnInvalid = false;
    bool m_requiredField = false;
};
