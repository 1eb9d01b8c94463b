#pragma once

#include "kernel/KlList.h"
#include "kernel/Strings.h"

#include <QPoint>
#include <QString>

#include <functional>

// Point text "X:Y" (decimal integers).
QString Point2Str(const QPoint& point);
// Parses "X:Y"; each part is trimmed. Raises EConvertError when the separator or a part is
// missing or a part is not an integer.
QPoint Str2Point(const QString& text);

// The knees of a link: absolute points in drawing order. Stored as the defined property
// "Items", one "X:Y" string per knee.
class TGELinkCoords : public TklListEx<QPoint> {
    VELMORA_CLASS(TGELinkCoords)
public:
    // `owner` is the link the knees belong to in stored forms.
    explicit TGELinkCoords(TPersistent* owner = nullptr) : owner_(owner) {}

    QPoint Point(int index) const { return List().At(index); }
    void SetPoint(int index, const QPoint& point) {
        List().At(index) = point;
        if (OnChange) OnChange();
    }
    void Insert(int index, const QPoint& point) {
        List().Insert(index, point);
        if (OnChange) OnChange();
    }
    void Append(const QPoint& point) { Insert(Count(), point); }
    void Clear() {
        List().Clear();
        if (OnChange) OnChange();
    }

    QStringList Lines() const;
    // Replaces every knee by the parsed lines; on a parse error the knees stay as they were.
    void SetLines(const QStringList& lines);

    // One "X:Y" line per knee. The list is rebuilt on each read.
    TStrings* Values() const;
    void SetValues(TStrings* values);

    TPersistent* GetOwner() const override { return owner_; }
    // Called after SetPoint, Append and Clear, so the link can tell its graph.
    std::function<void()> OnChange;
    void DefineProperties(TFiler& filer) override;

private:
    TPersistent* owner_;
    mutable TStringList values_;
};

void RegisterLinkCoordsClasses();
