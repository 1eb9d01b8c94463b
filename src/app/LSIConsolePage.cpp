/*
 * Builds the right dock's console page and writes to its console. Build stacks the tab strip and
 * the query strip at the dock's bottom over the console panel. It installs event filters so
 * resizes re-place the query boxes, font changes re-apply the size, the copy key copies whole cut
 * lines, and Enter in either strip box runs the query box. WriteLine adds a whole coloured line.
 * WriteOutput streams program text into the last line, carrying lineEnded_ and lastWasCR_ from
 * call to call. A line longer than kMaxShownLineLength shows cut with a marker, while a TCutLine
 * on its text block keeps the longer text for LineText and CopySelection.
 */
#include "app/LSIConsolePage.h"

#include "app/LayoutPanel.h"
#include "app/MainWindowLook.h"
#include "controls/KvTabSet.h"
#include "controls/RichEdit.h"
#include "kernel/Colors.h"
#include "kernel/Font.h"

#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <utility>

namespace {

// Build stacks both strips from the dock's bottom: in a dock 400 high the tabs sit at y 378, the
// query strip at y 354, and the console fills 0 to 354.
constexpr int kStripHeight = 24;
constexpr int kTabsHeight = 22;

QComboBox* AddComboBox(QWidget* parent, const QString& name) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    // NoInsert keeps typed text out of the list, so history grows only through InsertHistoryItem.
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

QTextCharFormat ColorFormat(TColor color) {
    QTextCharFormat format;
    format.setForeground(ResolveColor(color));
    return format;
}

// The whole text of a line that is shown cut; it goes with its line when the console drops it.
struct TCutLine : QTextBlockUserData {
    explicit TCutLine(QString text) : whole(std::move(text)) {}
    QString whole;

    void Append(QStringView text) {
        // Takes only what still fits under kMaxKeptLineLength (1048576): with 1048570 kept,
        // appending 10 characters keeps 6, and a full line adds nothing.
        whole += text.left(std::max<qsizetype>(0, TLSIConsolePage::kMaxKeptLineLength - whole.size()));
    }
};

// Unchecked cast: the block's user data is taken to be a TCutLine, the only kind this page
// attaches; null when the line is not cut.
TCutLine* CutLineOf(const QTextBlock& block) { return static_cast<TCutLine*>(block.userData()); }

// The whole text of a line: what is kept of one shown cut, else the text shown.
QString WholeText(const QTextBlock& block) {
    const TCutLine* cut = CutLineOf(block);
    return cut ? cut->whole : block.text();
}

}  // namespace

