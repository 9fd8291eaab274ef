// The help window: a topic list beside the page, one window for the program.
#include "platform/window/help_window.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QSplitter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/core/file.h"
#include "platform/core/format_directives.h"
#include "platform/core/help_file.h"
#include "platform/core/help_locate.h"
#include "platform/core/translation.h"
#include "platform/window/help.h"
#include "platform/window/help_page_accessible_internal.h"
#include "platform/window/screen_fit_internal.h"

namespace {

// Larger files are refused rather than read into memory: no help text is that long.
constexpr qint64 kMaxHelpFileBytes = 4 * 1024 * 1024;

QString Q(const std::string& s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}
QString Html(const std::string& s) {
    return Q(s).toHtmlEscaped();
}

// A translated sentence (UTF-8, like the help file) with its %s filled in.
QString Sentence(const char* pattern, const std::vector<QString>& texts) {
    // FillIn gets views into these strings, so the vector has to live until the call is over.
    std::vector<std::string> utf8;
    for (const QString& t : texts)
        utf8.push_back(t.toStdString());
    return Q(FillIn(pattern, std::vector<std::string_view>(utf8.begin(), utf8.end())));
}

// The same as a paragraph of HTML: the sentence escaped, the texts put in as given.
QString HtmlSentence(const char* pattern, const std::vector<QString>& html) {
    std::vector<std::string> utf8;
    for (const QString& t : html)
        utf8.push_back(t.toStdString());
    // The pattern is escaped before the texts go in, so that their markup survives; escaping
    // leaves % alone, so %s is still found. Texts that are not markup have to be escaped by the
    // caller, as Bold does.
    const std::string escaped = Html(pattern).toStdString();
    return "<p>" + Q(FillIn(escaped, std::vector<std::string_view>(utf8.begin(), utf8.end()))) +
           "</p>";
}

// Escapes its text itself, so a file name such as a<b.hlp is safe to hand to HtmlSentence.
QString Bold(const std::string& s) {
    return "<b>" + Html(s) + "</b>";
}

const char* HelpCaption() {
    // TRANSLATORS: the help window's caption where the help file has no title.
    return TranslatedUtf8("Help");
}

const char* ContentsTitle() {
    // TRANSLATORS: the first entry of the help window's topic list, and the title
    // of its page where the help file has no title.
    return TranslatedUtf8("Contents");
}

// Load fills doc_, problem_ and note_ for a request, and ShowRow builds the page from them. Row 0
// of the list is the contents page and row n is doc_.topics[n - 1]. Keys, mouse and links all
// change the list's current row, and its signal brings them to ShowRow, so list and page stay in
// step.
class HelpWindow : public QWidget {
  public:
    HelpWindow() {
        // Closing the window destroys it. Viewer() holds a QPointer, which then turns null, and
        // the next request makes a new window.
        setAttribute(Qt::WA_DeleteOnClose);
        setObjectName("HelpWindow");
        list_ = new QListWidget;
        page_ = new QTextBrowser;
        // The browser would otherwise try to load "topic:3" as a document of its own. It still
        // emits anchorClicked, which FollowLink handles.
        page_->setOpenLinks(false);
        auto* splitter = new QSplitter;
        splitter->addWidget(list_);
        splitter->addWidget(page_);
        // Width gained when the window grows goes to the page, not to the list.
        splitter->setStretchFactor(1, 1);
        splitter->setSizes({190, 450});
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(4, 4, 4, 4);
        layout->addWidget(splitter);
        resize(640, 440);
        // TRANSLATORS: what a screen reader calls the help window's list of topics.
        list_->setAccessibleName(Q(TranslatedUtf8("Topics")));
        // Comes before the first Load, which names the page and may thereby have Qt ask for its
        // interface.
        MakeHelpPageAccessible(page_);
        // Key presses go to the child that has the focus, so both children are watched for Escape.
        list_->installEventFilter(this);
        page_->installEventFilter(this);
        connect(list_, &QListWidget::currentRowChanged, this, [this](int row) { ShowRow(row); });
        connect(page_, &QTextBrowser::anchorClicked, this,
                [this](const QUrl& url) { FollowLink(url); });
    }

