/*
 * Lets a screen reader read the help page as a document whose children are its links.
 * MakeHelpPageAccessible comes first: it installs the factory and sets the object name by which
 * the factory picks out the page. The links are read from the current document on each query, and
 * a link object holds only its place among them. The page object caches the link objects it hands
 * out, so HelpPageChanged has to follow each change of text to drop them. Focus on a link is
 * announced by an event filter, after the page has handled the key.
 */
#include "platform/window/help_page_accessible_internal.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPointer>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>

#include <unordered_map>
#include <vector>

#include "platform/window/accessibility_internal.h"
#include "platform/window/accessible_text_internal.h"

namespace {

// Set by MakeHelpPageAccessible and compared in MakePage, which is asked about other objects of
// the program too.
constexpr char kHelpPageName[] = "HelpPage";

// Positions count characters of the document, as QTextCursor does, and start + length is one past
// the link's last character.
struct Link {
    int start = 0;
    int length = 0;
    QString text;
    QString href;
};

// The links of the page, in reading order.
std::vector<Link> LinksOf(const QTextBrowser* page) {
    std::vector<Link> links;
    for (QTextBlock b = page->document()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (!f.isValid() || !f.charFormat().isAnchor())
                continue;
            const QString href = f.charFormat().anchorHref();
            // A fragment extends the last link only when it has the same target and begins where
            // that link ends. Fragments at 10 (length 4) and 14 (length 3) with one href give a
            // single link from 10 to 17; a gap between them, or another href, gives two.
            if (!links.empty() && links.back().href == href &&
                links.back().start + links.back().length == f.position()) {
                links.back().length += f.length(); // one link in several fragments
                links.back().text += f.text();
            } else {
                links.push_back({f.position(), f.length(), f.text(), href});
            }
        }
    return links;
}

// The link the page's keyboard focus is on (Tab selects it), or -1.
int FocusedLink(const QTextBrowser* page) {
    const QTextCursor cursor = page->textCursor();
    if (!cursor.hasSelection())
        return -1;
    const std::vector<Link> links = LinksOf(page);
    // Both ends have to match: a selection of part of a link, or of more than the link, is
    // ordinary selected text and not focus.
    for (std::size_t i = 0; i < links.size(); ++i)
        if (cursor.selectionStart() == links[i].start &&
            cursor.selectionEnd() == links[i].start + links[i].length)
            return static_cast<int>(i);
    return -1;
}

class PageAccessible;

// One link of the page, by its place among the page's links.
class LinkAccessible : public QAccessibleInterface,
                       public QAccessibleActionInterface,
                       public QAccessibleHyperlinkInterface {
  public:
    LinkAccessible(QTextBrowser* page, int index) : page_(page), index_(index) {}
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        if (t == QAccessible::HyperlinkInterface)
            return static_cast<QAccessibleHyperlinkInterface*>(this);
        return nullptr;
    }
    bool isValid() const override {
        // The index is checked against the links the page has now, and page_ is null once the
        // browser is destroyed. The methods below ask this before they call Get.
        return page_ && index_ < static_cast<int>(LinksOf(page_).size());
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return page_ ? page_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return page_ ? QAccessible::queryAccessibleInterface(page_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name && isValid() ? Get().text : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid())
            return QRect();
        // cursorRect answers in viewport coordinates, so the viewport, not the page, maps the
        // result to the screen. The rectangle is that of a text cursor at the link's first
        // character.
        QTextCursor at(page_->document());
        at.setPosition(Get().start);
        const QRect r = page_->cursorRect(at);
        return QRect(page_->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::Link; }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.focusable = true;
        s.linked = true;
        s.focused = page_->hasFocus() && FocusedLink(page_) == index_;
        return s;
    }
    // Following the link, as Enter on it does.
    QStringList actionNames() const override { return {pressAction()}; }
    // Emits the page's own signal, so the action takes the same path as a click. The receiver may
    // show another topic and so reach Forget, which deletes this object: touch no member after the
    // emit.
    void doAction(const QString& name) override {
        if (name == pressAction() && isValid())
            emit page_->anchorClicked(QUrl(Get().href));
    }
    QStringList keyBindingsForAction(const QString&) const override {
        return {QStringLiteral("Return")};
    }
    QString anchor() const override { return text(QAccessible::Name); }
    QString anchorTarget() const override { return isValid() ? Get().href : QString(); }
    int startIndex() const override { return isValid() ? Get().start : -1; }
    int endIndex() const override { return isValid() ? Get().start + Get().length : -1; }

  private:
    // Does no range check: call it only after isValid.
    Link Get() const { return LinksOf(page_)[static_cast<std::size_t>(index_)]; }
    QPointer<QTextBrowser> page_;
    int index_;
};

