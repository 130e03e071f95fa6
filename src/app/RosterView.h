#pragma once

#include <QAbstractItemView>
#include <QAbstractListModel>
#include <climits>
#include <vector>

#include "lines/LineBuffer.h"

namespace ostravane {

/// The roster's lines as a one-column model, read from one shared text buffer; a row's text is made only when
/// asked for, so a long roster costs no more than its text.
class RosterLinesModel : public QAbstractListModel {
  public:
    using QAbstractListModel::QAbstractListModel;
    void SetLines(LineBuffer lines);
    const LineBuffer& Lines() const { return lines_; }
    /// Lines longer than `columns` characters carry their whole text as a tooltip.
    void SetToolTipColumns(int columns) { toolTipColumns_ = columns; }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  private:
    LineBuffer lines_;
    int toolTipColumns_ = INT_MAX;
};

/// The roster list: one row per line, of one height, painted only where it can be seen, with the usual
/// keyboard and mouse selection of an item view (extended selection) and its accessibility.
class RosterView : public QAbstractItemView {
    Q_OBJECT

  public:
    explicit RosterView(QWidget* parent = nullptr);

    /// Shows `lines` in place of what was shown, with no selection and the view at the top.
    void SetLines(LineBuffer lines);
    const LineBuffer& Lines() const { return model_->Lines(); }
    /// Lines longer than `columns` characters, which may not fit the window, show whole as their tooltips.
    void SetToolTipColumns(int columns) { model_->SetToolTipColumns(columns); }
    int count() const { return model_->rowCount(); }
    /// The text of line `row` as shown.
    QString lineText(int row) const;
    /// The current row, or -1.
    int currentRow() const;
    /// One entry per line: whether it is selected.
    std::vector<bool> SelectedRows() const;

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;

  protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex& index) const override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void paintEvent(QPaintEvent* event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    QSize viewportSizeHint() const override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

  private:
    int RowHeight() const;
    int ContentWidth() const;
    /// Rows that fit into the viewport whole, at least one.
    int FullRows() const;
    /// The row under viewport height `y`, which may lie outside the rows.
    qint64 RowAt(int y) const;

    RosterLinesModel* model_;
};

}  // namespace ostravane
