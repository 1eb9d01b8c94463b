/*
 * Moves components between the running program and the system clipboard under the private MIME
 * type: they are written in binary form through an RTTI processor attached to the container and
 * read back the same way.
 */
#include "kernel/ComponentClipboard.h"

#include "kernel/RTTIPrcssr.h"
#include "kernel/RTTIPrcssrStreaming.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <memory>

QString ComponentsMimeType() { return QStringLiteral("application/x-kv-designer-components"); }

void CopyComponentsToClipboard(TComponent* container, const std::vector<TComponent*>& list,
                               TkvCustomRTTIPrcssr* processor) {
    // Owns the fallback processor, so it lives until the write is done and is freed on return.
    std::unique_ptr<TkvRTTIPrcssr> temporary;
    if (!processor) {
        temporary = std::make_unique<TkvRTTIPrcssr>();
        processor = temporary.get();
    }
    processor->Attach(container);
    QByteArray bytes;
    WriteComponents(*processor, list, bytes);
    // The clipboard takes ownership of the mime data, so it is not deleted here.
    auto* data = new QMimeData;
    data->setData(ComponentsMimeType(), bytes);
    QGuiApplication::clipboard()->setMimeData(data);
}

bool PasteComponentsFromClipboard(TComponent* container, std::vector<TComponent*>& list,
                                  TkvCustomRTTIPrcssr& processor) {
    list.clear();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasFormat(ComponentsMimeType())) return false;
    const QByteArray bytes = data->data(ComponentsMimeType());
    processor.Attach(container);
    processor.ReadComponents(bytes, list);
    return true;
}
