/*
 * Turns 16-bit short cuts into text and back. Both directions use one table of named keys and one
 * list of modifier prefixes. OfferedShortCuts builds its texts through ShortCutToText, so the
 * value list always spells short cuts the way the converter does.
 */
#include "props/ShortCutText.h"

#include <QHash>

#include <utility>
#include <vector>

namespace {

constexpr int vkBack = 0x08, vkInsert = 0x2D, vkDelete = 0x2E, vkF1 = 0x70;

const std::vector<std::pair<int, QString>>& KeyNames() {
    // Built once, on the first call. A digit or letter key's code is its character code, so 'A' is
    // code 65 and is named "A".
    static const std::vector<std::pair<int, QString>> names = [] {
        std::vector<std::pair<int, QString>> list{
            {vkBack, QStringLiteral("BkSp")}, {0x09, QStringLiteral("Tab")},     {0x0D, QStringLiteral("Enter")},
            {0x1B, QStringLiteral("Esc")},    {0x20, QStringLiteral("Space")},   {0x21, QStringLiteral("PgUp")},
            {0x22, QStringLiteral("PgDn")},   {0x23, QStringLiteral("End")},     {0x24, QStringLiteral("Home")},
            {0x25, QStringLiteral("Left")},   {0x26, QStringLiteral("Up")},      {0x27, QStringLiteral("Right")},
            {0x28, QStringLiteral("Down")},   {vkInsert, QStringLiteral("Ins")}, {vkDelete, QStringLiteral("Del")}};
        for (int c = '0'; c <= '9'; ++c) list.emplace_back(c, QString(QChar(c)));
        for (int c = 'A'; c <= 'Z'; ++c) list.emplace_back(c, QString(QChar(c)));
        // F keys have consecutive codes starting at vkF1; f = 0 gives "F1".
        for (int f = 0; f < 12; ++f) list.emplace_back(vkF1 + f, QStringLiteral("F%1").arg(f + 1));
        return list;
    }();
    return names;
}

// This order fixes the order of the prefixes in a text: scCtrl | scShift | 'A' reads
// "Shift+Ctrl+A".
const std::vector<std::pair<TShortCut, QString>>& Modifiers() {
    static const std::vector<std::pair<TShortCut, QString>> mods{
        {scShift, QStringLiteral("Shift+")}, {scCtrl, QStringLiteral("Ctrl+")}, {scAlt, QStringLiteral("Alt+")}};
    return mods;
}

}  // namespace

QString ShortCutToText(TShortCut shortCut) {
    // Only the low byte is looked up; bits other than Shift, Ctrl and Alt are dropped. A key with
    // no name, such as 0 or a bare modifier, gives an empty text.
    const int key = shortCut & 0xFF;
    for (const auto& [code, name] : KeyNames()) {
        if (code != key) continue;
        QString text;
        for (const auto& [bit, prefix] : Modifiers())
            if (shortCut & bit) text += prefix;
        return text + name;
    }
    return {};
}

bool TextToShortCut(const QString& text, TShortCut& shortCut) {
    QString rest = text;
    TShortCut mods = 0;
    // Passes repeat until one strips nothing, so prefixes are taken in any order. For
    // "Ctrl+Shift+A", the first pass strips Ctrl and the second strips Shift.
    for (bool found = true; found;) {
        found = false;
        for (const auto& [bit, prefix] : Modifiers()) {
            // A prefix that is all of the remaining text stays. For example, "Ctrl+" stays whole,
            // fails the name lookup and returns false.
            if (rest.startsWith(prefix, Qt::CaseInsensitive) && rest.size() > prefix.size()) {
                mods |= bit;
                rest = rest.mid(prefix.size());
                found = true;
            }
        }
    }
    for (const auto& [code, name] : KeyNames()) {
        // `shortCut` is written only on a match and is left as it was on failure.
        if (rest.compare(name, Qt::CaseInsensitive) == 0) {
            shortCut = static_cast<TShortCut>(mods | code);
            return true;
        }
    }
    return false;
}

const QStringList& OfferedShortCuts() {
    static const QStringList list = [] {
        std::vector<TShortCut> cuts;
        // The order is: Ctrl with letters, Ctrl+Alt with letters, then F1 to F12 with no modifier,
        // Ctrl, Shift and Shift+Ctrl. Ins and Del follow with no modifier, Shift and Ctrl, then
        // the two Alt backspace keys: 26 + 26 + 48 + 6 + 2 = 108.
        for (int c = 'A'; c <= 'Z'; ++c) cuts.push_back(static_cast<TShortCut>(scCtrl | c));
        for (int c = 'A'; c <= 'Z'; ++c) cuts.push_back(static_cast<TShortCut>(scCtrl | scAlt | c));
        for (TShortCut mods : {TShortCut(0), scCtrl, scShift, TShortCut(scShift | scCtrl)})
            for (int f = 0; f < 12; ++f) cuts.push_back(static_cast<TShortCut>(mods | (vkF1 + f)));
        for (int key : {vkInsert, vkDelete})
            for (TShortCut mods : {TShortCut(0), scShift, scCtrl}) cuts.push_back(static_cast<TShortCut>(mods | key));
        cuts.push_back(static_cast<TShortCut>(scAlt | vkBack));
        cuts.push_back(static_cast<TShortCut>(scShift | scAlt | vkBack));
        QStringList texts;
        for (TShortCut cut : cuts) texts.append(ShortCutToText(cut));
        return texts;
    }();
    return list;
}
