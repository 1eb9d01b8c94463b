/*
 * Tests the string grid's stored cells and its column items. The storage tests write a grid in the
 * text form or the binary form, read it back through ThroughText or ThroughBinary and compare
 * every cell using Texts; bad entries and oversized dimensions must raise exceptions with exact
 * messages. The column tests check that each column has its item, that items move, copy and take
 * their look with the grid, and that a cell editor serves the columns of only one grid.
 * ColumnFormTest puts a named grid and a combo editor on one form so the stored references between
 * them are resolved on reading. The painting tests grab the shown grid and compare pixel colours.
 */
#include "controls/Form.h"
#include "controls/StrGrid.h"
#include "controls/StrGridEditors.h"
#include "kernel/Exceptions.h"
#include "kernel/Filer.h"
#include "kernel/RTTIPrcssrStreaming.h"

#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The grid's stored form in the binary form, read back into a fresh grid.
std::unique_ptr<TkvXStrGrid> ThroughBinary(TkvXStrGrid& grid) {
    QByteArray binary;
    // The writer fills binary, and the reader then parses it into a new grid created without an
    // owner.
    TWriter writer(binary);
    writer.WriteRootComponent(&grid);
    auto copy = std::make_unique<TkvXStrGrid>();
    TReader reader(binary);
    reader.ReadRootComponent(copy.get());
    return copy;
}

std::unique_ptr<TkvXStrGrid> ThroughText(TkvXStrGrid& grid) {
    auto copy = std::make_unique<TkvXStrGrid>();
    ComponentFromText(ComponentToText(&grid), copy.get());
    return copy;
}

QStringList Texts(const TkvXStrGrid& grid) {
    QStringList texts;
    for (int col = 0; col < grid.ColCount(); ++col)
        for (int row = 0; row < grid.RowCount(); ++row) texts << grid.Cell(col, row);
    return texts;
}

TEST(StrGridCellsTest, OnlyNonEmptyCellsAreStoredColumnByColumnAndReadBack) {
    TkvXStrGrid grid;
    grid.SetName("StrGrd");
    grid.SetCell(1, 2, "a,b");
    grid.SetCell(0, 0, "Name");
    const QString text = ComponentToText(&grid);
    // Entries are written in column order whatever order the cells were set in, each as column,
    // row and text joined by commas. Commas inside the text stay as they are, because only the
    // first two separate fields. Lines end in CR LF.
    EXPECT_TRUE(text.contains("  Cells = (\r\n    '0,0,Name'\r\n    '1,2,a,b')\r\n")) << text.toStdString();

    const auto copy = ThroughText(grid);
    EXPECT_EQ(copy->Cell(0, 0), "Name");
    EXPECT_EQ(copy->Cell(1, 2), "a,b");
    EXPECT_EQ(Texts(*copy), Texts(grid));
}

TEST(StrGridCellsTest, SpecialCharactersSurviveTheTextAndTheBinaryForm) {
    const QString texts[] = {
        "line\r\nbreak",         "lone\nfeed and \rreturn", "tab\there",  "It's \"quoted\"", "''",
        "Привет, мир",           "Ёлка №1",                 "€ 5 — ½",    "日本語",           QString::fromUtf8("emoji \xF0\x9F\x98\x80"),
        "  spaced  ",            "#13 not a code",          "a,b,,c",     QString(70, 'x'),  QString(1, QChar(1)),
    };
    TkvXStrGrid grid;
    // One row per sample, 15 rows in all; row r holds its text in column r mod 5, the default
    // column count, so every column gets several samples.
    grid.SetRowCount(static_cast<int>(std::size(texts)));
    for (int row = 0; row < grid.RowCount(); ++row) grid.SetCell(row % grid.ColCount(), row, texts[row]);
    // Each copy is checked against the samples and also against the source cell by cell, so a
    // stray cell elsewhere would show.
    for (const auto& copy : {ThroughText(grid), ThroughBinary(grid)}) {
        for (int row = 0; row < grid.RowCount(); ++row)
            EXPECT_EQ(copy->Cell(row % grid.ColCount(), row), texts[row]) << "row " << row;
        EXPECT_EQ(Texts(*copy), Texts(grid));
    }
}

TEST(StrGridCellsTest, AGridWithoutColumnsOrRowsStoresNoCells) {
    TkvXStrGrid grid;
    grid.SetRowCount(0);
    // With no rows the Cells property is left out altogether.
    EXPECT_FALSE(ComponentToText(&grid).contains("Cells"));
}

