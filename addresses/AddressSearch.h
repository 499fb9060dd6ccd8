#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace vx::db {
class Table;
}

namespace vx::shell {
struct GotoZiel;
}

namespace vx::addresses {

// The eight sort orders of the address list, by the item index of its sort choice.
inline constexpr int kSortChoices = 8;
enum class SearchValue { Text, WholeNumber, LandPlz };
struct SortChoice {
    const char* caption;
    const char* index;
    SearchValue value;
};
// nullptr outside 0 .. 7.
const SortChoice* sortChoice(int choice);
QStringList sortCaptions();

// Puts the addresses on the index of `choice` unless they stand on it already; a choice
// outside the eight leaves them as they are. True when the index changed.
bool ApplyIndex(db::Table& adressen, int choice);

// A "Land-Plz" search text: the characters before the first digit, without "-", in upper case
// (the own country when none), and the rest from the first digit on.
struct LandPlz {
    QString land;
    QString plz;
    bool operator==(const LandPlz&) const = default;
};
LandPlz splitLandPlz(const QString& text, const QString& ownCountry);

// Moves to the address nearest to `text` under `choice`. A text that is no whole number under
// a number choice shows the conversion error and leaves the addresses where they are (false).
bool SearchAddress(db::Table& adressen, int choice, const QString& text, const QString& ownCountry);

// What a jump needs of the list window besides the tables.
struct JumpView {
    std::function<int()> currentChoice;
    // Takes the choice into the sort control and applies it.
    std::function<void(int choice)> takeChoice;
    std::function<void(int page)> activatePage;
    std::function<void()> pageChanged;
    // Shows the contact person `id` of the current address.
    std::function<void(int id)> showContact;
};

// Carries out the pending jump: restores the sort choice and page when asked, finds the
// address through `link` and makes it current in `adressen`, for a contact-person jump the
// person `ansprechpartnerID`. The request is cleared in every case.
void GotoJumpTarget(shell::GotoZiel& ziel, int ansprechpartnerID, db::Table& adressen,
                    db::Table& link, const JumpView& view);

// Makes address `id` current in `adressen` through its second cursor `link`; false when there
// is none or the view of `adressen` (its filter or range) hides it.
bool positionAddress(db::Table& adressen, db::Table& link, int id);

}  // namespace vx::addresses
