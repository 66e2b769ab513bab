#pragma once

#include <QColor>

// Every colour the panel paints with, in one place. The faders and the frames behind
// them are a cool grey, the push buttons, switches and picture options a warm one of
// the same brightness: the two are different on purpose, not by a slip.
namespace ktv::Colours {

// Faders and the frames Frame1 / Frame2 that hold them.
constexpr QColor FaderFace(61, 63, 63);
// Push buttons, switches and picture option buttons.
constexpr QColor ButtonFace(63, 63, 61);

// C_ScrollBar
constexpr QColor FaderTick(31, 26, 23);
constexpr QColor FaderKnobEdge(31, 34, 27);
constexpr QColor FaderBoxShadow(115, 115, 115);
constexpr QColor FaderBoxLight(222, 222, 220);
constexpr QColor FaderTitle(255, 255, 128);
constexpr QColor FaderTip(224, 224, 224);
constexpr QColor FaderScaleText(192, 192, 192);

// C_Button
constexpr QColor ButtonCaption(223, 225, 227);
constexpr QColor ButtonCaptionPressed(192, 192, 255);

// C_ComboBox and its floating list
constexpr QColor ComboFace(127, 127, 127);
constexpr QColor ComboText(192, 255, 255);
constexpr QColor ComboListText(0, 0, 0);
constexpr QColor ComboHighlight(240, 150, 40);
constexpr QColor ComboHighlightText(0, 0, 0);

// C_Option
constexpr QColor OptionFace(127, 127, 127);
constexpr QColor OptionSelectedText(255, 255, 0);
constexpr QColor OptionText(64, 64, 62);

// C_ProgressBar
constexpr QColor ProgressFace(224, 224, 224);
constexpr QColor ProgressFrame(0, 0, 0);
constexpr QColor ProgressText(255, 255, 192);

// Main window: the labels of the music switches, the connection status, the power-on
// fields (red while the typed text is not confirmed) and their labels.
constexpr QColor SwitchLabel(224, 224, 224);
constexpr QColor StatusText(255, 255, 128);
constexpr QColor PowerOnFieldFace(192, 221, 113);
constexpr QColor PowerOnText(0, 0, 0);
constexpr QColor PowerOnUnconfirmedText(255, 0, 0);
constexpr QColor PowerOnLabel(255, 255, 255);

} // namespace ktv::Colours