    void Load(const std::string& fileName, const HelpPage& request) {
        // The window is reused, so what the last request left has to go first: ShowRow looks at
        // problem_ before anything else, and an old message would hide the new file.
        doc_ = HelpDocument{};
        problem_.clear();
        note_.clear();
        std::string path = FindHelpFile(fileName);
        if (path.empty()) {
            problem_ = HtmlSentence(TranslatedUtf8("The help file %s could not be found."),
                                    {Bold(fileName)}) +
                       HtmlSentence(TranslatedUtf8("Looked in:"), {}) + "<ul>";
            for (const std::string& dir : HelpSearchDirectories())
                problem_ += "<li>" + Html(dir) + "</li>";
            problem_ += "</ul>";
        } else {
            // Opened as every file of the program is: never waiting on a FIFO, a
            // regular file only, its size known before it is read.
            File file;
            long long size = -1;
            // The size is asked for only once the file is open, and a negative size counts as a
            // failure like an error from Open. LastError is read in the same branch, for the
            // reason shown.
            if (file.Open(path, File::Mode::Read).HasError() || (size = file.Size()) < 0)
                problem_ = HtmlSentence(
                    // TRANSLATORS: the help file's path, then the system's reason.
                    TranslatedUtf8("The help file %s could not be read: %s."),
                    {Bold(path),
                     QString::fromLocal8Bit(std::strerror(file.LastError())).toHtmlEscaped()});
            else if (size > kMaxHelpFileBytes)
                problem_ = HtmlSentence(TranslatedUtf8("The help file %s is too large to show."),
                                        {Bold(path)});
            else {
                // Read may deliver fewer bytes than the size promised. The string is cut to what
                // came, so the parser meets no trailing zero bytes.
                std::string bytes(static_cast<std::size_t>(size), '\0');
                long n = file.Read(bytes.data(), bytes.size());
                bytes.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
                doc_ = ParseHelpText(bytes);
            }
        }
        setWindowTitle(doc_.title.empty() ? Q(HelpCaption()) : Q(doc_.title));

        // -1 stands for the contents page. It stays so for a request with neither key nor context,
        // for a topic that is not found and for a file that could not be shown. A key takes
        // precedence over a context number.
        int topic = -1;
        if (problem_.isEmpty()) {
            if (request.key) {
                topic = FindHelpTopicByKey(doc_, *request.key);
                if (topic < 0)
                    note_ = Sentence(TranslatedUtf8("There is no topic \"%s\" in this help file."),
                                     {Q(*request.key)});
            } else if (request.context) {
                topic = FindHelpTopicByContext(doc_, *request.context);
                if (topic < 0)
                    note_ =
                        Sentence(TranslatedUtf8("There is no topic number %d in this help file."),
                                 {QString::number(*request.context)});
            }
        }

        // Clearing, filling and selecting would each send currentRowChanged and draw a half-built
        // state. A premature contents page would also use up note_, which is shown once. ShowRow
        // is therefore called by hand below, which also covers a row number that is the same as
        // before.
        const QSignalBlocker blocker(list_);
        list_->clear();
        list_->addItem(Q(ContentsTitle()));
        for (const HelpTopic& t : doc_.topics)
            list_->addItem(Q(t.title));
        // The topic list is as wide as its longest title, so none is cut.
        auto* splitter = static_cast<QSplitter*>(list_->parentWidget());
        // The frame counts on both sides; 8 pixels are to spare.
        const int listWidth = list_->sizeHintForColumn(0) + 2 * list_->frameWidth() + 8;
        // The sizes are shares that the splitter fits to its real width. In a window 640 wide, a
        // list of 150 leaves the page 490; a list of 250 would leave 390, so 450 is asked for and
        // the splitter shrinks both.
        splitter->setSizes({listWidth, std::max(450, width() - listWidth)});
        // Topic 0 is row 1, and -1 becomes row 0, the contents page.
        list_->setCurrentRow(topic + 1);
        ShowRow(topic + 1);
        list_->setFocus();
    }

    QListWidget* List() const { return list_; }
    QTextBrowser* Page() const { return page_; }

