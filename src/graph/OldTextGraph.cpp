/*
 * Imports an old text graph: the bytes are decoded as Windows-1251, a cursor walks the text
 * forward, and an importer pulls the header, then each node record, then each link record from it
 * in file order and adds them to the graph. Any malformed value makes the cursor throw
 * EOldTextGraphError naming the line, and the importer raises the same error when the graph
 * refuses a node or link. While importing, grid snapping is switched off and restored by a scope
 * guard even if an error escapes. Every picture decoded meanwhile is charged against a memory
 * bound that lives as long as Import.
 */
#include "graph/OldTextGraph.h"

#include "graph/Graph.h"
#include "graph/GraphCoords.h"
#include "graph/GraphNode.h"
#include "graph/GraphObject.h"
#include "graph/GraphViewState.h"
#include "graph/LinkCoords.h"
#include "graph/Picture.h"
#include "kernel/Encoding.h"
#include "kernel/WholeFile.h"

#include <QScopeGuard>
#include <QStringList>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

bool IsLineEnd(QChar c) { return c == QLatin1Char('\n') || c == QLatin1Char('\r'); }
bool IsBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

// Reads the text from the front: numbers in free form (blanks, tabs and line breaks before them
// are skipped), the rest of a line, whole lines. Every read moves forward, so a file is read in
// time linear in its size whatever its counts claim.
class TOldTextCursor {
public:
    explicit TOldTextCursor(const QString& text) : text_(text) {}

    // Decimal with an optional sign, within 32 bits.
    qint32 Integer(const char* what) {
        // Number never answers an empty token, because it fails at end of text and otherwise takes
        // at least one character, so front() is safe. A lone sign leaves size equal to signs and
        // fails here.
        const std::string token = Number(what);
        const size_t signs = (token.front() == '+' || token.front() == '-') ? 1 : 0;
        if (token.size() == signs ||
            !std::all_of(token.begin() + signs, token.end(), [](char c) { return c >= '0' && c <= '9'; }))
            Fail(QStringLiteral("%1 is not an integer").arg(what));
        qint32 value = 0;
        // A leading '+' is stepped over because from_chars does not accept one. Example: "+12"
        // parses from "12"; "-2147483649" gets result_out_of_range and fails below.
        const char* begin = token.data() + (token.front() == '+' ? 1 : 0);
        const char* end = token.data() + token.size();
        const auto [stop, error] = std::from_chars(begin, end, value);
        if (error != std::errc() || stop != end) Fail(QStringLiteral("%1 is out of range").arg(what));
        return value;
    }

    // Decimal with an optional sign, "." as separator and an optional exponent; finite.
    double Real(const char* what) {
        const std::string token = Number(what);
        // The pattern check comes first so that words such as "inf" or "nan", which from_chars
        // would accept, are rejected.
        if (!IsRealText(token)) Fail(QStringLiteral("%1 is not a number").arg(what));
        double value = 0;
        const char* begin = token.data() + (token.front() == '+' ? 1 : 0);
        const char* end = token.data() + token.size();
        const auto [stop, error] = std::from_chars(begin, end, value);
        // A token that overflows a double, such as "1e400", fails here through the error code or
        // the finiteness test.
        if (error != std::errc() || stop != end || !std::isfinite(value))
            Fail(QStringLiteral("%1 is out of range").arg(what));
        return value;
    }

    // Everything from here to the end of the line; the line end is passed over.
    QString RestOfLine() {
        // Called right after a number, so the text starts just past that number, including the
        // blank before the next field. At a line end the answer is empty.
        const qsizetype start = pos_;
        while (pos_ < text_.size() && !IsLineEnd(text_.at(pos_))) ++pos_;
        const QString rest = text_.mid(start, pos_ - start);
        SkipLineEnd();
        return rest;
    }

    void SkipLine() {
        while (pos_ < text_.size() && !IsLineEnd(text_.at(pos_))) ++pos_;
        SkipLineEnd();
    }

    [[noreturn]] void Fail(const QString& text) const {
        throw EOldTextGraphError(QStringLiteral("line %1: %2").arg(Line()).arg(text));
    }

private:
    // The characters of the next number, up to the next blank, tab or line break.
    std::string Number(const char* what) {
        while (pos_ < text_.size() && (IsBlank(text_.at(pos_)) || IsLineEnd(text_.at(pos_)))) ++pos_;
        // Blanks and line breaks are skipped first, so a number may sit on any later line; running
        // out of text is reported as a missing value.
        if (pos_ >= text_.size()) Fail(QStringLiteral("%1 is missing at the end of the file").arg(what));
        std::string token;
        for (; pos_ < text_.size() && !IsBlank(text_.at(pos_)) && !IsLineEnd(text_.at(pos_)); ++pos_) {
            const QChar c = text_.at(pos_);
            // No number is that long; a longer word is not one.
            if (c.unicode() > 0x7f || token.size() > 400) Fail(QStringLiteral("%1 is not a number").arg(what));
            token.push_back(static_cast<char>(c.unicode()));
        }
        return token;
    }

