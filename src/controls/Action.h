#pragma once

#include "kernel/Component.h"

#include <QString>

#include <functional>
#include <memory>

class QAction;

// A command of the program: a Qt action with the properties the designer shows (category,
// caption, shortcut, image, hint, check mark) and a handler. Menus, tool bars and shortcuts
// all reach the command through the one Qt action. An action without a handler stays disabled,
// so that no command offers what it cannot do.
class TAction : public TComponent {
    VELMORA_CLASS(TAction)
public:
    explicit TAction(TComponent* owner = nullptr);
    ~TAction() override;

    QAction* Action() const { return action_.get(); }

    const QString& Category() const { return category_; }
    void SetCategory(const QString& category) { category_ = category; }
    QString Caption() const;
    void SetCaption(const QString& caption);
    // Portable text of the key sequence ("Ctrl+N"); empty for none.
    QString ShortCut() const;
    void SetShortCut(const QString& text);
    QString Hint() const;
    void SetHint(const QString& hint);
    // Name of the picture among the program's action images; empty for none.
    const QString& ImageName() const { return imageName_; }
    void SetImageName(const QString& name);
    // A checkable action flips its check mark before its handler runs.
    bool AutoCheck() const;
    void SetAutoCheck(bool autoCheck);
    bool Checked() const;
    void SetChecked(bool checked);
    // What the program allows; the action is usable only when it also has a handler.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool Visible() const;
    void SetVisible(bool visible);

    TMethod OnExecute() const { return onExecute_; }
    void SetOnExecute(const TMethod& handler);
    // Gives the action its handler in code.
    void Bind(std::function<void()> run);
    // Runs the handler as a click on the action would, errors going to the application's handler.
    void Execute();

private:
    void UpdateEnabled();

    std::unique_ptr<QAction> action_;
    QString category_;
    QString imageName_;
    bool enabled_ = true;
    TMethod onExecute_;
};

// The picture file of an action image.
QString ActionImagePath(const QString& imageName);

void RegisterActionClass();
