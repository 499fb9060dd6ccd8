// The list's index and range for each view: debit view before address filter before the
// status, and the open-item number over every status.
#include "accounting/openitems/OPListenAnsicht.h"

#include <gtest/gtest.h>

namespace {

namespace op = vx::accounting::openitems;
using vx::accounting::records::OPArt;

// A table drives listenIndex and listenBereich through nine views, so the order in which they test
// the debit flag, the address filter and the sort order is pinned by rows that set several at
// once. The row with einzug, address 1001 and order 2 expects BankeinzugIdx and {"O", "K"}, so
// neither the address nor the status reaches its key.
TEST(OPListenAnsichtTest, IndexUndBereichJeAnsicht) {
    struct Fall {
        OPArt art;
        char status;
        bool einzug;
        int adresse;
        int sortierung;
        const char* index;
        // One list serves as both lower and upper bound below, so a range is an exact match on the
        // leading index fields; {"O"} alone takes in the receivables of any status.
        QVariantList bereich;
        const char* alle;
        // False exactly in the rows with sort order 4, including the one filtered by address.
        bool statusWahl;
    };
    const Fall faelle[] = {
        {OPArt::Forderung,
         'O',
         false,
         0,
         0,
         "DebitorKreditorIdx",
         {"O", "O"},
         "Alle Offenen",
         true},
        {OPArt::Forderung, 'E', false, 0, 1, "MatchCodeIdx", {"O", "E"}, "Alle Erledigten", true},
        {OPArt::Verbindlichkeit,
         'S',
         false,
         0,
         3,
         "BelegnummerIdx",
         {"V", "S"},
         "Alle Stornierten",
         true},
        {OPArt::Forderung, 'E', false, 0, 4, "IDIdx", {"O"}, "Alle OPs", false},
        {OPArt::Verbindlichkeit,
         'O',
         false,
         0,
         4,
         "VerbindlichkeitenIdx",
         {"V"},
         "Alle Verb.",
         false},
        {OPArt::Forderung, 'O', false, 0, 5, "FaelligkeitIdx", {"O", "O"}, "Alle Offenen", true},
        // The address filter and the debit view keep the button's text.
        {OPArt::Forderung, 'E', false, 1001, 2, "AdresseVIdx", {"O", 1001}, "", true},
        {OPArt::Forderung, 'O', true, 1001, 2, "BankeinzugIdx", {"O", "K"}, "", true},
        {OPArt::Forderung, 'O', false, 1001, 4, "AdresseVIdx", {"O", 1001}, "", false},
    };
    for (const Fall& f : faelle) {
        op::OPListenAnsicht a;
        a.art = f.art;
        a.status = QLatin1Char(f.status);
        a.einzug = f.einzug;
        // Set in each row, but only the row with einzug true expects the K in its range; the
        // others show that it is ignored outside the debit view.
        a.einzugArt = QLatin1Char('K');
        a.adresseFilter = f.adresse;
        a.sortierung = f.sortierung;
        SCOPED_TRACE(f.index);
        EXPECT_EQ(op::listenIndex(a), QLatin1String(f.index));
        const op::OPBereich b = op::listenBereich(a);
        EXPECT_EQ(b.von, f.bereich);
        EXPECT_EQ(b.bis, f.bereich);
        EXPECT_EQ(b.alleText, QString::fromUtf8(f.alle));
        EXPECT_EQ(b.statusWahl, f.statusWahl);
    }
}

// The position in the list is the sort order used above: entry 4, the item number, belongs to
// order 4. For payables only the two entries checked here are pinned.
TEST(OPListenAnsichtTest, SortTexteNachArt) {
    EXPECT_EQ(op::sortTexte(OPArt::Forderung),
              (QStringList{"DebKonto-Nr.", "Match-Code", "Adreß-Nummer", "Beleg-Nummer",
                           "OP-Nummer", "nächste Fälligkeit"}));
    const QStringList v = op::sortTexte(OPArt::Verbindlichkeit);
    EXPECT_EQ(v[0], "KredKonto-Nr.");
    EXPECT_EQ(v[4], "V-Nummer");
}

}  // namespace
