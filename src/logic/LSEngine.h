#pragma once

// The logic server engine over SWI-Prolog (see LSLibrary.h for how the Prolog system is
// shared by the process: it starts once, and each Init after a Close wipes the user
// database instead of starting it again, so Init/Close may be repeated freely).

#include "logic/CustomLS.h"

#include <initializer_list>

class TLSEngine : public TkvCustomLS {
public:
    TLSEngine();
    // An engine still open is closed without checking the result.
    ~TLSEngine() override;
    TLSEngine(const TLSEngine&) = delete;
    TLSEngine& operator=(const TLSEngine&) = delete;

    void Reset() override;
    void Init(const QString& libraryFile) override;
    QString GetVersion() override;
    void Close() override;
    bool CallStr(TTerm& term, const QString& goal) override;
    bool ExecStr(TTerm& term, const QString& goal) override;
    QString TermToStr(TTerm term) override;
    bool Redo() override;
    void AddPred(const QString& name, int arity, TLSPredicate callback) override;
    TEngID EngineID() const override { return id_; }
    void Shutdown() override;
    void ClearCall() override;
    qint32 GetParmInt(int index) override;
    qint32 GetArgInt(TTerm term, int index) override;
    int GetParmType(int index) override;
    void GetParm(int index, int conv, TLSParmDest dest) override;
    void StrToTerm(TTerm& term, const QString& text) override;
    bool IsAtom(const QString& text) const override;
    bool IsAtomOrQuoted(const QString& text) const override;

    // True when the text reads as exactly one term where an argument of a term stands.
    bool IsArgument(const QString& text);

    // Start-up operations.
    void Load(const QString& fileName);
    void SetStream(int stream, int handle);
    void SetOutput(TLSCharOutput charOutput, TLSStringOutput stringOutput);

    qint32 LastResult() const { return lastResult_; }
    bool IsOpen() const { return open_; }
    bool IsCreated() const { return created_; }
    // True while a reset waits for the running program to unwind.
    bool IsAborting() const;

private:
    // Stores the code as the last result and raises ELogicServer unless it is accepted.
    int Guard(const char* function, int code, std::initializer_list<int> accepted = {0});

    TEngID id_ = 0;
    qint32 lastResult_ = 0;
    bool open_ = false;
    bool created_ = false;
};
