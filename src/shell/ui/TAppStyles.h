#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

// The program's visual styles: a palette and a style sheet over the Fusion
// widget style, applied to the whole application.
struct TStyleColours {
    QColor Window, Base, AlternateBase, Text, Button, ButtonText, Highlight, HighlightedText,
        Disabled, ToolTip, ToolTipText;
    // The task and message panels: a vertical gradient under white text.
    QColor PanelTop, PanelBottom, PanelHeading;
};

// The available style names, sorted alphabetically.
QStringList StyleNames();

// The colours of a style; the default style's for an unknown name.
TStyleColours StyleColours(const QString& name);

// Makes the style active for the whole application. An unknown name
// activates the default style; the name actually activated is returned.
QString ActivateStyle(const QString& name);

// The colours of the style active now.
const TStyleColours& ActiveStyleColours();
