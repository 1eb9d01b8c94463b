#include "app/NotThemedModule.h"

#include "kernel/ClassInfo.h"
#include "services/EventLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

TdmNotThemed_* g_instance = nullptr;

}  // namespace

TdmNotThemed_::TdmNotThemed_(TComponent* owner) : TDataModule(owner) {
    kvEvntLg_Log = new TkvEventLog(this);
    kvEvntLg_Log->SetName(QStringLiteral("kvEvntLg_Log"));
    kvEvntLg_Log->SetJobMode(0);
    const QString prefixes[] = {QStringLiteral("pb"), QStringLiteral("pe"), QStringLiteral(" p"),
                                QStringLiteral(" i"), QStringLiteral(" w"), QStringLiteral(" e")};
    for (int slot = TkvEventLog::psProcessBegin; slot <= TkvEventLog::psError; ++slot)
        kvEvntLg_Log->SetPrefix(slot, prefixes[slot]);
    kvEvntLg_Log->SetProcessSeparatorStr(QStringLiteral("------------------"));
    if (!g_instance) g_instance = this;
}

TdmNotThemed_::~TdmNotThemed_() {
    if (g_instance == this) g_instance = nullptr;
}

TdmNotThemed_* TdmNotThemed_::Instance() { return g_instance; }

void TdmNotThemed_::Notification(TComponent* component, TOperation operation) {
    TDataModule::Notification(component, operation);
    if (operation == TOperation::opRemove && component == kvEvntLg_Log) kvEvntLg_Log = nullptr;
}

QString EventLogFileName() {
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return QDir(QCoreApplication::applicationDirPath()).filePath(program + QStringLiteral(".log"));
}

void RegisterNotThemedModuleClass() {
    RegisterClass<TdmNotThemed_, TDataModule>(QStringLiteral("TdmNotThemed_"));
}
