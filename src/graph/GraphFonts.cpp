/*
 * Sets the caption font's Arial default and registers both graph font classes. The caption font
 * gets Color and Size properties whose declared defaults are 0 and the same kDefaultSize its
 * constructor sets.
 */
#include "graph/GraphFonts.h"

#include "kernel/ClassInfo.h"

TGEObjCaptionFont::TGEObjCaptionFont(TPersistent* owner) : TGEFont(owner) {
    SetName(QStringLiteral("Arial"));
    SetSize(kDefaultSize);
}

void RegisterGraphFontClasses() {
    RegisterClass<TGEFont, TkvFont>(QStringLiteral("TGEFont"));
    RegisterClass<TGEObjCaptionFont, TGEFont>(QStringLiteral("TGEObjCaptionFont"))
        .Property(QStringLiteral("Color"), Types::Color(), &TFont::Color, &TFont::SetColor)
        .Default(0)
        .Property(QStringLiteral("Size"), Types::Integer(), &TFont::Size, &TFont::SetSize)
        .Default(TGEObjCaptionFont::kDefaultSize);
}
