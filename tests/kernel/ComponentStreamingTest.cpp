/*
 * Tests reading and writing components in binary and text forms. A sample holding every stored
 * kind of value survives text and binary, and the text written directly equals the text converted
 * from binary. Events are stored by handler name, and references to other roots go through the
 * registered finders. Bad property values either stop the read with a message naming the object
 * and property, or become warnings through OnError. Truncated or altered binary must never crash
 * the reader. ProcessorStreamingTest then drives TkvRTTIPrcssr: pasting into an attached
 * container, renaming through its SetName event, the design option, file and text loading and its
 * buffer, and its error event.
 */
#include "kernel/ComponentFinder.h"
#include "kernel/Filer.h"
#include "kernel/RTTIPrcssr.h"
#include "kernel/RTTIPrcssrStreaming.h"
#include "kernel/TextForm.h"
#include "PersistenceSamples.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

class ComponentStreamingTest : public ::testing::Test {
protected:
    // The sample classes are registered once for the whole suite so readers can create them from
    // class names.
    static void SetUpTestSuite() { RegisterPersistenceSamples(); }

    static TStreamSample* Sample(TComponent* owner, const QString& name) {
        // The owner holds the new sample and frees it, so callers never delete what this returns.
        auto* s = new TStreamSample(owner);
        s->SetName(name);
        return s;
    }
};

// A value of every kind, a child with a reference and a reference to a sub-component.
void FillEveryKind(TStreamSample& source) {
    source.SetName(QStringLiteral("Source"));
    // -70000 does not fit in 16 bits and Big below does not fit in 32 bits, so the round trip
    // covers the wider integer sizes.
    source.Count = -70000;
    source.Color = 0x123456;
    source.Cursor = -7;
    source.Align = saLeft;
    source.Flag = true;
    source.Options = 1u << soWide;
    source.Letter = 0xC0;  // Cyrillic А in Windows-1251
    source.WideLetter = 0x20AC;
    source.Big = -5000000000LL;
    source.Ratio = 1.0 / 3.0;
    source.Scale = 0.1f;
    source.Price = 12.3456;
    source.When = 45000.5;
    // The caption mixes a line break, apostrophes and characters outside Latin-1, so the text
    // writer must quote and encode each of them.
    source.Caption = QStringLiteral("Line one\r\nIt's 'quoted' — №5");
    // The last character lies outside the basic plane and is held in QString as a surrogate pair.
    source.WideCaption = QStringLiteral("Ёлка ü 😀");
    source.Data = 42;
    source.Id = QStringLiteral("7");
    // The blob includes a zero byte and high bytes, so it cannot be handled as a plain C string.
    source.Blob = QByteArray("\x00\x01\xFE\xFF", 4);
    source.Font()->SetSize(14);
    source.Font()->SetStyle(FontStyleBit(fsBold) | FontStyleBit(fsItalic));
    source.Font()->SetBackColor(0x00FF00);
    source.Inner()->Depth = 9;
    source.Lines()->SetStrings({QStringLiteral("a"), QString(), QStringLiteral("Привет")});
    static_cast<TSampleItem*>(source.Items()->Add())->Caption = QStringLiteral("x");
    static_cast<TSampleItem*>(source.Items()->Add())->Value = -1;
    auto* child = new TStreamSample(&source);
    child->SetName(QStringLiteral("Child"));
    // The child refers to the source's inner sub-component and the source refers to the child.
    // Both references can only be set once the whole tree has been read.
    child->Link = source.Inner();
    source.Link = child;
}

