#pragma once

#include "kernel/Exceptions.h"

#include <QHash>
#include <QString>

#include <vector>

class TXmlDocument;

// A descriptor file that cannot be read as one.
VELMORA_DECLARE_EXCEPTION(EPropsDescrsError, Exception)

// What the inspector is told about one property of one class.
struct TkvPropDescrRec {
    QString Name;
    // Shown instead of the name when not empty.
    QString AlterName;
    QString Hint;
    // False hides the property and everything below it.
    bool Visible = true;
};

// Property descriptors per class: alternative names, hidden rows and hints for the inspector.
// Class entries keep the order they were made in; each keeps its records sorted by name as the
// names' Windows-1251 bytes compare. Lookups of classes and properties ignore letter case; of
// several entries for one class the first answers.
class TkvPropsDescrs {
public:
    // Appends an empty class entry, even when the class has one, and answers its index.
    int AddClass(const QString& className);
    // The record of that name (letter case ignored), made in its sorted place when missing.
    int AddProp(int classIndex, const QString& propName);
    int FindClassDescr(const QString& className) const;
    int FindProp(int classIndex, const QString& propName) const;
    // The record of a property of a class, or nullptr.
    const TkvPropDescrRec* FindDescr(const QString& className, const QString& propName) const;
    TkvPropDescrRec* FindDescr(const QString& className, const QString& propName);

    int ClassCount() const { return static_cast<int>(classes_.size()); }
    QString ClassName(int classIndex) const { return At(classIndex).Name; }
    int RecordCount(int classIndex) const { return static_cast<int>(At(classIndex).Records.size()); }
    const TkvPropDescrRec& Record(int classIndex, int recordIndex) const;
    TkvPropDescrRec& Record(int classIndex, int recordIndex);

    void Clear();

    // Replaces the contents by what the document holds under its QTRX root.
    void LoadFromXML(const TXmlDocument& document);
    // Reads the file when it exists; a missing file changes nothing. A file that is not a
    // descriptor file raises EPropsDescrsError and leaves the contents as they were.
    void LoadFromFile(const QString& fileName);
    // Writes every entry in the form LoadFromFile reads, replacing the file in one step.
    void SaveToFile(const QString& fileName) const;

    // Copies the records of `sourceClass` whose names are exactly properties of the registered
    // class `targetClass` into the target's entry (made when missing). Nothing when the source has
    // no entry or the target is not a registered class.
    void ImportProps(const QString& sourceClass, const QString& targetClass);

private:
    struct TClassEntry {
        QString Name;
        std::vector<TkvPropDescrRec> Records;
        // Folded name to record index; rebuilt when a record is inserted.
        QHash<QString, int> Index;
    };

    const TClassEntry& At(int classIndex) const;
    static void Reindex(TClassEntry& entry);

    std::vector<TClassEntry> classes_;
    // Folded class name to the first entry of that name.
    QHash<QString, int> classIndex_;
};
