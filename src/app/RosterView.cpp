/*
 * Shows a roster's lines in a custom QAbstractItemView over a one-column list model. Rows are laid
 * out at a fixed height, so only the visible rows are painted and no per-row geometry is stored.
 * The vertical scroll bar counts rows and the horizontal one counts pixels; RowAt, visualRect,
 * verticalOffset and scrollContentsBy convert between the two. An accessibility factory, installed
 * once per process, gives screen readers a list whose line items are created on request and
 * deleted when the model resets.
 */
#include "app/RosterView.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <algorithm>
#include <climits>
#include <unordered_map>

#include "base/Utf8.h"

namespace ostravane {

namespace {

int ClampToInt(qint64 value) { return static_cast<int>(std::clamp<qint64>(value, INT_MIN / 2, INT_MAX / 2)); }

// What a screen reader reads of one line: its text, as a list item of the roster list.
class RosterLineAccessible : public QAccessibleInterface {
  public:
    // Holds only the view and the row, and computes every answer from the view at call time, so
    // the item stays correct as the view scrolls.
    RosterLineAccessible(RosterView* view, int row) : view_(view), row_(row) {}
    // The QPointer becomes null when the view is deleted. A row at or past the current count,
    // after the lines shrink, also makes the item invalid.
    bool isValid() const override { return view_ && row_ < view_->count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(view_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        return isValid() && t == QAccessible::Name ? view_->lineText(row_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    // Gives only the visible part of the line's rectangle, in global screen coordinates.
    QRect rect() const override {
        if (!isValid()) return {};
        const QRect shown =
            view_->visualRect(view_->model()->index(row_, 0)).intersected(view_->viewport()->rect());
        return QRect(view_->viewport()->mapToGlobal(shown.topLeft()), shown.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) return state;
        const QModelIndex index = view_->model()->index(row_, 0);
        state.selectable = true;
        state.focusable = true;
        state.selected = view_->selectionModel()->isSelected(index);
        state.focused = view_->hasFocus() && view_->currentIndex() == index;
        // A row whose rectangle misses the viewport is reported as both offscreen and invisible.
        state.offscreen = !view_->viewport()->rect().intersects(view_->visualRect(index));
        state.invisible = state.offscreen;
        return state;
    }

  private:
    QPointer<RosterView> view_;
    int row_;
};

// The roster list for screen readers: a list whose items are its lines. Line interfaces are made only when
// asked for and go when the lines change.
class RosterAccessible : public QAccessibleWidget {
  public:
    explicit RosterAccessible(RosterView* view) : QAccessibleWidget(view, QAccessible::List) {
        // The model reset that SetLines causes drops every line interface, because its row may no
        // longer exist or may hold other text.
        QObject::connect(view->model(), &QAbstractItemModel::modelReset, view, [this] { Forget(); });
    }
    // Registered ids are deleted here as well, so none outlive the list interface.
    ~RosterAccessible() override { Forget(); }
    int childCount() const override { return View()->count(); }
    // Creates and registers a line interface the first time a row is asked for, then reuses its
    // id. `lines_` is mutable because this caching happens inside a const method.
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= View()->count()) return nullptr;
        auto found = lines_.find(index);
        if (found == lines_.end()) {
            auto* line = new RosterLineAccessible(View(), index);
            found = lines_.emplace(index, QAccessible::registerAccessibleInterface(line)).first;
        }
        return QAccessible::accessibleInterface(found->second);
    }
    // Searches only the lines created so far; an interface that did not come from this list gives
    // -1.
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (const auto& [row, id] : lines_) {
            if (QAccessible::accessibleInterface(id) == child) return row;
        }
        return -1;
    }
    // A focused child exists only while the view itself has keyboard focus.
    QAccessibleInterface* focusChild() const override {
        const int row = View()->currentRow();
        return row >= 0 && View()->hasFocus() ? child(row) : nullptr;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QModelIndex index = View()->indexAt(View()->viewport()->mapFromGlobal(QPoint(x, y)));
        return index.isValid() ? child(index.row()) : nullptr;
    }

