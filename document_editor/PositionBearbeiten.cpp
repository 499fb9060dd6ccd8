/*
 * Carries out the edits that buttons and boxes make on the current position row. Most of them
 * first ask whether the positions may be changed, then bring the row into edit state, and only
 * then write a field; they do not post, apart from the creation of a sub-row. Rows sharing an ID
 * belong to one position: the main row has a null ID2, its sub-rows count up from 1. Handlers for
 * boxes return the value that really holds, so the caller can set a refused control back.
 */
#include "document_editor/PositionBearbeiten.h"

#include "core/datamodule/TDatenModul.h"
#include "core/records/DatasetHelpers.h"
#include "core/settings/IniValues.h"
#include "core/tools/NumberText.h"
#include "document_editor/ArtikelInPosition.h"
#include "document_editor/Kontext.h"
#include "documents/DocumentModule.h"
#include "documents/FeldZugriff.h"
#include "documents/PositionNummern.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DialogService.h"

#include <QDate>

namespace vx::beleg {

using documents::bearbeitet;
using documents::feld;

namespace {

// The automatic totals and position checks rest while a new sort is made.
class AutomatikAus {
public:
    // The old values are saved before both switches go off, so nested use or a switch that was
    // already off ends as it began.
    explicit AutomatikAus(Schalter& s)
        : s_(s), summen_(s.SummenNachPost), pruefen_(s.PositionNachPostPruefen) {
        s.SummenNachPost = false;
        s.PositionNachPostPruefen = false;
    }
    // Restoring in the destructor covers early returns and exceptions as well; otherwise a failed
    // post would leave the automatics off for good.
    ~AutomatikAus() {
        s_.SummenNachPost = summen_;
        s_.PositionNachPostPruefen = pruefen_;
    }
    // A copy would write the saved values back a second time, at the end of its own life.
    AutomatikAus(const AutomatikAus&) = delete;
    AutomatikAus& operator=(const AutomatikAus&) = delete;

private:
    Schalter& s_;
    bool summen_, pruefen_;
};

// An empty sort row needs neither article nor VAT rate.
class OhnePflicht {
public:
    // Holds references to the fields, so the object must not outlive the table. The previous
    // required flags are read before they are cleared.
    explicit OhnePflicht(db::Table& t)
        : artikel_(feld(t, "ArtikelIDa")),
          mwst_(feld(t, "MwStSatzID")),
          artikelVorher_(artikel_.required()),
          mwstVorher_(mwst_.required()) {
        artikel_.setRequired(false);
        mwst_.setRequired(false);
    }
    ~OhnePflicht() {
        artikel_.setRequired(artikelVorher_);
        mwst_.setRequired(mwstVorher_);
    }
    OhnePflicht(const OhnePflicht&) = delete;
    OhnePflicht& operator=(const OhnePflicht&) = delete;

private:
    db::Field &artikel_, &mwst_;
    bool artikelVorher_, mwstVorher_;
};

}  // namespace

// A selected row gets white text on blue for a sub-row and on dark blue otherwise. An unselected
// one colours only the text of sub-rows; an invalid QColor means no colour of its own.
ZeilenFarbe PositionZeilenFarbe(bool unterzeile, bool ausgewaehlt) {
    if (ausgewaehlt)
        return {QColor(Qt::white), unterzeile ? QColor(Qt::blue) : QColor(0, 0, 128)};
    return {unterzeile ? QColor(Qt::blue) : QColor(), QColor()};
}

QList<ArtNrEintrag> ArtNrMenueEintraege(const core::ArtIDaAendIni& ini) {
    QList<ArtNrEintrag> out;
    // The configured count is capped so that the loop stays within the arrays, whose entries are
    // used from 1, not 0.
    const int n = std::min(ini.Anzahl, core::ArtIDaAendIni::MaxAnzahl);
    for (int i = 1; i <= n; ++i) {
        QString caption = ini.IDa[size_t(i)] + QStringLiteral(" - ") + ini.Bez[size_t(i)];
        // A single ampersand in a menu caption marks a shortcut key, so it is doubled for display.
        // The number beside it stays unchanged, because that is what gets written.
        caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
        out.append({caption, ini.IDa[size_t(i)]});
    }
    return out;
}

ArtNrEintrag ArtNrZuletztEintrag(const QString& alteNummer) {
    QString caption = QStringLiteral("Zuletzt geändert: ") + alteNummer;
    caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return {caption, alteNummer};
}

QStringList UebernahmeGruppen() {
    return {QStringLiteral("-"), QStringLiteral("A"), QStringLiteral("T"), QStringLiteral("L"),
            QStringLiteral("R"), QStringLiteral("G"), QStringLiteral("P"), QStringLiteral("B"),
            QStringLiteral("S"), QStringLiteral("E"), QStringLiteral("I")};
}

// Asks for three things: a data source exists, it allows automatic editing, and the document
// itself is editable.
bool PositionBearbeiten::darfAendern() const {
    const db::DataSource* s = k_.dm().dataSource(&k_.TBelegPositionen);
    return s && s->autoEdit() && k_.schalter.BelegEditierbar;
}

// Starts an edit only from browse state on a row that exists. A row already being edited or
// inserted returns true whatever the source allows, so callers must test the result and not assume
// a fresh edit.
bool PositionBearbeiten::bearbeiten() {
    db::Table& p = k_.TBelegPositionen;
    const db::DataSource* s = k_.dm().dataSource(&p);
    if (p.state() == db::State::Browse && s && s->autoEdit() && !p.isEmpty())
        p.edit();
    return bearbeitet(p);
}

// The text names what a click will do: while the filter is on, the sub-rows are hidden and the
// item offers to show them.
QString PositionBearbeiten::ElementeItemText() const {
    return k_.TBelegPositionen.filtered() ? QStringLiteral("Elemente einblenden")
                                          : QStringLiteral("Elemente ausblenden");
}

void PositionBearbeiten::Baugruppeneinblenden() {
    db::Table& p = k_.TBelegPositionen;
    // Pending edits have to be settled before the bookmark is taken, since switching the filter
    // can move the cursor.
    p.checkBrowseMode();
    const db::Bookmark hier = p.bookmark();
    p.setFiltered(!p.filtered());
    if (hier.isValid())
        p.gotoBookmark(hier);
}

EinfuegenItem PositionBearbeiten::PositionEinfuegenItem(bool sorvanta, bool nurLesen) const {
    db::Table& p = k_.TBelegPositionen;
    // eof is tested so that an empty table is not asked for ID2; it then counts as standing on a
    // main position.
    const bool unterzeile = p.isOpen() && !p.eof() && !feld(p, "ID2").isNull();
    EinfuegenItem item;
    if (!unterzeile)
        item.text = QStringLiteral("Position einfügen");
    else
        item.text =
            sorvanta ? QStringLiteral("Sorte einfügen") : QStringLiteral("Element einfügen");
    // The item for main positions disappears in read-only use, while the one for sub-rows stays
    // visible and is merely disabled if nothing may be changed.
    item.sichtbar = unterzeile || !nurLesen;
    item.aktiv = darfAendern();
    return item;
}

void PositionBearbeiten::PositionEinfuegen() {
    if (darfAendern())
        k_.module().nummern().BelegPositionEinfuegen();
}

void PositionBearbeiten::ButtonSortenClick() {
    if (!darfAendern())
        return;
    db::Table& p = k_.TBelegPositionen;
    // An unsaved first row passes even though the table may still be empty; it is posted below.
    if (!bearbeitet(p) && p.isEmpty()) {
        ui::showError(QStringLiteral("Legen Sie zuerst eine Position an!"));
        return;
    }
    AutomatikAus aus(k_.schalter);
    // The position has to be stored before its ID is read and the rows are walked, because moving
    // the cursor needs a settled row.
    if (bearbeitet(p))
        p.post();
    const QVariant id = feld(p, "ID").value();
    // The new row is to be edited, so the rows below the positions show from now on.
    if (p.filtered()) {
        const db::Bookmark hier = p.bookmark();
        p.setFiltered(false);
        p.gotoBookmark(hier);
    }
    // Looks through all rows for the highest ID2 of this position. 0 means that it has no sub-row
    // yet.
    int hoechste = 0;
    for (p.first(); !p.eof(); p.next())
        if (feld(p, "ID").value() == id && !feld(p, "ID2").isNull())
            hoechste = std::max(hoechste, feld(p, "ID2").asInteger());
    // The new row draws a number of its own, though it is no new position.
    db::Table& b = k_.TBelege;
    // Saved before the insert and written back after it, so that the sub-row does not advance the
    // counter for positions.
    const QVariant letzteId = feld(b, "LetzteID").value();
    if (hoechste == 0) {
        // The loop left the cursor at the end, so it goes back to the position before the insert.
        p.locate(QStringLiteral("ID"), {id});
        // Must exist before the insert and live until after the post, since the nearly empty row
        // would otherwise fail its required fields.
        OhnePflicht ohne(p);
        p.insert();
        feld(p, "ID").setValue(id);
        feld(p, "ID2").setValue(1);
        if (bearbeitet(b))
            feld(b, "LetzteID").setValue(letzteId);
        p.post();
    } else {
        // Later sub-rows copy the last one: if 1 to 3 exist, row 3 is the model and the new row
        // becomes 4.
        p.locate(QStringLiteral("ID;ID2"), {id, hoechste});
        // The copy keeps the barcode the new row drew: a barcode names one row.
        core::CopyRecordAsNew(p, {QStringLiteral("ID2"), QStringLiteral("Geliefert"),
                                  QStringLiteral("ErfasstBenutzerID"),
                                  QStringLiteral("ErfasstDatum"),
                                  QStringLiteral("GeaendertBenutzerID"),
                                  QStringLiteral("GeaendertDatum"), QStringLiteral("Barcode")});
        feld(p, "ID2").setValue(hoechste + 1);
        if (bearbeitet(b))
            feld(b, "LetzteID").setValue(letzteId);
        p.post();
    }
    // Leaves the stored sub-row open for typing. The switches come back on when the method
    // returns, so they apply to the user's own post.
    p.edit();
}

void PositionBearbeiten::ButtonIDClick() {
    db::Table& p = k_.TBelegPositionen;
    // Only a row not yet stored may change its number; sub-rows of a stored position refer to it
    // by ID.
    if (p.state() != db::State::Insert)
        return;
    if (ui::askYesNo(QStringLiteral("Positionsnummer erhöhen?")))
        feld(p, "ID").setValue(feld(p, "ID").asInteger() + 1);
}

void PositionBearbeiten::FeldRunden(const QString& feldName) {
    db::Table& p = k_.TBelegPositionen;
    if (!bearbeitet(p))
        return;
    db::Field& f = feld(p, feldName);
    if (f.isNull())
        return;
    // The discount has its own number of decimals; every other field is rounded like a price.
    const int stellen = feldName.compare(QLatin1String("Rabatt"), Qt::CaseInsensitive) == 0
                            ? k_.dm().Mandant.NachKommaRabatt
                            : k_.dm().Mandant.NachKommaPreis;
    const double gerundet = core::RundeWert(stellen, f.asFloat());
    // Writes only when rounding changes the value, so an already rounded field does not count as
    // changed.
    if (gerundet != f.asFloat())
        f.setValue(gerundet);
}

void PositionBearbeiten::DatumVerschieben(const QString& feldName, int tage) {
    if (!bearbeiten())
        return;
    db::Field& f = feld(k_.TBelegPositionen, feldName);
    // An empty date counts from today: 7 gives the day a week from now, and a negative number goes
    // back.
    const QDate d = f.isNull() ? QDate::currentDate() : f.asDate();
    f.setValue(d.addDays(tage));
}

void PositionBearbeiten::SkontoFaehigClick(bool an) {
    db::Table& p = k_.TBelegPositionen;
    if (!bearbeitet(p))
        return;
    if (feld(p, "SkontoFaehig").asBoolean() != an)
        feld(p, "SkontoFaehig").setValue(an);
    // Keeps the rule that a position open to discount is also open to cash discount. Switching the
    // latter off takes the former with it; RabattFaehigClick keeps the same rule from the other
    // side.
    if (!an && feld(p, "RabattFaehig").asBoolean())
        feld(p, "RabattFaehig").setValue(false);
}

void PositionBearbeiten::RabattFaehigClick(bool an) {
    db::Table& p = k_.TBelegPositionen;
    if (!bearbeitet(p))
        return;
    if (feld(p, "RabattFaehig").asBoolean() != an)
        feld(p, "RabattFaehig").setValue(an);
    // Only switching on pulls the other flag along; switching off leaves SkontoFaehig as it is.
    if (an && !feld(p, "SkontoFaehig").asBoolean())
        feld(p, "SkontoFaehig").setValue(true);
}

bool PositionBearbeiten::MultiplikatorClick(bool an, bool sorvanta) {
    db::Table& p = k_.TBelegPositionen;
    db::Field& f = feld(p, "MultiplikatorJN");
    // A refused click returns the stored value, which the box should then show.
    if (sorvanta || !bearbeitet(p) || !darfAendern())
        return f.asBoolean();
    if (f.asBoolean() != an)
        f.setValue(an);
    return an;
}

int PositionBearbeiten::WiderrufChange(int index) {
    db::Table& p = k_.TBelegPositionen;
    db::Field& f = feld(p, "Bestellen");
    // The comparison comes before bearbeiten, so choosing the same entry again does not put the
    // row into edit state.
    if (!darfAendern() || index == f.asInteger() || !bearbeiten())
        return f.asInteger();
    f.setValue(index);
    return index;
}

void PositionBearbeiten::ButtonAbgabeClick() {
    if (!darfAendern())
        return;
    db::Table& p = k_.TBelegPositionen;
    // The question comes before the edit, so a "no" leaves the row untouched.
    if (!ui::askYesNo(QStringLiteral("Artikel-Abgabe (") + feld(p, "AbgabeCode").asString() +
                      QLatin1Char('/') + feld(p, "AbgabeWert").asString() +
                      QStringLiteral(") für diese Position entfernen?")))
        return;
    if (!bearbeiten())
        return;
    feld(p, "AbgabeCode").clear();
    feld(p, "AbgabeWert").clear();
}

void PositionBearbeiten::ArtNrGewaehlt(ArtikelInPosition& artikel, const QString& nummer) {
    // 0 means not asked yet, 1 no and 2 yes. The answer is kept in the article object, so further
    // choices follow it without asking again.
    if (artikel.ArtikelNrAendernAntwort == 0)
        artikel.ArtikelNrAendernAntwort =
            ui::askYesNo(QStringLiteral("Artikelnummer ändern?")) ? 2 : 1;
    if (artikel.ArtikelNrAendernAntwort == 2)
        artikel.ArtikelNummerAendern(nummer);
}

std::optional<QString> PositionBearbeiten::waehlen(const char* picker, bool uebernehmen,
                                                   int art) const {
    ui::PickRequest r;
    r.takeMode = uebernehmen;
    // An art of 0 or less leaves the argument out entirely.
    if (art > 0)
        r.args.insert(QStringLiteral("art"), art);
    return ui::catalogue().pick(QString::fromLatin1(picker), r);
}

void PositionBearbeiten::ButtonMwStClick() {
    // Editing starts before the picker opens, so that it knows whether a choice can be taken over.
    // When editing is refused it still opens, but its result is dropped.
    const bool ja = bearbeiten();
    const std::optional<QString> wahl = waehlen("MwStSatzWaehlen", ja);
    bool zahl = false;
    const int satz = wahl ? wahl->toInt(&zahl) : -1;
    // Rate 0 is a valid choice, so a cancelled or unreadable one is told apart by the conversion
    // flag. The edit state is tested again because the dialog ran in between.
    if (ja && zahl && satz >= 0 && bearbeitet(k_.TBelegPositionen))
        feld(k_.TBelegPositionen, "MwStSatzID").setValue(satz);
}

void PositionBearbeiten::ButtonPEClick() {
    const bool ja = bearbeiten();
    const std::optional<QString> wahl = waehlen("PreiseinheitWaehlen", ja);
    if (ja && wahl && !wahl->isEmpty() && bearbeitet(k_.TBelegPositionen))
        feld(k_.TBelegPositionen, "MengeneinheitIDa").setValue(*wahl);
}

void PositionBearbeiten::ButtonFibuKontoClick() {
    // Unlike the two pickers above, this one starts the edit only after a number has been chosen,
    // so cancelling leaves the row in browse state.
    const bool ja = darfAendern();
    const std::optional<QString> wahl = waehlen("EingabeListeWaehlen", ja, 18);
    bool zahl = false;
    const int konto = wahl ? wahl->toInt(&zahl) : 0;
    if (ja && zahl && bearbeiten())
        feld(k_.TBelegPositionen, "FiBuKonto").setValue(konto);
}

int PositionBearbeiten::UebernahmeAendern() {
    // The result is ignored on purpose of the return value: the group is reported even if the row
    // could not be opened for editing.
    bearbeiten();
    return feld(k_.TBelegPositionen, "UebernahmeGruppeID").asInteger();
}

}  // namespace vx::beleg
