#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A folder of the test's own that goes with it, and the files in it.
class TTempFolder {
public:
    bool IsValid() const { return dir_.isValid(); }
    QString Path() const { return dir_.path(); }
    QString Path(const QString& name) const { return dir_.filePath(name); }
    // Writes the file of that name in the folder as WriteFileBytes does and answers its path.
    QString Write(const QString& name, const QByteArray& bytes) const;

private:
    QTemporaryDir dir_;
};
