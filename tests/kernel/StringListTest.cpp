/*
 * Tests TStringList: sorting under each duplicate rule, case sensitivity, name=value access,
 * plain, comma and delimited text, batching of change events, the file encoding and Assign. Each
 * test builds its own lists and shares no state with the others.
 */
#include "kernel/Exceptions.h"
#include "kernel/Strings.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// A sorted list compares without case by default, so "b" equals "B". dupIgnore drops it silently,
// dupAccept inserts it after "B", and dupError throws EStringListError and leaves the list as it
// was.
TEST(StringList, SortedDuplicatesRules) {
    struct Case {
        TDuplicates dup;
        QStringList expected;
        bool throws;
    };
    const Case cases[] = {
        {TDuplicates::dupIgnore, {"a", "B", "c"}, false},
        {TDuplicates::dupAccept, {"a", "B", "b", "c"}, false},
        {TDuplicates::dupError, {"a", "B", "c"}, true},
    };
    for (const Case& c : cases) {
        TStringList list;
        list.SetSorted(true);
        list.SetDuplicates(c.dup);
        list.Add("c");
        list.Add("B");
        list.Add("a");
        if (c.throws)
            EXPECT_THROW(list.Add("b"), EStringListError);
        else
            list.Add("b");
        EXPECT_EQ(list.ToStringList(), c.expected);
    }
}

// Strings that compare equal stay in the order they were added, each keeping its object. Find
// returns true on a match.
TEST(StringList, AcceptedDuplicatesKeepOrderOfAddition) {
    TStringList list;
    list.SetSorted(true);
    list.SetDuplicates(TDuplicates::dupAccept);
    int first = 0, second = 0;
    list.AddObject("k", &first);
    list.Add("a");
    list.AddObject("K", &second);
    EXPECT_EQ(list.ToStringList(), (QStringList{"a", "k", "K"}));
    EXPECT_EQ(list.GetObject(1), &first);
    EXPECT_EQ(list.GetObject(2), &second);
    int index = -1;
    EXPECT_TRUE(list.Find("K", index));
    EXPECT_EQ(index, 1);  // the first of the equal ones
}

// Lookups ignore case until SetCaseSensitive(true), after which "ALPHA" no longer matches "Alpha".
TEST(StringList, CaseSensitivity) {
    TStringList list;
    list.SetStrings({"Alpha", "beta"});
    EXPECT_EQ(list.IndexOf("ALPHA"), 0);
    list.SetCaseSensitive(true);
    EXPECT_EQ(list.IndexOf("ALPHA"), -1);
    EXPECT_EQ(list.IndexOf("beta"), 1);
}

// A sorted list throws EStringListError for Insert and Put at a chosen position. Get with an index
// past the end throws as well.
TEST(StringList, SortedListRefusesPositionalEdits) {
    TStringList list;
    list.SetSorted(true);
    list.Add("x");
    EXPECT_THROW(list.Insert(0, "a"), EStringListError);
    EXPECT_THROW(list.Put(0, "a"), EStringListError);
    EXPECT_THROW(list.Get(5), EStringListError);
}

// The name is the text before the first '=' and the value is everything after it, so "key=x=y"
// gives "key" and "x=y". A line without '=' has an empty name and is not found by IndexOfName.
// SetValue replaces a value in place or appends "new=3", and an empty value removes the line.
// After the separator changes, ':' splits lines instead.
TEST(StringList, NameValueAccessSplitsAtFirstSeparator) {
    TStringList list;
    list.SetText("a=1\r\nkey=x=y\r\nnovalue\r\n");
    EXPECT_EQ(list.Values("KEY"), "x=y");
    EXPECT_EQ(list.Names(1), "key");
    EXPECT_EQ(list.ValueFromIndex(1), "x=y");
    EXPECT_EQ(list.Names(2), "");
    EXPECT_EQ(list.IndexOfName("novalue"), -1);
    list.SetValue("a", "2");
    list.SetValue("new", "3");
    EXPECT_EQ(list.ToStringList(), (QStringList{"a=2", "key=x=y", "novalue", "new=3"}));
    list.SetValue("a", "");
    EXPECT_EQ(list.IndexOfName("a"), -1);
    list.SetNameValueSeparator(':');
    list.Add("p:q");
    EXPECT_EQ(list.Values("p"), "q");
}

