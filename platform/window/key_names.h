#pragma once
// Inside the window layer only (Qt): which Qt key is which virtual key, for
// keyboard.cpp reading key events and test_keys.cpp making them.

#include <Qt>

#include "platform/core/messages.h"

namespace wl {

struct KeyName {
    int qt;
    int vk;
};

// Keys that are the same wherever they are.
inline constexpr KeyName kKeys[] = {
    {Qt::Key_Backspace, VK_BACK},  {Qt::Key_Tab, VK_TAB},       {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Return, VK_RETURN},   {Qt::Key_Enter, VK_RETURN},  {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Alt, VK_MENU},      {Qt::Key_Pause, 0x13},
    {Qt::Key_CapsLock, 0x14},      {Qt::Key_Escape, VK_ESCAPE}, {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR},    {Qt::Key_PageDown, VK_NEXT}, {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},       {Qt::Key_Left, VK_LEFT},     {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},     {Qt::Key_Down, VK_DOWN},     {Qt::Key_Print, 0x2C},
    {Qt::Key_Insert, VK_INSERT},   {Qt::Key_Delete, VK_DELETE}, {Qt::Key_Meta, 0x5B},
    {Qt::Key_NumLock, 0x90},       {Qt::Key_ScrollLock, 0x91},
};

// The main keyboard's characters, by the key that carries them on the US layout.
inline constexpr KeyName kCharacters[] = {
    {'!', '1'},  {'@', '2'},  {'#', '3'},   {'$', '4'},  {'%', '5'},  {'^', '6'},   {'&', '7'},
    {'*', '8'},  {'(', '9'},  {')', '0'},   {';', 0xBA}, {':', 0xBA}, {'=', 0xBB},  {'+', 0xBB},
    {',', 0xBC}, {'<', 0xBC}, {'-', 0xBD},  {'_', 0xBD}, {'.', 0xBE}, {'>', 0xBE},  {'/', 0xBF},
    {'?', 0xBF}, {'`', 0xC0}, {'~', 0xC0},  {'[', 0xDB}, {'{', 0xDB}, {'\\', 0xDC}, {'|', 0xDC},
    {']', 0xDD}, {'}', 0xDD}, {'\'', 0xDE}, {'"', 0xDE},
};

} // namespace wl
