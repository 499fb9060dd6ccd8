/*
 * Resolves a task's link to the party to be dialled. TaskDialTarget decides whether the link or
 * the reference counts and translates either into a record kind, and dialOf turns that kind into a
 * target, asking the lookups where an id alone is not enough.
 */
#include "calendar/tasks/TaskDialling.h"

namespace vx::calendar::tasks {

namespace {

// The record kinds of a link and the reference codes of a reference.
constexpr int kAdresse = 10, kAnsprechpartner = 11, kBeleg = 30;
constexpr int kVerweisAdresse = -110, kVerweisAnsprechpartner = -111;

std::optional<DialTarget> dialOf(int art, int gruppe, int id, const DialLookups& l) {
    if (art == kAdresse)
        return DialTarget{id, 0, -1};
    if (art == kAnsprechpartner) {
        const std::optional<int> adresse =
            l.ansprechpartnerAdresse ? l.ansprechpartnerAdresse(id) : std::nullopt;
        if (!adresse)
            return std::nullopt;
        return DialTarget{*adresse, id, -1};
    }
    if (art == kBeleg)
        return l.beleg ? l.beleg(gruppe, id) : std::nullopt;
    return std::nullopt;
}

}  // namespace

std::optional<DialTarget> TaskDialTarget(const DialLink& link, const DialLookups& lookups) {
    // Without a link id a filled reference is ignored too.
    if (!link.hatLinkId)
        return std::nullopt;
    if (link.linkTable == kAdresse || link.linkTable == kAnsprechpartner ||
        link.linkTable == kBeleg)
        return dialOf(link.linkTable, link.linkGruppeId, link.linkId, lookups);
    // Any other link: the reference names whom.
    const int code = link.belegGruppeId;
    if (code == kVerweisAdresse)
        return dialOf(kAdresse, 0, link.belegId, lookups);
    if (code == kVerweisAnsprechpartner)
        return dialOf(kAnsprechpartner, 0, link.belegId, lookups);
    // Here the code is itself the document group: code 3 with id 7 asks for document 7 of group 3.
    if (code >= 1 && code <= 10)
        return dialOf(kBeleg, code, link.belegId, lookups);
    return std::nullopt;
}

}  // namespace vx::calendar::tasks
