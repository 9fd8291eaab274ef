#pragma once
// Dialog templates as plain data: caption, position and size in dialog units,
// style, window class, font, and the controls in template (tab) order.

#include <cstdint>
#include <span>

// Marks a caption or control text of a template for the translation template
// (po/horalux.pot, `make pot`): it stands for the English text itself, and the
// window layer looks each text up in the user's language when it makes the
// dialog. Texts that name things rather than say something (the program's name,
// an icon's resource name) are left unmarked.
#define TEMPLATE_TEXT(english) english

struct ControlTemplate {
    int id;                // control id; -1 for controls the program never addresses
    const char* className; // "BUTTON", "STATIC", "EDIT", "COMBOBOX", "LISTBOX"
    const char* text;      // window text ("" for none)
    int x, y, cx, cy;      // dialog units
    std::uint32_t style;   // full style, WS_CHILD | WS_VISIBLE included
};

struct DialogTemplate {
    const char* name; // resource name, e.g. "ORBIS"
    int resourceId;   // numeric resource id (0 when the template has none)
    const char* caption;
    int x, y, cx, cy; // dialog units
    std::uint32_t style;
    const char* className; // window class named by the template ("" for the default)
    const char* fontName;  // "" for the system font
    int fontPointSize;     // 0 for the system font
    const ControlTemplate* controls;
    int controlCount;
};

// The template of that name, compared without regard to case; nullptr if none.
const DialogTemplate* FindDialogTemplate(const char* name);

// Every template of the program, in a fixed order.
std::span<const DialogTemplate> DialogTemplates();