TEST(StrGridCellsTest, MalformedCellEntriesAndCellsOutsideTheGridRaise) {
    // In turn: an entry with no row, a column that is no integer, a row that is no integer, and
    // row 9, outside the grid.
    const char* entries[] = {"'0,Name'", "'x,0,Name'", "'0,y,Name'", "'0,9,outside'"};
    for (const char* entry : entries) {
        const QString text = QStringLiteral("object StrGrd: TkvXStrGrid\r\n  Cells = (\r\n    %1)\r\nend\r\n").arg(entry);
        TkvXStrGrid grid;
        EXPECT_THROW(ComponentFromText(text, &grid), Exception) << entry;
    }
    TkvXStrGrid grid;
    // Column 5 is one past the five default columns.
    EXPECT_THROW(grid.SetCell(5, 0, "x"), EListError);
    EXPECT_THROW(grid.Cell(0, -1), EListError);
}

// A grid holds what a widget can: larger dimensions, from a setter or a stored form, are
// refused with an error naming the property, and the grid stays as it was.
TEST(StrGridCellsTest, DimensionsBeyondWhatAGridHoldsAreRefused) {
    const struct {
        const char* lines;
        QString message;
    } rows[] = {
        {"RowCount = 2147483647", "Error reading StrGrd.RowCount: RowCount 2147483647 is more than a grid holds (1000000)"},
        {"ColCount = 2147483647", "Error reading StrGrd.ColCount: ColCount 2147483647 is more than a grid holds (10000)"},
        {"RowCount = 20000000", "Error reading StrGrd.RowCount: RowCount 20000000 is more than a grid holds (1000000)"},
        {"ColCount = 2000\r\n  RowCount = 10000",
         "Error reading StrGrd.RowCount: RowCount 10000 with 2000 columns is more than 10000000 cells"},
        {"RowCount = -1", "Error reading StrGrd.RowCount: RowCount cannot be negative"},
    };
    for (const auto& row : rows) {
        TkvXStrGrid grid;
        try {
            ComponentFromText(QStringLiteral("object StrGrd: TkvXStrGrid\r\n  %1\r\nend\r\n").arg(row.lines), &grid);
            ADD_FAILURE() << row.lines << " was taken";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), row.message);
        }
        // After each refusal the grid's cell count still fits within the limit.
        EXPECT_LE(qint64(grid.RowCount()) * grid.ColCount(), TkvXStrGrid::kMaxCellCount);
    }
    TkvXStrGrid grid;
    grid.SetRowCount(2000);
    // 2000 rows times 5001 columns is 10,002,000 cells, just over the 10,000,000 limit, so the
    // setter refuses and the column count stays 5.
    EXPECT_THROW(grid.SetColCount(5001), EPropertyError);
    EXPECT_EQ(grid.ColCount(), 5);
}

// A malformed cell quotes its entry with control characters escaped, so that no message shows
// the file's bytes raw, whichever window or log it reaches.
TEST(StrGridCellsTest, MessagesQuoteCellEntriesEscaped) {
    const struct {
        const char* entry;
        QString message;
    } rows[] = {
        {"#27'[31mred'#7", "Cell '\\x1b[31mred\\x07' lacks its column and row"},
        {"'x'#13#10'y,0,t'", "'x\\r\\ny' is not a valid integer value in cell 'x\\r\\ny,0,t'"},
        {"'0,'#9',t'", "'\\t' is not a valid integer value in cell '0,\\t,t'"},
    };
    for (const auto& row : rows) {
        TkvXStrGrid grid;
        try {
            ComponentFromText(
                QStringLiteral("object StrGrd: TkvXStrGrid\r\n  Cells = (\r\n    %1)\r\nend\r\n").arg(row.entry), &grid);
            ADD_FAILURE() << row.entry << " was taken";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), "Error reading StrGrd.Cells: " + row.message);
        }
    }
}

