#pragma once

#include <QString>

namespace vx::db {
class Table;
}

namespace vx::shell {

// An index table held for this process alone while its job builds it anew. No other process
// may have it open then; at the end it is open for everyone again, also after a failure.
class ExklusiverIndex {
public:
    explicit ExklusiverIndex(db::Table& index) : index_(index) {}
    ~ExklusiverIndex();
    ExklusiverIndex(const ExklusiverIndex&) = delete;
    ExklusiverIndex& operator=(const ExklusiverIndex&) = delete;

    // Opens the table exclusively and, with `leeren`, empties it. The failure's text, empty
    // when it worked.
    QString uebernehmen(bool leeren);

private:
    db::Table& index_;
    bool uebernommen_ = false;
};

}  // namespace vx::shell
