#include "addresses/keywords/KeywordRules.h"

#include "addresses/AddressEditState.h"
#include "addresses/RecordRight.h"
#include "core/datamodule/TDatenModul.h"
#include "core/records/TableRules.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

namespace vx::addresses {

using db::Table;

namespace {

const QString kRule = QStringLiteral("keywords");
constexpr int kPrefixLength = 40;

db::Field& f(Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name));
}

bool askWarning(const QString& text) {
    ui::MessageRequest r;
    r.kind = ui::MessageKind::Warning;
    r.text = text;
    r.buttons = {ui::DialogResult::Yes, ui::DialogResult::No};
    return ui::dialogs().message(r) == ui::DialogResult::Yes;
}

// The link table on the assignments of one keyword while it lives, then back as it was.
class KeywordRange {
public:
    KeywordRange(Table& link, int keyword) : link_(link), view_(link) {
        link_.setIndexName(QStringLiteral("StichwortIdx"));
        link_.setRange({keyword}, {keyword});
    }

private:
    Table& link_;
    db::ViewGuard view_;
};

}  // namespace

KeywordRules::KeywordRules(TDatenModul& dm, AddressEditState* addressState)
    : dm_(dm), addressState_(addressState) {}

KeywordRules::~KeywordRules() {
    for (Table* t : {dm_.TStichworte, dm_.TAdresseStichworte, dm_.TAdresseStichworteLink}) {
        if (!t)
            continue;
        for (auto* e : {&t->onNewRecord, &t->beforePost, &t->beforeDelete})
            e->remove(kRule);
        for (auto* e : {&t->afterPost, &t->afterDelete})
            e->remove(kRule);
    }
    if (dm_.TStichworte)
        for (auto* e : {&dm_.TStichworte->onNewRecord, &dm_.TStichworte->beforePost})
            e->remove(QString::fromLatin1(core::rule::Audit));
    if (dm_.TAdressen && filterId_ != 0 && dm_.TAdressen->isOpen())
        dm_.TAdressen->setFilterRecord({});
}

void KeywordRules::install() {
    Table& k = *dm_.TStichworte;
    k.setIndexName(QStringLiteral("StichwortIdx"));
    core::TableRules(k).auditStamps();
    k.onNewRecord.add(kRule, db::RulePhase::After,
                      [](Table& t) { f(t, "Aktiv").setValue(true); });
    k.afterPost.add(kRule, db::RulePhase::After, [this](Table& t) {
        if (gemerktId_ != 0 && f(t, "ID").asInteger() == gemerktId_)
            StichwortMerken();
    });
    k.afterDelete.add(kRule, db::RulePhase::After, [this](Table&) { afterDelete(); });
    // Keywords and their assignments are client data: read-only employees change none.
    for (Table* t : {dm_.TStichworte, dm_.TAdresseStichworte, dm_.TAdresseStichworteLink})
        for (auto* e : {&t->beforePost, &t->beforeDelete})
            e->add(kRule, db::RulePhase::Check, [this](Table&) { checkRight(); });
    // The keyword's deletion asks about its assignments only after the right was granted.
    k.beforeDelete.add(kRule, db::RulePhase::Check, [this](Table& t) {
        checkRight();
        beforeDelete(t);
    });

    Table& a = *dm_.TAdresseStichworte;
    if (!a.findField(QStringLiteral("Stichwort")))
        a.addLookupField(QStringLiteral("Stichwort"), db::FieldType::String, 40,
                         {dm_.TStichworteLink, QStringLiteral("StichwortID"), QStringLiteral("ID"),
                          QStringLiteral("Stichwort")});
    a.setIndexName({});
    a.setMasterFields(QStringLiteral("ID"));
    a.setMasterSource(dm_.dataSource(dm_.TAdressen));
}

void KeywordRules::checkRight() {
    checkRecordRight(dm_, benutzer_);
}

void KeywordRules::notify() {
    if (captionsChanged)
        captionsChanged();
}

QString KeywordRules::quotedName(const QString& name) {
    return u'"' + name + u'"';
}

int KeywordRules::currentKeyword() const {
    Table& k = *dm_.TStichworte;
    if (!k.isOpen() || k.isEmpty())
        return 0;
    return f(k, "ID").asInteger();
}

QString KeywordRules::currentKeywordName() const {
    Table& k = *dm_.TStichworte;
    if (!k.isOpen() || k.isEmpty())
        return {};
    return f(k, "Stichwort").asString();
}

// --- remembered keyword

void KeywordRules::StichwortMemClick() {
    Table& k = *dm_.TStichworte;
    k.checkBrowseMode();
    if (k.isEmpty())
        return;
    gemerktId_ = f(k, "ID").asInteger();
    StichwortMerken();
}

void KeywordRules::StichwortMerken() {
    Table& k = *dm_.TStichworte;
    if (k.isOpen() && !k.isEmpty() && f(k, "ID").asInteger() == gemerktId_)
        gemerktName_ = f(k, "Stichwort").asString();
    notify();
}