TEST_F(ComponentStreamingTest, EveryStoredValueSurvivesBinaryAndText) {
    TStreamSample source;
    FillEveryKind(source);

    // Text -> binary -> component, the way stored graphs are read.
    TStreamSample* read = static_cast<TStreamSample*>(ComponentFromText(ComponentToText(&source)));
    std::unique_ptr<TStreamSample> owned(read);
    ASSERT_EQ(read->ClassName(), QStringLiteral("TStreamSample"));
    EXPECT_EQ(read->Name(), QStringLiteral("Source"));
    EXPECT_EQ(read->Count, source.Count);
    EXPECT_EQ(read->Color, source.Color);
    EXPECT_EQ(read->Cursor, source.Cursor);
    EXPECT_EQ(read->Align, source.Align);
    EXPECT_EQ(read->Flag, source.Flag);
    EXPECT_EQ(read->Options, source.Options);
    EXPECT_EQ(read->Letter, source.Letter);
    EXPECT_EQ(read->WideLetter, source.WideLetter);
    EXPECT_EQ(read->Big, source.Big);
    EXPECT_DOUBLE_EQ(read->Ratio, source.Ratio);
    // Scale is compared as float because 0.1f is not exact, and its widened double would not equal
    // 0.1.
    EXPECT_FLOAT_EQ(static_cast<float>(read->Scale), 0.1f);
    EXPECT_DOUBLE_EQ(read->Price, source.Price);
    EXPECT_DOUBLE_EQ(read->When, source.When);
    EXPECT_EQ(read->Caption, source.Caption);
    EXPECT_EQ(read->WideCaption, source.WideCaption);
    EXPECT_EQ(read->Data, QVariant(42));
    EXPECT_EQ(read->Id, source.Id);
    EXPECT_EQ(read->Blob, source.Blob);
    EXPECT_EQ(read->Font()->Size(), 14);
    EXPECT_EQ(read->Font()->Style(), source.Font()->Style());
    EXPECT_EQ(read->Font()->BackColor(), 0x00FF00);
    EXPECT_EQ(read->Inner()->Depth, 9);
    EXPECT_TRUE(read->Lines()->Equals(*source.Lines()));
    ASSERT_EQ(read->Items()->Count(), 2);
    EXPECT_EQ(static_cast<TSampleItem*>(read->Items()->Items(0))->Caption, QStringLiteral("x"));
    EXPECT_EQ(static_cast<TSampleItem*>(read->Items()->Items(1))->Value, -1);
    ASSERT_EQ(read->ComponentCount(), 2);  // the inner sub-component and the child
    auto* readChild = dynamic_cast<TStreamSample*>(read->FindComponent(QStringLiteral("Child")));
    ASSERT_NE(readChild, nullptr);
    EXPECT_EQ(read->Link, readChild);
    EXPECT_EQ(readChild->Link, read->Inner());
    // Loaded is expected to run exactly once for each component after the read completes.
    EXPECT_EQ(read->LoadedCount, 1);
    EXPECT_EQ(readChild->LoadedCount, 1);
    // Neither the loading nor the reading state may remain set after the read.
    EXPECT_FALSE(read->HasState(csLoading) || read->HasState(csReading));

    // The binary written from the read component reads back to the same text.
    EXPECT_EQ(ComponentToText(read), ComponentToText(&source));
}

// ComponentToText writes the text form straight away: the text that BinaryToText makes of
// the binary form of the same component, whatever the values.
TEST_F(ComponentStreamingTest, TheTextWrittenDirectlyIsTheTextOfTheBinaryForm) {
    // Each variation starts from FillEveryKind and changes only what its name says.
    const std::pair<const char*, std::function<void(TStreamSample&)>> variations[] = {
        {"every kind", [](TStreamSample&) {}},
        {"long 8-bit and 16-bit strings",
         [](TStreamSample& s) {
             // 300 plain characters followed by a control character, a tab and non-Latin letters
             // test long strings and mixed escaping in one value.
             s.Caption = QString(300, QLatin1Char('x')) + QStringLiteral("'\x01\t№ ") + QString(70, QChar(0x0416));
             s.WideCaption = QStringLiteral("Ü ☺ ") + QString(80, QLatin1Char('w')) + QStringLiteral("\x1F😀");
         }},
        {"empty strings and long binary data",
         [](TStreamSample& s) {
             s.Caption = QStringLiteral("");
             s.Lines()->SetStrings({QString(), QString()});
             // 70 bytes of the same value test binary data longer than a short run.
             s.Blob = QByteArray(70, '\xAB');
         }},
        {"a handler", [](TStreamSample& s) {
             s.PublishMethod(QStringLiteral("DoClick"), [](const QVariantList&) { return QVariant(); });
             s.OnClick = s.MethodByName(QStringLiteral("DoClick"));
         }},
        {"no variant", [](TStreamSample& s) { s.Data = QVariant(); }},
        {"a null variant", [](TStreamSample& s) { s.Data = QVariant::fromValue(nullptr); }},
        {"a true variant", [](TStreamSample& s) { s.Data = true; }},
        {"a 64-bit variant", [](TStreamSample& s) { s.Data = -5000000000LL; }},
        {"a float variant", [](TStreamSample& s) { s.Data = 2.5e-7; }},
        {"a string variant", [](TStreamSample& s) { s.Data = QStringLiteral("Ёж 😀"); }},
        {"a bytes variant", [](TStreamSample& s) { s.Data = QByteArray(40, 'b'); }},
        {"a date variant",
         [](TStreamSample& s) { s.Data = QDateTime(QDate(2024, 2, 29), QTime(13, 14, 15), Qt::UTC); }},
    };
    for (const auto& [name, vary] : variations) {
        SCOPED_TRACE(name);
        TStreamSample source;
        FillEveryKind(source);
        vary(source);
        QByteArray binary;
        // TWriter fills the byte array with the binary form, and BinaryToText converts that; the
        // two texts must match exactly.
        TWriter(binary).WriteRootComponent(&source);
        EXPECT_EQ(ComponentToText(&source).toStdString(), BinaryToText(binary).toStdString());
    }
}

