/*
 * Implements the end-to-end fixture. SetUp lays out a fresh temporary tree with an application
 * folder, a copy of the demo, and a home whose configuration and state folders the environment is
 * pointed to. RunProgram calls the program's real entry with its settings in that application
 * folder and runs the user callback from the session's start hook. While the program runs, a 50 ms
 * timer polls for modal dialogs and a 30 s watchdog terminates a run that hangs. The other helpers
 * either read back what the program left behind (event log, recovery files) or act on the main
 * window through synthesized mouse and key events.
 */
#include "ProgramFixture.h"

#include "TestPaths.h"

#include "app/MainCommands.h"
#include "app/MainForm.h"
#include "app/MainFormConsole.h"
#include "app/MainFormInspector.h"
#include "app/NotThemedModule.h"
#include "app/PaintPanel.h"
#include "app/ProgramEntry.h"
#include "app/MainWindowHooks.h"
#include "app/Session.h"
#include "controls/Application.h"
#include "graph/Graph.h"
#include "graph/GraphObject.h"
#include "kernel/Colors.h"
#include "logic/LSIConsole.h"
#include "props/ObjectInspector.h"
#include "props/PropsPageInplaceEdit.h"
#include "props/PropsPageItem.h"
#include "FormParts.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

namespace {

// The file types are registered into one data folder for all runs, so that the desktop's caches
// are refreshed once.
QString SharedDataHome() {
    // A function-local static is created on the first call and removed only at process exit, so
    // every test shares one folder.
    static QTemporaryDir dataHome;
    return dataHome.path();
}

// Only plain files are copied, not subfolders. `to` must end with "/" because the file names are
// appended to it directly. A failing ASSERT returns from this helper at the first file that cannot
// be copied.
void CopyFolder(const QString& from, const QString& to) {
    ASSERT_TRUE(QDir().mkpath(to));
    for (const QFileInfo& entry : QDir(from).entryInfoList(QDir::Files)) {
        ASSERT_TRUE(QFile::copy(entry.filePath(), to + entry.fileName())) << entry.filePath().toStdString();
    }
}

// A pointer move with the button held, as the window system reports it.
void MoveOnView(QWidget* view, QPoint to, Qt::MouseButtons buttons = Qt::NoButton) {
    // The button that caused the move is NoButton, while `buttons` carries the ones held down, as
    // in a real drag; the global position is derived from the view.
    QMouseEvent event(QEvent::MouseMove, to, view->mapToGlobal(to), Qt::NoButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(view, &event);
}

}  // namespace

void ProgramFixture::SetUp() {
    ASSERT_TRUE(root_.isValid());
    app_ = root_.filePath(QStringLiteral("app")) + QLatin1Char('/');
    demo_ = root_.filePath(QStringLiteral("demo")) + QLatin1Char('/');
    const QString home = root_.filePath(QStringLiteral("home"));
    state_ = home + QStringLiteral("/.local/state");
    ASSERT_TRUE(QDir().mkpath(app_));
    ASSERT_TRUE(QDir().mkpath(state_));
    // Pointing HOME and the XDG folders into the temporary root makes the program write its
    // settings and state there, not under the real user's home.
    qputenv("HOME", home.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toLocal8Bit());
    qputenv("XDG_STATE_HOME", state_.toLocal8Bit());
    qputenv("XDG_DATA_HOME", SharedDataHome().toLocal8Bit());
    // The demo is found relative to the fixtures folder, two levels up, in examples/demo.
    CopyFolder(FixturesDir() + QStringLiteral("/../../examples/demo/"), demo_);
    // Kept so that TearDown can restore the working folder if the program changes it.
    startFolder_ = QDir::currentPath();
}

void ProgramFixture::TearDown() { QDir::setCurrent(startFolder_); }

void ProgramFixture::RunProgram(const QStringList& arguments, const std::function<void(T_Frm_Main&)>& user) {
    TSessionOptions options = ProgramSessionOptions(arguments);
    options.SettingsDir = app_;
    options.SplashWaitMs = 0;
    // Once `user` returns, the window is closed unless the application is already terminating or a
    // close is pending, so a test that leaves the window open still ends. Capturing `user` by
    // reference works because the entry call below returns only when the session is over.
    options.OnStarted = [&user](T_Frm_Main& main) {
        user(main);
        if (!TApplication::Instance()->Terminated() && !main.Session()->ClosePending()) main.Close();
    };
    // These timers live on the stack for the whole run, since the entry call below keeps the event
    // loop until the program ends.
    QTimer dialogs;
    QObject::connect(&dialogs, &QTimer::timeout, [this] { HandleDialog(); });
    dialogs.start(50);
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        ADD_FAILURE() << "the program did not end";
        TApplication::Instance()->Terminate();
    });
    watchdog.start(30000);
    // A clean end of the program returns exit code 0.
    EXPECT_EQ(RunVelmora(SessionShellHooks(options)), 0);
}