TEST(StrGridColumnsTest, ItemsFollowTheColumnCountAndMoveWithTheirColumns) {
    TkvXStrGrid grid;
    // A new grid has five columns with one item each; shrinking drops items and growing adds them
    // back.
    EXPECT_EQ(grid.Columns()->Count(), 5);
    grid.SetColCount(3);
    grid.SetColCount(5);
    EXPECT_EQ(grid.Columns()->Count(), 5);
    grid.SetColCount(2);
    EXPECT_EQ(grid.Columns()->Count(), 2);
    grid.SetColCount(3);

    TXStringColumnItem* first = grid.Columns()->Items(0);
    first->SetWidth(90);
    first->SetColor(clRed);
    grid.SetCell(0, 1, "moved");
    // Moving column 0 to 2 takes its item object, width, colour and cells with it, and the other
    // columns shift left, so column 0 now holds the old column 1's empty cell.
    grid.MoveColumn(0, 2);
    EXPECT_EQ(grid.Columns()->Items(2), first);
    EXPECT_EQ(grid.Columns()->Count(), 3);
    EXPECT_EQ(grid.ColWidth(2), 90);
    EXPECT_EQ(grid.Cell(2, 1), "moved");
    EXPECT_EQ(grid.Cell(0, 1), "");

    grid.Columns()->Add();
    EXPECT_EQ(grid.ColCount(), 4);
    grid.Columns()->Delete(0);
    EXPECT_EQ(grid.ColCount(), 3);
}

TEST(StrGridColumnsTest, CaptionIsTheCellOfRowZero) {
    TkvXStrGrid grid;
    grid.Columns()->Items(1)->SetCaption("Price");
    EXPECT_EQ(grid.Cell(1, 0), "Price");
    grid.SetCell(2, 0, "Count");
    EXPECT_EQ(grid.Columns()->Items(2)->Caption(), "Count");
}

TEST(StrGridColumnsTest, NewItemsTakeTheGridsLook) {
    TkvXStrGrid grid;
    grid.SetFixedColor(clYellow);
    grid.SetColor(clAqua);
    grid.Font()->SetName("Serif");
    grid.SetColCount(6);
    // Column 5 comes from growing to six columns. It takes the fixed colour as its header colour,
    // the grid colour, the grid font for both fonts, and width 64.
    const TXStringColumnItem* item = grid.Columns()->Items(5);
    EXPECT_EQ(item->HeaderColor(), clYellow);
    EXPECT_EQ(item->Color(), clAqua);
    EXPECT_EQ(item->Font()->Name(), "Serif");
    EXPECT_EQ(item->HeaderFont()->Name(), "Serif");
    EXPECT_EQ(item->Width(), 64);
}

// A form holding a grid whose columns carry every kind of value, and the editor they name.
class ColumnFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        form.SetName("Frm");
        grid = new TkvXStrGrid(&form);
        grid->SetName("StrGrd");
        grid->SetParent(&form);
        editor = new TkvXCellCombo(&form);
        editor->SetName("CellCmb");
    }
    TForm form;
    TkvXStrGrid* grid = nullptr;
    TkvXCellCombo* editor = nullptr;
};

TEST_F(ColumnFormTest, ColumnPropertiesRoundTripThroughTheTextForm) {
    grid->SetFixedColor(clYellow);  // items left at their defaults must not take it on reading
    grid->SetDefaultColWidth(80);
    TXStringColumnItem* item = grid->Columns()->Items(2);
    item->SetHeaderColor(clNavy);
    item->HeaderFont()->SetStyle(FontStyleBit(fsBold));
    item->SetHeaderAlignment(taCenter);
    item->SetCaption("It's");
    item->SetColor(clMoneyGreen);
    // 64 differs from the default width of 80 set above, so it must be stored.
    item->SetWidth(64);
    item->Font()->SetSize(14);
    item->SetAlignment(taRightJustify);
    item->SetEditor(editor);
    // Items 0 and 1 are set to values that match their defaults; they must still read back as set,
    // although the grid's fixed colour is yellow.
    grid->Columns()->Items(0)->SetHeaderColor(clBtnFace);
    grid->Columns()->Items(1)->SetColor(clWindow);
    const QString text = ComponentToText(&form);

    TForm copy;
    ComponentFromText(text, &copy);
    auto* read = dynamic_cast<TkvXStrGrid*>(copy.FindComponent("StrGrd"));
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->Columns()->Count(), 5);
    const TXStringColumnItem* back = read->Columns()->Items(2);
    EXPECT_EQ(back->HeaderColor(), clNavy);
    EXPECT_TRUE(back->HeaderFont()->HasStyle(fsBold));
    EXPECT_EQ(back->HeaderAlignment(), taCenter);
    EXPECT_EQ(back->Caption(), "It's");
    EXPECT_EQ(back->Color(), clMoneyGreen);
    EXPECT_EQ(back->Width(), 64);
    EXPECT_EQ(back->Font()->Size(), 14);
    EXPECT_EQ(back->Alignment(), taRightJustify);
    // The stored editor reference resolves by name to the copy's own combo, and that combo points
    // back at the read grid.
    EXPECT_EQ(back->Editor(), copy.FindComponent("CellCmb"));
    EXPECT_EQ(back->Editor()->Grid(), read);
    EXPECT_EQ(read->Columns()->Items(0)->HeaderColor(), clBtnFace);
    EXPECT_EQ(read->Columns()->Items(1)->Color(), clWindow);
    // Item 1 was given no width, so it reads back with the grid default of 80.
    EXPECT_EQ(read->Columns()->Items(1)->Width(), 80);
    EXPECT_EQ(ComponentToText(&copy), text);
}

