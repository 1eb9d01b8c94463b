/*
 * Writes timestamped, prefixed text lines to a log file, one line per message, and publishes the
 * log's settings to the class registry. DoMsg hands each message to the OnDoMsg handler, queues it
 * unless its kind is filtered out, and drains the queue at once through WriteQueue, which encodes
 * the lines, writes them and flushes the file. A failed write is only remembered in writeError_;
 * Flush and Close, which Open and the destructor call, raise it as EFileError. The time in each
 * line is the wall-clock time taken at Open plus the counter milliseconds elapsed since then.
 */
#include "services/EventLog.h"

#include "kernel/ClassInfo.h"
#include "kernel/Encoding.h"
#include "kernel/Exceptions.h"
#include "kernel/WholeFile.h"

#include <QElapsedTimer>
#include <QLocale>
#include <QScopeGuard>

#include <utility>

// The timer starts on the first call, and C++ runs that initialization once even across threads,
// so the count runs from this first call.
qint64 ProgramTickCount() {
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed();
}

// Default time sources and date format; each is a public std::function that a test can replace
// before Open or DoMsg is called.
TkvCustomEventLog::TkvCustomEventLog(TComponent* owner)
    : TComponent(owner),
      TickCount(ProgramTickCount),
      CurrentDateTime([] { return QDateTime::currentDateTime(); }),
      FormatDate([](const QDate& d) { return QLocale::system().toString(d, QLocale::ShortFormat); }) {}

// A destructor cannot raise: a failed last write is reported.
TkvCustomEventLog::~TkvCustomEventLog() {
    try {
        Close();
    } catch (const std::exception& e) {
        ReportError(e);
    }
}

void TkvCustomEventLog::SetLinkedEventLog(TkvCustomEventLog* log) {
    linked_ = log;
}

// A kind whose bit is set in WriteToLogFileFilter is not written, and empty text is not queued,
// but the handler still sees both. The same IndentInFile spaces go before the text for the handler
// and the file. The queue is drained on every call, and WriteQueue empties it even with no file
// open, so messages taken while the log is closed are dropped.
int TkvCustomEventLog::DoMsg(TMsgTypeEnm kind, const QString& text, int viewerIndex) {
    const qint64 tick = TickCount();
    const QString indent(indentInFile_, QLatin1Char(' '));
    if (onDoMsg_.Assigned())
        onDoMsg_({QVariant::fromValue<TComponent*>(this), static_cast<int>(kind), indent + text, viewerIndex, tick});
    if (!(writeFilter_ & MsgTypeBit(kind)) && !text.isEmpty()) {
        queue_.push_back({tick, indent + text, kind});
        // After the end of a process the separator follows as its own line, with the same tick and
        // indent, written as etOther.
        if (kind == etProcessEnd && !separator_.isEmpty()) queue_.push_back({tick, indent + separator_, etOther});
    }
    WriteQueue();
    if (onAfterDoMsg_.Assigned()) onAfterDoMsg_({QVariant::fromValue<TComponent*>(this)});
    return -1;
}

void TkvCustomEventLog::Open() {
    // A pending error of the previous file raises here, before the new file is opened.
    Close();
    if (!fileName_.isEmpty()) {
        file_.setFileName(fileName_);
        // The file is emptied when JobMode has eljmCreateNewLogIfExists (the default JobMode of 1
        // does) or when it does not exist yet; otherwise lines are appended.
        const bool replace = (jobMode_ & (1u << eljmCreateNewLogIfExists)) || !QFile::exists(fileName_);
        const QIODevice::OpenMode mode = QIODevice::WriteOnly | (replace ? QIODevice::Truncate : QIODevice::Append);
        if (!file_.open(mode))
            throw EFileError(FileWriteErrorText(fileName_, file_.errorString()));
    }
    // Taken even without a file name; LineOf measures every record's time from this pair.
    baseDateTime_ = CurrentDateTime();
    baseTick_ = TickCount();
}

void TkvCustomEventLog::Close() {
    // The guard closes the file after Flush, also when Flush raises.
    const auto closeFile = qScopeGuard([this] {
        if (file_.isOpen()) file_.close();
    });
    Flush();
}

void TkvCustomEventLog::Flush() {
    WriteQueue();
    // std::exchange empties the stored error, so one failure raises only once.
    if (!writeError_.isEmpty()) throw EFileError(std::exchange(writeError_, QString()));
}

void TkvCustomEventLog::WriteQueue() {
    // The guard runs on every return, so the queue is emptied whether or not the file is open and
    // whether or not the write works.
    const auto clearQueue = qScopeGuard([this] { queue_.clear(); });
    if (!file_.isOpen() || queue_.empty()) return;
    const bool dos = jobMode_ & (1u << eljmDOSCoding);
    QByteArray bytes;
    for (const Record& r : queue_) {
        // Each line ends in CR LF; eljmDOSCoding selects code page 866, otherwise Windows-1251.
        const QString line = LineOf(r) + QLatin1String("\r\n");
        bytes += EncodeSingleByteWithCharRefs(line, dos ? TCodePage::Cp866 : TCodePage::Windows1251);
    }
    // Only the first failure is kept until Flush raises it; later failures are not recorded.
    if ((file_.write(bytes) != bytes.size() || !file_.flush()) && writeError_.isEmpty())
        writeError_ = FileWriteErrorText(fileName_, file_.errorString());
}

