/*
 * Checks how a linked record becomes a jump key, a menu caption or a step to carry out. The key
 * helpers are tested alone; ResolveTaskLink and ResolveArchiveLink then take a filled TaskLink
 * plus the client numbers in use and answer with a LinkStep, whose kind tells which of its other
 * fields count. A link to a foreign client comes back as an Error step with its text, so these
 * tests need neither a database nor a window.
 */
#include "shell/tasks/TaskLinks.h"

#include <gtest/gtest.h>

using namespace vx::shell::tasks;

// Group 10 is written as one character, so the group stays the first character of the key: 10 and
// 4711 give "A4711". A position key joins group, document, "P" and barcode: 3, 20 and 7 give
// "320P7".
TEST(JumpKeys, DocumentsOfGroupTenStartWithAAndPositionsAddTheirBarcode) {
    EXPECT_EQ(DocumentJumpKey(1, 4711), "14711");
    EXPECT_EQ(DocumentJumpKey(10, 4711), "A4711");
    EXPECT_EQ(PositionJumpKey(3, 20, 7), "320P7");
    EXPECT_EQ(PositionJumpKey(10, 20, 7), "A20P7");
}

TEST(ShowTaskLink, JumpsAndClientErrorsByLinkKind) {
    const LinkClients clients{1, 2, 3};  // active, address and article client
    // Only table and client vary between the cases. The fixed values make the wanted keys
    // readable: group 10 and ID 55 give "A55", barcode 3 adds "P3", and an article is reached by
    // linkIDa instead of the number.
    auto link = [](int table, int mandant) {
        TaskLink l;
        l.linkTable = table;
        l.mandantId = mandant;
        l.linkId = 55;
        l.linkIDa = QStringLiteral("ART-9");
        l.linkGruppeId = 10;
        l.linkBarcode = 3;
        return l;
    };
    auto jump = [](int art, const QString& key) {
        LinkStep s;
        s.kind = LinkStep::Jump;
        s.art = art;
        s.key = key;
        return s;
    };
    auto error = [](const char* text) {
        LinkStep s;
        s.kind = LinkStep::Error;
        s.text = QString::fromUtf8(text);
        return s;
    };
    LinkStep contact;
    contact.kind = LinkStep::ContactJump;
    contact.art = 11;
    contact.id = 55;
    LinkStep process;
    process.kind = LinkStep::Process;
    process.id = 55;
    struct Case {
        int table, mandant, mode;
        LinkStep want;
    };
    // Tables 10 and 110 are measured against address client 2, table 20 against article client 3,
    // tables 30, 40 and 100 against active client 1; client 1 therefore fits a document but not an
    // address. Table 31 jumps to the whole document in mode 1 (art 30, "A55") and to the position
    // itself in mode 4 (art 31, "A55P3").
    const std::vector<Case> cases = {
        {10, 2, 1, jump(10, "55")},
        {10, 1, 1, error("Die Verknüpfung bezieht sich auf die Adressen von Mandant 1!")},
        {11, 2, 1, contact},
        {20, 3, 1, jump(20, "ART-9")},
        {20, 1, 1, error("Die Verknüpfung bezieht sich auf die Artikel von Mandant 1!")},
        {30, 1, 1, jump(30, "A55")},
        {31, 1, 1, jump(30, "A55")},
        {31, 1, 4, jump(31, "A55P3")},
        {30, 7, 1, error("Die Verknüpfung bezieht sich auf Mandant 7!")},
        {40, 1, 1, jump(40, "55")},
        {40, 7, 1, error("Die Verknüpfung bezieht sich auf Mandant 7!")},
        {100, 1, 2, process},
        {100, 9, 1, error("Die Verknüpfung bezieht sich auf Mandant 9!")},
        {110, 1, 1, error("Die Verknüpfung bezieht sich auf die Adressen von Mandant 1!")},
    };
    for (const Case& c : cases) {
        const LinkStep s = ResolveTaskLink(link(c.table, c.mandant), c.mode, clients);
        EXPECT_EQ(s, c.want) << c.table << " " << c.mandant << " " << c.mode << " "
                             << qPrintable(s.text) << qPrintable(s.key);
    }
    // A link without a table is not an error: it resolves to Nothing and so has no message.
    TaskLink none;
    EXPECT_EQ(ResolveTaskLink(none, 1, clients).kind, LinkStep::Nothing);
}

