#include "document_editor/Suche.h"

#include "core/datamodule/TDatenModul.h"
#include "document_editor/Kontext.h"
#include "document_editor/ListeSicht.h"
#include "documents/BelegListe.h"
#include "documents/FeldZugriff.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

#include <QLocale>
#include <array>
#include <limits>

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

bool TextBereichPasst(const SuchKriterien& k, int feld, const QString& wert, int& fundstelle) {
    const std::array<std::pair<int, QString>, 1> felder{{{feld, wert}}};
    return bereichPasst(k, felder, [&](int such, const QString& text, int f) {
        return SucheTextPasst(such == 1 ? k.text1 : k.text2, text, f, k.grossKlein, fundstelle);
    });
}

bool ZahlBereichPasst(const SuchKriterien& k, const ZahlFelder& felder, int& fundstelle) {
    return bereichPasst(k, felder, [&](int wert, double zahl, int f) {
        return SucheZahlPasst(wert == 1 ? k.zahl1 : k.zahl2, zahl, f, fundstelle);
    });
}

bool ZahlBereichPasst(const SuchKriterien& k, int feld, double wert, int& fundstelle) {
    const std::array<std::pair<int, double>, 1> felder{{{feld, wert}}};
    return bereichPasst(k, felder, [&](int such, double zahl, int f) {
        return SucheZahlPasst(such == 1 ? k.zahl1 : k.zahl2, zahl, f, fundstelle);
    });
}

// The positions are read through a cursor of the search's own, so that the editor's position
// and its display stay as they are. It is ranged on the group once and walks on in key order:
// the documents mostly come in the order of their numbers, so the next document's positions
// follow where the last one's ended and only a document out of that order needs a seek.
struct Suche::Positionen {
    explicit Positionen(db::Table& vorlage) : t(vorlage.database()) {
        t.setFolder(vorlage.folder());
        t.setTableName(vorlage.tableName());
        t.open();
        belegId = &t.fieldByName(QStringLiteral("BelegID"));
        artikel = &t.fieldByName(QStringLiteral("ArtikelIDa"));
        text = &t.fieldByName(QStringLiteral("Bezeichnung"));
        preis = &t.fieldByName(QStringLiteral("EinzelPreis"));
    }
    // The number of the document the cursor stands in; past the end, none is.
    qint64 steht() const {
        return t.eof() ? std::numeric_limits<qint64>::max() : belegId->asInteger();
    }
    void vergessen() { leerAb = std::numeric_limits<qint64>::max(); }
    // Stands on the first position of document `id`, or after where it would be.
    void hin(int gruppe, int id) {
        if (gruppe != this->gruppe) {
            this->gruppe = gruppe;
            t.setRange({gruppe}, {gruppe});
            t.first();
            leerAb = std::numeric_limits<qint64>::min();
        }
        // The documents from leerAb up to the current one have no positions.
        if (id >= leerAb && id <= steht())
            return;
        // With nothing at or after the key the seek ends at the end, where the document would
        // be.
        t.findNearest({gruppe, id});
        leerAb = id;
    }
    db::Table t;
    int gruppe = 0;
    qint64 leerAb = 0;
    db::Field* belegId;
    db::Field* artikel;
    db::Field* text;
    db::Field* preis;
};

namespace {

// The document's detail cursors rest on the document the walk started from and follow once
// where it ends: otherwise each reads its records anew for every document passed. Resting, they
// show nothing to their controls.
class DetailsRuhen {
public:
    DetailsRuhen(db::Table& master, std::initializer_list<db::Table*> details)
        : master_(master), details_(details) {}
    ~DetailsRuhen() {
        // Only when the walk failed; its error is the one reported.
        try {
            folgen();
        } catch (...) {
        }
    }
    // Before the walk leaves its first document.
    void anhalten() {
        for (db::Table* d : std::exchange(details_, {})) {
            db::DataSource* quelle = d ? d->masterSource() : nullptr;
            if (!quelle || quelle->dataSet() != &master_ || !d->isOpen())
                continue;
            d->disableControls();
            ruhend_.emplace_back(d, quelle);
            d->setMasterSource(nullptr);
        }
    }
    void folgen() {
        while (!ruhend_.empty()) {
            const auto [d, quelle] = ruhend_.back();
            ruhend_.pop_back();
            const db::ControlsGuard zeigen(*d);
            d->enableControls();
            d->setMasterSource(quelle);
        }
    }
    DetailsRuhen(const DetailsRuhen&) = delete;
    DetailsRuhen& operator=(const DetailsRuhen&) = delete;

private:
    db::Table& master_;
    std::vector<db::Table*> details_;
    std::vector<std::pair<db::Table*, db::DataSource*>> ruhend_;
};

}  // namespace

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
    DetailsRuhen details(b, {&k_.TBelegPositionen, k_.dm().TBelegPosSumme, k_.dm().TBelegAdressen});
    // What the last walk saw of the positions may have changed since.
    if (positionen_)
        positionen_->vergessen();
    bool ende = false;
    while (sucht && !ende) {
        if (!ersterDurchgang_)
            details.anhalten();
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
    details.folgen();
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
    const int id = feld(b, "ID").asInteger();
    p.hin(feld(b, "GruppeID").asInteger(), id);
    const SuchKriterien& k = kriterien_;
    for (; !p.t.eof() && p.belegId->asInteger() == id; p.t.next()) {
        if ((k.bereiche.artikel &&
             TextBereichPasst(k, FundArtikel, p.artikel->asString(), fundstelle_)) ||
            (k.bereiche.position &&
             TextBereichPasst(k, FundPositionstext, p.text->asString(), fundstelle_)) ||
            (k.bereiche.einzelpreis &&
             ZahlBereichPasst(k, FundEinzelpreis, p.preis->asFloat(), fundstelle_))) {
            // The cursor stays inside the document.
            p.vergessen();
            return true;
        }
    }
    p.leerAb = id + 1;
    return false;
}

}  // namespace vx::beleg
