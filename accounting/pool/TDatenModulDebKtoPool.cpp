/*
 * Finds the collective debtor account for a customer's name in a table of name ranges, and
 * provides the optional data module that owns this table. A name is reduced to a short key, and
 * the key is then looked up among the ranges sorted by their end. The module adds the table's save
 * rules, opens it with its required fields and determines the lowest and highest account of the
 * pool. Lookup and account range both read the entries through a separate cursor, so the shared
 * table keeps its position.
 */
#include "accounting/pool/TDatenModulDebKtoPool.h"

#include "core/datamodule/TDatenModul.h"
#include "core/records/AuditStamp.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

#include <algorithm>
#include <exception>
#include <vector>

namespace vx::accounting {

namespace {

// Both handlers of this module are registered on the table under this name.
const QString kPoolRule = QStringLiteral("DebKtoPool");

// A range of name keys, both ends included, and the account for names within it. An account of 0
// counts as none.
struct PoolEintrag {
    QString von, bis;
    int konto = 0;
};

// The entries in the order of their primary key, compared character by character.
std::vector<PoolEintrag> poolEintraege(db::Table& pool) {
    db::Table t(pool.database());
    t.setFolder(pool.folder());
    t.setTableName(pool.tableName());
    t.open();
    std::vector<PoolEintrag> out;
    for (t.first(); !t.eof(); t.next())
        out.push_back({t.fieldByName("VonIDa").asString(), t.fieldByName("BisIDa").asString(),
                       t.fieldByName("DebitorenKonto").asInteger()});
    // FindSammelDebKonto takes the first entry whose end is high enough, which is the nearest one
    // only in this order. QString's comparison goes by character code and not by the rules of a
    // language.
    std::sort(out.begin(), out.end(),
              [](const PoolEintrag& a, const PoolEintrag& b) { return a.bis < b.bis; });
    return out;
}

// A database error brings its own message; for other exceptions the text of what() is read as
// UTF-8.
QString fehlerText(const std::exception& e) {
    if (const auto* d = dynamic_cast<const db::DbError*>(&e))
        return d->message();
    return QString::fromUtf8(e.what());
}

}  // namespace

// Takes up to four characters in upper case and replaces those after the first by A if they lie
// outside A to Z: "Müller" becomes "MALL". The first character is kept even if it is a digit or an
// umlaut, and a shorter name gives a shorter key.
QString SammelKontoSchluessel(const QString& name) {
    QString key = name.left(4);
    for (qsizetype i = 0; i < key.size(); ++i) {
        const QChar c = key.at(i).toUpper();
        key[i] = i > 0 && (c < u'A' || c > u'Z') ? QChar(u'A') : c;
    }
    return key;
}

// Returns 0 when no account is found. Only an empty name can bring up a message; an empty pool or
// a name outside the ranges is reported by the 0 alone.
int FindSammelDebKonto(db::Table& pool, const QString& name, bool showMessage) {
    if (name.isEmpty()) {
        if (showMessage)
            ui::showError(QStringLiteral(
                "Kein Name zur Ermittlung der allgemeinen Debitoren-Kontonummer vorhanden!"));
        return 0;
    }
    const QString key = SammelKontoSchluessel(name);
    const std::vector<PoolEintrag> eintraege = poolEintraege(pool);
    if (eintraege.empty())
        return 0;
    // The key is shortened from the right until a range fits. With ranges M to M and N to Z,
    // "MALL" first meets N to Z, as "M" sorts before "MALL", and that range starts too late. Only
    // the part "M" reaches the range M to M.
    for (qsizetype n = key.size(); n >= 1; --n) {
        const QString teil = key.left(n);
        // The nearest entry: the first whose end is not below the key's part, else the last.
        auto it = std::find_if(eintraege.begin(), eintraege.end(),
                               [&teil](const PoolEintrag& e) { return e.bis >= teil; });
        // The last entry is tried when the key lies behind all ends: "ZIMM" sorts after an end of
        // "Z" but still belongs to that range. The list is not empty here, so back() is valid.
        const PoolEintrag& e = it == eintraege.end() ? eintraege.back() : *it;
        // Key and end are cut to the length of the start, so a range given by single letters
        // covers all names beginning with them.
        const QString vergleich = key.left(e.von.size());
        if (e.von <= vergleich && e.bis.left(e.von.size()) >= vergleich)
            return e.konto;
    }
    return 0;
}

TDatenModulDebKtoPool::TDatenModulDebKtoPool(TDatenModul& dm)
    : TDatenModulOptional(dm, core::OptionalModule::DebKtoPool),
      TDebKtoPool(*table(QStringLiteral("DebKtoPool"))),
      source_(std::make_unique<db::DataSource>(&TDebKtoPool)) {
    source_->setAutoEdit(false);
    db::Table& t = TDebKtoPool;
    // The names of the users who created and last changed an entry can only be looked up if the
    // user table is there; without it the two fields do not exist.
    if (dm.TBenutzerLink) {
        for (const char* which : {"Erfasst", "Geaendert"})
            t.addLookupField(
                QString::fromLatin1(which) + QStringLiteral("BenutzerName"), db::FieldType::String,
                44,
                {dm.TBenutzerLink, QString::fromLatin1(which) + QStringLiteral("BenutzerID"),
                 QStringLiteral("ID"), QStringLiteral("Name")});
    }
    t.onNewRecord.add(kPoolRule, db::RulePhase::Stamp, &TDatenModulDebKtoPool::newRecord);
    t.beforePost.add(kPoolRule, db::RulePhase::Check, &TDatenModulDebKtoPool::beforePost);
}

TDatenModulDebKtoPool::~TDatenModulDebKtoPool() = default;

void TDatenModulDebKtoPool::OpenTables() {
    // The base class opens the table first; the field settings below are made on the opened table.
    TDatenModulOptional::OpenTables();
    db::Table& t = TDebKtoPool;
    t.setIndexName(QString());
    // The range and its account are what the pool is for: a save without them is refused.
    for (const auto& [field, label] : {std::pair{"BisIDa", "Bis"}, std::pair{"VonIDa", "Von"},
                                       std::pair{"DebitorenKonto", "Konto-Nr."}}) {
        db::Field& f = t.fieldByName(field);
        f.setRequired(true);
        f.setDisplayLabel(QString::fromUtf8(label));
    }
}

void TDatenModulDebKtoPool::newRecord(db::Table& t) {
    core::SetAuditFields(t, false);
}

// An entry with a start but no end becomes a range of that one key, so "M" alone is saved as M to
// M.
void TDatenModulDebKtoPool::beforePost(db::Table& t) {
    db::Field& bis = t.fieldByName("BisIDa");
    if (bis.isNull() || bis.asString().isEmpty())
        bis.setValue(t.fieldByName("VonIDa").value());
    // A new entry already got its stamp in newRecord; only an edited one is marked as changed.
    if (t.state() == db::State::Edit)
        core::SetAuditFields(t, true);
}

int TDatenModulDebKtoPool::FindSammelDebKonto(const QString& name, bool showMessage) {
    // The namespace has to be named, because the plain name would find this member function, which
    // takes no table.
    return accounting::FindSammelDebKonto(TDebKtoPool, name, showMessage);
}

// Sets KontoVon and KontoBis to the lowest and highest account, where 0 means none: accounts
// 10200, 0 and 10100 give 10100 and 10200. An empty pool is a success with both at 0. They are
// also 0 after a failure, since the entries are read completely before the first one is evaluated.
bool TDatenModulDebKtoPool::LoadKontoRange() {
    KontoVon = 0;
    KontoBis = 0;
    try {
        for (const PoolEintrag& e : poolEintraege(TDebKtoPool)) {
            if (e.konto == 0)
                continue;
            if (KontoVon == 0 || e.konto < KontoVon)
                KontoVon = e.konto;
            if (KontoBis == 0 || e.konto > KontoBis)
                KontoBis = e.konto;
        }
    } catch (const std::exception& e) {
        ui::showError(
            fehlerText(e) +
            QStringLiteral("\rFehler beim Laden der Nummern aus dem Debitoren-Konto-Pool"));
        return false;
    }
    return true;
}

// Registers how the module is built before asking for it, as CheckDM could not create it
// otherwise. Returns null when the module is not available, so callers have to check; the pointer
// does not pass on ownership.
TDatenModulDebKtoPool* CheckDMDebKtoPool(core::OptionalModules& modules) {
    using core::OptionalModule;
    modules.registerModule(OptionalModule::DebKtoPool, [](TDatenModul& dm) {
        return std::make_unique<TDatenModulDebKtoPool>(dm);
    });
    if (!modules.CheckDM(OptionalModule::DebKtoPool))
        return nullptr;
    return dynamic_cast<TDatenModulDebKtoPool*>(modules.module(OptionalModule::DebKtoPool));
}

}  // namespace vx::accounting
