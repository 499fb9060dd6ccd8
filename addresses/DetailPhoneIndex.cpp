/*
 * Works out whether a detail record's phone text differs from the one its edit began with, and
 * sends only a difference on to the phone index. snapshot, beforePost and afterPost must run in
 * that order for one record, since they hand the texts, the changed number and the new-record flag
 * along in members. remove stands apart and needs no earlier step.
 */
#include "addresses/DetailPhoneIndex.h"

#include "addresses/IndexUpdates.h"
#include "addresses/PhoneNumbers.h"
#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

namespace vx::addresses {

namespace {

bool detailPhoneIndexPhoneIndexOn() {
    return core::switches().System.TelefonIndex;
}

int id(db::Table& t) {
    return t.fieldByName(QStringLiteral("ID")).asInteger();
}

}  // namespace

DetailPhoneIndex::DetailPhoneIndex(TDatenModul& dm, int kind)
    : dm_(dm),
      kind_(kind),
      indexes_(std::make_unique<IndexUpdates>(*dm.TAdressenIndex, *dm.TTelefonIndex)) {}

DetailPhoneIndex::~DetailPhoneIndex() = default;

void DetailPhoneIndex::snapshot(db::Table& t, bool inserting) {
    isNew_ = inserting;
    before_ =
        !inserting && detailPhoneIndexPhoneIndexOn() ? SammleTelefonNummern(t, kind_) : QString();
    changed_ = 0;
}

void DetailPhoneIndex::beforePost(db::Table& t) {
    changed_ = 0;
    if (!detailPhoneIndexPhoneIndexOn())
        return;
    new_ = SammleTelefonNummern(t, kind_);
    // A record being inserted has no number to keep yet, so changed_ stays 0 and isNew_ makes
    // afterPost read it from the saved record.
    if (new_ != before_)
        changed_ = t.state() == db::State::Insert ? 0 : id(t);
    else
        isNew_ = false;
}

void DetailPhoneIndex::afterPost(db::Table& t) {
    if (!detailPhoneIndexPhoneIndexOn())
        return;
    // A new record is still the one just saved, with the number its insert returned; no other
    // cursor is asked.
    const int owner = changed_ >= 1 ? changed_ : isNew_ && !new_.isEmpty() ? id(t) : 0;
    // An empty old text leaves nothing to clear, hence IndexNeu. Emptying all phone fields of
    // record 12 runs as IndexAendern with an empty text, which only deletes.
    if (owner >= 1)
        indexes_->UpdateTelefonIndex(before_.isEmpty() ? IndexNeu : IndexAendern, kind_,
                                     dm_.Mandant.AdressMandantID, owner, new_);
    before_ = new_;
    changed_ = 0;
    isNew_ = false;
}

void DetailPhoneIndex::remove(int owner) {
    if (detailPhoneIndexPhoneIndexOn())
        indexes_->UpdateTelefonIndex(IndexLoeschen, kind_, dm_.Mandant.AdressMandantID, owner, {});
}

}  // namespace vx::addresses
