#pragma once
// The property list of a window: both windows of the program take the same
// 21 settings in the same order, and differ only in their size, their
// background, their title and which of the close and minimise buttons they
// offer.

#include "framework/runtime/PropertyListEncoder.h"

#include <array>

struct WindowChoices {
    int32_t width, height;
    bool hasBackColor;
    fw::Colour backColor;
    std::string_view title;
    bool closeButton, minimizeButton;
};

consteval std::array<fw::Setting, 21> windowSettings(WindowChoices window)
{
    return {
        fw::setting("Placement", 2),
        fw::setting("Width", window.width),
        fw::setting("Height", window.height),
        fw::setting("MinWidth", 64),
        fw::setting("MinHeight", 64),
        fw::setting("MaxWidth", 32000),
        fw::setting("MaxHeight", 32000),
        fw::setting("Frame", 7),
        fw::setting("Composite", true),
        fw::setting("HasBackColor", window.hasBackColor),
        fw::setting("BackColor", window.backColor),
        fw::setting("Title", window.title),
        fw::setting("Visible", true),
        fw::setting("FullScreen", false),
        fw::setting("MenuBarVisible", false),
        fw::setting("CloseButton", window.closeButton),
        fw::setting("Resizeable", false),
        fw::setting("LiveResize", false),
        fw::setting("MaximizeButton", false),
        fw::setting("MinimizeButton", window.minimizeButton),
        fw::setting("MacProcID", 0),
    };
}
