#pragma once

#include <QString>

#include <functional>
#include <stdexcept>

// Base of every error the program raises: a message text, readable as QString.
class Exception : public std::runtime_error {
public:
    explicit Exception(const QString& message);
    QString Message() const { return message_; }

private:
    QString message_;
};

// The text of any error, for messages: our own message, or what the library said.
QString ErrorText(const std::exception& error);

// The error's text as one line on stderr.
void PrintError(const std::exception& error) noexcept;
// Reports an error where none can be raised (a destructor): to the reporter the application
// installs, else as one line on stderr.
void ReportError(const std::exception& error) noexcept;
// Installs the reporter; an empty one restores the line on stderr.
void SetErrorReporter(std::function<void(const std::exception&)> reporter);

#define VELMORA_DECLARE_EXCEPTION(Name, Base)                         \
    class Name : public Base {                                        \
    public:                                                           \
        explicit Name(const QString& message) : Base(message) {}      \
    };

VELMORA_DECLARE_EXCEPTION(EComponentError, Exception)
VELMORA_DECLARE_EXCEPTION(EClassNotFound, Exception)
VELMORA_DECLARE_EXCEPTION(EConvertError, Exception)
VELMORA_DECLARE_EXCEPTION(EPropertyError, Exception)
VELMORA_DECLARE_EXCEPTION(EListError, Exception)
VELMORA_DECLARE_EXCEPTION(EStringListError, EListError)
VELMORA_DECLARE_EXCEPTION(EEncodingError, Exception)
VELMORA_DECLARE_EXCEPTION(EFileError, Exception)