// SetText splits on LF, CR LF or a lone CR. Text joins lines with CR LF and also ends the last
// line with CR LF. An empty line between two CR LFs is kept.
TEST(StringList, TextUsesCrLfAndReadsAnyLineEnd) {
    TStringList list;
    list.SetText("one\ntwo\r\nthree\rfour");
    EXPECT_EQ(list.ToStringList(), (QStringList{"one", "two", "three", "four"}));
    EXPECT_EQ(list.Text(), "one\r\ntwo\r\nthree\r\nfour\r\n");
    list.SetText("a\r\n\r\nb");
    EXPECT_EQ(list.ToStringList(), (QStringList{"a", "", "b"}));
}

// Comma text splits at commas and at spaces outside quotes. Double quotes are removed, with ""
// standing for one quote, and a trailing comma yields an empty last item. Writing CommaText and
// reading it back gives the same lines. With ';' as delimiter, "y z" still splits at the space,
// and plain items are written back without quotes.
TEST(StringList, CommaAndDelimitedText) {
    struct Case {
        QString text;
        QStringList lines;
    };
    const Case cases[] = {
        {"a,b,c", {"a", "b", "c"}},
        {"\"a b\",c", {"a b", "c"}},
        {"\"say \"\"hi\"\"\",x", {"say \"hi\"", "x"}},
        {"a b", {"a", "b"}},
        {"a,", {"a", ""}},
    };
    for (const Case& c : cases) {
        TStringList list;
        list.SetCommaText(c.text);
        EXPECT_EQ(list.ToStringList(), c.lines) << c.text.toStdString();
        TStringList back;
        back.SetCommaText(list.CommaText());
        EXPECT_EQ(back.ToStringList(), c.lines) << list.CommaText().toStdString();
    }
    TStringList semi;
    semi.SetDelimiter(';');
    semi.SetDelimitedText("x;y z;\"w\"");
    EXPECT_EQ(semi.ToStringList(), (QStringList{"x", "y", "z", "w"}));
    EXPECT_EQ(semi.DelimitedText(), "x;y;z;w");
}

// Outside an update bracket each change fires OnChange once. Between BeginUpdate and EndUpdate,
// three edits fire nothing until EndUpdate fires a single event.
TEST(StringList, ChangeEventsFireOncePerUpdateBracket) {
    TStringList list;
    int changes = 0;
    list.OnChange = [&](TStrings*) { ++changes; };
    list.Add("a");
    EXPECT_EQ(changes, 1);
    list.BeginUpdate();
    list.Add("b");
    list.Add("c");
    list.Delete(0);
    EXPECT_EQ(changes, 1);
    list.EndUpdate();
    EXPECT_EQ(changes, 2);
}

// Saved files hold one byte per character and CR LF line ends. The six-letter first line takes 6 +
// 2 bytes and "x=1" takes 3 + 2. Loading a missing file throws EFileError. A character the file
// encoding can't hold makes SaveToFile throw EEncodingError.
TEST(StringList, FilesAreWindows1251WithCrLf) {
    QTemporaryDir dir;
    const QString path = dir.filePath("lines.txt");
    TStringList list;
    list.SetStrings({QStringLiteral("Привет"), "x=1"});
    list.SaveToFile(path);
    QFile raw(path);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    EXPECT_EQ(bytes.size(), 6 + 2 + 3 + 2);
    EXPECT_TRUE(bytes.endsWith("x=1\r\n"));
    TStringList back;
    back.LoadFromFile(path);
    EXPECT_TRUE(back.Equals(list));
    EXPECT_THROW(back.LoadFromFile(dir.filePath("missing.txt")), EFileError);
    list.Add(QStringLiteral("\u4E2D"));
    EXPECT_THROW(list.SaveToFile(path), EEncodingError);
}

// Assign replaces b's old line with a's lines and their object pointers and copies the separator,
// so Values splits "x:1" at ':'.
TEST(StringList, AssignCopiesLinesObjectsAndSeparator) {
    TStringList a;
    int obj = 0;
    a.AddObject("x:1", &obj);
    a.SetNameValueSeparator(':');
    TStringList b;
    b.Add("old");
    b.Assign(&a);
    EXPECT_EQ(b.ToStringList(), QStringList{"x:1"});
    EXPECT_EQ(b.GetObject(0), &obj);
    EXPECT_EQ(b.Values("x"), "1");
}
