#pragma once

#include "kernel/Persistent.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// A list of text lines, each with an attached object pointer. Text form joins lines with CR LF;
// name=value access splits each line at the first NameValueSeparator.
class TStrings : public TPersistent {
    VELMORA_CLASS(TStrings)
public:
    virtual int Count() const = 0;
    virtual QString Get(int index) const = 0;
    virtual void Put(int index, const QString& s);
    virtual void* GetObject(int index) const;
    virtual void PutObject(int index, void* object);
    virtual void Insert(int index, const QString& s) = 0;
    virtual void Delete(int index) = 0;
    virtual void Clear() = 0;

    QString operator[](int index) const { return Get(index); }
    virtual int Add(const QString& s);
    int AddObject(const QString& s, void* object);
    void InsertObject(int index, const QString& s, void* object);
    void AddStrings(const TStrings& other);
    void Append(const QString& s) { Add(s); }
    virtual int IndexOf(const QString& s) const;
    int IndexOfName(const QString& name) const;
    int IndexOfObject(const void* object) const;
    virtual void Exchange(int a, int b);
    void Move(int from, int to);
    bool IsEmpty() const { return Count() == 0; }

    QString Names(int index) const;
    QString Values(const QString& name) const;
    // Sets the value of `name`; an empty value deletes the line.
    void SetValue(const QString& name, const QString& value);
    QString ValueFromIndex(int index) const;
    QChar NameValueSeparator() const { return nameValueSeparator_; }
    void SetNameValueSeparator(QChar c) { nameValueSeparator_ = c; }

    // Lines joined by CR LF, each line ending with CR LF.
    QString Text() const;
    // Splits at CR LF, LF or CR.
    void SetText(const QString& text);
    QString CommaText() const;
    void SetCommaText(const QString& text);
    QChar Delimiter() const { return delimiter_; }
    void SetDelimiter(QChar c) { delimiter_ = c; }
    QChar QuoteChar() const { return quoteChar_; }
    void SetQuoteChar(QChar c) { quoteChar_ = c; }
    QString DelimitedText() const;
    void SetDelimitedText(const QString& text);

    QStringList ToStringList() const;
    void SetStrings(const QStringList& lines);

    // Windows-1251 files with CR LF line ends; a character outside the code page raises.
    void LoadFromFile(const QString& fileName);
    void SaveToFile(const QString& fileName) const;

    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return updateCount_; }

    // Called after every change outside BeginUpdate/EndUpdate, and once at the final EndUpdate.
    std::function<void(TStrings*)> OnChange;
    std::function<void(TStrings*)> OnChanging;

    void Assign(const TPersistent* source) override;
    // Stored forms keep the lines as the list "Strings".
    void DefineProperties(TFiler& filer) override;
    bool Equals(const TStrings& other) const;

protected:
    virtual void SetUpdateState(bool updating);
    void Changing();
    void Changed();
    virtual int CompareStrings(const QString& a, const QString& b) const;

private:
    QString QuotedItem(const QString& s) const;

    QChar nameValueSeparator_ = QLatin1Char('=');
    QChar delimiter_ = QLatin1Char(',');
    QChar quoteChar_ = QLatin1Char('"');
    int updateCount_ = 0;
};

enum class TDuplicates { dupIgnore, dupAccept, dupError };

// The usual string list: optional sorting (with a duplicates rule) and letter-case sensitivity.
class TStringList : public TStrings {
    VELMORA_CLASS(TStringList)
public:
    TStringList() = default;
    explicit TStringList(const QStringList& lines) { SetStrings(lines); }

    int Count() const override { return static_cast<int>(items_.size()); }
    QString Get(int index) const override;
    void Put(int index, const QString& s) override;
    void* GetObject(int index) const override;
    void PutObject(int index, void* object) override;
    int Add(const QString& s) override;
    void Insert(int index, const QString& s) override;
    void Delete(int index) override;
    void Clear() override;
    void Exchange(int a, int b) override;
    int IndexOf(const QString& s) const override;

    // Binary search in a sorted list: true and the index of the match, or false and the
    // index where the string would go.
    bool Find(const QString& s, int& index) const;
    void Sort();
    void CustomSort(const std::function<int(const TStringList&, int, int)>& compare);

    bool Sorted() const { return sorted_; }
    void SetSorted(bool sorted);
    TDuplicates Duplicates() const { return duplicates_; }
    void SetDuplicates(TDuplicates d) { duplicates_ = d; }
    bool CaseSensitive() const { return caseSensitive_; }
    void SetCaseSensitive(bool cs);

protected:
    int CompareStrings(const QString& a, const QString& b) const override;

private:
    struct Item {
        QString text;
        void* object = nullptr;
    };
    void CheckIndex(int index) const;
    void InsertItem(int index, const QString& s, void* object);

    std::vector<Item> items_;
    bool sorted_ = false;
    bool caseSensitive_ = false;
    TDuplicates duplicates_ = TDuplicates::dupIgnore;
};

void RegisterStringsClasses();
