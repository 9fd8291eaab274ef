// The system menu: Linux window managers keep their own window menu closed to
// programs, so each window that has one carries it as a menu bar with one menu
// (the platform's items, then the program's), opened by Alt+Space as well.
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <algorithm>
#include <unordered_set>

#include "platform/core/translation.h"
#include "platform/window/messaging_internal.h"
#include "platform/window/system_menu_internal.h"
#include "platform/window/text_boundary_internal.h"
#include "platform/window/window_internal.h"

// What an HMENU points to. It lives from CreateSystemMenu to DestroySystemMenu; the bar and menu
// belong to the window's frame and may go earlier, so they are held by QPointer.
struct MenuObject {
    struct Item {
        unsigned id;
        std::string text;
        unsigned flags; // MF_CHECKED, MF_GRAYED, MF_SEPARATOR
        // Belongs to the Qt menu; the items stand in the same order as the actions there.
        QAction* action;
    };
    WindowObject* owner = nullptr;
    QPointer<QMenuBar> bar;
    QPointer<QMenu> menu;
    std::vector<Item> items;
    // 4 with a minimise box (Restore, Minimize, separator, Close), otherwise 1. GetSystemMenu cuts
    // the list back to this count on revert.
    std::size_t platformItems = 0; // the first items, the platform's own
};

namespace {

// The menus in existence, by address, so that a handle kept too long can be recognised without
// reading through it.
std::unordered_set<const MenuObject*> g_menus;

// The order matters: the set is asked before the pointer is followed, as the object may already be
// deleted.
bool Live(HMENU menu) {
    return menu && g_menus.count(menu) && menu->menu;
}

// By position, separators count; by command they are skipped, so their id of 0 does not match a
// command 0. The result points into the vector and holds only until an item is added or removed.
MenuObject::Item* FindItem(HMENU menu, unsigned item, unsigned flags) {
    if (!Live(menu))
        return nullptr;
    if (flags & MF_BYPOSITION)
        return item < menu->items.size() ? &menu->items[item] : nullptr;
    for (auto& i : menu->items)
        if (!(i.flags & MF_SEPARATOR) && i.id == item)
            return &i;
    return nullptr;
}

// Adds the item to the Qt menu and to the list together, which keeps positions in both the same.
void Append(MenuObject* m, unsigned flags, unsigned id, const char* text) {
    MenuObject::Item item{id, text ? text : "",
                          flags & (MF_CHECKED | MF_GRAYED | MF_DISABLED | MF_SEPARATOR), nullptr};
    if (flags & MF_SEPARATOR) {
        item.action = m->menu->addSeparator();
        item.id = 0;
        item.text.clear();
    } else {
        item.action = m->menu->addAction(wl::ToQ(item.text));
        // Only a checked item shows a mark; an unchecked one shows nothing at all,
        // not an empty box.
        item.action->setCheckable(flags & MF_CHECKED);
        item.action->setChecked(flags & MF_CHECKED);
        item.action->setEnabled(!(flags & (MF_GRAYED | MF_DISABLED)));
        // Copied for the handler below, which must not read the owner through a menu that may be
        // gone by then.
        WindowObject* owner = m->owner;
        QAction* action = item.action;
        // With the action as context, the connection ends when the action is deleted. The menu is
        // captured by address and followed only after the set confirms it.
        QObject::connect(action, &QAction::triggered, action, [m, owner, id, action] {
            // The check mark is the program's to set: undo Qt's own toggle.
            if (g_menus.count(m))
                for (const auto& i : m->items)
                    if (i.action == action)
                        action->setChecked(i.flags & MF_CHECKED);
            // Chosen items arrive once the menu has closed.
            PostMessage(owner, WM_SYSCOMMAND, id, 0);
        });
    }
    m->items.push_back(item);
}

// Restore and Minimize only where the window has a minimise box; Restore stays
// greyed until the window is minimised.
void AddPlatformItems(MenuObject* m, bool minimizeBox) {
    if (minimizeBox) {
        // TRANSLATORS: the items of each window's own window menu; "&" marks the
        // letter that chooses the item, unique within the menu.
        Append(m, MF_STRING | MF_GRAYED, SC_RESTORE, TranslatedIn("window menu", "&Restore"));
        Append(m, MF_STRING, SC_MINIMIZE, TranslatedIn("window menu", "Mi&nimize"));
        Append(m, MF_SEPARATOR, 0, nullptr);
    }
    Append(m, MF_STRING, SC_CLOSE, TranslatedIn("window menu", "&Close"));
    m->platformItems = m->items.size();
}

} // namespace

