#include "controls/Application.h"

#include "controls/Form.h"
#include "kernel/ClassInfo.h"
#include "kernel/Exceptions.h"

#include <QApplication>
#include <QScopeGuard>

namespace {

TApplication* g_instance = nullptr;

}  // namespace

TApplication::TApplication() : mainFormWatch_([this](TComponent*) {
        mainForm_ = nullptr;
        if (!HasState(csDestroying)) Terminate();
    }) {
    if (g_instance) throw EComponentError(QStringLiteral("Only one application object can exist"));
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        throw EComponentError(QStringLiteral("The application object needs a QApplication"));
    // The run ends when the main form closes, whichever other windows are still open or hidden.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    g_instance = this;
    SetErrorReporter([this](const std::exception& error) { HandleException(error); });
}

TApplication::~TApplication() {
    SetStateFlag(csDestroying, true);
    DestroyComponents();
    SetErrorReporter({});
    g_instance = nullptr;
}

TApplication* TApplication::Instance() { return g_instance; }

void TApplication::Adopt(TComponent* instance) {
    if (mainForm_) return;
    if (auto* form = dynamic_cast<TForm*>(instance)) {
        mainForm_ = form;
        mainFormWatch_.Watch(form);
    }
}

void TApplication::Run() {
    if (terminated_) return;
    if (mainForm_ && !mainForm_->Visible()) mainForm_->Show();
    if (terminated_) return;
    // The main window starts active, also where no window manager gives new windows the focus.
    if (mainForm_) mainForm_->activateWindow();
    running_ = true;
    const auto stopped = qScopeGuard([this] { running_ = false; });
    QApplication::exec();
}

void TApplication::Terminate() {
    terminated_ = true;
    // Qt keeps an exit asked for outside the loop and would end the next modal dialog with it.
    if (running_) QCoreApplication::exit(0);
}

void TApplication::HandleException(const std::exception& error) {
    if (OnException) {
        try {
            OnException(error);
            return;
        } catch (const std::exception& failure) {
            PrintError(failure);
        }
    }
    PrintError(error);
}

void HandleException(const std::exception& error) {
    if (g_instance)
        g_instance->HandleException(error);
    else
        PrintError(error);
}

void RegisterApplicationClass() { RegisterClass<TApplication, TComponent>(QStringLiteral("TApplication")); }
