/*
 * Declares TLabel, a QLabel control with AutoSize on by default, so caption and appearance changes
 * resize it through AdjustBounds.
 */
#pragma once

#include "controls/WidgetControl.h"

#include <QLabel>

// A line of text; with AutoSize it takes the size of its caption.
class TLabel : public TWidgetControl<QLabel> {
    VELMORA_CLASS(TLabel)
public:
    explicit TLabel(TComponent* owner = nullptr);

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);
    void Loaded() override;

protected:
    // An auto-sized label is resized on an appearance change, not only repainted.
    void AppearanceChanged() override { AdjustBounds(); }

private:
    void AdjustBounds();

    TAlignment alignment_ = taLeftJustify;
    bool autoSize_ = true;
};

void RegisterLabelClass();