    // Links made by ContentsHtml and SpansHtml read "topic:" and an index into doc_.topics:
    // "topic:3" selects row 4. Another scheme, a path that is not a number or an index out of
    // range is ignored. A link to the topic already shown changes no row, so the page stays as it
    // is.
    void FollowLink(const QUrl& url) {
        if (url.scheme() != QLatin1String("topic"))
            return;
        bool ok = false;
        int topic = url.path().toInt(&ok);
        if (ok && topic >= 0 && topic < int(doc_.topics.size()))
            list_->setCurrentRow(topic + 1); // shows it through currentRowChanged
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            // With WA_DeleteOnClose, close() only schedules the deletion, so the window and the
            // watched child still exist when this returns.
            close();
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }

  private:
    void ShowRow(int row) {
        // A problem takes the place of every page. doc_ is empty then, so the contents entry is
        // the only row.
        if (!problem_.isEmpty()) {
            page_->setHtml(problem_);
            Shown(windowTitle());
            return;
        }
        // Also takes in -1, which the list reports when no row is current.
        if (row <= 0 || row > int(doc_.topics.size())) {
            // Reads note_, so it has to run before the note is cleared.
            page_->setHtml(ContentsHtml());
            note_.clear(); // a note belongs to the request, not to later visits
            Shown(doc_.title.empty() ? Q(ContentsTitle()) : Q(doc_.title));
            return;
        }
        const HelpTopic& topic = doc_.topics[size_t(row - 1)];
        page_->setHtml("<h2>" + Html(topic.title) + "</h2>" + BlocksHtml(topic.blocks));
        Shown(Q(topic.title));
    }

    // A reader names the page by the topic it shows and learns of its new links.
    void Shown(const QString& title) {
        // Runs after setHtml and before HelpPageChanged: the reader is told that the name changed
        // and has to find the new name, and the link objects dropped there belong to the text just
        // replaced.
        page_->setAccessibleName(title);
        HelpPageChanged(page_);
    }

    QString ContentsHtml() const {
        QString html =
            "<h2>" + (doc_.title.empty() ? Html(ContentsTitle()) : Html(doc_.title)) + "</h2>";
        if (!note_.isEmpty())
            html += "<p><i>" + note_.toHtmlEscaped() + "</i></p>";
        html += BlocksHtml(doc_.introduction);
        html += "<ul>";
        // The number in the link is the topic's index from 0, not its row in the list.
        for (size_t i = 0; i < doc_.topics.size(); ++i)
            html += "<li><a href=\"topic:" + QString::number(i) + "\">" +
                    Html(doc_.topics[i].title) + "</a></li>";
        return html + "</ul>";
    }

    // A span without a target is plain text. One with a target but no text of its own shows the
    // title of the topic it leads to, or the target itself when there is no such topic.
    QString SpansHtml(const std::vector<HelpSpan>& spans) const {
        QString html;
        for (const HelpSpan& span : spans) {
            if (span.target.empty()) {
                html += Html(span.text);
                continue;
            }
            int topic = FindHelpTopicByKey(doc_, span.target);
            QString shown = Html(span.text.empty()
                                     ? (topic >= 0 ? doc_.topics[size_t(topic)].title : span.target)
                                     : span.text);
            if (topic < 0)
                html += shown; // a link to nowhere reads as its text
            else
                html += "<a href=\"topic:" + QString::number(topic) + "\">" + shown + "</a>";
        }
        return html;
    }

    // Neighbouring items share one list, which opens at the first item and closes at the next
    // paragraph: paragraph, item, item, paragraph gives <p>, <ul> with two <li>, </ul>, <p>.
    QString BlocksHtml(const std::vector<HelpBlock>& blocks) const {
        QString html;
        bool inList = false;
        for (const HelpBlock& block : blocks) {
            bool item = block.kind == HelpBlock::Kind::Item;
            if (item != inList)
                html += item ? "<ul>" : "</ul>";
            inList = item;
            html += (item ? "<li>" : "<p>") + SpansHtml(block.spans) + (item ? "</li>" : "</p>");
        }
        // When the last block is an item, no paragraph follows to close the list, so it is closed
        // here.
        return inList ? html + "</ul>" : html;
    }

