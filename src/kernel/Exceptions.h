#pragma once

#include <QString>
#include <stdexcept>

// Base of every error the program raises: a message text, readable as QString.
class Exception : public std::runtime_error {
public:
    explicit Exception(const QString& message);
    QString Message() const { return message_; }

private:
    QString message_;
};

// The text of an error, for messages: an Exception's message, what() of any other.
QString ErrorText(const std::exception& error);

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
