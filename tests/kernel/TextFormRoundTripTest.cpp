/*
 * Checks that the text form of stored objects converts to the binary form and back without change,
 * and that a corpus of fixture texts uses every binary value type. TValueTypeCollector walks a
 * binary form with TReader and records each value type it meets. The corpus test converts each
 * fixture both ways and collects the types of all fixtures. A second test writes a UTF-8 string
 * directly with TWriter and checks how the text form shows it.
 */
#include "kernel/TextForm.h"
#include "PersistenceSamples.h"
#include "TestPaths.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <set>

namespace {

// Collects the value types a binary form uses, walking objects, lists and collections.
class TValueTypeCollector {
public:
    // The whole walk runs inside the constructor, so Types is complete as soon as the object
    // exists.
    explicit TValueTypeCollector(const QByteArray& binary) : reader_(binary) {
        reader_.ReadSignature();
        Object();
    }
    const std::set<int>& Types() const { return types_; }

private:
    // Follows the layout of a stored object. An optional flags byte comes first, followed by a
    // child-position value when ffChildPos is set. Then come the class and object names, property
    // name/value pairs up to a list end, and child objects up to a second list end.
    void Object() {
        // The && makes ReadByte run only when the peeked byte has its high nibble all ones;
        // otherwise nothing is consumed and the class name is read next.
        if ((reader_.PeekByte() & 0xF0) == 0xF0 && (reader_.ReadByte() & ffChildPos)) Value();
        reader_.ReadStr();
        reader_.ReadStr();
        while (!reader_.EndOfList()) {
            reader_.ReadStr();
            Value();
        }
        reader_.ReadListEnd();
        while (!reader_.EndOfList()) Object();
        reader_.ReadListEnd();
    }

    // A list is recorded and its items are walked recursively. A collection is recorded, then each
    // item is read: an optional leading value that isn't a list, followed by a list of name/value
    // pairs. Any other value is recorded and skipped.
    void Value() {
        const TValueType type = reader_.NextValue();
        types_.insert(static_cast<int>(type));
        if (type == TValueType::vaList) {
            reader_.ReadListBegin();
            while (!reader_.EndOfList()) Value();
            reader_.ReadListEnd();
        } else if (type == TValueType::vaCollection) {
            // NextValue only peeks, so ReadValue is needed to consume the collection marker
            // itself.
            reader_.ReadValue();
            while (!reader_.EndOfList()) {
                if (reader_.NextValue() != TValueType::vaList) Value();
                reader_.ReadListBegin();
                while (!reader_.EndOfList()) {
                    reader_.ReadStr();
                    Value();
                }
                reader_.ReadListEnd();
            }
            reader_.ReadListEnd();
        } else {
            reader_.SkipValue();
        }
    }

    TReader reader_;
    std::set<int> types_;
};

// Passing an empty name yields the fixture directory itself, as the corpus test does.
QString FixturePath(const QString& name) {
    return FixturesDir() + QStringLiteral("/textform/") + name;
}

// A failed round trip leaves both texts on disk for a diff.
QString KeepArtifacts(const QString& name, const QString& expected, const QString& actual) {
    const QString dir = TestArtifactsDir() + QStringLiteral("/textform");
    QDir().mkpath(dir);
    for (const auto& [suffix, text] : {std::pair{QStringLiteral(".expected"), expected}, {QStringLiteral(".actual"), actual}}) {
        QFile file(dir + QLatin1Char('/') + name + suffix);
        if (file.open(QIODevice::WriteOnly)) file.write(text.toUtf8());
    }
    // Returns a brace pattern naming both files, for use in the failure message.
    return dir + QLatin1Char('/') + name + QStringLiteral(".{expected,actual}");
}

// Each fixture must come back unchanged from text to binary to text, and the regenerated text must
// produce the same binary again. A conversion exception marks that fixture as failed and moves on,
// so the remaining fixtures still run.
TEST(TextFormRoundTrip, CorpusReadsBackIdenticallyAndCoversEveryValueType) {
    // Sorting by name keeps the fixture order, and so the order of failures, the same on every
    // run.
    const QStringList names = QDir(FixturePath({})).entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(names.isEmpty());
    std::set<int> covered;
    for (const QString& name : names) {
        QFile file(FixturePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        // Fixtures are kept as UTF-8 with LF; the text form ends lines with CR LF.
        const QString text = QString::fromUtf8(file.readAll()).replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        QByteArray binary;
        QString back;
        try {
            binary = TextToBinary(text);
            back = BinaryToText(binary);
        } catch (const Exception& e) {
            ADD_FAILURE() << name.toStdString() << ": " << e.Message().toStdString();
            continue;
        }
        // gtest evaluates the streamed message only when the check fails, so artifact files are
        // written only for mismatches.
        EXPECT_EQ(back, text) << name.toStdString() << ": texts kept in " << KeepArtifacts(name, text, back).toStdString();
        EXPECT_EQ(TextToBinary(back), binary) << name.toStdString() << ": the binary form is stable";
        const auto types = TValueTypeCollector(binary).Types();
        covered.insert(types.begin(), types.end());
    }
    // Every value type but the UTF-8 string, which the text form reads back as a 16-bit string.
    for (int type = 0; type < static_cast<int>(TValueType::vaUTF8String); ++type)
        EXPECT_TRUE(covered.count(type)) << "value type " << type << " is not in the corpus";
}

// A UTF-8 string value comes back as ordinary text. Characters may appear as # codes outside the
// quotes, and converting that text back and forth again reproduces it exactly.
TEST(TextFormRoundTrip, Utf8StringsReadBackAsTheSameText) {
    QByteArray binary;
    TWriter writer(binary);
    writer.WriteSignature();
    writer.WriteStr(QStringLiteral("TSample"));
    // Empty object name, so the text form shows only the class on the object line.
    writer.WriteStr(QString());
    writer.WritePropName(QStringLiteral("Text"));
    writer.WriteUTF8String(QStringLiteral("Ёлка"));
    // The first list end closes the property list and the second closes the empty list of
    // children.
    writer.WriteListEnd();
    writer.WriteListEnd();
    const QString text = BinaryToText(binary);
    EXPECT_EQ(text, QStringLiteral("object TSample\r\n  Text = #1025'лка'\r\nend\r\n"));
    EXPECT_EQ(BinaryToText(TextToBinary(text)), text);
}

}  // namespace
