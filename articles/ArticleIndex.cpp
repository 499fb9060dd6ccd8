/*
 * Turns an article's search term into numbered word rows and keeps them current.
 * UpdateArtikelIndex first deletes where the mode asks for it, then hands the words to append,
 * which saves them one by one and returns whether all went in. The flag cleared links the two: it
 * decides whether a failed word leads to a second attempt or has to be reported.
 */
#include "articles/ArticleIndex.h"

#include "core/records/OwnCursor.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/IndexWords.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

namespace vx::articles {

namespace {

void deleteRows(db::Table& t, const QString& ida) {
    t.setRange({ida}, {ida});
    while (!t.isEmpty()) {
        // The range shrinks with each deletion, so the loop takes the first remaining row until
        // none is left.
        t.first();
        t.deleteRecord();
    }
    t.cancelRange();
}

}  // namespace

ArticleIndex::ArticleIndex(const db::Table& artikelIndex) : like_(artikelIndex) {}

ArticleIndex::~ArticleIndex() = default;

bool ArticleIndex::append(db::Table& t, const QString& ida, const QString& suchBegriff,
                          bool cleared) {
    bool ok = true;
    int lfdNr = 0;
    for (const QString& word : core::IndexWorte(suchBegriff)) {
        try {
            t.append();
            t.fieldByName(QStringLiteral("IDa")).setValue(ida);
            t.fieldByName(QStringLiteral("LfdNr")).setValue(++lfdNr);
            t.fieldByName(QStringLiteral("Suchtext")).setValue(word);
            t.post();
        } catch (const db::DbError& e) {
            t.cancel();
            ok = false;
            // While old rows may still be there the failure stays silent, because the caller
            // deletes them and repeats all words.
            if (cleared)
                core::ReportError(QStringLiteral("ArtikelIndex"), ida,
                                  e.message() + QStringLiteral("|Artikel-Suchindex aktualisieren"),
                                  true);
        }
    }
    return ok;
}

bool ArticleIndex::UpdateArtikelIndex(int mode, const QString& ida, const QString& suchBegriff) {
    db::Table& t = core::ownCursor(own_, like_);
    bool cleared = false;
    if (mode == IndexErsetzen || mode == IndexLoeschen) {
        deleteRows(t, ida);
        cleared = true;
    }
    // Deleting ends here with true; an unknown mode ends here with false and no change.
    if (mode != IndexHinzu && mode != IndexErsetzen)
        return cleared;
    if (!append(t, ida, suchBegriff, cleared) && !cleared) {
        // Rows of an earlier life of the number: they go, and the words are added once more.
        deleteRows(t, ida);
        cleared = true;
        append(t, ida, suchBegriff, cleared);
    }
    return cleared;
}

}  // namespace vx::articles
