#pragma once

#include "kernel/Component.h"
#include "kernel/ComponentRef.h"
#include "services/MsgTypes.h"

#include <QDateTime>
#include <QFile>

#include <array>
#include <functional>
#include <vector>

enum TEventLogJobModeEnm : int { eljmCreateNewLogIfExists = 0, eljmDOSCoding = 1 };
using TEventLogJobModeSet = quint32;

// A plain-text record of what the application reported. Each message is handed to the system
// as it arrives, so that a run that is killed or crashes leaves every line written before.
class TkvCustomEventLog : public TComponent {
    VELMORA_CLASS(TkvCustomEventLog)
public:
    static constexpr int kPrefixWidth = 3;

    explicit TkvCustomEventLog(TComponent* owner = nullptr);
    ~TkvCustomEventLog() override;

    // Takes one message and writes it to the open file; answers -1. A failed write does not
    // raise here, where any message of the program may come from: the next Flush or Close does.
    int DoMsg(TMsgTypeEnm kind, const QString& text, int viewerIndex);
    // Closes a previous file (writing what is pending), then opens FileName; raises EFileError
    // when the file cannot be created or opened.
    void Open();
    // Writes what is pending and closes the file, also when the write fails.
    void Close();
    // Writes what is pending; a failed write (a full disk), also one of a message taken since the
    // last Flush, raises EFileError. The pending messages are dropped either way, so that a broken
    // log does not grow without bound.
    void Flush();
    bool IsOpen() const { return file_.isOpen(); }
    int QueuedCount() const { return static_cast<int>(queue_.size()); }

    TMsgsTypesSet ShowFilter() const { return showFilter_; }
    void SetShowFilter(TMsgsTypesSet v) { showFilter_ = v; }
    TMsgsTypesSet WriteToLogFileFilter() const { return writeFilter_; }
    void SetWriteToLogFileFilter(TMsgsTypesSet v) { writeFilter_ = v; }
    TkvCustomEventLog* LinkedEventLog() const { return linked_; }
    void SetLinkedEventLog(TkvCustomEventLog* log);
    const QString& FileName() const { return fileName_; }
    void SetFileName(const QString& name) { fileName_ = name; }
    TEventLogJobModeSet JobMode() const { return jobMode_; }
    void SetJobMode(TEventLogJobModeSet mode) { jobMode_ = mode; }
    int IndentInFile() const { return indentInFile_; }
    void SetIndentInFile(int n) { indentInFile_ = std::max(0, n); }
    int IndentInViwer() const { return indentInViewer_; }
    void SetIndentInViwer(int n) { indentInViewer_ = n; }
    QString Prefix(int slot) const { return prefixes_.at(static_cast<size_t>(slot)); }
    void SetPrefix(int slot, const QString& prefix) { prefixes_.at(static_cast<size_t>(slot)) = prefix; }
    const QString& ProcessSeparatorStr() const { return separator_; }
    void SetProcessSeparatorStr(const QString& s) { separator_ = s; }
    const TMethod& OnDoMsg() const { return onDoMsg_; }
    void SetOnDoMsg(const TMethod& m) { onDoMsg_ = m; }
    const TMethod& OnAfterDoMsg() const { return onAfterDoMsg_; }
    void SetOnAfterDoMsg(const TMethod& m) { onAfterDoMsg_ = m; }

    // Sources of time, replaceable for tests: the program's millisecond counter and the wall clock.
    std::function<qint64()> TickCount;
    std::function<QDateTime()> CurrentDateTime;
    // The user's short date format.
    std::function<QString(const QDate&)> FormatDate;

    // Prefix slots in the order of the published prefix properties.
    enum PrefixSlot { psProcessBegin, psProcessEnd, psProcess, psInfo, psWarning, psError, psReport, psDebug, psUnknown, psCount };

private:
    struct Record {
        qint64 tick;
        QString text;
        TMsgTypeEnm kind;
    };
    QString LineOf(const Record& record) const;
    // Writes and drops the queued records; a failure is kept for Flush to raise.
    void WriteQueue();
    QString PrefixOf(TMsgTypeEnm kind) const;

    TMsgsTypesSet showFilter_ = 0;
    TMsgsTypesSet writeFilter_ = 0;
    TComponentRef<TkvCustomEventLog> linked_;
    QString fileName_;
    TEventLogJobModeSet jobMode_ = 1u << eljmCreateNewLogIfExists;
    int indentInFile_ = 0;
    int indentInViewer_ = 0;
    std::array<QString, psCount> prefixes_;
    QString separator_;
    TMethod onDoMsg_;
    TMethod onAfterDoMsg_;

    QFile file_;
    std::vector<Record> queue_;
    QString writeError_;
    QDateTime baseDateTime_;
    qint64 baseTick_ = 0;
};

class TkvEventLog : public TkvCustomEventLog {
    VELMORA_CLASS(TkvEventLog)
public:
    using TkvCustomEventLog::TkvCustomEventLog;
};

// Milliseconds since the program started.
qint64 ProgramTickCount();

void RegisterEventLogClasses();
