#pragma once

#include "articles/languages/LanguageRules.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/client/ClientFixture.h"

#include <memory>

namespace vx::test {

// The open client with language texts switched on, the language rules installed and the
// article 4711 (language DE) current. `moreSwitches` as for ClientFixture.
class LanguageFixture : public ClientFixture {
protected:
    explicit LanguageFixture(const QByteArray& moreSwitches = {})
        : ClientFixture(ClientStage::LoggedIn, "Sprachen=1\n" + moreSwitches) {
        rules = std::make_unique<articles::LanguageRules>(*dm);
        rules->install();
        addPlain(*dm->TArtikel, {{"IDa", "4711"},
                                 {"Bezeichnung", "Schraube"},
                                 {"SpracheIDa", "DE"},
                                 {"WaehrungIDa", "EUR"}});
        dm->TArtikel->refresh();
        dm->TArtikel->first();
    }
    ~LanguageFixture() override { rules.reset(); }

    db::Table& texte() { return *dm->TArtikelSprachen; }
    db::Table& sprachen() { return *dm->TSprachen; }
    QVariant value(db::Table& t, const char* name) {
        return t.fieldByName(QString::fromLatin1(name)).value();
    }

    std::unique_ptr<articles::LanguageRules> rules;
};

}  // namespace vx::test
