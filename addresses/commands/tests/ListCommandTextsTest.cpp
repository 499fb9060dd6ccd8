/*
 * Checks the texts and rules behind the address list's commands as plain functions, without a form
 * or database. The inputs are simple values: a ClipboardAddress, the parts of a mail body, or the
 * right, tax system and accounting flag. Tables of cases change one thing at a time and compare
 * the complete result, line breaks included.
 */
#include "addresses/commands/ListCommandTexts.h"

#include <gtest/gtest.h>

namespace {

using vx::addresses::AddressClipboardText;
using vx::addresses::ClipboardAddress;
using vx::addresses::MailBody;
using vx::addresses::TaxReportItems;
using vx::addresses::umsatzsteuerImMonatAfterShow;
using vx::addresses::UpdateTaxReportMenus;

// The base address for the clipboard cases. Its country equals the client's own, so no country
// line is expected until a case changes landIDa.
ClipboardAddress berger() {
    ClipboardAddress a;
    a.anrede = QStringLiteral("Firma");
    a.name1 = QStringLiteral("Berger Bau");
    a.strasse = QStringLiteral("Ring 4");
    a.plz = QStringLiteral("50667");
    a.ort = QStringLiteral("Köln");
    a.landIDa = QStringLiteral("D");
    a.land = QStringLiteral("Deutschland");
    a.clientLandIDa = QStringLiteral("D");
    return a;
}

TEST(ListCommandTextsTest, ClipboardBlock) {
    // Each case names a change to the base address and the full text expected after it. An empty
    // name1 gives an empty text, even though street and town are filled.
    const struct {
        const char* name;
        std::function<void(ClipboardAddress&)> change;
        const char* text;
    } cases[] = {
        {"own country", [](ClipboardAddress&) {},
         "Firma\r\nBerger Bau\r\nRing 4\r\n\r\n50667 Köln"},
        {"no name", [](ClipboardAddress& a) { a.name1.clear(); }, ""},
        {"foreign country",
         [](ClipboardAddress& a) {
             // "A" differs from the client's "D", so the country's name follows as the last line.
             // The cleared form of address shows that an empty first line is dropped, not left
             // blank.
             a.landIDa = QStringLiteral("A");
             a.land = QStringLiteral("Österreich");
             a.anrede.clear();
         },
         "Berger Bau\r\nRing 4\r\n\r\n50667 Köln\r\nÖsterreich"},
        {"foreign country without its name",
         [](ClipboardAddress& a) {
             a.landIDa = QStringLiteral("A");
             // A foreign country without a name adds nothing, not even a trailing line break.
             a.land.clear();
         },
         "Firma\r\nBerger Bau\r\nRing 4\r\n\r\n50667 Köln"},
        {"second name and contact person",
         [](ClipboardAddress& a) {
             a.name2 = QStringLiteral("Niederlassung West");
             // The contact's line depends on this flag. Its three parts are joined by blanks to
             // "z. Hd. Frau Kern" and stand after the second name, before the street.
             a.contactFocused = true;
             a.textVorAnsprechpartner = QStringLiteral("z. Hd.");
             a.contactAnrede = QStringLiteral("Frau");
             a.contactName = QStringLiteral("Kern");
         },
         "Firma\r\nBerger Bau\r\nNiederlassung West\r\nz. Hd. Frau Kern\r\nRing 4\r\n\r\n"
         "50667 Köln"},
    };
    for (const auto& c : cases) {
        // A fresh copy per case, so that changes do not add up.
        ClipboardAddress a = berger();
        c.change(a);
        EXPECT_EQ(AddressClipboardText(a), QString::fromUtf8(c.text)) << c.name;
    }
}

TEST(ListCommandTextsTest, MailSignatureNamesTheEmployee) {
    // The signature brings its own leading line break; MailBody joins the parts without adding
    // one. Both ##N are replaced by the employee's name, and without an employee they stay in the
    // text.
    const QString sig = QStringLiteral("\r\nGrüße\r\n##N, ##N");
    EXPECT_EQ(MailBody(QStringLiteral("Hallo,"), sig, QStringLiteral("Anna Roth")),
              QStringLiteral("Hallo,\r\nGrüße\r\nAnna Roth, Anna Roth"));
    EXPECT_EQ(MailBody(QStringLiteral("Hallo,"), sig, std::nullopt),
              QStringLiteral("Hallo,\r\nGrüße\r\n##N, ##N"));
}

// After login both items follow the first rule; a show of the list sets the first item again
// by the second, which ignores the accounting interface.
TEST(ListCommandTextsTest, TaxReportItems) {
    // With the right, ust needs system 0 and the interface, eur just the interface, and
    // ustAfterShow system 0 or 1. So {true, 1, false} starts with both items hidden, yet the first
    // appears after a show.
    const struct {
        bool recht;
        int system;
        bool fibu;
        bool ust, eur, ustAfterShow;
    } cases[] = {
        {false, 0, true, false, false, false}, {false, 1, true, false, false, false},
        {true, 0, true, true, true, true},     {true, 0, false, false, false, true},
        {true, 1, true, false, true, true},    {true, 1, false, false, false, true},
        {true, 2, true, false, true, false},   {true, 2, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.recht << ' ' << c.system << ' ' << c.fibu);
        const TaxReportItems t = UpdateTaxReportMenus(c.recht, c.system, c.fibu);
        EXPECT_EQ(t.umsatzsteuerImMonat, c.ust);
        EXPECT_EQ(t.einnahmenUeberschuss, c.eur);
        EXPECT_EQ(umsatzsteuerImMonatAfterShow(c.recht, c.system), c.ustAfterShow);
    }
}

}  // namespace