class PageAccessible : public QAccessibleWidget, public ReadOnlyTextInterface {
  public:
    explicit PageAccessible(QTextBrowser* page) : QAccessibleWidget(page, QAccessible::Document) {}
    // No QObject stands behind the links, so none would take their interfaces along when it dies;
    // the page object has to delete them.
    ~PageAccessible() override { Forget(); }
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QString ShownText() const override { return Page()->toPlainText(); }
    int childCount() const override { return static_cast<int>(LinksOf(Page()).size()); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount())
            return nullptr;
        auto it = links_.find(index);
        // An id whose interface has been deleted elsewhere yields null here; a new link object is
        // then made and replaces the stale id.
        if (it != links_.end())
            if (QAccessibleInterface* link = QAccessible::accessibleInterface(it->second))
                return link;
        auto* link = new LinkAccessible(Page(), index);
        // Registration hands the object to Qt's accessibility cache. From then on it is deleted
        // through its id, as Forget does, not with delete.
        links_[index] = QAccessible::registerAccessibleInterface(link);
        return link;
    }
    // Knows only links that child() has already handed out; for anything else the answer is -1.
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (const auto& [index, id] : links_)
            if (QAccessible::accessibleInterface(id) == child)
                return index;
        return -1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override {
        const int link = FocusedLink(Page());
        return link >= 0 && Page()->hasFocus() ? child(link) : nullptr;
    }
    // The links of the previous page are gone.
    void Forget() {
        // Needed even when the new page has as many links as the old one: otherwise a reader
        // holding link 2 of the old topic would find it silently turned into link 2 of the new
        // one.
        for (const auto& [index, id] : links_)
            QAccessible::deleteAccessibleInterface(id);
        links_.clear();
    }

  private:
    QTextBrowser* Page() const { return static_cast<QTextBrowser*>(widget()); }
    // Link index to registered id; mutable because child() is const in Qt's interface yet fills
    // it.
    mutable std::unordered_map<int, QAccessible::Id> links_;
};

// Returning nullptr leaves the object to Qt's other factories, so other text browsers keep their
// usual interface.
QAccessibleInterface* MakePage(const QString&, QObject* object) {
    auto* page = qobject_cast<QTextBrowser*>(object);
    if (page && page->objectName() == QLatin1String(kHelpPageName))
        return new PageAccessible(page);
    return nullptr;
}

// Tab moved the page's focus to a link: the reader hears the link.
void AnnounceFocusedLink(QTextBrowser* page) {
    const int link = FocusedLink(page);
    if (link < 0 || !page->hasFocus() || !wl::AccessibleListening())
        return;
    // The event names the page and a child number. That number is the index FocusedLink counted,
    // which child() understands as well.
    QAccessibleEvent event(page, QAccessible::Focus);
    event.setChild(link);
    wl::PostAccessibleEvent(event);
}

// Tab moves the page's keyboard focus from link to link without a signal: after
// each Tab, and when the page gains the focus, the link it is on is announced.
class LinkFocusWatch : public QObject {
  public:
    explicit LinkFocusWatch(QTextBrowser* page) : QObject(page), page_(page) {}
    bool eventFilter(QObject*, QEvent* event) override {
        const bool tab = event->type() == QEvent::KeyPress &&
                         (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab ||
                          static_cast<QKeyEvent*>(event)->key() == Qt::Key_Backtab);
        // The filter sees the key before the page does, when the selection is still on the old
        // link. The zero timer runs once the page has moved it, and returning false lets the page
        // have the key.
        if (tab || event->type() == QEvent::FocusIn)
            QTimer::singleShot(0, this, [this] {
                if (page_)
                    AnnounceFocusedLink(page_);
            });
        return false;
    }

  private:
    QPointer<QTextBrowser> page_;
};

} // namespace

void MakeHelpPageAccessible(QTextBrowser* page) {
    static const bool installed = [] {
        QAccessible::installFactory(&MakePage);
        return true;
    }();
    (void)installed;
    // Has to precede the first query for the page's interface: Qt keeps the interface it first
    // made for an object, and without the name that would be the ordinary one.
    page->setObjectName(QLatin1String(kHelpPageName));
    page->installEventFilter(new LinkFocusWatch(page));
}

void HelpPageChanged(QTextBrowser* page) {
    // Done whether or not a reader is listening, since link objects may have been handed out
    // earlier, to HelpViewerProbe for example.
    if (auto* iface = dynamic_cast<PageAccessible*>(QAccessible::queryAccessibleInterface(page)))
        iface->Forget();
    if (!wl::AccessibleListening())
        return;
    QAccessibleEvent event(page, QAccessible::NameChanged);
    wl::PostAccessibleEvent(event);
}
