#pragma once

#include "kernel/Exceptions.h"

#include <QString>

#include <functional>
#include <memory>

class TXmlNode;
class TXmlElementTree;
class TkvCustomGE;
class TkvImageList;

// A graph file whose content is not what the graph reader expects.
VELMORA_DECLARE_EXCEPTION(EGraphFileError, Exception)

// Results of LoadGraphFile.
enum TGraphFileResult { gfrLoaded = 2, gfrNotGraphFile = 4 };

// The texts of the warnings a read reports, each with one %s. The host passes its message
// table's (possibly translated) texts; these are the table's own.
struct TGraphFileTexts {
    QString ObjectAdditionError = QStringLiteral("Error of Object %s addition");
    QString ObjectNotFound = QStringLiteral("Object %s not found");
};

// The memory that the pictures decoded while one graph is read may take together; a file
// whose pictures need more fails to read.
constexpr qint64 kGraphPictureMemory = 256 * 1024 * 1024;

// Told once per object that could not be added, and once per node position or link knee outside
// -kMaxAbsCoordinate..kMaxAbsCoordinate (GraphCoords.h), which is moved to the nearest point
// within; the read goes on.
using TGraphFileWarningEvent = std::function<void(const QString& text)>;

// Fills a graph the host has made (templates and shared pieces set) from a ".vgr" file: the
// graph's properties, its own image pack, its components, its nodes and then its links; then
// resolves image names and assigns platform icons. Answers gfrNotGraphFile, having read
// nothing, when the file is missing or its root element is not QTRX. Malformed XML, a missing
// graph element, malformed property text or a missing or non-integer number raise; the graph
// is then partly filled and the host frees it.
int LoadGraphFile(const QString& fileName, TkvCustomGE& graph, const TGraphFileWarningEvent& onWarning = {},
                  const TGraphFileTexts& texts = {});

// One read of a ".vgr" file that fills any number of graphs as LoadGraphFile fills one, so
// that a file named many times is parsed once. Reading raises as LoadGraphFile does; a missing
// file or a folder makes every Fill answer gfrNotGraphFile.
class TGraphFileRead {
public:
    explicit TGraphFileRead(const QString& fileName);
    ~TGraphFileRead();
    TGraphFileRead(const TGraphFileRead&) = delete;
    TGraphFileRead& operator=(const TGraphFileRead&) = delete;

    int Fill(TkvCustomGE& graph, const TGraphFileWarningEvent& onWarning = {}, const TGraphFileTexts& texts = {}) const;

private:
    QString fileName_;
    std::unique_ptr<TXmlElementTree> tree_;
};

// The graph element's part of LoadGraphFile: properties, images, components, nodes, links;
// pictures within kGraphPictureMemory.
void ReadGraphElement(const TXmlNode& element, TkvCustomGE& graph, const TGraphFileWarningEvent& onWarning = {},
                      const TGraphFileTexts& texts = {});

// Reads an images element ("count" and "image0".."imageN-1", each the property text of one
// image) into the pack. The images read replace what the pack held before; a count of 0 leaves
// the pack as it was. A missing or non-integer count or malformed property text raises.
void ReadImagesElement(const TXmlNode& images, TkvImageList& pack);

// Writes what LoadGraphFile reads: the graph's property text, its own images, its components,
// then its nodes and its links in object-list order with their ids and link ends.
void SaveGraphFile(const QString& fileName, TkvCustomGE& graph);
