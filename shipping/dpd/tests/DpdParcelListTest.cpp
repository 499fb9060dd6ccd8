#include "shipping/dpd/DpdParcelList.h"

#include "core/settings/TDatenModulIni.h"
#include "shipping/dpd/DpdLabelTexts.h"
#include "shipping/dpd/DpdMailPorts.h"
#include "shipping/dpd/tests/DpdFixture.h"

namespace vx::shipping::dpd::test {
namespace {

using ui::DialogResult;
using ui::MessageKind;

// The question depends on the status found: 1 asks kStorno, 0 asks kReaktivieren and -1 asks
// kImportiert.
const QString kStorno = QStringLiteral("Dieses Paket stornieren?");
const QString kReaktivieren = QStringLiteral("Dieses Paket reaktivieren?");
const QString kImportiert =
    QStringLiteral("Dies ist ein importiertes und noch ungedrucktes Paket!\rStornieren?");
const QString kBeginnen = QStringLiteral(
    "Es werden jeweils maximal 10 Etiketten gedruckt.\rSind weitere ungedruckte Etiketten "
    "vorhanden, wird eine Bestätigung für die nächsten Etiketten angefordert.\rBeginnen?");
const QString kNaechste = QStringLiteral("Die nächsten maximal 10 Etiketten drucken?");

class DpdParcelListTest : public DpdFixture {
protected:
    // A constructor cannot use ASSERT macros, so it merely skips the sender when there is no
    // module; the tests that need tables stop at their own check of loaded.
    DpdParcelListTest() {
        if (dpd)
            addLabelSender();
    }
    // Refreshes the current record first, so that the value compared is the one saved and not one
    // left over in memory.
    int status() {
        dpd->TDPDPakete.refreshRecord();
        return dpd->TDPDPakete.fieldByName("Status").asInteger();
    }
    // Counts the parcels that pass the standard list filter, then switches the filter off again so
    // that the following steps see the whole table.
    int onDayList() {
        db::Table& p = dpd->TDPDPakete;
        p.setFilter(StandardListFilter());
        p.setFiltered(true);
        const int n = int(p.recordCount());
        p.setFiltered(false);
        return n;
    }
};

TEST_F(DpdParcelListTest, CancelAndReactivateAskByStatusAndSaveAtOnce) {
    ASSERT_TRUE(loaded);
    addPaket(QStringLiteral("D1"), QStringLiteral("12345"), QStringLiteral("101"), 1);
    // The steps share one parcel, and each starts from the status the one before left. Answering
    // No keeps status 1; Yes then gives 0, which takes the parcel off the day list, and the next
    // Yes brings it back.
    const struct Step {
        QString question;
        DialogResult answer;
        int after;
        int dayList;
    } steps[] = {
        {kStorno, DialogResult::No, 1, 1},
        {kStorno, DialogResult::Yes, 0, 0},
        {kReaktivieren, DialogResult::Yes, 1, 1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(qPrintable(s.question));
        dialogs.expect(MessageKind::Confirmation, s.question, s.answer);
        // The return value tells whether the status changed, not whether the question was shown.
        EXPECT_EQ(TogglePaketStorno(*dpd), s.answer == DialogResult::Yes);
        dialogs.verifyAllUsed();
        EXPECT_EQ(status(), s.after);
        EXPECT_EQ(onDayList(), s.dayList);
    }
    // The appended parcel becomes the current record, so the toggle below works on it and no
    // longer on the first one.
    addTestPaket(*dpd, QStringLiteral("D1"), QStringLiteral("12345"), QStringLiteral("101"), -1,
                 QStringLiteral("0000000002"));
    dialogs.expect(MessageKind::Confirmation, kImportiert, DialogResult::Yes);
    EXPECT_TRUE(TogglePaketStorno(*dpd));
    EXPECT_EQ(status(), 0);

    // A read-only employee is refused by the parcel rules themselves.
    ini->NurLesen = true;
    dialogs.expect(MessageKind::Confirmation, kReaktivieren, DialogResult::Yes);
    // The refusal comes after the user has confirmed, so two dialogs appear in this order.
    dialogs.expect(MessageKind::Error, QStringLiteral("Sie haben Nur-Lese-Status!"));
    EXPECT_FALSE(TogglePaketStorno(*dpd));
    dialogs.verifyAllUsed();
    EXPECT_EQ(status(), 0);
    // A refused change must not leave the record in edit mode, or the next operation on the table
    // would start inside an unfinished edit.
    EXPECT_EQ(dpd->TDPDPakete.state(), db::State::Browse);
}

TEST_F(DpdParcelListTest, UnprintedLabelsGoOutInBatchesOfTenWithAQuestionBetween) {
    ASSERT_TRUE(loaded);
    // 23 labels go out as 10 + 10 + 3, which takes two questions. 20 labels need just one, because
    // nothing is left to ask about after the second batch, and 10 need none.
    const struct Case {
        const char* name;
        int unprinted;
        std::vector<DialogResult> batchAnswers;  // the questions before the 11th, 21st ...
        int printed;
    } cases[] = {
        {"23 in three batches", 23, {DialogResult::Yes, DialogResult::Yes}, 23},
        {"stopped after the first batch", 23, {DialogResult::No}, 10},
        {"20 in two batches", 20, {DialogResult::Yes}, 20},
        {"10 in one", 10, {}, 10},
        {"none", 0, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db::Table& p = dpd->TDPDPakete;
        // The loop has no step of its own: deleting a record moves the table on to the following
        // one until the end is reached.
        for (p.first(); !p.eof();)
            p.deleteRecord();
        // A printed parcel among them is passed over.
        addTestPaket(*dpd, QStringLiteral("D1"), QStringLiteral("12345"), QStringLiteral("101"), 1,
                     QStringLiteral("0000000000"));
        // The number is padded to two digits, giving 0000000001 to 0000000023, all distinct from
        // the printed parcel's 0000000000.
        for (int i = 1; i <= c.unprinted; ++i)
            addTestPaket(*dpd, QStringLiteral("D1"), QStringLiteral("12345"), QStringLiteral("101"),
                         -1, QStringLiteral("00000000%1").arg(i, 2, 10, QLatin1Char('0')));
        // Labels of the previous case would otherwise be counted in this one.
        labels.clear();
        // With nothing to print, the error takes the place of the opening question, so no
        // confirmation is scripted.
        if (c.unprinted == 0) {
            dialogs.expect(
                MessageKind::Error,
                QStringLiteral("Für diesen Tag liegen keine ungedruckten Etiketten vor!"));
        } else {
            dialogs.expect(MessageKind::Confirmation, kBeginnen, DialogResult::Yes);
            for (DialogResult a : c.batchAnswers)
                dialogs.expect(MessageKind::Confirmation, kNaechste, a);
        }
        EXPECT_EQ(PrintUnprintedLabels(*dpd), c.printed);
        dialogs.verifyAllUsed();
        EXPECT_EQ(labels.size(), c.printed);
        // The extra one is the parcel printed beforehand. In the stopped case the list shows 11,
        // and the 13 parcels still unprinted stay off it.
        EXPECT_EQ(onDayList(), 1 + c.printed);
    }
}

TEST_F(DpdParcelListTest, TrackingPutsTheEncodedNumberInPlaceOrOnTheClipboard) {
    // An @ in the link is replaced by the percent-encoded number, and the clipboard stays empty.
    // Without an @ the link opens unchanged and the number goes to the clipboard for pasting. A
    // link with no scheme gets http, whereas file and javascript links give no result.
    const struct Case {
        const char *link, *nummer;
        std::optional<QString> url;
        QString clipboard;
    } cases[] = {
        {"https://t.example/@", "01 23&4", QStringLiteral("https://t.example/01%2023%264"), {}},
        {"https://t.example/track?q=@",
         "0123",
         QStringLiteral("https://t.example/track?q=0123"),
         {}},
        {"https://t.example/track", "0123", QStringLiteral("https://t.example/track"), "0123"},
        {"t.example/@", "0123", QStringLiteral("http://t.example/0123"), {}},
        {"file:///etc/@", "0123", std::nullopt, {}},
        {"javascript:alert(@)", "0123", std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        const auto t = TrackingOf(QLatin1String(c.link), QLatin1String(c.nummer));
        // This has to be an ASSERT: if one side has a value and the other none, the comparisons
        // below would dereference an empty optional.
        ASSERT_EQ(t.has_value(), c.url.has_value());
        if (!t)
            continue;
        // The default form of toString may decode escapes such as %20, which would hide whether
        // the number was encoded.
        EXPECT_EQ(t->url.toString(QUrl::FullyEncoded), *c.url);
        EXPECT_EQ(t->clipboard, c.clipboard);
    }
}

TEST_F(DpdParcelListTest, TheShippingMailGoesToTheDocumentOrTheParcelsAddress) {
    ASSERT_TRUE(loaded);
    // The rows fix the order of the decisions. Another client's parcel is refused although
    // document and address are present; next a document wins over an address; an address is used
    // when there is no document; with neither, an information text results. A parcel without a
    // client is treated like one of the own client.
    const struct Case {
        const char* name;
        int mandant, gruppe, beleg, adresse, kontakt;
        ShippingMailOrder expected;
    } cases[] = {
        {"another client",
         2,
         1,
         5,
         7,
         0,
         {QStringLiteral("Dieses Paket wurde für Mandant 2 versendet!"), {}, 0, 0, 0, 0, 0}},
        {"no document, no address",
         1,
         0,
         0,
         0,
         0,
         {{}, QStringLiteral("Diesem Paket ist keine Adresse zugeordnet!"), 0, 0, 0, 0, 0}},
        {"no document", 1, 0, 0, 7, 3, {{}, {}, kMailWithoutDocument, 7, 3, 0, 0}},
        {"a document", 1, 2, 5, 7, 3, {{}, {}, kMailWithDocument, 0, 0, 2, 5}},
        {"a document, no client", 0, 2, 5, 0, 0, {{}, {}, kMailWithDocument, 0, 0, 2, 5}},
    };
    db::Table& p = dpd->TDPDPakete;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        p.append();
        p.fieldByName("PaketNummer").setValue(QStringLiteral("0000000001"));
        const std::pair<const char*, int> links[] = {{"MandantID", c.mandant},
                                                     {"BelegGruppeID", c.gruppe},
                                                     {"BelegID", c.beleg},
                                                     {"AdresseID", c.adresse},
                                                     {"AnsprechpartnerID", c.kontakt}};
        // Zeros stay unwritten, so these cases test a link that was never set rather than one
        // stored as 0.
        for (const auto& [field, value] : links)
            if (value > 0)
                p.fieldByName(QLatin1String(field)).setValue(value);
        p.post();
        // The second argument is the current client's number, which is why the parcel of client 2
        // is refused and those of client 1 pass.
        const ShippingMailOrder o = ShippingMailOf(*dpd, 1);
        EXPECT_EQ(o.error, c.expected.error);
        EXPECT_EQ(o.information, c.expected.information);
        EXPECT_EQ(o.kind, c.expected.kind);
        // Ids are compared just for the kind of mail that uses them; for the other kind they may
        // hold anything and count as 0 here. The document case, for example, has address 7 on the
        // parcel but expects 0.
        EXPECT_EQ(o.kind == kMailWithoutDocument ? o.addressId : 0, c.expected.addressId);
        EXPECT_EQ(o.kind == kMailWithoutDocument ? o.contactId : 0, c.expected.contactId);
        EXPECT_EQ(o.kind == kMailWithDocument ? o.groupId : 0, c.expected.groupId);
        EXPECT_EQ(o.kind == kMailWithDocument ? o.documentId : 0, c.expected.documentId);
    }
}

TEST_F(DpdParcelListTest, TheShippingMailStartsWithTheAddressItFoundOrNotAtAll) {
    ASSERT_TRUE(loaded);
    QStringList started;
    DpdMailPorts ports;
    // Ports as constructed offer no mailing; it takes an available callback that returns true.
    EXPECT_FALSE(ShippingMailOffered(ports));
    ports.available = [] { return true; };
    QList<bool> switched;
    // Builds an address that reveals its source: group 2 and document 5 give 205, with contact 4.
    // Document 9 plays the one whose address cannot be found.
    ports.documentAddress = [&](int group, int document,
                                bool switchList) -> std::optional<std::pair<int, int>> {
        switched << switchList;
        if (document == 9)
            return std::nullopt;
        return std::pair{group * 100 + document, 4};
    };
    ports.startMail = [&](const ShippingMailOrder& o) {
        // Written as kind:address/contact@group-document, so one string shows the whole order that
        // reached the mail.
        started << QStringLiteral("%1:%2/%3@%4-%5")
                       .arg(o.kind)
                       .arg(o.addressId)
                       .arg(o.contactId)
                       .arg(o.groupId)
                       .arg(o.documentId);
    };
    ASSERT_TRUE(ShippingMailOffered(ports));
    db::Table& p = dpd->TDPDPakete;
    const auto parcel = [&](int mandant, int gruppe, int beleg, int adresse) {
        p.append();
        p.fieldByName("PaketNummer").setValue(QStringLiteral("0000000001"));
        p.fieldByName("MandantID").setValue(mandant);
        if (beleg > 0) {
            p.fieldByName("BelegGruppeID").setValue(gruppe);
            p.fieldByName("BelegID").setValue(beleg);
        }
        if (adresse > 0)
            p.fieldByName("AdresseID").setValue(adresse);
        p.post();
    };
    parcel(1, 2, 5, 7);
    EXPECT_TRUE(SendShippingMail(*dpd, 1, ports));
    parcel(1, 0, 0, 7);
    EXPECT_TRUE(SendShippingMail(*dpd, 1, ports));
    parcel(1, 2, 9, 7);
    // The parcel has address 7 of its own, yet a document without an address starts no mail: there
    // is no falling back.
    EXPECT_FALSE(SendShippingMail(*dpd, 1, ports));
    parcel(1, 0, 0, 0);
    dialogs.expect(MessageKind::Information,
                   QStringLiteral("Diesem Paket ist keine Adresse zugeordnet!"));
    EXPECT_FALSE(SendShippingMail(*dpd, 1, ports));
    dialogs.verifyAllUsed();
    // The list of one address leaves the document list where it is.
    parcel(1, 3, 6, 7);
    EXPECT_TRUE(SendShippingMail(*dpd, 1, ports, false));
    // Mails for a document carry the address looked up through the port; the parcel without a
    // document keeps its own address 7.
    EXPECT_EQ(started, QStringList({"2:205/4@2-5", "3:7/0@0-0", "2:306/4@3-6"}));
    // The port is asked for the three parcels with a document, including the failed one, and not
    // for those without. The list is switched unless the caller passes false.
    EXPECT_EQ(switched, QList<bool>({true, true, false}));
}

}  // namespace
}  // namespace vx::shipping::dpd::test
