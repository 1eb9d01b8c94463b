#include "NotThemedModule.h"

#include "ClassInfo.h"

TdmNotThemed_::TdmNotThemed_(TComponent* owner) : TDataModule(owner) {}

void RegisterNotThemedModuleClass() {
    RegisterClass<TdmNotThemed_, TDataModule>(QStringLiteral("TdmNotThemed_"));
}
