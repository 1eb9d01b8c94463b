#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include "TestPaths.h"

// Files under tests/fixtures/graph.
inline QString GraphFixture(const QString& name) { return FixturesDir() + QStringLiteral("/graph/") + name; }

inline QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Keeps the two versions of a failed round trip on disk for a diff; answers where.
inline QString KeepArtifacts(const QString& name, const QByteArray& expected, const QByteArray& actual) {
    const QString dir = TestArtifactsDir() + QStringLiteral("/graph");
    QDir().mkpath(dir);
    WriteBytes(dir + QLatin1Char('/') + name + QStringLiteral(".expected"), expected);
    WriteBytes(dir + QLatin1Char('/') + name + QStringLiteral(".actual"), actual);
    return dir + QLatin1Char('/') + name + QStringLiteral(".{expected,actual}");
}
