#pragma once

#include "kernel/XmlDocument.h"

#include <functional>
#include <vector>

class TControl;
class TForm;

// Hooks of the desktop walk. A rule answers 1 when it handled the control itself, so that the
// default is skipped for it, and 0 otherwise. `context` is the form's "controls" element.
using TDesktopRule = std::function<int(TControl* control, TXmlNode context)>;
using TDesktopDefault = std::function<void(TControl* control, TXmlNode context)>;

// Depth first over `control` and every control below it, children in their parent's order:
// the rule first, then the default unless the rule answered 1. Either may be empty.
void ForEachControl(TControl* control, const TDesktopRule& rule, const TDesktopDefault& byDefault, TXmlNode context);

// The application's windows in the order they were created.
std::vector<TForm*> ApplicationForms();

// Writes the desktop document: one "form" per window with its state and restored bounds, and
// under it what the rule and the default splitter writer record.
void SaveDesktop(TXmlDocument& document, const TDesktopRule& rule, const std::vector<TForm*>& forms = ApplicationForms());
// Restores windows and splitters from a desktop document; entries for windows or splitters
// that no longer exist are skipped. Non-numeric coordinates raise EConvertError.
void LoadDesktop(TXmlDocument& document, const TDesktopRule& rule, const std::vector<TForm*>& forms = ApplicationForms());

// The default writer: an element named after the class with name, left, top, height, width,
// for splitters that have an owner and a name.
void WriteSplitterDefault(TControl* control, TXmlNode controls);
// The default reader: moves a splitter to each saved position of its name, as a user's drag.
void ReadSplitterDefault(TControl* control, TXmlNode controls);
