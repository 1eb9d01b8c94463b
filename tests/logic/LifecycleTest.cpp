/*
 * Checks the engine object's life cycle against the counted library calls. Init opens the engine,
 * Close and Shutdown each close it once, and Reset does nothing before Init. A second Init closes
 * the open engine first and starts from a clean user database, and only one engine can be open in
 * the process. A failure surfaces as an ELogicServer whose message starts with the library
 * function's name and its result code.
 */
#include "LogicTestSupport.h"

#include "logic/LSLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryFile>

namespace {

QString LibraryPath() { return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("vllib.blm")); }

TEST(EngineLifecycle, ResetBeforeInitDoesNothing) {
    TLSEngine engine;
    // A new engine counts as created but not open, and its engine ID is 0.
    EXPECT_TRUE(engine.IsCreated());
    EXPECT_FALSE(engine.IsOpen());
    EXPECT_EQ(engine.EngineID(), 0u);
    const int resets = lsCallCount(TLSCall::Reset);
    engine.Reset();
    EXPECT_EQ(lsCallCount(TLSCall::Reset), resets);
}

TEST(EngineLifecycle, CloseTwiceCallsTheLibraryOnce) {
    TLSEngine engine;
    engine.Init(LibraryPath());
    EXPECT_TRUE(engine.IsOpen());
    const int closes = lsCallCount(TLSCall::Close);
    engine.Close();
    engine.Close();
    // The second Close and the Shutdown find the engine closed and do not reach the library.
    engine.Shutdown();
    EXPECT_EQ(lsCallCount(TLSCall::Close), closes + 1);
    EXPECT_FALSE(engine.IsOpen());
}

TEST(EngineLifecycle, ShutdownDoesWhatCloseDoes) {
    TLSEngine engine;
    engine.Init(QString());
    const int closes = lsCallCount(TLSCall::Close);
    engine.Shutdown();
    EXPECT_FALSE(engine.IsOpen());
    EXPECT_EQ(lsCallCount(TLSCall::Close), closes + 1);
}

TEST(EngineLifecycle, InitOnAnOpenEngineClosesItFirst) {
    TLSEngine engine;
    engine.Init(LibraryPath());
    const TEngID first = engine.EngineID();
    EXPECT_NE(first, 0u);
    TTerm term = 0;
    ASSERT_TRUE(engine.ExecStr(term, QStringLiteral("assertz(left_over(1))")));
    const int closes = lsCallCount(TLSCall::Close);
    // Init accepts the library's folder as well as the file itself.
    engine.Init(QCoreApplication::applicationDirPath());  // the folder is enough
    EXPECT_EQ(lsCallCount(TLSCall::Close), closes + 1);
    EXPECT_TRUE(engine.IsOpen());
    EXPECT_NE(engine.EngineID(), first);
    // A new engine starts from a clean user database.
    EXPECT_FALSE(engine.ExecStr(term, QStringLiteral("left_over(_)")));
    engine.Close();
}

TEST(EngineLifecycle, FailedInitLeavesTheEngineUnusableUntilTheNextInit) {
    TLSEngine engine;
    try {
        // Init on a missing library throws lsErrFileNotFound, and the message names the path.
        engine.Init(QStringLiteral("/no/such/folder/vllib.blm"));
        FAIL() << "expected ELogicServer";
    } catch (const ELogicServer& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("lsInit: %1 ").arg(lsErrFileNotFound)))
            << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(QStringLiteral("/no/such/folder/vllib.blm")));
    }
    EXPECT_FALSE(engine.IsOpen());
    // The failing result stays readable through LastResult.
    EXPECT_EQ(engine.LastResult(), lsErrFileNotFound);
    TTerm term = 0;
    try {
        // Until the next Init, a goal reports lsErrNotOpen.
        engine.ExecStr(term, QStringLiteral("true"));
        FAIL() << "expected ELogicServer";
    } catch (const ELogicServer& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("lsExecStr: %1 ").arg(lsErrNotOpen)));
    }
    engine.Init(QString());
    EXPECT_TRUE(engine.ExecStr(term, QStringLiteral("true")));
}

TEST(EngineLifecycle, OnlyOneEngineIsOpenAtATime) {
    TLSEngine first;
    first.Init(QString());
    TLSEngine second;
    try {
        // Init on a second engine is refused with lsErrAlreadyOpen while the first one is open.
        second.Init(QString());
        FAIL() << "expected ELogicServer";
    } catch (const ELogicServer& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("lsInit: %1 ").arg(lsErrAlreadyOpen)));
    }
    first.Close();
    second.Init(QString());
    EXPECT_TRUE(second.IsOpen());
}

TEST(EngineLifecycle, DestroyingAnOpenEngineClosesIt) {
    const int closes = lsCallCount(TLSCall::Close);
    {
        TLSEngine engine;
        engine.Init(QString());
    }
    // Leaving the scope closes the engine through its destructor, which frees the process for a
    // new one.
    EXPECT_EQ(lsCallCount(TLSCall::Close), closes + 1);
    TLSEngine next;  // the process may open a new engine
    next.Init(QString());
    EXPECT_TRUE(next.IsOpen());
}

TEST(EngineLifecycle, VersionIsSwiPrologsVersionText) {
    TLSEngine engine;
    engine.Init(QString());
    const QString version = engine.GetVersion();
    EXPECT_TRUE(version.startsWith(QStringLiteral("SWI-Prolog version "))) << version.toStdString();
    EXPECT_TRUE(version.contains(QLatin1Char('.')));
    EXPECT_EQ(engine.LastResult(), lsOK);
}

TEST(EngineLifecycle, LoadAddsALibraryFileOnce) {
    TLSEngine engine;
    engine.Init(QString());
    engine.Load(LibraryPath());  // already loaded by Init: nothing happens
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/velmora_load_XXXXXX.pl"));
    ASSERT_TRUE(file.open());
    file.write("loaded_fact(1).\nloaded_rule(X) :- loaded_fact(X).\n");
    file.close();
    // The clauses of the temporary file become callable once it is loaded.
    engine.Load(file.fileName());
    TTerm term = 0;
    EXPECT_TRUE(engine.ExecStr(term, QStringLiteral("loaded_rule(1)")));
    const QString missing = [&] {
        try {
            // A missing file throws, and the lambda turns that into its message, or an empty text
            // when nothing is thrown.
            engine.Load(QStringLiteral("/no/such/file.pl"));
        } catch (const ELogicServer& e) {
            return e.Message();
        }
        return QString();
    }();
    EXPECT_TRUE(missing.startsWith(QStringLiteral("lsLoad: %1 ").arg(lsErrFileNotFound))) << missing.toStdString();
}

}  // namespace
