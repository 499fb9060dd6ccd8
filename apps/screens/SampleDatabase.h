#pragma once

#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>

class TDatenModul;
class TDatenModulIni;

namespace vx::db {
class Table;
}
namespace vx::app {
class ClientAssembly;
}

namespace vx::screens {

// Appends a sample row to the table `like` shows, on a cursor of its own past its rules.
void addSampleRow(const db::Table& like,
                  std::initializer_list<std::pair<const char*, QVariant>> values);

// A program folder with a created database, client 1 open and a few sample records, started in
// the order of the program's own start.
class SampleDatabase {
public:
    // `folder` empty: a fresh folder below the temporary folder, removed at the end.
    explicit SampleDatabase(const QString& folder = {});
    ~SampleDatabase();
    SampleDatabase(const SampleDatabase&) = delete;
    SampleDatabase& operator=(const SampleDatabase&) = delete;

    // False (after a message on stderr) when the database could not be set up.
    bool start();

    QString programFolder() const { return programFolder_; }
    // The login of employee 1; the password is new in every run.
    QString loginName() const { return QStringLiteral("ADM"); }
    QString password() const { return password_; }
    TDatenModul& dataModule() const { return *dm_; }

private:
    void pointEnvironmentAt(const QString& root);
    bool openClient1();
    void fillSamples();
    void setPassword();

    std::optional<QTemporaryDir> temp_;
    QString programFolder_;
    QString password_;
    std::unique_ptr<TDatenModulIni> settings_;
    std::unique_ptr<TDatenModul> dm_;
    // What the program puts on the data module and its open client; it goes before the module.
    std::unique_ptr<app::ClientAssembly> client_;
};

}  // namespace vx::screens
