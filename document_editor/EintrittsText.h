#pragma once

#include <QString>

namespace vx::beleg {

// The text a key field (address number or match code) had when it was entered. Its exit acts
// only on a changed text; taking an address while the field has the focus refreshes the text,
// so that leaving the field does not take the address a second time.
class EintrittsText {
public:
    enum Feld { Keins, AdresseID, MatchCode };

    void betreten(Feld feld, const QString& text) {
        feld_ = feld;
        text_ = text;
    }
    bool geaendert(const QString& text) const { return text != text_; }
    // An address was taken while `feld_` has the focus.
    void adresseGenommen(const QString& adresseId, const QString& matchCode) {
        if (feld_ == AdresseID)
            text_ = adresseId;
        else if (feld_ == MatchCode)
            text_ = matchCode;
    }
    void verlassen() {
        feld_ = Keins;
        text_.clear();
    }
    Feld feld() const { return feld_; }
    const QString& text() const { return text_; }

private:
    Feld feld_ = Keins;
    QString text_;
};

}  // namespace vx::beleg