TEST_F(ColumnFormTest, OneEditorServesColumnsOfOneGridOnly) {
    grid->Columns()->Items(1)->SetEditor(editor);
    grid->Columns()->Items(2)->SetEditor(editor);
    // The editor counts one attachment per column that holds it.
    EXPECT_EQ(editor->AttachCount(), 2);
    TkvXStrGrid other(&form);
    other.SetName("Other");
    try {
        other.Columns()->Items(1)->SetEditor(editor);
        FAIL() << "no error";
    } catch (const ECellEditorError& e) {
        EXPECT_EQ(e.Message(), "CellCmb is allready assigned to StrGrd");
    }
    // The refused assignment leaves the other grid's column with no editor.
    EXPECT_EQ(other.Columns()->Items(1)->Editor(), nullptr);
    grid->Columns()->Items(1)->SetEditor(nullptr);
    grid->SetColCount(2);  // frees the item of column 2, which lets go of the editor
    EXPECT_EQ(editor->AttachCount(), 0);
    EXPECT_EQ(editor->Grid(), nullptr);
    other.Columns()->Items(1)->SetEditor(editor);
    EXPECT_EQ(editor->Grid(), &other);
    delete editor;
    // Deleting an attached editor clears the column that held it.
    EXPECT_EQ(other.Columns()->Items(1)->Editor(), nullptr);
}

TEST_F(ColumnFormTest, ASelectedCellIsDrawnInTheHighlightColoursWhateverItsColumnSays) {
    grid->SetBounds(0, 0, 340, 140);
    grid->Columns()->Items(1)->SetColor(clRed);
    grid->Columns()->Items(2)->SetColor(clRed);
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    grid->setCurrentCell(1, 1);
    const QImage image = grid->viewport()->grab().toImage();
    // Indexes are row first: the selected cell is row 1, column 1; plain is row 1 of red column 2;
    // header is row 0, column 2, a fixed cell.
    const QRect selected = grid->visualRect(grid->model()->index(1, 1));
    const QRect plain = grid->visualRect(grid->model()->index(1, 2));
    const QRect header = grid->visualRect(grid->model()->index(0, 2));
    // The highlight wins over the red the column sets.
    EXPECT_EQ(image.pixelColor(selected.center()), grid->palette().color(QPalette::Highlight));
    EXPECT_EQ(image.pixelColor(plain.center()), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(header.center()), ResolveColor(clBtnFace));
}

TEST_F(ColumnFormTest, FixedRowsAndColumnsStayInPlaceWhileTheCellsScroll) {
    grid->SetBounds(0, 0, 340, 140);
    grid->SetRowCount(50);
    grid->SetColCount(12);
    grid->SetFixedColor(clYellow);
    grid->Columns()->Items(2)->SetHeaderColor(clNavy);
    grid->Columns()->Items(2)->SetColor(clRed);
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    grid->setCurrentCell(30, 2);
    grid->verticalScrollBar()->setValue(10);
    grid->horizontalScrollBar()->setValue(1);
    // The fixed row 0 stays drawn at the top while rowAt reports the scrolled row 10 under it.
    ASSERT_EQ(grid->rowAt(1), 10);
    const QImage image = grid->grab().toImage();
    // grab covers the whole grid including its frame, so sample points are offset by the
    // viewport's position, and clicks on the viewport take that offset off again.
    const QPoint origin = grid->viewport()->geometry().topLeft();
    const int rowHeight = grid->DefaultRowHeight();
    // Column 2 now starts where column 1 stood before the scrolling.
    const QPoint header = origin + QPoint(64 + 64 / 2, rowHeight / 2);
    // Column 0 is fixed and stays at x 0 to 64 although the view scrolled by one column.
    const QPoint fixedCol = origin + QPoint(64 / 2, 3 * rowHeight + rowHeight / 2);
    const QPoint plain = origin + QPoint(64 + 64 / 2, 3 * rowHeight + rowHeight / 2);
    EXPECT_EQ(image.pixelColor(header), QColor(Qt::darkBlue));
    EXPECT_EQ(image.pixelColor(fixedCol), QColor(Qt::yellow));
    EXPECT_EQ(image.pixelColor(plain), QColor(Qt::red));
    // A press on the fixed row meets its fixed cell, which is never selected.
    EXPECT_EQ(grid->indexAt(header - origin), grid->model()->index(0, 2));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, header - origin);
    EXPECT_EQ(grid->currentRow(), 30);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, plain - origin);
    // The fourth row slot shows row 13: slot 0 is row 10 under the fixed row, so slots 1 to 3 hold
    // rows 11 to 13.
    EXPECT_EQ(grid->currentRow(), 13);
    EXPECT_EQ(grid->currentColumn(), 2);
}