void KeywordRules::GemerktesStichwortVergessen() {
    gemerktId_ = 0;
    gemerktName_.clear();
    notify();
}

TransferCaptions KeywordRules::transferCaptions() const {
    if (gemerktId_ == 0)
        return {QStringLiteral("Zum  gemerkten Stichwort hinzufügen"),
                QStringLiteral("Von gemerktem Stichwort abziehen"),
                QStringLiteral("Durch gemerktes Stichwort ersetzen"),
                QStringLiteral("Wie oft in gemerktem Stichwort enthalten ?"), false};
    const QString n = quotedName(gemerktName_);
    return {QStringLiteral("Zu Stichwort ") + n + QStringLiteral(" hinzufügen"),
            QStringLiteral("Von Stichwort ") + n + QStringLiteral(" abziehen"),
            QStringLiteral("Durch Stichwort ") + n + QStringLiteral(" ersetzen"),
            QStringLiteral("Wie oft in ") + n + QStringLiteral(" enthalten ?"), true};
}

AddressKeywordCaptions KeywordRules::StichwortMenuesAktualisieren(bool filtered) const {
    AddressKeywordCaptions c;
    c.enabled = gemerktId_ >= 1;
    if (gemerktId_ != 0) {
        const QString n = quotedName(gemerktName_);
        c.zuweisen = QStringLiteral("Stichwort ") + n + QStringLiteral(" zuweisen");
        c.allenZuweisen = (filtered ? QStringLiteral("Allen gefilterten Adressen das Stichwort ")
                                    : QStringLiteral("Allen Adressen das Stichwort ")) +
                          n + QStringLiteral(" zuweisen");
    } else {
        c.zuweisen = QStringLiteral("Gemerktes Stichwort zuweisen");
        c.allenZuweisen = filtered
                              ? QStringLiteral("Allen gefilterten Adressen gemerktes Stichwort "
                                               "zuweisen")
                              : QStringLiteral("Allen Adressen gemerktes Stichwort zuweisen");
    }
    return c;
}

// --- filter

void KeywordRules::setStichwortFilterID(int id) {
    filterId_ = id;
    Table& adressen = *dm_.TAdressen;
    if (id == 0) {
        adressen.setFilterRecord({});
        return;
    }
    const Table& link = *dm_.TAdresseStichworteLink;
    // The engine tests the assignment in its own statements.
    adressen.setFilterRecord({}, Table::RecordExists{link.folder(), link.tableName(),
                                                     QStringLiteral("AdresseID"),
                                                     QStringLiteral("ID"),
                                                     QStringLiteral("StichwortID"), {id}});
}

// --- deletion and removal

void KeywordRules::beforeDelete(Table& t) {
    const int id = f(t, "ID").asInteger();
    deleting_ = 0;
    if (!StichwortZuweisungenEntfernen(id, true))
        throw db::Aborted();
    deleting_ = id;
}

void KeywordRules::afterDelete() {
    if (deleting_ != 0 && deleting_ == gemerktId_)
        GemerktesStichwortVergessen();
    deleting_ = 0;
}

bool KeywordRules::StichwortZuweisungenEntfernen(int keyword, bool forDeletion) {
    Table& link = *dm_.TAdresseStichworteLink;
    bool result = false;
    {
        KeywordRange range(link, keyword);
        const qint64 n = link.recordCount();
        bool decided = false;
        const QString head = QStringLiteral("Stichwort ") + QString::number(n) +
                             QStringLiteral(" mal zugewiesen!\r");
        if (forDeletion) {
            decided = n == 0 || askWarning(head + QStringLiteral("Dennoch löschen?"));
        } else if (n > 0) {
            decided = askWarning(head + QStringLiteral("Alle entfernen?"));
        } else {
            ui::showInformation(QStringLiteral("Dieses Stichwort wurde nicht zugewiesen!"));
        }
        if (decided) {
            link.first();
            while (!link.isEmpty())
                link.deleteRecord();
            const qint64 left = link.recordCount();
            if (left > 0) {
                ui::showError(QString::number(left) +
                              QStringLiteral(" Zuweisungen konnten nicht entfernt werden!"));
            } else {
                result = true;
                if (!forDeletion && n >= 1)
                    ui::showInformation(QStringLiteral("Alle Zuweisungen entfernt."));
            }
        }
    }
    if (dm_.TAdresseStichworte->isOpen())
        dm_.TAdresseStichworte->refresh();
    return result;
}

void KeywordRules::StichwortCountClick() {
    const int keyword = currentKeyword();
    if (keyword == 0)
        return;
    qint64 n = 0;
    {
        KeywordRange range(*dm_.TAdresseStichworteLink, keyword);
        n = dm_.TAdresseStichworteLink->recordCount();
    }
    ui::showInformation(QStringLiteral("Das Stichwort ") + quotedName(currentKeywordName()) +
                        QStringLiteral(" wurde ") + QString::number(n) +
                        QStringLiteral(" mal zugewiesen."));
}

