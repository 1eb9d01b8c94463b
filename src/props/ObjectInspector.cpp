/*
 * The object inspector widget, built on a TkvOIModel. It asks each row's editor for pick lists,
 * owner-drawn list entries and colour swatches, and it colours the names of component references
 * and their direct children. Hovering over a row's name shows the descriptor's hint in a rich hint
 * edit, and when that edit hides, its text goes back into the descriptor. Values are re-read on
 * focus, and the class registration publishes the model's options with defaults equal to their
 * initial values in the model.
 */
#include "props/ObjectInspector.h"

#include "kernel/ClassInfo.h"
#include "kernel/TypeInfo.h"
#include "props/PropsDescrs.h"
#include "props/RichHintEdit.h"

#include <QFocusEvent>
#include <QScreen>

namespace {

// Every row comes from the model's CreateItem, so the cast holds; a null item gives no editor.
const TkvPropEditor* EditorOf(const TkvPropsPageItem* item) {
    return item ? static_cast<const TkvOIItem*>(item)->Editor() : nullptr;
}

}  // namespace

namespace Types {
const TTypeInfo* OIPropKind() {
    // Built once on first use and shared by every later call.
    static const TTypeInfo* type = MakeEnumType(QStringLiteral("TkvOIPropKind"), {"pkProperties", "pkEvents", "pkReadOnly"});
    return type;
}
const TTypeInfo* OIPropKinds() {
    static const TTypeInfo* type = MakeSetType(QStringLiteral("TkvOIPropKinds"), OIPropKind());
    return type;
}
}  // namespace Types

TkvCustomOI::TkvCustomOI(TComponent* owner) : TkvCustomPropsPage(owner, std::make_unique<TkvOIModel>()) {}

void TkvCustomOI::SetComponentRefColor(TColor color) {
    componentRefColor_ = color;
    // Repaints so the new colour shows at once.
    update();
}

void TkvCustomOI::SetComponentRefChildColor(TColor color) {
    componentRefChildColor_ = color;
    update();
}

TColor TkvCustomOI::NameColor(const TkvPropsPageItem* item) const {
    const TkvPropEditor* editor = EditorOf(item);
    const TkvPropEditor* parent = EditorOf(item->Parent());
    TColor color = TkvCustomPropsPage::NameColor(item);
    // A row's own reference colour wins over the child colour, and the child colour reaches only
    // direct children of a reference row. The host hook sees the result last and may change it.
    if (editor && editor->HasAttribute(paComponentRef))
        color = componentRefColor_;
    else if (parent && parent->HasAttribute(paComponentRef))
        color = componentRefChildColor_;
    if (OnGetCaptionColor && editor) OnGetCaptionColor(editor->PropType(), editor->GetName(), color);
    return color;
}

QColor TkvCustomOI::ValueSwatch(const TkvPropsPageItem* item) const {
    const TkvPropEditor* editor = EditorOf(item);
    // A swatch is shown only for colour-typed properties whose objects agree; an empty QColor
    // means none.
    if (!editor || editor->PropType() != Types::Color() || !editor->AllEqual()) return {};
    return ResolveColor(static_cast<TColor>(editor->GetOrdValue()));
}

QStringList TkvCustomOI::PickList(const TkvPropsPageItem* item) const {
    const TkvPropEditor* editor = EditorOf(item);
    return editor ? editor->ValueList() : QStringList();
}

void TkvCustomOI::MeasureListItem(const TkvPropsPageItem* item, const QString& value, const QFontMetrics& metrics,
                                  int& width, int& height) const {
    if (const TkvPropEditor* editor = EditorOf(item)) {
        editor->ListMeasureWidth(value, metrics, width);
        editor->ListMeasureHeight(value, metrics, height);
    }
}

void TkvCustomOI::DrawListItem(const TkvPropsPageItem* item, const QString& value, QPainter& painter,
                               const QRect& rect, bool selected) const {
    if (const TkvPropEditor* editor = EditorOf(item)) editor->ListDrawValue(value, painter, rect, selected);
}

void TkvCustomOI::ValueClicked(TkvPropsPageItem* item) { Inspector().SetLastClickedName(item->Caption()); }

void TkvCustomOI::SetRichHintEdit(TkvRichHintEdit* edit) {
    if (hintEdit_) hintEdit_->OnHide = nullptr;
    hintEdit_ = edit;
    if (hintEdit_)
        hintEdit_->OnHide = [this](TkvRichHintEdit&, int reason, int) { HintHidden(reason); };
}

