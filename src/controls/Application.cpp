#include "controls/Application.h"

#include "controls/Form.h"
#include "kernel/ClassInfo.h"
#include "kernel/Exceptions.h"

#include <QApplication>
#include <QDebug>

namespace {

TApplication* g_instance = nullptr;

void PrintError(const std::exception& error) { qWarning().noquote() << ErrorText(error); }

}  // namespace

TApplication::TApplication() {
    if (g_instance) throw EComponentError(QStringLiteral("Only one application object can exist"));
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        throw EComponentError(QStringLiteral("The application object needs a QApplication"));
    // The run ends when the main form closes, whichever other windows are still open or hidden.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    g_instance = this;
}

TApplication::~TApplication() {
    SetStateFlag(csDestroying, true);
    DestroyComponents();
    g_instance = nullptr;
}

TApplication* TApplication::Instance() { return g_instance; }

void TApplication::Adopt(TComponent* instance) {
    if (mainForm_) return;
    if (auto* form = dynamic_cast<TForm*>(instance)) mainForm_ = form;
}

void TApplication::Run() {
    if (terminated_) return;
    if (mainForm_ && !mainForm_->Visible()) mainForm_->Show();
    if (terminated_) return;
    QApplication::exec();
}

void TApplication::Terminate() {
    terminated_ = true;
    QCoreApplication::exit(0);
}

void TApplication::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation != TOperation::opRemove || component != mainForm_) return;
    mainForm_ = nullptr;
    // Nothing could end the run any more once the main form is gone.
    if (!HasState(csDestroying)) Terminate();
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
