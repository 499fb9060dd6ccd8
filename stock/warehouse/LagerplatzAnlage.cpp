/*
 * Checks the typed ranges of shelves, levels and places and then creates the rows for them in
 * TLager. The check comes first, because it writes the parsed dimensions into the range that the
 * creation reads. Creation nests one key run per range part, looks each key up through a separate
 * cursor and appends what is not there yet. One transaction spans the whole run, so a failure
 * leaves no partial set of places.
 */
#include "stock/warehouse/LagerplatzAnlage.h"

#include "core/employees/EmployeeRights.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DialogService.h"
#include "stock/warehouse/LagerSchluessel.h"
#include "stock/warehouse/TDatenModulLager.h"

namespace vx::stock {

using db::Table;

namespace {

// Indexed like von and bis of LagerplatzBereich and like the field list in
// LagerplatzBereichPruefen; the order of all of them must agree.
const QString kBereichNamen[] = {QStringLiteral("Regal / Schrank"),
                                 QStringLiteral("Boden / Fach / Schublade"),
                                 QStringLiteral("Platz")};

// The keys of one range in order, up to its upper value or until exhausted.
class SchluesselLauf {
public:
    // Both ends are padded in the same way, because gueltig compares them as strings. From "8" to
    // "10" the run yields "  8", "  9" and " 10".
    SchluesselLauf(const QString& von, const QString& bis)
        : key_(lagerTeil(von.trimmed())), bis_(lagerTeil(bis.trimmed())) {}
    // The marker has to be tested as well as the limit: '>' sorts below the letters, so an
    // exhausted key would still count as lower than an upper value such as "ZZZ" and the run would
    // go on.
    bool gueltig() const { return !schluesselErschoepft(key_) && key_ <= bis_; }
    void weiter() { key_ = naechsterSchluessel(key_); }
    const QString& key() const { return key_; }

private:
    QString key_, bis_;
};

// Holds references to the module and the range, so an instance must not outlive either;
// LagerplaetzeAnlegen uses it as a temporary inside its transaction.
class Anlage {
public:
    Anlage(TDatenModulLager& m, const LagerplatzBereich& b)
        : m_(m), b_(b), ort_(m.TLagerOrte.fieldByName("IDa").asString()), lesen_(m.LagerLesen()) {
        // findKey in vorhanden passes warehouse, shelf, level and place, so the cursor's index is
        // set here before the first lookup.
        lesen_.setIndexName(QString());
    }

    int laufen() {
        int n = 0;
        // The lower value alone decides, because LagerplatzBereichPruefen lets a place range
        // through only with both ends filled or both blank.
        const bool mitPlatz = !b_.von[2].trimmed().isEmpty();
        for (SchluesselLauf r(b_.von[0], b_.bis[0]); r.gueltig(); r.weiter()) {
            for (SchluesselLauf boden(b_.von[1], b_.bis[1]); boden.gueltig(); boden.weiter()) {
                // A row with an empty place is a free shelf level. Such a level is passed over
                // whole, even when a place range is given.
                if (vorhanden(r.key(), boden.key(), QString()))
                    continue;
                if (!mitPlatz) {
                    n += anlegen(r.key(), boden.key(), QString());
                    continue;
                }
                // Shelves 1 to 2, levels A to C and places 1 to 4 make 2 x 3 x 4 = 24 rows when
                // none of them exists; rows found already do not count.
                for (SchluesselLauf p(b_.von[2], b_.bis[2]); p.gueltig(); p.weiter())
                    n += anlegen(r.key(), boden.key(), p.key());
            }
        }
        return n;
    }

private:
    bool vorhanden(const QString& r, const QString& b, const QString& p) {
        // The lookup runs on the reading cursor, so TLager is not moved between its appends.
        return lesen_.findKey({ort_, r, b, p});
    }
    int anlegen(const QString& r, const QString& b, const QString& p) {
        if (vorhanden(r, b, p))
            return 0;
        Table& t = m_.TLager;
        t.append();
        t.fieldByName("LagerOrtIDa").setValue(ort_);
        t.fieldByName("Regal").setValue(r);
        t.fieldByName("Boden").setValue(b);
        if (!p.isEmpty())
            t.fieldByName("Platz").setValue(p);
        t.fieldByName("PlatzX").setValue(b_.breite);
        t.fieldByName("PlatzY").setValue(b_.hoehe);
        t.fieldByName("PlatzZ").setValue(b_.tiefe);
        t.post();
        return 1;
    }

