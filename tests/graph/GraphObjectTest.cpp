/*
 * Tests the run-time type tables of the node, link and graph classes, and how objects get their
 * starting values from templates. They also cover what Assign copies, property writes made by
 * name, and streaming to and from text. Objects are built either on their own or for a TkvGE,
 * whose Defaults hold a node template and a link template that constructors taking the graph copy
 * from. PropNames turns a class's published property list into names in table order, so whole
 * lists can be compared against the space-separated constants below.
 */
#include "graph/GraphDefaults.h"
#include "GraphFixture.h"
#include "kernel/ClassInfo.h"
#include "kernel/Exceptions.h"
#include "kernel/RTTIPrcssr.h"
#include "kernel/RTTIPrcssrStreaming.h"

namespace {

// Names are collected in the order Props() yields them, so a comparison against these lists checks
// order as well as membership.
QStringList PropNames(const TClassInfo* cls) {
    QStringList names;
    for (const TPropInfo& p : cls->Props()) names << p.Name;
    return names;
}

// Names are separated by single spaces. QString::split(' ') keeps empty parts, so a doubled or
// trailing space would add an empty name and fail the comparison.
const QString kNodeProps =
    "Name Tag ImageIndex_OS ALinkedObj AType AProps AValue AbsX AbsY Caption CaptionImageURL CaptionDX CaptionDY "
    "CaptionImageDX CaptionImageDY CaptionURLColor Visible ImageName ImageIndex ImageURL ImagesLocal URL Hint "
    "CaptionFont FrameDX FrameDY FrameColor_Passive FrameColor_Focused FrameColor_Selected FrameColor_Dragged "
    "FrameColor_In FrameKind FramePenStyle FramePenMode FramePenWidth_Passive FramePenWidth_Focused "
    "FramePenWidth_Selected FramePenWidth_Dragged FrameDrawMask Background ScaleAlwaysByGE ScaleByX ScaleByY";

const QString kLinkProps =
    "Name Tag ImageIndex_OS OutId InpId Coords AType AProps AValue Caption CaptionDX CaptionDY CaptionImageURL "
    "CaptionImageDX CaptionImageDY CaptionURLColor Visible ImageURL Hint CaptionFont URL FrameDX FrameDY FrameKind "
    "FramePenMode FramePenStyle FramePenWidth_Passive FramePenWidth_Focused FramePenWidth_Selected "
    "FramePenWidth_Dragged FrameColor_Passive FrameColor_Focused FrameColor_Selected FrameDrawMask "
    "OutPartColor_Passive InPartColor_Passive OutPartColor_Focused InPartColor_Focused OutPartColor_OutFocusedNode "
    "InPartColor_OutFocusedNode OutPartColor_InFocusedNode InPartColor_InFocusedNode OutPartColor_OutSelectedNode "
    "InPartColor_OutSelectedNode OutPartColor_InSelectedNode InPartColor_InSelectedNode ArrowColor_Passive "
    "ArrowColor_Focused ArrowColor_Selected ArrowPosPercent PenWidth_Passive PenWidth_Focused PenWidth_Selected "
    "PenWidth_Out PenWidth_In";

const QString kGraphProps =
    "Name Tag RubberBand ImagesPack MyURL Images_OS_Large Images_OS_Small ARunClause APaint AELMs Visible _Running "
    "_TryFinish _NodesCount _LinksCount _NodalsCount _ObjsCount _MaxObjectX _MaxObjectY _MinObjectX _MinObjectY "
    "_MouseX _MouseY _AbsMouseX _AbsMouseY _PaintTime _PaintsCount Defaults BackImageURL WinX WinY ScaleByX ScaleByY "
    "ScaleFont DScaleByX_Hard DScaleByY_Hard DScaleByX_Soft DScaleByY_Soft Hint Caption JobMode CaptionEditor "
    "HintEditor BackColor BackLine1Color BackLine2Color BackLine3Color BackLine1Width BackLine2Width BackLine3Width "
    "BackSquare1Width BackSquare2Width BackSquare3Width BackSquare1Height BackSquare2Height BackSquare3Height "
    "BackPenStyle BackSquareLinesDrawMask BackImageViewStyle LinkCenterPriority LinkOutPartColor_Passive "
    "LinkInPartColor_Passive LinkArrowXScale LinkArrowYScale ObjHintDX ObjHintDY ImagesPackL";

}  // namespace

