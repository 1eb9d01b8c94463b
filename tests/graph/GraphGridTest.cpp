/*
 * Saves a graph that holds an up-down cell editor and a string grid, then loads the file into a
 * new graph. The cell texts include a comma, CR/LF, a tab, an apostrophe, Cyrillic and CJK text
 * with a four-byte UTF-8 sequence. The loaded grid must match cell by cell and report no warnings.
 * Its column 3 must point to the reloaded editor and keep its yellow colour.
 */
#include "controls/StrGrid.h"
#include "controls/StrGridEditors.h"
#include "graph/Graph.h"
#include "graph/GraphFile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(GraphGridTest, AGridOnAGraphKeepsItsCellsAndColumnsInTheGraphFile) {
    const QString texts[] = {"Name", "a,b", "line\r\nbreak\ttab", "It's", "Ёлка", QString::fromUtf8("日本 \xF0\x9F\x98\x80")};
    TkvGE graph;
    graph.SetName("graph1");
    auto* editor = new TkvXCellUpDown(graph.Components().Container());
    editor->SetName("CellUpDn");
    auto* grid = new TkvXStrGrid(graph.Components().Container());
    grid->SetName("StrGrd");
    grid->SetRowCount(static_cast<int>(std::size(texts)));
    // Row r puts its text in column r mod ColCount, so each row holds one text and its other cells
    // stay empty.
    for (int row = 0; row < grid->RowCount(); ++row) grid->SetCell(row % grid->ColCount(), row, texts[row]);
    grid->Columns()->Items(3)->SetEditor(editor);
    grid->Columns()->Items(3)->SetColor(clYellow);

    QTemporaryDir dir;
    const QString file = dir.filePath("grid.vgr");
    SaveGraphFile(file, graph);
    TkvGE read;
    QStringList warnings;
    // The callback collects each load warning, so a failure message can show all of them.
    ASSERT_EQ(LoadGraphFile(file, read, [&](const QString& text) { warnings << text; }), gfrLoaded);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
    auto* back = dynamic_cast<TkvXStrGrid*>(read.FindObjectByName("StrGrd"));
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->RowCount(), grid->RowCount());
    for (int col = 0; col < grid->ColCount(); ++col)
        for (int row = 0; row < grid->RowCount(); ++row)
            EXPECT_EQ(back->Cell(col, row), grid->Cell(col, row)) << col << "," << row;
    // The editor link is checked against the object found by name in the loaded graph, so it must
    // resolve to the new instance.
    EXPECT_EQ(back->Columns()->Items(3)->Editor(), read.FindObjectByName("CellUpDn"));
    EXPECT_EQ(back->Columns()->Items(3)->Color(), clYellow);
}

}  // namespace
