#pragma once

#include "logic/LSIConsole.h"

#include <QObject>
#include <QString>

#include <functional>

class QComboBox;
class QTextCharFormat;
class TControl;
class TPanel;
class TkvRichEdit;
class TkvTabSet;

// The logic server interface's page of the main window: the console that shows what the engine
// and the bridge print, the query box under it with its history, the answer box beside it and
// the tab switch between the graph editor and this page. Both pages live in the right dock.
class TLSIConsolePage : public QObject, public TLSIConsole {
public:
    enum TPage { pgGE, pgLSI };

    // The console keeps this many lines; the oldest go first.
    static constexpr int kMaxLines = 10000;
    // A line shows at most this many characters followed by kCutMarker, so that laying out and
    // adding to a line costs a bounded amount of work however long the program's output runs.
    static constexpr int kMaxShownLineLength = 2000;
    // Of a line shown cut, this many characters are kept for copying.
    static constexpr int kMaxKeptLineLength = 1 << 20;
    static inline const QString kCutMarker = QStringLiteral(" \u2026");
    static constexpr int kAnswerWidth = 88;
    static constexpr int kQueryGap = 18;

    // Builds the page's controls, owned by `owner`, inside `dock`, where `graphView` is the
    // graph editor's page (none: the dock holds nothing else).
    TPanel* Build(TControl* owner, TControl* dock, TControl* graphView);

    TkvRichEdit* RchEdt_LSI = nullptr;
    QComboBox* CmbBx_LSIQuery = nullptr;
    QComboBox* CmbBx_LSIAnswer = nullptr;
    TkvTabSet* TbSt_ToolsRight = nullptr;
    TPanel* Pnl_LSI = nullptr;
    TPanel* Pnl_LSIQuery = nullptr;
    TPanel* Pnl_ToolsRight = nullptr;

    // ---- TLSIConsole
    void WriteLine(const QString& text, TColor color) override;
    void WriteOutput(const QString& text) override;
    void WriteOutputChar(QChar ch) override;
    void ArmFirstOutput() override { firstOutput_ = true; }
    bool HasHistoryItem(const QString& goal) const override;
    void InsertHistoryItem(const QString& goal) override;

    void Clear();
    // The console's lines as plain text, as they are shown.
    QStringList Lines() const;
    // The whole text of a line, also of one shown cut (up to kMaxKeptLineLength characters).
    QString LineText(int index) const;
    // Puts the selected text on the clipboard, each line shown cut with its whole text.
    void CopySelection() const;

    TPage Page() const { return page_; }
    // Shows a page. The console page scrolls to the end and, when `focus`, takes the focus
    // into the query box.
    void ShowPage(TPage page, bool focus = true);

    // Runs the text typed into the query box, without one final full stop, with the echo flag
    // set meanwhile; only when the page may run goals (OnCanQuery) and the text is not blank.
    void RunQueryBox();
    bool Echoing() const { return echo_; }

    // Runs a goal in call mode (all solutions).
    std::function<void(const QString&)> OnQuery;
    // Whether a goal may run now (a graph is open and current).
    std::function<bool()> OnCanQuery;
    // Whether the focus may go to the query box (not while the application starts).
    std::function<bool()> OnCanFocus;
    // A line the echo also gives to the message window (while the graph editor shows).
    std::function<void(const QString&)> OnEcho;
    // The page switched.
    std::function<void(TPage)> OnPageChanged;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PlaceQueryBoxes();
    // One of the two combo boxes of the strip, or its line edit.
    bool IsQueryStripBox(const QObject* object) const;
    // Appends program output at the end of the console in light blue.
    void AppendOutput(QString text);
    // Adds text of one line to the end of the last line; what is beyond kMaxShownLineLength is
    // only kept.
    void AppendToLastLine(const QString& text, const QTextCharFormat& format);
    // The console's font size over every character already written.
    void ApplyFontSize();
    void ScrollToEndIfShown();

    TControl* graphView_ = nullptr;
    TPage page_ = pgGE;
    bool firstOutput_ = false;
    bool lineEnded_ = false;  // program output ended its last line with a line break
    bool lastWasCR_ = false;
    bool echo_ = false;
};
