#pragma once

#include <QDialog>

class QComboBox;

// "Window Scaling Utility": chooses the size, 85 to 100 percent, at which
// the large screens open from now on.
class TFrmScaling : public QDialog {
    Q_OBJECT
public:
    TFrmScaling(int scalingPct, QWidget* parent = nullptr);
    // The percentage chosen; read after Ok.
    int ScalingPct() const;
    QComboBox* CbxScalingPct() const { return m_cbx; }

private:
    QComboBox* m_cbx;
};