    // sign? digits ("." digits?)? ([eE] sign? digits)?, or sign? "." digits with the same exponent.
    static bool IsRealText(const std::string& token) {
        size_t i = 0;
        const auto digits = [&] {
            const size_t from = i;
            while (i < token.size() && token[i] >= '0' && token[i] <= '9') ++i;
            return i - from;
        };
        // Examples: "1." and ".5" pass, "." has no mantissa digits and fails, "1e" fails for lack
        // of exponent digits, and "-1.5E+3" passes.
        if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
        size_t mantissa = digits();
        if (i < token.size() && token[i] == '.') {
            ++i;
            mantissa += digits();
        }
        if (mantissa == 0) return false;
        if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
            ++i;
            if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
            if (digits() == 0) return false;
        }
        return i == token.size();
    }

    void SkipLineEnd() {
        if (pos_ >= text_.size()) return;
        // CR LF is passed over as one line end; a lone CR or a lone LF counts as one too.
        if (text_.at(pos_) == QLatin1Char('\r') && pos_ + 1 < text_.size() && text_.at(pos_ + 1) == QLatin1Char('\n'))
            ++pos_;
        ++pos_;
    }

    // Counts line ends before the cursor the same way SkipLineEnd does: a CR followed by LF is not
    // counted, and its LF is. It scans from the start, but runs only when failing.
    int Line() const {
        int line = 1;
        for (qsizetype i = 0; i < pos_ && i < text_.size(); ++i)
            if (text_.at(i) == QLatin1Char('\n') ||
                (text_.at(i) == QLatin1Char('\r') && (i + 1 >= text_.size() || text_.at(i + 1) != QLatin1Char('\n'))))
                ++line;
        return line;
    }

    const QString& text_;
    qsizetype pos_ = 0;
};

// The four fields of a node's text part: whatever stands up to and including its first tab is
// dropped, the rest is cut at tabs, and a missing field repeats the last one found.
QStringList TextFields(const QString& textPart) {
    // With no tab, indexOf answers -1 and mid(0) keeps the whole text. Example: " \tCap\tA" gives
    // ["Cap", "A"], padded to ["Cap", "A", "A", "A"]. split always answers at least one field, so
    // last() is safe.
    const qsizetype firstTab = textPart.indexOf(QLatin1Char('\t'));
    QStringList fields = textPart.mid(firstTab + 1).split(QLatin1Char('\t'));
    while (fields.size() < 4) fields.append(fields.last());
    return fields;
}

// Holds references to the graph and both callbacks, so it must not outlive the arguments it was
// built from.
class TOldTextImporter {
public:
    TOldTextImporter(TkvCustomGE& graph, const TOldTextPathResolver& resolvePath, const TGraphFileWarningEvent& onWarning)
        : graph_(graph), resolvePath_(resolvePath), onWarning_(onWarning) {}

    void Import(const QString& text) {
        TPictureMemoryBound pictures(kGraphPictureMemory, QStringLiteral("The graph's pictures"));
        // Nodes go where the file puts them, not to the grid's corners.
        TGEViewState& view = graph_.ViewState();
        const TGEJobModesSet jobMode = view.JobMode();
        view.SetJobMode(jobMode & ~JobModeBit(gejmAdjustObjInsrtnToGrid));
        const auto keepJobMode = qScopeGuard([&] { view.SetJobMode(jobMode); });
        TOldTextCursor cursor(text);
        // The first two lines are skipped unread; the six header values follow on any lines.
        cursor.SkipLine();
        cursor.SkipLine();
        const qint32 nodes = cursor.Integer("the number of nodes");
        const qint32 links = cursor.Integer("the number of links");
        cursor.Integer("the third header value");
        const qint32 winX = cursor.Integer("the window's X");
        const qint32 winY = cursor.Integer("the window's Y");
        const double scale = cursor.Real("the scale");
        // The counts and scale are checked only after all six values are read, so the line named
        // is where the scale ended. Counts only bound the loops below, and each read consumes
        // text, so an inflated count fails at end of file.
        if (nodes < 0 || links < 0) cursor.Fail(QStringLiteral("a count is negative"));
        if (scale <= 0) cursor.Fail(QStringLiteral("the scale is not above 0"));
        const QString background = cursor.RestOfLine().trimmed();
        graph_.ViewState().SetWinX(winX);
        graph_.ViewState().SetWinY(winY);
        graph_.ViewState().SetScaleByX(scale);
        graph_.ViewState().SetScaleByY(scale);
        if (!background.isEmpty()) graph_.ViewState().SetBackImageURL(Resolved(background));
        // After the header line is consumed, one more line is skipped before the nodes, and
        // another before the links.
        cursor.SkipLine();
        for (qint32 i = 0; i < nodes; ++i) ReadNode(cursor, winX, winY, scale);
        cursor.SkipLine();
        for (qint32 i = 0; i < links; ++i) ReadLink(cursor);
    }

private:
    void ReadNode(TOldTextCursor& cursor, qint32 winX, qint32 winY, double scale) {
        const qint32 id = cursor.Integer("a node's id");
        // A negative id would be replaced by a new one, and a repeated one would hide the first.
        if (id < 0) cursor.Fail(QStringLiteral("node id %1 is negative").arg(id));
        if (graph_.FindObjectById(id) >= 0) cursor.Fail(QStringLiteral("node id %1 is given twice").arg(id));
        const qint32 x = cursor.Integer("a node's x");
        const qint32 y = cursor.Integer("a node's y");
        const qint32 type = cursor.Integer("a node's type");
        // Three real values and one integer are read only to move past them.
        for (int i = 0; i < 3; ++i) cursor.Real("a node's real value");
        cursor.Integer("a node's spare value");
        const qint32 visible = cursor.Integer("a node's visibility");
        // Positions are scaled and shifted by the window in double, so x times scale cannot
        // overflow an int. Example: x 100, scale 1.5, winX 20 gives 130.
        const int index =
            graph_.AddNode(RoundHalfEven(x * scale - winX), RoundHalfEven(y * scale - winY), nullptr, id);
        if (index < 0) cursor.Fail(QStringLiteral("node %1 cannot be added").arg(id));
        const QStringList fields = TextFields(cursor.RestOfLine());
        TkvGECustomObj* node = graph_.ObjectByIndex(index);
        // The position is clamped right after adding, before captions and pictures are set.
        KeepInRange(*node);
        node->SetAType(QString::number(type));
        // Only the low byte decides visibility: 256 hides the node, 1 shows it.
        node->SetVisible((visible & 0xff) != 0);
        node->SetCaption(fields.at(0));
        // The second field is not used. An empty picture field clears the picture instead of being
        // passed to the resolver.
        node->SetCaptionImageURL(fields.at(2).isEmpty() ? QString() : Resolved(fields.at(2)));
        // A literal backslash followed by n in the hint becomes a carriage return.
        node->SetHint(QString(fields.at(3)).replace(QStringLiteral("\\n"), QStringLiteral("\r")));
    }

