#pragma once

#include "accounting/records/OPRegeln.h"
#include "articles/batches/BatchRules.h"
#include "documents/booking/BelegBuchung.h"
#include "documents/booking/tests/BuchungsFakes.h"
#include "stock/booking/LagerBuchungen.h"
#include "testsupport/client/ClientFixture.h"

#include <QDate>
#include <QVariant>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vx::test {

// One position of a test document: article, quantity and the fields a case sets besides.
struct TestPosition {
    QString artikel;
    double menge = 1;
    std::vector<std::pair<const char*, QVariant>> felder = {};
};

// A client with articles A1-A3 (stock-keeping, 100 in stock) and the booking with the real
// stock services; accounting, calendar and production are the recording stand-ins.
class LagerFixture : public ClientFixture {
protected:
    // `systemSwitches`: the [System] lines of the settings (see ClientFixture).
    explicit LagerFixture(const QByteArray& systemSwitches = {});

    // A document of `art` at `status` dated 1 April 2026; its positions get numbers 1, 2, ...
    // (ID2 in `felder` makes an element of the position before). Current in TBelege.
    void beleg(int art, int status, const std::vector<TestPosition>& positionen,
               std::vector<std::pair<const char*, QVariant>> kopf = {});
    void stehen();
    int status();
    documents::BelegDaten daten() const;

    QVariant artikel(const QString& ida, const char* field);
    void artikelSetzen(const QString& ida, const char* field, const QVariant& value);
    // A field of the article's turnover record of April 2026 (or `monat`); null without one.
    QVariant umsatz(const QString& ida, const char* field, int monat = 4);
    QVariant kundenUmsatz(const char* field);
    // Every row of `tabellen`, in store order.
    std::string tabellenStand(const QStringList& tabellen);
    // Books the current document (reverses it with `storno`) with its n-th write to `tabellen`
    // failing, n = 1, 2, ... until a run writes through; that run's n is left in `n`. Every run
    // answers the choice dialogs with `wahlen` and every question with yes. After each failed
    // run the document is still at `status` and every table as it was; `gefragt` checks the
    // messages the failed run showed.
    void bisSchrittDurchgeht(const QStringList& tabellen, int status, bool storno, int& n,
                             const std::deque<std::optional<int>>& wahlen = {},
                             const std::function<void(const QStringList&)>& gefragt = {});

    // A branch client `id` below the active one in its data folder, with its tables made;
    // `eigeneArtikel`: it keeps articles of its own. Gives the branch's client folder.
    QString filialMandant(int id, bool eigeneArtikel);

    // The turnover rows' save rules, as the program installs them with the client.
    accounting::records::OPRegeln regeln{*dm};
    // The batches' save rules, as the program installs them with the client.
    articles::BatchRules losRegeln{*dm};
    BuchungsFakes fakes;
    stock::LagerBuchungen lager;
    documents::BelegBuchung buchung;
    int nr = 0, gruppe = 0, art = 0;
    int pausen = 0;
};

}  // namespace vx::test
