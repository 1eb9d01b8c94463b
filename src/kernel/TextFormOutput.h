#pragma once

#include "kernel/TextForm.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

// Lays out the component text form, CR LF line ends, from what a stored form holds, told in
// order: objects and their ends, property names, values. A value that completes a property
// ends its line; one inside a list starts a line of its own. BinaryToText tells it what a
// binary form holds; TWriter tells it a component's properties straight away. The names and
// values it is told are the caller's to check.
class TTextFormOutput {
public:
    explicit TTextFormOutput(const TTextFormOptions& options = {}, qsizetype expectedSize = 0);

    // The text laid out so far, taken out.
    QString Take();

    // "object Name: Class", "inherited ..." or "inline ..." after the flags; " [position]" with
    // ffChildPos.
    void BeginObject(quint8 flags, qint32 position, QStringView className, QStringView name);
    void EndObject();
    // "Name = ", the value to follow.
    void BeginProperty(QStringView name);

    void Integer(qint64 value);
    void Extended(long double value);
    void Single(float value);
    void Currency(qint64 scaled);
    void Date(double value);
    // An 8-bit string's characters, each of which has a Windows-1251 byte.
    void NarrowString(QStringView text);
    void WideString(QStringView text);
    void Ident(QStringView ident);
    void Set(const QStringList& elements);
    void Binary(QByteArrayView data);
    void ListBegin();
    void ListEnd();
    void CollectionBegin();
    // An item, with its index when the stored form gives one; its properties follow.
    void ItemBegin(const qint32* index);
    void ItemEnd();
    void CollectionEnd();

private:
    enum class TLevel { Properties, List, Collection };

    void Indent();
    void NewLine();
    // A value starts a line of its own inside a list and ends the line of a property.
    template <class TLay>
    void Value(const TLay& lay) {
        BeforeValue();
        lay();
        AfterValue();
    }
    void BeforeValue();
    void AfterValue();
    void Number(qint64 value);
    // A number in general format with up to 15 digits and its suffix.
    void General(double value, char suffix);
    // " [position]" of an object or an item.
    void Position(qint32 value);
    // The line break after an object's or an item's header, and the "end" line that closes it.
    void OpenProperties();
    void CloseProperties();
    // Quoted runs and #codes of a string given as its characters' codes, literals and whether
    // each may stand inside quotes.
    template <class TCharAt>
    void String(qsizetype length, const TCharAt& at);

    const TTextFormOptions options_;
    QString out_;
    int nesting_ = 0;
    std::vector<TLevel> levels_;
};
