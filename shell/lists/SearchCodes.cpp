#include "shell/lists/SearchCodes.h"

#include "core/records/AuditStamp.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

namespace vx::shell {

SuchCodeTeile splitSuchCode(const QString& code) {
    QString c = code;
    if (c.endsWith(QLatin1Char('-')))
        c.chop(1);
    const int dash = c.lastIndexOf(QLatin1Char('-'));
    if (dash < 0)
        return {QString(), c};
    return {c.left(dash + 1), c.mid(dash + 1)};
}

QString suchCodeStufeZurueck(const QString& pfad) {
    return splitSuchCode(pfad).pfad;
}

QString suchCodeOhneStrich(const QString& pfad) {
    return pfad.endsWith(QLatin1Char('-')) ? pfad.left(pfad.size() - 1) : pfad;
}

int suchCodeRestLaenge(const QString& pfad) {
    return kSuchCodeLaenge - int(pfad.size());
}

QString suchCodeCaption(int suchCodeArt) {
    static const char* names[] = {"Artikel", "KnowledgeBase", "Inventar"};
    const int i = suchCodeArt >= 0 && suchCodeArt <= 2 ? suchCodeArt : 0;
    return QString::fromLatin1(names[i]) + QStringLiteral("-Such-Code");
}

QString& SuchCodePfad() {
    static QString pfad;
    return pfad;
}

std::function<void()>& suchCodeStrichAbgelehnt() {
    static std::function<void()> hook;
    return hook;
}

void installSuchCodeRules(db::Table& table) {
    table.beforeInsert = [](db::Table&) {
        if (SuchCodePfad().size() > 14) {
            ui::showError(QStringLiteral("Kein Platz für weitere Untereinträge!"));
            throw db::Aborted();
        }
    };
    table.onNewRecord = [](db::Table& t) {
        t.fieldByName(QStringLiteral("HauptCodeIDa")).setValue(SuchCodePfad());
        core::SetNewUser(t);
    };
    table.beforePost = [](db::Table& t) {
        core::SetEditUser(t);
        if (t.fieldByName(QStringLiteral("CodeIDa")).asString().contains(QLatin1Char('-'))) {
            ui::showError(QStringLiteral("Im Such-Code sind keine Bindestriche erlaubt!"));
            if (suchCodeStrichAbgelehnt())
                suchCodeStrichAbgelehnt()();
            throw db::Aborted();
        }
    };
}

}  // namespace vx::shell