// Each list is compared whole. Adding, removing or reordering a published property means updating
// the matching constant.
TEST(GraphTables, PublishedPropertiesFollowTheDeclaredOrder) {
    EXPECT_EQ(PropNames(TkvGENode::StaticClass()), kNodeProps.split(' '));
    EXPECT_EQ(PropNames(TkvGELink::StaticClass()), kLinkProps.split(' '));
    EXPECT_EQ(PropNames(TkvGE::StaticClass()), kGraphProps.split(' '));
}

// Each row gives a class, a property, its declared Default and its stored flag. kNoDefault marks
// properties with no default value, and IsStored is asked with no object.
TEST(GraphTables, DefaultsAndStoredFlagsAreDeclaredPerClass) {
    const struct {
        const TClassInfo* cls;
        const char* prop;
        qint32 defaultValue;
        bool stored;
    } rows[] = {
        {TkvGENode::StaticClass(), "ImageIndex_OS", kNoDefault, false},
        {TkvGENode::StaticClass(), "FrameDX", 3, true},
        {TkvGENode::StaticClass(), "FramePenMode", pmCopy, true},
        {TkvGENode::StaticClass(), "AbsX", kNoDefault, true},
        {TkvGELink::StaticClass(), "FrameDX", 9, true},
        {TkvGELink::StaticClass(), "FrameColor_Focused", 0x8000, true},
        {TkvGELink::StaticClass(), "OutId", -1, true},
        {TkvGELink::StaticClass(), "InPartColor_Passive", 0xA0A0FF, true},
        {TkvGE::StaticClass(), "MyURL", kNoDefault, false},
        {TkvGE::StaticClass(), "_MouseX", kNoDefault, false},
        {TkvGE::StaticClass(), "_NodesCount", 0, true},
        {TkvGE::StaticClass(), "JobMode", 31743, true},
        {TkvGE::StaticClass(), "BackLine3Color", 0xE7DB96, true},
        {TkvGE::StaticClass(), "BackSquare3Height", 112, true},
        {TkvGE::StaticClass(), "ObjHintDY", 9, true},
        {TGEObjCaptionFont::StaticClass(), "Size", 7, true},
        {TGELinkCoords::StaticClass(), "Values", kNoDefault, false},
    };
    for (const auto& r : rows) {
        const TPropInfo* p = r.cls->FindProp(r.prop);
        // ASSERT rather than EXPECT ends the test at a missing property, because the next lines
        // dereference p.
        ASSERT_NE(p, nullptr) << r.prop;
        EXPECT_EQ(p->Default, r.defaultValue) << r.cls->Name().toStdString() << "." << r.prop;
        EXPECT_EQ(p->IsStored(nullptr), r.stored) << r.cls->Name().toStdString() << "." << r.prop;
    }
}

// With no graph, nodes and links start from different template values: FrameDX is 3 for a node but
// 9 for a link, matching the Default rows above.
TEST(GraphTemplates, ObjectsMadeWithoutAGraphStartFromTheTemplateValues) {
    TkvGENode node;
    EXPECT_EQ(node.FrameDX(), 3);
    EXPECT_EQ(node.FrameColor(gesiPassive), 0xC0C0C0);
    EXPECT_EQ(node.FrameColor(gesiFocused), 0x808080);
    EXPECT_EQ(node.FrameColor(gesiSelected), 0x800000);
    EXPECT_EQ(node.FrameColor_In(), 0xFF);
    EXPECT_EQ(node.FramePenMode(), pmCopy);
    EXPECT_EQ(node.CaptionFont()->Name(), "Arial");
    EXPECT_EQ(node.CaptionFont()->Size(), 7);
    EXPECT_EQ(node.CaptionFont()->Color(), 0);

    TkvGELink link;
    EXPECT_EQ(link.FrameDX(), 9);
    EXPECT_EQ(link.PenWidth(gesiPassive), 1);
    EXPECT_EQ(link.PenWidth(gesiFocused), 2);
    EXPECT_EQ(link.PenWidth_Out(), 2);
    EXPECT_EQ(link.PartColor(glpcOutPassive), 0xFFA0A0);
    EXPECT_EQ(link.PartColor(glpcInInSelectedNode), 0xFF);
    EXPECT_EQ(link.ArrowColor(gacSelected), 0x808080);
    EXPECT_EQ(link.ArrowPosPercent(), 33);
    EXPECT_EQ(link.CaptionFont()->Color(), 0x808080);
}

