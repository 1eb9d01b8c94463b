/*
 * Fills the shared product-attribute providers with fixed name, class and author texts, a version
 * brought to four dot-separated parts, and empty email, phone and country.
 */
#include "app/ProductInfo.h"

#include "kernel/XmlDocument.h"
#include "kernel/XmlFrame.h"

#include <QStringList>

QString FourPartVersion(const QString& version) {
    if (version.isEmpty()) return QStringLiteral("?");
    QStringList parts = version.split(QLatin1Char('.'));
    while (parts.size() < 4) parts << QStringLiteral("0");
    return parts.mid(0, 4).join(QLatin1Char('.'));
}

void InstallProductAttributes() {
    TProductAttributeProviders& providers = ProductAttributeProviders();
    providers.Nick = [] { return QStringLiteral("Velmora"); };
    providers.Class = [] { return QStringLiteral("Multi-purpose"); };
    providers.Version = [] { return FourPartVersion(QStringLiteral(VELMORA_VERSION)); };
    providers.Author = [] { return QStringLiteral("Velmora developers"); };
    providers.Email = [] { return QString(); };
    providers.PhoneNo = [] { return QString(); };
    providers.Country = [] { return QString(); };
}