    TDatenModulLager& m_;
    const LagerplatzBereich& b_;
    QString ort_;
    Table& lesen_;
};

}  // namespace

BereichFehler LagerplatzBereichPruefen(LagerplatzBereich& bereich, const QString& breite,
                                       const QString& hoehe, const QString& tiefe) {
    const BereichFehler felder[] = {BereichFehler::Regal, BereichFehler::Boden,
                                    BereichFehler::Platz};
    for (int i = 0; i < 3; ++i) {
        // Both ends must be blank to skip the places. With only one of them filled, bereichFehler
        // reports the range as incomplete.
        if (i == 2 && bereich.von[2].trimmed().isEmpty() && bereich.bis[2].trimmed().isEmpty())
            break;
        const QStringList fehler = bereichFehler(bereich.von[i], bereich.bis[i], kBereichNamen[i]);
        for (const QString& text : fehler)
            ui::showError(text);
        if (!fehler.isEmpty())
            return felder[i];
    }
    bool ok[3] = {};
    // toInt also fails on empty text, so an empty dimension is refused like any other text that is
    // no number.
    const int werte[3] = {breite.trimmed().toInt(&ok[0]), hoehe.trimmed().toInt(&ok[1]),
                          tiefe.trimmed().toInt(&ok[2])};
    if (!ok[0] || !ok[1] || !ok[2]) {
        ui::showError(QStringLiteral("Ungültige Dimensionen!"));
        return BereichFehler::Dimensionen;
    }
    const QString namen[] = {QStringLiteral("Breite"), QStringLiteral("Höhe"),
                             QStringLiteral("Tiefe")};
    // The values are in mm: 95 asks the question, 100 does not. A No ends the check at once and
    // leaves the dimensions in bereich as they were.
    for (int i = 0; i < 3; ++i)
        if (werte[i] < 100 &&
            !ui::askYesNo(QStringLiteral("Ist die ") + namen[i] +
                              QStringLiteral(" der Lagerplätze wirklich kleiner als 10cm?"),
                          ui::DialogResult::No))
            return BereichFehler::Dimensionen;
    bereich.breite = werte[0];
    bereich.hoehe = werte[1];
    bereich.tiefe = werte[2];
    return BereichFehler::Keiner;
}

int LagerplaetzeAnlegen(TDatenModulLager& m, const LagerplatzBereich& bereich) {
    if (core::NurLesen()) {
        ui::showError(QStringLiteral("Kein Zugriff!"));
        return -1;
    }
    Table& lager = m.TLager;
    lager.setIndexName(QString());
    int n = 0;
    bool fehlgeschlagen = false;
    QString fehler;  // shown after the rollback; a refusal has told the user already
    {
        // The inner block ends the guard's life before the table is refreshed and a message window
        // opens.
        db::ControlsGuard ruhe(lager);
        try {
            // An exception destroys tx before a handler below runs, so the uncommitted rows are
            // already rolled back there.
            db::Transaction tx(lager.database());
            n = Anlage(m, bereich).laufen();
            tx.commit();
        } catch (const db::DbError& e) {
            fehlgeschlagen = true;
            fehler = e.message() + fehlerCode(62);
        } catch (const db::Aborted&) {
            fehlgeschlagen = true;
        }
        // A failed post can leave the appended row pending; it is dropped before refresh reads the
        // table again.
        if (lager.state() != db::State::Browse)
            lager.cancel();
    }
    lager.refresh();
    if (fehlgeschlagen) {
        if (!fehler.isEmpty())
            ui::showError(fehler);
        return -1;
    }
    ui::showInformation(QString::number(n) + QStringLiteral(" neue Lagerplätze angelegt!"));
    return n;
}

}  // namespace vx::stock
