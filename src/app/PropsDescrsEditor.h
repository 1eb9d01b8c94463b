#pragma once

#include <QDialog>

#include <exception>
#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class TkvPropsDescrs;
class TkvXStrGrid;

// "Properties Descriptors Editor": edits the descriptors the inspector uses, class by class. The
// grid lists the selected class's properties with their alternative names and visibility; the
// memo under it holds the hint of the current row's property. Changes last until the
// descriptors are read again, unless saved.
class TFrm_CPNEdt : public QDialog {
public:
    explicit TFrm_CPNEdt(TkvPropsDescrs& descriptors, QWidget* parent = nullptr);

    QLineEdit* Edt_Class = nullptr;
    QListWidget* LstBx_Classes = nullptr;
    TkvXStrGrid* Grid = nullptr;
    QLabel* Lbl_Count = nullptr;
    QPlainTextEdit* Mm_Hint = nullptr;
    QPushButton* Btn_Add = nullptr;
    QPushButton* Btn_Import = nullptr;
    QPushButton* Btn_Save = nullptr;
    QPushButton* Btn_Close = nullptr;

    // Shows an error of the form's actions.
    std::function<void(const std::exception& error)> OnError;
    // Where Save writes the descriptors; Save is hidden without it.
    std::function<QString()> SaveFileName;

    // Adds the registered class `name` (an entry when it has none) and selects it.
    void AddClass(const QString& name);
    void SelectClass(const QString& name);
    QString SelectedClass() const;
    // Asks for a class entry to import from and imports into the selected class.
    void ImportIntoSelected();
    void Save();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillClasses();
    void FillGrid();
    void CellEdited(int row, int col);
    void RowEntered(int row);
    void HintEdited();
    int SelectedEntry(bool create);
    void Guarded(const std::function<void()>& action);

    TkvPropsDescrs& descriptors_;
    bool filling_ = false;
};
