#pragma once

#include "kernel/Component.h"
#include "kernel/Font.h"
#include "kernel/Strings.h"
#include "kernel/TypeInfo.h"

#include <QVariant>

#include <memory>

// Element type of the test set: three names.
const TTypeInfo* TestElementType();

// A component with one published property of every kind the editors serve.
class TPropsTestObject : public TComponent {
    VELMORA_CLASS(TPropsTestObject)
public:
    explicit TPropsTestObject(TComponent* owner = nullptr);

    qint32 Int = 0;
    quint32 Card = 0;
    quint8 Small = 0;
    quint8 Ch = 0;
    qint32 Kind = 0;
    double Sgl = 0;
    double Dbl = 0;
    double Ext = 0;
    QString Text;
    QString Title;
    qint32 Elements = 0;
    qint32 Color = 0;
    qint32 Cursor = 0;
    qint32 Charset = 0;
    qint32 Modal = 0;
    qint32 Keys = 0;
    qint32 Tab = 0;
    QVariant Var;
    qint64 Big = 0;
    double Day = 0;
    double Clock = 0;
    double Moment = 0;
    bool Flag = false;
    qint32 Pen = 0;
    qint32 Brush = 0;
    // A setter that refuses the value `Refused`, to show what a failed store leaves behind.
    qint32 Refused = -1;
    qint32 Guarded() const { return guarded_; }
    void SetGuarded(qint32 value);
    TFont* Font() const { return font_.get(); }
    void SetFont(TFont* font) { font_->Assign(font); }
    TStrings* Lines() const { return lines_.get(); }
    void SetLines(TStrings* lines) { lines_->Assign(lines); }
    TComponent* Ref() const { return ref_; }
    void SetRef(TComponent* ref) { ref_ = ref; }

private:
    qint32 guarded_ = 0;
    std::unique_ptr<TFont> font_;
    std::unique_ptr<TStringList> lines_;
    TComponent* ref_ = nullptr;
};

// Another class with only some of the same properties.
class TPropsOtherObject : public TComponent {
    VELMORA_CLASS(TPropsOtherObject)
public:
    using TComponent::TComponent;
    qint32 Int = 0;
    QString Text;
    double Dbl = 0;
};
