/*
 * Implements line lists in two layers. TStrings builds every operation (name=value lookup, text
 * and delimited forms, moves, assignment, streaming) on a few virtual primitives: Count, Get,
 * Insert, Delete, Clear and the object accessors. TStringList supplies those primitives over a
 * vector of text/object items and adds binary search, sorting and duplicate rules. Changes are
 * reported through Changing and Changed. BeginUpdate/EndUpdate keep a nesting counter: OnChanging
 * fires whenever the counter is at most one, and OnChange fires only when the counter is zero, so
 * a batch ends with one OnChange at the outermost EndUpdate.
 */
#include "kernel/Strings.h"

#include "kernel/ClassInfo.h"
#include "kernel/Encoding.h"
#include "kernel/Exceptions.h"
#include "kernel/Filer.h"
#include "kernel/WholeFile.h"

#include <algorithm>

namespace {
// Every index failure raises EStringListError, with the bad index in the message.
[[noreturn]] void IndexError(int index) {
    throw EStringListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}
}  // namespace

// The base replaces a line by deleting it and inserting it again, passing the old object along so
// it survives. The update bracket makes the two steps end in a single OnChange.
void TStrings::Put(int index, const QString& s) {
    void* object = GetObject(index);
    BeginUpdate();
    Delete(index);
    InsertObject(index, s, object);
    EndUpdate();
}

void* TStrings::GetObject(int) const { return nullptr; }
void TStrings::PutObject(int, void*) {}

int TStrings::Add(const QString& s) {
    const int index = Count();
    Insert(index, s);
    return index;
}

int TStrings::AddObject(const QString& s, void* object) {
    const int index = Add(s);
    PutObject(index, object);
    return index;
}

void TStrings::InsertObject(int index, const QString& s, void* object) {
    Insert(index, s);
    PutObject(index, object);
}

void TStrings::AddStrings(const TStrings& other) {
    BeginUpdate();
    // Objects are copied as bare pointers; both lists then refer to the same objects.
    for (int i = 0; i < other.Count(); ++i) AddObject(other.Get(i), other.GetObject(i));
    EndUpdate();
}

int TStrings::IndexOf(const QString& s) const {
    for (int i = 0; i < Count(); ++i)
        if (CompareStrings(Get(i), s) == 0) return i;
    return -1;
}

int TStrings::IndexOfName(const QString& name) const {
    for (int i = 0; i < Count(); ++i) {
        const QString line = Get(i);
        const qsizetype p = line.indexOf(nameValueSeparator_);
        // Only the part before the first separator is compared, so "a=b=c" has the name "a" and
        // the value "b=c".
        if (p >= 0 && CompareStrings(line.left(p), name) == 0) return i;
    }
    return -1;
}

int TStrings::IndexOfObject(const void* object) const {
    for (int i = 0; i < Count(); ++i)
        if (GetObject(i) == object) return i;
    return -1;
}

void TStrings::Exchange(int a, int b) {
    BeginUpdate();
    const QString sa = Get(a);
    void* oa = GetObject(a);
    // Strings and objects go through Put and PutObject separately, so this works on any subclass
    // that supplies those.
    Put(a, Get(b));
    PutObject(a, GetObject(b));
    Put(b, sa);
    PutObject(b, oa);
    EndUpdate();
}

void TStrings::Move(int from, int to) {
    if (from == to) return;
    BeginUpdate();
    const QString s = Get(from);
    void* object = GetObject(from);
    Delete(from);
    // The object is taken before Delete so it survives the move. `to` indexes the list after the
    // removal.
    InsertObject(to, s, object);
    EndUpdate();
}

QString TStrings::Names(int index) const {
    const QString line = Get(index);
    const qsizetype p = line.indexOf(nameValueSeparator_);
    return p >= 0 ? line.left(p) : QString();
}

QString TStrings::Values(const QString& name) const {
    const int i = IndexOfName(name);
    return i >= 0 ? ValueFromIndex(i) : QString();
}

void TStrings::SetValue(const QString& name, const QString& value) {
    const int i = IndexOfName(name);
    // An empty value removes the name's line, or does nothing when the name is absent; a value is
    // never stored empty.
    if (value.isEmpty()) {
        if (i >= 0) Delete(i);
        return;
    }
    // Example: SetValue("a", "1") on ["a=0"] replaces the line with "a=1"; on an empty list it
    // appends "a=1".
    const QString line = name + nameValueSeparator_ + value;
    if (i >= 0)
        Put(i, line);
    else
        Add(line);
}

