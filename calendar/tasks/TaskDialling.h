#pragma once

#include <functional>
#include <optional>

namespace vx::calendar::tasks {

// Whom the dial key of a task calls: an address, one of its contact persons (0: none) and a
// couple's reception code (-1: none).
struct DialTarget {
    int adresseId = 0;
    int ansprechpartnerId = 0;
    int code = -1;
    bool operator==(const DialTarget&) const = default;
};

// The link and reference fields of a task.
struct DialLink {
    bool hatLinkId = false;
    int linkTable = 0, linkId = 0, linkGruppeId = 0;
    int belegGruppeId = 0, belegId = 0;
};

// The records a link names: a contact person's address (nullopt when unknown) and a document's
// address, contact person and reception code.
struct DialLookups {
    std::function<std::optional<int>(int ansprechpartnerId)> ansprechpartnerAdresse;
    std::function<std::optional<DialTarget>(int gruppeId, int belegId)> beleg;
};

// The target of the task's link: an address, contact-person or document link names it; any
// other link its reference (an address, a contact person or a document). Nothing without a
// link or when the record is not found.
std::optional<DialTarget> TaskDialTarget(const DialLink& link, const DialLookups& lookups);

}  // namespace vx::calendar::tasks
