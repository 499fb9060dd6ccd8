#pragma once

#include <QString>

class QLineEdit;

namespace vx::db {
class Table;
}

namespace vx::addresses {

// The one suggestion in force in an editor: the field that was pre-filled on entering it and
// the text put in. Left untouched, the text goes again (a web address only while it is still
// wholly selected, as it was put in).
class SuggestionTracker {
public:
    // How the text put in is made from its source.
    enum class Kind {
        Phone,     // the source number without its trailing digits; caret after it
        Homepage,  // "www." and the mail address's domain; selected
        EMail,     // "@" and the web address's domain; selected
    };

    // On entering `edit`, bound to `field` of `record`: an empty field of a record being edited
    // is filled from `source`. Entering a field that is not filled forgets the suggestion.
    void enter(db::Table& record, QLineEdit& edit, const QString& field, const QString& source,
               Kind kind);
    // On leaving one of the fields and at the start of a save: an unchanged suggestion is
    // emptied. The suggestion is forgotten either way.
    void removeUnchanged(db::Table& record);
    void clear();

    const QString& field() const { return field_; }
    const QString& text() const { return text_; }

private:
    QString field_;
    QString text_;
    QLineEdit* edit_ = nullptr;
    bool selected_ = false;  // it was put in selected
};

}  // namespace vx::addresses