// The graph's templates are changed before any object is made. A node built afterwards picks up
// FrameDX 11 and AType "valve", but FrameDrawMask stays 1 instead of the template's 0. A link
// picks up the focused in-part colour but not the selected arrow colour.
TEST(GraphTemplates, ObjectsMadeForAGraphCopyItsTemplates) {
    TkvGE graph;
    graph.Defaults()->Node()->SetFrameDX(11);
    graph.Defaults()->Node()->SetAType("valve");
    graph.Defaults()->Node()->SetFrameDrawMask(0);
    graph.Defaults()->Link()->SetPartColor(glpcInFocused, 0x123456);
    graph.Defaults()->Link()->SetArrowColor(gacSelected, 0x111111);

    // The two numbers are the node's position, as the GetPosition check confirms.
    TkvGENode node(&graph, 4, 5);
    EXPECT_EQ(node.FrameDX(), 11);
    EXPECT_EQ(node.AType(), "valve");
    EXPECT_EQ(node.FrameDrawMask(), 1) << "the draw mask is not copied";
    EXPECT_EQ(node.GetPosition(), QPoint(4, 5));

    TkvGELink link(&graph);
    EXPECT_EQ(link.PartColor(glpcInFocused), 0x123456);
    EXPECT_EQ(link.ArrowColor(gacSelected), 0x808080) << "the selected arrow colour is not copied";
}

// The node is a stack object that outlives both the component it links to and the graph it was
// made for. Deleting each of them must clear the node's pointer to it rather than leave it
// dangling.
TEST(GraphTemplates, AnObjectForgetsTheGraphItWasMadeForAndItsLinkedComponentWhenTheyGo) {
    auto* graph = new TkvGE;
    auto* chart = new TComponent;
    TkvGENode node(graph, 1, 1);
    node.SetALinkedObj(chart);
    EXPECT_EQ(node.HostGraph(), graph);
    delete chart;
    delete graph;
    EXPECT_EQ(node.ALinkedObj(), nullptr);
    EXPECT_EQ(node.HostGraph(), nullptr);
}