QString TStrings::ValueFromIndex(int index) const {
    const QString line = Get(index);
    const qsizetype p = line.indexOf(nameValueSeparator_);
    return p >= 0 ? line.mid(p + 1) : QString();
}

QString TStrings::Text() const {
    QString out;
    for (int i = 0; i < Count(); ++i) {
        out += Get(i);
        // Every line, the last one included, gets CR LF; an empty list gives an empty string.
        out += QLatin1String("\r\n");
    }
    return out;
}

void TStrings::SetText(const QString& text) {
    BeginUpdate();
    Clear();
    qsizetype start = 0;
    const qsizetype n = text.size();
    // The loop stops when start reaches the end, so a trailing line break adds no empty line and
    // empty text gives no lines.
    while (start < n) {
        qsizetype end = start;
        while (end < n && text[end] != QLatin1Char('\r') && text[end] != QLatin1Char('\n')) ++end;
        Add(text.mid(start, end - start));
        // At most one CR and then one LF end a line. "a\r\rb" gives "a", "" and "b", since a
        // second CR starts a new line.
        if (end < n && text[end] == QLatin1Char('\r')) ++end;
        if (end < n && text[end] == QLatin1Char('\n')) ++end;
        start = end;
    }
    EndUpdate();
}

QString TStrings::QuotedItem(const QString& s) const {
    const bool needsQuotes = s.isEmpty() || std::any_of(s.begin(), s.end(), [&](QChar c) {
        // Blanks and control characters, the delimiter and the quote all force quoting; an empty
        // item is quoted too, so it reads back.
        return c.unicode() <= u' ' || c == delimiter_ || c == quoteChar_;
    });
    if (!needsQuotes) return s;
    QString doubled = s;
    // Example with quote '"': he"llo becomes "he""llo".
    doubled.replace(quoteChar_, QString(2, quoteChar_));
    return quoteChar_ + doubled + quoteChar_;
}

QString TStrings::DelimitedText() const {
    if (Count() == 1 && Get(0).isEmpty()) return QString(2, quoteChar_);
    QStringList parts;
    for (int i = 0; i < Count(); ++i) parts.append(QuotedItem(Get(i)));
    return parts.join(delimiter_);
}