TEST_F(ColumnFormTest, CopiedColumnsTakeTheEditorOfTheSameNameOnlyWhileDesigned) {
    grid->Columns()->Items(1)->SetEditor(editor);
    grid->Columns()->Items(1)->SetColor(clLime);
    grid->Columns()->Items(1)->SetCaption("Kind");
    TForm other;
    auto* copyEditor = new TkvXCellCombo(&other);
    copyEditor->SetName("CellCmb");
    auto* copy = new TkvXStrGrid(&other);
    copy->SetParent(&other);
    // Copying columns carries colours and captions, the caption into row 0, but outside design
    // mode no editor.
    copy->SetColumns(grid->Columns());
    EXPECT_EQ(copy->Columns()->Items(1)->Color(), clLime);
    EXPECT_EQ(copy->Columns()->Items(1)->Caption(), "Kind");
    EXPECT_EQ(copy->Cell(1, 0), "Kind");
    EXPECT_EQ(copy->Columns()->Items(1)->Editor(), nullptr);

    copy->SetDesigning(true);
    copy->SetColumns(grid->Columns());
    // While designing, the copy picks up the editor named CellCmb on its own form, and the source
    // grid keeps its own editor.
    EXPECT_EQ(copy->Columns()->Items(1)->Editor(), copyEditor);
    EXPECT_EQ(grid->Columns()->Items(1)->Editor(), editor);
}

TEST_F(ColumnFormTest, CellEditorsKeepTheirOwnPropertiesInTheTextForm) {
    editor->SetStyle(csDropDownList);
    editor->SetDefaultText("none");
    editor->Items()->SetStrings({"one", "two"});
    auto* upDown = new TkvXCellUpDown(&form);
    upDown->SetName("CellUpDn");
    upDown->SetMin(-5);
    upDown->SetMax(500);
    upDown->SetIncrement(5);
    auto* edit = new TkvXCellEdit(&form);
    edit->SetName("CellEdt");
    edit->SetHasElipsis(true);
    edit->SetElipsisCaption("Pick");
    TForm copy;
    ComponentFromText(ComponentToText(&form), &copy);
    auto* combo = dynamic_cast<TkvXCellCombo*>(copy.FindComponent("CellCmb"));
    auto* readUpDown = dynamic_cast<TkvXCellUpDown*>(copy.FindComponent("CellUpDn"));
    auto* readEdit = dynamic_cast<TkvXCellEdit*>(copy.FindComponent("CellEdt"));
    ASSERT_TRUE(combo && readUpDown && readEdit);
    EXPECT_EQ(combo->Style(), csDropDownList);
    EXPECT_EQ(combo->DefaultText(), "none");
    EXPECT_EQ(combo->Items()->ToStringList(), (QStringList{"one", "two"}));
    EXPECT_EQ(readUpDown->Min(), -5);
    EXPECT_EQ(readUpDown->Max(), 500);
    EXPECT_EQ(readUpDown->Increment(), 5);
    EXPECT_TRUE(readEdit->HasElipsis());
    EXPECT_EQ(readEdit->ElipsisCaption(), "Pick");
    // A loaded editor has its hidden control ready on its owner.
    ASSERT_NE(readEdit->Control(), nullptr);
    EXPECT_FALSE(readEdit->Control()->isVisible());
    // The control is parented to the form that owns the editor.
    EXPECT_EQ(readEdit->Control()->parentWidget(), &copy);
}

}  // namespace