void ProgramFixture::HandleDialog() {
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog) return;
    const auto* box = qobject_cast<QMessageBox*>(dialog);
    // A message box is named by its text, any other dialog by its window title.
    const QString text = box ? box->text() : dialog->windowTitle();
    // Without AnswerDialogs, a dialog is a test failure and is closed so the run can go on.
    if (!answerDialogs_) {
        ADD_FAILURE() << "a dialog asked: " << text.toStdString();
        dialog->close();
        return;
    }
    dialogs_ << text;
    // Discard is clicked when the box offers it; otherwise the dialog is closed, which cancels it.
    if (QAbstractButton* discard = box ? box->button(QMessageBox::Discard) : nullptr)
        discard->click();
    else
        dialog->close();
}

QStringList ProgramFixture::EventLog() const {
    // This matches a lazy prefix up to the first time of the form hh:mm:ss:mmm plus a space, so "…
    // 12:03:45:678 i  START SESSION" becomes "i  START SESSION". trimmed() trims only the ends, so
    // the two inner spaces stay.
    static const QRegularExpression stamp(QStringLiteral("^.*?\\d\\d:\\d\\d:\\d\\d:\\d\\d\\d "));
    QStringList texts;
    // `line` is taken by value so that remove() can change the copy.
    for (QString line : LogFileLines(EventLogFileName(app_))) texts << line.remove(stamp).trimmed();
    return texts;
}

QStringList ProgramFixture::RecoveryFiles() const {
    QStringList files;
    // Subfolders are walked too, so copies kept in nested folders are counted.
    QDirIterator it(state_, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) files << it.next();
    return files;
}

QAction* ProgramFixture::Action(T_Frm_Main& main, TCommandId command) {
    return main.Commands().QtAction(command);
}

TkvGECustomObj* ProgramFixture::ObjectWithCaption(TkvGE& graph, const QString& caption) {
    // Returns the first object with the caption. ADD_FAILURE does not stop the test, so callers
    // check the result for null.
    for (int i = 0; i < graph.Objects().Count(); ++i)
        if (graph.ObjectByIndex(i)->Caption() == caption) return graph.ObjectByIndex(i);
    ADD_FAILURE() << "no object shows " << caption.toStdString();
    return nullptr;
}

QPoint ProgramFixture::OnView(TkvGE& graph, const TkvGECustomObj& object) {
    // Scales the model position with the view state, then subtracts the window origin. For
    // example, a scaled (200, 100) with origin (50, 0) gives (150, 100).
    return graph.ViewState().ToScaled(object.GetPosition()) - QPoint(graph.WinX(), graph.WinY());
}

void ProgramFixture::ClickView(T_Frm_Main& main, QPoint at) {
    // A plain move comes first, so the view sees the pointer arrive before the click, as it would
    // from a real mouse.
    MoveOnView(&main.View(), at);
    QTest::mouseClick(&main.View(), Qt::LeftButton, Qt::NoModifier, at);
}

void ProgramFixture::DragOnView(T_Frm_Main& main, Qt::MouseButton button, QPoint from, QPoint to) {
    QWidget* view = &main.View();
    MoveOnView(view, from);
    QTest::mousePress(view, button, Qt::NoModifier, from);
    // A one-pixel move with the button held starts the drag before the jump to `to`.
    MoveOnView(view, from + QPoint(1, 0), button);
    MoveOnView(view, to, button);
    QTest::mouseRelease(view, button, Qt::NoModifier, to);
}

void ProgramFixture::TypeIntoInspector(T_Frm_Main& main, const QString& property, const QString& text) {
    TkvOI& oi = *main.Inspector()->kvOI;
    int row = -1;
    // The loop stops at the first row whose caption matches the property name.
    for (int i = 0; i < oi.Model().RowCount() && row < 0; ++i)
        if (oi.Model().RowItem(i)->Caption() == property) row = i;
    ASSERT_GE(row, 0) << "the inspector has no row " << property.toStdString();
    const QRect cell = oi.CellRect(row, true);
    // A cell outside the visible area would not receive the click, so this fails early with a
    // clear message.
    ASSERT_TRUE(oi.rect().contains(cell.center())) << "the row " << property.toStdString() << " is out of sight";
    QTest::mouseClick(&oi, Qt::LeftButton, Qt::NoModifier, cell.center());
    QLineEdit* edit = oi.InplaceEdit()->Edit();
    ASSERT_TRUE(edit->isVisible());
    // Everything is selected so that the typed text replaces the old value instead of being added
    // to it.
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

void ProgramFixture::TypeQuery(T_Frm_Main& main, const QString& goal) {
    QComboBox* box = main.Console()->Page().CmbBx_LSIQuery;
    // The box is cleared so the new goal is not appended to the previous query.
    box->lineEdit()->clear();
    QTest::keyClicks(box, goal);
    QTest::keyClick(box, Qt::Key_Return);
}

QStringList ProgramFixture::ConsoleLines(T_Frm_Main& main) { return main.Console()->Page().Lines(); }

QStringList ProgramFixture::ConsoleErrors(T_Frm_Main& main) {
    QStringList errors;
    // A line counts as an error when a fragment in it is drawn in the LSI orange; a line is added
    // once for each such fragment.
    const QColor error = ColorToQColor(kLSIOrange);
    for (QTextBlock block = main.Console()->Page().RchEdt_LSI->document()->begin(); block.isValid();
         block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().foreground().color() == error) errors << block.text();
    return errors;
}
