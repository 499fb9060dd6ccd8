#pragma once

#include "documents/BelegListe.h"

namespace vx::db {
class Table;
}

namespace vx::beleg {

// The document list as the jumps and the search see it: its filter buttons, its group, its
// order and its search box. The window installs one over the list form; without the form the
// document table alone is switched.
class ListeSicht {
public:
    // The filter buttons by the number the jumps remember: 0 all documents, 1 open ones, 2 those
    // ready for the journal.
    enum Filter { Alle = 0, Offene = 1, Fertig = 2 };

    virtual ~ListeSicht() = default;
    virtual int filter() const = 0;
    // Presses the button of `filter` and runs the buttons' shared click handler.
    virtual void filterSetzen(int filter) = 0;
    // The group the list shows.
    virtual int gruppe() const = 0;
    virtual void gruppeWaehlen(int gruppe) = 0;
    // The list's order, by the choices of its index box.
    virtual int sortierung() const = 0;
    virtual void sortieren(int choice) = 0;
    virtual void suchtextLeeren() = 0;
};

// No list window: the document table takes the group, filter and order itself.
class TabellenListe : public ListeSicht {
public:
    TabellenListe(db::Table& belege, int gruppe) : belege_(belege), gruppe_(gruppe) {}

    int filter() const override { return filter_; }
    void filterSetzen(int filter) override;
    int gruppe() const override { return gruppe_; }
    void gruppeWaehlen(int gruppe) override;
    int sortierung() const override { return sortierung_; }
    void sortieren(int choice) override;
    void suchtextLeeren() override {}

private:
    void anwenden();

    db::Table& belege_;
    int gruppe_;
    int filter_ = Alle;
    int sortierung_ = documents::IndexNummer;
};

}  // namespace vx::beleg
