/*
 * Keeps property descriptors as a vector of class entries. Each entry holds its records sorted by
 * the single-byte encoding of their names, plus a case-folded hash from name to record index.
 * Class lookups go through a second folded hash that remembers the first entry of each name, so
 * duplicate entries added later are reachable only by index. AddProp inserts in sorted place and
 * rebuilds the entry's hash, because insertion shifts later indices. Loading fills a separate
 * instance, appending records and then sorting and reindexing each class once. The contents are
 * replaced only after the whole document has been read.
 */
#include "props/PropsDescrs.h"

#include "kernel/ClassInfo.h"
#include "kernel/Encoding.h"
#include "kernel/FileNames.h"
#include "kernel/PropList.h"
#include "kernel/TextEscape.h"
#include "kernel/XmlFrame.h"

#include <algorithm>

namespace {

// Element and attribute names shared by LoadFromXML and SaveToFile, so what is written matches
// what is read.
const QString kClasses = QStringLiteral("classes");
const QString kName = QStringLiteral("name");
const QString kAlterName = QStringLiteral("altername");
const QString kHint = QStringLiteral("hint");
const QString kChecked = QStringLiteral("checked");
const QString kClass = QStringLiteral("class");
const QString kProp = QStringLiteral("prop");

// The key form for every hash here, so "Caption" and "CAPTION" find the same entry.
QString Folded(const QString& text) { return text.toCaseFolded(); }

// Names sort as their Windows-1251 bytes do; names those bytes cannot tell apart keep an order.
bool NameBefore(const QString& a, const QString& b) {
    const QByteArray x = EncodeSingleByte(a), y = EncodeSingleByte(b);
    // Equal byte strings fall back to comparing the names themselves, so two distinct names never
    // compare as equal.
    return x != y ? x < y : a < b;
}

// Sorts as NameBefore does, encoding each name once.
void SortByName(std::vector<TkvPropDescrRec>& records) {
    std::vector<std::pair<QByteArray, TkvPropDescrRec>> keyed;
    keyed.reserve(records.size());
    // Each name is encoded once here; records are moved out and moved back below in sorted order.
    for (TkvPropDescrRec& record : records) keyed.emplace_back(EncodeSingleByte(record.Name), std::move(record));
    // Same ordering as NameBefore; stable, so names that compare equal keep their order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second.Name < b.second.Name;
    });
    for (size_t i = 0; i < keyed.size(); ++i) records[i] = std::move(keyed[i].second);
}

}  // namespace

const TkvPropsDescrs::TClassEntry& TkvPropsDescrs::At(int classIndex) const {
    // Bounds-checked access shared by every member that takes a class index; a bad index raises
    // EListError naming that index.
    if (classIndex < 0 || classIndex >= ClassCount())
        throw EListError(QStringLiteral("Class descriptor index out of bounds (%1)").arg(classIndex));
    return classes_[static_cast<size_t>(classIndex)];
}

const TkvPropDescrRec& TkvPropsDescrs::Record(int classIndex, int recordIndex) const {
    const TClassEntry& entry = At(classIndex);
    if (recordIndex < 0 || recordIndex >= static_cast<int>(entry.Records.size()))
        throw EListError(QStringLiteral("Property descriptor index out of bounds (%1)").arg(recordIndex));
    return entry.Records[static_cast<size_t>(recordIndex)];
}

TkvPropDescrRec& TkvPropsDescrs::Record(int classIndex, int recordIndex) {
    // Reuses the const lookup and its bounds checks; the cast only removes the const that this
    // call added.
    return const_cast<TkvPropDescrRec&>(std::as_const(*this).Record(classIndex, recordIndex));
}

void TkvPropsDescrs::Reindex(TClassEntry& entry) {
    // Rebuilt whole because inserting a record shifts every later index by one.
    entry.Index.clear();
    for (int i = 0; i < static_cast<int>(entry.Records.size()); ++i)
        entry.Index.insert(Folded(entry.Records[static_cast<size_t>(i)].Name), i);
}

int TkvPropsDescrs::AddClass(const QString& className) {
    const int index = ClassCount();
    classes_.push_back({className, {}, {}});
    // value() falls back to `index` when the name is new; otherwise min keeps the earlier entry,
    // e.g. AddClass("A") twice gives indices 0 and 1, while a lookup of "a" still answers 0.
    classIndex_.insert(Folded(className), std::min(index, classIndex_.value(Folded(className), index)));
    return index;
}

int TkvPropsDescrs::AddProp(int classIndex, const QString& propName) {
    // Called only for its bounds check.
    At(classIndex);
    TClassEntry& entry = classes_[static_cast<size_t>(classIndex)];
    // An existing record whose folded name matches is returned unchanged, so AddProp never makes
    // two records for one name.
    if (const auto found = entry.Index.constFind(Folded(propName)); found != entry.Index.constEnd()) return *found;
    // upper_bound keeps the records sorted; e.g. inserting "B" among "A", "C" gives index 1.
    const auto place = std::upper_bound(entry.Records.begin(), entry.Records.end(), propName,
                                        [](const QString& name, const TkvPropDescrRec& r) { return NameBefore(name, r.Name); });
    // Taken before insert, which invalidates `place`.
    const int index = static_cast<int>(place - entry.Records.begin());
    TkvPropDescrRec record;
    record.Name = propName;
    entry.Records.insert(place, std::move(record));
    Reindex(entry);
    return index;
}

// -1 when no entry has this name.
int TkvPropsDescrs::FindClassDescr(const QString& className) const { return classIndex_.value(Folded(className), -1); }