TEST_F(ComponentStreamingTest, EventsAreStoredByHandlerName) {
    TStreamSample root;
    root.SetName(QStringLiteral("Root"));
    int clicks = 0;
    // The published method counts its calls, and MethodByName binds OnClick to it by name.
    root.PublishMethod(QStringLiteral("DoClick"), [&clicks](const QVariantList&) { return ++clicks; });
    root.OnClick = root.MethodByName(QStringLiteral("DoClick"));
    const QString text = ComponentToText(&root);
    // The event is written as the name of the published method, not as its code.
    EXPECT_TRUE(text.contains(QStringLiteral("  OnClick = DoClick\r\n")));

    TStreamSample target;
    target.PublishMethod(QStringLiteral("DoClick"), [&clicks](const QVariantList&) { return clicks += 10; });
    // The read binds OnClick to target's own DoClick, so calling it adds 10 rather than 1.
    ComponentFromText(text, &target);
    target.OnClick();
    EXPECT_EQ(clicks, 10);

    TStreamSample withoutHandler;
    // A target that publishes no DoClick cannot bind the stored name, and the read fails.
    EXPECT_THROW(ComponentFromText(text, &withoutHandler), EReadError);
}

TEST_F(ComponentStreamingTest, ReferencesToOtherRootsGoThroughTheFinders) {
    TStreamSample other;
    other.SetName(QStringLiteral("Other"));
    TStreamSample* target = Sample(&other, QStringLiteral("Target"));
    TStreamSample holder;
    holder.Link = target;
    const QString text = ComponentToText(&holder);
    // The target belongs to another root, so the reference is written as root name, dot, component
    // name.
    EXPECT_TRUE(text.contains(QStringLiteral("  Link = Other.Target\r\n"))) << text.toStdString();

    // The finder answers only the root name Other; Target is then looked up inside that root.
    TkvComponentFinder finder([&other](const TkvComponentFinder&, const QString& name) -> TComponent* {
        return name == QStringLiteral("Other") ? &other : nullptr;
    });
    RegisterFinder(&finder);
    TStreamSample read;
    ComponentFromText(text, &read);
    UnregisterFinder(&finder);
    EXPECT_EQ(read.Link, target);

    // Nothing answers the name after the finder is unregistered, and the message uses the class
    // name because this sample has no name.
    TStreamSample unresolved;
    try {
        ComponentFromText(text, &unresolved);
        FAIL() << "no error";
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Error reading TStreamSample.Link: Component Other.Target not found"));
    }
}

struct ReadErrorCase {
    const char* name;
    QString line;
    QString message;
};