    QListWidget* list_;
    QTextBrowser* page_;
    // Its topics stand in the order of the list's rows from 1 on; Load replaces both together.
    HelpDocument doc_;
    QString problem_; // set when the file could not be shown: the whole page
    QString note_;    // shown once on the contents page: a topic that was not found
};

// The one help window, or null when there is none. The window has no parent and deletes itself on
// closing, which a plain pointer would not notice.
QPointer<HelpWindow>& Viewer() {
    static QPointer<HelpWindow> viewer;
    return viewer;
}

// A new help window opens over the window that asked for it, as large as the
// screen allows up to its own size, and wholly on the screen.
void PlaceHelpWindow(QWidget* viewer) {
    // Sizes given to resize leave out the frame, while the place on the screen has to allow for
    // it; hence the decoration is taken off the screen's area and added again for the outer size.
    const QMargins decoration = WindowDecoration();
    // Asked before the help window is shown, while the window that made the request is still the
    // active one.
    const QWidget* asker = QApplication::activeWindow();
    QScreen* screen = asker ? asker->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->availableGeometry().marginsRemoved(decoration);
        // If the screen offers 1000 x 420 and the decoration is 30 at the top only, 640 x 440
        // becomes 640 x 390, with an outer size of 640 x 420.
        viewer->resize(viewer->size().boundedTo(area.size()));
    }
    const QSize outer = viewer->size().grownBy(decoration);
    QPoint wanted = screen ? screen->availableGeometry().topLeft() : QPoint();
    if (asker) {
        const QRect over = asker->frameGeometry();
        // Centres the outer rectangle on the asking window; FitOnScreen then has the last word on
        // the position.
        wanted = over.center() - QPoint(outer.width() / 2, outer.height() / 2);
    }
    viewer->move(FitOnScreen(wanted, outer));
}

} // namespace

bool ShowHelpWindow(const std::string& fileName, const HelpPage& page) {
    // Widgets need a QApplication. A program with only a QCoreApplication, or with no application
    // object yet, gets a line on stderr and false.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        const std::string line = FillIn(
            TranslatedUtf8("help for %s cannot be shown without a window system"), {fileName});
        std::fprintf(stderr, "horalux: %s\n", line.c_str());
        return false;
    }
    QPointer<HelpWindow>& viewer = Viewer();
    // A window that is already there keeps the size and place the user gave it; only a new one is
    // placed.
    if (!viewer) {
        viewer = new HelpWindow;
        // Top-level widgets outlive the event loop unless deleted: close with it.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, viewer, &QWidget::close);
        PlaceHelpWindow(viewer);
    }
    // Follows PlaceHelpWindow, because Load divides the window's width between list and page.
    viewer->Load(fileName, page);
    viewer->show();
    // Brings a minimized window back to its normal state, which show() alone does not.
    viewer->showNormal();
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        viewer->raise(); // nothing to stack there, and it says so at length
    viewer->activateWindow();
    return true;
}

void CloseHelpWindow() {
    if (QPointer<HelpWindow>& viewer = Viewer(); viewer) {
        // Once this returns the QPointer is null, so IsOpen is false at once and the next request
        // builds a new window without waiting for the event loop.
        viewer->close();
        delete viewer.data(); // close() defers the deletion; do it now
    }
}

namespace HelpViewerProbe {

// After Escape the window lives on, hidden, until its deferred deletion runs; the visibility test
// counts it as closed already.
bool IsOpen() {
    return Viewer() && Viewer()->isVisible();
}

std::string Caption() {
    return IsOpen() ? Viewer()->windowTitle().toStdString() : "";
}

std::vector<std::string> ListedTopics() {
    std::vector<std::string> titles;
    if (IsOpen())
        for (int i = 0; i < Viewer()->List()->count(); ++i)
            titles.push_back(Viewer()->List()->item(i)->text().toStdString());
    return titles;
}

int CurrentRow() {
    return IsOpen() ? Viewer()->List()->currentRow() : -1;
}

std::string PageText() {
    return IsOpen() ? Viewer()->Page()->toPlainText().toStdString() : "";
}

void PressKey(int virtualKey) {
    if (!IsOpen())
        return;
    static const std::pair<int, Qt::Key> keys[] = {{VK_ESCAPE, Qt::Key_Escape},
                                                   {VK_TAB, Qt::Key_Tab},
                                                   {VK_RETURN, Qt::Key_Return},
                                                   {VK_UP, Qt::Key_Up},
                                                   {VK_DOWN, Qt::Key_Down}};
    int key = 0;
    for (const auto& [vk, qtKey] : keys)
        if (vk == virtualKey)
            key = qtKey;
    // 0 means that the table has no such key.
    if (!key)
        return;
    // A QPointer, because handling the press may destroy the widget, and the release is then left
    // out. Without a focus widget the list gets the key, as it has the focus after Load.
    QPointer<QWidget> target = Viewer()->focusWidget();
    if (!target)
        target = Viewer()->List();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    if (target) {
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(target, &release);
    }
}

void ClickTopic(int row) {
    if (!IsOpen() || row < 0 || row >= Viewer()->List()->count())
        return;
    QListWidget* list = Viewer()->List();
    // Scrolls first: visualItemRect depends on the scroll position, and a row out of view would
    // give a point outside the viewport.
    list->scrollToItem(list->item(row));
    QPointF at = list->visualItemRect(list->item(row)).center();
    QPointF global = list->viewport()->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // An item view takes its mouse events on the viewport, so both go there, in its coordinates.
    QApplication::sendEvent(list->viewport(), &press);
    // The second button argument is what is still held down: the left button during the press,
    // none after the release.
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &release);
}