namespace wl {

void CreateSystemMenu(WindowObject* window, QWidget* frame, bool minimizeBox) {
    auto* m = new MenuObject;
    m->owner = window;
    m->bar = new QMenuBar(frame);
    m->bar->setNativeMenuBar(false);
    // TRANSLATORS: the title of the menu bar's one menu, which holds the window's
    // commands (Restore, Minimize, Close and the program's own).
    m->menu = m->bar->addMenu(wl::ToQ(TranslatedIn("window menu", "&Window")));
    // The bar holds this one menu: once it closes (Escape), staying in menu mode
    // would only hold the keys back from the window. The bar's own Escape ends
    // the mode and gives the focus back to the control that had it.
    QObject::connect(m->menu, &QMenu::aboutToHide, m->bar, [bar = m->bar] {
        QTimer::singleShot(0, bar, [bar] {
            if (bar && bar->hasFocus() && !QApplication::activePopupWidget()) {
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QCoreApplication::sendEvent(bar, &escape);
            }
        });
    });
    m->bar->adjustSize();
    m->bar->setGeometry(0, 0, frame->width(), m->bar->sizeHint().height());
    g_menus.insert(m);
    window->systemMenu = m;
    AddPlatformItems(m, minimizeBox);
}

void SystemMenuFollowsState(WindowObject* window, bool minimized) {
    MenuObject* m = window ? window->systemMenu : nullptr;
    if (!m)
        return;
    // Without a minimise box neither item exists; both calls then find nothing and change nothing.
    EnableMenuItem(m, SC_RESTORE, MF_BYCOMMAND | (minimized ? MF_ENABLED : MF_GRAYED));
    EnableMenuItem(m, SC_MINIMIZE, MF_BYCOMMAND | (minimized ? MF_GRAYED : MF_ENABLED));
}

void DestroySystemMenu(WindowObject* window) {
    MenuObject* m = window->systemMenu;
    if (!m)
        return;
    // Taken out of the set before anything else, so that handles still held by the program, and a
    // late choice from the menu, find it gone.
    g_menus.erase(m);
    window->systemMenu = nullptr;
    if (m->menu)
        m->menu->hide();
    delete m; // the widgets go with the window's frame
}

void PlaceSystemMenu(WindowObject* window, int width) {
    MenuObject* m = window->systemMenu;
    if (m && m->bar)
        m->bar->setGeometry(0, 0, width, m->bar->sizeHint().height());
}

QString SystemMenuTitle(WindowObject* window) {
    MenuObject* m = window ? window->systemMenu : nullptr;
    return m && m->menu ? m->menu->title() : QString();
}

int SystemMenuHeight(WindowObject* window) {
    MenuObject* m = window->systemMenu;
    return m && m->bar ? m->bar->sizeHint().height() : 0;
}

// Opens the menu under the bar's lower left corner and returns at once, without waiting for a
// choice.
bool OpenSystemMenu(WindowObject* window) {
    MenuObject* m = window ? window->systemMenu : nullptr;
    if (!m || !m->bar || !m->menu)
        return false;
    m->menu->popup(m->bar->mapToGlobal(QPoint(0, m->bar->height())));
    return true;
}

bool SystemMenuOpen(WindowObject* window) {
    MenuObject* m = window ? window->systemMenu : nullptr;
    return m && m->menu && m->menu->isVisible();
}

// Acts as a user's choice would: a greyed item is refused and an open menu is closed first. The
// command itself is posted, so true means it was chosen, not yet carried out.
bool TriggerSystemMenuItem(WindowObject* window, unsigned id) {
    MenuObject::Item* item = FindItem(window ? window->systemMenu : nullptr, id, MF_BYCOMMAND);
    if (!item || !item->action->isEnabled())
        return false;
    if (window->systemMenu->menu->isVisible())
        window->systemMenu->menu->hide();
    item->action->trigger();
    return true;
}

bool IsMenuWidget(const QObject* object) {
    return qobject_cast<const QMenu*>(object) || qobject_cast<const QMenuBar*>(object);
}

} // namespace wl