TPanel* TLSIConsolePage::Build(TControl* owner, TControl* dock, TControl* graphView) {
    graphView_ = graphView;
    const QRect room = dock->ClientRect();
    Pnl_ToolsRight = AddLayoutPanel(owner, dock, QStringLiteral("Pnl_ToolsRight"),
                              {0, room.height() - kTabsHeight, room.width(), kTabsHeight}, alBottom);
    Pnl_LSIQuery = AddLayoutPanel(owner, dock, QStringLiteral("Pnl_LSIQuery"),
                            {0, room.height() - kTabsHeight - kStripHeight, room.width(), kStripHeight}, alBottom);
    Pnl_LSI = AddLayoutPanel(owner, dock, QStringLiteral("Pnl_LSI"),
                       {0, 0, room.width(), room.height() - kTabsHeight - kStripHeight}, alClient);

    RchEdt_LSI = new TkvRichEdit(owner);
    RchEdt_LSI->SetName(QStringLiteral("RchEdt_LSI"));
    RchEdt_LSI->SetAlign(alClient);
    RchEdt_LSI->SetParent(Pnl_LSI);
    RchEdt_LSI->SetReadOnly(true);
    RchEdt_LSI->SetColor(clBlack);
    RchEdt_LSI->SetParentFont(false);
    RchEdt_LSI->Font()->SetName(QStringLiteral("Courier New"));
    RchEdt_LSI->Font()->SetSize(10);
    RchEdt_LSI->Font()->SetStyle(FontStyleBit(fsBold));
    RchEdt_LSI->Font()->SetColor(kLSILime);
    // Past kMaxLines the document drops its first blocks, and with them the TCutLine data it owns.
    RchEdt_LSI->document()->setMaximumBlockCount(kMaxLines);
    // Filtered for font changes and the copy key.
    RchEdt_LSI->installEventFilter(this);

    CmbBx_LSIQuery = AddComboBox(Pnl_LSIQuery->Widget(), QStringLiteral("CmbBx_LSIQuery"));
    CmbBx_LSIAnswer = AddComboBox(Pnl_LSIQuery->Widget(), QStringLiteral("CmbBx_LSIAnswer"));
    // A focused combo box hands its keys to its line edit without the event filters seeing them.
    for (QComboBox* box : {CmbBx_LSIQuery, CmbBx_LSIAnswer}) {
        box->installEventFilter(this);
        box->lineEdit()->installEventFilter(this);
    }
    // Filtered so that its resize re-places the two boxes.
    Pnl_LSIQuery->Widget()->installEventFilter(this);
    PlaceQueryBoxes();

    TbSt_ToolsRight = AddToolsTabSet(owner, Pnl_ToolsRight, QStringLiteral("TbSt_ToolsRight"), QStringLiteral("GE\nLSI"),
                                     QStringLiteral("Graph Editor\\Logic Server Interface (listener)"),
                                     {0, 0, room.width(), kTabsHeight}, alClient);
    // The tab index is taken as a TPage directly, so tab 0 must be the graph editor and tab 1 this
    // page.
    connect(TbSt_ToolsRight, &QTabBar::currentChanged, this, [this](int index) { ShowPage(TPage(index)); });
    Pnl_LSI->SetVisible(false);
    return Pnl_LSI;
}

void TLSIConsolePage::PlaceQueryBoxes() {
    const int width = Pnl_LSIQuery->Widget()->width();
    const int height = Pnl_LSIQuery->Widget()->height();
    // With a strip 300 wide the answer box spans x 211 to 299 and the query box is 193 wide; at
    // 107 or narrower the query box width clamps to 0.
    const int answerLeft = width - 1 - kAnswerWidth;
    CmbBx_LSIAnswer->setGeometry(answerLeft, 0, kAnswerWidth, height);
    CmbBx_LSIQuery->setGeometry(0, 0, qMax(0, answerLeft - kQueryGap), height);
}

bool TLSIConsolePage::IsQueryStripBox(const QObject* object) const {
    for (const QComboBox* box : {CmbBx_LSIQuery, CmbBx_LSIAnswer})
        if (object == box || object == box->lineEdit()) return true;
    return false;
}