// Each published property of a node, set to a distinct value on the source and assigned to a
// fresh node: copied or left alone.
TEST(GraphAssign, NodesCopyTheListedAttributesOnly) {
    // These published properties must differ after Assign; every other published property must
    // match the source.
    const QStringList notCopied = {"Name", "Tag", "ALinkedObj", "ImageName", "FrameDrawMask", "Background",
                                   "ScaleAlwaysByGE"};
    TkvGENode source;
    TComponent linked;
    // Each property gets a value unlike a fresh node's: strings get their name plus "-text",
    // floats 2.5, booleans are flipped, and other ordinals become 2 unless already 2, then 1. For
    // example, FrameDX goes from 3 to 2.
    for (const TPropInfo& p : TkvGENode::StaticClass()->Props()) {
        if (p.Name == "Name") source.SetName("Source");
        else if (p.Name == "ALinkedObj") source.SetALinkedObj(&linked);
        else if (p.Name == "CaptionFont") source.CaptionFont()->SetColor(0x0000FF);
        else if (p.Kind() == TTypeKind::tkLString) SetStrProp(&source, &p, p.Name + "-text");
        else if (p.Kind() == TTypeKind::tkFloat) SetFloatProp(&source, &p, 2.5);
        else if (p.PropType == Types::Boolean()) SetOrdProp(&source, &p, !GetOrdProp(&source, &p));
        else SetOrdProp(&source, &p, GetOrdProp(&source, &p) == 2 ? 1 : 2);
    }
    // These members are not in the published list, so they are checked on their own after Assign:
    // Id and the dragged pen width are copied, the rich hint and state flags are not.
    source.SetId(42);
    source.SetRichHint("rich");
    source.SetStateFlags(geosSelected);
    source.SetPenWidth(gesiDragged, 9);

    TkvGENode target;
    target.Assign(&source);

    // Class-typed properties are compared by content or identity: CaptionFont by its colour, any
    // other by whether the target points at the same linked component.
    for (const TPropInfo& p : TkvGENode::StaticClass()->Props()) {
        bool same = false;
        if (p.Kind() == TTypeKind::tkLString) same = GetStrProp(&source, &p) == GetStrProp(&target, &p);
        else if (p.Kind() == TTypeKind::tkFloat) same = GetFloatProp(&source, &p) == GetFloatProp(&target, &p);
        else if (p.Kind() == TTypeKind::tkClass) same = p.Name == "CaptionFont" ? target.CaptionFont()->Color() == 0x0000FF
                                                                            : GetObjectProp(&target, &p) == &linked;
        else same = GetOrdProp(&source, &p) == GetOrdProp(&target, &p);
        EXPECT_EQ(same, !notCopied.contains(p.Name)) << p.Name.toStdString();
    }
    EXPECT_EQ(target.Id(), 42);
    EXPECT_EQ(target.PenWidth(gesiDragged), 9);
    EXPECT_EQ(target.RichHint(), "");
    EXPECT_EQ(target.StateFlags(), 0);
}

// A link's ends must exist as nodes of a graph, so two nodes with ids 1 and 2 are added first and
// the link gets id 7. The target keeps the end ids but not the end objects, so OutObj stays null.
// Knees come across as "x:y" lines.
TEST(GraphAssign, LinksCopyEndIdsKneesAndColoursButNotEndsOrTheSelectedArrowColour) {
    TkvGE graph;
    graph.AddNode(0, 0, new TkvGENode(&graph), 1);
    graph.AddNode(0, 0, new TkvGENode(&graph), 2);
    // AddLink returns an index, which ObjectByIndex turns into the object, then cast to the link
    // type.
    auto* source = static_cast<TkvGELink*>(graph.ObjectByIndex(graph.AddLink(1, 2, nullptr, 7)));
    source->AddKnee({1, 2});
    source->SetPartColor(glpcOutFocused, 0x10);
    source->SetArrowColor(gacPassive, 0x20);
    source->SetArrowColor(gacSelected, 0x30);
    source->SetArrowPosPercent(80);
    source->SetPenWidth_In(5);

    TkvGELink target;
    target.Assign(source);
    EXPECT_EQ(target.OutId(), 1);
    EXPECT_EQ(target.InpId(), 2);
    EXPECT_EQ(target.OutObj(), nullptr);
    EXPECT_EQ(target.Coords()->Lines(), QStringList{"1:2"});
    EXPECT_EQ(target.PartColor(glpcOutFocused), 0x10);
    EXPECT_EQ(target.ArrowColor(gacPassive), 0x20);
    EXPECT_EQ(target.ArrowColor(gacSelected), 0x808080);
    EXPECT_EQ(target.ArrowPosPercent(), 80);
    EXPECT_EQ(target.PenWidth_In(), 5);
    EXPECT_EQ(target.Id(), 7);
}

// Assigning from an object of an unrelated class throws EConvertError instead of copying anything.
TEST(GraphAssign, ForeignSourcesAreRefused) {
    TkvGENode node;
    TStringList lines;
    EXPECT_THROW(node.Assign(&lines), EConvertError);
}