void TStrings::SetDelimitedText(const QString& text) {
    BeginUpdate();
    Clear();
    qsizetype i = 0;
    const qsizetype n = text.size();
    const auto skipBlanks = [&] {
        while (i < n && text[i].unicode() <= u' ') ++i;
    };
    skipBlanks();
    while (i < n) {
        QString item;
        // In a quoted item a doubled quote stands for one quote. An unclosed quote reads on to the
        // end of the text.
        if (text[i] == quoteChar_) {
            ++i;
            while (i < n) {
                if (text[i] == quoteChar_) {
                    if (i + 1 < n && text[i + 1] == quoteChar_) {
                        item += quoteChar_;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text[i++];
            }
        } else {
            while (i < n && text[i].unicode() > u' ' && text[i] != delimiter_) item += text[i++];
        }
        Add(item);
        skipBlanks();
        if (i < n && text[i] == delimiter_) {
            ++i;
            skipBlanks();
            // A delimiter followed only by blanks adds a final empty item: "a, b," gives "a", "b"
            // and "".
            if (i == n) Add(QString());
        }
    }
    EndUpdate();
}

QString TStrings::CommaText() const {
    // A copy is formatted so this list's own delimiter and quote stay untouched while comma and
    // double quote are used.
    TStringList copy;
    copy.Assign(this);
    copy.SetDelimiter(QLatin1Char(','));
    copy.SetQuoteChar(QLatin1Char('"'));
    return copy.DelimitedText();
}

void TStrings::SetCommaText(const QString& text) {
    // The list's own delimiter and quote are switched to comma and double quote for parsing, then
    // restored.
    const QChar d = delimiter_, q = quoteChar_;
    delimiter_ = QLatin1Char(',');
    quoteChar_ = QLatin1Char('"');
    SetDelimitedText(text);
    delimiter_ = d;
    quoteChar_ = q;
}

QStringList TStrings::ToStringList() const {
    QStringList out;
    out.reserve(Count());
    for (int i = 0; i < Count(); ++i) out.append(Get(i));
    return out;
}

void TStrings::SetStrings(const QStringList& lines) {
    BeginUpdate();
    Clear();
    for (const QString& line : lines) Add(line);
    EndUpdate();
}

void TStrings::LoadFromFile(const QString& fileName) { SetText(FromWin1251(ReadWholeFile(fileName))); }

void TStrings::SaveToFile(const QString& fileName) const { WriteWholeFile(fileName, ToWin1251(Text())); }

void TStrings::BeginUpdate() {
    // Only the outermost BeginUpdate reaches SetUpdateState, which calls Changing.
    if (updateCount_++ == 0) SetUpdateState(true);
}

void TStrings::EndUpdate() {
    // Unmatched EndUpdate calls are ignored; the counter never drops below zero.
    if (updateCount_ > 0 && --updateCount_ == 0) SetUpdateState(false);
}

void TStrings::SetUpdateState(bool updating) {
    if (updating)
        Changing();
    else
        Changed();
}

void TStrings::Changing() {
    // The threshold is one because BeginUpdate increments the counter before calling this.
    if (updateCount_ <= 1 && OnChanging) OnChanging(this);
}

void TStrings::Changed() {
    if (updateCount_ == 0 && OnChange) OnChange(this);
}

int TStrings::CompareStrings(const QString& a, const QString& b) const {
    return QString::compare(a, b, Qt::CaseInsensitive);
}

void TStrings::Assign(const TPersistent* source) {
    if (const auto* other = dynamic_cast<const TStrings*>(source)) {
        // Assigning a list to itself is skipped, since Clear would first empty the source.
        if (other == this) return;
        BeginUpdate();
        Clear();
        // The separator, delimiter and quote come over with the lines and objects. Sorting and
        // duplicate settings of a TStringList do not.
        nameValueSeparator_ = other->nameValueSeparator_;
        delimiter_ = other->delimiter_;
        quoteChar_ = other->quoteChar_;
        AddStrings(*other);
        EndUpdate();
        return;
    }
    TPersistent::Assign(source);
}

void TStrings::DefineProperties(TFiler& filer) {
    // Reading clears the list first, so a stored list replaces the lines rather than adding to
    // them.
    const auto read = [this](TReader& reader) {
        reader.ReadListBegin();
        BeginUpdate();
        Clear();
        while (!reader.EndOfList()) Add(reader.ReadString());
        EndUpdate();
        reader.ReadListEnd();
    };
    const auto write = [this](TWriter& writer) {
        writer.WriteListBegin();
        for (int i = 0; i < Count(); ++i) writer.WriteString(Get(i));
        writer.WriteListEnd();
    };
    filer.DefineProperty(QStringLiteral("Strings"), read, write, Count() > 0);
}

bool TStrings::Equals(const TStrings& other) const {
    if (Count() != other.Count()) return false;
    for (int i = 0; i < Count(); ++i)
        if (Get(i) != other.Get(i)) return false;
    return true;
}

// TStringList

void TStringList::CheckIndex(int index) const {
    if (index < 0 || index >= Count()) IndexError(index);
}

QString TStringList::Get(int index) const {
    CheckIndex(index);
    return items_[static_cast<size_t>(index)].text;
}

void TStringList::Put(int index, const QString& s) {
    // Replacing text could break the sort order, so a sorted list refuses it.
    if (sorted_) throw EStringListError(QStringLiteral("Operation not allowed on sorted list"));
    CheckIndex(index);
    Changing();
    items_[static_cast<size_t>(index)].text = s;
    Changed();
}

void* TStringList::GetObject(int index) const {
    CheckIndex(index);
    return items_[static_cast<size_t>(index)].object;
}

void TStringList::PutObject(int index, void* object) {
    CheckIndex(index);
    Changing();
    items_[static_cast<size_t>(index)].object = object;
    Changed();
}

int TStringList::Add(const QString& s) {
    if (!sorted_) {
        const int index = Count();
        InsertItem(index, s, nullptr);
        return index;
    }
    int index = 0;
    if (Find(s, index)) {
        switch (duplicates_) {
        case TDuplicates::dupIgnore: return index;
        case TDuplicates::dupError:
            throw EStringListError(QStringLiteral("String list does not allow duplicates"));
        case TDuplicates::dupAccept:
            // Equal strings keep their order of addition.
            while (index < Count() && CompareStrings(items_[static_cast<size_t>(index)].text, s) == 0) ++index;
            break;
        }
    }
    InsertItem(index, s, nullptr);
    return index;
}

void TStringList::Insert(int index, const QString& s) {
    if (sorted_) throw EStringListError(QStringLiteral("Operation not allowed on sorted list"));
    // Count() itself is allowed and appends.
    if (index < 0 || index > Count()) IndexError(index);
    InsertItem(index, s, nullptr);
}

void TStringList::InsertItem(int index, const QString& s, void* object) {
    Changing();
    // No bounds check here; Add and Insert have already settled the index.
    items_.insert(items_.begin() + index, Item{s, object});
    Changed();
}

void TStringList::Delete(int index) {
    CheckIndex(index);
    Changing();
    items_.erase(items_.begin() + index);
    Changed();
}

void TStringList::Clear() {
    // Clearing an empty list sends no notification.
    if (items_.empty()) return;
    Changing();
    items_.clear();
    Changed();
}

void TStringList::Exchange(int a, int b) {
    CheckIndex(a);
    CheckIndex(b);
    Changing();
    // Items are swapped whole, text and object, without Put, so this works on a sorted list where
    // Put would throw.
    std::swap(items_[static_cast<size_t>(a)], items_[static_cast<size_t>(b)]);
    Changed();
}

int TStringList::IndexOf(const QString& s) const {
    if (!sorted_) return TStrings::IndexOf(s);
    int index = 0;
    return Find(s, index) ? index : -1;
}

bool TStringList::Find(const QString& s, int& index) const {
    int lo = 0, hi = Count() - 1;
    bool found = false;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const int c = CompareStrings(items_[static_cast<size_t>(mid)].text, s);
        if (c < 0) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
            if (c == 0) {
                found = true;
                // Without dupAccept the search stops at this match, so lo becomes its index. With
                // dupAccept it keeps narrowing left, ending at the first of the equal strings.
                if (duplicates_ != TDuplicates::dupAccept) lo = mid;
            }
        }
    }
    // When nothing matches, lo is the insertion point: searching "b" in ["a","c"] ends with lo 1.
    index = lo;
    return found;
}

