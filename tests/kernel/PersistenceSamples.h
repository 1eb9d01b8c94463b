#pragma once

#include "kernel/Collection.h"
#include "kernel/Component.h"
#include "kernel/Font.h"
#include "kernel/Strings.h"

#include <QByteArray>
#include <QVariant>

#include <ostream>

// Small classes that carry every kind of stored value, for the persistence tests.

enum TSampleAlign { saNone, saLeft, saClient };
enum TSampleOption { soBold, soWide, soTall };

class TSampleItem : public TCollectionItem {
    VELMORA_CLASS(TSampleItem)
public:
    using TCollectionItem::TCollectionItem;
    QString Caption;
    qint32 Value = 0;
};

// A component owned by its holder and stored through the holder's property (dotted lines).
class TSampleInner : public TComponent {
    VELMORA_CLASS(TSampleInner)
public:
    using TComponent::TComponent;
    qint32 Depth = 0;
};

class TStreamSample : public TComponent {
    VELMORA_CLASS(TStreamSample)
public:
    explicit TStreamSample(TComponent* owner = nullptr);
    ~TStreamSample() override;

    qint32 Count = 0;
    qint32 Color = 0;
    qint32 Cursor = 0;
    TSampleAlign Align = saNone;
    bool Flag = false;
    quint32 Options = 0;
    qint64 Letter = 'A';
    qint64 WideLetter = 'W';
    qint64 Big = 0;
    double Ratio = 0;
    double Scale = 0;
    double Price = 0;
    double When = 0;
    QString Caption;
    QString WideCaption;
    QVariant Data;
    TComponent* Link = nullptr;
    TMethod OnClick;
    QString Id;        // stored as the defined property "Id"
    QByteArray Blob;   // stored as the binary defined property "Blob"

    TkvFont* Font() const { return font_; }
    void SetFont(TkvFont* font) { font_->Assign(font); }
    TStringList* Lines() const { return lines_; }
    void SetLines(TStringList* lines) { lines_->Assign(lines); }
    TCollection* Items() const { return items_; }
    void SetItems(TCollection* items) { items_->Assign(items); }
    TSampleInner* Inner() const { return inner_; }

    void DefineProperties(TFiler& filer) override;

    // Loaded() calls, to check that a read tells each component once.
    int LoadedCount = 0;
    void Loaded() override;

private:
    TkvFont* font_;
    TStringList* lines_;
    TCollection* items_;
    TSampleInner* inner_;
};

// A component whose constructor fails; it counts how often it was tried.
class TFailingSample : public TComponent {
    VELMORA_CLASS(TFailingSample)
public:
    explicit TFailingSample(TComponent* owner = nullptr);
    static inline int Attempts = 0;
};

void RegisterPersistenceSamples();

// Readable QString values in test failure messages.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
