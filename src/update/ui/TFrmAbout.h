#pragma once

#include <QDialog>

class QLabel;

// The About box: product, version, build, this machine's memory figures and
// the maker's web site.
class TFrmAbout : public QDialog {
    Q_OBJECT
public:
    explicit TFrmAbout(QWidget* parent = nullptr);

    // Opens the maker's web site and closes the box.
    void LblWebSiteClick();

    QLabel *LblProductName, *LblVersion, *LblBuild, *PhysMem, *FreeRes, *LblWebSite;

private:
    void FormShow();
    QString m_webSite;
};
