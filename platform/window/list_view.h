#pragma once
// Inside the window layer: the list part of list boxes and simple combo boxes,
// drawing only the rows in view from an EntryList, however long it is.

#include <QAbstractScrollArea>
#include <QPainter>
#include <QStaticText>

#include <string>
#include <vector>

#include "platform/core/entry_list.h"
#include "platform/window/window_internal.h"

class ListView : public QAbstractScrollArea {
  public:
    // What the control around the list hears of the user and answers for colours.
    class Host {
      public:
        virtual ~Host() = default;
        virtual void RowClicked(int row, bool doubleClick) = 0;
        virtual void RowChosenByKey(int row) = 0;
        virtual HBRUSH Background(HDC dc) = 0;
    };

    ListView(QWidget* parent, const EntryList& entries, Host* host, WindowObject* window);

    int Selection() const { return selection_; }
    const EntryList& Entries() const { return entries_; }
    // Selects `row` (-1: none) without telling anyone.
    void SetSelection(int row);
    // Scrolls so that `row` is in view (at the top when `toTop`, as far as the
    // list allows).
    void ScrollTo(int row, bool toTop);
    int Top() const;
    void SetTop(int row);
    int VisibleRows() const;
    QRect RowRect(int row) const; // in the viewport
    // The same in the list's own coordinates, from the list's size alone (also
    // before a resize has reached the viewport): inside the frame, left of the
    // scroll bar when the rows need one.
    QRect SizedRowRect(int row) const;
    int RowAt(int y) const;

    // The entries changed: the selection follows its entry, the view is brought up
    // to date soon (once for any number of changes).
    void InsertedAt(int position);
    void RemovedAt(int position);
    void Cleared();
    // Many entries came at once; the selected entry is now at `selection`.
    void Replaced(int selection);
    // Brings the scroll range up to date now.
    void Refresh();
    // Tab-separated columns start at these offsets in pixels (none: Qt's default).
    void SetTabStops(std::vector<int> pixels);
    // What a screen reader reads for each row where it is not the row's text:
    // `names` (one per entry, "" for the text) lives as long as the view.
    void SetSpokenNames(const std::vector<std::string>* names) { names_ = names; }
    QString SpokenRow(int row) const;
    // The tab-separated parts of row `row` as they are drawn, cut short with "…"
    // where a column is too narrow.
    std::vector<QString> ShownColumns(int row) const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

  private:
    void Changed();
    int RowHeight() const;
    struct Column {
        QString text;
        int left;  // its tab stop
        int width; // before the next column begins
    };
    std::vector<Column> Columns(const QString& label, int width) const;
    void DrawColumns(QPainter& painter, const QRect& row, const QString& label);
    const QStaticText& Part(const QString& text, int width);

    const EntryList& entries_;
    Host* host_;
    WindowObject* window_;
    int selection_ = -1;
    bool pending_ = false;
    std::vector<int> tabStops_;
    const std::vector<std::string>* names_ = nullptr;
};
