/*
 * Rewrites the word index and phone index entries of one owner. The two public methods turn their
 * text into a list of entries and hand it to update, which deletes, appends and retries for both.
 * Old entries are not compared with new ones: a change deletes all entries of the owner and adds
 * the new list. Each index is written through a cursor of this object, opened after the table
 * given to the constructor.
 */
#include "addresses/IndexUpdates.h"

#include "addresses/WordIndex.h"
#include "core/records/OwnCursor.h"
#include "core/tools/ErrorReport.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

namespace vx::addresses {

namespace {

void set(db::Table& t, const char* name, const QVariant& value) {
    t.fieldByName(QString::fromLatin1(name)).setValue(value);
}

// The owner values serve as both ends of the range, so only that owner's rows are visible. Each
// deletion shrinks the range until it is empty, and cancelRange then shows the whole table again.
void deleteOwner(db::Table& t, const QVariantList& owner) {
    t.setRange(owner, owner);
    while (!t.isEmpty()) {
        t.first();
        t.deleteRecord();
    }
    t.cancelRange();
}

}  // namespace

IndexUpdates::IndexUpdates(const db::Table& adressenIndex, const db::Table& telefonIndex)
    : wordsLike_(adressenIndex), phonesLike_(telefonIndex) {}

IndexUpdates::~IndexUpdates() = default;

// The result tells whether the delete step ran, not whether rows were found or the new ones were
// written. A mode other than the three known ones does nothing and returns false.
template <class Append>
bool IndexUpdates::update(db::Table& t, int mode, const QVariantList& owner, int entries,
                          Append append, const QString& routine, const QString& context,
                          const QString& what) {
    bool removed = false;
    if (mode == IndexAendern || mode == IndexLoeschen) {
        deleteOwner(t, owner);
        removed = true;
    }
    if (mode != IndexNeu && mode != IndexAendern)
        return removed;
    for (;;) {
        QString failure;
        for (int i = 0; i < entries && failure.isEmpty(); ++i) {
            try {
                t.append();
                append(t, i);
                t.post();
            } catch (const db::DbError& e) {
                // Leaves the failed insert, so that the table can be used for the cleanup and the
                // next attempt.
                t.cancel();
                failure = e.message();
            }
        }
        if (failure.isEmpty())
            return removed;
        // The delete step runs at most once, which bounds the loop to two passes. If the second of
        // 3 new entries fails under IndexNeu, the owner is cleared and all 3 are added again; a
        // failure after that is reported, and the entries posted before it remain.
        if (removed) {
            core::ReportError(routine, context, failure + u'|' + what, true);
            return removed;
        }
        // Entries of an earlier life of the owner: they go, and the text is added once more.
        deleteOwner(t, owner);
        removed = true;
    }
}

bool IndexUpdates::UpdateAdressenIndex(int mode, int adresseId, const QString& text) {
    db::Table& t = core::ownCursor(words_, wordsLike_);
    const QStringList words = mode == IndexLoeschen ? QStringList() : AdressenIndexWorte(text);
    return update(
        t, mode, {adresseId}, int(words.size()),
        [&](db::Table& r, int i) {
            set(r, "ID", adresseId);
            set(r, "LfdNr", i + 1);
            set(r, "Suchtext", words.at(i));
        },
        QStringLiteral("AdressenIndex"), QString::number(adresseId),
        QStringLiteral("Adressen-Suchindex aktualisieren ") + QString::number(adresseId));
}

bool IndexUpdates::UpdateTelefonIndex(int mode, int tableNr, int mandantId, int id,
                                      const QString& text) {
    db::Table& t = core::ownCursor(phones_, phonesLike_);
    std::vector<Entry> lines;
    if (mode != IndexLoeschen) {
        // The first character of a line is the Typ and the rest the number: "30170 55" gives Typ 3
        // and text "0170 55". Empty lines are skipped, so LfdNr runs from 1 without gaps.
        for (const QString& line : text.split(QLatin1Char('\r'), Qt::SkipEmptyParts))
            lines.push_back({line.left(1).toInt(), line.mid(1)});
    }
    return update(
        t, mode, {tableNr, mandantId, id}, int(lines.size()),
        [&](db::Table& r, int i) {
            set(r, "TableNr", tableNr);
            set(r, "MandantID", mandantId);
            set(r, "ID", id);
            set(r, "LfdNr", i + 1);
            set(r, "Typ", lines[size_t(i)].typ);
            set(r, "Suchtext", lines[size_t(i)].text);
        },
        QStringLiteral("IndexTelefon.Change"), QString::number(id),
        QStringLiteral("Telefon-Suchindex aktualisieren ") + QString::number(id));
}

}  // namespace vx::addresses
