/*
 * Routes text written to one shared SWI-Prolog output stream to the host's callbacks. Stream
 * builds that stream lazily and passes the singleton as its handle, so the static hooks can reach
 * it again. WriteHook checks the thread, then Deliver decodes the bytes and picks a callback; any
 * exception Deliver catches waits in error_ until TakeError takes it. Closing the stream only
 * forgets it, and the next Stream call builds a new one.
 */
#include "logic/PrologStreams.h"

#include "logic/LSState.h"
#include "logic/SwiForeign.h"

#include <SWI-Prolog.h>

#include <cerrno>
#include <utility>

TPrologFunctionStream& TPrologFunctionStream::Instance() {
    static TPrologFunctionStream instance;
    return instance;
}

IOSTREAM* TPrologFunctionStream::Stream() {
    if (!stream_) {
        // One value-initialised table of hooks serves every stream this singleton makes; entries
        // left unset stay null.
        static IOFUNCTIONS hooks = [] {
            IOFUNCTIONS f{};
            f.write = &TPrologFunctionStream::WriteHook;
            f.close = &TPrologFunctionStream::CloseHook;
            return f;
        }();
        stream_ = Snew(this, SIO_OUTPUT | SIO_LBUF | SIO_TEXT | SIO_RECORDPOS, &hooks);
        if (stream_) stream_->encoding = ENC_UTF8;
        // The decoder can hold a partly received multibyte character between writes; a new stream
        // starts without one.
        decoder_.resetState();
    }
    return stream_;
}

void TPrologFunctionStream::SetCallbacks(TLSCharOutput charOutput, TLSStringOutput stringOutput) {
    // Flushing first sends any text already buffered to the callbacks it was written under.
    Flush();
    charOutput_ = std::move(charOutput);
    stringOutput_ = std::move(stringOutput);
}

void TPrologFunctionStream::ClearCallbacks() {
    Flush();
    charOutput_ = nullptr;
    stringOutput_ = nullptr;
}

void TPrologFunctionStream::Flush() {
    if (stream_) Sflush(stream_);
}

ssize_t TPrologFunctionStream::WriteHook(void* handle, char* buffer, size_t size) {
    // The callbacks reach the host's console, which lives in the goals' thread: text that a
    // thread made by a program writes is an output error there.
    if (!LSInGoalThread()) {
        errno = EPERM;
        return -1;
    }
    static_cast<TPrologFunctionStream*>(handle)->Deliver(buffer, size);
    return static_cast<ssize_t>(size);
}

int TPrologFunctionStream::CloseHook(void* handle) {
    // Prolog closed the stream (close/1 on it); the next use makes a new one.
    auto* self = static_cast<TPrologFunctionStream*>(handle);
    self->stream_ = nullptr;
    return 0;
}

void TPrologFunctionStream::Deliver(const char* buffer, size_t size) {
    try {
        const QString text = decoder_.decode(QByteArrayView(buffer, static_cast<qsizetype>(size)));
        // Empty when the bytes end inside a multibyte character, which the decoder keeps for the
        // next write.
        if (text.isEmpty()) return;
        if (charOutput_ && (text.size() == 1 || !stringOutput_)) {
            for (const QChar ch : text) charOutput_(ch);
        } else if (stringOutput_) {
            stringOutput_(text);
        }
    } catch (...) {
        KeepError();
    }
}

void TPrologFunctionStream::KeepError() noexcept {
    // The first error wins; later ones are dropped until TakeError empties error_.
    if (!error_.isEmpty()) return;
    try {
        error_ = CaughtExceptionText();
    } catch (...) {
        error_ = QStringLiteral("out of memory");
    }
}

QString TPrologFunctionStream::TakeError() { return std::exchange(error_, QString()); }

void FlushPrologOutput() {
    Sflush(Suser_output);
    Sflush(Suser_error);
    Sflush(Scurrent_output);
}
