/*
 * Brings the program up in a fixed order: product attributes and class registration, then the
 * shared data module before the main window, then the optional start-up theme, then the event
 * loop. Session options are built separately from the arguments, with the document, console and
 * descriptor hooks installed into them.
 */
#include "app/ProgramEntry.h"

#include "app/AppClasses.h"
#include "app/MainForm.h"
#include "app/MainWindowHooks.h"
#include "app/NotThemedModule.h"
#include "app/ProductInfo.h"
#include "app/Session.h"
#include "controls/Application.h"
#include "controls/ControlEvents.h"

void StartMainUnit() {
    InstallProductAttributes();
    RegisterAppClasses();
}

T_Frm_Main* CreateShellWindows(TApplication& app, const TShellHooks& hooks) {
    app.CreateForm<TdmNotThemed_>(QStringLiteral("dmNotThemed_"));
    return app.CreateForm<T_Frm_Main>(QStringLiteral("_Frm_Main"), hooks);
}

TSessionOptions ProgramSessionOptions(const QStringList& arguments) {
    TSessionOptions options;
    options.Arguments = arguments;
    InstallDocumentHooks(options.Hooks);
    InstallConsoleHooks(options.Hooks);
    InstallDescriptorHooks(options.Hooks);
    return options;
}

int RunVelmora(const TShellHooks& hooks) {
    StartMainUnit();
    TApplication app;
    T_Frm_Main* mainForm = CreateShellWindows(app, hooks);
    if (hooks.LoadStartupTheme) RunGuarded([&] { hooks.LoadStartupTheme(*mainForm); });
    app.Run();
    return 0;
}