TEST_F(ComponentStreamingTest, PropertyErrorsNameTheObjectAndStopOrAreSkipped) {
    const ReadErrorCase cases[] = {
        {"unknown property", QStringLiteral("Bogus = 1"), QStringLiteral("Error reading S.Bogus: Property Bogus does not exist")},
        {"unknown enumeration value", QStringLiteral("Align = saMiddle"),
         QStringLiteral("Error reading S.Align: Invalid property value")},
        {"unknown colour", QStringLiteral("Color = clNoSuchColour"),
         QStringLiteral("Error reading S.Color: Invalid property value")},
        {"wrong value type", QStringLiteral("Count = 'ten'"), QStringLiteral("Error reading S.Count: Invalid property value")},
        {"out of range", QStringLiteral("Font.Charset = 300"), QStringLiteral("Error reading S.Font.Charset: Invalid property value")},
        {"unknown set element", QStringLiteral("Options = [soHuge]"),
         QStringLiteral("Error reading S.Options: Invalid property value")},
        {"collection into a string", QStringLiteral("Caption = <>"),
         QStringLiteral("Error reading S.Caption: Invalid property value")},
    };
    for (const ReadErrorCase& c : cases) {
        // Every bad line is followed by Count = 5, so the lenient read can show that reading goes
        // on past the skipped value.
        const QString text = QStringLiteral("object S: TStreamSample\r\n  ") + c.line +
                             QStringLiteral("\r\n  Count = 5\r\nend\r\n");
        TStreamSample strict;
        try {
            ComponentFromText(text, &strict);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Message(), c.message) << c.name;
        }
        // A failed read must not leave the component in the loading state.
        EXPECT_FALSE(strict.HasState(csLoading)) << c.name;

        QStringList warnings;
        TStreamSample lenient;
        TReader reader(TextToBinary(text));
        // Returning true from OnError skips the bad value and continues, and the warning text
        // matches the message of the strict exception.
        reader.OnError = [&warnings](TReader&, const QString& message) {
            warnings.append(message);
            return true;
        };
        reader.ReadRootComponent(&lenient);
        EXPECT_EQ(warnings, QStringList{c.message}) << c.name;
        EXPECT_EQ(lenient.Count, 5) << c.name << ": reading goes on after a skipped value";
    }
}

TEST_F(ComponentStreamingTest, UnknownClassEndsTheRead) {
    TStreamSample root;
    EXPECT_THROW(ComponentFromText(QStringLiteral("object R: TStreamSample\r\n  object X: TNoSuchClass\r\n  end\r\nend"),
                                   &root),
                 EReadError);
    // An unknown class at the root fails the same way when no component is given to read into.
    EXPECT_THROW(ComponentFromText(QStringLiteral("object X: TNoSuchClass\r\nend")), EReadError);
}

TEST_F(ComponentStreamingTest, MalformedBinaryNeverCrashesTheReader) {
    TStreamSample source;
    source.SetName(QStringLiteral("S"));
    source.Caption = QStringLiteral("text");
    source.Lines()->Add(QStringLiteral("line"));
    source.Items()->Add();
    Sample(&source, QStringLiteral("Kid"))->Link = &source;
    const QByteArray binary = TextToBinary(ComponentToText(&source));
    // Every proper prefix, including the empty one, must throw EReadError rather than read past
    // the end.
    for (qsizetype n = 0; n < binary.size(); ++n) {
        TStreamSample target;
        TReader reader(binary.left(n));
        EXPECT_THROW(reader.ReadRootComponent(&target), EReadError) << "prefix of " << n << " bytes";
    }
    QByteArray flipped = binary;
    for (qsizetype i = 4; i < flipped.size(); ++i) {
        // Each byte from offset 4 onward is flipped in turn. Any Exception is accepted here; only
        // a crash or a throw of some other type fails the test.
        flipped[i] = static_cast<char>(flipped[i] ^ 0x5A);
        TStreamSample target;
        TReader reader(flipped);
        try {
            reader.ReadRootComponent(&target);
        } catch (const Exception&) {
        }
        // The byte is restored so that each trial differs from the valid binary in exactly one
        // place.
        flipped[i] = binary[i];
    }
}

// ---- the processor ----

class ProcessorStreamingTest : public ComponentStreamingTest {
protected:
    void SetUp() override {
        // Each test gets a fresh container named Container, attached to the processor.
        container_ = std::make_unique<TComponent>();
        container_->SetName(QStringLiteral("Container"));
        processor_.Attach(container_.get());
    }