// With `revert` the program's items are removed from the end and null is returned: of 6 items with
// 4 of the platform's, the last two go. Check marks and greying on the platform's items stay as
// they are.
HMENU GetSystemMenu(HWND window, bool revert) {
    if (!wl::Live(window) || !window->systemMenu)
        return nullptr;
    MenuObject* m = window->systemMenu;
    if (revert) {
        while (m->items.size() > m->platformItems) {
            m->menu->removeAction(m->items.back().action);
            // removeAction only takes the action off the menu; it has to be deleted separately.
            delete m->items.back().action;
            m->items.pop_back();
        }
        return nullptr;
    }
    return m;
}

bool AppendMenu(HMENU menu, unsigned flags, unsigned id, const char* text) {
    if (!Live(menu))
        return false;
    Append(menu, flags, id, text);
    return true;
}

// Returns the earlier mark (MF_CHECKED or 0), or -1 for an item not found or a separator.
int CheckMenuItem(HMENU menu, unsigned item, unsigned flags) {
    MenuObject::Item* i = FindItem(menu, item, flags);
    if (!i || (i->flags & MF_SEPARATOR))
        return -1;
    int previous = static_cast<int>(i->flags & MF_CHECKED);
    i->flags = (i->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
    // Made checkable only while checked, for the same reason as in Append, and before setChecked,
    // which has no effect on an action that is not checkable.
    i->action->setCheckable(flags & MF_CHECKED);
    i->action->setChecked(flags & MF_CHECKED);
    return previous;
}

int EnableMenuItem(HMENU menu, unsigned item, unsigned flags) {
    MenuObject::Item* i = FindItem(menu, item, flags);
    if (!i)
        return -1;
    int previous = static_cast<int>(i->flags & (MF_GRAYED | MF_DISABLED));
    // Both disabling bits are replaced together: flags with neither of them enable the item. The
    // bits that were set before are returned.
    i->flags = (i->flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    i->action->setEnabled(!(flags & (MF_GRAYED | MF_DISABLED)));
    return previous;
}

int GetMenuState(HMENU menu, unsigned item, unsigned flags) {
    MenuObject::Item* i = FindItem(menu, item, flags);
    return i ? static_cast<int>(i->flags) : -1;
}

int GetMenuItemCount(HMENU menu) {
    return Live(menu) ? static_cast<int>(menu->items.size()) : -1;
}

// -1 covers a separator as well as a position out of range.
int GetMenuItemID(HMENU menu, int position) {
    if (!Live(menu) || position < 0 || position >= static_cast<int>(menu->items.size()))
        return -1;
    const auto& i = menu->items[static_cast<size_t>(position)];
    return (i.flags & MF_SEPARATOR) ? -1 : static_cast<int>(i.id);
}

int GetMenuString(HMENU menu, unsigned item, char* buffer, int bufferSize, unsigned flags) {
    if (buffer && bufferSize > 0)
        buffer[0] = '\0';
    MenuObject::Item* i = FindItem(menu, item, flags);
    return i ? wl::CopyOut(i->text, buffer, bufferSize) : 0;
}