void KeywordRules::StichwortAktivClick() {
    Table& k = *dm_.TStichworte;
    if (k.isEmpty())
        return;
    k.edit();
    db::Field& aktiv = f(k, "Aktiv");
    aktiv.setValue(!aktiv.asBoolean());
    k.post();
}

void KeywordRules::AdrStichwortSetClick() {
    Table& adressen = *dm_.TAdressen;
    if (gemerktId_ < 1 || adressen.isEmpty())
        return;
    const int adresse = f(adressen, "ID").asInteger();
    Table& link = *dm_.TAdresseStichworteLink;
    db::ViewGuard view(link);
    link.setIndexName({});
    if (link.findKey({adresse, gemerktId_})) {
        ui::showInformation(QStringLiteral("Das Stichwort ") + quotedName(gemerktName_) +
                            QStringLiteral(" ist dieser Adresse bereits zugewiesen!"));
        return;
    }
    link.append();
    f(link, "AdresseID").setValue(adresse);
    f(link, "StichwortID").setValue(gemerktId_);
    link.post();
    if (dm_.TAdresseStichworte->isOpen())
        dm_.TAdresseStichworte->refresh();
}

void KeywordRules::StichwortAdressenLoeschenClick() {
    const int keyword = currentKeyword();
    if (keyword == 0)
        return;
    const QString name = quotedName(currentKeywordName());
    Table& link = *dm_.TAdresseStichworteLink;
    Table& adressen = *dm_.TAdressen;
    // The deletion keyword and the link table's range end with this scope, also on an error.
    struct Reset {
        AddressEditState* state;
        ~Reset() {
            if (state)
                state->stichwortInLoeschung = 0;
        }
    } reset{addressState_};
    KeywordRange range(link, keyword);
    if (addressState_)
        addressState_->stichwortInLoeschung = keyword;
    const qint64 n = link.recordCount();
    if (n == 0) {
        ui::showInformation(QStringLiteral("Das Stichwort ") + name +
                            QStringLiteral(" wurde nicht zugewiesen!"));
        return;
    }
    const QString count = QString::number(n);
    if (!ui::askYesNo(QStringLiteral("Alle ") + count + QStringLiteral(" Adressen mit dem Stichwort ") +
                      name + QStringLiteral(" löschen?")) ||
        !ui::askYesNo(QStringLiteral("Sind Sie sicher, daß Sie die ") + count +
                      QStringLiteral(" Adressen unwiderruflich löschen wollen?")) ||
        !ui::askYesNo(QStringLiteral("Ganz sicher?")))
        return;
    int deleted = 0, notFound = 0;
    link.first();
    while (!link.eof()) {
        const int adresse = f(link, "AdresseID").asInteger();
        if (adressen.locate(QStringLiteral("ID"), {adresse})) {
            try {
                adressen.deleteRecord();
            } catch (const db::Aborted&) {
                return;  // refused by the address rules: the loop ends without counts
            }
            link.deleteRecord();
            ++deleted;
        } else {
            ++notFound;
            link.next();
        }
    }
    ui::showInformation(QString::number(deleted) + QStringLiteral(" Adressen gelöscht, ") +
                        QString::number(notFound) + QStringLiteral(" nicht gefunden."));
}

// --- tagging from elsewhere

int KeywordRules::FindStichwort(int adresse, const QString& text) {
    if (adresse <= 0 || text.isEmpty())
        return 9;
    Table& k = *dm_.TStichworte;
    Table& a = *dm_.TAdresseStichworteLink;
    // The terminal keeps the keyword tables closed: they open for the call only.
    const bool opened = !k.isOpen();
    if (opened) {
        k.open();
        a.open();
    }
    struct Restore {
        Table &k, &a;
        bool opened, filtered;
        ~Restore() {
            if (opened) {
                a.close();
                k.close();
            } else if (filtered != k.filtered()) {
                k.setFiltered(filtered);
            }
        }
    } restore{k, a, opened, k.filtered()};
    k.setFiltered(false);
    k.setIndexName(QStringLiteral("StichwortIdx"));
    if (!k.findKey({text})) {
        k.append();
        f(k, "Stichwort").setValue(text);
        k.post();
    }
    const int keyword = f(k, "ID").asInteger();
    if (keyword <= 0)
        return 9;
    try {
        a.append();
        f(a, "AdresseID").setValue(adresse);
        f(a, "StichwortID").setValue(keyword);
        a.post();
    } catch (const std::exception&) {
        if (a.state() != db::State::Browse)
            a.cancel();
        return 2;
    }
    return 9;
}

void KeywordRules::typePrefix(QChar c) {
    Table& k = *dm_.TStichworte;
    if (k.state() != db::State::Browse)
        return;
    if (prefix_.size() < kPrefixLength)
        prefix_ += c;
    k.findNearest({prefix_});
}

}  // namespace vx::addresses
