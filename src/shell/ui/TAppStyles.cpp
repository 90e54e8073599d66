#include "shell/ui/TAppStyles.h"

#include "shell/TAppSettings.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>

#include <map>

namespace {

const std::map<QString, TStyleColours>& Styles() {
    static const std::map<QString, TStyleColours> styles = {
        {QStringLiteral("Cyan Dusk"),
         {QColor(0x23, 0x3d, 0x47), QColor(0x1a, 0x2e, 0x35), QColor(0x20, 0x38, 0x40),
          QColor(0xe4, 0xf3, 0xf5), QColor(0x2c, 0x50, 0x5c), QColor(0xe4, 0xf3, 0xf5),
          QColor(0x2a, 0xb0, 0xc0), QColor(0x08, 0x1a, 0x1f), QColor(0x7f, 0x9a, 0xa2),
          QColor(0xe4, 0xf3, 0xf5), QColor(0x10, 0x24, 0x2a), QColor(0x1f, 0x5a, 0x68),
          QColor(0x10, 0x30, 0x39), QColor(0x7f, 0xe3, 0xee)}},
        {QStringLiteral("Graphite"),
         {QColor(0x35, 0x39, 0x3e), QColor(0x28, 0x2b, 0x2f), QColor(0x30, 0x33, 0x38),
          QColor(0xe8, 0xe8, 0xe8), QColor(0x42, 0x47, 0x4d), QColor(0xe8, 0xe8, 0xe8),
          QColor(0x4f, 0x8a, 0xd6), QColor(0xff, 0xff, 0xff), QColor(0x8a, 0x8e, 0x93),
          QColor(0xf0, 0xf0, 0xf0), QColor(0x20, 0x20, 0x20), QColor(0x48, 0x4e, 0x56),
          QColor(0x26, 0x29, 0x2d), QColor(0x9c, 0xc4, 0xf5)}},
        {QStringLiteral("Windows Classic"),
         {QColor(0xd4, 0xd0, 0xc8), QColor(0xff, 0xff, 0xff), QColor(0xf2, 0xf0, 0xeb),
          QColor(0x00, 0x00, 0x00), QColor(0xd4, 0xd0, 0xc8), QColor(0x00, 0x00, 0x00),
          QColor(0x0a, 0x24, 0x6a), QColor(0xff, 0xff, 0xff), QColor(0x80, 0x80, 0x80),
          QColor(0xff, 0xff, 0xe1), QColor(0x00, 0x00, 0x00), QColor(0x3d, 0x6f, 0xb0),
          QColor(0x1c, 0x3f, 0x7a), QColor(0xd6, 0xe6, 0xff)}},
    };
    return styles;
}

TStyleColours g_active = Styles().at(TAppSettings::DefaultStyle);

QPalette PaletteOf(const TStyleColours& c) {
    QPalette p;
    p.setColor(QPalette::Window, c.Window);
    p.setColor(QPalette::WindowText, c.Text);
    p.setColor(QPalette::Base, c.Base);
    p.setColor(QPalette::AlternateBase, c.AlternateBase);
    p.setColor(QPalette::Text, c.Text);
    p.setColor(QPalette::PlaceholderText, c.Disabled);
    p.setColor(QPalette::Button, c.Button);
    p.setColor(QPalette::ButtonText, c.ButtonText);
    p.setColor(QPalette::BrightText, Qt::red);
    p.setColor(QPalette::Highlight, c.Highlight);
    p.setColor(QPalette::HighlightedText, c.HighlightedText);
    p.setColor(QPalette::ToolTipBase, c.ToolTip);
    p.setColor(QPalette::ToolTipText, c.ToolTipText);
    p.setColor(QPalette::Link, c.Highlight);
    p.setColor(QPalette::Light, c.Button.lighter(150));
    p.setColor(QPalette::Midlight, c.Button.lighter(120));
    p.setColor(QPalette::Mid, c.Button.darker(130));
    p.setColor(QPalette::Dark, c.Button.darker(170));
    p.setColor(QPalette::Shadow, c.Button.darker(300));
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, c.Disabled);
    p.setColor(QPalette::Disabled, QPalette::Base, c.Window);
    return p;
}

} // namespace

QStringList StyleNames() {
    QStringList names;
    for (const auto& [name, colours] : Styles())
        names << name;
    names.sort(Qt::CaseInsensitive);
    return names;
}

TStyleColours StyleColours(const QString& name) {
    for (const auto& [known, colours] : Styles())
        if (known.compare(name, Qt::CaseInsensitive) == 0)
            return colours;
    return Styles().at(TAppSettings::DefaultStyle);
}

QString ActivateStyle(const QString& name) {
    QString activated = TAppSettings::DefaultStyle;
    for (const auto& [known, colours] : Styles())
        if (known.compare(name, Qt::CaseInsensitive) == 0)
            activated = known;
    g_active = Styles().at(activated);
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(fusion);
    QApplication::setPalette(PaletteOf(g_active));
    const TStyleColours& c = g_active;
    qApp->setStyleSheet(QStringLiteral("QToolBar { spacing: 2px; padding: 2px; border: none; }"
                                       "QToolBar QToolButton { padding: 3px 6px; min-width: 62px; }"
                                       "QStatusBar QLabel { padding: 0 6px; }"
                                       "QWidget#TaskPanel, QWidget#MessagePanel {"
                                       " background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
                                       " stop:0 %1, stop:1 %2); }"
                                       "QLabel#TaskHeading, QLabel#TaskGroup { color: %3; }"
                                       "QLabel#MessageLine { color: white; }")
                            .arg(c.PanelTop.name(), c.PanelBottom.name(), c.PanelHeading.name()));
    return activated;
}

const TStyleColours& ActiveStyleColours() {
    return g_active;
}
