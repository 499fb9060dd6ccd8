#pragma once

#include <QDate>
#include <QString>
#include <functional>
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

// What the contact-person rules need of the birthday list (absent: nothing happens).
struct ContactPersonHooks {
    // Adds or updates the row of contact person `id` (code 2) while `melden`, removes it else.
    std::function<void(int code, int id, const QString& name, const QString& adresse,
                       const QDate& tag, bool melden, bool geschaetzt)>
        postGeburtstag;
    std::function<void()> geburtstageSchliessen;
};

// The rules of the contact persons of an address (TAnsprechpartner): defaults, rights, the
// birthday row and the phone index. Both are written after the save, under the number the
// save gave the person.
class ContactPersonRules {
public:
    // What it was given, for the program's check of empty ports.
    const ContactPersonHooks& hooks() const { return hooks_; }
    // `protocol`: the field change protocol the saves keep (must outlive the rules); nullptr:
    // the data module's.
    explicit ContactPersonRules(TDatenModul& dm, ContactPersonHooks hooks = {},
                                const core::FieldProtocol* protocol = nullptr);
    ~ContactPersonRules();
    ContactPersonRules(const ContactPersonRules&) = delete;
    ContactPersonRules& operator=(const ContactPersonRules&) = delete;

    void install();
    // The address new persons belong to while a selection sets it (0: the current address).
    void setPresetAdresse(int id) { preset_ = id; }

    void newRecord(db::Table& t);
    void snapshot(db::Table& t, bool inserting);
    void beforePost(db::Table& t);
    void afterPost(db::Table& t);
    void beforeDelete(db::Table& t);

private:
    struct Cursors;
    void checkRight();
    struct Birthday {
        int id = 0;  // 0: a new person, numbered by the save
        QString name, adresse;
        QDate tag;
        bool melden = false, geschaetzt = false;
    };
    Birthday birthday(db::Table& t) const;
    void writeBirthday(const Birthday& b);

    TDatenModul& dm_;
    ContactPersonHooks hooks_;
    const core::FieldProtocol* protocol_;
    std::unique_ptr<DetailPhoneIndex> phones_;
    std::unique_ptr<Cursors> cursors_;
    int preset_ = 0;
    // From the edit's start to the end of its save.
    bool meldenBefore_ = false;
    bool birthdayPending_ = false;
    // Taken before the save: a person saved inactive may leave the active-only view with it.
    Birthday pending_;
};

}  // namespace vx::addresses