bool ClickLink(const std::string& text) {
    if (!IsOpen())
        return false;
    const QString wanted = Q(text);
    for (QTextBlock b = Viewer()->Page()->document()->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            QTextFragment f = it.fragment();
            if (f.isValid() && f.charFormat().isAnchor() && f.text() == wanted) {
                // Following the link may replace the document and with it the blocks being walked,
                // so the search ends here. The first fragment with the wanted text wins, and true
                // means that it was found.
                Viewer()->FollowLink(QUrl(f.charFormat().anchorHref()));
                return true;
            }
        }
    }
    return false;
}

void Close() {
    CloseHelpWindow();
}

Accessibility ReadAccessibility() {
    Accessibility out;
    if (!IsOpen())
        return out;
    if (QAccessibleInterface* list = QAccessible::queryAccessibleInterface(Viewer()->List()))
        out.listName = list->text(QAccessible::Name).toStdString();
    // The page is read through the same interface a reader uses, so the factory, the link objects
    // and their states are all exercised.
    QAccessibleInterface* page = QAccessible::queryAccessibleInterface(Viewer()->Page());
    if (!page)
        return out;
    out.pageRole = page->role() == QAccessible::Document ? "document" : "other";
    out.pageName = page->text(QAccessible::Name).toStdString();
    if (QAccessibleTextInterface* text = page->textInterface())
        out.pageText = text->text(0, text->characterCount()).toStdString();
    for (int i = 0; i < page->childCount(); ++i) {
        QAccessibleInterface* link = page->child(i);
        if (!link || link->role() != QAccessible::Link)
            continue;
        out.links.push_back(link->text(QAccessible::Name).toStdString());
        // i is the child's number on the page, which FollowAccessibleLink takes as well.
        if (link->state().focused)
            out.focusedLink = i;
    }
    return out;
}

bool FollowAccessibleLink(int index) {
    if (!IsOpen())
        return false;
    QAccessibleInterface* page = QAccessible::queryAccessibleInterface(Viewer()->Page());
    // child() returns null for an index out of range, which ends in false below.
    QAccessibleInterface* link = page ? page->child(index) : nullptr;
    QAccessibleActionInterface* action = link ? link->actionInterface() : nullptr;
    if (!action)
        return false;
    // Showing the new topic may delete the link object, so link and action are not used after this
    // call.
    action->doAction(QAccessibleActionInterface::pressAction());
    return true;
}

RECT OuterRect() {
    if (!IsOpen())
        return {};
    const QRect r = Viewer()->frameGeometry();
    // RECT's right and bottom lie one past the last pixel, while QRect::right() is the last pixel
    // itself: with left 100 and width 640 it gives 739, and 740 is wanted here.
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

std::vector<std::uint32_t> IconPixels(int size) {
    std::vector<std::uint32_t> pixels;
    if (!IsOpen())
        return pixels;
    QImage image =
        Viewer()->windowIcon().pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
    // An icon may yield a pixmap of another size than asked for; the result is then empty rather
    // than scaled. The pixels go row by row from the top left.
    if (image.width() == size && image.height() == size)
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                pixels.push_back(image.pixel(x, y));
    return pixels;
}

} // namespace HelpViewerProbe
