#include "shell/ui/TGuiInterface.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

MsgResult TGuiInterface::showMessage(const QString& text, const QString& caption, MsgStyle style) {
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(caption);
    // The core marks line breaks with carriage returns.
    QString shown = text;
    box.setText(shown.replace(QLatin1Char('\r'), QLatin1Char('\n')));
    switch (style.icon) {
    case MsgIcon::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    case MsgIcon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case MsgIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MsgIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case MsgIcon::None:
        break;
    }
    switch (style.buttons) {
    case MsgButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MsgButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(style.defaultButton == MsgResult::Ok ? QMessageBox::Ok
                                                                  : QMessageBox::Cancel);
        break;
    case MsgButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(style.defaultButton == MsgResult::Yes ? QMessageBox::Yes
                                                                   : QMessageBox::No);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Ok:
        return MsgResult::Ok;
    case QMessageBox::Yes:
        return MsgResult::Yes;
    case QMessageBox::No:
        return MsgResult::No;
    default:
        return MsgResult::Cancel;
    }
}

std::optional<QString> TGuiInterface::askPassword(const QString& prompt, const QString& caption) {
    bool ok = false;
    const QString typed = QInputDialog::getText(QApplication::activeWindow(), caption, prompt,
                                                QLineEdit::Password, QString(), &ok);
    if (!ok)
        return std::nullopt;
    return typed;
}

void TGuiInterface::setBusy(bool busy) {
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}
