/*
 * Pre-fills an empty field with text derived from another one and takes it out again if the user
 * left it alone. enter remembers field, text and edit; removeUnchanged compares both the field and
 * the edit with that text, then forgets all three. There is room for one suggestion, so entering
 * another field drops the former one without emptying its field.
 */
#include "addresses/forms/SuggestionTracker.h"

#include "core/tools/TextTools.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <QLineEdit>

namespace vx::addresses {

namespace {

bool editing(const db::Table& t) {
    return t.state() == db::State::Edit || t.state() == db::State::Insert;
}

}  // namespace

void SuggestionTracker::enter(db::Table& record, QLineEdit& edit, const QString& field,
                              const QString& source, Kind kind) {
    clear();
    db::Field& target = record.fieldByName(field);
    const std::optional<QString> s =
        core::SuggestFieldValue(editing(record), target.asString(), source, {}, kind != Kind::Phone);
    if (!s || s->isEmpty())
        return;
    QString put = *s;
    if (kind == Kind::Homepage)
        put.prepend(QStringLiteral("www."));
    else if (kind == Kind::EMail)
        put.prepend(u'@');
    target.setValue(put);
    field_ = field;
    // Read back from the field, so that later comparisons use the text as the field returns it.
    text_ = target.asString();
    edit_ = &edit;
    edit.setText(text_);
    selected_ = kind != Kind::Phone;
    if (selected_)
        edit.selectAll();
    else
        edit.setCursorPosition(int(text_.size()));
}

void SuggestionTracker::removeUnchanged(db::Table& record) {
    if (!field_.isEmpty() && editing(record)) {
        db::Field& f = record.fieldByName(field_);
        const QString shown = edit_ ? edit_->text() : f.asString();
        // Undoing the selection counts as accepting a selected suggestion, even with the same
        // text.
        const bool untouched = shown == text_ && f.asString() == text_ &&
                               (!selected_ || (edit_ && edit_->selectedText() == shown));
        if (untouched) {
            f.clear();
            if (edit_)
                edit_->clear();
        }
    }
    clear();
}

void SuggestionTracker::clear() {
    field_.clear();
    text_.clear();
    edit_ = nullptr;
    selected_ = false;
}

}  // namespace vx::addresses
