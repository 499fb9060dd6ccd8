#pragma once

#include <QString>
#include <memory>

class TDatenModul;

namespace vx::core {
class FieldProtocol;
}

namespace vx::db {
class Table;
}

namespace vx::addresses {

class DetailPhoneIndex;

// The rules of the additional addresses of an address (TZusatzadressen): the owning address of
// new records, rights, the phone index, the deletion check against archive links and the names
// of type and federal state.
class ExtraAddressRules {
public:
    // `protocol`: the field change protocol the saves keep (must outlive the rules); nullptr:
    // the data module's.
    explicit ExtraAddressRules(TDatenModul& dm, const core::FieldProtocol* protocol = nullptr);
    ~ExtraAddressRules();
    ExtraAddressRules(const ExtraAddressRules&) = delete;
    ExtraAddressRules& operator=(const ExtraAddressRules&) = delete;

    void install();
    // The address new records belong to while a caller works with another address than the
    // current one (0: the current address).
    void setPresetAdresse(int id) { preset_ = id; }
    int presetAdresse() const { return preset_; }

    void newRecord(db::Table& t);
    void snapshot(db::Table& t, bool inserting);
    void beforePost(db::Table& t);
    void afterPost(db::Table& t);
    void beforeDelete(db::Table& t);
    void calcFields(db::Table& t);

private:
    struct Cursors;
    void checkRight();
    QString listText(int kind, const QString& code);

    TDatenModul& dm_;
    const core::FieldProtocol* protocol_;
    std::unique_ptr<DetailPhoneIndex> phones_;
    std::unique_ptr<Cursors> cursors_;
    int preset_ = 0;
};

}  // namespace vx::addresses
