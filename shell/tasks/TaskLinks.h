#pragma once

#include <QString>
#include <optional>

namespace vx::shell::tasks {

// The jump key of a document: "A" + number in group 10, else the group digit + number; for a
// position "P" + its barcode follows.
QString DocumentJumpKey(int gruppe, int id);
QString PositionJumpKey(int gruppe, int id, int barcode);

// The record a task is linked to.
struct TaskLink {
    int mandantId = 0;
    std::optional<int> linkTable;
    int linkId = 0;
    QString linkIDa;
    int linkGruppeId = 0;
    int linkBarcode = 0;
};

// The clients a link is checked against: the active one and those whose addresses and
// articles it uses.
struct LinkClients {
    int active = 0;
    int address = 0;
    int article = 0;
};

// What going to a task's link comes to.
struct LinkStep {
    enum Kind {
        Nothing,
        Error,                // `text`
        KnowledgeBase,        // entry `id`
        Process,              // process `id` in module 6
        Inventory,            // item `key`/`id`
        OpenAddress,          // the address editor on address `id`
        OpenDocumentAddress,  // the address editor on the address of document `gruppe`/`id`
        OpenDocument,         // the document editor on group `gruppe`, number `id`
        Jump,                 // the main lists: record kind `art`, key `key`
        ContactJump,          // the address list on the contact person `id`
    };
    Kind kind = Nothing;
    QString text;
    int art = 0;
    QString key;
    int id = 0;
    int gruppe = 0;
    bool operator==(const LinkStep&) const = default;
};

// "Die Verknüpfung bezieht sich auf " + wording + "Mandant " + client + "!".
QString LinkClientError(const QString& wording, int mandant);

// Mode 1 goes to the record in the lists, 2 opens it, 3 opens the address of a linked document,
// 4 goes to a linked position.
LinkStep ResolveTaskLink(const TaskLink& link, int mode, const LinkClients& clients);

// Where an entry chosen in the file archive's overview leads: a jump to its record in the main
// lists, or the error why it cannot be reached from here.
LinkStep ResolveArchiveLink(const TaskLink& link, const LinkClients& clients);

// The caption of the row menu's first link item; empty when the link has none.
QString LinkMenuCaption(int linkTable);

}  // namespace vx::shell::tasks
