/*
 * Saves and restores the desktop layout as an XML document: the window state and restored bounds
 * of each form, plus splitter positions. SaveDesktop writes one form element per window under the
 * desktop element, then walks that form's controls, letting the rule record first and the splitter
 * writer fill in. LoadDesktop finds each saved entry's form by name, restores its state and
 * bounds, then walks the controls again with the splitter reader. Both walks go through
 * ForEachControl with the same kind of rule, so a rule can write and later read its own data in
 * the controls element.
 */
#include "controls/Desktop.h"

#include "controls/Application.h"
#include "controls/Form.h"
#include "controls/Splitter.h"
#include "kernel/XmlFrame.h"

#include <QMargins>

namespace {

const QString kDesktop = QStringLiteral("desktop");
const QString kForm = QStringLiteral("form");
const QString kControl = QStringLiteral("control");

// Only base-10 text is accepted, so "0x10" or an empty attribute raises EConvertError instead of
// becoming 0.
int IntegerAttribute(TXmlNode node, const QString& name) {
    const QString text = node.Attribute(name);
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok) throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

void SetBoundsAttributes(TXmlNode node, const QRect& r) {
    node.SetAttribute(QStringLiteral("left"), QString::number(r.left()));
    node.SetAttribute(QStringLiteral("top"), QString::number(r.top()));
    node.SetAttribute(QStringLiteral("height"), QString::number(r.height()));
    node.SetAttribute(QStringLiteral("width"), QString::number(r.width()));
}

// The window's normal rectangle with its frame, also while it is maximised or minimised.
QRect RestoredBounds(const TForm* form) {
    // normalGeometry is the client rectangle of the unmaximised window; when it is invalid the
    // current frame bounds are used.
    const QRect client = form->normalGeometry();
    if (!client.isValid()) return form->BoundsRect();
    const QRect frame = form->frameGeometry();
    const QRect inner = form->geometry();
    // The margins are the frame's thickness on each side; e.g. a client of 100,100 400x300 with an
    // 8-pixel frame and a 30-pixel title bar gives 92,70 416x338.
    const QMargins margins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                           frame.bottom() - inner.bottom());
    return client.marginsAdded(margins);
}

TForm* FindForm(const std::vector<TForm*>& forms, const QString& name) {
    // The first form with the name wins, so a second form of the same name is never restored.
    for (TForm* form : forms)
        if (form->Name() == name) return form;
    return nullptr;
}

void RestoreWindow(TForm* form, TXmlNode entry) {
    // All five numbers are read before anything changes, so a malformed entry raises before the
    // form is touched.
    const int state = IntegerAttribute(entry, QStringLiteral("windowstate"));
    const int left = IntegerAttribute(entry, QStringLiteral("left"));
    const int top = IntegerAttribute(entry, QStringLiteral("top"));
    const int height = IntegerAttribute(entry, QStringLiteral("height"));
    const int width = IntegerAttribute(entry, QStringLiteral("width"));
    if (state == wsMaximized) {
        // The normal rectangle is given first, so that leaving the maximised state restores it.
        form->SetWindowState(wsNormal);
        form->SetBounds(left, top, width, height);
        form->SetWindowState(wsMaximized);
        return;
    }
    // Any state number other than maximised or minimised, including out-of-range ones, restores as
    // normal.
    const auto windowState = state == wsMinimized ? wsMinimized : wsNormal;
    form->SetWindowState(windowState);
    form->SetBounds(left, top, width, height);
    // SetWindowState returns early on an unchanged state, so this call acts only if SetBounds
    // changed the state.
    form->SetWindowState(windowState);
}

}  // namespace

void ForEachControl(TControl* control, const TDesktopRule& rule, const TDesktopDefault& byDefault, TXmlNode context) {
    // Only an answer of exactly 1 counts as handled; any other number lets the default run as
    // well.
    const bool handled = rule && rule(control, context) == 1;
    if (!handled && byDefault) byDefault(control, context);
    // Children are visited only for controls that can hold others, in their Controls order, each
    // before its own children.
    if (!control->CanHoldControls()) return;
    for (int i = 0; i < control->ControlCount(); ++i) ForEachControl(control->Controls(i), rule, byDefault, context);
}

