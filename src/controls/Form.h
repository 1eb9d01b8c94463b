#pragma once

#include "controls/WidgetControl.h"

#include <QWidget>

// A top-level window. Left, Top, Width and Height are its outer bounds with the frame;
// ClientWidth and ClientHeight the area inside the frame, where its controls dock.
class TForm : public TWidgetControl<QWidget> {
    VELMORA_CLASS(TForm)
public:
    explicit TForm(TComponent* owner = nullptr);
    ~TForm() override;

    bool CanHoldControls() const override { return true; }
    QRect BoundsRect() const override;

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& caption);
    int ClientWidth() const { return width(); }
    void SetClientWidth(int width);
    int ClientHeight() const { return height(); }
    void SetClientHeight(int height);
    TWindowState WindowState() const;
    void SetWindowState(TWindowState state);
    // Where the window goes when it is first shown.
    TPosition Position() const { return position_; }
    void SetPosition(TPosition position);
    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle style);
    // With KeyPreview the form's OnKeyDown sees every key before the focused control does.
    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool preview);

    TMethod OnCreate;
    TMethod OnActivate;
    TMethod OnCloseQuery;
    TMethod OnClose;

    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Requests the window to close, as its close box does.
    void Close() { close(); }
    // Whether the form may close now: OnCloseQuery's answer, true without a handler.
    virtual bool CloseQuery();
    // Fires OnCreate; whoever builds the form calls it once its construction is complete.
    // Errors of the handler go to the application's error handler.
    void DoCreate();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void ApplyVisible() override;
    void ApplyBounds(const QRect& bounds) override;
    // Fires OnActivate.
    virtual void Activate();
    // Fires OnClose, which may change `action`, what happens to the form next.
    virtual void DoClose(TCloseAction& action);

private:
    void ApplyBorderStyle();
    void PlaceOnFirstShow();

    TPosition position_ = poDesigned;
    TFormBorderStyle borderStyle_ = bsSizeable;
    bool keyPreview_ = false;
    bool placed_ = false;
};

void RegisterFormClass();
