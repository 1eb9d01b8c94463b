#pragma once

#include <QString>

#include <vector>

class TComponent;
class TkvCustomRTTIPrcssr;

// The private clipboard format "KV Designer components": a sequence of components in the
// binary form, exchanged only between running instances of the program.
QString ComponentsMimeType();

// Places the binary form of `list` on the clipboard; names are written relative to `container`.
// Uses a temporary processor when none is given.
void CopyComponentsToClipboard(TComponent* container, const std::vector<TComponent*>& list,
                               TkvCustomRTTIPrcssr* processor = nullptr);

// Reads the components on the clipboard into `container` through `processor`; `list` receives
// them. False (and an empty list) when the clipboard holds no components.
bool PasteComponentsFromClipboard(TComponent* container, std::vector<TComponent*>& list,
                                  TkvCustomRTTIPrcssr& processor);
