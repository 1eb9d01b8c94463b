#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>

class TComponent;

// The callable behind an event handler; arguments and result travel as variants so that one
// handler type serves every event signature.
using TMethodCode = std::function<QVariant(const QVariantList&)>;

// An event handler value: the component whose method it is, the method's published name
// (what stored forms write) and the callable.
struct TMethod {
    TComponent* Data = nullptr;
    QString Name;
    TMethodCode Code;

    bool Assigned() const { return static_cast<bool>(Code); }
    QVariant operator()(const QVariantList& args = {}) const { return Code ? Code(args) : QVariant(); }
};
