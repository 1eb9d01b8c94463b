/*
 * Keeps the message as QString beside the std::string what() text; ErrorText prefers the QString.
 */
#include "kernel/Exceptions.h"

Exception::Exception(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message) {}

QString ErrorText(const std::exception& error) {
    if (const auto* own = dynamic_cast<const Exception*>(&error)) return own->Message();
    return QString::fromLocal8Bit(error.what());
}
