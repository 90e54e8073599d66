#include "model/ui/ScreenLook.h"

#include "common/Exceptions.h"
#include "common/Messages.h"
#include "common/MoneyText.h"
#include "common/ui/TApplication.h"
#include "common/ui/TDollarEdit.h"
#include "common/ui/TFilterEdit.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include <cmath>
#include <vector>

void ScaleScreen(QWidget* screen, int pct) {
    if (pct >= 100 || pct <= 0)
        return;
    // Some classes take their font from the platform rather than from their
    // parent, so every control gets its own; fixed widths were measured in
    // the old font and shrink with it.
    QList<QWidget*> widgets = screen->findChildren<QWidget*>();
    widgets.prepend(screen);
    std::vector<QFont> fonts;
    for (const QWidget* w : widgets) {
        QFont font = w->font();
        if (font.pointSizeF() > 0)
            font.setPointSizeF(font.pointSizeF() * pct / 100.0);
        else
            font.setPixelSize(std::max(1, font.pixelSize() * pct / 100));
        fonts.push_back(font);
    }
    for (int i = 0; i < widgets.size(); ++i) {
        QWidget* w = widgets[i];
        w->setFont(fonts[std::size_t(i)]);
        if (qobject_cast<QLineEdit*>(w) && w->minimumWidth() == w->maximumWidth())
            w->setFixedWidth(w->minimumWidth() * pct / 100);
    }
}

void FitText(QLineEdit* field, const QString& sample) {
    QStyleOptionFrame option;
    option.initFrom(field);
    const QFontMetrics fm = field->fontMetrics();
    const QSize text(fm.horizontalAdvance(sample) + fm.averageCharWidth() + 8, fm.height());
    field->setFixedWidth(
        field->style()->sizeFromContents(QStyle::CT_LineEdit, &option, text, field).width());
}

void FitChars(QLineEdit* field, int chars) {
    FitText(field, QString(std::max(chars, 2), QLatin1Char('n')));
}

TDollarEdit* MoneyField(QWidget* parent, const QString& name, int dollarDigits, int centDigits) {
    auto* edit = new TDollarEdit(parent);
    edit->setObjectName(name);
    edit->setDollarDigits(dollarDigits);
    edit->setCentDigits(centDigits);
    edit->setMinusKey(false);
    FitText(edit, FormatAmount(std::pow(10.0, dollarDigits) - 1, centDigits));
    return edit;
}

TFilterEdit* TextField(QWidget* parent, const QString& name, int maxLength,
                       const QString& validChars) {
    auto* edit = new TFilterEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    edit->setValidChars(validChars);
    FitChars(edit, std::min(maxLength, 34));
    return edit;
}

QLineEdit* MaskedField(QWidget* parent, const QString& name, const QString& mask) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setInputMask(mask);
    FitText(edit, QStringLiteral("000-000-00000"));
    return edit;
}

QString MaskedText(const QLineEdit* field) {
    const QString text = field->text().trimmed();
    for (const QChar c : text)
        if (c.isLetterOrNumber())
            return text;
    return {};
}

void PaintStatus(QWidget* field, bool invalid) {
    QPalette p = field->parentWidget() ? field->parentWidget()->palette() : field->palette();
    if (invalid) {
        p.setColor(QPalette::Base, HighlightColour);
        p.setColor(QPalette::Button, HighlightColour);
        // The themes' light text would vanish on the highlight.
        p.setColor(QPalette::Text, Qt::black);
        p.setColor(QPalette::ButtonText, Qt::black);
    }
    field->setPalette(p);
}

bool Highlighted(const QWidget* field) {
    return field->palette().color(QPalette::Base) == HighlightColour;
}

bool Guarded(const std::function<void()>& handler, QWidget* field) {
    try {
        handler();
        return true;
    } catch (const EFieldException& e) {
        if (field)
            field->setFocus();
        ShowException(e);
    } catch (const std::exception& e) {
        ShowException(e);
    }
    return false;
}