    // Two components of the container where the second refers to the first.
    QByteArray CopiedPair() {
        TComponent source;
        TStreamSample* a = Sample(&source, QStringLiteral("A"));
        TStreamSample* b = Sample(&source, QStringLiteral("B"));
        a->Count = 1;
        b->Link = a;
        TkvRTTIPrcssr writer;
        writer.Attach(&source);
        QByteArray bytes;
        // The writing processor is attached to the source, and only the selected pair is written.
        // The source and its components are freed on return, leaving just the bytes.
        WriteComponents(writer, {a, b}, bytes);
        return bytes;
    }

    std::unique_ptr<TComponent> container_;
    TkvRTTIPrcssr processor_;
};

TEST_F(ProcessorStreamingTest, PastingOverAnExistingNameReplacesIt) {
    TStreamSample* oldA = Sample(container_.get(), QStringLiteral("A"));
    oldA->Count = 99;
    std::vector<TComponent*> list;
    // The container already holds an A with Count 99; the pasted A replaces it, so the container
    // still has two components.
    processor_.ReadComponents(CopiedPair(), list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(container_->ComponentCount(), 2);
    auto* a = dynamic_cast<TStreamSample*>(container_->FindComponent(QStringLiteral("A")));
    auto* b = dynamic_cast<TStreamSample*>(container_->FindComponent(QStringLiteral("B")));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->Count, 1);
    EXPECT_EQ(list[0], a);
    // B's link resolves to the pasted A, not the one that was replaced.
    EXPECT_EQ(b->Link, a);
}

TEST_F(ProcessorStreamingTest, PastingWithARenamingHandlerMakesReferencesFollow) {
    Sample(container_.get(), QStringLiteral("A"))->Count = 99;
    std::vector<QStringList> calls;
    // The handler gets the proposed name as its third argument. An empty QVariant keeps the name
    // and a string renames the component, so free names stay and taken ones gain _copy.
    processor_.OnReader_SetName.Code = [this](const QVariantList& args) -> QVariant {
        const QString name = args.at(2).toString();
        if (processor_.NameIsFree(name)) return {};
        return name + QStringLiteral("_copy");
    };
    std::vector<TComponent*> list;
    processor_.ReadComponents(CopiedPair(), list);
    ASSERT_EQ(list.size(), 2u);
    auto* oldA = dynamic_cast<TStreamSample*>(container_->FindComponent(QStringLiteral("A")));
    auto* newA = dynamic_cast<TStreamSample*>(container_->FindComponent(QStringLiteral("A_copy")));
    auto* b = dynamic_cast<TStreamSample*>(container_->FindComponent(QStringLiteral("B")));
    ASSERT_TRUE(oldA && newA && b);
    EXPECT_EQ(oldA->Count, 99);
    EXPECT_EQ(newA->Count, 1);
    // B's reference follows the rename to A_copy, while the old A keeps its own value.
    EXPECT_EQ(b->Link, newA);
}

TEST_F(ProcessorStreamingTest, DesignOptionMarksReadComponents) {
    // rpoDesignOnRead marks each component read as designing; the container it reads into stays
    // unmarked.
    processor_.SetOptions(rpoDesignOnRead);
    std::vector<TComponent*> list;
    processor_.ReadComponents(CopiedPair(), list);
    ASSERT_EQ(list.size(), 2u);
    for (TComponent* c : list) EXPECT_TRUE(c->HasState(csDesigning)) << c->Name().toStdString();
    EXPECT_FALSE(container_->HasState(csDesigning));
}

