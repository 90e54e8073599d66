#pragma once

#include "shell/PreparerCheck.h"

#include <QDialog>

#include <map>

class QCheckBox;
class QLineEdit;

// "Paid Preparer's Information": edits the preparer record printed on the
// returns. Missing or invalid fields are painted in the highlight colour; Ok
// refuses the first of them with its message.
class TFrmPreparer : public QDialog {
    Q_OBJECT
public:
    static inline const QColor HighlightColour = QColor(255, 147, 147);

    TFrmPreparer(const TPreparer& preparer, QWidget* parent = nullptr);

    // The record as the screen holds it; read after Ok.
    TPreparer Preparer() const;
    QLineEdit* Field(TPreparerField field) const { return m_fields.at(field); }
    bool Highlighted(TPreparerField field) const;

    void BtnOkClick();

private:
    QLineEdit* AddField(TPreparerField field, const QString& name, int maxLength,
                        const QString& pattern);
    void PaintFields();

    std::map<TPreparerField, QLineEdit*> m_fields;
    QCheckBox* m_selfEmployed;
    QCheckBox* m_printDate;
    QCheckBox* m_signForm;
};
