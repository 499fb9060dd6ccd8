/*
 * Turns the link stored with a task or archive entry into a LinkStep that tells the caller where
 * to go, and carries out nothing itself. Both resolvers choose by table number and compare the
 * link's client with the one that owns that sort of record: the address client, the article client
 * or the active one. A mismatch in such a comparison becomes an Error step with a finished
 * message. Jumps carry a text key, which for documents and positions is built by the key functions
 * here.
 */
#include "shell/tasks/TaskLinks.h"

namespace vx::shell::tasks {

namespace {

// The trailing space matters: LinkClientError appends "Mandant " directly to the wording.
const QString kAdressen = QStringLiteral("die Adressen von ");
const QString kArtikel = QStringLiteral("die Artikel von ");

LinkStep error(const QString& wording, int mandant) {
    LinkStep s;
    s.kind = LinkStep::Error;
    s.text = LinkClientError(wording, mandant);
    return s;
}

LinkStep jump(int art, const QString& key) {
    LinkStep s;
    s.kind = LinkStep::Jump;
    s.art = art;
    s.key = key;
    return s;
}

}  // namespace

QString DocumentJumpKey(int gruppe, int id) {
    // Group 10 with number 123 gives "A123", group 3 with number 45 gives "345"; the letter keeps
    // the group part one character long for group 10.
    return (gruppe == 10 ? QStringLiteral("A") : QString::number(gruppe)) + QString::number(id);
}

QString PositionJumpKey(int gruppe, int id, int barcode) {
    // Group 3, number 45 and barcode 7 give "345P7".
    return DocumentJumpKey(gruppe, id) + QStringLiteral("P") + QString::number(barcode);
}

// An empty wording is used for records of the active client and gives, for client 2, "Die
// Verknüpfung bezieht sich auf Mandant 2!".
QString LinkClientError(const QString& wording, int mandant) {
    return QStringLiteral("Die Verknüpfung bezieht sich auf ") + wording +
           QStringLiteral("Mandant ") + QString::number(mandant) + QStringLiteral("!");
}

LinkStep ResolveTaskLink(const TaskLink& link, int mode, const LinkClients& clients) {
    if (!link.linkTable)
        return {};
    const int table = *link.linkTable;
    const int m = link.mandantId;
    LinkStep s;
    // These three tables are settled before the mode is looked at, so they lead to the same step
    // in every mode. Table 74 is the one among them that has no client comparison.
    switch (table) {
        case 74:
            s.kind = LinkStep::KnowledgeBase;
            s.id = link.linkId;
            return s;
        case 100:
            if (m != clients.active)
                return error(QString(), m);
            s.kind = LinkStep::Process;
            s.id = link.linkId;
            return s;
        case 110:
            if (m != clients.address)
                return error(kAdressen, m);
            s.kind = LinkStep::Inventory;
            // An inventory item is passed on with both its text key and its number.
            s.key = link.linkIDa;
            s.id = link.linkId;
            return s;
        default:
            break;
    }
    if (mode == 2 || mode == 3) {
        // Mode 3 sets the kind to 10 whatever the table, so the document branch below is reached
        // in mode 2 only. Table 30 therefore gives OpenDocumentAddress in mode 3 and OpenDocument
        // in mode 2, while table 20 in mode 2 ends in Nothing.
        const int kind = mode == 3 ? 10 : table;
        if (kind == 10) {
            s.kind = mode == 3 ? LinkStep::OpenDocumentAddress : LinkStep::OpenAddress;
            s.id = link.linkId;
            // The document number needs its group beside it to name one document; a plain address
            // is named by its number alone.
            if (mode == 3)
                s.gruppe = link.linkGruppeId;
            return s;
        }
        if (kind == 30 || kind == 31) {
            s.kind = LinkStep::OpenDocument;
            s.gruppe = link.linkGruppeId;
            s.id = link.linkId;
            return s;
        }
        return {};
    }
    switch (table) {
        case 10:
            if (m != clients.address)
                return error(kAdressen, m);
            return jump(10, QString::number(link.linkId));
        case 11:
            if (m != clients.address)
                return error(kAdressen, m);
            s.kind = LinkStep::ContactJump;
            s.art = 11;
            s.id = link.linkId;
            return s;
        case 20:
            if (m != clients.article)
                return error(kArtikel, m);
            // Articles are keyed by the text in linkIDa, unlike addresses and open items, which
            // use the number.
            return jump(20, link.linkIDa);
        case 30:
        case 31:
            if (m != clients.active)
                return error(QString(), m);
            // Only mode 4 goes to the position itself; in the remaining modes a position link
            // jumps to its whole document, with record kind 30 and no barcode in the key.
            if (table == 31 && mode == 4)
                return jump(31, PositionJumpKey(link.linkGruppeId, link.linkId, link.linkBarcode));
            return jump(30, DocumentJumpKey(link.linkGruppeId, link.linkId));
        case 40:
            if (m != clients.active)
                return error(QString(), m);
            return jump(40, QString::number(link.linkId));
        default:
            return {};
    }
}

// Takes no mode and never returns Nothing: each entry ends in a jump or an error text. A position
// link goes straight to its position here, where ResolveTaskLink needs mode 4 for that.
LinkStep ResolveArchiveLink(const TaskLink& link, const LinkClients& clients) {
    const QString m = QString::number(link.mandantId);
    const auto fehler = [](const QString& text) {
        LinkStep s;
        s.kind = LinkStep::Error;
        s.text = text;
        return s;
    };
    // A missing table number becomes 0 and so reaches the default error. The cases for 30 and 31
    // can dereference linkTable because only a set value leads there.
    switch (link.linkTable.value_or(0)) {
        case 10:
            if (link.mandantId != clients.address)
                return fehler(QStringLiteral("Die gewählte Adresse gehört zum Hauptmandant Nr. ") +
                              m + u'!');
            return jump(10, QString::number(link.linkId));
        case 20:
            if (link.mandantId != clients.article)
                return fehler(QStringLiteral("Die gewählte Artikel gehört zum Hauptmandant Nr. ") +
                              m + u'!');
            return jump(20, link.linkIDa);
        case 30:
        case 31:
            if (link.mandantId != clients.active)
                return fehler(QStringLiteral("Der gewählte Beleg gehört zu Mandant Nr. ") + m +
                              u'!');
            return *link.linkTable == 31
                       ? jump(31, PositionJumpKey(link.linkGruppeId, link.linkId, link.linkBarcode))
                       : jump(30, DocumentJumpKey(link.linkGruppeId, link.linkId));
        case 40:
            if (link.mandantId != clients.active)
                return fehler(QStringLiteral("Der gewählte Offene Posten gehört zu Mandant Nr. ") +
                              m + u'!');
            // Tested after the client, so an entry of another client gets the client message even
            // when its key is "V".
            if (link.linkIDa == u"V")
                return fehler(
                    QStringLiteral("Verbindlichkeiten können noch nicht direkt angewählt werden!"));
            return jump(40, QString::number(link.linkId));
        default:
            return fehler(QStringLiteral(
                "Datensätze der gewählten Tabelle können noch nicht direkt angewählt werden!"));
    }
}

// Tables 30 and 31 share one caption, as a position also belongs to a document.
QString LinkMenuCaption(int linkTable) {
    switch (linkTable) {
        case 10:
            return QStringLiteral("Zur Adresse wechseln");
        case 20:
            return QStringLiteral("Zum Artikel wechseln");
        case 30:
        case 31:
            return QStringLiteral("Zum Beleg wechseln");
        case 40:
            return QStringLiteral("Zum Offenen Posten wechseln");
        case 74:
            return QStringLiteral("KnowledgeBase-Eintrag aufrufen");
        case 100:
            return QStringLiteral("Vorgang aufrufen");
        case 110:
            return QStringLiteral("Inventar aufrufen");
        default:
            return {};
    }
}

}  // namespace vx::shell::tasks