  private:
    RosterView* View() const { return static_cast<RosterView*>(widget()); }
    void Forget() {
        for (const auto& [row, id] : lines_) QAccessible::deleteAccessibleInterface(id);
        lines_.clear();
    }
    mutable std::unordered_map<int, QAccessible::Id> lines_;
};

// Matches on the meta-object class name, including the namespace, so only RosterView gets this
// interface. For every other class it returns nullptr, which leaves the lookup to other factories.
QAccessibleInterface* RosterAccessibleFactory(const QString& className, QObject* object) {
    if (className != QLatin1String("ostravane::RosterView") || !object || !object->isWidgetType())
        return nullptr;
    return new RosterAccessible(static_cast<RosterView*>(object));
}

}  // namespace

// Replaces every line inside a model reset, so views and the accessible list drop whatever they
// held about the old rows.
void RosterLinesModel::SetLines(LineBuffer lines) {
    beginResetModel();
    lines_ = std::move(lines);
    endResetModel();
}

// Only the top level has rows; any valid parent has none.
int RosterLinesModel::rowCount(const QModelIndex& parent) const {
    // A roster file has at most 256 MiB, so far fewer lines than an int counts.
    return parent.isValid() ? 0 : static_cast<int>(std::min<size_t>(lines_.size(), INT_MAX));
}

QVariant RosterLinesModel::data(const QModelIndex& index, int role) const {
    const bool tip = role == Qt::ToolTipRole;
    if (!index.isValid() || index.row() >= rowCount() ||
        (role != Qt::DisplayRole && role != Qt::AccessibleTextRole && !tip))
        return {};
    // Roster files are saved as UTF-8; a line that is not comes from another editor's one-byte encoding, and
    // reading it as Latin-1 keeps every character.
    const std::string text = AsUtf8(lines_[static_cast<size_t>(index.row())]);
    QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // Tooltips are given only for lines longer than toolTipColumns_ characters. Shorter lines
    // return an empty variant, so no tip shows.
    if (tip && shown.size() <= toolTipColumns_) return {};
    return shown;
}

RosterView::RosterView(QWidget* parent) : QAbstractItemView(parent), model_(new RosterLinesModel(this)) {
    // The function-local static runs the lambda once, when the first RosterView is built, so the
    // factory is installed only once.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(RosterAccessibleFactory);
        return true;
    }();
    (void)factoryInstalled;
    setModel(model_);
    setSelectionMode(ExtendedSelection);
    setSelectionBehavior(SelectRows);
    setEditTriggers(NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void RosterView::SetLines(LineBuffer lines) {
    model_->SetLines(std::move(lines));
    // A new roster starts at its first line and column. updateGeometries then sets the scroll
    // ranges for the new count and width.
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    updateGeometries();
    viewport()->update();
}

QString RosterView::lineText(int row) const { return model_->index(row, 0).data().toString(); }

// -1 when there is no current index.
int RosterView::currentRow() const { return currentIndex().isValid() ? currentIndex().row() : -1; }

std::vector<bool> RosterView::SelectedRows() const {
    // One flag per row. For example, five rows with rows 1–2 selected give {false, true, true,
    // false, false}.
    std::vector<bool> selected(static_cast<size_t>(count()), false);
    // Ranges, never one index per row: a selection may span millions of lines.
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        // Clamping to 0 and count() skips any part of a range that lies outside the current lines.
        for (int row = std::max(0, range.top()); row <= range.bottom() && row < count(); ++row) {
            selected[static_cast<size_t>(row)] = true;
        }
    }
    return selected;
}

// At least 1, so the divisions by the row height can never divide by zero.
int RosterView::RowHeight() const { return std::max(1, fontMetrics().lineSpacing()); }

int RosterView::ContentWidth() const {
    // The roster's font is fixed-pitch: the longest line in bytes bounds every line's width.
    const qint64 longest = static_cast<qint64>(model_->Lines().LongestLine());
    // One focus-frame margin plus a pixel on each side; ContentWidth adds two pixels more after
    // this.
    const qint64 margins = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
    return ClampToInt(longest * fontMetrics().horizontalAdvance(QLatin1Char('M')) + margins + 2);
}

// At least 1, so paging still moves when the viewport is shorter than one row.
int RosterView::FullRows() const { return std::max(1, viewport()->height() / RowHeight()); }

qint64 RosterView::RowAt(int y) const {
    const qint64 height = RowHeight();
    // Rounds toward minus infinity. For example, y = -1 with 20 px rows gives offset -1, the row
    // above the first shown one, where plain division would give 0.
    const qint64 offset = y >= 0 ? y / height : -((-static_cast<qint64>(y) + height - 1) / height);
    return verticalScrollBar()->value() + offset;
}

QRect RosterView::visualRect(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != model_) return {};
    // For example, row 105 with scroll value 100 and 20 px rows starts at y 100. The width is at
    // least the viewport's, so a selected row fills the whole line.
    const qint64 top = (static_cast<qint64>(index.row()) - verticalScrollBar()->value()) * RowHeight();
    return QRect(-horizontalScrollBar()->value(), ClampToInt(top),
                 std::max(ContentWidth(), viewport()->width()), RowHeight());
}

// Chooses a new top row; the scroll bar clamps values outside its range. For example,
// EnsureVisible with first row 100, 30 full rows and target row 140 gives top 111, so row 140 is
// the last full row.
void RosterView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!index.isValid()) return;
    const int row = index.row();
    const int first = verticalScrollBar()->value();
    const int rows = FullRows();
    int top = first;
    switch (hint) {
        case PositionAtTop:
            top = row;
            break;
        case PositionAtBottom:
            top = row - rows + 1;
            break;
        case PositionAtCenter:
            top = row - rows / 2;
            break;
        case EnsureVisible:
            if (row < first) top = row;
            if (row >= first + rows) top = row - rows + 1;
            break;
    }
    verticalScrollBar()->setValue(top);
}

QModelIndex RosterView::indexAt(const QPoint& point) const {
    const qint64 row = RowAt(point.y());
    if (row < 0 || row >= count()) return {};
    return model_->index(static_cast<int>(row), 0);
}

