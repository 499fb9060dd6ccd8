#pragma once

#include <QString>
#include <memory>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::addresses {

class IndexUpdates;

// The phone-index entries of a detail record of an address (owner kind `kind`: contact person,
// additional address) while the phone index is switched on: the phone text when an edit
// starts, compared before the save and written after it under the number the save gave the
// record.
class DetailPhoneIndex {
public:
    DetailPhoneIndex(TDatenModul& dm, int kind);
    ~DetailPhoneIndex();
    DetailPhoneIndex(const DetailPhoneIndex&) = delete;
    DetailPhoneIndex& operator=(const DetailPhoneIndex&) = delete;

    void snapshot(db::Table& t, bool inserting);
    void beforePost(db::Table& t);
    void afterPost(db::Table& t);
    // The entries of record `id` go; a refusal of the index passes on.
    void remove(int id);

private:
    TDatenModul& dm_;
    int kind_;
    std::unique_ptr<IndexUpdates> indexes_;
    // From the edit's start to the end of its save.
    bool isNew_ = false;
    QString before_, new_;
    int changed_ = 0;
};

}  // namespace vx::addresses
