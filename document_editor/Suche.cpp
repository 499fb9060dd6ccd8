#include "document_editor/Suche.h"

#include "document_editor/Kontext.h"
#include "document_editor/ListeSicht.h"
#include "documents/BelegListe.h"
#include "documents/FeldZugriff.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

#include <QLocale>

namespace vx::beleg {

using documents::feld;

QString SucheFeldName(int fundstelle) {
    if (fundstelle >= FundZeile1 && fundstelle <= 6)
        return QStringLiteral("Adressblock Zeile ") + QString::number(fundstelle);
    switch (fundstelle) {
        case FundBetreff:
            return QStringLiteral("Betreff");
        case FundKopftext:
            return QStringLiteral("Freier Kopftext");
        case FundFusstext:
            return QStringLiteral("Freier Fußtext");
        case FundAusfuehrung:
            return QStringLiteral("Ausführung");
        case FundSumme:
            return QStringLiteral("Beleg-Summe");
        case FundNetto:
            return QStringLiteral("Belegbetrag netto");
        case FundBrutto:
            return QStringLiteral("Belegbetrag brutto");
        case FundArtikel:
            return QStringLiteral("Artikelnummer");
        case FundPositionstext:
            return QStringLiteral("Positionstext");
        case FundEinzelpreis:
            return QStringLiteral("Positions-Einzelpreis");
        default:
            return QStringLiteral("Unbekannt");
    }
}

bool SucheTextPasst(const QString& suchwert, const QString& feldwert, int feld, bool grossKlein,
                    int& fundstelle) {
    const bool passt =
        grossKlein ? feldwert.contains(suchwert) : QLocale().toUpper(feldwert).contains(suchwert);
    if (passt)
        fundstelle = feld;
    return passt;
}

bool SucheZahlPasst(double suchwert, double feldwert, int feld, int& fundstelle) {
    if (feldwert != suchwert)
        return false;
    fundstelle = feld;
    return true;
}

namespace {

// The second value counts only when a second text was typed.
template <class Felder, class Test>
bool bereichPasst(const SuchKriterien& k, const Felder& felder, Test passt) {
    const auto eines = [&](int wert) {
        for (const auto& [f, v] : felder) {
            if (passt(wert, v, f))
                return true;
        }
        return false;
    };
    const bool erster = eines(1);
    if (k.text2.isEmpty())
        return erster;
    if (k.und)
        return erster && eines(2);
    return erster || eines(2);
}

}  // namespace

bool TextBereichPasst(const SuchKriterien& k, const TextFelder& felder, int& fundstelle) {
    return bereichPasst(k, felder, [&](int wert, const QString& text, int f) {
        return SucheTextPasst(wert == 1 ? k.text1 : k.text2, text, f, k.grossKlein, fundstelle);
    });
}

bool ZahlBereichPasst(const SuchKriterien& k, const ZahlFelder& felder, int& fundstelle) {
    return bereichPasst(k, felder, [&](int wert, double zahl, int f) {
        return SucheZahlPasst(wert == 1 ? k.zahl1 : k.zahl2, zahl, f, fundstelle);
    });
}

// The positions are read through a cursor of the search's own, so that the editor's position
// and its display stay as they are.
struct Suche::Positionen {
    explicit Positionen(db::Table& vorlage) : t(vorlage.database()) {
        t.setFolder(vorlage.folder());
        t.setTableName(vorlage.tableName());
        t.open();
        artikel = &t.fieldByName(QStringLiteral("ArtikelIDa"));
        text = &t.fieldByName(QStringLiteral("Bezeichnung"));
        preis = &t.fieldByName(QStringLiteral("EinzelPreis"));
    }
    db::Table t;
    db::Field* artikel;
    db::Field* text;
    db::Field* preis;
};

Suche::Suche(Kontext& kontext, ListeSicht& liste) : k_(kontext), liste_(liste) {}

Suche::~Suche() = default;

void Suche::SearchBelege() {
    db::Table& b = k_.TBelege;
    // Moving an edited document would save it.
    if (!kriterienFragen || !b.isOpen() || documents::bearbeitet(b))
        return;
    const std::optional<SuchKriterien> k = kriterienFragen();
    if (!k)
        return;
    int gruppe = liste_.gruppe();
    if (!k->nurOffene) {
        if (gruppeFragen)
            gruppe = gruppeFragen();
        if (gruppe < 1 || gruppe > 10)
            return;
        if (liste_.filter() != ListeSicht::Alle)
            liste_.filterSetzen(ListeSicht::Alle);
        if (gruppe != liste_.gruppe())
            liste_.gruppeWaehlen(gruppe);
    }
    kriterien_ = *k;
    if (!kriterien_.nurOffene) {
        const int ordnung =
            kriterien_.adresseId != 0 ? documents::IndexAdresse : documents::IndexDatum;
        if (liste_.sortierung() != ordnung)
            liste_.sortieren(ordnung);
    }
    liste_.suchtextLeeren();
    aktiv_ = true;
    startSetzen(gruppe);
    ersterDurchgang_ = true;
    SearchNext();
}

void Suche::startSetzen(int gruppe) {
    db::Table& b = k_.TBelege;
    const SuchKriterien& k = kriterien_;
    const bool zurueck = k.rueckwaerts;
    if (!k.nurOffene && k.adresseId != 0) {
        if (!zurueck) {
            b.findNearest({gruppe, k.adresseId});
            return;
        }
        // The record after the address's last one; when there is none the nearest search
        // ends on the last record, which may be the address's own.
        b.findNearest({gruppe, k.adresseId + 1});
        if (!b.isEmpty() && feld(b, "AdresseID").asInteger() > k.adresseId)
            b.prior();
        return;
    }
    if (!k.nurOffene && k.startDatum) {
        b.findNearest({gruppe, zurueck ? k.startDatum->addDays(1) : *k.startDatum});
        if (zurueck && !b.isEmpty() && feld(b, "Belegdatum").asDate() > *k.startDatum)
            b.prior();
        return;
    }
    if (zurueck)
        b.last();
    else
        b.first();
}

void Suche::SearchNext() {
    db::Table& b = k_.TBelege;
    if (!aktiv_ || !b.isOpen() || documents::bearbeitet(b))
        return;
    const bool erster = ersterDurchgang_;
    const bool vor = !kriterien_.rueckwaerts;
    bool& sucht = k_.auswahl.EscVerbraucht;
    sucht = true;
    if (vor ? b.eof() : b.bof()) {
        ui::showInformation((vor ? QStringLiteral("Neuesten") : QStringLiteral("Ältesten")) +
                            QStringLiteral(" Beleg erreicht!"));
        sucht = false;
        return;
    }
    const QString weiterer = erster ? QString() : QStringLiteral("weiterer ");
    const int adresse = kriterien_.adresseId;
    // The list and the editor show where the walk ends, not each document on the way.
    const db::ControlsGuard ruhig(b);
    bool ende = false;
    while (sucht && !ende) {
        const bool da = ersterDurchgang_ ? !b.isEmpty() : (vor ? b.next() : b.prior());
        if (!da) {
            ui::showInformation(QStringLiteral("Kein ") + weiterer +
                                QStringLiteral("Datensatz gefunden!"));
            ende = true;
        } else {
            const bool fremd = adresse != 0 && feld(b, "AdresseID").asInteger() != adresse;
            if (fremd && !kriterien_.nurOffene) {
                ui::showInformation(QStringLiteral("Kein ") + weiterer +
                                    QStringLiteral("Datensatz für Adresse-Nr. ") +
                                    QString::number(adresse) + QStringLiteral(" gefunden!"));
                ende = true;
            } else if (!fremd && belegPasst()) {
                ui::showInformation(QStringLiteral("Fundstelle: ") + SucheFeldName(fundstelle_) +
                                    QStringLiteral("\n") +
                                    QStringLiteral("Weitersuchen mit [F3]."));
                ende = true;
            }
        }
        ersterDurchgang_ = false;
        if (ereignisse)
            ereignisse();
    }
    sucht = false;
}

bool Suche::belegPasst() {
    db::Table& b = k_.TBelege;
    const SuchKriterien& k = kriterien_;
    const auto text = [&b](const char* name) { return feld(b, name).asString(); };
    const auto zahl = [&b](const char* name) { return feld(b, name).asFloat(); };
    if (k.bereiche.adresse) {
        TextFelder zeilen;
        for (int i = 1; i <= 6; ++i)
            zeilen.emplace_back(i, feld(b, QStringLiteral("Zeile%1").arg(i)).asString());
        if (TextBereichPasst(k, zeilen, fundstelle_))
            return true;
    }
    if (k.bereiche.betreff &&
        TextBereichPasst(k,
                         {{FundBetreff, text("Betreff")}, {FundAusfuehrung, text("Ausfuehrung")}},
                         fundstelle_))
        return true;
    if (k.bereiche.text &&
        TextBereichPasst(k, {{FundKopftext, text("Kopftext")}, {FundFusstext, text("Fusstext")}},
                         fundstelle_))
        return true;
    if (k.bereiche.betrag && ZahlBereichPasst(k,
                                              {{FundSumme, zahl("Summe")},
                                               {FundNetto, zahl("BetragNetto")},
                                               {FundBrutto, zahl("BetragBrutto")}},
                                              fundstelle_))
        return true;
    if (k.bereiche.artikel || k.bereiche.position || k.bereiche.einzelpreis)
        return positionenPassen();
    return false;
}

bool Suche::positionenPassen() {
    if (!positionen_)
        positionen_ = std::make_unique<Positionen>(k_.TBelegPositionen);
    db::Table& b = k_.TBelege;
    Positionen& p = *positionen_;
    const QVariantList schluessel{feld(b, "GruppeID").value(), feld(b, "ID").value()};
    p.t.setRange(schluessel, schluessel);
    const SuchKriterien& k = kriterien_;
    for (p.t.first(); !p.t.eof(); p.t.next()) {
        if (k.bereiche.artikel &&
            TextBereichPasst(k, {{FundArtikel, p.artikel->asString()}}, fundstelle_))
            return true;
        if (k.bereiche.position &&
            TextBereichPasst(k, {{FundPositionstext, p.text->asString()}}, fundstelle_))
            return true;
        if (k.bereiche.einzelpreis &&
            ZahlBereichPasst(k, {{FundEinzelpreis, p.preis->asFloat()}}, fundstelle_))
            return true;
    }
    return false;
}

}  // namespace vx::beleg