// Modifiers are ignored, and Left and Right keep the current row, because sideways movement is
// left to the scroll bar. With no current row, any move goes to the first row.
QModelIndex RosterView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers /*modifiers*/) {
    if (count() == 0) return {};
    const int current = currentRow();
    if (current < 0) return model_->index(0, 0);
    int row = current;
    switch (cursorAction) {
        case MoveUp:
        case MovePrevious:
            row = current - 1;
            break;
        case MoveDown:
        case MoveNext:
            row = current + 1;
            break;
        case MovePageUp:
            row = current - FullRows();
            break;
        case MovePageDown:
            row = current + FullRows();
            break;
        case MoveHome:
            row = 0;
            break;
        case MoveEnd:
            row = count() - 1;
            break;
        case MoveLeft:
        case MoveRight:
            break;
    }
    // Clamping keeps page moves and moves past either end on an existing row.
    return model_->index(std::clamp(row, 0, count() - 1), 0);
}

int RosterView::horizontalOffset() const { return horizontalScrollBar()->value(); }

// The scroll value counts rows, so the pixel offset is that value times the row height.
int RosterView::verticalOffset() const {
    return ClampToInt(static_cast<qint64>(verticalScrollBar()->value()) * RowHeight());
}

bool RosterView::isIndexHidden(const QModelIndex& /*index*/) const { return false; }

// Selects the rows from the rectangle's top to its bottom. A rectangle lying wholly outside the
// lines gives top > bottom, and an empty selection is still passed with `command`, so clearing
// flags still apply.
void RosterView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
    if (count() == 0) return;
    const QRect area = rect.normalized();
    const qint64 top = std::max<qint64>(0, RowAt(area.top()));
    const qint64 bottom = std::min<qint64>(count() - 1, RowAt(area.bottom()));
    if (top > bottom) {
        selectionModel()->select(QItemSelection(), command);
        return;
    }
    selectionModel()->select(
        QItemSelection(model_->index(static_cast<int>(top), 0), model_->index(static_cast<int>(bottom), 0)),
        command);
}

// One rectangle per range, from its first to its last row, clipped to the viewport.
QRegion RosterView::visualRegionForSelection(const QItemSelection& selection) const {
    QRegion region;
    const QRect shown = viewport()->rect();
    for (const QItemSelectionRange& range : selection) {
        const QRect top = visualRect(model_->index(range.top(), 0));
        const QRect bottom = visualRect(model_->index(range.bottom(), 0));
        region += QRect(top.topLeft(), bottom.bottomRight()).intersected(shown);
    }
    return region;
}

void RosterView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QStyle::State base = option.state;
    const QModelIndex current = currentIndex();
    const qint64 first = std::max<qint64>(0, RowAt(event->rect().top()));
    const qint64 last = std::min<qint64>(count() - 1, RowAt(event->rect().bottom()));
    // Only the rows in the part to repaint: the rest of a long roster is never touched.
    for (qint64 row = first; row <= last; ++row) {
        const QModelIndex index = model_->index(static_cast<int>(row), 0);
        option.rect = visualRect(index);
        option.state = base;
        if (selectionModel()->isSelected(index)) option.state |= QStyle::State_Selected;
        if (index == current && hasFocus()) option.state |= QStyle::State_HasFocus;
        // The item delegate draws each line from the model's display text.
        itemDelegateForIndex(index)->paint(&painter, option, index);
    }
}

void RosterView::updateGeometries() {
    // The maximum is count minus the full rows, so the last line can sit at the bottom. For
    // example, 100 lines with 30 visible give a range of 0 to 70.
    verticalScrollBar()->setRange(0, std::max(0, count() - FullRows()));
    verticalScrollBar()->setPageStep(FullRows());
    verticalScrollBar()->setSingleStep(1);
    // Measured in pixels: the content width beyond what the viewport shows.
    horizontalScrollBar()->setRange(0, std::max(0, ContentWidth() - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setSingleStep(fontMetrics().horizontalAdvance(QLatin1Char('M')));
    QAbstractItemView::updateGeometries();
}

// dy arrives in rows. For example, dy = -3 with 20 px rows scrolls the viewport's pixels up by 60.
void RosterView::scrollContentsBy(int dx, int dy) {
    // The vertical bar counts rows, the horizontal one pixels.
    viewport()->scroll(dx, ClampToInt(static_cast<qint64>(dy) * RowHeight()));
}

void RosterView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // The base class updates the current item first; the screen-reader notice follows.
    QAbstractItemView::currentChanged(current, previous);
    // A screen reader reads the line the keyboard moves to.
    if (QAccessible::isActive() && current.isValid() && hasFocus()) {
        QAccessibleEvent event(this, QAccessible::Focus);
        // The child number is the row, which matches RosterAccessible's numbering of its children.
        event.setChild(current.row());
        QAccessible::updateAccessibility(&event);
    }
}

// The preferred height counts at most 1000 rows, so a long roster does not ask for a huge window.
QSize RosterView::viewportSizeHint() const {
    return {ContentWidth(), ClampToInt(static_cast<qint64>(std::min(count(), 1000)) * RowHeight())};
}

}  // namespace ostravane
