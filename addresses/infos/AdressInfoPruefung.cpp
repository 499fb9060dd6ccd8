/*
 * Walks the open notes of one address that apply to a moment and document group, shows them one by
 * one, and tells the caller whether its action may go on. AdressInfoPruefen wraps the walk: it
 * refuses nested runs and turns an exception into an error report plus true. walk narrows the
 * shared table TAdresseInfos to the address and filters its rows through infoApplies. One viewer,
 * built for the first matching note, serves the whole walk; without a factory from setViewer the
 * walk ends with true at that note.
 */
#include "addresses/infos/AdressInfoPruefung.h"

#include "addresses/infos/InfoRules.h"
#include "core/datamodule/TDatenModul.h"
#include "core/tools/ErrorReport.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <QDate>
#include <exception>
#include <optional>
#include <set>

namespace vx::addresses {

namespace {

using db::Table;

QDate datum(Table& t) {
    return t.fieldByName(QStringLiteral("Datum")).asDate();
}
int id(Table& t) {
    return t.fieldByName(QStringLiteral("ID")).asInteger();
}

// Whether the note (d, i) comes strictly after (d0, i0) in the index: newest date first, a
// blank date last, then by number.
bool after(const QDate& d, int i, const QDate& d0, int i0) {
    // Two blank dates are equal too, so the number also decides between undated notes.
    if (d == d0)
        return i > i0;
    if (!d.isValid() || !d0.isValid())
        return !d.isValid();
    return d < d0;
}

}  // namespace

AdressInfoPruefung::AdressInfoPruefung(TDatenModul& dm) : dm_(dm) {}

AdressInfoPruefung::~AdressInfoPruefung() = default;

bool AdressInfoPruefung::AdressInfoPruefen(int adresse, int kind, int group) {
    if (busy())
        return true;
    // Held until return, so it also covers afterCheck, and a check started from within the viewer
    // returns true at once.
    Busy inUse(*this);
    bool result = true;
    try {
        result = walk(adresse, kind, group);
    } catch (const std::exception& e) {
        core::ReportError(
            QStringLiteral("CheckAdresseInfo"), QString::number(adresse),
            QString::fromUtf8(e.what()) + QStringLiteral("|Auf Adress-Info prüfen (%1-X%2-BG%3).")
                                              .arg(adresse)
                                              .arg(kind)
                                              .arg(group));
        result = true;
    }
    // Dropped after a failure as well; a viewer left here would be reused for the next address
    // with the old caption.
    open_.reset();
    if (afterCheck)
        afterCheck();
    return result;
}

bool AdressInfoPruefung::walk(int adresse, int kind, int group) {
    Table& t = *dm_.TAdresseInfos;
    if (!t.isOpen())
        return true;
    InfoRules::showOpenNotesOf(t, adresse);
    std::set<int> shown;
    bool result = true;
    // Found again after each note shown: the viewer may have worked on the table meanwhile.
    std::optional<InfoOptionFields> options(t);
    for (t.first(); result && !t.eof();) {
        const int noted = id(t);
        // A note saved with an older date moves further back and is met again; its number in shown
        // keeps it from appearing twice.
        if (shown.count(noted) || !infoApplies(options->read(), kind, group)) {
            t.next();
            continue;
        }
        shown.insert(noted);
        const QDate notedDatum = datum(t);
        if (!open_ && viewer_)
            open_ = viewer_(caption(adresse));
        if (!open_)
            return true;
        const InfoShown r = open_->show();
        options.emplace(t);
        result = !r.cancelled;
        if (!r.stored) {
            t.next();
            continue;
        }
        // The saved note may have moved or left the open notes: go on behind its old place.
        t.first();
        // With the old place at day 10, number 7, the skip passes day 12 and stops at day 10,
        // number 9, or at day 9.
        while (!t.eof() && !after(datum(t), id(t), notedDatum, noted))
            t.next();
    }
    return result;
}

QString AdressInfoPruefung::caption(int adresse) {
    Table& a = *dm_.TAdressenLink;
    const QVariantList v =
        a.lookup(QStringLiteral("ID"), {adresse}, QStringLiteral("Name1;LandIDa;Plz;Ort"));
    if (v.size() < 4)
        return QStringLiteral(": ");
    return QStringLiteral(": %1, %2-%3 %4")
        .arg(v[0].toString(), v[1].toString(), v[2].toString(), v[3].toString());
}

}  // namespace vx::addresses
