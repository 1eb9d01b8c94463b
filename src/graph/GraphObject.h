#pragma once

#include "graph/GraphFonts.h"
#include "graph/GraphTypes.h"
#include "kernel/Component.h"
#include "kernel/ComponentRef.h"

#include <QPoint>
#include <QString>

#include <array>
#include <memory>

class TPicture;
class TGEObjectHost;
class TkvImageList;

// Base of everything that lives in a graph's object list.
class TkvGEComponent : public TComponent {
    VELMORA_CLASS(TkvGEComponent)
protected:
    TkvGEComponent() = default;
};

// A graph object: identifier, caption, images, the three semantic texts, frame, hint and URL.
// Objects are not owned through the component tree: the graph they are added to frees them.
class TkvGECustomObj : public TkvGEComponent {
    VELMORA_CLASS(TkvGECustomObj)
public:
    TkvGECustomObj();
    ~TkvGECustomObj() override;

    // The graph the object was added to; none before that.
    TGEObjectHost* Graph() const { return graph_; }
    // The graph the object was added to, or else the graph it was made for (a template has
    // none). Picture files and image packs are looked up through it.
    TGEObjectHost* HostGraph() const { return graph_ ? graph_ : hostGraph_.Get(); }

    quint8 StateFlags() const { return state_; }
    bool HasStateFlag(TGEObjStateFlag flag) const { return (state_ & flag) != 0; }
    // Raw replacement of the state bits; the graph's AddStateBits and friends apply the side
    // effects of focus and selection.
    void SetStateFlags(quint8 flags) { state_ = flags; }

    qint32 Id() const { return id_; }
    // The graph's indexes follow.
    void SetId(qint32 id);
    void SetName(const QString& name) override;

    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& caption) { caption_ = caption; Changed(); }
    qint32 CaptionDX() const { return captionDX_; }
    void SetCaptionDX(qint32 v) { captionDX_ = v; Changed(); }
    qint32 CaptionDY() const { return captionDY_; }
    void SetCaptionDY(qint32 v) { captionDY_ = v; Changed(); }
    qint32 CaptionImageDX() const { return captionImageDX_; }
    void SetCaptionImageDX(qint32 v) { captionImageDX_ = v; Changed(); }
    qint32 CaptionImageDY() const { return captionImageDY_; }
    void SetCaptionImageDY(qint32 v) { captionImageDY_ = v; Changed(); }
    const QString& CaptionImageURL() const { return captionImageURL_; }
    // Keeps the text and loads the caption picture from the file it names (see LoadPictureFile).
    virtual void SetCaptionImageURL(const QString& url);
    // The picture loaded from CaptionImageURL; none when no file was loaded.
    const TPicture* CaptionPicture() const { return captionPicture_.get(); }
    TColor CaptionURLColor() const { return captionURLColor_; }
    void SetCaptionURLColor(TColor c) { captionURLColor_ = c; }
    TGEObjCaptionFont* CaptionFont() const { return captionFont_.get(); }
    void SetCaptionFont(TGEObjCaptionFont* font);

    const QString& ImageURL() const { return imageURL_; }
    // Keeps the text and loads the object's own picture from the file it names.
    virtual void SetImageURL(const QString& url);
    // The picture loaded from ImageURL; none when no file was loaded.
    const TPicture* Picture() const { return picture_.get(); }
    const QString& ImageName() const { return imageName_; }
    // Keeps the name; with a pack to look in, ImageIndex becomes the name's index there, or 0
    // when the pack has no image of that name.
    virtual void SetImageName(const QString& name);
    qint32 ImageIndex() const { return imageIndex_; }
    void SetImageIndex(qint32 index) { imageIndex_ = index; Changed(); }
    qint32 ImageIndex_OS() const { return imageIndexOS_; }
    void SetImageIndex_OS(qint32 index) { imageIndexOS_ = index; Changed(); }
    bool ImagesLocal() const { return imagesLocal_; }
    void SetImagesLocal(bool local) { imagesLocal_ = local; Changed(); }
    // The pack ImageIndex points into: the graph's own when ImagesLocal, else the shared one;
    // none without a graph.
    TkvImageList* ImagePack() const;
    // The picture the object shows: its platform icon, else its pack image, else its own
    // picture, else the graph's default node picture; none when there is none of these.
    const TPicture* GetObjectImage() const;

    const QString& AType() const { return aType_; }
    void SetAType(const QString& v) { aType_ = v; }
    const QString& AProps() const { return aProps_; }
    void SetAProps(const QString& v) { aProps_ = v; }
    const QString& AValue() const { return aValue_; }
    void SetAValue(const QString& v) { aValue_ = v; }

    bool Visible() const { return visible_; }
    void SetVisible(bool v) { visible_ = v; }
    const QString& URL() const { return url_; }
    void SetURL(const QString& url) { url_ = url; }
    const QString& Hint() const { return hint_; }
    void SetHint(const QString& hint) { hint_ = hint; Changed(); }
    // Formatted form of the hint kept by the hint editor; never stored or copied.
    const QString& RichHint() const { return richHint_; }
    void SetRichHint(const QString& hint) { richHint_ = hint; }

    // Line widths by TGEObjStateIndex: passive, focused, selected and a fourth one that is only
    // carried along by Assign.
    quint8 PenWidth(int index) const { return penWidths_.at(static_cast<size_t>(index)); }
    void SetPenWidth(int index, int width) {
        penWidths_.at(static_cast<size_t>(index)) = static_cast<quint8>(width);
        Changed();
    }

    qint32 FrameDX() const { return frameDX_; }
    void SetFrameDX(qint32 v) { frameDX_ = v; Changed(); }
    qint32 FrameDY() const { return frameDY_; }
    void SetFrameDY(qint32 v) { frameDY_ = v; Changed(); }
    TGEObjFrameKindEnm FrameKind() const { return frameKind_; }
    void SetFrameKind(TGEObjFrameKindEnm kind) { frameKind_ = kind; Changed(); }
    TPenMode FramePenMode() const { return framePenMode_; }
    void SetFramePenMode(TPenMode mode) { framePenMode_ = mode; }
    quint8 FramePenStyle() const { return framePenStyle_; }
    void SetFramePenStyle(int style) { framePenStyle_ = static_cast<quint8>(style); }
    // Frame pen widths and colours by TGEObjStateIndex.
    quint8 FramePenWidth(int index) const { return framePenWidths_.at(static_cast<size_t>(index)); }
    void SetFramePenWidth(int index, int width) {
        framePenWidths_.at(static_cast<size_t>(index)) = static_cast<quint8>(width);
        Changed();
    }
    TColor FrameColor(int index) const { return frameColors_.at(static_cast<size_t>(index)); }
    void SetFrameColor(int index, TColor color) { frameColors_.at(static_cast<size_t>(index)) = color; }
    // Bits that suppress the frame: 1 passive, 2 focused, 4 selected, 0x10 dragged, 0x20 link target.
    quint8 FrameDrawMask() const { return frameDrawMask_; }
    void SetFrameDrawMask(int mask) { frameDrawMask_ = static_cast<quint8>(mask); }
    // Background objects are drawn under the links and are never link ends.
    bool Background() const { return background_; }
    void SetBackground(bool v) { background_ = v; }
    // A component that belongs to this object; the reference clears itself when it goes.
    TComponent* ALinkedObj() const { return linkedObj_; }
    void SetALinkedObj(TComponent* component) { linkedObj_ = component; }

    // Links answer true, nodal objects false: painting and hit testing walk every object and tell
    // them apart without a cast.
    virtual bool IsLink() const { return false; }

    // Position in absolute graph units: a node's centre, a link's reference point.
    virtual QPoint GetPosition() const = 0;
    virtual void SetPosition(int x, int y) = 0;
    virtual void MoveBy(int dx, int dy) = 0;
    // The position converted to scaled units.
    virtual QPoint GetCentre(double scaleX, double scaleY) const = 0;
    // Moves the object onto the graph's grid.
    virtual void SnapToGrid() = 0;
    // Moves the object to the end (front) or the start (back) of its graph's object list.
    virtual void BringToFront();
    virtual void SendToBack();

    // Copies the object attributes; see the copy rules of each class.
    void Assign(const TPersistent* source) override;
    void DefineProperties(TFiler& filer) override;

