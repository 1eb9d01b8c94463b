#pragma once

#include "controls/WidgetControl.h"
#include "kernel/Colors.h"
#include "props/PropsPageModel.h"

#include <QWidget>

#include <exception>
#include <functional>
#include <memory>

class QScrollBar;
class TkvPropsPageInplaceEdit;

// The two-column grid over a property page model: names on the left, values on the right, the
// current row's value in an in-place editor. The grid scrolls with a bar of its own, and the
// boundary between the columns is dragged with the mouse.
class TkvCustomPropsPage : public TWidgetControl<QWidget> {
public:
    TkvCustomPropsPage(TComponent* owner, std::unique_ptr<TkvPropsPageModel> model);
    ~TkvCustomPropsPage() override;

    TkvPropsPageModel& Model() const { return *model_; }
    TkvPropsPageInplaceEdit* InplaceEdit() const { return inplace_; }

    // Width of the names column, kept 40 pixels away from both edges.
    int Splitter() const { return splitter_; }
    void SetSplitter(int width);
    int RowHeight() const { return rowHeight_; }
    int TopRow() const { return topRow_; }
    void SetTopRow(int row);
    // Rows that fit completely.
    int VisibleRows() const;
    // The rectangle of a row's names or values cell in the grid's coordinates.
    QRect CellRect(int row, bool values) const;

    TColor NamesColColor() const { return namesColColor_; }
    void SetNamesColColor(TColor color);
    TColor ValuesColColor() const { return valuesColColor_; }
    void SetValuesColColor(TColor color);
    TColor ValuesColor() const { return valuesColor_; }
    void SetValuesColor(TColor color);

    // Shows an error of the grid's actions; a message box unless a host listens.
    std::function<void(const std::exception& error)> OnError;
    void ShowError(const std::exception& error);
    // Runs a user action, showing its error instead of letting it out of the event handler.
    void Guarded(const std::function<void()>& action);

    // What the grid asks of the rows it draws and the lists it drops down.
    virtual TColor NameColor(const TkvPropsPageItem* item) const;
    // The colour to show as a swatch in the value cell; invalid when the value is no colour.
    virtual QColor ValueSwatch(const TkvPropsPageItem* item) const;
    virtual QStringList PickList(const TkvPropsPageItem* item) const;
    virtual void MeasureListItem(const TkvPropsPageItem* item, const QString& value, const QFontMetrics& metrics,
                                 int& width, int& height) const;
    virtual void DrawListItem(const TkvPropsPageItem* item, const QString& value, QPainter& painter,
                              const QRect& rect, bool selected) const;
    // A press in the values column.
    virtual void ValueClicked(TkvPropsPageItem* item);
    // The pointer moved over a row's names or values cell (row -1: below the rows), or left the grid.
    virtual void PointerOver(int /*row*/, bool /*values*/) {}
    virtual void PointerLeft() {}

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void AppearanceChanged() override;

private:
    void Relayout();
    void PlaceEditor();
    int RowAt(int y) const;
    bool InExpandZone(const TkvPropsPageItem* item, int x) const;
    void DrawRow(QPainter& painter, int row);

    std::unique_ptr<TkvPropsPageModel> model_;
    TkvPropsPageInplaceEdit* inplace_;
    QScrollBar* scrollBar_;
    int splitter_ = 84;
    int rowHeight_ = 16;
    int topRow_ = 0;
    bool dragging_ = false;
    int dragOffset_ = 0;
    TColor namesColColor_ = clBtnFace;
    TColor valuesColColor_ = clBtnFace;
    TColor valuesColor_ = clNavy;
};