void TkvCustomOI::PointerOver(int row, bool values) {
    if (!hintEdit_) return;
    if (hintEdit_->isVisible()) {
        // While a hint is showing, moving to another row or onto the values column hides it, and
        // no new hint opens until it is gone.
        if (row != hintRow_ || values) hintEdit_->HideHint(0);
        return;
    }
    // Hints come only from the names column of a real row whose descriptor has a non-empty hint. A
    // descriptor exists only while objects are inspected, so Objects(0) below has an object.
    TkvPropsPageItem* item = values || row < 0 ? nullptr : Model().RowItem(row);
    const TkvPropDescrRec* descriptor = item ? Inspector().DescriptorOf(item->Caption()) : nullptr;
    if (!descriptor || descriptor->Hint.isEmpty()) return;
    hintRow_ = row;
    // Class and property are recorded now, so HintHidden writes back to this descriptor even if
    // the objects change in the meantime.
    hintClass_ = Inspector().Objects(0)->ClassName();
    hintProp_ = item->Caption();
    QWidget* parent = hintEdit_->parentWidget() ? hintEdit_->parentWidget() : window();
    const QRect cell = CellRect(row, false);
    // The hint is placed 3 pixels in from the cell's left and 7 below its bottom edge, in the
    // coordinates of the hint's parent, with the screen passed as its bounds.
    const QPoint anchor = parent->mapFromGlobal(mapToGlobal(QPoint(cell.left() + 3, cell.bottom() + 1 + 7)));
    const QRect screen = this->screen()->geometry();
    hintEdit_->ShowHint(descriptor->Hint, anchor, QRect(parent->mapFromGlobal(screen.topLeft()), screen.size()),
                        cell.height());
}

void TkvCustomOI::PointerLeft() {
    // A pointer that moves onto the hint itself keeps it open.
    if (hintEdit_ && hintEdit_->isVisible() && !hintEdit_->underMouse()) hintEdit_->HideHint(0);
}

// Edits left by moving on are kept until the descriptors are read again; the hide key drops them.
void TkvCustomOI::HintHidden(int reason) {
    // Reset first, so the next PointerOver can open a hint again, even for the same row.
    hintRow_ = -1;
    TkvPropsDescrs* descriptors = Inspector().PropsDescrs();
    const QString text = hintEdit_->toPlainText();
    // Empty text, or no descriptor set, also leaves the stored hint unchanged.
    if (reason == TkvRichHintEdit::kHiddenByKey || text.isEmpty() || !descriptors) return;
    if (TkvPropDescrRec* descriptor = descriptors->FindDescr(hintClass_, hintProp_)) descriptor->Hint = text;
}

void TkvCustomOI::focusInEvent(QFocusEvent* event) {
    TkvCustomPropsPage::focusInEvent(event);
    // Values are re-read whenever focus comes in, so changes made to the objects elsewhere show in
    // the rows.
    Guarded([this] { Inspector().RefreshValues(); });
}

void RegisterObjectInspectorClasses() {
    // A static flag makes later calls do nothing.
    static bool done = false;
    if (done) return;
    done = true;
    using O = TkvCustomOI;
    RegisterRichHintClasses();
    RegisterClass<TkvCustomOI, TControl>(QStringLiteral("TkvCustomOI"));
    // The published properties go on TkvOI; TkvCustomOI is registered without any.
    RegisterClass<TkvOI, TkvCustomOI>(QStringLiteral("TkvOI"))
        .Property(QStringLiteral("PropKinds"), Types::OIPropKinds(), &O::PropKinds, &O::SetPropKinds)
        .Default(pkProperties)
        .Property(QStringLiteral("ComponentRefColor"), Types::Color(), &O::ComponentRefColor, &O::SetComponentRefColor)
        .Default(clMaroon)
        .Property(QStringLiteral("ComponentRefChildColor"), Types::Color(), &O::ComponentRefChildColor,
                  &O::SetComponentRefChildColor)
        .Default(clGreen)
        .Property(QStringLiteral("ExpandComponentRefs"), Types::Boolean(), &O::ExpandComponentRefs,
                  &O::SetExpandComponentRefs)
        .Default(1)
        .Property(QStringLiteral("ReadOnly"), Types::Boolean(), &O::ReadOnly, &O::SetReadOnly)
        .Default(0)
        .Property(QStringLiteral("Splitter"), Types::Integer(), &O::Splitter, &O::SetSplitter)
        .NoDefault()
        .Property(QStringLiteral("ValuesColor"), Types::Color(), &O::ValuesColor, &O::SetValuesColor)
        .Default(clNavy)
        .Property(QStringLiteral("NamesColColor"), Types::Color(), &O::NamesColColor, &O::SetNamesColColor)
        .Default(clBtnFace)
        .Property(QStringLiteral("ValuesColColor"), Types::Color(), &O::ValuesColColor, &O::SetValuesColColor)
        .Default(clBtnFace);
}
