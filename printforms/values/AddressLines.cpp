/*
 * Builds address lines and letter salutations from the address, contact and salutation tables, and
 * holds a few small helpers for documents. A salutation is found in two steps: the person's or
 * address's record gives a salutation key and a name, then the key's record gives a template into
 * which the name is filled. Contact searches go through a guard that lifts the table's filter and
 * master link for a moment and puts them back. Missing records mostly lead to empty results, so
 * callers need to check for empty text rather than for errors.
 */
#include "printforms/values/AddressLines.h"

#include "core/tools/DateTools.h"
#include "core/tools/NameText.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DialogService.h"

#include <exception>

namespace vx::printforms {

namespace {

// A text field of the first record where `keyField` is `key`; empty when there is none.
QString lookupText(db::Table* t, const char* keyField, const QVariant& key, const char* field) {
    // An empty key would be searched for like any other, so it is answered here without a lookup.
    if (!t || !t->isOpen() || key.isNull() || key.toString().isEmpty())
        return {};
    try {
        const QVariantList v =
            t->lookup(QString::fromLatin1(keyField), {key}, QString::fromLatin1(field));
        return v.isEmpty() ? QString() : v.first().toString();
    } catch (const std::exception&) {
        return {};  // a failing lookup leaves the line empty
    }
}

// The contact table searched without its filter and its link to the address, all put back on
// every path.
class UnlinkedView {
public:
    // The view is saved in the initialiser list, before the body changes filter and link; saved
    // later, it would hold the changed state. Controls are switched off first so that they do not
    // follow the search.
    explicit UnlinkedView(db::Table& t) : t_(t), view_(t.saveView()) {
        t_.disableControls();
        t_.setFiltered(false);
        t_.setMasterSource(nullptr);
    }
    // The view is restored while the controls are still off, so they come back to the record they
    // showed before.
    ~UnlinkedView() {
        t_.restoreView(view_);
        t_.enableControls();
    }
    // A copy would restore the view and enable the controls a second time.
    UnlinkedView(const UnlinkedView&) = delete;
    UnlinkedView& operator=(const UnlinkedView&) = delete;

private:
    db::Table& t_;
    db::Table::View view_;
};

}  // namespace

// `adressen` must be set and stand on the wanted record; it is used without a null check. The
// fifth line, zeilen[4], stays empty in both forms of the address.
RecipientLines LoadMandantAddress(const AddressSources& s, bool poBox) {
    RecipientLines r;
    db::Table& a = *s.adressen;
    const auto text = [&a](const char* name) {
        return a.fieldByName(QString::fromLatin1(name)).asString();
    };
    r.zeilen[0] = lookupText(s.anreden, "IDa", text("AnredeIDa"), "Anrede");
    r.zeilen[1] = core::JoinNameList(text("Name1"));
    r.zeilen[2] = text("Name2");
    // The box postcode decides, not the box number. With box 12, box postcode 70001, no box town
    // and town Ulm, the lines read "Postfach 12" and "70001 Ulm".
    if (poBox && !text("PostfachPlz").isEmpty()) {
        r.zeilen[3] = QStringLiteral("Postfach ") + text("Postfach");
        const QString town = text("PostfachOrt").isEmpty() ? text("Ort") : text("PostfachOrt");
        r.zeilen[5] = text("PostfachPlz") + u' ' + town;
    } else {
        r.zeilen[3] = text("Strasse");
        r.zeilen[5] = text("Plz") + u' ' + text("Ort");
    }
    // The message does not end the routine. With no client country, an address that has a country
    // counts as foreign and gets its country line.
    if (s.clientCountry.isEmpty())
        ui::showInformation(QStringLiteral(
            "In den Einstellungen ist zur Mandanten-Adresse keine Länderkennung hinterlegt.\r"
            "Diese wird benötigt um zu bestimmen, ob der Beleg ins Ausland geht!"));
    const QString country = text("LandIDa");
    // Domestic addresses get no country text. An address without a country differs from the
    // client's too, but the empty key makes lookupText return nothing.
    if (country != s.clientCountry)
        r.landText = lookupText(s.laender, "IDa", country, "Bezeichnung");
    return r;
}

// A missing name ends in an empty text even if the salutation exists, so no template is returned
// with its placeholder unfilled.
QString GetBriefanrede(db::Table& anreden, const QString& name, const QString& key) {
    if (name.isEmpty() || key.isEmpty() || !anreden.isOpen())
        return {};
    const QVariantList salutation =
        anreden.lookup(QStringLiteral("IDa"), {key}, QStringLiteral("Briefanrede"));
    if (salutation.isEmpty())
        return {};
    return core::FillNamePlaceholders(name, salutation.first().toString());
}

// A document with a contact person does not fall back to its address: if the contact or the
// address is not found, the result stays empty. AdresseAnredeZeilen behaves differently here.
LetterSalutation BelegBriefanrede(const AddressSources& s, db::Table& belege) {
    LetterSalutation out;
    if (!s.adressen || !s.anreden || !belege.isOpen())
        return out;
    // The return type is spelled out because a lambda would otherwise return the field by value,
    // as a copy.
    const auto field = [&belege](const char* name) -> const db::Field& {
        return belege.fieldByName(QString::fromLatin1(name));
    };
    const int contactId = field("AnprechpartnerID").asInteger();
    QVariantList person;  // the salutation key and the name it is filled from
    if (contactId <= 0) {
        // The association's address needs both the flag and a number; with the flag alone the
        // document's own address is used.
        const bool toAssociation = field("BelegAnEKVB").asBoolean() && !field("EKVBID").isNull();
        const int addressId = (toAssociation ? field("EKVBID") : field("AdresseID")).asInteger();
        person = s.adressen->lookup(QStringLiteral("ID"), {addressId},
                                    QStringLiteral("AnredeIDa;Name1"));
    } else if (s.ansprechpartner && s.ansprechpartner->isOpen() &&
               !s.adressen
                    ->lookup(QStringLiteral("ID"), {field("AdresseID").asInteger()},
                             QStringLiteral("ID"))
                    .isEmpty()) {
        // The contact may lie outside the current filter or belong to another address than the one
        // shown, so the search needs the whole table.
        const UnlinkedView unlinked(*s.ansprechpartner);
        person = s.ansprechpartner->lookup(QStringLiteral("ID"), {contactId},
                                           QStringLiteral("AnredeIDa;Name"));
    }
    // A lookup without a match gives fewer than two values, so this covers the branches that found
    // nobody as well as an empty salutation key.
    if (person.size() < 2 || person.at(0).toString().isEmpty())
        return out;
    const QVariantList salutation =
        s.anreden->lookup(QStringLiteral("IDa"), {person.at(0)}, QStringLiteral("Briefanrede"));
    if (salutation.isEmpty())
        return out;
    // Set before the name is filled in, so a caller can tell a record with an empty text from a
    // record that was not found.
    out.briefanrede = salutation.first().toString();
    out.text = core::FillNamePlaceholders(person.at(1).toString(), *out.briefanrede);
    return out;
}

// Tries the contact first and turns to the address whenever that gave no text, be it for a missing
// record, key or salutation.
QString AdresseAnredeZeilen(const AddressSources& s, int addressId, int contactId) {
    if (addressId <= 0)
        return {};
    QString text;
    if (contactId > 0 && s.ansprechpartner && s.ansprechpartner->isOpen()) {
        db::Table& contacts = *s.ansprechpartner;
        // Unlike the lookup in BelegBriefanrede, locate moves the cursor; the guard brings it back
        // when this block ends.
        const UnlinkedView unlinked(contacts);
        if (contacts.locate(QStringLiteral("ID"), {contactId})) {
            const QString key = contacts.fieldByName(QStringLiteral("AnredeIDa")).asString();
            if (!key.isEmpty() && s.anreden)
                text = GetBriefanrede(*s.anreden,
                                      contacts.fieldByName(QStringLiteral("Name")).asString(), key);
        }
    }
    if (!text.isEmpty() || !s.adressen || !s.anreden)
        return text;
    const QVariantList address = s.adressen->lookup(QStringLiteral("ID"), {addressId},
                                                    QStringLiteral("AnredeIDa;Name1;Name2"));
    if (address.size() < 3 || address.at(0).toString().isEmpty())
        return text;
    const QVariantList salutation =
        s.anreden->lookup(QStringLiteral("IDa"), {address.at(0)},
                          QStringLiteral("Briefanrede;Briefanrede2;PaarAnrede"));
    if (salutation.size() < 3)
        return text;
    const QString name1 = address.at(1).toString();
    text = core::FillNamePlaceholders(name1, salutation.at(0).toString());
    const QString second = salutation.at(1).toString();
    // The second line is for couples and is filled from Name2. It needs the setting, the mark on
    // the salutation, a first name entry and a second template; if one is missing, the text stays
    // at one line.
    if (s.paarAnrede && salutation.at(2).toBool() && !name1.isEmpty() && !second.isEmpty())
        text +=
            QStringLiteral("\r\n") + core::FillNamePlaceholders(address.at(2).toString(), second);
    return text;
}

// Shows the payment behaviour when the target kind asks for it, unless the source document asked
// as well and is recent enough. With kinds 2 and 3 both on, going from 2 to 3 within the period
// shows nothing; an invalid source date does show it.
void CheckZahlungsmoral(const PaymentCheck& check, int addressId, int sourceKind, int targetKind,
                        const QDate& sourceDate, const QDate& today) {
    const auto asks = [&check](int kind) {
        // The range test has to come before the index: the array has five entries, 0 to 4, and
        // entry 0 stands for no kind.
        return kind >= 1 && kind <= 4 && check.zahlMoral[std::size_t(kind)];
    };
    if (!asks(targetKind))
        return;
    if (asks(sourceKind) && sourceDate.isValid() &&
        today <= core::AddDaysAsMonths(check.zahlMoralTage, sourceDate))
        return;
    // Calling an empty std::function would throw, so an absent handler is skipped.
    if (check.zahlungsmoralAnzeigen)
        check.zahlungsmoralAnzeigen(addressId);
}

// The values are matched to the struct's members by position. All of them are int, so a changed
// order here or in the struct would compile and mix up the numbers unnoticed.
AufgabeBelegBezug SetAufgabeBelegBezug(db::Table& belege) {
    const auto number = [&belege](const char* field) {
        return belege.fieldByName(QString::fromLatin1(field)).asInteger();
    };
    // The contact person's field is stored under this spelling.
    return {number("ArtID"),  number("GruppeID"),  number("ID"),
            number("Status"), number("AdresseID"), number("AnprechpartnerID")};
}

std::optional<QDate> KalenderDatumWaehlen(QWidget* control) {
    const std::optional<QString> chosen =
        ui::catalogue().pick(QStringLiteral("KalenderDatumWaehlen"), {control, true, {}});
    // An empty text is treated like a cancelled choice and does not reach the date conversion.
    if (!chosen || chosen->isEmpty())
        return std::nullopt;
    return core::TextToDate(*chosen, 2);
}

}  // namespace vx::printforms