int TkvPropsDescrs::FindProp(int classIndex, const QString& propName) const {
    return At(classIndex).Index.value(Folded(propName), -1);
}

const TkvPropDescrRec* TkvPropsDescrs::FindDescr(const QString& className, const QString& propName) const {
    const int classIndex = FindClassDescr(className);
    if (classIndex < 0) return nullptr;
    const int recordIndex = FindProp(classIndex, propName);
    // nullptr when either the class or the property is unknown.
    return recordIndex < 0 ? nullptr : &Record(classIndex, recordIndex);
}

TkvPropDescrRec* TkvPropsDescrs::FindDescr(const QString& className, const QString& propName) {
    return const_cast<TkvPropDescrRec*>(std::as_const(*this).FindDescr(className, propName));
}

void TkvPropsDescrs::Clear() {
    classes_.clear();
    classIndex_.clear();
}

void TkvPropsDescrs::LoadFromXML(const TXmlDocument& document) {
    const TXmlNode root = FrameRoot(document);
    // Raised before anything changes, so the current contents stay as they were.
    if (!root) throw EPropsDescrsError(QStringLiteral("The descriptors have no QTRX element"));
    // Built apart and sorted once, so that a file of many records reads in n log n.
    TkvPropsDescrs read;
    for (const TXmlNode& cls : root.FirstChild(kClasses).Children()) {
        // Each class element appends a new entry, even for a repeated class name, as AddClass
        // does.
        TClassEntry& entry = read.classes_[static_cast<size_t>(read.AddClass(cls.Attribute(kName)))];
        for (const TXmlNode& prop : cls.Children()) {
            const QString name = prop.Attribute(kName);
            // Prop elements whose names fold the same merge into one record, and later attributes
            // overwrite earlier ones.
            int index = entry.Index.value(Folded(name), -1);
            if (index < 0) {
                index = static_cast<int>(entry.Records.size());
                entry.Index.insert(Folded(name), index);
                // Appended unsorted; the sort after the loop puts each class's records in place.
                entry.Records.push_back({name, {}, {}, true});
            }
            TkvPropDescrRec& record = entry.Records[static_cast<size_t>(index)];
            record.AlterName = prop.Attribute(kAlterName);
            record.Hint = prop.Attribute(kHint);
            // Only the exact text "0" hides a property; any other value leaves it visible.
            record.Visible = prop.Attribute(kChecked) != QLatin1String("0");
        }
        // Reindexed after sorting, because the hash built while reading points at pre-sort
        // positions.
        SortByName(entry.Records);
        Reindex(entry);
    }
    *this = std::move(read);
}

void TkvPropsDescrs::LoadFromFile(const QString& fileName) {
    // A missing file is not an error, and the contents stay unchanged.
    if (FileKindOf(fileName) == TFileKind::Missing) return;
    TXmlDocument document;
    // Failures are raised as EPropsDescrsError with a message naming the file, whose control
    // characters are escaped first.
    LoadXMLFrame<EPropsDescrsError>(document, fileName, QStringLiteral("Descriptors file %1").arg(EscapeControls(fileName)));
    LoadFromXML(document);
}

void TkvPropsDescrs::SaveToFile(const QString& fileName) const {
    TXmlDocument document;
    NewXMLDocument(document);
    TXmlNode classes = document.DocumentElement().AddChild(kClasses);
    // Entries are written in order, duplicates included, so a reload appends the same entries in
    // the same order.
    for (const TClassEntry& entry : classes_) {
        TXmlNode cls = classes.AddChild(kClass);
        cls.SetAttribute(kName, entry.Name);
        for (const TkvPropDescrRec& record : entry.Records) {
            TXmlNode prop = cls.AddChild(kProp);
            prop.SetAttribute(kName, record.Name);
            // Only non-default values are written as attributes.
            if (!record.AlterName.isEmpty()) prop.SetAttribute(kAlterName, record.AlterName);
            if (!record.Hint.isEmpty()) prop.SetAttribute(kHint, record.Hint);
            if (!record.Visible) prop.SetAttribute(kChecked, QStringLiteral("0"));
        }
    }
    document.SaveToFile(fileName);
}

void TkvPropsDescrs::ImportProps(const QString& sourceClass, const QString& targetClass) {
    const int source = FindClassDescr(sourceClass);
    const TClassInfo* cls = ClassRegistry::Find(targetClass);
    if (source < 0 || !cls) return;
    int target = FindClassDescr(targetClass);
    // AddClass may grow classes_, which is why the source records are copied before any insertion.
    if (target < 0) target = AddClass(targetClass);
    // Copies: the target may be the source's own entry, whose records move as it grows.
    QMultiHash<QString, TkvPropDescrRec> byName;
    // Keyed by exact name, so matching against property names is case-sensitive, unlike the folded
    // lookups elsewhere.
    for (const TkvPropDescrRec& record : classes_[static_cast<size_t>(source)].Records) byName.insert(record.Name, record);
    // Walks the registered class's properties other than methods, so only records naming a real
    // property are copied; each goes through AddProp, which reuses a target record whose folded
    // name matches.
    for (const TPropInfo* prop : GetPropList(cls, tkAnyButMethod)) {
        for (const TkvPropDescrRec& record : byName.values(prop->Name)) {
            TkvPropDescrRec& copy = Record(target, AddProp(target, record.Name));
            copy.AlterName = record.AlterName;
            copy.Hint = record.Hint;
            copy.Visible = record.Visible;
        }
    }
}
