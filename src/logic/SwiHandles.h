#pragma once

// Small owners for the SWI-Prolog C handles the engine uses: a foreign frame, a query and
// a recorded term. Each ends its handle once, on the path the caller chooses or in the
// destructor. Internal to the logic layer; SWI-Prolog's headers stay out of the public ones.

#include <SWI-Prolog.h>

#include <QString>

// A foreign frame: term references made after it are freed when it ends. Discard also undoes
// the bindings made since it was opened; Close keeps them.
class TSwiFrame {
public:
    TSwiFrame() : frame_(PL_open_foreign_frame()) {}
    ~TSwiFrame() { Discard(); }
    TSwiFrame(const TSwiFrame&) = delete;
    TSwiFrame& operator=(const TSwiFrame&) = delete;

    void Discard() {
        if (frame_) PL_discard_foreign_frame(frame_);
        frame_ = 0;
    }
    void Close() {
        if (frame_) PL_close_foreign_frame(frame_);
        frame_ = 0;
    }
    // Hands the frame over to a caller that ends it later.
    fid_t Release() {
        const fid_t f = frame_;
        frame_ = 0;
        return f;
    }

private:
    fid_t frame_;
};

// A query opened on call/1 in module user, exceptions caught and reported as status codes.
class TSwiQuery {
public:
    static constexpr int kFlags = PL_Q_CATCH_EXCEPTION | PL_Q_EXT_STATUS | PL_Q_NODEBUG;

    TSwiQuery(predicate_t predicate, term_t args, module_t module = nullptr)
        : query_(PL_open_query(module, kFlags, predicate, args)) {}
    explicit TSwiQuery(qid_t adopted) : query_(adopted) {}
    ~TSwiQuery() { Close(); }
    TSwiQuery(const TSwiQuery&) = delete;
    TSwiQuery& operator=(const TSwiQuery&) = delete;

    bool IsOpen() const { return query_ != 0; }
    qid_t Handle() const { return query_; }
    // PL_S_TRUE, PL_S_LAST, PL_S_FALSE or PL_S_EXCEPTION.
    int Next() { return PL_next_solution(query_); }
    term_t Exception() const { return PL_exception(query_); }
    // Ends the query keeping the bindings of the last solution.
    void Cut() {
        if (query_) PL_cut_query(query_);
        query_ = 0;
    }
    // Ends the query undoing its bindings.
    void Close() {
        if (query_) PL_close_query(query_);
        query_ = 0;
    }
    qid_t Release() {
        const qid_t q = query_;
        query_ = 0;
        return q;
    }

private:
    qid_t query_;
};

// A copy of a term that survives the frames and queries it came from.
class TSwiRecord {
public:
    explicit TSwiRecord(term_t term) : record_(PL_record(term)) {}
    ~TSwiRecord() {
        if (record_) PL_erase(record_);
    }
    TSwiRecord(const TSwiRecord&) = delete;
    TSwiRecord& operator=(const TSwiRecord&) = delete;

    bool Get(term_t into) const { return record_ && PL_recorded(record_, into); }

private:
    record_t record_;
};

// Text conversions between QString and SWI-Prolog (UTF-8 on the C side).
namespace SwiText {

// Text of an atom, string, code list or number as chosen by `cvtFlags` (CVT_...).
bool Get(term_t term, unsigned cvtFlags, QString& text);
// Unifies with an atom (PL_ATOM) or a string (PL_STRING).
bool Unify(term_t term, int type, const QString& text);
// Puts an atom made of the text.
bool PutAtom(term_t term, const QString& text);
// Puts a string made of the text.
bool PutString(term_t term, const QString& text);

}  // namespace SwiText
