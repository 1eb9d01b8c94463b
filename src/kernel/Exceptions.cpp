#include "kernel/Exceptions.h"

#include <QDebug>

namespace {

std::function<void(const std::exception&)>& Reporter() {
    static std::function<void(const std::exception&)> reporter;
    return reporter;
}

}  // namespace

void PrintError(const std::exception& error) noexcept { qWarning().noquote() << ErrorText(error); }

Exception::Exception(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message) {}

QString ErrorText(const std::exception& error) {
    if (const auto* own = dynamic_cast<const Exception*>(&error)) return own->Message();
    return QString::fromLocal8Bit(error.what());
}

void ReportError(const std::exception& error) noexcept {
    try {
        if (Reporter()) return Reporter()(error);
    } catch (const std::exception& failure) {
        PrintError(failure);
    }
    PrintError(error);
}

void SetErrorReporter(std::function<void(const std::exception&)> reporter) { Reporter() = std::move(reporter); }
