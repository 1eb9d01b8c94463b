#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

class TComponent;
class TkvCustomRTTIPrcssr;

// Writes each component of `list` (signature and object, names relative to the processor's
// attached component) and a closing list end into `out`.
void WriteComponents(TkvCustomRTTIPrcssr& processor, const std::vector<TComponent*>& list, QByteArray& out);

// The component's text form; empty for no component. References are named relative to
// `lookupRoot` (the component itself when none is given).
QString ComponentToText(const TComponent* component, TComponent* lookupRoot = nullptr);

// Reads the text form into `instance` (or into a new ownerless component of the stored class)
// and answers it.
TComponent* ComponentFromText(const QString& text, TComponent* instance = nullptr);
