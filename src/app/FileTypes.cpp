/*
 * Writes the per-user files that tie the project and graph extensions to the program on a
 * freedesktop desktop: a shared-mime-info XML package and a hidden desktop entry, both built from
 * the kFileTypes table. RegisterFileTypes first looks in the system data folders and stops when an
 * installed copy of both files is there. Otherwise it writes each file only when its content
 * differs, and runs the matching cache tool only for a file that changed. A failure to write a
 * file or to run a tool surfaces as EFileTypeError.
 */
#include "app/FileTypes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>

namespace {

// These paths are relative to a data folder and are looked up both under the system folders and
// under dataHome.
const QString kMimePackage = QStringLiteral("mime/packages/velmora.xml");
const QString kDesktopEntry = QStringLiteral("applications/velmora.desktop");

struct TFileType {
    const char* Extension;
    const char* MimeType;
    const char* Description;
};

// Both generated files are built from this table, so a new row adds a MIME type to the package and
// to the entry's MimeType list.
const TFileType kFileTypes[] = {
    {".vpr", "application/x-velmora-project", "Velmora project"},
    {".vgr", "application/x-velmora-graph", "Velmora graph"},
};

// Each type is declared a subclass of application/xml with a glob built from its extension; for
// example, ".vpr" gives the pattern "*.vpr".
QByteArray MimePackage() {
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
    for (const TFileType& type : kFileTypes) {
        xml += QByteArray("  <mime-type type=\"") + type.MimeType + "\">\n";
        xml += QByteArray("    <comment>") + type.Description + "</comment>\n";
        xml += "    <sub-class-of type=\"application/xml\"/>\n";
        xml += QByteArray("    <glob pattern=\"*") + type.Extension + "\"/>\n";
        xml += "  </mime-type>\n";
    }
    return xml + "</mime-info>\n";
}

// Each MIME type is followed by ';', which gives
// "application/x-velmora-project;application/x-velmora-graph;". The %f code hands the program one
// file per launch.
QByteArray DesktopEntry(const QString& programPath) {
    QByteArray mimeTypes;
    for (const TFileType& type : kFileTypes) mimeTypes += QByteArray(type.MimeType) + ';';
    // The entry associates the file types only; it stays out of the applications menu.
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Velmora\n"
           "Comment=Opens Velmora projects and graphs\n"
           "Exec=" + DesktopExecProgram(programPath).toUtf8() + " %f\n"
           "MimeType=" + mimeTypes + "\n"
           "Terminal=false\n"
           "NoDisplay=true\n";
}

// Answers whether the file was written; a file that already holds `content` is left alone.
bool WriteIfChanged(const QString& fileName, const QByteArray& content) {
    // A file that is missing or unreadable skips the comparison and is written.
    QFile current(fileName);
    if (current.open(QIODevice::ReadOnly) && current.readAll() == content) return false;
    if (!QDir().mkpath(QFileInfo(fileName).path()))
        throw EFileTypeError(QStringLiteral("Cannot create the folder of %1").arg(fileName));
    // QSaveFile writes to a temporary file and replaces the target only on commit(), so a failed
    // write leaves the old file in place.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        throw EFileTypeError(QStringLiteral("Cannot write file %1: %2").arg(fileName, file.errorString()));
    return true;
}

// A tool that is not installed is no error. The tool gets 60 seconds, and its merged stdout and
// stderr become the error text when it fails or exits nonzero.
void RunWhenInstalled(const QString& program, const QString& folder) {
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty()) return;
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(path, {folder});
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw EFileTypeError(QStringLiteral("%1 %2 failed: %3")
                                 .arg(program, folder, QString::fromLocal8Bit(process.readAll()).trimmed()));
}

}  // namespace

// Example: "/opt/my app/run$" holds a blank, so it needs quotes. The first pass escapes '$' as
// "\$", and the backslash is then doubled, giving "/opt/my app/run\\$" inside double quotes. A
// path with no reserved character is returned as it is.
QString DesktopExecProgram(const QString& programPath) {
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    const bool needsQuotes = std::any_of(programPath.begin(), programPath.end(),
                                         [](QChar ch) { return reserved.contains(ch); });
    if (!needsQuotes) return programPath;
    QString quoted;
    for (const QChar ch : programPath) {
        if (ch == QLatin1Char('"') || ch == QLatin1Char('`') || ch == QLatin1Char('$') || ch == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += ch;
    }
    // Inside a desktop entry's string value a backslash is itself written twice.
    return QLatin1Char('"') + quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\")) + QLatin1Char('"');
}

QString DesktopDataHome() { return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation); }

// The user's own data folder is removed from the list, so files written there never count as an
// installed copy.
QStringList SystemDataDirs() {
    QStringList folders = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    folders.removeAll(DesktopDataHome());
    return folders;
}

void RegisterFileTypes(const QString& dataHome, const QString& programPath, const QStringList& systemDataDirs) {
    if (programPath.isEmpty()) return;
    const bool installed = std::any_of(systemDataDirs.begin(), systemDataDirs.end(), [](const QString& folder) {
        return QFileInfo::exists(QDir(folder).filePath(kMimePackage)) &&
               QFileInfo::exists(QDir(folder).filePath(kDesktopEntry));
    });
    if (installed) return;
    const QDir home(dataHome);
    // Both files are written before either tool runs, so a failure while writing the second file
    // skips both cache refreshes.
    const bool mimeChanged = WriteIfChanged(home.filePath(kMimePackage), MimePackage());
    const bool entryChanged = WriteIfChanged(home.filePath(kDesktopEntry), DesktopEntry(programPath));
    if (mimeChanged) RunWhenInstalled(QStringLiteral("update-mime-database"), home.filePath(QStringLiteral("mime")));
    if (entryChanged)
        RunWhenInstalled(QStringLiteral("update-desktop-database"), home.filePath(QStringLiteral("applications")));
}