std::vector<TForm*> ApplicationForms() {
    std::vector<TForm*> forms;
    // Without an application instance the list is empty, so saving writes no form entries and
    // loading restores nothing.
    if (TApplication* app = TApplication::Instance())
        for (int i = 0; i < app->ComponentCount(); ++i)
            if (auto* form = dynamic_cast<TForm*>(app->Components(i))) forms.push_back(form);
    return forms;
}

void WriteSplitterDefault(TControl* control, TXmlNode controls) {
    auto* splitter = dynamic_cast<TSplitter*>(control);
    // Splitters without an owner or a name are not written, since the reader finds them only by
    // name.
    if (!splitter || !splitter->Owner() || splitter->Name().isEmpty()) return;
    TXmlNode node = controls.AddChild(splitter->ClassName());
    node.SetAttribute(QStringLiteral("name"), splitter->Name());
    SetBoundsAttributes(node, splitter->BoundsRect());
}

void ReadSplitterDefault(TControl* control, TXmlNode controls) {
    auto* splitter = dynamic_cast<TSplitter*>(control);
    if (!splitter || splitter->Name().isEmpty()) return;
    // Each element with the splitter's name is applied in turn, so with duplicates the last one
    // decides.
    for (const TXmlNode& node : controls.Children(splitter->ClassName())) {
        if (node.Attribute(QStringLiteral("name")) != splitter->Name()) continue;
        const int left = IntegerAttribute(node, QStringLiteral("left"));
        const int top = IntegerAttribute(node, QStringLiteral("top"));
        const TAlign align = splitter->Align();
        // Only the coordinate across the split is used, yet both are parsed first, so a bad unused
        // value still raises; splitters with any other alignment are not moved.
        if (align == alLeft || align == alRight)
            splitter->DragTo(left);
        else if (align == alTop || align == alBottom)
            splitter->DragTo(top);
    }
}

void SaveDesktop(TXmlDocument& document, const TDesktopRule& rule, const std::vector<TForm*>& forms) {
    NewXMLDocument(document);
    TXmlNode formsNode = document.DocumentElement().AddChild(kDesktop).AddChild(PluralOf(kForm));
    for (TForm* form : forms) {
        TXmlNode entry = formsNode.AddChild(kForm);
        entry.SetAttribute(QStringLiteral("name"), form->Name());
        entry.SetAttribute(QStringLiteral("windowstate"), QString::number(form->WindowState()));
        // Restored bounds are stored even for maximised or minimised windows, so the normal
        // rectangle survives the state.
        SetBoundsAttributes(entry, RestoredBounds(form));
        ForEachControl(form, rule, WriteSplitterDefault, entry.AddChild(PluralOf(kControl)));
    }
}

void LoadDesktop(TXmlDocument& document, const TDesktopRule& rule, const std::vector<TForm*>& forms) {
    const TXmlNode root = FrameRoot(document);
    // A document without a frame root restores nothing.
    if (!root) return;
    const TXmlNode formsNode = root.FirstChild(kDesktop).FirstChild(PluralOf(kForm));
    // Entries are applied in document order; those naming no current form are skipped.
    for (TXmlNode entry = formsNode.FirstChild(); entry; entry = entry.NextSibling()) {
        TForm* form = FindForm(forms, entry.Attribute(QStringLiteral("name")));
        if (!form) continue;
        RestoreWindow(form, entry);
        const TXmlNode controls = entry.FirstChild(PluralOf(kControl));
        // An entry without a controls element skips the walk entirely, so the rule is not run for
        // that form.
        if (controls) ForEachControl(form, rule, ReadSplitterDefault, controls);
    }
}
