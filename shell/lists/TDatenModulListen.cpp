#include "shell/lists/TDatenModulListen.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbError.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

#include <vector>

namespace {
TDatenModulListen* g_instance = nullptr;
}

struct TDatenModulListen::Parts {
    std::vector<std::unique_ptr<vx::db::Table>> tables;
    std::vector<std::unique_ptr<vx::db::DataSource>> sources;
};

namespace {

// Each view shows its own kind once opened.
void restrictToKind(vx::db::Table& t, int art) {
    t.setIndexName(QStringLiteral("KennungIDaIdx"));
    t.setRange({art}, {art});
}

}  // namespace

TDatenModulListen::TDatenModulListen(vx::db::Database& db) : parts_(std::make_unique<Parts>()) {
    auto make = [&](const char* name, int art, vx::db::Table*& table, vx::db::DataSource*& ds) {
        auto t = std::make_unique<vx::db::Table>(db, QString::fromLatin1(name));
        t->setTableName(QStringLiteral("EingabeListen"));
        t->afterOpen = [art](vx::db::Table& self) { restrictToKind(self, art); };
        t->onPostError = &TDatenModul::TAnredenPostError;
        auto s = std::make_unique<vx::db::DataSource>(t.get());
        s->setAutoEdit(false);
        table = t.get();
        ds = s.get();
        parts_->tables.push_back(std::move(t));
        parts_->sources.push_back(std::move(s));
    };
    make("TBankArten", 10, TBankArten, DSBankArten);
    make("TZahlungsArten", 13, TZahlungsArten, DSZahlungsArten);
    make("TTeams", 99, TTeams, DSTeams);
    make("TFibuKonten", 18, TFibuKonten, DSFibuKonten);
    // Credit notes carry the payment kind "GS"; nobody may define it as an ordinary one.
    TZahlungsArten->beforePost = [](vx::db::Table& t) {
        if (t.fieldByName(QStringLiteral("IDa")).asString() == QStringLiteral("GS")) {
            vx::ui::showError(
                QStringLiteral("Die Kennung \"GS\" ist für Gutschriften reserviert!"));
            throw vx::db::Aborted();
        }
    };
    // Module creation forgets the folders of the design.
    for (auto& t : parts_->tables)
        t->setFolder(QString());
    g_instance = this;
}

TDatenModulListen::~TDatenModulListen() {
    for (auto& t : parts_->tables)
        t->close();
    if (g_instance == this)
        g_instance = nullptr;
}

void TDatenModulListen::SetClientDatabase(const QString& dataFolder) {
    for (auto& t : parts_->tables)
        t->setFolder(dataFolder);
}

void TDatenModulListen::SetClientDatabase(const TDatenModul& dm) {
    SetClientDatabase(dm.TELLink ? dm.TELLink->folder() : dm.Datenpfad);
}

void TDatenModulListen::OpenClientTables(const TDatenModul& dm) {
    SetClientDatabase(dm);
    for (vx::db::Table* t : {TBankArten, TZahlungsArten, TTeams})
        t->open();
}

void TDatenModulListen::CloseClientTables() {
    for (vx::db::Table* t : {TBankArten, TZahlungsArten, TTeams})
        t->close();
    if (TFibuKonten->isOpen())
        TFibuKonten->close();
}

void TDatenModulListen::SetFibuKontenActive(bool aktiv) {
    if (TFibuKonten->isOpen() == aktiv)
        return;
    if (aktiv)
        TFibuKonten->open();
    else
        TFibuKonten->close();
}

void TDatenModulListen::RefreshOpenTables() {
    for (auto& t : parts_->tables) {
        if (t->isOpen())
            t->refresh();
    }
}

TDatenModulListen* DatenModulListen() {
    return g_instance;
}
