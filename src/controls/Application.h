#pragma once

#include "kernel/Component.h"
#include "kernel/Exceptions.h"
#include "kernel/FreeWatcher.h"

#include <QString>

#include <algorithm>
#include <exception>
#include <functional>
#include <utility>

class TForm;

// The application object: owns the windows and modules that live for the whole run, runs the
// event loop and is where errors end up that no caller can take. One exists at a time, after
// the QApplication.
class TApplication : public TComponent {
    VELMORA_CLASS(TApplication)
public:
    TApplication();
    ~TApplication() override;

    // The application object of the run; nullptr when there is none.
    static TApplication* Instance();

    // Creates a window or module of class T owned by the application (further constructor
    // arguments follow the owner), names it and fires its OnCreate. The first form created this
    // way becomes the main form.
    template <class T, class... Args>
    T* CreateForm(const QString& name, Args&&... args) {
        T* instance = new T(this, std::forward<Args>(args)...);
        try {
            instance->SetName(name);
        } catch (...) {
            delete instance;
            throw;
        }
        instance->DoCreate();
        Adopt(instance);
        return instance;
    }

    TForm* MainForm() const { return mainForm_; }

    // Shows and activates the main form and runs the event loop until Terminate; returns at once
    // when the application was terminated before.
    void Run();
    // Ends the event loop; closing the main form calls it.
    void Terminate();
    bool Terminated() const { return terminated_; }

    // Milliseconds a hint stays shown when its control sets no time of its own; 0 leaves it to
    // the platform.
    int HintHidePause() const { return hintHidePause_; }
    void SetHintHidePause(int ms) { hintHidePause_ = std::max(0, ms); }

    // Reports an error that reached the event loop: to OnException when set, else on stderr.
    void HandleException(const std::exception& error);
    std::function<void(const std::exception&)> OnException;

private:
    void Adopt(TComponent* instance);

    TForm* mainForm_ = nullptr;
    // Nothing could end the run any more once the main form is gone, so its free ends it.
    TFreeWatcher mainFormWatch_;
    bool terminated_ = false;
    bool running_ = false;
    int hintHidePause_ = 0;
};

// Hands an error to the application object, or prints it on stderr when there is none.
void HandleException(const std::exception& error);

void RegisterApplicationClass();