TEST(ShowTaskLink, OpeningModesNameTheWindowAndRecord) {
    TaskLink l;
    l.linkTable = 31;
    l.mandantId = 1;
    l.linkId = 8;
    l.linkGruppeId = 3;
    // With the three clients equal, the mode alone decides: for the same position link, mode 2
    // opens the document and mode 3 its address.
    const LinkStep doc = ResolveTaskLink(l, 2, {1, 1, 1});
    EXPECT_EQ(doc.kind, LinkStep::OpenDocument);
    EXPECT_EQ(doc.gruppe, 3);
    EXPECT_EQ(doc.id, 8);
    const LinkStep address = ResolveTaskLink(l, 3, {1, 1, 1});
    EXPECT_EQ(address.kind, LinkStep::OpenDocumentAddress);
    EXPECT_EQ(address.gruppe, 3);
    l.linkTable = 10;
    EXPECT_EQ(ResolveTaskLink(l, 2, {1, 1, 1}).kind, LinkStep::OpenAddress);
}

TEST(LinkMenuCaption, NamesTheLinkedRecord) {
    EXPECT_EQ(LinkMenuCaption(10), "Zur Adresse wechseln");
    EXPECT_EQ(LinkMenuCaption(31), "Zum Beleg wechseln");
    EXPECT_EQ(LinkMenuCaption(40), "Zum Offenen Posten wechseln");
    EXPECT_EQ(LinkMenuCaption(11), "");
}

// An entry of the file archive leads to its record when it belongs to the clients in use; each
// other case has its own message.
TEST(ArchiveGoto, KeyOrMessageByRecordKindAndClient) {
    const LinkClients clients{1, 2, 3};  // active, address and article client
    struct Case {
        int table, mandant;
        const char* linkIDa;
        int art;            // 0: an error
        const char* value;  // the key, or the error's text
    };
    // In contrast to mode 1 of ResolveTaskLink, table 31 leads straight to the position here:
    // group 4, ID 55 and barcode 3 give "455P3". For table 40 linkIDa chooses the case: "O" jumps,
    // "V" is refused although the client fits.
    const Case cases[] = {
        {10, 2, "", 10, "55"},
        {10, 1, "", 0, "Die gewählte Adresse gehört zum Hauptmandant Nr. 1!"},
        {20, 3, "ART-9", 20, "ART-9"},
        {20, 2, "ART-9", 0, "Die gewählte Artikel gehört zum Hauptmandant Nr. 2!"},
        {30, 1, "", 30, "455"},
        {31, 1, "", 31, "455P3"},
        {31, 2, "", 0, "Der gewählte Beleg gehört zu Mandant Nr. 2!"},
        {40, 1, "O", 40, "55"},
        {40, 1, "V", 0, "Verbindlichkeiten können noch nicht direkt angewählt werden!"},
        {40, 7, "O", 0, "Der gewählte Offene Posten gehört zu Mandant Nr. 7!"},
        {11, 2, "", 0,
         "Datensätze der gewählten Tabelle können noch nicht direkt angewählt werden!"},
    };
    for (const Case& c : cases) {
        TaskLink l;
        l.linkTable = c.table;
        l.mandantId = c.mandant;
        l.linkId = 55;
        l.linkIDa = QString::fromUtf8(c.linkIDa);
        l.linkGruppeId = 4;
        l.linkBarcode = 3;
        const LinkStep s = ResolveArchiveLink(l, clients);
        SCOPED_TRACE(testing::Message() << c.table << "/" << c.mandant << "/" << c.linkIDa);
        EXPECT_EQ(s.kind, c.art ? LinkStep::Jump : LinkStep::Error);
        // An error step must leave art at 0, the same value that marks an error in the table
        // above.
        EXPECT_EQ(s.art, c.art);
        EXPECT_EQ(c.art ? s.key : s.text, QString::fromUtf8(c.value));
    }
}