TEST_F(ProcessorStreamingTest, FilesInBothFormsAndTheBufferLifecycle) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Before any write or read there is nothing to read from the buffer, so the result is nullptr.
    EXPECT_EQ(processor_.ReadFromBuffer(), nullptr);  // never created

    TStreamSample source;
    source.SetName(QStringLiteral("Saved"));
    source.Caption = QStringLiteral("Привет");
    processor_.Attach(&source);
    // With the source attached, the processor saves it once in binary and once as text.
    processor_.SaveToFile(dir.filePath(QStringLiteral("s.bin")));
    processor_.SaveToTextFile(dir.filePath(QStringLiteral("s.txt")));
    QFile textFile(dir.filePath(QStringLiteral("s.txt")));
    ASSERT_TRUE(textFile.open(QIODevice::ReadOnly));
    const QByteArray saved = textFile.readAll();
    EXPECT_TRUE(saved.startsWith("object Saved: TStreamSample\r\n")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("\r\n  Caption = '\xCF\xF0\xE8\xE2\xE5\xF2'\r\n")) << "Windows-1251 letters";

    for (const QString& name : {QStringLiteral("s.bin"), QStringLiteral("s.txt")}) {
        TStreamSample target;
        processor_.Attach(&target);
        // The .bin file goes through LoadFromFile and the .txt file through LoadFromTextFile. Each
        // fills the attached target and returns it.
        const TComponent* read = name.endsWith(QStringLiteral(".bin"))
                                     ? processor_.LoadFromFile(dir.filePath(name))
                                     : processor_.LoadFromTextFile(dir.filePath(name));
        EXPECT_EQ(read, &target);
        EXPECT_EQ(target.Caption, QStringLiteral("Привет")) << name.toStdString();
        // The buffer is empty again after each load.
        EXPECT_TRUE(processor_.Buffer().data().isEmpty());
    }
    // The processor is detached before the load, and a file that does not exist throws EFileError.
    processor_.Attach(nullptr);
    EXPECT_THROW(processor_.LoadFromFile(dir.filePath(QStringLiteral("missing.bin"))), EFileError);
}

TEST_F(ProcessorStreamingTest, LoadFromTextAttachesANewComponentAndEmptiesTheBuffer) {
    TkvRTTIPrcssr processor;
    // With no component attached, LoadFromText creates one and attaches it, and the caller owns
    // the result.
    std::unique_ptr<TComponent> read(processor.LoadFromText(QStringLiteral("object N: TStreamSample\r\n  Count = 3\r\nend")));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(processor.Component(), read.get());
    EXPECT_EQ(processor.GetOrdPropValue(QStringLiteral("Count")), 3);
    EXPECT_TRUE(processor.Buffer().data().isEmpty());

    // A property with no value after the equals sign is a parse error of the text, and the buffer
    // is emptied even on this failure.
    EXPECT_THROW(processor.LoadFromText(QStringLiteral("object N: TStreamSample\r\n  Count = \r\nend")), EParserError);
    EXPECT_TRUE(processor.Buffer().data().isEmpty());
    // Detaching before the unique_ptr frees the component leaves the processor with no pointer to
    // it.
    processor.Attach(nullptr);
}

TEST_F(ProcessorStreamingTest, AComponentThatCannotBeMadeEndsTheReadAfterOneAttempt) {
    // The attempt counter is static, so it is reset before each test that relies on it.
    TFailingSample::Attempts = 0;
    try {
        processor_.LoadFromText(QStringLiteral("object Container: TComponent\r\n  object F: TFailingSample\r\n  end\r\nend"));
        ADD_FAILURE() << "no error";
    } catch (const EComponentError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("The sample cannot be made"));
    }
    // The read makes exactly one attempt to create the sample with no retry, and adds nothing to
    // the container.
    EXPECT_EQ(TFailingSample::Attempts, 1);
    EXPECT_EQ(container_->ComponentCount(), 0);
}

TEST_F(ProcessorStreamingTest, ErrorEventTurnsReaderErrorsIntoWarnings) {
    QStringList warnings;
    // The handler receives the message as its second argument, and returning true makes the error
    // a warning.
    processor_.OnReader_Error.Code = [&warnings](const QVariantList& args) -> QVariant {
        warnings.append(args.at(1).toString());
        return true;
    };
    TStreamSample target;
    processor_.Attach(&target);
    processor_.LoadFromText(QStringLiteral("object T: TStreamSample\r\n  Nope = 1\r\n  Count = 2\r\nend"));
    EXPECT_EQ(warnings, QStringList{QStringLiteral("Error reading T.Nope: Property Nope does not exist")});
    // Count is still read after the skipped Nope line.
    EXPECT_EQ(target.Count, 2);
}

}  // namespace