    void ReadLink(TOldTextCursor& cursor) {
        const qint32 outId = cursor.Integer("a link's out id");
        const qint32 inId = cursor.Integer("a link's in id");
        cursor.Real("a link's real value");
        cursor.Real("a link's real value");
        // The graph's answers -2 and -3 are read as an unknown out id and an unknown in id; any
        // other negative answer is a general refusal.
        const int index = graph_.AddLink(outId, inId, nullptr, -1);
        if (index == -2 || index == -3)
            cursor.Fail(QStringLiteral("a link names id %1, which no node has").arg(index == -2 ? outId : inId));
        if (index < 0) cursor.Fail(QStringLiteral("the link from %1 to %2 cannot be added").arg(outId).arg(inId));
        // The whole rest of the line is the caption; it is not split at tabs as node lines are.
        graph_.ObjectByIndex(index)->SetCaption(cursor.RestOfLine());
    }

    // A position outside the range that drawing is sized for is moved into it, with a warning.
    void KeepInRange(TkvGECustomObj& object) {
        // Only nodal objects have a position to clamp; any other object is left as it is.
        auto* node = dynamic_cast<TkvGECustomNodal*>(&object);
        if (!node) return;
        const QPoint position(node->AbsX(), node->AbsY());
        const QPoint kept = ClampToAbsRange(position);
        if (kept == position) return;
        node->SetPosition(kept.x(), kept.y());
        // Without a warning handler the position is still moved, silently.
        if (onWarning_)
            onWarning_(QStringLiteral("Object (Id=%1): position %2 lies outside %3..%4 and is moved to %5")
                           .arg(object.Id())
                           .arg(Point2Str(position))
                           .arg(-kMaxAbsCoordinate)
                           .arg(kMaxAbsCoordinate)
                           .arg(Point2Str(kept)));
    }

    // With no resolver set, names are kept exactly as written.
    QString Resolved(const QString& name) const { return resolvePath_ ? resolvePath_(name) : name; }

    TkvCustomGE& graph_;
    const TOldTextPathResolver& resolvePath_;
    const TGraphFileWarningEvent& onWarning_;
};

}  // namespace

void ImportOldTextGraphBytes(QByteArrayView bytes, TkvCustomGE& graph, const TOldTextPathResolver& resolvePath,
                             const TGraphFileWarningEvent& onWarning) {
    // The whole file is decoded into one string before parsing begins.
    TOldTextImporter(graph, resolvePath, onWarning).Import(DecodeSingleByte(bytes, TCodePage::Windows1251));
}

void ImportOldTextGraph(const QString& fileName, TkvCustomGE& graph, const TOldTextPathResolver& resolvePath,
                        const TGraphFileWarningEvent& onWarning) {
    // The read is capped at kMaxTextFileBytes before any decoding.
    ImportOldTextGraphBytes(ReadWholeFile(fileName, kMaxTextFileBytes), graph, resolvePath, onWarning);
}
