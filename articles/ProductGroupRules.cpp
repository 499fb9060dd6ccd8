/*
 * Attaches defaults, stamps and checks to the product group, production stage and article currency
 * tables. install() sets the handlers, which then run from the tables' own events and read the
 * members of this object at that moment. The destructor ends the stage signal and takes the change
 * log off again.
 */
#include "articles/ProductGroupRules.h"

#include "core/datamodule/TDatenModul.h"
#include "core/protocol/RecordKind.h"
#include "core/records/AuditStamp.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

namespace vx::articles {

QString AbgabeText(const QVariant& abgabeCode) {
    if (abgabeCode.isNull())
        return {};
    // The stored code is the index, so reordering the texts would change the meaning of saved
    // records; the bound 8 below goes with these nine entries.
    static const char* const texte[] = {
        "keine",        "Prozent im Netto", "Prozent im Brutto", "Netto zzgl. Prozent",
        "Brutto zzgl. Prozent", "Fix im Netto",     "Fix im Brutto",     "Netto zzgl. Fix",
        "Brutto zzgl. Fix"};
    const int code = abgabeCode.toInt();
    if (code < 0 || code > 8)
        return {};
    return QString::fromUtf8(texte[code]);
}

// The data module's protocol is fetched once, here. If that is null too, install() sets up no
// change log and the destructor removes none.
ProductGroupRules::ProductGroupRules(TDatenModul& dm, core::LinkCheck checkLinks,
                                     const core::FieldProtocol* protocol,
                                     std::function<void()> stufenFarbe)
    : dm_(dm), checkLinks_(std::move(checkLinks)),
      protocol_(protocol ? protocol : dm.fieldProtocol()), stufenFarbe_(std::move(stufenFarbe)) {}

ProductGroupRules::~ProductGroupRules() {
    // The connection has no receiver object that would end it, and its lambda holds `this`.
    QObject::disconnect(stufenWechsel_);
    if (protocol_)
        core::TableRules(*dm_.TWarengruppen).removeChangeProtocol();
}

void ProductGroupRules::install() {
    db::Table& g = *dm_.TWarengruppen;
    // The test lets install() run again without adding the field twice. The longest text has 20
    // characters and fits the 25.
    if (!g.findField(QStringLiteral("Abgabe")))
        g.addCalculatedField(QStringLiteral("Abgabe"), db::FieldType::String, 25);
    g.onCalcFields = [](db::Table& t) {
        t.fieldByName(QStringLiteral("Abgabe"))
            .setValue(AbgabeText(t.fieldByName(QStringLiteral("AbgabeCode")).value()));
    };
    g.onNewRecord = [](db::Table& t) {
        t.fieldByName(QStringLiteral("ArtID")).setValue(0);
        // Code 0 shows as "keine", whereas a null code would show an empty text.
        t.fieldByName(QStringLiteral("AbgabeCode")).setValue(0);
        core::SetNewUser(t);
    };
    core::TableRules(g).editStamp().linkCheck(
        core::RecordKind::Warengruppe, [this](int kind, db::Table& t) {
            // Without a callback the check answers false.
            return checkLinks_ && checkLinks_(kind, t);
        });
    // A save logs only an edit that was stamped; a deletion always.
    if (protocol_)
        core::TableRules(g).changeProtocol(
            core::RecordKind::Warengruppe, *protocol_,
            {true, true, [](db::Table&) { return core::auditSwitch().EditStamped; }});

    db::Table& s = *dm_.TProduktionsStufen;
    s.onNewRecord = [](db::Table& t) {
        t.fieldByName(QStringLiteral("Aktion")).setValue(0);
        core::SetNewUser(t);
    };
    core::TableRules(s).editStamp();

    // An article's currency rows belong to the article the list stands on.
    db::Table& w = *dm_.TArtikelWaehrungen;
    w.onNewRecord = [this](db::Table& t) {
        // The article is read when the row is created, so TArtikel must already stand on the right
        // one.
        t.fieldByName(QStringLiteral("ArtikelIDa"))
            .setValue(dm_.TArtikel->fieldByName(QStringLiteral("IDa")).asString());
        core::SetNewUser(t);
    };
    core::TableRules(w).editStamp();

    // A repeated install() would otherwise leave two connections and repaint twice per change.
    QObject::disconnect(stufenWechsel_);
    stufenWechsel_ = QObject::connect(dm_.dataSource(&s), &db::DataSource::dataChanged,
                                      [this](db::Field* field) {
                                          // A signal without a field repaints as well; one with a
                                          // field does so only for Info5MitarbeiterID. The
                                          // callback is tested each time because stufenFarbe()
                                          // lets the form set or empty it later.
                                          if (stufenFarbe_ &&
                                              (!field || field->fieldName() ==
                                                             u"Info5MitarbeiterID"))
                                              stufenFarbe_();
                                      });
}

}  // namespace vx::articles
