/*
 * Reads and writes the XML project file: a "graphs" container of entries carrying a GraphURL
 * attribute, a "ReopenURLs" container of entries carrying a URL attribute, and an optional "graph"
 * element whose index attribute names the current graph. Reading goes through LoadXMLFrame, which
 * raises EProjectFileError for a bad frame; writing starts a new signed document each time and
 * saves it whole. Paths are kept as stored, and ProjectEntryPath turns an entry into a path
 * against the project file's folder.
 */
#include "graph/ProjectFile.h"

#include "kernel/StoredPaths.h"
#include "kernel/TextEscape.h"
#include "kernel/XmlDocument.h"
#include "kernel/XmlFrame.h"

#include <QFileInfo>

namespace {

const QString kGraphs = QStringLiteral("graphs");
const QString kGraph = QStringLiteral("graph");
const QString kGraphURL = QStringLiteral("GraphURL");
const QString kReopenURLs = QStringLiteral("ReopenURLs");
const QString kURL = QStringLiteral("URL");
const QString kIndex = QStringLiteral("index");
const QString kCount = QStringLiteral("count");

}  // namespace

bool IsProjectFileName(const QString& path) {
    // The suffix is compared without regard to case, so "Main.VPR" and "main.vpr" both count.
    return QFileInfo(SlashedPath(path)).suffix().compare(QLatin1String("vpr"), Qt::CaseInsensitive) == 0;
}

QString ProjectEntryPath(const QString& projectFileName, const QString& entry) {
    const QString path = SlashedPath(entry);
    // Only an absolute path that names an existing file stays; another one names a file of a
    // sub-folder of the project.
    if (path.startsWith(QLatin1Char('/')) && QFileInfo(path).isFile()) return path;
    // A path with a drive mark stays whether or not the file exists.
    if (HasDriveMark(path)) return path;
    // Everything else, including a leading-slash path whose file does not exist, is joined under
    // the project file's folder.
    return JoinPath(FolderOf(projectFileName), path);
}

TProjectFile ReadProjectFile(TXmlDocument& document, const QString& fileName) {
    const TXmlNode root =
        LoadXMLFrame<EProjectFileError>(document, fileName, QStringLiteral("Project file ") + EscapeControls(fileName));
    TProjectFile project;
    for (const TXmlNode& entry : root.FirstChild(kGraphs).Children()) {
        const QString url = entry.Attribute(kGraphURL);
        // Entries naming other project files are dropped, so a project never lists a project among
        // its graphs.
        if (!IsProjectFileName(url)) project.GraphURLs << url;
    }
    for (const TXmlNode& entry : root.FirstChild(kReopenURLs).Children()) project.ReopenURLs << entry.Attribute(kURL);
    // Without a "graph" element CurrentGraph stays empty; with one, "3" gives 3 and "abc" raises
    // EProjectFileError.
    if (const TXmlNode graph = root.FirstChild(kGraph)) {
        bool ok = false;
        const QString text = graph.Attribute(kIndex);
        const int index = text.toInt(&ok);
        if (!ok)
            throw EProjectFileError(
                QStringLiteral("Project file %1: the graph index must be a whole number, not \"%2\"")
                    .arg(fileName, text));
        project.CurrentGraph = index;
    }
    return project;
}

void WriteProjectFile(TXmlDocument& document, const QString& fileName, const TProjectFile& project) {
    TXmlNode root = NewSignedXMLDocument(document);
    TXmlNode graphs = root.AddChild(kGraphs);
    // The count attributes are written for each container, but reading ignores them and goes by
    // the children actually present.
    graphs.SetAttribute(kCount, QString::number(project.GraphURLs.size()));
    for (const QString& url : project.GraphURLs) graphs.AddChild(kGraph).SetAttribute(kGraphURL, url);
    TXmlNode reopen = root.AddChild(kReopenURLs);
    reopen.SetAttribute(kCount, QString::number(project.ReopenURLs.size()));
    for (const QString& url : project.ReopenURLs) reopen.AddChild(kURL).SetAttribute(kURL, url);
    // Written whenever the optional holds a value, so a current graph of 0 is written too.
    if (project.CurrentGraph) root.AddChild(kGraph).SetAttribute(kIndex, QString::number(*project.CurrentGraph));
    document.SaveToFile(fileName);
}
