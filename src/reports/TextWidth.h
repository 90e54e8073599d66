#pragma once

#include "reports/TPageList.h"

#include <optional>

// How a text that may be too wide for its box is fitted into it.
enum class TTextFit : std::uint8_t {
    None,   // drawn as it is
    Clip,   // cut after the last character that fits (names, addresses)
    Shrink, // drawn in a smaller font, down to half its size; refused below that
    Refuse, // the print stops with a message naming the box (amounts)
};

// The width of a text in inches as the renderers draw it: the advance widths
// of Arial, Times New Roman and Courier New (other faces are measured as
// Arial), without kerning. Characters the table lacks count one em.
double TextWidth(const TTextFont& font, const QString& text);

struct TFittedText {
    QString Text;
    TTextFont Font;
};

// The text and font that fit `width` inches under the rule, or nothing when
// the rule refuses the text (Refuse, or Shrink below half the size).
std::optional<TFittedText> FitText(const QString& text, const TTextFont& font, double width,
                                   TTextFit fit);
