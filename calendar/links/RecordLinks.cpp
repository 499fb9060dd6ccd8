/*
 * Works out the link values that identify a record of any kind. SetDatensatzKontext resets the
 * shared context, enters the stored kind and the active client, lets scope correct the client, and
 * then fills in either the values for all records of the kind or those of its current record. The
 * two linkOf methods take the same steps on a context of their own, so the shared one stays
 * untouched. Row descriptions looked up by kind say where a record's key is found, and other
 * modules can supply cursors for kinds without a table here.
 */
#include "calendar/links/RecordLinks.h"

#include "addresses/AddressTexts.h"
#include "calendar/links/RecordRows.h"
#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "core/settings/TDatenModulIni.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "shell/search/RecordKindNames.h"

namespace vx::calendar {

namespace {

// Hands out a reference, so that the constructor and destructor can set the same pointer that
// recordLinks() reads.
RecordLinks*& instance() {
    static RecordLinks* links = nullptr;
    return links;
}

// The kinds read through another cursor of the same table, stored under the main one's kind.
int storedKind(int kind) {
    switch (kind) {
        case 49:
            return 10;
        case 94:
            return 20;
        case 200:
            return 11;
        default:
            return kind;
    }
}

// Null without settings; scope then acts as if the archive options were switched off.
const core::DateiAblageIni* archiveSettings() {
    const TDatenModulIni* ini = DatenModulIni();
    return ini ? &ini->DateiAblage : nullptr;
}

QString openItemKind(TDatenModul& dm) {
    db::Table* op = dm.TOffenePosten;
    // Without a current open item, or with an empty type, the type counts as "O".
    if (!op || !op->isOpen() || op->isEmpty())
        return QStringLiteral("O");
    const QString art = op->fieldByName(QStringLiteral("OPArt")).asString();
    return art.isEmpty() ? QStringLiteral("O") : art;
}

}  // namespace

RecordLinks* recordLinks() {
    return instance();
}

RecordLinks::RecordLinks(TDatenModul& dm) : dm_(dm) {
    instance() = this;
}

RecordLinks::~RecordLinks() {
    // Clears only its own registration: if a second instance was created meanwhile, destroying the
    // first must not take it away.
    if (instance() == this)
        instance() = nullptr;
}

void RecordLinks::setThemeSource(int kind, ThemeSource source) {
    // An empty source removes the entry, so recordMode finds no theme for the kind and answers
    // false.
    if (source)
        themes_[kind] = std::move(source);
    else
        themes_.erase(kind);
}

int RecordLinks::mainClient() const {
    const int active = dm_.Mandant.ID;
    db::Table* m = dm_.TMandanten;
    if (!m || !m->isOpen())
        return active;
    const QVariantList haupt =
        m->lookup(QStringLiteral("ID"), {active}, QStringLiteral("HauptMandantID"));
    // A missing row, a null and a 0 all mean that the active client is its own main client.
    return haupt.isEmpty() || haupt.first().isNull() || haupt.first().toInt() == 0
               ? active
               : haupt.first().toInt();
}

int RecordLinks::addressClient() const {
    // Only a negative value falls back on the active client; 0 is taken as a client of its own.
    return dm_.Mandant.AdressMandantID >= 0 ? dm_.Mandant.AdressMandantID : dm_.Mandant.ID;
}

int RecordLinks::articleClient() const {
    return dm_.Mandant.ArtikelMandantID >= 0 ? dm_.Mandant.ArtikelMandantID : dm_.Mandant.ID;
}

QString RecordLinks::addressText(int id) const {
    // Prefers the separate link cursor when there is one. With no open address table the text is
    // just the number, as in "Adresse-Nr. 5".
    db::Table* a = dm_.TAdressenLink ? dm_.TAdressenLink : dm_.TAdressen;
    return a && a->isOpen() ? addresses::adresseText(*a, id, false)
                            : QString(QStringLiteral("Adresse-Nr. ") + QString::number(id));
}

// The client a kind's records live under.
void RecordLinks::scope(int kind, DatensatzKontext& k) const {
    const core::DateiAblageIni* ini = archiveSettings();
    // The context arrives with the active client, and a case that assigns none keeps it. The kind
    // is the caller's, before storedKind maps it, which is why 49, 94 and 200 stand beside 10, 20
    // and 11.
    switch (kind) {
        case 1:
        case 2:
        case 74:
        case 75:
        case 76:
        case 77:
            k.MandantID = 0;
            break;
        case 3:
            // The client comes from the current bank row; without one the active client stays.
            if (db::Table* b = dm_.TMandantBanken; b && b->isOpen() && !b->isEmpty())
                k.MandantID = b->fieldByName(QStringLiteral("MandantID")).asInteger();
            break;
        case 9:
            k.MandantID = core::switches().TermineGlobal ? mainClient() : dm_.Mandant.ID;
            break;
        case 10:
        case 12:
        case 13:
        case 49:
            // With the option on, the links stay under the active client; otherwise they go to the
            // client that holds the addresses. Contact persons and articles follow the same
            // pattern with their own options.
            if (!(ini && ini->Adressen))
                k.MandantID = addressClient();
            break;
        case 110:
            k.MandantID = addressClient();
            break;
        case 11:
        case 200:
            if (!(ini && ini->Ansprechpartner))
                k.MandantID = addressClient();
            break;
        case 20:
        case 24:
        case 94:
            if (!(ini && ini->Artikel))
                k.MandantID = articleClient();
            break;
        case 55:
        case 115:
            k.MandantID = articleClient();
            break;
        case 50: {
            db::Table* m = dm_.TMandanten;
            const QVariantList own = m && m->isOpen()
                                         ? m->lookup(QStringLiteral("ID"), {dm_.Mandant.ID},
                                                     QStringLiteral("EigeneMwStSaetze"))
                                         : QVariantList{};
            // Moves to the main client only if the row was found and its value reads as false; a
            // failed lookup keeps the active client.
            if (!own.isEmpty() && !own.first().toBool())
                k.MandantID = mainClient();
            break;
        }
        case 51:
        case 52:
        case 53:
        case 60:
            k.MandantID = mainClient();
            break;
        case 40:
            k.LinkIDa = openItemKind(dm_);
            break;
        default:
            break;
    }
}

bool RecordLinks::kindWide(int kind) {
    const std::optional<KindWideRow> row = kindWideRow(kind);
    if (!row)
        return false;
    DatensatzKontext& k = kontext_;
    if (kind == kAlleDatensaetze)
        k.MandantID = 0;
    k.KontextText = QString::fromUtf8(row->text);
    k.LinkID = row->linkId;
    k.LinkIDa = row->allText ? kAlleDatensaetzeText : QStringLiteral("X");
    k.LinkGruppeID = row->gruppeId;
    // Overrides the text value set above with the type of the current open item, and any type but
    // "O" changes the caption to payables.
    if (kind == 40) {
        k.LinkIDa = openItemKind(dm_);
        if (k.LinkIDa != u"O")
            k.KontextText = QStringLiteral("VERBINDLICHKEITEN");
    }
    return true;
}

bool RecordLinks::SetDatensatzKontext(int kind, bool allgemein, const QString& prefix, bool check) {
    // Starts afresh, so that no value of the preceding call remains. A call that fails therefore
    // leaves a partly filled context, not the old one.
    kontext_ = DatensatzKontext{};
    DatensatzKontext& k = kontext_;
    k.Allgemein = allgemein;
    k.LinkTable = storedKind(kind);
    k.MandantID = dm_.Mandant.ID;
    scope(kind, k);
    // Returns before the checks, since a link to all records needs no saved record.
    if (allgemein)
        return kindWide(kind);
    if (!recordMode(kind))
        return false;
    // Without the check an unsaved or missing record still answers true, and the caller has to
    // look at the two flags in the context. The unsaved case is tested first, so a new record
    // without a key asks for saving.
    if (check) {
        if (k.Ungespeichert) {
            ui::showError(prefix + QStringLiteral(": Speichern Sie zuerst ") + k.KontextNomen +
                          QLatin1Char('!'));
            return false;
        }
        if (k.OhneSchluessel) {
            ui::showError(prefix + QStringLiteral(": Kein Datensatz zur Verknüpfung vorhanden!"));
            return false;
        }
    }
    return true;
}

bool RecordLinks::recordMode(int kind) {
    const RecordRow* row = recordRow(kind);
    if (!row)
        return false;
    db::Table* t = nullptr;
    // A row either names a table of the data module, read through a member pointer, or leaves it
    // to the theme source registered for the kind.
    if (row->table) {
        t = dm_.*(row->table);
    } else {
        const auto theme = themes_.find(kind);
        // A theme whose module is absent has no current record to link.
        if (theme == themes_.end())
            return false;
        // The source is called each time, so a module that has gone can answer with nullptr.
        t = theme->second();
        if (!t)
            return false;
    }
    fillFromRow(*this, *row, t, kontext_);
    return true;
}

std::optional<core::RecordContext> RecordLinks::linkOf(int kind, db::Table& record) const {
    const RecordRow* row = recordRow(kind);
    if (!row)
        return std::nullopt;
    DatensatzKontext k;
    k.LinkTable = storedKind(kind);
    k.MandantID = dm_.Mandant.ID;
    scope(kind, k);
    // The scope of these kinds follows the record itself, not the module's current one.
    if (const db::Field* f = record.findField(QStringLiteral("MandantID")); f && kind == 3)
        k.MandantID = f->asInteger();
    if (const db::Field* f = record.findField(QStringLiteral("OPArt")); f && kind == 40)
        k.LinkIDa = f->asString().isEmpty() ? QStringLiteral("O") : f->asString();
    fillFromRow(*this, *row, &record, k);
    // Only a missing key prevents the link; whether the record is saved is not looked at.
    if (k.OhneSchluessel)
        return std::nullopt;
    return k.link();
}

core::RecordContext RecordLinks::linkOf(int kind, int id, const QString& ida) const {
    DatensatzKontext k;
    k.LinkTable = storedKind(kind);
    k.MandantID = dm_.Mandant.ID;
    scope(kind, k);
    // Only one of the two keys is used, the other keeping its default of -1 or "X"; a kind without
    // a row counts as having a number. No record is read for the key, so for kinds 3 and 40 scope
    // still goes by the current rows.
    const RecordRow* row = recordRow(kind);
    if (row && row->textKey)
        k.LinkIDa = ida;
    else
        k.LinkID = id;
    return k.link();
}

QString RecordLinks::DatensatzArtName(int kind, bool plural) const {
    // The name of the free table is asked for only for kind 69 and only if the port is set;
    // otherwise an empty name is passed on.
    return shell::RecordKindName(
        kind, plural, kind == 69 && ports_.freeTableName ? ports_.freeTableName() : QString());
}

QString DatensatzArtName(int kind, bool plural) {
    if (const RecordLinks* links = recordLinks())
        return links->DatensatzArtName(kind, plural);
    return shell::RecordKindName(kind, plural);
}

}  // namespace vx::calendar
