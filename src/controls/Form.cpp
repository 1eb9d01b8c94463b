/*
 * Implements the top-level window on a QWidget: frame-inclusive bounds, client size, window state,
 * border style, placement on first show, and the events its handlers see. Key preview works
 * through an application-wide event filter installed while KeyPreview is on and removed when it is
 * turned off or the form is destroyed. Show and hide events sent by the program, rather than
 * spontaneous ones from the window system, keep Visible in step, and the first such show places
 * the window by Position. Closing asks OnCloseQuery, then OnClose for an action, and closing the
 * main form terminates the application.
 */
#include "controls/Form.h"

#include "controls/Application.h"
#include "controls/ControlEvents.h"
#include "kernel/ClassInfo.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScreen>

namespace {

// Halving truncates, and a window larger than the area gets a negative offset; e.g. area 0,0
// 1920x1040 and size 400x300 give top-left 760,370.
QRect CenteredIn(const QRect& area, const QSize& size) {
    return QRect(area.left() + (area.width() - size.width()) / 2, area.top() + (area.height() - size.height()) / 2,
                 size.width(), size.height());
}

}  // namespace

TForm::TForm(TComponent* owner) : TWidgetControl<QWidget>(owner) {
    // The form starts hidden and does not follow its parent's colour or font, matching the
    // registered defaults of 0 for Visible, ParentColor and ParentFont.
    SyncVisible(false);
    SetParentColor(false);
    SetParentFont(false);
    SetBounds(0, 0, 320, 240);
}

TForm::~TForm() {
    // The filter sits on the application object, which outlives the form, so it is removed here
    // when preview is on.
    if (keyPreview_) qApp->removeEventFilter(this);
}

QRect TForm::BoundsRect() const { return frameGeometry(); }

void TForm::ApplyBounds(const QRect& bounds) {
    // The bounds include the frame, so its current thickness is taken off the requested size; e.g.
    // 416x338 with a 16x38 frame gives a 400x300 client, and sizes never go below 0.
    const QSize frame = frameGeometry().size() - geometry().size();
    move(bounds.topLeft());
    resize(std::max(0, bounds.width() - frame.width()), std::max(0, bounds.height() - frame.height()));
}

void TForm::SetCaption(const QString& caption) { setWindowTitle(caption); }

void TForm::SetClientWidth(int width) {
    const QRect outer = BoundsRect();
    // Only the client part changes; e.g. outer width 416 with client 400, asked for 500, becomes
    // outer width 516.
    SetBounds(outer.left(), outer.top(), outer.width() - ClientWidth() + width, outer.height());
}

void TForm::SetClientHeight(int height) {
    const QRect outer = BoundsRect();
    SetBounds(outer.left(), outer.top(), outer.width(), outer.height() - ClientHeight() + height);
}

TWindowState TForm::WindowState() const {
    const Qt::WindowStates state = windowState();
    if (state & Qt::WindowMinimized) return wsMinimized;
    // Full screen also counts as maximised, so it is saved and reported as wsMaximized.
    if (state & (Qt::WindowMaximized | Qt::WindowFullScreen)) return wsMaximized;
    return wsNormal;
}

void TForm::SetWindowState(TWindowState state) {
    CheckEnumValue(Types::WindowState(), state);
    if (state == WindowState()) return;
    setWindowState(state == wsMinimized   ? Qt::WindowMinimized
                   : state == wsMaximized ? Qt::WindowMaximized
                                          : Qt::WindowNoState);
}

void TForm::SetPosition(TPosition position) {
    CheckEnumValue(Types::Position(), position);
    position_ = position;
}

void TForm::SetBorderStyle(TFormBorderStyle style) {
    CheckEnumValue(Types::FormBorderStyle(), style);
    if (style == borderStyle_) return;
    borderStyle_ = style;
    ApplyBorderStyle();
}

void TForm::ApplyBorderStyle() {
    // Dialog and tool styles replace the plain window type instead of adding to it; bsSizeable
    // keeps the plain resizable window.
    Qt::WindowFlags flags = Qt::Window;
    switch (borderStyle_) {
    case bsNone: flags |= Qt::FramelessWindowHint; break;
    case bsSingle: flags |= Qt::MSWindowsFixedSizeDialogHint; break;
    case bsDialog: flags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint; break;
    case bsToolWindow: flags = Qt::Tool | Qt::MSWindowsFixedSizeDialogHint; break;
    case bsSizeToolWin: flags = Qt::Tool; break;
    case bsSizeable: break;
    }
    // New window flags hide the window; it comes back as it was.
    const bool shown = isVisible();
    setWindowFlags(flags);
    if (shown) show();
}

void TForm::SetKeyPreview(bool preview) {
    if (preview == keyPreview_) return;
    keyPreview_ = preview;
    // The filter goes on the application so the form sees key presses aimed at any widget before
    // that widget gets them.
    if (preview)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool TForm::eventFilter(QObject* watched, QEvent* event) {
    // Qt offers a key to the focused widget first and then to its parents; the form previews it
    // once, on its way to the focused control.
    if (event->type() == QEvent::KeyPress && watched != this && watched == QApplication::focusWidget() &&
        static_cast<QWidget*>(watched)->window() == this)
        return FireKeyDown(static_cast<QKeyEvent*>(event));
    return TWidgetControl<QWidget>::eventFilter(watched, event);
}

void TForm::ApplyVisible() { setVisible(Visible()); }

bool TForm::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
        // Minimise and restore from the window system arrive as spontaneous events and leave
        // Visible alone.
        if (!event->spontaneous()) {
            SyncVisible(true);
            PlaceOnFirstShow();
        }
        break;
    case QEvent::Hide:
        if (!event->spontaneous()) SyncVisible(false);
        break;
    case QEvent::WindowActivate:
        // Errors of OnActivate go to the application's error handler and activation continues.
        RunGuarded([this] { Activate(); });
        break;
    default:
        break;
    }
    return TWidgetControl<QWidget>::event(event);
}

