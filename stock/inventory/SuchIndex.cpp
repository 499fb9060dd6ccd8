/*
 * Keeps the keyword rows of an item, one per word, numbered from 1 under its group code and
 * number. UpdateSuchIndex picks by mode whether old rows are cleared, new ones written, or both.
 * It opens no transaction, so a caller that must be able to undo a half-done change has to bring
 * one.
 */
#include "stock/inventory/SuchIndex.h"

#include "core/tools/ErrorReport.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

namespace vx::stock {

namespace {

constexpr int kWortLaenge = 25;

void zeilenLoeschen(db::Table& index, const QString& ida, int id) {
    db::ViewGuard blick(index);
    index.setIndexName(QString());
    index.setRange({ida, id}, {ida, id});
    index.first();
    // Each deletion shrinks the range, so the loop ends when no row of this item is left.
    while (!index.isEmpty())
        index.deleteRecord();
}

// Appends the words; the message of the first row that could not be written, else empty.
QString woerterHinzu(db::Table& index, const QString& ida, int id, const QStringList& woerter) {
    int lfdNr = 0;
    for (const QString& wort : woerter) {
        try {
            index.append();
            index.fieldByName("IDa").setValue(ida);
            index.fieldByName("ID").setValue(id);
            index.fieldByName("LfdNr").setValue(++lfdNr);
            index.fieldByName("Suchtext").setValue(wort);
            index.post();
        } catch (const std::exception& e) {
            // A failed post can leave the new row pending; it is dropped so the cursor can be used
            // again. Words written before it stay.
            if (index.state() == db::State::Insert)
                index.cancel();
            const auto* d = dynamic_cast<const db::DbError*>(&e);
            return d ? d->message() : QString::fromLocal8Bit(e.what());
        }
    }
    return {};
}

}  // namespace

QStringList suchWoerter(const QString& suchBegriffe) {
    QStringList woerter;
    // Several blanks in a row yield no empty words. Words are not compared, so a repeated word
    // gets a row for each time it occurs.
    for (const QString& wort : suchBegriffe.split(u' ', Qt::SkipEmptyParts))
        woerter << wort.left(kWortLaenge);
    return woerter;
}

void suchIndexFehlerMelden(int id, const QString& text, bool leise) {
    core::ReportError(QStringLiteral("InventarSchlagwortIndex"), QString::number(id),
                      text + QStringLiteral("|Suchbegriffsindex aktualisieren"), leise);
}

bool UpdateSuchIndex(db::Table& index, int modus, const QString& ida, const QString& suchBegriffe,
                     int id, QString* fehler) {
    bool geleert = false;
    const auto melden = [&](const QString& text) {
        if (fehler)
            *fehler = text;
        else
            suchIndexFehlerMelden(id, text);
    };
    try {
        // The two comparisons rely on the order of the mode numbers: 1 only writes, 2 clears and
        // writes, 3 only clears.
        if (modus > SuchIndexHinzu) {
            zeilenLoeschen(index, ida, id);
            geleert = true;
        }
        if (modus < SuchIndexEntfernen) {
            const QStringList woerter = suchWoerter(suchBegriffe);
            QString text = woerterHinzu(index, ida, id, woerter);
            // Only plain adding gets a second try; a replacement has already cleared the rows, so
            // its error stands.
            if (!text.isEmpty() && !geleert) {
                // Rows left from before stood in the way: the item starts afresh.
                zeilenLoeschen(index, ida, id);
                text = woerterHinzu(index, ida, id, woerter);
            }
            if (!text.isEmpty())
                melden(text);
        }
    } catch (const db::DbError& e) {
        // A clearing that fails ends here with `geleert` still false, which is how a deletion
        // learns that old rows may remain.
        melden(e.message());
    }
    return geleert;
}

}  // namespace vx::stock
