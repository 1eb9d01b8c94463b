/*
 * Checks how TForm::Close uses the OnCloseQuery and OnClose answers to hide, keep or free a form,
 * and that a throwing OnCloseQuery keeps the form and is reported. It also checks how TApplication
 * picks its main form and ends Run when that form is closed or deleted. Answering builds handlers
 * that return a fixed value and can count their calls.
 */
#include "controls/Application.h"
#include "controls/DataModule.h"
#include "controls/Form.h"
#include "kernel/Exceptions.h"

#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The returned handler ignores its arguments, increments *calls only when a counter was given, and
// returns answer unchanged.
TMethod Answering(QVariant answer, int* calls = nullptr) {
    TMethod m;
    m.Code = [answer, calls](const QVariantList&) {
        if (calls) ++*calls;
        return answer;
    };
    return m;
}

TEST(FormCloseTest, CloseQueryAndCloseActionDecideWhatHappens) {
    struct Case {
        const char* name;
        QVariant canClose;
        QVariant action;
        bool visibleAfter;
        bool freed;
    };
    const Case cases[] = {
        {"no handlers hide the form", {}, {}, false, false},
        {"refused close keeps it", false, {}, true, false},
        {"allowed close with caNone keeps it", true, int(caNone), true, false},
        {"caFree frees it", true, int(caFree), false, true},
    };
    TApplication app;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh form owned by app, and a QPointer shows whether caFree really
        // deleted it.
        auto* form = new TForm(&app);
        QPointer<QWidget> alive(form);
        if (c.canClose.isValid()) form->OnCloseQuery = Answering(c.canClose);
        if (c.action.isValid()) form->OnClose = Answering(c.action);
        form->Show();
        form->Close();
        // Flushing posted DeferredDelete events lets a deferred free complete before the pointer
        // is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(alive.isNull(), c.freed);
        if (alive) {
            EXPECT_EQ(form->isVisible(), c.visibleAfter);
            EXPECT_EQ(form->Visible(), c.visibleAfter);
            delete form;
        }
        // A count of 0 after either delete or free shows the form leaves its owner's list both
        // ways. None of these closes terminates the application.
        EXPECT_EQ(app.ComponentCount(), 0);
        EXPECT_FALSE(app.Terminated());
    }
}

TEST(FormCloseTest, AFailingCloseQueryKeepsTheFormAndIsReported) {
    TApplication app;
    QStringList errors;
    app.OnException = [&](const std::exception& e) { errors << ErrorText(e); };
    TForm form;
    form.OnCloseQuery.Code = [](const QVariantList&) -> QVariant { throw EComponentError("cannot decide"); };
    form.Show();
    form.Close();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(errors, QStringList({"cannot decide"}));
}

TEST(ApplicationTest, MainFormIsTheFirstFormAndClosingItEndsTheRun) {
    TApplication app;
    // A second TApplication, constructed while app exists, throws EComponentError.
    EXPECT_THROW(TApplication(), EComponentError);
    // The data module is created first, yet MainForm is the first TForm. FindComponent matches
    // "module" to "Module" despite the case, and reusing the name "Main" throws.
    auto* module = app.CreateForm<TDataModule>("Module");
    TForm* main = app.CreateForm<TForm>("Main");
    auto* other = app.CreateForm<TForm>("Other");
    EXPECT_EQ(app.MainForm(), main);
    EXPECT_EQ(app.FindComponent("module"), module);
    EXPECT_THROW(app.CreateForm<TForm>("Main"), EComponentError);
    EXPECT_EQ(app.ComponentCount(), 3);

    // The zero-delay timer fires once Run's loop starts, when the main form is already shown.
    // Closing the other form leaves the run going; closing the main form ends it.
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(main->isVisible());
        other->Show();
        other->Close();
        EXPECT_FALSE(app.Terminated());
        main->Close();
    });
    app.Run();
    EXPECT_TRUE(app.Terminated());
    EXPECT_FALSE(main->isVisible());
    // After termination a further Run returns without looping.
    app.Run();  // returns at once
}

TEST(ApplicationTest, FreeingTheMainFormEndsTheRun) {
    TApplication app;
    TForm* main = app.CreateForm<TForm>("Main");
    // Deleting the main form also ends the run and clears MainForm.
    QTimer::singleShot(0, [main] { delete main; });
    app.Run();
    EXPECT_TRUE(app.Terminated());
    EXPECT_EQ(app.MainForm(), nullptr);
}

}  // namespace
