#pragma once

#include "addresses/infos/AdressInfoPruefung.h"
#include "addresses/infos/InfoRules.h"
#include "addresses/tests/AddressFixture.h"
#include "core/datamodule/TDatenModul.h"
#include "testsupport/TableRecords.h"

#include <QDate>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace vx::test {

// How the scripted viewer answers a shown note.
enum class InfoAnswer { Weiter, Abbrechen, Erledigt, Aendern };

// The address rules and the note rules installed, with a check whose viewer plays a script:
// each shown note is recorded and answered by the next step.
class InfoFixture : public AddressFixture {
protected:
    InfoFixture() {
        infos = std::make_unique<addresses::InfoRules>(*dm);
        infos->install();
        check = std::make_unique<addresses::AdressInfoPruefung>(*dm);
        check->setViewer([this](const QString& caption) {
            captions.push_back(caption);
            return std::make_unique<Viewer>(*this);
        });
    }
    ~InfoFixture() override {
        check.reset();
        infos.reset();
    }

    db::Table& notes() { return *dm->TAdresseInfos; }
    // A saved open note of `adresse`, titled "Hinweis", with `values` (moments, groups).
    int note(int adresse, const QDate& datum, FieldValues values) {
        notes().cancelRange();
        add(notes(), {{"AdresseID", adresse}, {"Datum", datum}, {"Bezeichnung", "Hinweis"}});
        notes().edit();
        for (const FieldValue& v : values)
            notes().fieldByName(QString::fromLatin1(v.field)).setValue(v.value);
        notes().post();
        return notes().fieldByName(QStringLiteral("ID")).asInteger();
    }

    using Answer = InfoAnswer;
    std::deque<Answer> answers;
    std::vector<int> shown;
    std::vector<QString> captions;
    std::unique_ptr<addresses::InfoRules> infos;
    std::unique_ptr<addresses::AdressInfoPruefung> check;

private:
    struct Viewer final : addresses::InfoViewer {
        explicit Viewer(InfoFixture& f) : f_(f) {}
        addresses::InfoShown show() override { return f_.play(); }
        InfoFixture& f_;
    };
    addresses::InfoShown play() {
        db::Table& t = notes();
        shown.push_back(t.fieldByName(QStringLiteral("ID")).asInteger());
        const Answer a = answers.empty() ? Answer::Weiter : answers.front();
        if (!answers.empty())
            answers.pop_front();
        switch (a) {
            case Answer::Weiter:
                return {};
            case Answer::Abbrechen:
                return {true, false};
            case Answer::Erledigt:
            case Answer::Aendern:
                t.edit();
                if (a == Answer::Erledigt)
                    t.fieldByName(QStringLiteral("Erledigt")).setValue(1);
                else
                    t.fieldByName(QStringLiteral("Bezeichnung"))
                        .setValue(QStringLiteral("geändert"));
                t.post();
                return {false, true};
        }
        return {};
    }
};

}  // namespace vx::test
