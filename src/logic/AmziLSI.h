#pragma once

// The logic server interface bound to the SWI-Prolog engine.

#include "logic/CustomLSI.h"

#include <memory>

class TLSEngine;

class TkvAmziLSI : public TkvCustomLSI {
public:
    // Creates the engine, not yet started.
    TkvAmziLSI();
    ~TkvAmziLSI() override;

    TLSEngine& LSEngine() const { return *lsEngine_; }

    // Registers the host predicates, loads the Prolog library and sends everything Prolog
    // writes to its output and error streams to the console.
    void Init(const QString& libraryFile) override;
    bool ReadObjectFacts(qint32 id, TGEObjectFacts& facts) override;
    bool IsArgument(const QString& text) override;

private:
    std::unique_ptr<TLSEngine> lsEngine_;
};
