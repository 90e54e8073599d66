#include "forms/ui/TFormWindow.h"

#include "model/ui/ScreenLook.h"
#include "storage/TFrmDataModule.h"

TFormWindow::TFormWindow(TFrmDataModule& dm, QWidget* parent) : QDialog(parent), m_dm(dm) {}

void TFormWindow::Store() {
    if (m_stored)
        return;
    m_stored = true;
    StoreForm();
    Guarded([this] { m_dm.RSCompany.PostRec(); });
}

void TFormWindow::done(int result) {
    Store();
    QDialog::done(result);
}
