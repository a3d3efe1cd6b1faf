#pragma once

#include <Qt>

#include <span>

// A window's design as a table, one row per control, in tab order.
namespace design {

enum class Kind { Button, Label, TextBox, Frame, ListBox, ListView };

struct Control
{
    const char *name;
    Kind kind;
    const char *container; // a frame's name, or nullptr for the window itself
    const char *caption;   // the caption of a button or label
    int left, top, width, height; // twips, from the container's top-left corner
    Qt::Alignment alignment = Qt::AlignLeft; // of a label's text
    int maxLength = 0;     // of a text box, in characters; 0 for none
    bool shown = true;     // a frame's visible flag at design
};

struct Window
{
    const char *title;
    int clientWidth, clientHeight; // twips
    bool minimizeButton;
    std::span<const Control> controls; // in tab order
};

// Outer sizes in the designs include the window's frame: 45 twips at each
// side and at the bottom, 435 from the top of the window to the client area.
inline constexpr int FrameWidth = 90;
inline constexpr int FrameHeight = 480;

} // namespace design