void TForm::PlaceOnFirstShow() {
    // Placement happens once per form, so later shows keep wherever the window was moved.
    if (placed_) return;
    placed_ = true;
    const TForm* over = nullptr;
    if (position_ == poMainFormCenter && TApplication::Instance()) over = TApplication::Instance()->MainForm();
    if (position_ == poOwnerFormCenter) over = dynamic_cast<const TForm*>(Owner());
    // A reference form that is this form itself or hidden is dropped; its Position still counts as
    // centred, so the screen is used instead.
    if (over == this || (over && !over->isVisible())) over = nullptr;
    const bool centred = over || position_ == poScreenCenter || position_ == poDesktopCenter ||
                         position_ == poMainFormCenter || position_ == poOwnerFormCenter;
    if (!centred) return;
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    // Without any screen the area is invalid and the form stays where it is.
    const QRect area = over ? over->frameGeometry() : screen ? screen->availableGeometry() : QRect();
    if (area.isValid()) move(CenteredIn(area, frameGeometry().size()).topLeft());
}

void TForm::DoCreate() {
    if (OnCreate.Assigned()) RunGuarded([this] { OnCreate({SenderArg(this)}); });
}

void TForm::Activate() { OnActivate({SenderArg(this)}); }

bool TForm::CloseQuery() {
    if (!OnCloseQuery.Assigned()) return true;
    // The handler gets CanClose preset to true; no result means the close may go ahead, otherwise
    // its Boolean decides.
    const QVariant answer = OnCloseQuery({SenderArg(this), true});
    return !answer.isValid() || answer.toBool();
}

void TForm::DoClose(TCloseAction& action) {
    if (!OnClose.Assigned()) return;
    const QVariant answer = OnClose({SenderArg(this), static_cast<int>(action)});
    if (!answer.isValid()) return;
    const int chosen = answer.toInt();
    // Results outside caNone to caMinimize are ignored and the action stays as passed, e.g. 7
    // leaves caHide.
    if (chosen >= caNone && chosen <= caMinimize) action = static_cast<TCloseAction>(chosen);
}

void TForm::closeEvent(QCloseEvent* event) {
    // An error in the close query keeps the window open: closing is only safe when it was allowed.
    bool allowed = false;
    RunGuarded([&] { allowed = CloseQuery(); });
    // caHide is the default, so an accepted close of a secondary form only hides it.
    TCloseAction action = caHide;
    if (allowed) RunGuarded([&] { DoClose(action); });
    if (!allowed || action == caNone) {
        event->ignore();
        return;
    }
    TApplication* app = TApplication::Instance();
    // For the main form any action but caNone accepts the close and terminates the application.
    if (app && app->MainForm() == this) {
        event->accept();
        app->Terminate();
        return;
    }
    switch (action) {
    case caMinimize:
        event->ignore();
        // The close is ignored so the window stays alive, only minimised.
        showMinimized();
        break;
    case caFree:
        event->accept();
        // deleteLater frees the form once control returns to the event loop, after this handler
        // has finished.
        deleteLater();
        break;
    default:
        event->accept();
        break;
    }
}

void RegisterFormClass() {
    // The defaults of Visible, ParentColor and ParentFont are 0, matching what the constructor
    // sets.
    RegisterClass<TForm, TControl>(QStringLiteral("TForm"))
        .Property(QStringLiteral("Color"), Types::Color(), &TForm::Color, &TForm::SetColor)
        .Default(clBtnFace)
        .Property(QStringLiteral("ParentColor"), Types::Boolean(), &TForm::ParentColor, &TForm::SetParentColor)
        .Default(0)
        .Property(QStringLiteral("ParentFont"), Types::Boolean(), &TForm::ParentFont, &TForm::SetParentFont)
        .Default(0)
        .Property(QStringLiteral("Visible"), Types::Boolean(), &TForm::Visible, &TForm::SetVisible)
        .Default(0)
        .Property(QStringLiteral("BorderStyle"), Types::FormBorderStyle(), &TForm::BorderStyle,
                  &TForm::SetBorderStyle)
        .Default(bsSizeable)
        .Property(QStringLiteral("Caption"), Types::Caption(), &TForm::Caption, &TForm::SetCaption)
        .Property(QStringLiteral("ClientHeight"), Types::Integer(), &TForm::ClientHeight, &TForm::SetClientHeight)
        .Property(QStringLiteral("ClientWidth"), Types::Integer(), &TForm::ClientWidth, &TForm::SetClientWidth)
        .Property(QStringLiteral("KeyPreview"), Types::Boolean(), &TForm::KeyPreview, &TForm::SetKeyPreview)
        .Default(0)
        .Property(QStringLiteral("Position"), Types::Position(), &TForm::Position, &TForm::SetPosition)
        .Default(poDesigned)
        .Property(QStringLiteral("WindowState"), Types::WindowState(), &TForm::WindowState, &TForm::SetWindowState)
        .Default(wsNormal)
        .Property(QStringLiteral("OnActivate"), Types::Method(), &TForm::OnActivate, &TForm::OnActivate)
        .Property(QStringLiteral("OnClose"), Types::CloseEvent(), &TForm::OnClose, &TForm::OnClose)
        .Property(QStringLiteral("OnCloseQuery"), Types::CloseQueryEvent(), &TForm::OnCloseQuery, &TForm::OnCloseQuery)
        .Property(QStringLiteral("OnCreate"), Types::Method(), &TForm::OnCreate, &TForm::OnCreate);
}
