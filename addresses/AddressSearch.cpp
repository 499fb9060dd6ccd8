/*
 * Sorts and searches the address list and carries out jumps to an address requested elsewhere. One
 * table links the item index of the sort choice to its caption, its database index and the way a
 * search text is read, and the other functions go through it. A jump first restores the view, then
 * finds the record by number through a second cursor and moves the list to it.
 */
#include "addresses/AddressSearch.h"

#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "shell/ModuleGoto.h"

namespace vx::addresses {

namespace {

// The position is the choice number used by callers and by sortCaptions(), so reordering rows
// changes the meaning of a choice number held elsewhere.
const SortChoice kChoices[kSortChoices] = {
    {"Match-Code", "MatchCodeIdx", SearchValue::Text},
    {"Adress-Nummer", "IDIdx", SearchValue::WholeNumber},
    {"Name 1", "NameIdx", SearchValue::Text},
    {"Land-Plz", "LandPlzIdx", SearchValue::LandPlz},
    {"Ort", "OrtIdx", SearchValue::Text},
    {"Debitoren-Konto", "DebitorenIdx", SearchValue::WholeNumber},
    {"Kreditoren-Konto", "KreditorenIdx", SearchValue::WholeNumber},
    {"Doppelt-Index", "DoppeltIdx", SearchValue::Text},
};

const QString kKeinDatensatz = QStringLiteral("-10000");

}  // namespace

const SortChoice* sortChoice(int choice) {
    return choice >= 0 && choice < kSortChoices ? &kChoices[choice] : nullptr;
}

QStringList sortCaptions() {
    QStringList captions;
    for (const SortChoice& c : kChoices)
        captions << QString::fromLatin1(c.caption);
    return captions;
}

bool ApplyIndex(db::Table& adressen, int choice) {
    const SortChoice* c = sortChoice(choice);
    // False covers both an unknown choice and an index that is already set.
    if (!c || adressen.indexName() == QLatin1String(c->index))
        return false;
    adressen.setIndexName(QLatin1String(c->index));
    return true;
}

LandPlz splitLandPlz(const QString& text, const QString& ownCountry) {
    qsizetype digit = 0;
    while (digit < text.size() && !text.at(digit).isDigit())
        ++digit;
    LandPlz r;
    // "a-1010" gives A and 1010; "1010" alone gives the own country and 1010.
    r.land = text.left(digit).remove(u'-').toUpper();
    r.plz = text.mid(digit);
    if (r.land.isEmpty())
        r.land = ownCountry;
    return r;
}

bool SearchAddress(db::Table& adressen, int choice, const QString& text,
                   const QString& ownCountry) {
    const SortChoice* c = sortChoice(choice);
    if (!c)
        return false;
    switch (c->value) {
        case SearchValue::Text:
            ApplyIndex(adressen, choice);
            adressen.findNearest({text});
            return true;
        case SearchValue::WholeNumber: {
            bool ok = false;
            const int number = text.trimmed().toInt(&ok);
            // An empty or wrong text must not jump to the first address as a 0 would.
            if (!ok) {
                ui::showError(QStringLiteral("'%1' ist kein gültiger Integerwert").arg(text));
                return false;
            }
            // Reached only after the number was read, so a refused text does not change the sort
            // order either.
            ApplyIndex(adressen, choice);
            adressen.findNearest({number});
            return true;
        }
        case SearchValue::LandPlz: {
            const LandPlz key = splitLandPlz(text, ownCountry);
            ApplyIndex(adressen, choice);
            adressen.findNearest({key.land, key.plz});
            return true;
        }
    }
    return false;
}

bool positionAddress(db::Table& adressen, db::Table& link, int id) {
    // findKey() searches by the current index, so the link cursor goes back to its default order
    // before the ID is looked up.
    if (!link.indexName().isEmpty())
        link.setIndexName(QString());
    if (!link.findKey({id}))
        return false;
    adressen.gotoCurrent(link);
    // The list's filter or range may hide the address: then the list has not moved to it.
    return !adressen.isEmpty() && adressen.fieldByName(QStringLiteral("ID")).asInteger() == id;
}

void GotoJumpTarget(shell::GotoZiel& ziel, int ansprechpartnerID, db::Table& adressen,
                    db::Table& link, const JumpView& view) {
    // Also an error leaves no request behind.
    struct Clear {
        // The destructor runs on each return and on an exception; until then DatensatzArt keeps
        // its value for the contact test at the end.
        shell::GotoZiel& ziel;
        ~Clear() { ziel.DatensatzArt = 0; }
    } clear{ziel};
    if (ziel.Ansicht) {
        // A choice that is already active or outside the table is not applied.
        if (ziel.Index != view.currentChoice() && sortChoice(ziel.Index))
            view.takeChoice(ziel.Index);
        if (ziel.Tab > -1)
            view.activatePage(ziel.Tab);
        view.pageChanged();
        ziel.Ansicht = false;
    }
    // This key asks for the view only, so no record is searched and no error shown.
    if (ziel.Key == kKeinDatensatz)
        return;
    bool ok = false;
    const int id = ziel.Key.toInt(&ok);
    if (!ok || !positionAddress(adressen, link, id)) {
        ui::showError(QStringLiteral("Adresse Nummer ") + ziel.Key +
                      QStringLiteral(" nicht gefunden!"));
        return;
    }
    // Comes last because showContact() works on the current address, which positionAddress() has
    // just set.
    if (ziel.DatensatzArt == 11 && ansprechpartnerID > 0)
        view.showContact(ansprechpartnerID);
}

}  // namespace vx::addresses
