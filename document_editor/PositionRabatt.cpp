/*
 * Finds the discount for a position, from the customer and possibly a purchasing association, and
 * either shows it in the discount field or works it into the price. It also remembers which prices
 * were typed by hand, so that a later run over the whole document leaves them alone. Typed prices
 * wait in a pending set until the row is posted, and a cancel drops them. The article table must
 * stand on the position's article before a discount is determined.
 */
#include "document_editor/PositionRabatt.h"

#include "core/datamodule/TDatenModul.h"
#include "core/tools/NumberText.h"
#include "document_editor/ArtikelEinstellungen.h"
#include "document_editor/Kontext.h"
#include "document_editor/PositionBulk.h"
#include "documents/FeldZugriff.h"
#include "platform/db/DbError.h"
#include "platform/db/Table.h"
#include "platform/ui/AskWithButtons.h"

namespace vx::beleg {

using documents::bearbeitet;
using documents::feld;
using documents::leer;

namespace {

// The RabattArt keys used in saetze: odd for the article, even for the goods group. The records
// with the suffix 2 are read only when the first of their kind exists.
constexpr int kArtikel = 1, kArtikel2 = 3, kGruppe = 0, kGruppe2 = 2;

}  // namespace

// The slashes keep numbers from running together: group 1 with document 12 gives 1/12, group 11
// with document 2 gives 11/2. Marking and the later lookup must both use this form.
QString PreisSchluessel(db::Table& position) {
    return feld(position, "BelegGruppeID").asString() + QLatin1Char('/') +
           feld(position, "BelegID").asString() + QLatin1Char('/') +
           feld(position, "Barcode").asString();
}

// The object's address makes the rule name unique among living objects, so the destructor removes
// only its own rules.
PositionRabatt::PositionRabatt(Kontext& k, const ArtikelEinstellungen& e)
    : k_(k), e_(e), regel_(QStringLiteral("GetippterPreis-%1").arg(quintptr(this))) {
    db::Table& p = k_.TBelegPositionen;
    p.afterPost.add(regel_, db::RulePhase::After, [this](db::Table&) {
        k_.auswahl.GetipptePreise.unite(offen_);
        offen_.clear();
    });
    p.afterCancel.add(regel_, db::RulePhase::After, [this](db::Table&) { offen_.clear(); });
}

PositionRabatt::~PositionRabatt() {
    k_.TBelegPositionen.afterPost.remove(regel_);
    k_.TBelegPositionen.afterCancel.remove(regel_);
}

// Opened on first use and kept for later calls. The pointer returned is still owned here, and null
// means that no discounts are available.
db::Table* PositionRabatt::rabatte() {
    // Without the discount switch the client has no discount records.
    db::Table* liste = k_.dm().TRabatte;
    if (!liste || !liste->isOpen())
        return nullptr;
    // A cursor of its own: the discount lists may stand anywhere.
    if (!rabatte_) {
        rabatte_ = std::make_unique<db::Table>(liste->database());
        rabatte_->setFolder(liste->folder());
        rabatte_->setTableName(QStringLiteral("Rabatte"));
        rabatte_->open();
    }
    return rabatte_.get();
}

RabattSaetze PositionRabatt::saetze(int adresse, const QString& artikel,
                                    const QString& warengruppe) {
    RabattSaetze s;
    db::Table* r = rabatte();
    if (!r)
        return s;
    const QString felder = QStringLiteral("AdressID;RabattArt;ArtikelIDa;WarengruppeIDa");
    const auto satz = [&](int art, const QString& a, const QString& g) -> std::optional<double> {
        const QVariantList v = r->lookup(felder, {adresse, art, a, g}, QStringLiteral("Rabatt"));
        // No record and a record of 0 are kept apart: a stored 0 counts as found and so shuts out
        // the group discount.
        if (v.isEmpty())
            return std::nullopt;
        return v.value(0).toDouble();
    };
    // The article goes before the goods group. An article record of 10 without a second one gives
    // 10 and 0, and the group is not even looked up.
    if (!artikel.isEmpty())
        s.artikel = satz(kArtikel, artikel, QString());
    if (s.artikel) {
        s.artikel2 = satz(kArtikel2, artikel, QString()).value_or(0);
    } else if (!warengruppe.isEmpty()) {
        s.gruppe = satz(kGruppe, QString(), warengruppe);
        if (s.gruppe)
            s.gruppe2 = satz(kGruppe2, QString(), warengruppe).value_or(0);
    }
    return s;
}

void PositionRabatt::SetPositionRabatt(db::Table& position, bool leistung) {
    // The position's own flag: a scale price may just have withdrawn what the article grants.
    if (!feld(position, "RabattFaehig").asBoolean())
        return;
    TDatenModul& dm = k_.dm();
    db::Table& a = *dm.TArtikel;
    db::Table& b = k_.TBelege;
    const QString artikel = feld(a, "IDa").asString();
    // Article and group come from the current record of the article table, not from the position
    // passed in.
    const QString gruppe = feld(a, "WarenGruppeIDa").asString();
    const int kunde =
        leistung ? feld(*dm.TAdressen, "ID").asInteger() : feld(b, "AdresseID").asInteger();

    std::optional<VerbandRabatt> verband;
    // The association counts only for a document addressed to it, and never for a service, whose
    // customer comes from the address table instead of the document.
    if (!leistung && !leer(b, "EKVBID") && feld(b, "BelegAnEKVB").asBoolean()) {
        VerbandRabatt v;
        v.saetze = saetze(feld(b, "EKVBID").asInteger(), artikel, gruppe);
        // The extra discount is the customer's agreement with the association.
        QVariant extra, code;
        // The document's own values win if it has these fields; otherwise the customer's record is
        // asked. A customer not found yields an empty list, hence no extra discount and code 0.
        if (b.findField(QStringLiteral("EKVBRabatt"))) {
            extra = feld(b, "EKVBRabatt").value();
            code = feld(b, "EKVBCode").value();
        } else if (dm.TAdressenLink && dm.TAdressenLink->isOpen()) {
            const QVariantList werte = dm.TAdressenLink->lookup(
                QStringLiteral("ID"), {kunde}, QStringLiteral("EKVBRabatt;EKVBCode"));
            extra = werte.value(0);
            code = werte.value(1);
        }
        if (!extra.isNull())
            v.extra = extra.toDouble();
        v.code = code.toInt();
        verband = v;
    }
    const RabattErgebnis r = RabattErmitteln(saetze(kunde, artikel, gruppe), verband);
    if (r.keiner)
        return;

    ui::DialogResult wahl = ui::DialogResult::Cancel;
    // An unset option asks the user, true shows the discount, false offsets it. In the question
    // Yes, No and Cancel carry the labels for showing, offsetting and ignoring, and ignoring
    // changes neither field.
    if (!e_.RabattInPosition)
        wahl = ui::askWithButtons(
            RabattFrage(r, e_.NachKommaRabatt), ui::MessageKind::Confirmation,
            {ui::DialogResult::Yes, ui::DialogResult::No, ui::DialogResult::Cancel},
            {QStringLiteral("&Ausweisen"), QStringLiteral("&Verrechnen"),
             QStringLiteral("&Ignorieren")});
    else
        wahl = *e_.RabattInPosition ? ui::DialogResult::Yes : ui::DialogResult::No;

    if (wahl == ui::DialogResult::Yes) {
        feld(position, "Rabatt").setValue(core::RundeWert(e_.NachKommaRabatt, r.rabatt));
    } else if (wahl == ui::DialogResult::No) {
        db::Field& preis = feld(position, "EinzelPreis");
        // A price of 200 with 10 percent becomes 180. The discount field is cleared afterwards so
        // that the same discount is not applied a second time.
        preis.setValue(core::RundeWert(e_.NachKommaPreis, preis.asFloat() * (1 - r.rabatt / 100)));
        feld(position, "Rabatt").clear();
    }
}

void PositionRabatt::RabatteNeuErmitteln() {
    // Offsetting again is only sound on a price found afresh, and only while prices may change.
    if (!k_.schalter.PreiseEditierbar)
        return;
    db::Table& p = k_.TBelegPositionen;
    // The position being edited or inserted is saved before the run; refused, the record rules
    // said why and the run does not start.
    if (bearbeitet(p)) {
        try {
            // Only a refusal by the record rules ends quietly; other errors reach the caller.
            p.post();
        } catch (const db::Aborted&) {
            return;
        }
    }
    db::Table& a = *k_.dm().TArtikel;
    PositionBulk bulk(k_);
    for (p.first(); !p.eof(); p.next()) {
        const QString ida = feld(p, "ArtikelIDa").asString();
        // The locate also places the article table for SetPositionRabatt, which reads article and
        // group from it.
        if (ida.isEmpty() || !a.locate(QStringLiteral("IDa"), {ida})) {
            ui::showInformation(QStringLiteral("Artikel ") + ida +
                                QStringLiteral(" nicht gefunden!"));
            continue;
        }
        // Offsetting a discount into a typed price would change what the user set.
        if (k_.auswahl.GetipptePreise.contains(PreisSchluessel(p)))
            continue;
        p.edit();
        try {
            // The price must be found again before the discount: offsetting 10 percent from 200
            // gives 180, and doing it once more on that result would give 162.
            if (preisNeuFinden)
                preisNeuFinden(p);
            SetPositionRabatt(p, false);
            p.post();
        } catch (...) {
            // The failing row is rolled back and the run stops; rows posted before it keep their
            // new values.
            if (bearbeitet(p))
                p.cancel();
            throw;
        }
    }
}

void PositionRabatt::PreisGetippt(bool getippt) {
    db::Table& p = k_.TBelegPositionen;
    if (!p.isOpen() || (p.eof() && !bearbeitet(p)))
        return;
    const QString schluessel = PreisSchluessel(p);
    // A mark is accepted only during an edit, where a post or cancel will settle it. Taking it
    // back works at once on both the pending and the saved set.
    if (getippt && bearbeitet(p)) {
        offen_.insert(schluessel);
    } else if (!getippt) {
        offen_.remove(schluessel);
        k_.auswahl.GetipptePreise.remove(schluessel);
    }
}

void PositionRabatt::CheckBoxEKVBClick(bool an) {
    db::Table& b = k_.TBelege;
    // A click that matches the stored value is ignored, so setting the box from the record does
    // not raise the question below.
    if (!bearbeitet(b) || feld(b, "BelegAnEKVB").asBoolean() == an)
        return;
    // Has to be written before the recalculation, which reads this field to decide whether the
    // association's discounts count.
    feld(b, "BelegAnEKVB").setValue(an);
    if (debitorKontoSetzen)
        debitorKontoSetzen();
    db::Table& p = k_.TBelegPositionen;
    if (!p.isEmpty() && ui::askYesNo(QStringLiteral("Rabatte neu ermitteln?")))
        RabatteNeuErmitteln();
}

}  // namespace vx::beleg
