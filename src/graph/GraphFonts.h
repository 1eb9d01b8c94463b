#pragma once

#include "kernel/Font.h"

// The font of graph texts: a font with a background colour and a transparency switch.
class TGEFont : public TkvFont {
    VELMORA_CLASS(TGEFont)
public:
    explicit TGEFont(TPersistent* owner = nullptr) : TkvFont(owner) {}
};

// The caption font of a graph object: Arial, 7 points, black on a transparent background.
class TGEObjCaptionFont : public TGEFont {
    VELMORA_CLASS(TGEObjCaptionFont)
public:
    static constexpr int kDefaultSize = 7;

    explicit TGEObjCaptionFont(TPersistent* owner = nullptr);
};

void RegisterGraphFontClasses();
