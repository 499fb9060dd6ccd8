// The payment assistant's searches by debtor account, document and address number, with the
// indexes of both cursors given back, also when a search fails.
#include "accounting/views/ZahlungAssistentSuche.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/db/Table.h"
#include "testsupport/client/ClientFixture.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <utility>

namespace {

using vx::accounting::views::AssistentSuche;
using vx::accounting::views::AssistentTreffer;
using vx::db::Table;
using vx::test::addPlain;

// Supplies a small set of addresses and open items, and a short call that runs one search on the
// two cursors the assistant uses.
class ZahlungAssistentSucheTest : public vx::test::ClientFixture {
protected:
    ZahlungAssistentSucheTest() {
        // Addresses 1 and 2 share account 10010 to make it ambiguous. 10015 is left free between
        // existing accounts, so a search that settles for the next higher one would wrongly return
        // address 3.
        for (const auto& [id, konto] : {std::pair{1, 10010}, {2, 10010}, {3, 10020}, {4, 10030}})
            addPlain(*dm->TAdressen, {{"ID", id}, {"DebitorenKonto", konto}, {"Name1", "Kunde"}});
        // Receivables of address 3 and of the deleted customer 4711; payables whose numbers only
        // they carry, the first of them right after the last receivable.
        const struct {
            int id;
            const char* art;
            int adresse, beleg;
        } posten[] = {
            {51, "O", 3, 123}, {53, "O", 4711, 124}, {52, "V", 4, 500}, {54, "V", 4712, 600}};
        // No address row is written for 4711 or 4712, so their open items point to addresses that
        // do not exist.
        for (const auto& p : posten)
            addPlain(*dm->TOffenePosten, {{"ID", p.id},
                                          {"OPArt", p.art},
                                          {"Status", "O"},
                                          {"AdresseID", p.adresse},
                                          {"BelegID", p.beleg},
                                          {"Jahr", 2025},
                                          {"Betrag", 100.0}});
        // The rows went in through TAdressen and TOffenePosten, but the searches read
        // TAdressenLink and TOPMahn, so the refresh has to follow the inserts.
        for (Table* t : {dm->TAdressen, dm->TAdressenLink, dm->TOffenePosten, dm->TOPMahn})
            t->refresh();
    }

    AssistentTreffer suchen(AssistentSuche art, const QString& text) {
        return vx::accounting::views::ZahlungAssistentSuchen(*dm->TAdressenLink, *dm->TOPMahn, art,
                                                             text);
    }
};

TEST_F(ZahlungAssistentSucheTest, TrefferUndMeldungenJeSuche) {
    // One search and its expected outcome: filter is the address to show, op the open item to go
    // to, and 0 stands for none.
    struct Fall {
        AssistentSuche art;
        const char* text;
        int filter, op;
        const char* fehler;
    };
    // Outer blanks are accepted, as in " 10030 ", but "4 7" is rejected. Document 123 yields
    // address 3 and open item 51, while 500 belongs to a payable and counts as not found. Address
    // 4711 keeps its filter along with the message because a receivable still carries it; 4712 has
    // only a payable and is unknown.
    const Fall faelle[] = {
        {AssistentSuche::Debitor, "10010", 0, 0,
         "Es gibt mehrere Adressen mit der Debitorenkontonummer 10010!"},
        {AssistentSuche::Debitor, "10015", 0, 0,
         "Es gibt keine Adressen mit der Debitorenkontonummer 10015!"},
        {AssistentSuche::Debitor, "99999", 0, 0,
         "Es gibt keine Adressen mit der Debitorenkontonummer 99999!"},
        {AssistentSuche::Debitor, " 10030 ", 4, 0, ""},
        {AssistentSuche::Debitor, "x1", 0, 0, "Ungültige Debitorenkontonummer!"},
        {AssistentSuche::Beleg, " 123 ", 3, 51, ""},
        {AssistentSuche::Beleg, "12a", 0, 0, "Ungültige Belegnummer!"},
        {AssistentSuche::Beleg, "500", 0, 0,
         "Kein Offener Posten mit dieser Belegnummer gefunden!"},
        {AssistentSuche::Beleg, "9999", 0, 0,
         "Kein Offener Posten mit dieser Belegnummer gefunden!"},
        {AssistentSuche::Adresse, "3", 3, 0, ""},
        {AssistentSuche::Adresse, "4711", 4711, 0,
         "Die Adresse mit der Nummer 4711 konnte nicht gefunden werden!\r"
         "Es sind aber Offene Posten mit dieser Adressnummer vorhanden."},
        {AssistentSuche::Adresse, "4712", 0, 0, "Unbekannte Adressnummer 4712!"},
        {AssistentSuche::Adresse, "4 7", 0, 0, "Ungültige Adressnummer!"},
        {AssistentSuche::Adresse, "", 0, 0, ""},
        {AssistentSuche::Beleg, "-5", 0, 0, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        const AssistentTreffer t = suchen(f.art, QString::fromUtf8(f.text));
        EXPECT_EQ(t.adresseFilter, f.filter);
        EXPECT_EQ(t.geheZuOPID, f.op);
        EXPECT_EQ(t.fehler, QString::fromUtf8(f.fehler));
        // Compared after each case, failed searches included, so an index left behind is reported
        // under the text that caused it.
        EXPECT_EQ(dm->TAdressenLink->indexName(), "");
        EXPECT_EQ(dm->TOPMahn->indexName(), "");
    }
}

TEST_F(ZahlungAssistentSucheTest, DieIndexeKommenAuchNachEinemFehlerZurueck) {
    // Each case names the cursor its search moves. 4711 has no address row, so that search goes on
    // to the open items and fails there.
    const struct {
        Table* table;
        AssistentSuche art;
        const char* text;
    } faelle[] = {{dm->TAdressenLink, AssistentSuche::Debitor, "10020"},
                  {dm->TOPMahn, AssistentSuche::Beleg, "123"},
                  {dm->TOPMahn, AssistentSuche::Adresse, "4711"}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.text);
        // A copy of the handlers, put back after the search so that the throwing one does not stay
        // on the table; TOPMahn is used by two cases.
        const auto alt = f.table->afterScroll;
        // The search's first move fails; the guard's move back does not.
        f.table->afterScroll.add("fehler", vx::db::RulePhase::After,
                                 [geworfen = false](Table&) mutable {
                                     // exchange returns the old flag: false on the first scroll,
                                     // which throws, and true from then on. The restoring move
                                     // runs during unwinding, where a second exception leaving a
                                     // destructor would end the program.
                                     if (!std::exchange(geworfen, true))
                                         throw std::runtime_error("Lesefehler");
                                 });
        EXPECT_THROW(suchen(f.art, QString::fromLatin1(f.text)), std::runtime_error);
        f.table->afterScroll = alt;
        EXPECT_EQ(dm->TAdressenLink->indexName(), "");
        EXPECT_EQ(dm->TOPMahn->indexName(), "");
    }
}

}  // namespace
