#include "graph/ImageReaderMessages.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

TImageReaderMessages* TImageReaderMessages::current_ = nullptr;

// Stderr goes to an anonymous file for the scope; everything runs on the one thread, so
// nothing else writes there meanwhile. When the redirection cannot be made, messages print as
// they would anyway.
TImageReaderMessages::TImageReaderMessages()
    : outer_(current_), oldHandler_(qInstallMessageHandler(&TImageReaderMessages::Take)) {
    current_ = this;
    std::fflush(stderr);
    capturedStderr_ = memfd_create("velmora-image-messages", MFD_CLOEXEC);
    if (capturedStderr_ < 0) return;
    savedStderr_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (savedStderr_ < 0 || dup2(capturedStderr_, STDERR_FILENO) < 0) {
        if (savedStderr_ >= 0) close(savedStderr_);
        close(capturedStderr_);
        savedStderr_ = capturedStderr_ = -1;
    }
}

TImageReaderMessages::~TImageReaderMessages() {
    if (savedStderr_ >= 0) {
        std::fflush(stderr);
        dup2(savedStderr_, STDERR_FILENO);
        close(savedStderr_);
        close(capturedStderr_);
    }
    qInstallMessageHandler(oldHandler_);
    current_ = outer_;
}

void TImageReaderMessages::Take(QtMsgType, const QMessageLogContext&, const QString& message) {
    current_->messages_.append(message.simplified());
}

// Moves what reached stderr so far into the messages, one per line.
void TImageReaderMessages::TakeStderr() {
    if (savedStderr_ < 0) return;
    std::fflush(stderr);
    QByteArray text;
    char chunk[4096];
    lseek(capturedStderr_, 0, SEEK_SET);
    for (ssize_t got; (got = read(capturedStderr_, chunk, sizeof chunk)) > 0;) text.append(chunk, got);
    if (ftruncate(capturedStderr_, 0) != 0) return;
    lseek(capturedStderr_, 0, SEEK_SET);
    for (const QByteArray& line : text.split('\n'))
        if (!line.trimmed().isEmpty()) messages_.append(QString::fromLocal8Bit(line).simplified());
}

QString TImageReaderMessages::Explain(const QString& error) {
    TakeStderr();
    return messages_.isEmpty() ? error : QStringLiteral("%1 (%2)").arg(error, messages_.join(QStringLiteral("; ")));
}
