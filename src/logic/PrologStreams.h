#pragma once

// The function stream: a custom SWI-Prolog output stream whose text goes to the engine's
// character and string callbacks. Prolog's user output, user error and current output are
// pointed at it by lsSetStream (stream handle 3); one stream serves all of them so that
// text reaches the callbacks in the order it was written.
//
// The stream is line buffered and flushed whenever a goal step ends and before a foreign
// predicate runs. Each flushed piece of text goes to the string callback, except a piece
// of exactly one character, which goes to the character callback. With only one callback
// set, everything goes to that one.
//
// Only the thread that runs the goals writes to the callbacks; in a thread that a program made,
// writing to the stream is an I/O error.
//
// Nothing a callback throws may cross the Prolog system's stream layer: the first error is kept,
// and the engine reports it (TakeError) once the goal step that wrote the text has returned.

#include "logic/LSTypes.h"

#include <SWI-Stream.h>

#include <QStringDecoder>

class TPrologFunctionStream {
public:
    static TPrologFunctionStream& Instance();

    // The stream, made on first use (the Prolog system must be running).
    IOSTREAM* Stream();
    void SetCallbacks(TLSCharOutput charOutput, TLSStringOutput stringOutput);
    void ClearCallbacks();
    // Sends what is buffered to the callbacks.
    void Flush();
    // The message of the first callback error since the last call, or "".
    QString TakeError();

private:
    TPrologFunctionStream() = default;
    static ssize_t WriteHook(void* handle, char* buffer, size_t size);
    static int CloseHook(void* handle);
    void Deliver(const char* buffer, size_t size);
    // Keeps the message of the exception now being handled, unless an earlier one waits.
    void KeepError() noexcept;

    IOSTREAM* stream_ = nullptr;
    TLSCharOutput charOutput_;
    TLSStringOutput stringOutput_;
    QStringDecoder decoder_{QStringDecoder::Utf8};
    QString error_;
};

// Flushes Prolog's user output, user error and current output, whatever they are now.
void FlushPrologOutput();
