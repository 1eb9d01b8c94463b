/*
 * Implements the sample classes for the persistence tests. TStreamSample holds a value for each
 * kind of published property and two defined properties. It also holds a font, a string list, a
 * collection of TSampleItem and an owned sub-component. TFailingSample throws from every
 * construction. RegisterPersistenceSamples registers these classes and their published properties,
 * doing the work only on its first call.
 */
#include "PersistenceSamples.h"

#include "kernel/ClassInfo.h"
#include "kernel/Filer.h"

// The collection gets the item class and a factory lambda that makes a TSampleItem in the
// collection it is given.
TStreamSample::TStreamSample(TComponent* owner)
    : TComponent(owner),
      font_(new TkvFont(this)),
      lines_(new TStringList),
      items_(new TCollection(TSampleItem::StaticClass(), [](TCollection* c) { return new TSampleItem(c); }, this)),
      inner_(new TSampleInner(this)) {
    // Gets a fixed name and is marked as a sub-component, so it is stored through the holder's
    // Inner property.
    inner_->SetName(QStringLiteral("Inner"));
    inner_->SetSubComponent(true);
}

// Only the three helper objects are deleted here; inner_ has this as owner and is freed with the
// other owned components.
TStreamSample::~TStreamSample() {
    delete items_;
    delete lines_;
    delete font_;
}

void TStreamSample::DefineProperties(TFiler& filer) {
    // Base first, so inherited defined properties come before Id and Blob.
    TComponent::DefineProperties(filer);
    // The last argument is false for an empty Id, marking that there is nothing to write.
    filer.DefineProperty(
        QStringLiteral("Id"), [this](TReader& r) { Id = r.ReadString(); },
        [this](TWriter& w) { w.WriteString(Id); }, !Id.isEmpty());
    // Written through a getter that returns the bytes and read back by replacing Blob whole.
    filer.DefineBinaryProperty(
        QStringLiteral("Blob"), [this](const QByteArray& data) { Blob = data; }, [this] { return Blob; },
        !Blob.isEmpty());
}

void TStreamSample::Loaded() {
    // Base Loaded runs first, then the counter that tests use to check one call per read.
    TComponent::Loaded();
    ++LoadedCount;
}

TFailingSample::TFailingSample(TComponent* owner) : TComponent(owner) {
    // Counted before the throw, so each attempt is recorded even though no object results.
    ++Attempts;
    throw EComponentError(QStringLiteral("The sample cannot be made"));
}

void RegisterPersistenceSamples() {
    // The flag makes repeated calls from several tests register each class only once.
    static bool done = false;
    if (done) return;
    done = true;
    RegisterClass<TFailingSample, TComponent>(QStringLiteral("TFailingSample"));
    // Caption has no declared default; Value defaults to 0.
    RegisterClass<TSampleItem, TCollectionItem>(QStringLiteral("TSampleItem"))
        .Property(QStringLiteral("Caption"), Types::String(), &TSampleItem::Caption, &TSampleItem::Caption)
        .Property(QStringLiteral("Value"), Types::Integer(), &TSampleItem::Value, &TSampleItem::Value)
        .Default(0);
    // Names follow the order of the TSampleAlign and TSampleOption enumerators, since an ordinal
    // picks its name by position.
    const TTypeInfo* align = MakeEnumType(QStringLiteral("TSampleAlign"),
                                          {QStringLiteral("saNone"), QStringLiteral("saLeft"), QStringLiteral("saClient")});
    const TTypeInfo* option = MakeEnumType(QStringLiteral("TSampleOption"),
                                           {QStringLiteral("soBold"), QStringLiteral("soWide"), QStringLiteral("soTall")});
    RegisterClass<TSampleInner, TComponent>(QStringLiteral("TSampleInner"))
        .Property(QStringLiteral("Depth"), Types::Integer(), &TSampleInner::Depth, &TSampleInner::Depth)
        .Default(0);
    using S = TStreamSample;
    // One property per stored kind. Those with no Default call, such as Options, Big and the
    // floating-point ones, declare none. The setters for Font, Lines and Items Assign into the
    // objects the sample already holds, and Inner has only a getter.
    RegisterClass<S, TComponent>(QStringLiteral("TStreamSample"))
        .Property(QStringLiteral("Count"), Types::Integer(), &S::Count, &S::Count).Default(0)
        .Property(QStringLiteral("Color"), Types::Color(), &S::Color, &S::Color).Default(0)
        .Property(QStringLiteral("Cursor"), Types::Cursor(), &S::Cursor, &S::Cursor).Default(0)
        .Property(QStringLiteral("Align"), align, &S::Align, &S::Align).Default(saNone)
        .Property(QStringLiteral("Flag"), Types::Boolean(), &S::Flag, &S::Flag).Default(0)
        .Property(QStringLiteral("Options"), MakeSetType(QStringLiteral("TSampleOptions"), option), &S::Options, &S::Options)
        .Property(QStringLiteral("Letter"), Types::Char(), &S::Letter, &S::Letter).Default('A')
        .Property(QStringLiteral("WideLetter"), Types::WideChar(), &S::WideLetter, &S::WideLetter).Default('W')
        .Property(QStringLiteral("Big"), Types::Int64(), &S::Big, &S::Big)
        .Property(QStringLiteral("Ratio"), Types::Double(), &S::Ratio, &S::Ratio)
        .Property(QStringLiteral("Scale"), Types::Single(), &S::Scale, &S::Scale)
        .Property(QStringLiteral("Price"), Types::Currency(), &S::Price, &S::Price)
        .Property(QStringLiteral("When"), Types::DateTime(), &S::When, &S::When)
        .Property(QStringLiteral("Caption"), Types::Caption(), &S::Caption, &S::Caption)
        .Property(QStringLiteral("WideCaption"), Types::WideString(), &S::WideCaption, &S::WideCaption)
        .Property(QStringLiteral("Data"), Types::Variant(), &S::Data, &S::Data)
        .Property(QStringLiteral("Font"), TkvFont::StaticClass()->TypeInfo(), &S::Font, &S::SetFont)
        .Property(QStringLiteral("Lines"), TStringList::StaticClass()->TypeInfo(), &S::Lines, &S::SetLines)
        .Property(QStringLiteral("Items"), TCollection::StaticClass()->TypeInfo(), &S::Items, &S::SetItems)
        .Property(QStringLiteral("Inner"), TSampleInner::StaticClass()->TypeInfo(), &S::Inner)
        .Property(QStringLiteral("Link"), TComponent::StaticClass()->TypeInfo(), &S::Link, &S::Link)
        .Property(QStringLiteral("OnClick"), Types::Method(), &S::OnClick, &S::OnClick);
}