// Text writes go through the property setter. "150" is read back as 100, so the setter caps the
// value, while 100, 33 and 0 are kept as given.
TEST(GraphProperties, WritesByNameGoThroughTheSetters) {
    TkvGELink link;
    TkvRTTIPrcssr processor;
    processor.Attach(&link);
    const struct {
        const char* text;
        qint64 expected;
    } cases[] = {{"150", 100}, {"100", 100}, {"33", 33}, {"0", 0}};
    for (const auto& c : cases) {
        ASSERT_EQ(processor.SetPropFromText("ArrowPosPercent", c.text), 0);
        EXPECT_EQ(processor.GetOrdPropValue("ArrowPosPercent"), c.expected) << c.text;
    }
    // AProps text is stored as given, with its spaces, commas and brackets untouched.
    ASSERT_EQ(processor.SetPropFromText("AProps", " a, [b] ,c "), 0);
    EXPECT_EQ(link.AProps(), " a, [b] ,c ");
}

// The node template is reached purely through RTTI, via Defaults and then Node. A CaptionDX
// written there shows up in nodes made for the graph afterwards. The owners run from the node
// template to the Defaults object to the graph.
TEST(GraphProperties, TemplatesAreReachedThroughTheDefaults) {
    TkvGE graph;
    const TPropInfo* defaults = TkvGE::StaticClass()->FindProp("Defaults");
    auto* templates = static_cast<TkvGEDefaults*>(GetObjectProp(&graph, defaults));
    const TPropInfo* node = TkvGEDefaults::StaticClass()->FindProp("Node");
    auto* nodeTemplate = static_cast<TkvGENode*>(GetObjectProp(templates, node));
    SetOrdProp(nodeTemplate, TkvGENode::StaticClass()->FindProp("CaptionDX"), 20);
    EXPECT_EQ(TkvGENode(&graph).CaptionDX(), 20);
    EXPECT_EQ(templates->Owner(), &graph);
    EXPECT_EQ(nodeTemplate->Owner(), templates);
}

// Id and the knees are not published, yet both are written: Id as a quoted string, the knees as a
// Coords.Items list of quoted 'x:y' entries. Reading the text into a fresh link restores Id, both
// end ids and the knees.
TEST(GraphProperties, IdAndKneesAreStoredAsDefinedProperties) {
    TkvGE graph;
    graph.AddNode(0, 0, new TkvGENode(&graph), 1);
    graph.AddNode(0, 0, new TkvGENode(&graph), 2);
    auto* source = static_cast<TkvGELink*>(graph.ObjectByIndex(graph.AddLink(1, 2, nullptr, 12)));
    source->AddKnee({3, -4});
    source->AddKnee({50, 60});
    const QString text = ComponentToText(source, &graph);
    EXPECT_TRUE(text.contains("  Id = '12'\r\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("  Coords.Items = (\r\n    '3:-4'\r\n    '50:60')\r\n")) << text.toStdString();

    TkvGELink target;
    ComponentFromText(text, &target);
    EXPECT_EQ(target.Id(), 12);
    EXPECT_EQ(target.OutId(), 1);
    EXPECT_EQ(target.InpId(), 2);
    EXPECT_EQ(target.Coords()->Lines(), (QStringList{"3:-4", "50:60"}));

    // An object without knees writes no Items line at all, rather than an empty list.
    const QString straight = ComponentToText(graph.ObjectByIndex(0), &graph);
    EXPECT_FALSE(straight.contains("Items")) << "objects without knees write no Items";
}

// Template changes are written as dotted lines on the graph itself, such as
// Defaults.Node.CaptionDX, not as a nested TkvGEDefaults object. Reading the text into another
// graph restores both values.
TEST(GraphProperties, TemplatesAreStoredAsDottedLinesOfTheGraph) {
    TkvGE graph;
    graph.SetName("graph1");
    graph.Defaults()->Node()->SetCaptionDX(20);
    graph.Defaults()->Link()->SetArrowPosPercent(50);
    const QString text = ComponentToText(&graph);
    EXPECT_TRUE(text.contains("  Defaults.Node.CaptionDX = 20\r\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("  Defaults.Link.ArrowPosPercent = 50\r\n")) << text.toStdString();
    EXPECT_FALSE(text.contains("object TkvGEDefaults")) << text.toStdString();

    TkvGE copy;
    ComponentFromText(text, &copy);
    EXPECT_EQ(copy.Defaults()->Node()->CaptionDX(), 20);
    EXPECT_EQ(copy.Defaults()->Link()->ArrowPosPercent(), 50);
}