QString TkvCustomEventLog::PrefixOf(TMsgTypeEnm kind) const {
    // Maps each kind, in TMsgTypeEnm order, to its prefix slot; etOther uses the unknown slot.
    static constexpr PrefixSlot slotOfKind[kMsgTypeCount] = {psProcessBegin, psProcessEnd, psProcess, psInfo,
                                                             psWarning,      psError,      psDebug,   psUnknown};
    // The prefix is padded or cut to kPrefixWidth characters: with width 3, "E" becomes "E  " and
    // "Error" becomes "Err".
    return prefixes_[slotOfKind[kind]].leftJustified(kPrefixWidth, QLatin1Char(' '), true);
}

QString TkvCustomEventLog::LineOf(const Record& r) const {
    // A blank line, such as a separator of spaces, is written as it is, with no date, time or
    // prefix.
    if (r.text.trimmed().isEmpty()) return r.text;
    // Milliseconds since midnight at Open plus those elapsed since Open: opened at 10:00:00.000
    // (36000000 ms) with 61500 ms elapsed gives 36061500, printed as 10:01:01:500.
    const qint64 ms = baseDateTime_.time().msecsSinceStartOfDay() + r.tick - baseTick_;
    const QString time = QStringLiteral("%1:%2:%3:%4")
                             .arg(ms / 3600000, 2, 10, QLatin1Char('0'))
                             .arg(ms / 60000 % 60, 2, 10, QLatin1Char('0'))
                             .arg(ms / 1000 % 60, 2, 10, QLatin1Char('0'))
                             .arg(ms % 1000, 3, 10, QLatin1Char('0'));
    // The date comes from the wall clock at write time, not from the Open time.
    return FormatDate(CurrentDateTime().date()) + QLatin1Char(' ') + time + QLatin1Char(' ') + PrefixOf(r.kind) +
           QLatin1Char(' ') + r.text;
}

const TTypeInfo* MsgTypeEnmType() {
    // The names are in TMsgTypeEnm order, so each name's ordinal is its enum value; the type is
    // built once, on the first call.
    static const TTypeInfo* t = MakeEnumType(
        QStringLiteral("TMsgTypeEnm"), {QStringLiteral("etProcessBegin"), QStringLiteral("etProcessEnd"),
                                        QStringLiteral("etProcess"), QStringLiteral("etInfo"), QStringLiteral("etWarning"),
                                        QStringLiteral("etError"), QStringLiteral("etDebug"), QStringLiteral("etOther")});
    return t;
}

const TTypeInfo* MsgsTypesSetType() {
    static const TTypeInfo* t = MakeSetType(QStringLiteral("TMsgsTypesSet"), MsgTypeEnmType());
    return t;
}

namespace {

const TTypeInfo* JobModeSetType() {
    static const TTypeInfo* t = MakeSetType(
        QStringLiteral("TEventLogJobModeSet"),
        MakeEnumType(QStringLiteral("TEventLogJobModeEnm"),
                     {QStringLiteral("eljmCreateNewLogIfExists"), QStringLiteral("eljmDOSCoding")}));
    return t;
}

}  // namespace

// The defaults given here match the member initializers, including a JobMode with only
// eljmCreateNewLogIfExists.
void RegisterEventLogClasses() {
    using L = TkvCustomEventLog;
    RegisterClass<TkvCustomEventLog, TComponent>(QStringLiteral("TkvCustomEventLog"));
    auto b = RegisterClass<TkvEventLog, TkvCustomEventLog>(QStringLiteral("TkvEventLog"));
    b.Property(QStringLiteral("ShowFilter"), MsgsTypesSetType(), &L::ShowFilter, &L::SetShowFilter).Default(0)
        .Property(QStringLiteral("WriteToLogFileFilter"), MsgsTypesSetType(), &L::WriteToLogFileFilter,
                  &L::SetWriteToLogFileFilter)
        .Default(0)
        .Property(QStringLiteral("LinkedEventLog"), TkvCustomEventLog::StaticClass()->TypeInfo(), &L::LinkedEventLog,
                  &L::SetLinkedEventLog)
        .Property(QStringLiteral("FileName"), Types::FileName(), &L::FileName, &L::SetFileName)
        .Property(QStringLiteral("JobMode"), JobModeSetType(), &L::JobMode, &L::SetJobMode)
        .Default(1u << eljmCreateNewLogIfExists)
        .Property(QStringLiteral("IndentInFile"), Types::Integer(), &L::IndentInFile, &L::SetIndentInFile)
        .Default(0)
        .Property(QStringLiteral("IndentInViwer"), Types::Integer(), &L::IndentInViwer, &L::SetIndentInViwer)
        .Default(0);
    // One name per prefix slot, in PrefixSlot order; the loop publishes each one as an indexed
    // property whose index is the slot passed to Prefix and SetPrefix.
    static const char* const prefixNames[L::psCount] = {
        "PrefixForProcessBeginMsg", "PrefixForProcessEndMsg", "PrefixForProcessMsg",
        "PrefixForInfoMsg",         "PrefixForWarningMsg",    "PrefixForErrorMsg",
        "PrefixForReportMsg",       "PrefixForDebugInfoMsg",  "PrefixForUnknownMsg"};
    for (int slot = 0; slot < L::psCount; ++slot)
        b.IndexedProperty(QString::fromLatin1(prefixNames[slot]), Types::String(), slot, &L::Prefix, &L::SetPrefix);
    b.Property(QStringLiteral("ProcessSeparatorStr"), Types::String(), &L::ProcessSeparatorStr,
               &L::SetProcessSeparatorStr)
        .Property(QStringLiteral("OnDoMsg"), Types::Method(), &L::OnDoMsg, &L::SetOnDoMsg)
        .Property(QStringLiteral("OnAfterDoMsg"), Types::Method(), &L::OnAfterDoMsg, &L::SetOnAfterDoMsg);
}
