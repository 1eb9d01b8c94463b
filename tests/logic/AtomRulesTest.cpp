/*
 * Checks one table of texts against the free functions IsAtom and IsAtomOrQuoted and against the
 * engine's members of the same names, so all four must agree on every row. The engine is only
 * constructed, not opened.
 */
#include "logic/AtomRules.h"
#include "logic/LSEngine.h"

#include <gtest/gtest.h>

namespace {

struct AtomCase {
    const char16_t* text;
    bool atom;
    bool atomOrQuoted;
};

// In every row where atom is true, atomOrQuoted is true too. atomOrQuoted is also true for texts
// that begin and end with a backquote, including the empty pair and a lone backquote. Single
// quotes and unbalanced backquotes stay false.
const AtomCase kAtomCases[] = {
    {u"pump", true, true},
    {u"pump_2", true, true},
    {u"a1_b2", true, true},
    {u"насос", true, true},
    {u"насос_1", true, true},
    {u"xнасос", true, true},
    {u"яблоко", true, true},
    {u"Pump", false, false},
    {u"Насос", false, false},
    {u"1pump", false, false},
    {u"_pump", false, false},
    {u"pUmp", false, false},
    {u"pumР", false, false},
    {u"", false, false},
    {u"pump station", false, false},
    {u"pump-1", false, false},
    {u"ёлка", false, false},  // ё lies outside а..я in Windows-1251
    {u"pump中", false, false},
    {u"`Pump station`", false, true},
    {u"`UPPER`", false, true},
    {u"``", false, true},
    {u"`", false, true},
    {u"`open", false, false},
    {u"open`", false, false},
    {u"'quoted'", false, false},
};

TEST(AtomRules, TableOfTexts) {
    TLSEngine engine;  // the tests need no open engine
    for (const AtomCase& c : kAtomCases) {
        // The rows are UTF-16 literals, so Cyrillic and CJK texts reach the checks unchanged.
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(IsAtom(text), c.atom) << text.toStdString();
        EXPECT_EQ(IsAtomOrQuoted(text), c.atomOrQuoted) << text.toStdString();
        EXPECT_EQ(engine.IsAtom(text), c.atom) << text.toStdString();
        EXPECT_EQ(engine.IsAtomOrQuoted(text), c.atomOrQuoted) << text.toStdString();
    }
}

}  // namespace