void TStringList::Sort() {
    CustomSort([](const TStringList& list, int a, int b) {
        return list.CompareStrings(list.items_[static_cast<size_t>(a)].text, list.items_[static_cast<size_t>(b)].text);
    });
}

void TStringList::CustomSort(const std::function<int(const TStringList&, int, int)>& compare) {
    Changing();
    std::vector<int> order(items_.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    // An index order is sorted instead of the items, because compare reads items_ by original
    // index and items_ must stay unchanged until the rebuild. stable_sort keeps equal strings in
    // their old order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return compare(*this, a, b) < 0; });
    std::vector<Item> sortedItems;
    sortedItems.reserve(items_.size());
    for (int i : order) sortedItems.push_back(std::move(items_[static_cast<size_t>(i)]));
    items_ = std::move(sortedItems);
    Changed();
}

void TStringList::SetSorted(bool sorted) {
    if (sorted == sorted_) return;
    // The list is sorted before the flag is set, so Add and Find never see an unsorted list marked
    // sorted.
    if (sorted) Sort();
    sorted_ = sorted;
}

void TStringList::SetCaseSensitive(bool cs) {
    if (cs == caseSensitive_) return;
    caseSensitive_ = cs;
    // The order depends on letter-case handling, so a sorted list is sorted again under the new
    // comparison.
    if (sorted_) Sort();
}

int TStringList::CompareStrings(const QString& a, const QString& b) const {
    return QString::compare(a, b, caseSensitive_ ? Qt::CaseSensitive : Qt::CaseInsensitive);
}

void RegisterStringsClasses() {
    // Each class is registered under its name together with its base class.
    RegisterClass<TStrings, TPersistent>(QStringLiteral("TStrings"));
    RegisterClass<TStringList, TStrings>(QStringLiteral("TStringList"));
}