bool TLSIConsolePage::eventFilter(QObject* watched, QEvent* event) {
    // The null checks let events arrive before Build has made the strip's controls;
    // IsQueryStripBox dereferences both boxes.
    if (Pnl_LSIQuery && watched == Pnl_LSIQuery->Widget() && event->type() == QEvent::Resize) {
        PlaceQueryBoxes();
    } else if (watched == RchEdt_LSI && event->type() == QEvent::FontChange) {
        ApplyFontSize();
    } else if (watched == RchEdt_LSI && event->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        // Eating the key stops the editor's own copy, so a cut line goes out whole, not as shown
        // with its marker.
        CopySelection();
        return true;
    } else if (event->type() == QEvent::KeyPress && CmbBx_LSIQuery && IsQueryStripBox(watched)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Return and Enter are consumed whichever of the box or its line edit receives them;
            // other keys pass on.
            RunQueryBox();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// ---- writing

void TLSIConsolePage::WriteLine(const QString& text, TColor color) {
    const bool cut = text.size() > kMaxShownLineLength;
    // A 2500-character text shows its first 2000 characters plus the marker, while the block keeps
    // all 2500.
    RchEdt_LSI->AddLine(cut ? text.left(kMaxShownLineLength) + kCutMarker : text);
    // The last block, whatever its number: a full console drops its first line meanwhile.
    QTextBlock block = RchEdt_LSI->document()->lastBlock();
    if (cut) block.setUserData(new TCutLine(text.left(kMaxKeptLineLength)));
    QTextCursor cursor(block);
    // block.length() counts the block's separator, hence the -1; only colour and size are merged
    // over the line.
    cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
    QTextCharFormat format = ColorFormat(color);
    format.setFontPointSize(RchEdt_LSI->Font()->Size());
    cursor.mergeCharFormat(format);
    // Output that follows continues this line rather than opening a new one, and a pending CR no
    // longer swallows a leading LF.
    lineEnded_ = false;
    lastWasCR_ = false;
    ScrollToEndIfShown();
    // Echoes only while RunQueryBox is running and the graph editor page shows.
    if (echo_ && page_ == pgGE && OnEcho) OnEcho(text);
}

void TLSIConsolePage::WriteOutput(const QString& text) {
    if (text.isEmpty()) return;
    if (firstOutput_) {
        firstOutput_ = false;
        // The first output after ArmFirstOutput opens a fresh line whenever the console already
        // has one.
        lineEnded_ = RchEdt_LSI->LineCount() > 0;
    }
    AppendOutput(text);
    ScrollToEndIfShown();
}

void TLSIConsolePage::WriteOutputChar(QChar ch) { WriteOutput(QString(ch)); }

void TLSIConsolePage::AppendOutput(QString text) {
    // A CR LF pair is one line break, even when the pair is split between two writes.
    if (lastWasCR_ && text.startsWith(u'\n')) text.remove(0, 1);
    lastWasCR_ = text.endsWith(u'\r');
    // Example: "a\r" then "\nb" gives lines "a" and "b". The second call drops its leading LF. CR
    // LF is replaced before lone CRs.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    // Text that was only the LF of a split pair leaves everything, lineEnded_ included, as it was.
    if (text.isEmpty()) return;
    // A line break at the very end opens no empty line: the next text starts the next line.
    const bool endsLine = text.endsWith(u'\n');
    if (endsLine) text.chop(1);
    QTextCharFormat format = ColorFormat(kLSILightBlue);
    format.setFontPointSize(RchEdt_LSI->Font()->Size());
    // For "a\nb" after output that ended mid-line, "a" joins the last line and "b" opens a new
    // one.
    bool opensLine = RchEdt_LSI->LineCount() == 0 || lineEnded_;
    for (const QStringView line : QStringView(text).split(u'\n')) {
        if (opensLine) RchEdt_LSI->AddLine(QString());
        AppendToLastLine(line.toString(), format);
        opensLine = true;
    }
    lineEnded_ = endsLine;
}

void TLSIConsolePage::AppendToLastLine(const QString& text, const QTextCharFormat& format) {
    QTextBlock block = RchEdt_LSI->document()->lastBlock();
    // A line already cut shows nothing more; the text is only kept.
    if (TCutLine* cut = CutLineOf(block)) {
        cut->Append(text);
        return;
    }
    // block.length() includes the separator. A block of 1990 characters leaves room 10, so
    // appending 15 shows 10 plus the marker and keeps 1990 + 15.
    const qsizetype room = kMaxShownLineLength - (block.length() - 1);
    QTextCursor cursor(RchEdt_LSI->document());
    cursor.movePosition(QTextCursor::End);
    if (text.size() <= room) {
        cursor.insertText(text, format);
        return;
    }
    auto* whole = new TCutLine(block.text());
    whole->Append(text);
    cursor.insertText(text.left(room) + kCutMarker, format);
    // The split text holds no line break, so the insert stays in this last block.
    RchEdt_LSI->document()->lastBlock().setUserData(whole);
}

void TLSIConsolePage::Clear() {
    RchEdt_LSI->Clear();
    lineEnded_ = false;
    lastWasCR_ = false;
}

// Shown text, cut lines with their marker; LineText gives the kept whole.
QStringList TLSIConsolePage::Lines() const {
    QStringList lines;
    for (int i = 0; i < RchEdt_LSI->LineCount(); ++i) lines << RchEdt_LSI->Line(i);
    return lines;
}

QString TLSIConsolePage::LineText(int index) const {
    RchEdt_LSI->Line(index);  // raises for an index out of bounds
    return WholeText(RchEdt_LSI->document()->findBlockByNumber(index));
}

void TLSIConsolePage::CopySelection() const {
    const QTextCursor selection = RchEdt_LSI->textCursor();
    if (!selection.hasSelection()) return;
    const QTextDocument* document = RchEdt_LSI->document();
    const int start = selection.selectionStart();
    const int end = selection.selectionEnd();
    QStringList lines;
    for (QTextBlock block = document->findBlock(start); block.isValid() && block.position() <= end;
         block = block.next()) {
        if (CutLineOf(block)) {
            lines << WholeText(block);
            continue;
        }
        // A block at position 100 with 10 characters, selected from 105 to 130, gives from 5 and
        // to 10, so characters 5 to 9.
        const int from = std::max(start, block.position()) - block.position();
        const int to = std::min(end, block.position() + block.length() - 1) - block.position();
        lines << block.text().mid(from, to - from);
    }
    QGuiApplication::clipboard()->setText(lines.join(u'\n'));
}

void TLSIConsolePage::ApplyFontSize() {
    QTextCursor cursor(RchEdt_LSI->document());
    cursor.select(QTextCursor::Document);
    QTextCharFormat format;
    format.setFontPointSize(RchEdt_LSI->Font()->Size());
    // Merging sets only the point size, keeping each line's colour.
    cursor.mergeCharFormat(format);
}

void TLSIConsolePage::ScrollToEndIfShown() {
    if (RchEdt_LSI->isVisible()) RchEdt_LSI->GoToEnd();
}

// ---- the query box and its history

bool TLSIConsolePage::HasHistoryItem(const QString& goal) const { return CmbBx_LSIQuery->findText(goal) >= 0; }

void TLSIConsolePage::InsertHistoryItem(const QString& goal) {
    const QString typed = CmbBx_LSIQuery->currentText();
    // Inserting into an empty combo box makes the item current and overwrites the edit text, which
    // is then put back; duplicates are not checked here.
    CmbBx_LSIQuery->insertItem(0, goal);
    CmbBx_LSIQuery->setCurrentText(typed);
}

void TLSIConsolePage::RunQueryBox() {
    if (!OnQuery || (OnCanQuery && !OnCanQuery())) return;
    QString goal = CmbBx_LSIQuery->currentText();
    // Only one final stop goes: "a.." runs as "a.", and "." alone becomes blank and does not run.
    if (goal.endsWith(u'.')) goal.chop(1);
    if (goal.trimmed().isEmpty()) return;
    echo_ = true;
    // The echo flag resets even if OnQuery throws.
    const auto done = qScopeGuard([this] { echo_ = false; });
    OnQuery(goal);
}

// ---- pages

void TLSIConsolePage::ShowPage(TPage page, bool focus) {
    page_ = page;
    if (TbSt_ToolsRight->currentIndex() != page) {
        // Blocked so that currentChanged does not re-enter ShowPage through Build's handler.
        const QSignalBlocker quiet(TbSt_ToolsRight);
        TbSt_ToolsRight->setCurrentIndex(page);
    }
    // With no graph view there is nothing to hide.
    if (graphView_) graphView_->SetVisible(page == pgGE);
    Pnl_LSI->SetVisible(page == pgLSI);
    if (page == pgLSI) {
        RchEdt_LSI->GoToEnd();
        if (focus && (!OnCanFocus || OnCanFocus())) CmbBx_LSIQuery->setFocus();
    }
    if (OnPageChanged) OnPageChanged(page);
}
