#pragma once

#include <QString>
#include <functional>
#include <memory>

class TDatenModul;

namespace vx::addresses {

// What became of one note shown by the check.
struct InfoShown {
    bool cancelled = false;  // "Abbrechen": the caller's action is abandoned
    bool stored = false;     // the note was saved (marked done or edited)
};

// The window that shows the current note of TAdresseInfos during one check; made when the
// first note applies and kept for the rest of the check.
class InfoViewer {
public:
    virtual ~InfoViewer() = default;
    virtual InfoShown show() = 0;
};

// The check other subsystems run before an action on an address (a document created, printed
// or booked, a discount, a shipment, a payment and so on): every open note of the address that
// is meant for this moment and document group is shown, newest first. Needs no window itself:
// the window layer hands in the viewer.
class AdressInfoPruefung {
public:
    // `caption`: ": " and the address's name, country, postcode and place.
    using ViewerFactory = std::function<std::unique_ptr<InfoViewer>(const QString& caption)>;

    explicit AdressInfoPruefung(TDatenModul& dm);
    ~AdressInfoPruefung();

    void setViewer(ViewerFactory factory) { viewer_ = std::move(factory); }
    // Run at the end of every check: the address list shows its own notes again.
    std::function<void()> afterCheck;

    // False only when "Abbrechen" was pressed on a note; errors never stop the caller.
    bool AdressInfoPruefen(int adresse, int kind, int group);

    // While a note window is open elsewhere, the check shows nothing and lets the action go on.
    bool busy() const { return busy_ > 0; }
    class Busy {
    public:
        explicit Busy(AdressInfoPruefung& p) : p_(p) { ++p_.busy_; }
        ~Busy() { --p_.busy_; }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        AdressInfoPruefung& p_;
    };

private:
    bool walk(int adresse, int kind, int group);
    QString caption(int adresse);

    TDatenModul& dm_;
    ViewerFactory viewer_;
    std::unique_ptr<InfoViewer> open_;
    int busy_ = 0;
};

}  // namespace vx::addresses
