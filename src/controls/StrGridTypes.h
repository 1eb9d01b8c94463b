#pragma once

#include <QtGlobal>

class TTypeInfo;

// What a string grid lets the user do and which lines it draws; bit i stands for the option
// with ordinal i.
enum TGridOption {
    goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect, goEditing, goTabs, goRowSelect,
    goAlwaysShowEditor, goColSizing
};
using TGridOptions = quint32;
constexpr TGridOptions GridOptionBit(TGridOption o) { return 1u << static_cast<int>(o); }
constexpr TGridOptions kDefaultGridOptions = GridOptionBit(goFixedVertLine) | GridOptionBit(goFixedHorzLine) |
                                             GridOptionBit(goVertLine) | GridOptionBit(goHorzLine) |
                                             GridOptionBit(goRangeSelect);

// How a combo box cell editor takes text: typed or picked (csDropDown), typed into an open
// list (csSimple), or only picked (csDropDownList).
enum TComboBoxStyle { csDropDown, csSimple, csDropDownList };

namespace Types {
const TTypeInfo* GridOption();
const TTypeInfo* GridOptions();
const TTypeInfo* ComboBoxStyle();
// Handlers get the grid, the column, the cell editor and the row.
const TTypeInfo* DrawEditorEvent();
}  // namespace Types
