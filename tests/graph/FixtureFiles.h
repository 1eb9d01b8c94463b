#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>

#include "TestPaths.h"
#include "support/TestFiles.h"

// Files under tests/fixtures/graph.
inline QString GraphFixture(const QString& name) { return FixturesDir() + QStringLiteral("/graph/") + name; }

// Keeps the two versions of a failed round trip on disk for a diff; answers where.
inline QString KeepArtifacts(const QString& name, const QByteArray& expected, const QByteArray& actual) {
    const QString dir = TestArtifactsDir() + QStringLiteral("/graph");
    QDir().mkpath(dir);
    WriteFileBytes(dir + QLatin1Char('/') + name + QStringLiteral(".expected"), expected);
    WriteFileBytes(dir + QLatin1Char('/') + name + QStringLiteral(".actual"), actual);
    return dir + QLatin1Char('/') + name + QStringLiteral(".{expected,actual}");
}
