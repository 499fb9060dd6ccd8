#pragma once

#include <QString>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::articles {

// The record rules of the two cursors on the language texts: TArtikelSprachen (the current
// article's texts) and TSprachen (the translations of text blocks, whose kind, key and own
// text the translation list's opener sets here). install() sets the tables' events; the object
// must live as long as the tables keep them.
class LanguageRules {
public:
    explicit LanguageRules(TDatenModul& dm);
    ~LanguageRules();
    LanguageRules(const LanguageRules&) = delete;
    LanguageRules& operator=(const LanguageRules&) = delete;

    void install();
    TDatenModul& dataModule() { return dm_; }

    // What the translation list works on: the record kind (250, 251), the key and the text
    // block's own text, offered for translation.
    int SprachTextTable = 0;
    QString SprachTextIDa;
    QString SprachTextVorlage;

    // The rules' steps, also callable on their own.
    void artikelNewRecord(db::Table& t);
    void sprachenBeforeInsert(db::Table& t);
    void sprachenNewRecord(db::Table& t);
    void sprachenAfterInsert(db::Table& t);
    static void calcFields(db::Table& t);

private:
    TDatenModul& dm_;
};

}  // namespace vx::articles