protected:
    // Tells the graph that what the object shows or where it shows it changed, so that the
    // graph's spatial indexes are rebuilt before they are asked again.
    void Changed();
    // Remembers the graph an object is made for until it is added there.
    void SetHostGraph(TGEObjectHost* graph);

private:
    friend class TGEObjectHost;
    friend class TGEModel;
    // Which counter of the graph the object was added to.
    enum class TCountedAs : quint8 { None, Node, Link };

    // The trimmed file name, resolved by the graph's OnGetFullFileName; with the graph's
    // approval an existing file is loaded and made a plain bitmap, otherwise the picture goes.
    // A file that is not a readable picture raises EInvalidGraphic.
    void LoadPictureFile(const QString& url, std::unique_ptr<TPicture>& picture);

    TGEObjectHost* graph_ = nullptr;
    TComponentRef<TGEObjectHost> hostGraph_;
    TCountedAs countedAs_ = TCountedAs::None;
    quint8 state_ = 0;
    qint32 id_ = 0;
    QString caption_;
    qint32 captionDX_ = 9;
    qint32 captionDY_ = 7;
    qint32 captionImageDX_ = 0;
    qint32 captionImageDY_ = -9;
    QString captionImageURL_;
    std::unique_ptr<TPicture> captionPicture_;
    TColor captionURLColor_ = 0xFF0000;
    std::unique_ptr<TGEObjCaptionFont> captionFont_;
    QString imageURL_;
    std::unique_ptr<TPicture> picture_;
    QString imageName_;
    qint32 imageIndex_ = -1;
    qint32 imageIndexOS_ = -1;
    bool imagesLocal_ = false;
    QString aType_;
    QString aProps_;
    QString aValue_;
    bool visible_ = true;
    QString url_;
    QString hint_;
    QString richHint_;
    std::array<quint8, 4> penWidths_{1, 1, 1, 1};
    qint32 frameDX_ = 0;
    qint32 frameDY_ = 0;
    TGEObjFrameKindEnm frameKind_ = geofkEllipse;
    TPenMode framePenMode_ = pmCopy;
    quint8 framePenStyle_ = 0;
    std::array<quint8, 4> framePenWidths_{1, 1, 1, 1};
    std::array<TColor, 4> frameColors_{0, 0, 0, 0};
    quint8 frameDrawMask_ = 1;
    bool background_ = false;
    TComponentRef<TComponent> linkedObj_;
};

void RegisterGraphObjectClasses();
