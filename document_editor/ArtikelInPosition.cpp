/*
 * Fills a document position from the article the article table stands on: numbers, text, unit,
 * price, discount and storage places. A choice runs from ArtikelAuswaehlen through
 * CheckErsatzArtikel, which settles locked and substitute articles, to SetPositionArtikel, which
 * calls PreisFinden; a set article then goes through SetExpandieren, which sends its elements down
 * the same path. The steps share the article table's cursor, so it must stand on the right article
 * before each of them. ArtikelAnsteuern may change that table's order on the way, and
 * ArtikelIndexZurueck has to follow once the article has been read.
 */
#include "document_editor/ArtikelInPosition.h"

#include "articles/pricing/ArtikelPreis.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/ErrorReport.h"
#include "document_editor/EditorView.h"
#include "document_editor/Kontext.h"
#include "document_editor/PositionBulk.h"
#include "documents/DocumentModule.h"
#include "documents/FeldZugriff.h"
#include "platform/db/DataSource.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/MessagesAfterwards.h"

#include <exception>
#include <optional>

namespace vx::beleg {

using documents::bearbeitet;
using documents::feld;
using documents::leer;

namespace {

// A field that only some setups have (calculated fields, fields of other editions): its value,
// or nothing.
QVariant wert(db::Table& t, const char* name) {
    const db::Field* f = t.findField(QString::fromLatin1(name));
    return f ? f->value() : QVariant();
}

// Copies between fields of the same name, so both tables need each name listed. An empty source
// field overwrites the target as well, which keeps nothing of the previous article.
void kopieren(db::Table& ziel, db::Table& quelle, std::initializer_list<const char*> namen) {
    for (const char* n : namen)
        feld(ziel, n).setValue(feld(quelle, n).value());
}

}  // namespace

// The state of one set expansion that its element steps share.
struct ArtikelInPosition::SetLauf {
    // The number of the set position, which its elements carry too.
    int setId = 0;
    // The last ID2 handed out; it is raised before use, so the first element gets 1.
    int zaehler = 0;
    bool& alteElemente;
};

ArtikelInPosition::ArtikelInPosition(Kontext& k, EditorView& view)
    : einstellungen(ArtikelEinstellungen::ausProgramm(k.dm())),
      rabatt(k, einstellungen),
      unterpositionen(k, einstellungen),
      k_(k),
      view_(view) {
    // The discount part gets its way back to the price search here. The lambda holds this object's
    // address, so the object must stay where it is as long as rabatt can call it.
    rabatt.preisNeuFinden = [this](db::Table& p) { PreisFinden(p, Position); };
}

QString ArtikelInPosition::platzhalter(const QString& text, int gruppe, int adresseId) const {
    return hooks.platzhalter ? hooks.platzhalter(text, gruppe, adresseId) : text;
}

// Follows the automatic editing of the positions' data source; without a data source the positions
// count as not editable.
bool ArtikelInPosition::positionenEditierbar() const {
    const db::DataSource* s = k_.dm().dataSource(&k_.TBelegPositionen);
    return s && s->autoEdit();
}

// Moves the shared article table to the article and reports whether it was found. The first search
// respects the list's filter and order; only when one of these is active can a miss be due to
// them, and only then is a second search made.
bool ArtikelInPosition::ArtikelAnsteuern(const QString& ida) {
    db::Table& a = *k_.dm().TArtikel;
    a.checkBrowseMode();
    if (a.locate(QStringLiteral("IDa"), {ida}))
        return true;
    if (!a.filtered() && a.indexName().isEmpty() && a.indexFieldNames().isEmpty())
        return false;
    // The list's filter or order hides it: search the whole table by its key.
    if (!gemerkterIndex_)
        gemerkterIndex_ = std::pair{a.indexName(), a.indexFieldNames()};
    // The order is remembered on the first detour alone. While a set is expanded, the next element
    // finds the order already cleared, and remembering that would lose the order the list had.
    a.setFiltered(false);
    a.setIndexName(QString());
    return a.locate(QStringLiteral("IDa"), {ida});
}

// Does nothing when no order was remembered, so it can be called on every way out. An index name
// takes precedence over a field list, and the reset lets the next detour remember afresh.
void ArtikelInPosition::ArtikelIndexZurueck() {
    if (!gemerkterIndex_)
        return;
    db::Table& a = *k_.dm().TArtikel;
    if (!gemerkterIndex_->first.isEmpty())
        a.setIndexName(gemerkterIndex_->first);
    else
        a.setIndexFieldNames(gemerkterIndex_->second);
    gemerkterIndex_.reset();
}

// The target row must accept changes and the article table must stand on the article. Leistung
// takes address, language and price terms from the address table; Position and Element take them
// from the document. The order of the steps matters: the quantity comes before the price, and the
// price before the discount.
void ArtikelInPosition::SetPositionArtikel(db::Table& ds, int modus) {
    TDatenModul& dm = k_.dm();
    db::Table& a = *dm.TArtikel;
    db::Table& b = k_.TBelege;
    const ArtikelEinstellungen& e = einstellungen;
    const int typ = feld(a, "ArtikelTyp").asInteger();
    QString& letzte = k_.auswahl.LetzteArtikelIDa;
    // Service entry accepts the types 1, 6, 7 and 8. For another type the row gets the last
    // accepted number back and the rest of it stays untouched.
    if (modus == Leistung && typ != 1 && typ != 6 && typ != 7 && typ != 8) {
        feld(ds, "ArtikelIDa").setValue(letzte);
        ui::showError(
            QStringLiteral("Zulässige Artikel-Typen für die Leistungserfassung:\n"
                           "Artikel ohne Bestandsführung, Dienstleistungen und Texte"));
        return;
    }
    db::Table* adresse = modus == Leistung ? dm.TAdressen : nullptr;
    const int gruppe = adresse ? 4 : feld(b, "GruppeID").asInteger();
    const int adresseId =
        adresse ? feld(*adresse, "ID").asInteger() : feld(b, "AdresseID").asInteger();
    // Tells the supplier and article texts further down that a text is already in place. A block
    // text does not ask: it replaces even the text of a set element.
    bool textGesetzt = false;

    const QString ida = feld(a, "IDa").asString();
    // A lot belongs to one article, so it is dropped when the number changes and kept when the
    // same article is taken again. The comparison needs the old number and must come before it is
    // overwritten.
    if (feld(ds, "ArtikelIDa").asString() != ida && ds.findField(QStringLiteral("LosID")))
        feld(ds, "LosID").clear();
    feld(ds, "ArtikelIDa").setValue(ida);
    // This is a reference into the shared selection state, so the number becomes the one that a
    // later refused service entry falls back to.
    letzte = ida;
    kopieren(ds, a, {"ArtikelTyp", "WarenGruppeIDa", "Produktion"});
    // PreisFinden writes these two only for a code above 0; without clearing them, the values of
    // the previous article would remain.
    feld(ds, "AbgabeWert").clear();
    feld(ds, "AbgabeCode").clear();

    // element_ is set only while SetExpandieren runs. An element without a text of its own leaves
    // the choice to the sources below.
    if (modus == Element && element_) {
        kopieren(ds, *element_, {"Beschriftung", "Drucken", "Druck"});
        const QString text = feld(*element_, "Bezeichnung").asString();
        if (!text.isEmpty()) {
            feld(ds, "Bezeichnung").setValue(platzhalter(text, gruppe, adresseId));
            textGesetzt = true;
        }
    }
    const bool blockText = e.BlockText && (typ == 3 || typ == 4);
    if (blockText) {
        // The block text goes in as it stands, without the placeholder hook, and the view then
        // reloads its lines from the position.
        feld(ds, "Bezeichnung").setValue(feld(a, "Bezeichnung").value());
        view_.loadPositionTextLines();
        textGesetzt = true;
    }
    if (!blockText && modus == Position) {
        const QVariant lieferant = feld(a, "LieferantID").value();
        const QString lieferText = feld(a, "LieferantBezeichnung").asString();
        const QString lieferNr = feld(a, "LieferantIDa").asString();
        // The supplier's own text and number are of use only when the document is addressed to
        // that same supplier, and only when at least one of the two is filled.
        if (!lieferant.isNull() && (!lieferText.isEmpty() || !lieferNr.isEmpty()) &&
            lieferant.toInt() == feld(b, "AdresseID").asInteger()) {
            if (!textGesetzt && !lieferText.isEmpty()) {
                feld(ds, "Bezeichnung").setValue(platzhalter(lieferText, gruppe, adresseId));
                textGesetzt = true;
            }
            feld(ds, "FremdArtikelIDa").setValue(lieferNr);
        }
        // Only a number still empty is looked up, so the one held in the article itself takes
        // precedence over the supplier table. No match leaves the field as it is.
        if (e.MultiLieferant && leer(ds, "FremdArtikelIDa") && dm.TArtikelLieferanten &&
            dm.TArtikelLieferanten->isOpen()) {
            const QVariantList nr = dm.TArtikelLieferanten->lookup(
                QStringLiteral("ArtikelIDa;LieferantID"), {ida, feld(b, "AdresseID").value()},
                QStringLiteral("LieferantIDa"));
            if (!nr.isEmpty())
                feld(ds, "FremdArtikelIDa").setValue(nr.value(0));
        }
    }

    QString einheit = feld(a, "MengenEinheitIDa").asString();
    const bool textInBeleg = feld(a, "TextInBeleg").asInteger() == 1;
    // With Sprachen this branch runs even when the text is already settled, because the
    // translation can also bring a unit. Without a translation the article's own text and unit
    // stand.
    if ((textInBeleg && !textGesetzt) || e.Sprachen) {
        const QString sprache = feld(adresse ? *adresse : b, "SpracheIDa").asString();
        QString text = feld(a, "Bezeichnung").asString();
        if (feld(a, "SpracheIDa").asString() != sprache && hooks.sprachText) {
            if (const auto t = hooks.sprachText(ida, sprache, textInBeleg)) {
                text = t->first;
                if (!t->second.isEmpty())
                    einheit = t->second;
            }
        }
        if (textInBeleg && !textGesetzt)
            feld(ds, "Bezeichnung").setValue(platzhalter(text, gruppe, adresseId));
    }
    feld(ds, "MengenEinheitIDa").setValue(einheit);
    // RabattFaehig has to be copied before the price search, which may withdraw it; copied
    // afterwards, it would restore what was withdrawn.
    kopieren(ds, a, {"RabattFaehig", "SkontoFaehig", "MwStSatzID", "Gewicht", "Multiplikator"});
    if (!e.Sorvanta)
        feld(ds, "MultiplikatorJN").setValue(!feld(a, "Multiplikator").isNull());

    // The places belong to the previous article. The two prefixes and five endings form ten field
    // names, such as AbLagerArtikelID and ZuLagerPlatz.
    if (e.MultiLager && modus != Leistung) {
        for (const char* seite : {"Ab", "Zu"})
            for (const char* teil :
                 {"LagerArtikelID", "LagerOrtIDa", "LagerRegal", "LagerBoden", "LagerPlatz"})
                feld(ds, QString::fromLatin1(seite) + QString::fromLatin1(teil)).clear();
        // Only a position of group 3 or 9 asks for a storage place; the hook's first argument is
        // true for 3 and false for 9.
        const int posGruppe = feld(ds, "BelegGruppeID").asInteger();
        if (modus == Position && hooks.lagerplatz && (posGruppe == 3 || posGruppe == 9))
            hooks.lagerplatz(posGruppe == 3, true);
    }

    // A missing or empty field reads as 0. Amounts up to 0.0009 count as no price: 0.0005 falls
    // back to EKLetzter, while 0.01 is used if the client's setting allows it.
    const double ekBerechnet = wert(a, "EKNettoBerechnet").toDouble();
    const bool ekNetto = ekBerechnet > 0.0009 && e.EKNettoVerwenden;
    // From ArtID 9 upwards the purchase price goes straight into the position, and neither the
    // price search nor the discount runs.
    if (modus != Leistung && feld(b, "ArtID").asInteger() > 8) {
        feld(ds, "EinzelPreis")
            .setValue(ekNetto ? QVariant(ekBerechnet) : feld(a, "EKLetzter").value());
    } else {
        // The quantity is settled first because PreisFinden reads it for its query; set
        // afterwards, the price would have been found for the old quantity.
        const bool auftragsPreise =
            e.AufTypen && hooks.auftragsTypPreise && hooks.auftragsTypPreise();
        if (e.Sorvanta && !feld(a, "PreisEinheit").isNull())
            feld(ds, "Menge").setValue(feld(a, "PreisEinheit").value());
        else if (auftragsPreise)
            feld(ds, "Menge").setValue(1);
        PreisFinden(ds, modus);
        if (&ds == &k_.TBelegPositionen)
            rabatt.PreisGetippt(false);
        // Comes after the price search, so that it meets the RabattFaehig which that search left.
        if (e.Rabatte)
            rabatt.SetPositionRabatt(ds, modus == Leistung);
    }

    const QVariant punkte = feld(a, "VolumenPunkte").value();
    feld(ds, "Volumenpunkte").setValue(punkte.isNull() ? QVariant() : punkte);
    // When the article has neither price, the position keeps the purchase price it had.
    if (ekNetto)
        feld(ds, "Einkaufspreis").setValue(ekBerechnet);
    else if (!feld(a, "EKLetzter").isNull())
        feld(ds, "Einkaufspreis").setValue(feld(a, "EKLetzter").value());

    // Asks only while the document can be changed and its limit differs: an article with 2 asks on
    // a document with 3 or with none, but not on one with 2. elementFragt foresees this question
    // and must be changed along with it.
    if (modus != Leistung && !feld(a, "MaxAnzahlMahnungen").isNull() && bearbeitet(b)) {
        const int n = feld(a, "MaxAnzahlMahnungen").asInteger();
        db::Field& beleg = feld(b, "MaxAnzahlMahnungen");
        const QString zahl = QString::number(n);
        if (beleg.isNull()) {
            if (ui::askYesNo(QStringLiteral("Dieser Artikel hat eine maximale Anzahl von ") + zahl +
                             QStringLiteral(" Mahnungen.\nWert für Beleg übernehmen?")))
                beleg.setValue(n);
        } else if (beleg.asInteger() != n) {
            if (ui::askYesNo(QStringLiteral("Die maximale Anzahl von Mahnungen dieses Artikels "
                                            "beträgt ") +
                             zahl + QStringLiteral(", die des Beleges ") + beleg.asString() +
                             QStringLiteral(".\nNeuen Wert für Beleg übernehmen?")))
                beleg.setValue(n);
        }
    }
    if (modus == Position && e.FibuKontenIndividuell)
        feld(ds, "FiBuKonto").setValue(feld(a, "FiBuKonto").value());
    if (modus == Position && hooks.losFeldFokus)
        hooks.losFeldFokus();
}

// Builds the query from the article, the row's quantity and the terms of the document or address,
// then writes the price found. When none is found, the row keeps the price it has.
void ArtikelInPosition::PreisFinden(db::Table& ds, int modus) {
    TDatenModul& dm = k_.dm();
    db::Table& a = *dm.TArtikel;
    db::Table& b = k_.TBelege;
    const ArtikelEinstellungen& e = einstellungen;
    // A purchase document keeps the purchase price it was given.
    if (modus != Leistung && feld(b, "ArtID").asInteger() > 8)
        return;
    articles::PreisAnfrage anfrage;
    anfrage.artikel = feld(a, "IDa").asString();
    anfrage.menge = feld(ds, "Menge").asFloat();
    anfrage.mwstSatzID = feld(a, "MwStSatzID").asInteger();
    const TDatenModulIni* ini = DatenModulIni();
    // Without the settings file the default settings decide about the announcement only; the
    // built-in search below needs the file, so then just the hook can deliver a price.
    const articles::PreisfindungEinstellungen pe =
        ini ? articles::PreisfindungEinstellungen::from(*ini, dm.Mandant,
                                                        k_.module().zustand().TerminalModus)
            : articles::PreisfindungEinstellungen{};
    // The client's setting decides whether a conversion is announced, for elements too.
    anfrage.melden = articles::UmrechnungMelden(pe, modus != Element);
    if (modus == Leistung) {
        db::Table& adr = *dm.TAdressen;
        anfrage.waehrung = feld(adr, "WaehrungIDa").asString();
        anfrage.brutto = feld(adr, "BruttoPreise").asBoolean();
        anfrage.mwstFrei = feld(adr, "OhneMehrwertsteuer").asBoolean();
        anfrage.staffel = feld(adr, "PreisStaffel").asInteger();
        // A service is priced at the date in its own row, a position at the date of the document.
        anfrage.datum = feld(ds, "FixDatum").asDate();
    } else {
        anfrage.waehrung = feld(b, "WaehrungIDa").asString();
        anfrage.brutto = feld(b, "Bruttopreise").asBoolean();
        anfrage.mwstFrei = feld(b, "MwStfrei").asBoolean();
        anfrage.staffel = feld(b, "PreisStaffel").asInteger();
        anfrage.datum = feld(b, "Belegdatum").asDate();
    }
    articles::PreisErgebnis preis;
    bool gefunden = false;
    if (hooks.preisFinden) {
        gefunden = hooks.preisFinden(anfrage, preis);
    } else {
        if (!ini || !dm.TPreisfindung || !dm.TWarengruppen || !dm.TWaehrungen || !dm.TMwStSaetze)
            return;
        articles::ArtikelPreisfindung finder({*dm.TArtikelLink, *dm.TPreisfindung,
                                              *dm.TWarengruppen, *dm.TWaehrungen, *dm.TMwStSaetze},
                                             pe);
        gefunden = finder.GetArtikelPreis(anfrage, preis);
    }
    if (!gefunden)
        return;
    // In this edition a row with ID2, which is an element of a set, gets no price of its own.
    // AddSetElement therefore writes ID2 before the article is taken.
    if (e.Sorvanta && modus != Leistung) {
        if (feld(ds, "ID2").isNull())
            feld(ds, "Preis1").setValue(preis.preis);
    } else if (e.AufTypen && hooks.auftragsTypPreise && hooks.auftragsTypPreise()) {
        feld(ds, "Preis1").setValue(preis.preis);
    } else {
        feld(ds, "EinzelPreis").setValue(preis.preis);
        feld(ds, "PreisEinheit").setValue(preis.preisEinheit);
    }
    if (!e.Sorvanta && preis.abgabeCode > 0) {
        feld(ds, "AbgabeCode").setValue(preis.abgabeCode);
        feld(ds, "AbgabeWert").setValue(preis.abgabeWert);
    }
    // Tells the user only when the position could be discounted until now; one that could not be
    // is left without a message.
    if (preis.rabattEntziehen && feld(ds, "RabattFaehig").asBoolean()) {
        feld(ds, "RabattFaehig").setValue(false);
        ui::showInformation(
            QStringLiteral("Die Rabattfähigkeit dieser Position wurde aufgrund des "
                           "zugewiesenen Staffelpreises entzogen!"));
    }
}

// Decides which article is really taken, then fills the current position. False means that the
// article was refused and the position was not touched.
bool ArtikelInPosition::CheckErsatzArtikel() {
    TDatenModul& dm = k_.dm();
    db::Table& a = *dm.TArtikel;
    db::Table& link = k_.TArtikelLink;
    const ArtikelEinstellungen& e = einstellungen;
    bool akzeptiert = true;
    const QString ersatz = feld(a, "ErsatzIDa").asString();
    bool ersatzDa = false;
    if (!ersatz.isEmpty()) {
        // The substitute is looked up through a second table, so the article table stays on the
        // chosen article. An unknown substitute is reported and then treated as if there were
        // none.
        link.checkBrowseMode();
        ersatzDa = link.locate(QStringLiteral("IDa"), {ersatz});
        if (!ersatzDa)
            ui::showError(QStringLiteral("Der angegebene Ersatzartikel \"") + ersatz +
                          QStringLiteral("\" existiert nicht!"));
    }
    const QString ersatzText =
        ersatzDa ? ersatz + QStringLiteral(" - ") + feld(link, "SuchBegriff").asString()
                 : QString();
    // A locked article needs an accepted substitute, and the question comes even with
    // ArtNeuNrSilent. Without a substitute, or after a No, it is refused.
    if (feld(a, "Gesperrt").asBoolean()) {
        if (!ersatzDa) {
            ui::showError(QStringLiteral("Dieser Artikel ist gesperrt!"));
            akzeptiert = false;
        } else if (ui::askYesNo(QStringLiteral("Der von Ihnen gewählte Artikel ist gesperrt!\n"
                                               "Folgender Ersatzartikel ist hinterlegt:\n") +
                                ersatzText + QStringLiteral("\nMöchten Sie diesen verwenden?"))) {
            akzeptiert = ArtikelAnsteuern(ersatz);
        } else {
            akzeptiert = false;
        }
    } else if (ersatzDa && !e.ArtNeuNrSilent) {
        // Here a No keeps the chosen article, since it is not locked. A Yes refuses only when the
        // substitute cannot be reached.
        if (ui::askYesNo(QStringLiteral("Für diesen Artikel gibt es einen Ersatzartikel.\n") +
                         ersatzText + QStringLiteral("\nMöchten Sie diesen verwenden?")))
            akzeptiert = ArtikelAnsteuern(ersatz);
    }
    if (!akzeptiert) {
        ArtikelIndexZurueck();
        return false;
    }

    db::Table& p = k_.TBelegPositionen;
    if (p.state() == db::State::Browse)
        p.edit();
    bool alteElemente = false;
    // The old type tells whether the position was a set with elements below it. This must be read
    // before SetPositionArtikel overwrites it with the new article's type.
    if (feld(p, "ArtikelTyp").asInteger() == 5 && !feld(p, "ID").isNull())
        alteElemente = unterpositionen.DeleteUnterpositionen();
    SetPositionArtikel(p, Position);
    if (!e.Sorvanta && feld(a, "ArtikelTyp").asInteger() == 5)
        SetExpandieren(alteElemente);
    ArtikelIndexZurueck();

    // Only the number is the substitute's; the rest stays the chosen article's.
    if (ersatzDa && e.ArtNeuNrSilent && feld(a, "IDa").asString() != ersatz) {
        // Expanding a set posts the position, so it may have to be reopened before the number is
        // written.
        if (p.state() == db::State::Browse)
            p.edit();
        feld(p, "ArtikelIDa").setValue(ersatz);
        k_.auswahl.LetzteArtikelIDa = ersatz;
    }
    // Still true only when old elements were removed and no new one followed, as AddSetElement
    // clears the flag.
    if (alteElemente) {
        if (p.state() == db::State::Browse) {
            // The previous value is kept and put back, so that a check already switched off before
            // stays off.
            const bool pruefen = k_.schalter.PositionNachPostPruefen;
            k_.schalter.PositionNachPostPruefen = false;
            p.refresh();
            k_.schalter.PositionNachPostPruefen = pruefen;
            p.edit();
        }
        feld(p, "ID").setValue(feld(p, "ID").value());
    }
    return true;
}

// Foretells whether taking this element could open a question, which decides how SetExpandieren
// saves. It uses a lookup, so the article table does not move.
bool ArtikelInPosition::elementFragt(const QString& ida) {
    const ArtikelEinstellungen& e = einstellungen;
    // A client that decides each discount by hand is asked about it.
    if (e.Rabatte && !e.RabattInPosition)
        return true;
    db::Table& b = k_.TBelege;
    db::Table* artikel = k_.dm().TArtikel;
    if (!bearbeitet(b) || !artikel || !artikel->isOpen())
        return false;
    // The article's dunning limit, when it is not the document's, is offered to the document.
    const QVariant grenze =
        artikel->lookup(QStringLiteral("IDa"), {ida}, QStringLiteral("MaxAnzahlMahnungen"))
            .value(0);
    const db::Field& beleg = feld(b, "MaxAnzahlMahnungen");
    return !grenze.isNull() && (beleg.isNull() || beleg.asInteger() != grenze.toInt());
}

// Expects the article table on the set and the position row filled but not yet posted. Afterwards
// the cursor is back on the set's row.
void ArtikelInPosition::SetExpandieren(bool& alteElemente) {
    TDatenModul& dm = k_.dm();
    db::Table& p = k_.TBelegPositionen;
    db::Table& a = *dm.TArtikel;
    SetLauf lauf{feld(p, "ID").asInteger(), 0, alteElemente};
    // Kept now, because the article table moves on to the elements below.
    const QString setIDa = feld(a, "IDa").asString();
    {
        PositionBulk bulk(k_);
        // The set's row is saved before the transaction starts, so an element that fails later
        // does not take it away.
        p.post();
        // The elements through a cursor of their own: the article table moves to each element
        // and may drag a linked element list with it.
        db::Table elemente(dm.TBaugruppen->database());
        elemente.setFolder(dm.TBaugruppen->folder());
        elemente.setTableName(QStringLiteral("Baugruppen"));
        elemente.open();
        elemente.setIndexName(QStringLiteral("ArtikelIdx"));
        elemente.setRange({setIDa}, {setIDa});
        element_ = &elemente;
        // A set that asks nothing per element goes in as one transaction, its boxes after the
        // commit; one that asks keeps a save per element, as no box may wait inside one.
        bool fragt = false;
        // A trial pass that stops at the first element with a question; the real pass then starts
        // again from the first.
        for (elemente.first(); !fragt && !elemente.eof(); elemente.next())
            fragt = feld(elemente, "Optional").asBoolean() ||
                    feld(elemente, "SuchCode").asBoolean() ||
                    elementFragt(feld(elemente, "UnterArtikelIDa").asString());
        // Declared before the transaction and thus destroyed after it, so the transaction has
        // ended before the collected messages are let go.
        std::optional<ui::MessagesAfterwards> spaeter;
        std::optional<db::Transaction> tx;
        if (!fragt) {
            spaeter.emplace();
            tx.emplace(*dm.database());
        }
        try {
            for (elemente.first(); !elemente.eof(); elemente.next()) {
                if (feld(elemente, "Optional").asBoolean() &&
                    !ui::askYesNo(QStringLiteral("Element \"") +
                                  feld(elemente, "Beschriftung").asString() +
                                  QStringLiteral("\" hinzufügen?")))
                    continue;
                const QString unter = feld(elemente, "UnterArtikelIDa").asString();
                if (feld(elemente, "SuchCode").asBoolean()) {
                    const auto waehlen = hooks.artikelWaehlen;
                    // With Mehrfach the list opens again after each choice, until the user leaves
                    // it without one. Without the hook nothing is offered and the element is left
                    // out.
                    while (waehlen) {
                        k_.auswahl.AuswahlIDa = unter;
                        const std::optional<QString> wahl = waehlen(unter, 1, true);
                        k_.auswahl.AuswahlIDa = wahl.value_or(QString());
                        if (!wahl || wahl->isEmpty())
                            break;
                        if (ArtikelAnsteuern(*wahl))
                            AddSetElement(lauf);
                        if (!feld(elemente, "Mehrfach").asBoolean())
                            break;
                    }
                } else if (ArtikelAnsteuern(unter)) {
                    AddSetElement(lauf);
                } else {
                    ui::showError(QStringLiteral("Element \"") + unter +
                                  QStringLiteral("\" nicht gefunden!"));
                }
            }
        } catch (const std::exception& ex) {
            // The loop ends; the elements added so far stay.
            if (bearbeitet(p))
                p.cancel();
            core::ReportError(QStringLiteral("TFormBeleg"), QStringLiteral("CheckErsatzArtikel"),
                              QString::fromUtf8(ex.what()));
        }
        // Reached after a caught error too, which is what keeps the elements posted before it.
        if (tx)
            tx->commit();
        // The pointer refers to a table local to this block and must not outlive it; it also marks
        // the end of the expansion for SetPositionArtikel.
        element_ = nullptr;
    }
    // Climbs from the last element to the row without ID2, which is the set itself. It also ends
    // when there is no earlier row.
    while (!feld(p, "ID2").isNull() && p.prior()) {
    }
}

// Appends the article the table stands on as the next element. A set inside a set is refused with
// a message, so the expansion never goes deeper than one level.
void ArtikelInPosition::AddSetElement(SetLauf& lauf) {
    db::Table& a = *k_.dm().TArtikel;
    db::Table& p = k_.TBelegPositionen;
    if (feld(a, "ArtikelTyp").asInteger() == 5) {
        const QVariant grid = wert(a, "BezeichnungGrid");
        const QString text = grid.isNull() ? feld(a, "Bezeichnung").asString() : grid.toString();
        ui::showError(QStringLiteral("Artikel \"") + feld(a, "IDa").asString() +
                      QStringLiteral(" - ") + text +
                      QStringLiteral("\"\nist selbst ein Set-Artikel und kann nicht als Element "
                                     "verwendet werden!"));
        return;
    }
    // A new row draws its number from LetzteID; just below the set, every element stays on the
    // set's number and the next position follows the set without a gap.
    db::Table& b = k_.TBelege;
    // With the set on 7, LetzteID becomes 6; the new row draws 7, and the position after the set
    // gets 8.
    if (bearbeitet(b))
        feld(b, "LetzteID").setValue(lauf.setId - 1);
    p.append();
    // Written explicitly as well, since LetzteID is left alone when the document is not being
    // edited.
    feld(p, "ID").setValue(lauf.setId);
    feld(p, "ID2").setValue(++lauf.zaehler);
    // Must precede SetPositionArtikel, whose price search reads the quantity.
    if (element_ && !feld(*element_, "Menge").isNull())
        feld(p, "Menge").setValue(feld(*element_, "Menge").value());
    SetPositionArtikel(p, Element);
    p.post();
    // The set has an element again, so CheckErsatzArtikel can skip its refresh.
    lauf.alteElemente = false;
}

// True means that a chosen article was handed to CheckErsatzArtikel, even if it was refused there.
// A mere change of the number returns false.
bool ArtikelInPosition::ArtikelAuswaehlen(int suchIndex, bool vorbereiten) {
    const bool hatListe =
        hooks.artikelWaehlen || ui::catalogue().hasPicker(QStringLiteral("ArtikelWaehlen"));
    if (!hatListe)
        return false;
    db::Table& p = k_.TBelegPositionen;
    // The text being typed takes precedence over the number stored in the position.
    k_.auswahl.AuswahlIDa =
        hooks.artikelNummerText ? hooks.artikelNummerText() : feld(p, "ArtikelIDa").asString();
    if (vorbereiten)
        view_.focusArticleNumber();
    const bool editierbar = positionenEditierbar() && k_.schalter.BelegEditierbar;
    // Asked only while the answer is 0; 1 stands for No and 2 for Yes, and the answer holds for
    // later calls.
    if (!positionenEditierbar() && einstellungen.ArtikelNrAendern && ArtikelNrAendernAntwort == 0)
        ArtikelNrAendernAntwort = ui::askYesNo(QStringLiteral("Artikelnummer ändern?")) ? 2 : 1;
    // Otherwise the list still opens, but only for looking: a choice made there is ignored.
    const bool uebernehmen = editierbar || ArtikelNrAendernAntwort == 2;
    std::optional<QString> wahl;
    if (hooks.artikelWaehlen) {
        wahl = hooks.artikelWaehlen(k_.auswahl.AuswahlIDa, suchIndex, uebernehmen);
    } else {
        wahl = ui::catalogue().pick(QStringLiteral("ArtikelWaehlen"),
                                    {nullptr,
                                     uebernehmen,
                                     {{QStringLiteral("index"), suchIndex},
                                      {QStringLiteral("suchtext"), k_.auswahl.AuswahlIDa}}});
    }
    k_.auswahl.AuswahlIDa = wahl.value_or(QString());
    if (!wahl || wahl->isEmpty() || !uebernehmen)
        return false;
    if (ArtikelNrAendernAntwort == 2) {
        ArtikelNummerAendern(*wahl);
        return false;
    }
    if (!editierbar || !ArtikelAnsteuern(*wahl))
        return false;
    CheckErsatzArtikel();
    return true;
}

// Replaces the number alone; text, price and unit stay those of the old article. An empty or
// unchanged number does nothing.
void ArtikelInPosition::ArtikelNummerAendern(const QString& neu) {
    db::Table& p = k_.TBelegPositionen;
    const QString alt = feld(p, "ArtikelIDa").asString();
    if (neu.isEmpty() || neu == alt)
        return;
    // The change skips every position rule, so it needs the right to write the document itself.
    const int gruppe = feld(k_.TBelege, "GruppeID").asInteger();
    // The range is tested before the rights are read, because the group serves as index into them.
    if (!einstellungen.ArtikelNrAendern || gruppe < 1 || gruppe > 10 ||
        !core::BenutzerRechte().BelegSchreiben[size_t(gruppe)]) {
        ui::showError(
            QStringLiteral("Sie haben keine Berechtigung, die Artikelnummer in diesem "
                           "Beleg zu ändern!"));
        return;
    }
    // Detached for the change and back on every way out.
    struct Ohne {
        db::Table& t;
        db::TableCheckEvent beforeEdit, beforePost;
        db::TableAfterEvent afterEdit, afterPost;
        explicit Ohne(db::Table& table)
            : t(table),
              beforeEdit(table.beforeEdit),
              beforePost(table.beforePost),
              afterEdit(table.afterEdit),
              afterPost(table.afterPost) {
            t.beforeEdit = nullptr;
            t.beforePost = nullptr;
            t.afterEdit = nullptr;
            t.afterPost = nullptr;
        }
        ~Ohne() {
            t.beforeEdit = beforeEdit;
            t.beforePost = beforePost;
            t.afterEdit = afterEdit;
            t.afterPost = afterPost;
        }
    };
    // Created before the edit, so its destructor puts the events back only after the post, or
    // after the cancel when the post fails.
    Ohne ohne(p);
    if (hooks.nummerGeaendert)
        hooks.nummerGeaendert(alt);
    p.edit();
    feld(p, "ArtikelIDa").setValue(neu);
    try {
        p.post();
    } catch (...) {
        // Takes the row out of edit state while the events are still detached, then leaves the
        // error to the caller.
        p.cancel();
        throw;
    }
}

}  // namespace vx::beleg
